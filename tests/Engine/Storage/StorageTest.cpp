/*
 * Checks that files are replaced whole, alone or as a group, and that preferences survive a
 * restart. The group tests take a snapshot of the folder after each step of a write, as if the
 * process had been killed there, let recovery run on each snapshot, and compare the contents with
 * the old and the new state. Others force failures by putting folders where files should go.
 */
#include <map>
#include <thread>

#include "Engine/Storage/Files.h"
#include "Engine/Storage/Preferences.h"
#include "Support/CrashSnapshots.h"
#include "Support/EngineTest.h"

namespace Engine {
namespace {

using StorageTest = EngineTest;
using testing::ElementsAre;
using Contents = std::map<std::string, std::string>;

/// Every file of the folder, by name.
Contents ContentsOf(const std::filesystem::path& folder) {
    Contents contents;
    // A listed file that can't be read gets a text that matches no expected content, so the
    // comparison fails and names it.
    for (const auto& file : Files::List(folder)) contents[file.filename()] = Files::Read(file).value_or("unreadable");
    return contents;
}

/// What each kill of a group write that replaces `old` with `fresh` would leave, in order.
std::vector<std::filesystem::path> KillAtEachStep(const std::filesystem::path& folder, const Contents& old,
                                                  const Contents& fresh) {
    // The old files are written before the snapshots begin, so the snapshots show the steps of the
    // group write alone.
    for (const auto& [name, bytes] : old) Files::Write(folder / name, bytes);
    std::vector<Files::NewFile> files;
    for (const auto& [name, bytes] : fresh) files.push_back({folder / name, bytes});
    // The snapshots go to a neighbor of the folder, "saves-killed" for "saves", so they do not
    // appear among its contents.
    const CrashSnapshots crashes(folder, folder.parent_path() / (folder.filename().string() + "-killed"));
    Files::WriteTogether(folder, files);
    EXPECT_EQ(ContentsOf(folder), fresh);
    return crashes.Folders();
}

TEST_F(StorageTest, ReadersSeeOnlyWholeFilesWhileTwoThreadsWrite) {
    const auto folder = SaveDirectory() / "new" / "folder", file = folder / "save.dat";
    // The two differ in length and in each byte, so a mix of them or a part of one equals neither.
    const std::string first(100'000, 'a'), second(50'000, '\0');
    const auto write = [&](const std::string& bytes) {
        for (int i = 0; i < 5; ++i) Files::Write(file, bytes);
    };
    // Creates the missing folders too, and gives the reader a file to find before the threads
    // start.
    Files::Write(file, first);
    {
        // Both threads join at the end of this block, so the listing below sees the folder after
        // the last write. Drafts left there would show up in it.
        const std::jthread one(write, first), other(write, second);
        for (int i = 0; i < 200; ++i) {
            const auto bytes = Files::Read(file);
            ASSERT_TRUE(bytes == first || bytes == second);
        }
    }
    EXPECT_THAT(Files::List(folder), ElementsAre(file));
}

TEST_F(StorageTest, AFailureThrowsAndLeavesNothingBehind) {
    const auto folder = SaveDirectory() / "files", kept = folder / "taken" / "kept.txt";
    Files::Write(kept, "old");
    // The target is a folder that holds a file, so it can't be replaced by one.
    EXPECT_THROW(Files::Write(folder / "taken", "new"), std::filesystem::filesystem_error);
    EXPECT_THROW(Files::Copy(folder / "missing", kept), std::filesystem::filesystem_error);
    EXPECT_THAT(Files::ListRecursive(folder), ElementsAre(kept));
    EXPECT_EQ(Files::Read(kept), "old");
    EXPECT_FALSE(Files::Read(folder));

    // One file that cannot be replaced, or that is not in the folder, keeps all of them from being replaced.
    Files::Write(folder / "coins", "old");
    for (const auto& refused : {folder / "taken", folder / "taken" / "inner"}) {
        // The file that could be replaced comes first, so writing one after the other would have
        // changed it before the refusal.
        const std::vector<Files::NewFile> files{{folder / "coins", "new"}, {refused, "new"}};
        EXPECT_THROW(Files::WriteTogether(folder, files), std::filesystem::filesystem_error) << refused;
        EXPECT_THAT(Files::ListRecursive(folder), ElementsAre(folder / "coins", kept));
        EXPECT_EQ(Files::Read(folder / "coins"), "old");
    }
}

// A secret is never readable by others, not even while it is a draft, nor when it replaces a readable file or a
// draft that a crash left.
TEST_F(StorageTest, APrivateFileIsTheOwnersAloneFromItsFirstByte) {
    namespace fs = std::filesystem;
    const auto file = SaveDirectory() / "secret.json";
    Files::Write(file, "public");
    // The draft's name is the one this thread would use, made readable by all.
    const auto draft = fmt::format("{}.{}.tmp", file.string(), gettid());
    // Without this leftover the private write would make its draft anew, and the case of taking
    // over a readable one would go untested.
    Files::Write(draft, "left by a crash");
    Files::WritePrivate(file, "secret");
    EXPECT_EQ(Files::Read(file), "secret");
    // Exactly read and write for the owner: the mask leaves out the special bits, and another
    // permission would break the equality.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    Files::Write(file, "public again");
    // The mode follows the kind of the last write and is not inherited from the private file it
    // replaced.
    EXPECT_EQ(fs::status(file).permissions() & (fs::perms::group_read | fs::perms::others_read),
              fs::perms::group_read | fs::perms::others_read);
}

TEST_F(StorageTest, FilesWrittenTogetherAreAllOldOrAllNewWhereverAKillStrikes) {
    const Contents old{{"coins.dat", "100"}, {"tower.dat", "level 1"}};
    const Contents fresh{{"cards.dat", "3"}, {"coins.dat", "40"}, {"tower.dat", "level 2"}};
    const auto killed = KillAtEachStep(SaveDirectory() / "saves", old, fresh);
    // After each draft, after the journal and after each rename.
    ASSERT_EQ(killed.size(), 7);
    for (size_t step = 0; step < killed.size(); ++step) {
        // Recovery runs on the snapshot itself, as it would at the next start.
        Files::FinishInterruptedWrites(killed[step]);
        // With three new files, steps 0 to 2 are the drafts and step 3 is the journal. From the
        // journal on, recovery must finish the group; before it, the old files stay and cards.dat
        // must not appear.
        EXPECT_EQ(ContentsOf(killed[step]), step < fresh.size() ? old : fresh) << "killed after step " << step + 1;
    }
}

TEST_F(StorageTest, AJournalCutShortOrDamagedIsDiscardedWithItsDrafts) {
    const Contents old{{"coins.dat", "100"}, {"tower.dat", "level 1"}};
    const auto killed = KillAtEachStep(SaveDirectory() / "saves", old, {{"coins.dat", "40"}, {"tower.dat", "level 2"}});
    // Two files give two drafts at 0 and 1, so the snapshot at 2 has the complete journal and no
    // rename yet.
    const std::filesystem::path afterTheJournal = killed.at(2), journal = afterTheJournal / Files::JOURNAL_NAME;
    const std::string whole = Files::Read(journal).value();

    std::vector<std::string> damaged;
    // Each proper beginning of the journal, from the empty text to all but its last byte.
    for (size_t length = 0; length < whole.size(); ++length) damaged.push_back(whole.substr(0, length));
    for (const size_t at : {size_t{0}, whole.find(".dat"), whole.size() - 2}) {
        damaged.push_back(whole);
        // Flips one bit at the start, inside a file name and near the end, which keeps the length
        // unchanged.
        damaged.back()[at] ^= 1;
    }
    // A line after a complete journal counts as damage too.
    damaged.push_back(whole + "coins.dat.1.tmp\n");
    for (const std::string& journalText : damaged) {
        const auto folder = SaveDirectory() / "laid";
        // Starts afresh for each journal, since the recovery before it changed the folder.
        Files::Delete(folder);
        std::filesystem::copy(afterTheJournal, folder);
        Files::Write(folder / Files::JOURNAL_NAME, journalText);
        Files::FinishInterruptedWrites(folder);
        EXPECT_EQ(ContentsOf(folder), old) << journalText;
    }
}

TEST_F(StorageTest, PreferencesSurviveARestart) {
    Preferences::SetInt("count", -3);
    Preferences::SetFloat("volume", 0.1f);
    // The key holds a tab and the text a newline, which also divide the entries in the file. The
    // literal %0A must come back as it is and not as a newline.
    Preferences::SetString("odd\tkey", "two\nlines %0A");
    Preferences::SetInt("gone", 1);
    Preferences::Delete("gone");
    Restart();
    EXPECT_EQ(Preferences::GetInt("count"), -3);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Preferences::GetString("odd\tkey"), "two\nlines %0A");
    // The key holds an int, so asking for a string gives the fallback and no converted number.
    EXPECT_EQ(Preferences::GetString("count", "other type"), "other type");
    EXPECT_FALSE(Preferences::HasKey("gone"));
}

TEST_F(StorageTest, PreferencesAreWrittenOnlyAfterAChangeAndAgainAfterAFailure) {
    const auto file = SaveDirectory() / "mine";
    // The first line is complete and the second is cut short. One bad line discards the whole
    // file, so count is missing too.
    Files::Write(file, "int\tcount\t1\nint\tcut");
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::HasKey("count"));

    Files::Delete(file);
    // A folder in the file's place makes the save fail.
    Files::CreateFolder(file);
    Preferences::SetInt("count", 2);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
    Files::Delete(file);
    // Nothing changed since the failed save, yet this one writes: a failure leaves the change
    // pending. Deleting the file below proves that it was there.
    EXPECT_TRUE(Preferences::Save());
    EXPECT_TRUE(Files::Delete(file));

    // Setting the value it already has is no change, so the save that follows writes no file.
    Preferences::SetInt("count", 2);
    Preferences::Save();
    EXPECT_FALSE(Files::Exists(file));
}

}  // namespace
}  // namespace Engine
