#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Clock.h"
#include "Korrin/GameServices/CloudSave/CloudSaveConfig.h"
#include "Korrin/GameServices/CloudSave/CloudSaveData.h"
#include "Korrin/GameServices/CloudSave/CloudSaveManager.h"
#include "Korrin/GameServices/CloudSave/SyncObjects.h"
#include "Korrin/Purchasing/WebIAPManager.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/Saving/JsonDataStorage.h"
#include "Korrin/Saving/SavingTest.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Korrin {
namespace {

using testing::ElementsAre;

class LedgerSave final : public ASaveObjectDirty {
    REFLECTED(LedgerSave);

public:
    void WriteDefaults() override {
        Coins = 0;
        Entries = {"opened"};
    }

    int Coins = 0;
    std::vector<std::string> Entries;
};

REFLECT(LedgerSave, ASaveObjectDirty) {
    FIELD(Coins).Json("C");
    FIELD(Entries).Json("E");
}

/// A storage that the saving manager could write, but that is no data storage of the saves' own kind.
class ForeignStorage final : public IDataStorageDirty {
public:
    void SetDirty(DirtyFlag) override {}
    void ClearDirty() override {}
    DirtyFlag DirtyFlagValue() const override { return DirtyFlag::NoChange; }
    ListenerList<>& OnSaved() override { return _saved; }
    ListenerList<IDataStorageDirty&, SavingTime>& OnSavingTimeChangeEvent() override { return _savingTime; }
    bool SaveEventHandle(SavingTime) override { return false; }
    SavingTime CurrentSavingTime() const override { return SavingTime::None; }
    const std::string& SaveID() const override { return _id; }
    ASaveObject& BaseSaveObject() const override { return *_save; }
    bool ServerSync() const override { return true; }
    void OnApplicationQuit() override {}
    void Clear() override {}

private:
    ListenerList<> _saved;
    ListenerList<IDataStorageDirty&, SavingTime> _savingTime;
    std::string _id = "foreign";
    Ref<LedgerSave> _save = New<LedgerSave>();
};

class CloudSaveTest : public SavingTest {
public:
    CloudSaveTest() { LoadGlobalData(); }
};

TEST(CloudSaveDataTest, AnUploadWindowHoldsOnlyTheTimesStrictlyInsideIt) {
    const DateTime start(2030, 1, 7, 12, 0, 0, DateTimeKind::Utc);
    const SyncData window(start, start + TimeSpan::FromSeconds(2));
    const struct {
        double Seconds;
        bool Inside;
    } cases[] = {{-1, false}, {0, false}, {0.001, true}, {1, true}, {1.999, true}, {2, false}, {3, false}};
    for (const auto& each : cases) {
        EXPECT_EQ(window.IsDuringThisSync(start + TimeSpan::FromSeconds(each.Seconds)), each.Inside) << each.Seconds;
    }
}

TEST(CloudSaveDataTest, ALocalSaveTravelsAsAnObjectOrAsItsText) {
    EXPECT_EQ(ICloudSaveData::ItemValue(R"({"C":3})").Dump(), R"({"C":3})");
    EXPECT_EQ(ICloudSaveData::ItemValue("7").Dump(), R"("7")");
    EXPECT_EQ(ICloudSaveData::ItemValue("[1,2]").Dump(), R"("[1,2]")");
    EXPECT_EQ(ICloudSaveData::ValueText(Json("7")), "7");
    EXPECT_EQ(ICloudSaveData::ValueText(ICloudSaveData::ItemValue(R"({"C":3})")), R"({"C":3})");
}

// Only a rise of the flag stamps the local change time, and the later of two rises wins.
TEST_F(CloudSaveTest, EveryRiseOfTheDirtyFlagStampsTheLocalChange) {
    const auto storage = JsonDataStorageDirty<LedgerSave>::Open({.SaveID = "ledger", .ServerSync = true});
    const auto bookkeeping = New<CloudSaveSO>();
    DataStorageSyncObject sync(storage, bookkeeping);
    int told = 0;
    sync.OnDirtyChanged.AddListener(Self(), [&](ADataContainerSyncObject&) { ++told; });
    DateTime stamped;
    EXPECT_FALSE(bookkeeping->TryGetLocalSaveTimestamp("ledger", stamped));
    EXPECT_EQ(stamped, DateTime::MIN);

    sync.SetIsDirty(false);
    EXPECT_FALSE(bookkeeping->TryGetLocalSaveTimestamp("ledger", stamped));
    sync.SetIsDirty(true);
    ASSERT_TRUE(bookkeeping->TryGetLocalSaveTimestamp("ledger", stamped));
    const DateTime first = stamped;
    Clock::Skip(TimeSpan::FromSeconds(5));
    sync.RegisterOnChangedHandler();
    storage->Data().Coins = 4;
    storage->Save();
    ASSERT_TRUE(bookkeeping->TryGetLocalSaveTimestamp("ledger", stamped));
    EXPECT_EQ(stamped - first, TimeSpan::FromSeconds(5)) << "a write of the storage is a change";
    EXPECT_EQ(told, 3);
    sync.Dispose();
    storage->Dispose();
}

// Whether a save changed since its last upload goes by the order of the two on this device, not by its clock: a run
// whose clock stands behind the last upload's still has its changes taken for newer. A change or an upload of a build
// that kept no order counts as older than any that has one; with neither, the times decide.
TEST_F(CloudSaveTest, AChangeAfterAnUploadIsUnsyncedWhateverTheClockSays) {
    const DateTime noon(2030, 1, 7, 12, 0, 0, DateTimeKind::Utc);
    const auto stampAt = [](CloudSaveSO& bookkeeping, DateTime time) {
        Clock::UseVirtual(time);
        bookkeeping.TrySetLocalSaveTimestamp("ledger");
    };
    {
        CloudSaveSO bookkeeping;
        EXPECT_FALSE(bookkeeping.ChangedSinceUpload("ledger")) << "no change on record";
        stampAt(bookkeeping, noon);
        EXPECT_TRUE(bookkeeping.ChangedSinceUpload("ledger")) << "changed, never uploaded";
        const int64_t gathered = bookkeeping.NextPlace();
        bookkeeping.TrySetCloudSaveTriggeredTimestamp("ledger", noon, noon + TimeSpan::FromSeconds(1), gathered);
        EXPECT_FALSE(bookkeeping.ChangedSinceUpload("ledger"));
        stampAt(bookkeeping, noon - TimeSpan::FromHours(1));
        EXPECT_TRUE(bookkeeping.ChangedSinceUpload("ledger")) << "the clock stood behind the upload's";
        bookkeeping.TrySetCloudSaveTriggeredTimestamp("ledger", noon - TimeSpan::FromHours(2), noon,
                                                      bookkeeping.NextPlace());
        EXPECT_FALSE(bookkeeping.ChangedSinceUpload("ledger")) << "gathered after the change, however early";
    }
    // As a build before the order left its bookkeeping.
    const auto older = [&](bool changeLater) {
        const auto iso = [](DateTime time) { return time.ToIsoString(); };
        return JsonDataStorageUtils::Deserialize<Ref<CloudSaveSO>>(fmt::format(
            R"({{"localChangedTS":{{"ledger":{{"_dateTime":"{}"}}}},)"
            R"("cloudSaveTriggeredTS":{{"ledger":{{"trig":{{"_dateTime":"{}"}},"completed":{{"_dateTime":"{}"}}}}}}}})",
            iso(noon + TimeSpan::FromSeconds(changeLater ? 5 : -5)), iso(noon), iso(noon + TimeSpan::FromSeconds(1))));
    };
    EXPECT_TRUE(older(true)->ChangedSinceUpload("ledger"));
    EXPECT_FALSE(older(false)->ChangedSinceUpload("ledger"));
    const auto changedSince = older(false);
    stampAt(*changedSince, noon - TimeSpan::FromDays(1));
    EXPECT_TRUE(changedSince->ChangedSinceUpload("ledger")) << "a change of this build follows an older build's upload";
    const auto uploadedSince = older(true);
    uploadedSince->TrySetCloudSaveTriggeredTimestamp("ledger", noon - TimeSpan::FromDays(1), noon,
                                                     uploadedSince->NextPlace());
    EXPECT_FALSE(uploadedSince->ChangedSinceUpload("ledger"))
        << "an upload of this build follows an older build's change";
}

// The cloud's text replaces the local save whole, lists included; text that does not read leaves it as it was.
TEST_F(CloudSaveTest, TheCloudsTextReplacesTheStorageOnlyWhenItReadsWhole) {
    const auto storage = JsonDataStorageDirty<LedgerSave>::Open({.SaveID = "ledger", .ServerSync = true});
    storage->Data().Coins = 9;
    storage->Data().Entries = {"opened", "bought"};
    const LedgerSave* live = &storage->Data();
    DataStorageSyncObject sync(storage, nullptr);

    sync.LoadData(R"({"C":3,"E":["opened","won"]})");
    EXPECT_EQ(&storage->Data(), live) << "whoever holds the save object sees the cloud's data";
    EXPECT_EQ(storage->Data().Coins, 3);
    EXPECT_THAT(storage->Data().Entries, ElementsAre("opened", "won"));

    for (const std::string text : {R"({"C":"many")", R"({"C":[1]})", ""}) {
        sync.LoadData(text);
        EXPECT_EQ(storage->Data().Coins, 3) << text;
        EXPECT_THAT(storage->Data().Entries, ElementsAre("opened", "won")) << text;
    }
    const std::vector<std::string> errors = TakeErrors();
    // Each reason follows the line that names the save it is about.
    EXPECT_THAT(errors,
                testing::Each(testing::AnyOf(testing::HasSubstr("ledger"), testing::StartsWith("JsonException"))));
    EXPECT_EQ(std::ranges::count_if(errors,
                                    [](const std::string& error) {
                                        return error.find("Couldn't deserialize data ledger") != std::string::npos;
                                    }),
              3);
    storage->Dispose();
}

// A storage of another kind neither gives a text to upload nor takes the cloud's.
TEST_F(CloudSaveTest, AStorageOfAnotherKindIsLoggedAndLeftAlone) {
    DataStorageSyncObject sync(New<ForeignStorage>(), nullptr);
    EXPECT_EQ(sync.GetData(), std::nullopt);
    sync.LoadData(R"({"C":3})");
    EXPECT_THAT(TakeErrors(), ElementsAre("Data storage is of invalid type ForeignStorage",
                                          "Data storage is of invalid type ForeignStorage"));
}

// A variable travels as its value's text. Each rise of its flag marks it unsynced; text that does not read leaves the
// value as it was.
TEST_F(CloudSaveTest, AVariableIsUploadedAsItsTextAndTakesOnlyTextThatReads) {
    AddContent("S", R"(assets:
  File: !DataContainerDefinition {UniqueFilePath: player}
  Games: !PersistentIntVariable {SaveID: games, DataContainerDefinition: S/File, DefaultValue: 3})");
    LoadGlobalData();
    const auto games = Assets::Load<PersistentIntVariable>("S/Games");
    games->SetValue(7);
    const auto bookkeeping = New<CloudSaveSO>();
    PersistentVariableContainerSyncObject sync(games, bookkeeping);
    sync.RegisterOnChangedHandler();
    EXPECT_EQ(sync.SaveId(), "games");
    EXPECT_EQ(sync.GetData(), "7");
    EXPECT_EQ(ICloudSaveData::ItemValue(*sync.GetData()).Dump(), R"("7")");

    DateTime stamped;
    sync.SetIsDirty(false);
    games->ClearDirty();  // As once its file is written: the next change raises the flag again.
    EXPECT_FALSE(bookkeeping->TryGetLocalSaveTimestamp("games", stamped)) << "the write itself is no change";
    games->SetValue(8);
    EXPECT_TRUE(sync.IsDirty());
    EXPECT_TRUE(bookkeeping->TryGetLocalSaveTimestamp("games", stamped));

    sync.LoadData("12");
    EXPECT_EQ(games->GetValue(), 12);
    sync.LoadData("many");
    EXPECT_EQ(games->GetValue(), 12);
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Couldn't deserialize data games")));
    sync.Dispose();
}

// A purchase asks for an upload three frames after it succeeds, once for each; a failure asks for none. A trigger that
// registered before there was a purchasing service never hears of one.
TEST_F(CloudSaveTest, ThePurchaseTriggerFiresThreeFramesAfterEachSuccessfulPurchase) {
    const auto early = New<IAPCompletedSyncTrigger>();
    early->Register();
    IPurchasingManager& purchasing = AddService<WebIAPManager>();
    const auto trigger = New<IAPCompletedSyncTrigger>();
    int fired = 0;
    for (const Ref<IAPCompletedSyncTrigger>& each : {early, trigger}) {
        each->OnSyncTriggered.Add({Self(), [&](ASyncTrigger& from) { fired += &from == trigger.Get() ? 1 : 100; }});
    }
    trigger->Register();
    const auto purchase = [&](bool success) {
        purchasing.OnPurchaseResultEvent.Dispatch(
            nullptr, success, success, success ? PurchaseFailureReason::Unknown : PurchaseFailureReason::UserCancelled);
    };

    purchase(false);
    RunFrames(5);
    EXPECT_EQ(fired, 0) << "a failed purchase";
    purchase(true);
    purchase(true);
    RunFrames(2);
    EXPECT_EQ(fired, 0) << "not before the third frame";
    RunFrames(1);
    EXPECT_EQ(fired, 2);

    trigger->ClearEvents();
    purchase(true);
    RunFrames(5);
    EXPECT_EQ(fired, 2) << "nobody listens";
    trigger->Unregister();
}

}  // namespace
}  // namespace Korrin
