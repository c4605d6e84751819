/*
 * Follows a change from a save object through its storage and the saving manager, whose dirty
 * flags decide when it is written, to the writer that puts batches of files on the disk. Tests
 * then restart, reboot, damage files or replay the states a kill could leave, and check what the
 * next opening reads. OnDisk looks at a file as it is at that instant, whereas Written flushes the
 * writer first, so the choice between them is part of what a test asserts. Most storages come from
 * the fixture's Open and are changed through its Earn.
 */
#include <cstdlib>
#include <set>

#include "Engine/Core/BuildInfo.h"
#include "Engine/Core/ScopeExit.h"
#include "Engine/Crypto/Crypto.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Preferences.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/Saving/JsonDataStorage.h"
#include "Korrin/Saving/SaveHealth.h"
#include "Korrin/Saving/SaveLimits.h"
#include "Korrin/Saving/SavingManager.h"
#include "Korrin/Saving/SavingTest.h"
#include "Korrin/Saving/Storage/JSDataStorage.h"
#include "Korrin/Saving/Storage/PersistenceProviders.h"
#include "Support/CrashSnapshots.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::Pair;

// Fields start at -1 and WriteDefaults sets them to 0, so a 0 in a test shows that the defaults
// were written and not that the object was left untouched.
class PurseSave final : public ASaveObjectDirty {
    REFLECTED(PurseSave);

public:
    void WriteDefaults() override { Coins = Gems = 0; }

    int Coins = -1;
    int Gems = -1;
    // Not a reflected field, so it never reaches the file.
    bool Jammed = false;

private:
    void ThrowIfJammed() {
        if (Jammed) throw Exception("jammed");
    }
};

REFLECT(PurseSave, ASaveObjectDirty) {
    // Runs ahead of each serialization, so that a test can make a save fail by setting Jammed.
    type.BeforeWrite(&PurseSave::ThrowIfJammed);
    // The short names are used by the JsonDataStorage family; JSDataStorage writes the field
    // names, as OtherFormatsAndPlacesReadBack shows.
    FIELD(Coins).Json("C");
    FIELD(Gems).Json("G");
}

/// Changes a save when it is too late for anybody else to.
class LastWordSaver final : public Component {
public:
    Ref<JsonDataStorageDirty<PurseSave>> Purse;

private:
    // The argument is ignored, so pausing and resuming each add a coin.
    void OnApplicationPause(bool) override { Earn(); }
    void OnDestroy() override { Earn(); }
    void Earn() const {
        ++Purse->Data().Coins;
        // Asks for the end of a frame that may not come any more, which is what the saving manager
        // has to cope with.
        Purse->SetDirty(DirtyFlag::OnEndOfFrame);
    }
};

using PurseStorage = JsonDataStorageDirty<PurseSave>;

class StorageTest : public SavingTest {
public:
    // The base constructor has added the settings with the salt and password by now, and loading
    // the global data needs them.
    StorageTest() { LoadGlobalData(); }

    /// The saving manager keeps it alive.
    static PurseStorage& Open(const std::string& id = "purse") {
        return *PurseStorage::Open({.SaveID = id, .Password = PASSWORD});
    }
    static void Earn(PurseStorage& storage, int coins, DirtyFlag flag) {
        // The value has to change before the flag is raised, since Immediate writes within
        // SetDirty.
        storage.Data().Coins = coins;
        storage.Data().SetDirty(flag);
    }
    // Gems is 0 from the defaults, so Text(5) is {"C":5,"G":0}.
    static std::string Text(int coins) { return fmt::format(R"({{"C":{},"G":0}})", coins); }
};

TEST_F(StorageTest, EachFlagIsWrittenAtItsOwnTime) {
    Earn(Open("manual"), 1, DirtyFlag::Manual);
    Earn(Open("pause"), 2, DirtyFlag::OnApplicationPause);
    PurseStorage& second = Open("second");
    Earn(second, 3, DirtyFlag::WithinOneSecond);
    Earn(Open("frame"), 4, DirtyFlag::OnEndOfFrame);
    // Of the four flags raised so far, only WithinOneSecond starts a timer.
    ASSERT_EQ(SavingManager::Instance().OneSecondTimers().size(), 1u);
    EXPECT_EQ(SavingManager::Instance().OneSecondTimers()[0].DataStorage.Get(), &second);
    Earn(Open("now"), 5, DirtyFlag::Immediate);
    // Read without a flush: an Immediate change is on the disk when SetDirty returns.
    EXPECT_EQ(OnDisk("now.dat"), Text(5));
    // Even a flush finds nothing, as the frame has not ended and the text has not been handed to
    // the writer.
    EXPECT_EQ(Written("frame.dat"), "");

    RunFrames();
    EXPECT_EQ(Written("frame.dat"), Text(4));
    // Together with the frame above this stays just short of a second; the next 0.2 seconds pass
    // it.
    RunSeconds(0.9);
    EXPECT_EQ(Written("second.dat"), "");
    RunSeconds(0.2);
    EXPECT_EQ(Written("second.dat"), Text(3));
    EXPECT_TRUE(SavingManager::Instance().OneSecondTimers().empty());
    EXPECT_EQ(Written("pause.dat"), "");
    SavingManager::Instance().OnApplicationPause(false);
    EXPECT_EQ(Written("pause.dat"), "") << "coming back to the foreground writes nothing";

    App().SetPaused(true);
    // Again without a flush, because the process may be stopped after a pause and the files must
    // be there by then.
    EXPECT_EQ(OnDisk("pause.dat"), Text(2));
    Restart();
    // A Manual change is written only when somebody calls Save, so not even the end of the run
    // writes it.
    EXPECT_EQ(Written("manual.dat"), "");
}

TEST_F(StorageTest, ARisingFlagWritesOnceAndOneRaisedByAWriteIsNotDropped) {
    PurseStorage& purse = Open();
    PurseStorage& later = Open("later");
    int writes = 0;
    // Raises a flag on another storage while the manager is in the middle of writing this one.
    purse.OnSaved().Add({Self(), [&] { Earn(later, ++writes, DirtyFlag::OnEndOfFrame); }});
    Earn(purse, 1, DirtyFlag::WithinOneSecond);
    // An earlier time replaces a later one: the storage leaves the one-second timers and waits for
    // the end of the frame.
    Earn(purse, 2, DirtyFlag::OnEndOfFrame);
    // The write at the end of the frame is the one that counts.
    EXPECT_TRUE(SavingManager::Instance().OneSecondTimers().empty());
    Earn(purse, 3, DirtyFlag::OnEndOfFrame);
    // Long enough for a timer left behind to fire, which would raise the count of writes to 2.
    RunSeconds(2);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(purse.CurrentSavingTime(), SavingTime::None);
    EXPECT_EQ(Written("later.dat"), Text(1));
}

// The end of the frame is asked for only while a storage waits for it, and a storage waits once however often it asks.
TEST_F(StorageTest, TheEndOfFrameListHoldsEachWaitingStorageOnce) {
    SavingManager& manager = SavingManager::Instance();
    std::vector<bool> changes;
    manager.OnEndOfFrameCallbackChange.Add({Self(), [&](SavingManager&, bool enabled) { changes.push_back(enabled); }});
    PurseStorage& purse = Open();
    PurseStorage& other = Open("other");
    Earn(purse, 1, DirtyFlag::OnEndOfFrame);
    Earn(purse, 2, DirtyFlag::OnEndOfFrame);
    Earn(other, 3, DirtyFlag::WithinOneSecond);
    // Writing at once settles what was pending, so the timer started on the line before goes away.
    Earn(other, 4, DirtyFlag::Immediate);
    EXPECT_TRUE(manager.OneSecondTimers().empty());
    ASSERT_EQ(manager.EndOfFrameDataStorages().size(), 1u);
    EXPECT_EQ(manager.EndOfFrameDataStorages()[0].Get(), &purse);
    EXPECT_TRUE(manager.EndOfFrameCallbackEnabled());

    RunFrames();
    EXPECT_TRUE(manager.EndOfFrameDataStorages().empty());
    EXPECT_FALSE(manager.EndOfFrameCallbackEnabled());
    // One switch on and one off: the second request of the same storage does not announce itself
    // again.
    EXPECT_THAT(changes, ElementsAre(true, false));
    EXPECT_EQ(Written("purse.dat"), Text(2));
}

// A write that makes another storage due, as the cloud save's bookkeeping notes the time of each change written, takes
// that one into the same frame's batch, so that the two land together; also when it was opened after the first.
TEST_F(StorageTest, AStorageThatAWriteMakesDueJoinsTheSameBatch) {
    PurseStorage& purse = Open();
    PurseStorage& notes = Open("notes");
    // The notes become due only while the purse is being written, after the manager has begun on
    // its list.
    purse.OnSaved().Add({Self(), [&] { Earn(notes, purse.Data().Coins, DirtyFlag::OnEndOfFrame); }});
    Earn(purse, 6, DirtyFlag::OnEndOfFrame);
    const uint64_t batch = SaveWriter::Instance().LastBatch();
    RunFrames();
    // A second batch would allow a kill between the two files, leaving a purse without its note.
    EXPECT_EQ(SaveWriter::Instance().LastBatch(), batch + 1);
    EXPECT_EQ(Written("purse.dat"), Text(6));
    EXPECT_EQ(Written("notes.dat"), Text(6));
}

TEST_F(StorageTest, WhatComponentsSaveOnPauseAndOnDestructionIsKept) {
    // Both ways of ending a run are tried, each with a save of its own so that the counts start
    // from 0.
    for (const bool reboot : {false, true}) {
        const std::string id = reboot ? "reboot" : "quit";
        SceneObject::Create("Saver").AddComponent<LastWordSaver>().Purse = &Open(id);
        App().SetPaused(true);
        // The coin is earned during the pause itself and is on the disk already, so the manager
        // writes after the components have had their turn.
        EXPECT_EQ(OnDisk(id + ".dat"), Text(1));
        App().SetPaused(false);
        // No frame has run since the resume. The count goes 1 at the pause, 2 at the resume and 3
        // at the destruction, and the last two must survive.
        reboot ? Reboot() : Restart();
        EXPECT_EQ(Open(id).Data().Coins, 3) << id;
    }
}

// The second opening replaces the first owner of the file, whose change was waiting for a pause
// that never came.
TEST_F(StorageTest, ReopeningAFileSeesWhatItsEarlierOwnerLeftPending) {
    Earn(Open(), 4, DirtyFlag::OnApplicationPause);
    EXPECT_EQ(Open().Data().Coins, 4);
    Reboot();
    // Storages belong to one run; the reboot leaves none registered with the manager.
    EXPECT_TRUE(SavingManager::Instance().DataStorages().empty());
}

TEST_F(StorageTest, DisposalWritesWhatIsPendingAndTheNewestTextWins) {
    PurseStorage& purse = Open();
    // Queues 199 texts for one file without flushing between them, so that an older one could
    // still be on its way when the last is written.
    for (int coins = 1; coins < 200; ++coins) {
        Earn(purse, coins, DirtyFlag::OnEndOfFrame);
        RunFrames();
    }
    Earn(purse, 200, DirtyFlag::WithinOneSecond);
    int disposals = 0;
    // Holds the object through its disposal, so that the calls after it still have something to
    // act on.
    const Ref<PurseStorage> kept = &purse;
    purse.OnDisposed.Add({Self(), [&] { ++disposals; }});
    purse.Dispose();
    purse.Dispose();
    EXPECT_EQ(disposals, 1);
    // A disposed storage refuses to save, as the file may have a new owner.
    EXPECT_FALSE(purse.Save());
    EXPECT_EQ(Open().Data().Coins, 200);
}

TEST_F(StorageTest, AWriteThatTheDiskRefusesIsKeptAndTriedAgain) {
    // A plain file has the name of the folder that the save needs, so writing "folder/purse.dat"
    // must fail.
    Files::Write(PathOf("folder"), "a file in the folder's place");
    Earn(Open("folder/purse"), 7, DirtyFlag::OnApplicationPause);
    Earn(Open("other"), 8, DirtyFlag::OnApplicationPause);
    EXPECT_FALSE(SavingManager::Instance().SaveAllPending());
    // The second failure is reported through the result again, but the log has the error only
    // once.
    EXPECT_FALSE(SavingManager::Instance().SaveAllPending());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Unable to write")));
    // One refused file does not hold back the others.
    EXPECT_EQ(OnDisk("other.dat"), Text(8));
    // The disk never took the 7; the reopened storage still gets the text that is waiting to be
    // written.
    EXPECT_EQ(Open("folder/purse").Data().Coins, 7);

    Files::Delete(PathOf("folder"));
    Restart();
    // Nobody raised a flag again: the kept text was written as the run ended.
    EXPECT_EQ(OnDisk("folder/purse.dat"), Text(7));
}

TEST_F(StorageTest, TheFirstWriteClearsAwayTheDraftsOfAKilledRun) {
    // A draft is named after its file, followed by a number and .tmp.
    const std::vector<std::string> drafts{"purse.dat.4242.tmp", "preferences.txt.17.tmp"};
    // Each lacks a part of that pattern: no number, "v2" in place of a number, or no .tmp at the
    // end. Such files must not be deleted.
    const std::vector<std::string> others{"notes.tmp", "notes.v2.tmp", "purse.dat.4242"};
    for (const auto& name : drafts) Files::Write(PathOf(name), "half a sa");
    for (const auto& name : others) Files::Write(PathOf(name), "somebody else's");
    // One write clears the whole folder, including the draft of the preferences, which it does not
    // itself write.
    Earn(Open(), 1, DirtyFlag::Immediate);
    for (const auto& name : drafts) EXPECT_FALSE(Files::Exists(PathOf(name))) << name;
    for (const auto& name : others) EXPECT_TRUE(Files::Exists(PathOf(name))) << name;
    EXPECT_EQ(OnDisk("purse.dat"), Text(1));
}

TEST_F(StorageTest, WhatAFrameSavesLandsTogetherWhereverAKillStrikes) {
    PurseStorage& coins = Open("coins");
    PurseStorage& tower = Open("tower");
    const auto spend = [&](int value) {
        Earn(coins, value, DirtyFlag::OnEndOfFrame);
        // Saved by hand, as the timers are.
        tower.Data().Coins = value;
        // Handed over before the frame ends, while the coins wait for its end; both must still go
        // into one batch.
        tower.Save();
        RunFrames();
    };
    spend(1);
    // Flushed before the snapshots begin, so that each of them starts from a complete first state.
    EXPECT_EQ(Written("coins.dat"), Text(1));
    // Declared outside the block because the copies are read after the object that takes them is
    // gone.
    const ScratchFolder killed;
    std::vector<std::filesystem::path> kills;
    {
        const CrashSnapshots crashes(SaveDirectory(), killed.Path());
        spend(2);
        // The flush inside Written makes sure that the whole batch is on the disk before the list
        // of snapshots is taken.
        EXPECT_EQ(Written("tower.dat"), Text(2));
        kills = crashes.Folders();
    }
    std::set<std::pair<std::string, std::string>> outcomes;
    for (const std::filesystem::path& folder : kills) {
        // Does for the copied folder what the next start would do: completes the batch or takes it
        // back.
        Files::FinishInterruptedWrites(folder);
        const auto read = [&](const char* name) {
            return Crypt(PASSWORD, SALT).Decrypt(Files::Read(folder / name).value()).value();
        };
        outcomes.emplace(read("coins.dat"), read("tower.dat"));
    }
    // The set folds equal outcomes together. A pair such as 2 and 1 would be coins spent without
    // the tower, or the reverse; both whole states must also turn up, which shows that the
    // snapshots cover the write from start to end.
    EXPECT_THAT(outcomes, ElementsAre(Pair(Text(1), Text(1)), Pair(Text(2), Text(2))));
}

TEST_F(StorageTest, ThePreferencesLandWithTheSavesOfTheirFrameWhereverAKillStrikes) {
    PurseStorage& coins = Open("coins");
    const auto spend = [&](int value) {
        Earn(coins, value, DirtyFlag::OnEndOfFrame);
        Preferences::SetInt("spent", value);
        // Saved ahead of the frame's end, like the tower above, and expected to share the batch of
        // the coins.
        Preferences::Save();
        RunFrames();
    };
    spend(1);
    EXPECT_EQ(Written("coins.dat"), Text(1));
    const ScratchFolder killed;
    std::vector<std::filesystem::path> kills;
    {
        const CrashSnapshots crashes(SaveDirectory(), killed.Path());
        spend(2);
        SaveWriter::Instance().Flush();
        kills = crashes.Folders();
    }
    std::set<std::pair<std::string, bool>> outcomes;
    for (const std::filesystem::path& folder : kills) {
        Files::FinishInterruptedWrites(folder);
        // A snapshot without preferences counts as one in which nothing new was spent.
        const std::string preferences = Files::Read(folder / "preferences.txt").value_or("");
        // The search includes the tab and the line end, so that the key has exactly the value 2
        // and not one that begins with 2.
        outcomes.emplace(Crypt(PASSWORD, SALT).Decrypt(Files::Read(folder / "coins.dat").value()).value(),
                         preferences.find("spent\t2\n") != std::string::npos);
    }
    EXPECT_THAT(outcomes, ElementsAre(Pair(Text(1), false), Pair(Text(2), true)));
}

TEST_F(StorageTest, ABatchHasLandedOnlyOnceEachOfItsFilesIsOnTheDiskEvenWhenALaterTextJoinedIt) {
    const auto folder = SaveDirectory() / "group", coins = folder / "coins", tower = folder / "tower";
    // A writer of its own, apart from the shared instance, so that the batch numbers and the
    // refusals are this test's alone.
    SaveWriter writer;
    writer.Write(coins, "40");
    writer.EndBatch();
    ASSERT_TRUE(writer.Flush());
    EXPECT_TRUE(writer.HasLanded(writer.LastBatch()));

    // A file in the folder's place: the disk refuses every write there until it goes.
    Files::Delete(folder);
    Files::Write(folder, "in the way");
    writer.Write(coins, "30");
    writer.EndBatch();
    const uint64_t spent = writer.LastBatch();
    // Replaces the "30" of the earlier batch, which is still waiting. That batch now depends on
    // this later text to land.
    writer.Write(coins, "20");
    writer.Write(tower, "level 2");
    writer.EndBatch();
    EXPECT_FALSE(writer.Flush());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Unable to write")));
    // Its own text has been replaced and will never be written, yet the batch may not count as
    // landed while the file still lacks the newer one.
    EXPECT_FALSE(writer.HasLanded(spent));
    // The batch before the trouble stays landed.
    EXPECT_TRUE(writer.HasLanded(spent - 1));

    Files::Delete(folder);
    ASSERT_TRUE(writer.Flush());
    EXPECT_TRUE(writer.HasLanded(writer.LastBatch()));
    // The "30" was skipped and only the newest text reached the disk.
    EXPECT_EQ(Files::Read(coins), "20");
}

TEST_F(StorageTest, TheFirstAccessToAFolderFinishesOrUndoesWhatAKilledRunWasWriting) {
    const auto folder = SaveDirectory() / "group", coins = folder / "coins", tower = folder / "tower";
    Files::Write(coins, "100");
    Files::Write(tower, "level 1");
    const ScratchFolder killed;
    std::vector<std::filesystem::path> kills;
    {
        // Created before the snapshots start, in a scope that ends before the copies are examined
        // by writers of their own.
        SaveWriter writer;
        const CrashSnapshots crashes(folder, killed.Path());
        writer.Write(coins, "40");
        writer.Write(tower, "level 2");
        writer.EndBatch();
        EXPECT_TRUE(writer.Flush());
        kills = crashes.Folders();
    }
    // Two drafts, the journal and two renames: one batch.
    ASSERT_EQ(kills.size(), 5u);
    for (size_t step = 0; step < kills.size(); ++step) {
        // Steps 0 and 1 have only drafts, so the old files stand. From step 2 the journal exists,
        // and the batch is completed from it.
        const bool done = step >= 2;
        // A new writer for each copy, because the repair happens on a writer's first access to a
        // folder.
        SaveWriter writer;
        EXPECT_EQ(writer.Read(kills[step] / "tower"), done ? "level 2" : "level 1") << step;
        // Only the tower was asked for, but the coins are settled with it, as the repair covers
        // the folder and not a single file.
        EXPECT_EQ(Files::Read(kills[step] / "coins"), done ? "40" : "100") << step;
        // Neither drafts nor the journal may remain.
        EXPECT_THAT(Files::List(kills[step]), ElementsAre(kills[step] / "coins", kills[step] / "tower"));
    }
}

TEST_F(StorageTest, AnObjectThatFailsToSerializeHoldsNobodyBackAndIsTriedAgain) {
    PurseStorage& jammed = Open("jammed");
    jammed.Data().Jammed = true;
    // The hook throws during this save, and the storage has to stay due for a later attempt.
    Earn(jammed, 1, DirtyFlag::Immediate);
    Earn(Open(), 2, DirtyFlag::OnApplicationPause);
    App().SetPaused(true);
    App().SetPaused(false);
    // The pause tries the jammed storage too and fails again, but the purse is still written.
    EXPECT_EQ(OnDisk("purse.dat"), Text(2));
    EXPECT_FALSE(TakeErrors().empty());

    jammed.Data().Jammed = false;
    // No flag is raised again; the storage repeats the attempt by itself within about a second.
    RunSeconds(1.1);
    EXPECT_EQ(Written("jammed.dat"), Text(1));
}

TEST_F(StorageTest, AFileThatCannotBeReadIsRestoredFromTheLastOneThatCould) {
    PutOnDisk("purse.dat", Text(12));
    // Reading a whole file also makes the backup that the next line looks at.
    EXPECT_EQ(Open().Data().Coins, 12);
    EXPECT_EQ(Written("purse.bkp"), Text(12));
    // The backup is made when reading and not when writing: it keeps the 12, which is why the
    // restored values below are 12 and not 20.
    Earn(Open(), 20, DirtyFlag::Immediate);

    // A second damage still has a copy, and the first one is kept for whoever looks into it.
    for (const std::string damage : {"not Base64!", "secret"}) {
        Files::Write(PathOf("purse.dat"), damage);
        Restart();
        // The record of problems starts anew with each run, and storages read only when opened.
        EXPECT_FALSE(SaveHealth::HasHappened(SaveHealth::Problem::Restored));
        EXPECT_EQ(Open().Data().Coins, 12);
        EXPECT_TRUE(SaveHealth::HasHappened(SaveHealth::Problem::Restored));
        EXPECT_FALSE(SaveHealth::HasHappened(SaveHealth::Problem::LeftOut));
        // The log names the file but must not quote what is in it; the second damage text is there
        // to show that.
        EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("Unable to Decrypt file " + PathOf("purse.dat").string()),
                                                    Not(HasSubstr("secret")))));
        EXPECT_EQ(Written("purse.dat"), Text(12));
        // Holds for both rounds: the second damage does not replace the copy of the first.
        EXPECT_EQ(Files::Read(PathOf("purse.damaged")), "not Base64!");
    }

    // What reads in part is kept, what does not comes from the backup, and the backup stays the last whole one.
    PutOnDisk("purse.dat", R"({"C": 30, "G": "a secret"})");
    Restart();
    const PurseStorage& partly = Open();
    EXPECT_EQ(partly.Data().Coins, 30);
    EXPECT_EQ(partly.Data().Gems, 0);
    EXPECT_TRUE(SaveHealth::HasHappened(SaveHealth::Problem::Restored));
    // The warning tells where the bad value is without repeating it, since it could be private to
    // the player.
    EXPECT_THAT(TakeWarnings(), testing::Contains(AllOf(HasSubstr("Path 'G'"), Not(HasSubstr("secret")))));
    // A file that reads only in part must not replace the last whole one.
    EXPECT_EQ(Written("purse.bkp"), Text(12));
    RunFrames();
    // The repaired object is written back at the end of the frame without a flag from the caller.
    EXPECT_EQ(Written("purse.dat"), Text(30));

    // Without a backup the defaults are all there is.
    Files::Write(PathOf("fresh.dat"), "not Base64!");
    EXPECT_EQ(Open("fresh").Data().Coins, 0);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Unable to Decrypt file " + PathOf("fresh.dat").string())));
    EXPECT_THAT(TakeWarnings(),
                ElementsAre(HasSubstr("Making backup file (" + PathOf("fresh.damaged").string() + ")")));
    EXPECT_EQ(Files::Read(PathOf("fresh.damaged")), "not Base64!");
}

TEST_F(StorageTest, AnEmptyOrMissingFileBesideItsBackupIsRestoredAndTheBackupKept) {
    // Gems is 7 and not 0, so that a restored save can be told from one that fell back to its
    // defaults.
    const std::string saved = R"({"C":12,"G":7})";
    PutOnDisk("purse.dat", saved);
    // Opened only so that the whole file is read and its backup made.
    Open();
    const struct {
        const char* Name;
        void (*Damage)(const std::filesystem::path& file);
        const char* Error;
    } damages[] = {
        {"emptied", [](const std::filesystem::path& file) { Files::Write(file, ""); }, "empty"},
        {"removed", [](const std::filesystem::path& file) { Files::Delete(file); }, "missing beside its backup"},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.Name);
        // The damage follows the restart, so that nothing the old run writes at its end can mend
        // the file, and the new run meets it on its first read.
        Restart();
        damage.Damage(PathOf("purse.dat"));
        // Each round begins without a copy set aside, or the check below could pass on the one
        // from the round before.
        Files::Delete(PathOf("purse.damaged"));
        const PurseStorage& purse = Open();
        EXPECT_EQ(purse.Data().Gems, 7);
        // True for the removed file as well, as the restored text counts as an existing save.
        EXPECT_TRUE(purse.SaveFileExists());
        EXPECT_TRUE(SaveHealth::HasHappened(SaveHealth::Problem::Restored));
        EXPECT_FALSE(SaveHealth::HasHappened(SaveHealth::Problem::LeftOut));
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(damage.Error)));
        EXPECT_EQ(Written("purse.dat"), saved);
        // For both damages an empty copy is set aside, even where there was no file to copy.
        EXPECT_EQ(Files::Read(PathOf("purse.damaged")), "");
        // The next start reads the file again, and leaves the backup as it was.
        Restart();
        EXPECT_EQ(Open().Data().Gems, 7);
        RunFrames();
        EXPECT_EQ(Written("purse.bkp"), saved);
    }

    // An empty copy set aside holds nothing, and gives way to one that holds something.
    Restart();
    Files::Write(PathOf("purse.dat"), "not Base64!");
    EXPECT_EQ(Open().Data().Gems, 7);
    EXPECT_EQ(Files::Read(PathOf("purse.damaged")), "not Base64!");
    TakeErrors();

    // Without a backup, an empty file is damage still, and a missing one a new save. Deleting the data takes the
    // backup with it, so that nothing comes back.
    Files::Write(PathOf("fresh.dat"), "");
    EXPECT_EQ(Open("fresh").Data().Coins, 0);
    // With no backup to fill the gap the problem is LeftOut, whereas a complete restore reports
    // only Restored.
    EXPECT_TRUE(SaveHealth::HasHappened(SaveHealth::Problem::LeftOut));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("empty")));
    Open().DeleteData();
    Restart();
    // A backup left behind would look like a missing file beside its backup and bring the 7 back.
    EXPECT_EQ(Open().Data().Gems, 0);
    EXPECT_FALSE(SaveHealth::HasHappened(SaveHealth::Problem::Restored));
    EXPECT_FALSE(Files::Exists(PathOf("purse.bkp")));
}

TEST_F(StorageTest, AValueThatDoesNotReadComesFromTheBackupWhereThatHasIt) {
    PutOnDisk("purse.dat", R"({"C":12,"G":7})");
    // This save has no G, and neither will its backup, which gives the second case at the end.
    PutOnDisk("fresh.dat", R"({"C":1})");
    Open();
    Open("fresh");
    // Ends the run that made the backups; the files put on the disk next are first read by the new
    // one.
    Restart();
    PutOnDisk("purse.dat", R"({"C":30,"G":"many"})");
    PutOnDisk("fresh.dat", R"({"C":2,"G":"many"})");

    const PurseStorage& purse = Open();
    EXPECT_EQ(purse.Data().Coins, 30);
    EXPECT_EQ(purse.Data().Gems, 7);
    EXPECT_TRUE(SaveHealth::HasHappened(SaveHealth::Problem::Restored));
    EXPECT_FALSE(SaveHealth::HasHappened(SaveHealth::Problem::LeftOut));
    // Nothing is lost by the repair: the file with the unreadable value is set aside whole, still
    // encrypted.
    EXPECT_THAT(OnDisk("purse.damaged"), HasSubstr("many"));
    RunFrames();
    // C comes from the damaged file and G from the backup.
    EXPECT_EQ(Written("purse.dat"), R"({"C":30,"G":7})");
    EXPECT_EQ(Written("purse.bkp"), R"({"C":12,"G":7})");

    // A backup that lacks the value leaves it at its default.
    EXPECT_EQ(Open("fresh").Data().Gems, 0);
    EXPECT_TRUE(SaveHealth::HasHappened(SaveHealth::Problem::LeftOut));
}

TEST_F(StorageTest, AFileLargerThanAnySaveIsNotRead) {
    PutOnDisk("purse.dat", Text(12));
    Open();
    Restart();
    // Apart from its size and the type of G this would read, and C would be 40. Getting the 12 of
    // the backup shows that the file was turned away as a whole.
    PutOnDisk("purse.dat", R"({"C": 40, "G": ")" + std::string(SaveLimits::MAX_FILE_BYTES, 'x') + R"("})");
    EXPECT_EQ(Open().Data().Coins, 12);
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre(HasSubstr(fmt::format("more than the {} that a save may have", SaveLimits::MAX_FILE_BYTES))));
}

TEST_F(StorageTest, DataThatCannotBeReadIsNeverWrittenOver) {
    // A place whose reading fails with an error, which differs from having no data. SaveData would
    // replace the text, so an unchanged text proves that it was not called.
    struct FailingDisk final : IPersistenceProvider {
        const std::string& FilePath() const override { return Text; }
        void SetFilePath(std::string_view) override {}
        std::optional<std::string> Load() override { throw Exception("input/output error"); }
        void SaveData(std::string text) override { Text = text; }
        bool Flush() override { return true; }
        void SetAside(const std::string&) override {}
        std::optional<std::string> LoadBackup() override { return std::nullopt; }
        void BackupData(const std::string&) override {}
        void DeleteData() override {}

        std::string Text = "progress";
    };
    const auto disk = New<FailingDisk>();
    const auto purse = PurseStorage::Open({.SaveID = "purse", .Provider = disk});
    // The defaults plus one coin would go out here, over progress that could not be read.
    Earn(*purse, 1, DirtyFlag::Immediate);
    // An explicit call is refused in the same way as the flag.
    EXPECT_FALSE(purse->Save());
    EXPECT_EQ(disk->Text, "progress");
    EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(StorageTest, TextFromOutsideReplacesTheObjectOnlyWhenAllOfItReads) {
    PurseStorage& purse = Open();
    purse.Data().Coins = 3;
    const std::string exported = purse.ExternalSaveData();
    for (const bool overrideExisting : {true, false}) {
        // C alone would read, but G is a list. The object must keep its 3 and not become a
        // mixture.
        EXPECT_FALSE(purse.ExternalLoadData(R"({"C": 9, "G": []})", overrideExisting, true));
        // Five thousand nested lists that are never closed: the parser has to turn them down
        // without running out of stack.
        EXPECT_FALSE(purse.ExternalLoadData(std::string(5000, '['), overrideExisting, true));
        EXPECT_EQ(purse.Data().Coins, 3);
    }
    // The text that is not JSON at all, with the reason after it, for each way of loading it.
    EXPECT_EQ(TakeErrors().size(), 4u);
    // One for each round, about the G that does not fit; the two errors of each round come from
    // the text that is not JSON.
    EXPECT_EQ(TakeWarnings().size(), 2u);

    // Keeps the replaced object alive in order to see that it is cut off from the storage.
    const Ref<PurseSave> old = &purse.Data();
    EXPECT_TRUE(purse.ExternalLoadData(exported, false));
    // If the old object could still save, it would overwrite the data that was just loaded.
    EXPECT_FALSE(old->Save());
    // The new object is attached in its place, so its flag reaches the storage.
    purse.Data().SetDirty(DirtyFlag::Immediate);
    EXPECT_EQ(OnDisk("purse.dat"), Text(3));
}

TEST_F(StorageTest, TextThatDecryptsButIsNoSaveIsLoggedWithTheReasonAndLeavesTheDefaults) {
    PutOnDisk("purse.dat", R"({"C": 4,)");
    // The 4 stands before the break, but a text that is not whole JSON gives nothing, unlike a
    // single value of the wrong type.
    EXPECT_EQ(Open().Data().Coins, 0);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::EndsWith("] (purse) Failed to deserialize following JSON string "
                                                            R"(when loading 'purse' (exception below): {"C": 4,)"),
                                          HasSubstr("not valid JSON")));
}

// The read stops at the member, keeps what came before it and is no failure to deserialize; the file is kept aside,
// since what came after was not read.
TEST_F(StorageTest, AMissingMemberThatIsToBeWarnedAboutEndsTheReadAndIsToldUnderTheStoragesHeader) {
    // The setting is shared by all JSON storages. The guard takes its copy before the change and
    // puts it back however the test ends.
    bool& warn = AJsonDataStorage::WarnAboutMissingMember();
    const ScopeExit restore([&warn, was = warn] { warn = was; });
    warn = true;
    // The unknown member stands between the two known ones, so C is read as 4 and G keeps its
    // default instead of becoming 2.
    PutOnDisk("purse.dat", R"({"C": 4, "Owner": "Ada", "G": 2})");
    const PurseStorage& purse = Open();
    EXPECT_EQ(purse.Data().Coins, 4);
    EXPECT_EQ(purse.Data().Gems, 0);
    const std::vector<std::string> warnings = TakeWarnings();
    EXPECT_THAT(warnings,
                testing::Contains(testing::MatchesRegex(R"(\[.*\] \(purse\) Could not find member 'Owner'.*)")))
        << testing::PrintToString(warnings);
    EXPECT_THAT(TakeErrors(), ElementsAre());
    EXPECT_TRUE(Files::Exists(PathOf("purse.damaged")));
}

TEST_F(StorageTest, ALogLineNamesTheStorageAsItIsOpenedAndItsSave) {
    // The header has the type the storage was opened as, not a common base, so three kinds of
    // storage over one save type can be told apart in the log.
    EXPECT_EQ(Open().LogInfo(), "[JsonDataStorageDirty<PurseSave>] (purse) ");
    EXPECT_EQ(JsonDataStorage<PurseSave>::Open({.SaveID = "plain"})->LogInfo(),
              "[JsonDataStorage<PurseSave>] (plain) ");
    EXPECT_EQ(JSDataStorage<PurseSave>::Open({.SaveID = "fields"})->LogInfo(), "[JSDataStorage<PurseSave>] (fields) ");
}

TEST_F(StorageTest, AStoredMemberIsReadWithoutTheObjectAndAnUndecipherableFileIsKeptAside) {
    PurseStorage& purse = Open();
    // Written after the storage has loaded its defaults, so the answer below can come only from
    // the file.
    PutOnDisk("purse.dat", R"({"C": 3, "Owner": "Ada"})");
    EXPECT_EQ(purse.PreloadStringValue("Owner"), "Ada");
    EXPECT_EQ(purse.Data().Coins, 0) << "the object is not read";

    Files::Write(PathOf("purse.dat"), "not a cipher text");
    EXPECT_EQ(purse.PreloadStringValue("Owner"), std::nullopt);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(testing::EndsWith("] (purse) Unable to Decrypt file " + PathOf("purse.dat").string())));
    EXPECT_EQ(Files::Read(PathOf("purse.damaged")), "not a cipher text");

    const Crypt crypt(PASSWORD, SALT);
    EXPECT_EQ(crypt.Decrypt("not a cipher text"), std::nullopt);
    // With false as the second argument a failure is thrown, where the default is to return no
    // value.
    EXPECT_THROW(crypt.Decrypt("not a cipher text", false), Crypto::DataError);
    // A well-formed cipher text under the wrong password fails in the same way as text that is no
    // cipher at all.
    EXPECT_THROW(crypt.Decrypt(Crypt("another password", SALT).Encrypt("text"), false), Crypto::DataError);
    TakeWarnings();
}

TEST_F(StorageTest, AFileKeptOpenIsWrittenOverInPlaceAtOnce) {
    const std::string path = PathOf("kept/purse.dat").string();
    const Ref<FileSystemPersistenceProvider> provider = PersistenceProviderFactory::Create(path);
    EXPECT_FALSE(provider->KeepFileOpen);
    provider->KeepFileOpen = true;
    // A missing file is no value, and asking for it must not create one even though the provider
    // keeps files open.
    EXPECT_EQ(provider->Load(), std::nullopt);
    EXPECT_FALSE(Files::Exists(path));

    // No flush and no writer: each save is on the disk when it returns, and a shorter text leaves nothing of a longer.
    provider->SaveData("a longer text");
    EXPECT_EQ(Files::Read(path), "a longer text");
    provider->SaveData("short");
    EXPECT_EQ(Files::Read(path), "short");
    EXPECT_EQ(provider->Load(), "short");
    // Pointed at another file, it lets go of the one that it held open.
    const std::string other = PathOf("kept/other.dat").string();
    // The three bytes in front are the UTF-8 byte order mark, which both ways of loading must
    // strip.
    Files::Write(other, "\xEF\xBB\xBFother");
    provider->SetFilePath(other);
    EXPECT_EQ(provider->DirectLoad(), "other");
    EXPECT_EQ(provider->Load(), "other");
    // Going over to the other file neither clears nor rewrites the first.
    EXPECT_EQ(Files::Read(path), "short");

    // Makes a new provider on the same file for each opening, so that the last read cannot come
    // from one still held in memory.
    const auto options = [&] {
        const Ref<FileSystemPersistenceProvider> kept = PersistenceProviderFactory::Create(PathOf("kept/jar.dat"));
        kept->KeepFileOpen = true;
        return StorageOptions{.SaveID = "purse", .Password = PASSWORD, .Provider = kept};
    };
    const auto purse = JSDataStorage<PurseSave>::Open(options());
    purse->Data().Gems = 4;
    EXPECT_TRUE(purse->Data().Save());
    // It is read and written only in the call.
    EXPECT_FALSE(purse->Data().SaveAsync());
    EXPECT_THAT(TakeErrors(), ElementsAre("[PurseSave] Async saving is not implemented!"));
    EXPECT_THROW(purse->SaveAsync(), Exception);
    EXPECT_THROW(purse->LoadAsync(), Exception);
    // Disposed before the second opening, so that two providers do not hold the same file.
    purse->Dispose();
    EXPECT_EQ(JSDataStorage<PurseSave>::Open(options())->Data().Gems, 4);
}

TEST_F(StorageTest, AnIdCannotLeaveTheSaveFolder) {
    // A step up, a step up hidden behind a subfolder, an absolute path, and no name at all.
    for (const char* id : {"../purse", "a/../../purse", "/tmp/purse", ""}) EXPECT_THROW(Open(id), Exception) << id;
}

TEST_F(StorageTest, OneAsyncRequestRunsAtATime) {
    PurseStorage& purse = Open();
    std::string whenCalledBack;
    // The callback looks at the disk without a flush, so it may run only once the file is there.
    EXPECT_TRUE(purse.SaveAsync({Self(), [&] { whenCalledBack = OnDisk("purse.dat"); }}));
    // Refused while the save is under way; once that has finished, the load further down is
    // accepted.
    EXPECT_FALSE(purse.LoadAsync());
    RunFrames(2);
    EXPECT_EQ(whenCalledBack, Text(0));

    // Changes the file behind the storage's back, so that 6 can come only from a real read.
    PutOnDisk("purse.dat", Text(6));
    EXPECT_TRUE(purse.LoadAsync());
    RunFrames(2);
    EXPECT_EQ(purse.Data().Coins, 6);
}

TEST_F(StorageTest, OtherFormatsAndPlacesReadBack) {
    const auto options = [] {
        // Keeps the save as an entry in the preferences in place of a file of its own.
        return StorageOptions{.SaveID = "purse", .Provider = New<PlayerPrefsPersistenceProvider>("purse.dat")};
    };
    const auto purse = JSDataStorage<PurseSave>::Open(options());
    purse->Data().Gems = 4;
    EXPECT_TRUE(purse->Data().Save());
    // The field names appear here, and not the C and G given for JSON.
    EXPECT_EQ(Preferences::GetString("purse.dat"), R"({"Coins":0,"Gems":4})");
    EXPECT_EQ(JSDataStorage<PurseSave>::Open(options())->Data().Gems, 4);
}

// Built on EngineTest and not on SavingTest, so the salt and password of the tests are not in
// play.
class ShippedSaveFormatTest : public EngineTest {
public:
    ShippedSaveFormatTest() : EngineTest(true) {}
};

TEST_F(ShippedSaveFormatTest, TheDocumentedCommandDecryptsASave) {
    // Immediate, so that the file is there before the command runs.
    LoadText<PersistentIntVariable>(
        "!PersistentIntVariable {SaveID: games, DataContainerDefinition: {UniqueFilePath: player}}")
        ->SetValue(5, DirtyFlag::Immediate);

    const std::string document = Files::Read(BuildInfo::SourceDirectory() / "docs/saves.md").value();
    // Takes the first shell block of the document, which therefore has to stay the decrypting one;
    // 6 is the length of the opening mark with its line end.
    const size_t start = document.find("```sh\n") + 6;
    Files::Write(SaveDirectory() / "decrypt.sh", document.substr(start, document.find("```", start) - start));
    // Runs inside the save directory. The status is 0 only if both the change of folder and the
    // script succeed.
    ASSERT_EQ(std::system(fmt::format("cd '{}' && sh decrypt.sh > plain.json", SaveDirectory().string()).c_str()), 0);
    // The container keeps each variable under its id, with the number stored as text.
    EXPECT_EQ(Files::Read(SaveDirectory() / "plain.json"), R"({"D":{"games":"5"}})");
}

}  // namespace
}  // namespace Korrin
