/*
 * Runs the game on damaged saves, on a disk or folder that takes no writes, beside a second copy
 * and through jumps of the clock, and checks that it plays on and what progress it keeps. The
 * damage tests work on copies of one played save, whose files are decrypted, changed as JSON and
 * encrypted again, or spoiled as raw bytes. Progress is mostly judged by comparing `GameState`
 * fields from before and after a restart, and untouched files by comparing whole folders byte for
 * byte. The last test plays one seed with and without drawing and expects the same outcome.
 */
#include <sys/mount.h>
#include <sys/resource.h>

#include <csignal>
#include <map>
#include <set>

#include "App/Playtest/AutoPlayer.h"
#include "App/StandIns/LocalAppPlatform.h"
#include "App/StandIns/LocalAttribution.h"
#include "App/StandIns/LocalConsent.h"
#include "App/StandIns/LocalGameServices.h"
#include "App/StandIns/LocalMediation.h"
#include "App/StandIns/LocalNotifications.h"
#include "App/StandIns/LocalOfferWall.h"
#include "App/StandIns/LocalPush.h"
#include "App/StandIns/LocalStore.h"
#include "Engine/Format/Strings.h"
#include "Engine/Storage/Files.h"
#include "Engine/Time/Clock.h"
#include "Entities/GameTest.h"
#include "Korrin/Saving/SaveSettings.h"
#include "Korrin/Saving/Storage/Crypt.h"

namespace App {
namespace {

using namespace Entities;

constexpr double DAY = 24 * 60 * 60;

using Folder = std::map<std::string, std::string>;

// Maps file names to bytes, so two folders are equal only when both the names and the contents
// agree. Without an extension it serves to take in the whole folder.
Folder ReadFolder(const std::filesystem::path& folder, std::string_view extension = {}) {
    Folder files;
    for (const auto& file : Files::List(folder, extension)) files[file.filename()] = Files::Read(file).value();
    return files;
}

/// What a player leaves behind who has finished one run and is in the middle of the next.
struct PlayedSave {
    // The save is played on first use and kept for the rest of the process; tests work on copies
    // of its files, so one test's damage does not reach the next.
    static const PlayedSave& Get() {
        static const PlayedSave save;
        return save;
    }

    void CopyTo(const std::filesystem::path& folder) const {
        for (const auto& [name, bytes] : AllFiles) Files::Write(folder / name, bytes);
    }

    // Tries the ciphers in turn: the right one yields text that opens with a brace, and a failed
    // decryption counts as empty text. When none fits, `at` is given the end position and throws,
    // so no wrong cipher is handed out.
    const Crypt<>& CipherOf(const std::string& bytes) const {
        const auto found = std::ranges::find_if(
            Ciphers, [&](const Crypt<>& crypt) { return crypt.Decrypt(bytes).value_or("").starts_with('{'); });
        return Ciphers.at(found - Ciphers.begin());
    }

    Folder AllFiles;
    Folder Saves;
    std::vector<Crypt<>> Ciphers;

private:
    PlayedSave() {
        const ScratchFolder folder;
        {
            // The inner block closes the game before the folder is read below, so the files are
            // taken as the exit left them, with the second run still under way.
            GameDriver game({.SaveDirectory = folder.Path()});
            AutoPlayer::PlayRuns(game, 1);
            game.Tap("Play");
            game.Wait(12);
            const SaveSettings& settings = SaveSettings::Get();
            for (const std::string& password :
                 {settings.ContainersPassword, settings.TimersPassword, settings.CurrencyPassword})
                Ciphers.emplace_back(password, settings.Salt);
        }
        // A test copies all the files, but damages only those with the save extension, one after
        // another.
        AllFiles = ReadFolder(folder.Path());
        Saves = ReadFolder(folder.Path(), ".dat");
    }
};

/// Replaces every number, and every text that is not itself JSON or a type's name.
void Falsify(Json& node, const Json& number, const std::optional<std::string>& text) {
    if (node.IsNumber()) {
        node = number;
    } else if (node.IsArray()) {
        for (Json& item : node.Items()) Falsify(item, number, text);
    } else if (node.IsObject()) {
        for (Json::Member& member : node.Members()) {
            // Type names stay as they are, so the damage falls on the values and not on the kind
            // of object that holds them.
            if (member.Name != "$type") Falsify(member.Value, number, text);
        }
    } else if (node.IsString()) {
        try {
            // Saves hold JSON as text inside JSON, so a text is first tried as JSON: with the
            // number 1, the text {"a":5} becomes {"a":1} and is still a text in its parent.
            Json inner = Json::Parse(node.AsString());
            Falsify(inner, number, text);
            node = inner.Dump();
        } catch (const JsonException&) {
            // Reached when the text is not JSON. Without a replacement it is kept, so the number
            // damages leave plain texts alone.
            if (text) node = *text;
        }
    }
}

// The result is encrypted with the cipher that read it, so the file still decrypts and parses, and
// only its values are wrong.
std::string Falsified(const std::string& bytes, const Json& number, const std::optional<std::string>& text = {}) {
    const Crypt<>& crypt = PlayedSave::Get().CipherOf(bytes);
    Json save = Json::Parse(crypt.Decrypt(bytes).value());
    Falsify(save, number, text);
    return crypt.Encrypt(save.Dump());
}

// One way to spoil a save file. With `IsBackedUp` the test demands that exactly the damaged bytes
// are set aside; without it, a file may be set aside but need not be.
struct Damage {
    const char* Name;
    bool IsBackedUp;
    std::string (*Apply)(std::string bytes);
};

// The first three spoil the bytes themselves, the others the values inside. Two billion still fits
// a signed 32-bit integer, which ends at 2'147'483'647, but twice that does not. `BitFlipped`
// needs at least one byte to change.
const Damage DAMAGES[] = {
    {"CutShort", true, [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); }},
    {"Emptied", true, [](std::string) { return std::string(); }},
    {"BitFlipped", true, [](std::string bytes) { return bytes[0] ^= 1, bytes; }},
    {"HugeNumbers", false, [](std::string bytes) { return Falsified(bytes, 2'000'000'000); }},
    {"NegativeNumbers", false, [](std::string bytes) { return Falsified(bytes, -2'000'000'000); }},
    {"UnknownIds", false, [](std::string bytes) { return Falsified(bytes, 1, "NoSuchThing"); }},
};

// The echo is switched back on in the destructor, which GoogleTest also runs when a failed
// assertion has ended the test early.
class DamagedSaveTest : public testing::TestWithParam<Damage> {
public:
    DamagedSaveTest() { Log::SetEcho(false); }
    ~DamagedSaveTest() override { Log::SetEcho(true); }
};

// Damages one file at a time in a fresh copy of the save, so whatever is set aside can be put down
// to that file.
TEST_P(DamagedSaveTest, TheGameStartsAndPlaysAndOnlyThatFileIsSetAside) {
    for (const auto& [name, bytes] : PlayedSave::Get().Saves) {
        SCOPED_TRACE(name);
        const ScratchFolder folder;
        PlayedSave::Get().CopyTo(folder.Path());
        const std::string damaged = GetParam().Apply(bytes);
        Files::Write(folder.Path() / name, damaged);
        {
            GameDriver game({.SaveDirectory = folder.Path()});
            // A game stuck at its start ends the whole test here; the input that follows needs a
            // loaded game with buttons on the screen.
            ASSERT_TRUE(
                game.RunUntil([] { return !GameState::Field("buttons").Items().empty() && AGame::IsLoaded(); }));
            game.Monkey(25);
        }

        // For "progress.dat" this is "progress.damaged".
        const std::string aside = std::filesystem::path(name).replace_extension(".damaged");
        const Folder setAside = ReadFolder(folder.Path(), ".damaged");
        if (GetParam().IsBackedUp) EXPECT_EQ(setAside, (Folder{{aside, damaged}}));
        // A container's values are read when first used, and one that does not read keeps the file as it then was.
        for (const auto& kept : setAside) EXPECT_EQ(kept.first, aside);
    }
}

// The names become part of the test names, where GoogleTest takes letters, digits and underscores,
// and no name twice.
INSTANTIATE_TEST_SUITE_P(, DamagedSaveTest, testing::ValuesIn(DAMAGES),
                         [](const auto& test) { return test.param.Name; });

/// The played save, started once more so that every file has read whole and left a backup.
class DamagedProgressTest : public GameTest {
public:
    // The fields are read from the undamaged game first; it then goes to the background, and stays
    // there while a test changes its files.
    DamagedProgressTest() {
        PlayedSave::Get().CopyTo(_folder.Path());
        Boot({.SaveDirectory = _folder.Path()});
        Progress = GameState::Field("progress");
        Wallet = GameState::Field("wallet");
        Stage = GameState::Field("stage");
        Play().Background();
    }
    // Quits here because `_folder` is destroyed right after this body and before the base class's
    // destructor, and the game must not outlive its save folder.
    ~DamagedProgressTest() override { Quit(); }

    /// Changes the stored JSON of a file, or of one value in a container.
    void Change(const std::string& file, const std::function<void(Json&)>& change,
                const std::string& value = {}) const {
        const std::filesystem::path path = _folder.Path() / file;
        const std::string bytes = Files::Read(path).value();
        const Crypt<>& crypt = PlayedSave::Get().CipherOf(bytes);
        Json save = Json::Parse(crypt.Decrypt(bytes).value());
        // Without a value's name the change is given the JSON of the whole file.
        if (value.empty()) {
            change(save);
        } else {
            // A container keeps its values as JSON text under "D", so the value is parsed by
            // itself, changed, and put back as text.
            Json inner = Json::Parse(save["D"][value].AsString());
            change(inner);
            // Relies on `Set` returning the member that it stored: the second call then writes
            // into "D" and not into the root.
            save.Set("D", save["D"]).Set(value, inner.Dump());
        }
        Files::Write(path, crypt.Encrypt(save.Dump()));
    }

    // What the undamaged save showed, as the measure for the state after a restart.
    Json Progress, Wallet, Stage;

private:
    ScratchFolder _folder;
};

// Damages one tower's level inside a container and the coins in the currencies file, first with
// the backups in place and then without them.
TEST_F(DamagedProgressTest, AValueThatDoesNotReadComesFromTheBackupOrElseTakesItsDefaultAlone) {
    int damagedLevel = 0;
    const auto damage = [&] {
        Change(
            "progress.dat",
            [&](Json& loadout) {
                Json& tower = loadout.Find("Towers")->Members().front().Value;
                damagedLevel = tower["CurrentLevel"].AsInt();
                // 2'147'483'648 is one more than a signed 32-bit integer can hold, while the JSON
                // around it stays well formed.
                tower.Set("CurrentLevel", Json(uint64_t{1} << 31));
            },
            "loadout");
        Change("_CRC.dat",
               [](Json& currencies) { currencies.Find("Global")->Find("Pockets")->Find("Coins")->Set("V", "NaN"); });
    };
    damage();
    Restart();
    Play().WaitForText("Some progress could not be read and was restored from a backup.");
    EXPECT_EQ(GameState::Field("progress"), Progress);
    EXPECT_EQ(GameState::Field("wallet"), Wallet);
    TakeErrors();

    // Without the backups each takes its default alone.
    Play().Background();
    for (const auto& backup : Files::List(Play().SaveDirectory(), ".bkp")) Files::Delete(backup);
    // The restart brought the values back, so they are damaged anew, and `damagedLevel` is read
    // again from the file.
    damage();
    Restart();
    Play().WaitForText("Some of your progress could not be read.");
    Json expected = Progress;
    // The spoiled tower falls back to level 1 and the others keep theirs: with levels that add up
    // to 9 and a damaged tower at 3, 9 - 3 + 1 = 7 is expected.
    expected.Set("towerLevels", Progress["towerLevels"].AsInt() - damagedLevel + 1);
    EXPECT_EQ(GameState::Field("progress"), expected);
    Json wallet = GameState::Field("wallet");
    // The coins must still be listed in the wallet; they are then left out on both sides, so the
    // other currencies are compared exactly.
    EXPECT_TRUE(wallet.Remove("Coins"));
    Json others = Wallet;
    others.Remove("Coins");
    EXPECT_EQ(wallet, others);
    TakeErrors();

    // Once said, and the files are whole again at the next start.
    Play().Wait(10);
    EXPECT_FALSE(Strings::Contains(GameState::Field("texts").Dump(), "could not be read"));
    Restart();
    Play().Wait(5);
    EXPECT_FALSE(Strings::Contains(GameState::Field("texts").Dump(), "could not be read"));
}

TEST_F(DamagedProgressTest, AFileCutShortEmptiedOrLostComesBackFromItsBackup) {
    const std::filesystem::path folder = Play().SaveDirectory();
    // Names without extension: "progress" stands for progress.dat, its backup progress.bkp and,
    // once set aside, progress.damaged.
    const std::vector<std::string> saves = {"_CRC", "progress", "casy", "purchases", "seasons", "quests", "offers"};
    Folder backups;
    // Kept to show that a restore leaves the backup itself as it was, byte for byte.
    for (const std::string& save : saves) backups[save] = Files::Read(folder / (save + ".bkp")).value();
    // Each damage comes with a piece of text that the errors logged for it must contain.
    const struct {
        const char* Name;
        void (*Damage)(const std::filesystem::path& file);
        const char* Error;
    } damages[] = {
        {"CutShort", [](const auto& file) { Files::Write(file, Files::Read(file)->substr(0, 100)); }, "Decrypt"},
        {"Emptied", [](const auto& file) { Files::Write(file, ""); }, "empty"},
        {"Lost", [](const auto& file) { Files::Delete(file); }, "missing beside its backup"},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.Name);
        for (const std::string& save : saves) {
            // Clears what the previous damage set aside, so that the check below can only find a
            // file from this round.
            Files::Delete(folder / (save + ".damaged"));
            damage.Damage(folder / (save + ".dat"));
        }
        Restart();
        Play().WaitForText("Some progress could not be read and was restored from a backup.");
        EXPECT_EQ(GameState::Field("progress"), Progress);
        EXPECT_EQ(GameState::Field("wallet"), Wallet);
        EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr(damage.Error)));
        // Back to the background before the files are checked and the next damage is done, as the
        // constructor left it.
        Play().Background();
        for (const std::string& save : saves) {
            EXPECT_TRUE(Files::Exists(folder / (save + ".damaged"))) << save;
            EXPECT_EQ(Files::Read(folder / (save + ".bkp")), backups[save]) << save;
        }
    }
}

TEST_F(DamagedProgressTest, AWorldNestedTooDeepKeepsTheCampaign) {
    Change(
        "progress.dat",
        [](Json& world) {
            // Built from the innermost object outwards, and moved at each step: a copy would
            // repeat the whole chain built so far for every new level.
            Json deep = Json::MakeObject();
            for (int level = 0; level < 10'000; ++level) {
                Json outer = Json::MakeObject();
                outer.Set("deeper", std::move(deep));
                deep = std::move(outer);
            }
            // The nested member is added beside what the world already holds, so the campaign's
            // own values are still there to be read.
            world.Set("nested", std::move(deep));
        },
        "world");
    Restart();
    EXPECT_EQ(GameState::Field("progress"), Progress);
    EXPECT_EQ(GameState::Field("stage"), Stage);
}

/// While it exists no file can grow.
class FullDisk {
public:
    // Past the size limit a write fails with EFBIG, but the process is also sent SIGXFSZ, which
    // ends it by default. The signal is therefore ignored before the limit is lowered.
    FullDisk() : _handler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &_limit);
        // Only the soft limit drops to zero. The hard limit stays, because a process without
        // privileges could not raise it again afterwards.
        const rlimit none{0, _limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    // Undone in reverse: the limit is lifted before the old signal handler returns, so no write
    // can meet both the limit and the default action.
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &_limit);
        std::signal(SIGXFSZ, _handler);
    }

private:
    void (*_handler)(int);
    rlimit _limit{};
};

using ReliabilityTest = GameTest;

TEST_F(ReliabilityTest, OnAFullDiskTheGamePlaysOnAndSavesOnceThereIsRoom) {
    GameDriver& game = Boot();
    // The game goes to the background before its files are read, so `before` is the state from
    // which the full disk must not move them.
    game.Background();
    const Folder before = ReadFolder(game.SaveDirectory(), ".dat");
    // Held in an optional so that the disk can get its room back in the middle of the test.
    std::optional<FullDisk> full(std::in_place);
    game.Foreground();
    game.WaitForText("Your progress can't be saved right now.");
    AutoPlayer::PlayRuns(game, 1);
    game.Background();
    const Folder during = ReadFolder(game.SaveDirectory(), ".dat");
    // The limit holds for the whole process, so it is lifted before the checks, whose own output
    // may go to a file.
    full.reset();
    EXPECT_EQ(during, before);
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Unable to write")));

    // The files have not changed since before the run, so this progress lives only in memory; the
    // restart below must find it on the disk.
    const Json coins = GameState::Field("wallet")["Coins"], stage = GameState::Field("stage");
    game.Foreground();
    game.Restart();
    AutoPlayer::PlayRuns(game, 0);
    EXPECT_EQ(GameState::Field("wallet")["Coins"], coins);
    EXPECT_EQ(GameState::Field("stage"), stage);
}

/// The folder, seen read-only at another place while it exists. It needs the right to mount, which a test may lack.
class ReadOnlyView {
public:
    // Takes two mounts, since Linux ignores the read-only flag in the call that creates a bind
    // mount. If the second call fails, the first mount is taken off again, so a writable view is
    // not passed off as a read-only one.
    explicit ReadOnlyView(const std::filesystem::path& folder) {
        Files::CreateFolder(_view.Path());
        _mounted = mount(folder.c_str(), _view.Path().c_str(), nullptr, MS_BIND, nullptr) == 0;
        if (_mounted && mount(nullptr, _view.Path().c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            umount2(_view.Path().c_str(), MNT_DETACH);
            _mounted = false;
        }
    }
    // Detaching takes the mount out of the tree at once, even while a file in it is open. This
    // body runs before `_view` is destroyed, so the folder is a plain one again by then.
    ~ReadOnlyView() {
        if (_mounted) umount2(_view.Path().c_str(), MNT_DETACH);
    }
    // Two copies would both unmount the same place.
    ReadOnlyView(const ReadOnlyView&) = delete;
    ReadOnlyView& operator=(const ReadOnlyView&) = delete;

    bool IsMounted() const { return _mounted; }
    const std::filesystem::path& Path() const { return _view.Path(); }

private:
    ScratchFolder _view;
    bool _mounted = false;
};

/// A save folder that takes nothing from the start: the game plays a run, tells the player once, and leaves the saves
/// as they were.
void PlaysOnSavesThatTakeNothing(GameTest& test, const std::filesystem::path& saves) {
    // Takes in every file and not just the saves, so a stray new file would show in the comparison
    // below as well.
    const Folder before = ReadFolder(saves);
    GameDriver& game = test.Boot({.SaveDirectory = saves});
    game.WaitForText("Your progress can't be saved right now.");
    EXPECT_EQ(AutoPlayer::PlayRuns(game, 1).Items().size(), 1u);
    // The notice has to be gone after the run and must not have come back.
    EXPECT_FALSE(Strings::Contains(GameState::Field("texts").Dump(), "can't be saved"));
    game.Background();
    EXPECT_EQ(ReadFolder(saves), before);
    // A line for the saves, the preferences among them.
    EXPECT_THAT(test.TakeErrors(), testing::ElementsAre(testing::HasSubstr("Unable to write")));
    test.Quit();
    // The one expected line was taken above, so the exit must not add another.
    EXPECT_THAT(test.TakeErrors(), testing::IsEmpty());
}

TEST_F(ReliabilityTest, OnAFullDiskFromTheStartTheGamePlaysAndSaysOnceThatProgressCannotBeSaved) {
    const ScratchFolder saves;
    PlayedSave::Get().CopyTo(saves.Path());
    // Made after the copy, which itself needs room to write, and destroyed before `saves`, so the
    // limit is lifted by the time that folder goes.
    const FullDisk full;
    PlaysOnSavesThatTakeNothing(*this, saves.Path());
}

TEST_F(ReliabilityTest, OnAReadOnlyFolderTheGamePlaysAndSaysOnceThatProgressCannotBeSaved) {
    const ScratchFolder saves;
    PlayedSave::Get().CopyTo(saves.Path());
    // The same files at a second place: they were written through the real folder, and the game is
    // given only the view.
    const ReadOnlyView view(saves.Path());
    if (!view.IsMounted()) GTEST_SKIP() << "a read-only folder needs the right to mount";
    PlaysOnSavesThatTakeNothing(*this, view.Path());
}

TEST_F(ReliabilityTest, AStandInFileThatCannotBeWrittenIsSkippedWithALineAndTheSavesGoOn) {
    const ScratchFolder saves;
    PlayedSave::Get().CopyTo(saves.Path());
    const std::string_view sideFiles[] = {
        LocalAppPlatform::FILE_NAME,  LocalAttribution::FILE_NAME, LocalConsent::FILE_NAME,
        LocalGameServices::FILE_NAME, LocalMediation::FILE_NAME,   LocalNotifications::FILE_NAME,
        LocalOfferWall::FILE_NAME,    LocalPush::FILE_NAME,        LocalStore::FILE_NAME};
    for (const std::string_view name : sideFiles) {
        Files::Delete(saves.Path() / name);
        // A folder that bears the file's name makes writing that file fail whatever rights the
        // test runs with, even as root.
        Files::CreateFolder(saves.Path() / name);
    }
    std::vector<std::string> warnings;
    // Registered before the boot, so that warnings from the start are caught too. It is declared
    // after `warnings` and so is gone before the list that it fills.
    const Log::Listener listener([&](const LogEntry& entry) {
        if (Strings::Contains(entry.Message, "cannot be written")) warnings.push_back(entry.Message);
    });
    GameDriver& game = Boot({.SaveDirectory = saves.Path()});
    AutoPlayer::PlayRuns(game, 1);
    const Json progress = GameState::Field("progress");
    // One line for each file that the game tried to write.
    EXPECT_EQ(std::set(warnings.begin(), warnings.end()).size(), warnings.size());
    EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr(LocalAttribution::FILE_NAME)));
    EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr(LocalNotifications::FILE_NAME)));
    game.Restart();
    AutoPlayer::PlayRuns(game, 0);
    EXPECT_EQ(GameState::Field("progress"), progress);
    // `saves` is a local of this test and is destroyed before the fixture, so the game has to end
    // here, while its folder still exists.
    Quit();
}

TEST_F(ReliabilityTest, ASecondCopyOnTheSameSavesSaysSoAndTheFirstPlaysOn) {
    const ScratchFolder saves;
    GameDriver& game = Boot({.SaveDirectory = saves.Path()});
    game.Background();
    const Folder before = ReadFolder(saves.Path());
    // The constructor itself must throw: the second copy has to be turned away before it becomes a
    // running game.
    EXPECT_THAT([&] { GameDriver second({.SaveDirectory = saves.Path()}); },
                testing::ThrowsMessage<Exception>(testing::HasSubstr("already running")));
    // The refused start must not have changed, added or removed a file.
    EXPECT_EQ(ReadFolder(saves.Path()), before);

    game.Foreground();
    AutoPlayer::PlayRuns(game, 1);
    const Json stage = GameState::Field("stage");
    // Once the first copy has gone, the saves are free, and hold what it played.
    Boot({.SaveDirectory = saves.Path()});
    EXPECT_EQ(GameState::Field("stage"), stage);
    Quit();
}

TEST_F(ReliabilityTest, TheGameGoesOnWhateverTheClockDoes) {
    GameDriver& game = Boot();
    // Each change is made twice, before playing and again in the background. The skips add up: two
    // days back, 732 forward, then 732 back, which ends about two days behind. An offset is set
    // and not added, so its second call repeats the same value.
    const std::function<void()> changes[] = {
        [&] { game.SkipTime(-DAY); },
        [&] { game.SkipTime(366 * DAY); },
        [] { Clock::SetUtcOffset(TimeSpan::FromHours(1)); },
        [] { Clock::SetUtcOffset(TimeSpan::FromHours(0)); },
        [&] { game.SkipTime(-366 * DAY); },
    };
    for (const auto& change : changes) {
        change();
        game.Monkey(20);
        game.Background();
        change();
        game.Restart();
        // The next change, or the run at the end, should meet a loaded game.
        game.RunUntil(&AGame::IsLoaded);
    }
    EXPECT_EQ(AutoPlayer::PlayRuns(game, 1).Items().size(), 1u);
}

TEST(RepeatabilityTest, ASeedPlaysTheSameWithAndWithoutDrawing) {
    const auto play = [](bool draw) {
        GameDriver game({.Seed = 5, .Drawing = draw});
        for (int i = 0; i < 8; ++i) {
            game.Monkey(10);
            // Taking pictures must not disturb the game either, so they are taken between the
            // steps of the drawn play.
            if (draw) game.Shot(game.SaveDirectory() / "shot.png");
        }
        const std::string runs = AutoPlayer::PlayRuns(game, 1).Dump();
        // The runs, the wallet and the texts on the screen are joined into one string, so a
        // difference in any of them fails the comparison.
        return runs + GameState::Field("wallet").Dump() + GameState::Field("texts").Dump();
    };
    EXPECT_EQ(play(false), play(true));
}

}  // namespace
}  // namespace App
