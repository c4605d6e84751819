/*
 * Drives saved variables end to end: the fixture declares variables in asset text, a test changes
 * them in memory, lets frames run or restarts, and then compares the text in player.dat with the
 * values read back. A change inside a saved tree climbs from node to parent to root to variable,
 * and the flag it carries decides when the storage writes. Each item in the file is itself a piece
 * of JSON text, so expectations are made on that inner text. Values are read lazily, which is why
 * tests put file text on disk before they first touch a variable. The later tests turn to the
 * parts beneath: translators from ids to definitions, the shared serializer and its converters,
 * and preference variables.
 */
#include "Engine/Core/ScopeExit.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Time/Clock.h"
#include "Korrin/Data/GlobalData.h"
#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"
#include "Korrin/Saving/DataContainers/DataContainerStorage.h"
#include "Korrin/Saving/DataContainers/PersistentListVariables.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/Saving/JsonDataStorage.h"
#include "Korrin/Saving/Preferences/PlayerPrefsVariables.h"
#include "Korrin/Saving/SaveHealth.h"
#include "Korrin/Saving/SaveLimits.h"
#include "Korrin/Saving/SavingManager.h"
#include "Korrin/Saving/SavingTest.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Saving/Translators/AInterfaceTranslator.h"
#include "Korrin/Serialization/DataAssetConverter.h"
#include "Korrin/Serialization/IConverterProvider.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/Serialization/SavingOptions.h"
#include "Korrin/Timer/LocalTimerManager.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SeedDefinition final : public SavedDefinition {
    REFLECTED(SeedDefinition);
};

class SeedTranslator final : public ADefinitionsTranslator<SeedDefinition, SeedTranslator> {
    REFLECTED(SeedTranslator);
};

/// A family that no translator serves.
class StoneDefinition final : public SavedDefinition {
    REFLECTED(StoneDefinition);
};

// A tree node that can hold another of its kind, so a chain of shoots tests nesting at any depth.
class PlantSave : public APersistentSaveNode {
    REFLECTED(PlantSave);

public:
    // Runs when a parent registers this node and passes the registration one level down, so a
    // whole loaded chain becomes connected from the root. A plant without a shoot passes null
    // here.
    void OnRegistered() override { RegisterNode(Shoot); }
    // The height changes before the flag is raised, because an Immediate flag writes at once and
    // would otherwise store the old height.
    void Grow(DirtyFlag flag) {
        ++Height;
        SetDirty(flag);
    }

    Ref<SeedDefinition> Seed;
    int Height = 0;
    Ref<PlantSave> Shoot;
};

// Adds no fields. It exists so that a Ref<PlantSave> can hold a derived type, which makes the
// writer add a "$type" member.
class VineSave final : public PlantSave {
    REFLECTED(VineSave);
};

// Root of the saved tree. The single default plant lets tests use Plants[0] with nothing on disk.
class GardenSave final : public APersistentSaveRoot {
    REFLECTED(GardenSave);

public:
    void WriteDefaults() override { Plants = {New<PlantSave>()}; }
    // Subscribes to the plants that are in the list at this moment. A node attached later has to
    // be registered by whoever attaches it, or its changes do not reach the root.
    void Initialize() override { RegisterNodes(Plants); }

    std::vector<Ref<PlantSave>> Plants;
    // Keyed by definition, and written with the definition's save id as the member name, as in
    // {"Bean":4}.
    OrderedMap<Ref<SeedDefinition>, int> Stock;
};

class GardenVariable final : public APersistentTreeVariable<GardenSave> {
    REFLECTED(GardenVariable);
};

REFLECT(SeedDefinition, SavedDefinition) {}
REFLECT(SeedTranslator, ADefinitionsTranslator) {}
REFLECT(StoneDefinition, SavedDefinition) {}
REFLECT(GardenVariable, APersistentTreeVariable) {}
REFLECT(VineSave, PlantSave) {
    // Written as "Vine", while saves that still say "Creeper" are read as the same type.
    type.JsonName("Vine").FormerName("Creeper");
}
REFLECT(PlantSave, APersistentSaveNode) {
    // A plant without a seed or shoot leaves both members out, so a fresh plant is just {"H":0}.
    // The height is written even when it is zero.
    FIELD(Seed).Json("Seed").OmitDefault();
    FIELD(Height).Json("H");
    FIELD(Shoot).Json("Shoot").OmitDefault();
}
REFLECT(GardenSave, APersistentSaveRoot) {
    FIELD(Plants).Json("Plants");
    FIELD(Stock).Json("Stock");
}

/// Converts nothing; two kinds of global data hand out one of these each.
class IdleConverter final : public IJsonConverter {
public:
    bool CanConvert(const Type&) const override { return false; }
    Json WriteJson(Object&, JsonSerializer&) override { return {}; }
    Ref<Object> ReadJson(const Json&, const Type&, Object*, JsonSerializer&) override { return nullptr; }
};

// Hands out a new converter on every call. Two such sources therefore differ by instance and agree
// by class, which is what the test of duplicate converters depends on.
class FirstIdleSource final : public Asset, public IGlobalData, public IConverterProvider {
    REFLECTED(FirstIdleSource);

public:
    Ref<IJsonConverter> GetConverter() override { return New<IdleConverter>(); }
};
class SecondIdleSource final : public Asset, public IGlobalData, public IConverterProvider {
    REFLECTED(SecondIdleSource);

public:
    Ref<IJsonConverter> GetConverter() override { return New<IdleConverter>(); }
};
REFLECT(FirstIdleSource, Asset) {}
REFLECT(SecondIdleSource, Asset) {}

/// Authored serializer settings, as an asset would hold them.
class SerializerSetup final : public Asset {
    REFLECTED(SerializerSetup);

public:
    JsonSerializerSettingsOverride Settings;
};
REFLECT(SerializerSetup, Asset) {
    FIELD(Settings);
}

class PersistentVariableTest : public SavingTest {
public:
    // The asset texts are added before the global data loads, so that the variables and the
    // translator they declare are there when it does.
    PersistentVariableTest() {
        // The preset maps the old id Pea to Bean, so a save that says "Pea" yields the Bean
        // definition.
        AddContent("Seeds", R"(assets:
  Bean: !SeedDefinition {}
  Translator: !SeedTranslator {MigrationPresets: [{OriginalID: Pea, Definition: Seeds/Bean}]})");
        // Games and Twin share the id "games" on purpose, for the test that refuses a second
        // holder. Garden and Lenient differ, apart from their ids, in whether serialization
        // exceptions are held back. Name waits for an application pause to be saved, so a frame
        // that merely ends is not its cue.
        AddContent("S", R"(assets:
  File: !DataContainerDefinition {UniqueFilePath: player}
  Games: !PersistentIntVariable {SaveID: games, DataContainerDefinition: S/File, DefaultValue: 3}
  Twin: !PersistentIntVariable {SaveID: games, DataContainerDefinition: S/File}
  Name: !PersistentStringVariable {SaveID: name, DataContainerDefinition: S/File, AutoSaveFlag: OnApplicationPause}
  Seen: !PersistentDateTimeVariable {SaveID: seen, DataContainerDefinition: S/File}
  Tips: !PersistentIntListVariable {SaveID: tips, DataContainerDefinition: S/File, InitialValue: [1, 2]}
  Garden: !GardenVariable {SaveID: garden, DataContainerDefinition: S/File}
  Lenient: !GardenVariable {SaveID: lenient, DataContainerDefinition: S/File, DontThrowSerializationExceptions: true}
  Sound: !PlayerPrefsBoolVariable {UniqueSaveID: sound, InitialValue: true}
  Speeds: !PlayerPrefsFloatListVariable {UniqueSaveID: speeds, InitialValue: [9]}
  Counts: !PlayerPrefsDictionaryIntByStringVariable {UniqueSaveID: counts})");
        LoadGlobalData();
    }

    // Loads by path on every call and keeps no reference, so a test that asks again after a
    // restart gets the object that belongs to the new run.
    template <class T>
    static T& Get(const std::string& name) {
        return *Assets::Load<T>("S/" + name);
    }
    static PersistentIntVariable& Games() { return Get<PersistentIntVariable>("Games"); }
    static GardenVariable& Garden() { return Get<GardenVariable>("Garden"); }
    static Ref<SeedDefinition> Bean() { return Assets::Load<SeedDefinition>("Seeds/Bean"); }

    // Values are JSON texts inside a JSON file, so they are escaped twice. The item {"games", "8"}
    // gives {"D":{"games":"8"}}, and a string value has to bring its own quotes, as R"("Ada")"
    // does. Call it before the variable is first read, or after a restart, since a value already
    // in memory does not look at the file again.
    void PutItems(const OrderedMap<std::string, std::string>& items) const {
        PutOnDisk("player.dat", R"({"D":)" + JsonDataStorageUtils::Serialize(items) + "}");
    }
    // Undoes the outer layer of JSON and returns the item's inner text as it stands, so a stored
    // string still has its quotes.
    std::string Item(const std::string& id) const { return Json::Parse(Written("player.dat"))["D"][id].AsString(); }
};

TEST_F(PersistentVariableTest, ProgressSurvivesRestartsAndReboots) {
    const DateTime seen(2031, 2, 3, 16, 5, 6);
    Get<PersistentDateTimeVariable>("Seen").SetValue(seen);
    // List() gives the list itself to edit, so the change has to be marked by hand on the next
    // line.
    Get<PersistentIntListVariable>("Tips").List() = {7};
    Get<PersistentIntListVariable>("Tips").SetDirty(DirtyFlag::WithinOneSecond);
    // This count is not popped before the restart, and yet the variable is expected to start the
    // next run unread.
    Garden().Data().PushReferenceCount();
    // The first Grow in the loop marks the garden, and because its item holds the whole tree, the
    // stock and seed set here go to disk with it.
    Garden().Data().Stock[Bean()] = 4;
    PlantSave& plant = *Garden().Data().Plants[0];
    plant.Seed = Bean();
    // The plant had no shoot when it was registered, so the new one must be registered here.
    // Without that, the growth in the first round would not mark the variable.
    plant.RegisterNode(plant.Shoot = New<VineSave>());

    // Held weakly because each round drops the old manager and adds a new one.
    Weak<LocalTimerManager> timers = &AddService<LocalTimerManager>();
    timers->CreateTimer("Season", TimeSpan::FromDays(1));
    timers->CreateTimer("Resting", 600.0f);
    // A paused timer must keep its 600 seconds through every skipped hour, which is why each round
    // expects exactly ten minutes.
    timers->PauseRunningTimer("Resting");

    int round = 0;
    // The order puts a reboot after a restart, a reboot after a reboot and a restart after a
    // reboot, so state left by one kind of start is met by the other.
    for (const bool reboot : {false, true, true, false}) {
        // The quotes in the name have to survive both layers of JSON escaping.
        const std::string name = fmt::format("\"Wick\" {}", ++round);
        // Counts up from the default of 3, so the file holds 4 after the first round and 7 after
        // the fourth. A round that lost its value would fall back to 4.
        ++Games();
        Get<PersistentStringVariable>("Name").SetValue(name);
        Garden().Data().Plants[0]->Shoot->Grow(DirtyFlag::OnApplicationPause);
        // Half an hour against a skip of one hour, so this timer runs out before the next manager
        // is added. The same id is free again in each round because the last one has expired.
        timers->CreateTimer("Harvest", 1800.0f, name);
        reboot ? Reboot() : Restart();
        Clock::Skip(TimeSpan::FromHours(1));

        timers = &AddService<LocalTimerManager>();
        // Shared ownership lets the listener keep the vector even if it outlives this pass of the
        // loop.
        const auto reported = std::make_shared<std::vector<TimerParameter>>();
        timers->OnRefreshSignal.AddListener(Self(), [reported](TimerRefreshEvent event, ITimerInfo* timer) {
            if (event == TimerRefreshEvent::Expired) reported->push_back(timer->Param());
        });
        RunFrames(10);
        // Exactly one report, carrying this round's name, shows that the parameter was restored
        // and that earlier expiries are not reported again.
        EXPECT_THAT(*reported, ElementsAre(name));
        EXPECT_THAT(timers->GetAllExpiredTimerIDs(), ElementsAre("Harvest"));
        // The season loses one hour per round, so 20 of its 24 hours are left after the fourth.
        // The tolerance of 0.01 hours is 36 seconds.
        EXPECT_NEAR(timers->GetRemainingTimeSpan("Season").value().TotalHours(), 24 - round, 0.01);
        EXPECT_EQ(timers->GetRemainingTimeSpan("Resting"), TimeSpan::FromMinutes(10));

        // Must come before the checks below, since asking for the garden's data reads it and makes
        // the value valid.
        EXPECT_FALSE(Garden().IsValueValid());
        EXPECT_THAT(OnDisk("player.dat"), HasSubstr(fmt::format(R"("games":"{}")", 3 + round)));
        EXPECT_EQ(Games().GetValue(), 3 + round);
        EXPECT_EQ(Get<PersistentStringVariable>("Name").GetValue(), name);
        EXPECT_EQ(Get<PersistentDateTimeVariable>("Seen").GetValue(), seen);
        EXPECT_THAT(Get<PersistentIntListVariable>("Tips").List(), ElementsAre(7));
        ASSERT_EQ(Garden().Data().Plants.size(), 1u);
        EXPECT_TRUE(Garden().Data().Plants[0]->Seed == Bean());
        // From the second round on nobody registers the shoot by hand. The height keeps rising
        // only if the loaded tree connects itself through Initialize and OnRegistered, and only if
        // the vine comes back as a shoot at all.
        EXPECT_EQ(Garden().Data().Plants[0]->Shoot->Height, round);
    }
    // The month comes first, so 3 February is 02/03, and the text has no JSON quotes around it.
    // That makes it invalid as JSON, though it is a proper date.
    EXPECT_EQ(Item("seen"), "02/03/2031 16:05:06");
    EXPECT_FALSE(Files::Exists(SaveDirectory() / "player.damaged")) << "a date's text is no damage";
    EXPECT_EQ(Item("tips"), R"({"L":[7]})");
    // The plant itself did not grow and stays at 0, while its shoot grew once in each of the four
    // rounds.
    EXPECT_EQ(Item("garden"),
              R"({"Plants":[{"Seed":"Bean","H":0,"Shoot":{"$type":"Vine","H":4}}],"Stock":{"Bean":4}})");
}

// Covers the operators and conversions that let a variable be used like its plain value.
TEST_F(PersistentVariableTest, AValueVariableStandsForItsValueAndCounts) {
    auto& name = Get<PersistentStringVariable>("Name");
    EXPECT_EQ(Games().DefaultValue(), 3);
    EXPECT_EQ(name.AutoSaveFlag(), DirtyFlag::OnApplicationPause);
    EXPECT_TRUE(name.AutoSave());
    --Games();
    const int games = Games();
    const float asFloat = Games();
    EXPECT_EQ(games, 2);
    EXPECT_EQ(asFloat, 2.0f);
    name.SetValue("Wick");
    const std::string& text = name;
    EXPECT_EQ(text, "Wick");
    // SetValue marks the variable with its own automatic saving flag, which the asset text sets to
    // OnApplicationPause.
    EXPECT_EQ(name.DirtyFlagValue(), DirtyFlag::OnApplicationPause);
    // The text kind's JSON is its default alone.
    EXPECT_EQ(New<JsonSerializer>()->WriteBody(name).Dump(), R"({"DefaultValue":""})");
    EXPECT_EQ(New<JsonSerializer>()->WriteBody(Games()).Dump(), "{}");

    // The variable reaches its object through the interface alone.
    IPersistentVariableSaveObjectDirty& garden = Garden().Data();
    EXPECT_EQ(garden.PersistentDataContainer().Get(), &Garden());
    garden.SetDirty(DirtyFlag::WithinOneSecond);
    EXPECT_EQ(Garden().DirtyFlagValue(), DirtyFlag::WithinOneSecond);
}

TEST_F(PersistentVariableTest, TheWriterWritesTheValuesAsTheyStoodWhenTheirFrameEnded) {
    Garden().Data().Plants[0]->Height = 5;
    // The height was set directly on the field, which tells nobody, so the variable is marked
    // here.
    Garden().SetDirty(DirtyFlag::OnEndOfFrame);
    ++Games();
    RunFrames();
    // A change that nobody saves stays off the disk, though the writer makes the text after the frame.
    Garden().Data().Plants[0]->Height = 6;
    // Expects 5 and not 6: the values are taken when the frame ends, and a later edit without a
    // flag does not slip into the text still being made.
    EXPECT_EQ(Item("garden"), R"({"Plants":[{"H":5}],"Stock":{}})");
    EXPECT_EQ(Item("games"), "4");
    // The file is what the storage's own description of its object writes.
    EXPECT_EQ(Written("player.dat"),
              Games().ContainerDefinition()->GetOrCreateDataContainerStorage().GetSerializedData());
}

TEST_F(PersistentVariableTest, TouchingAValueBeforeReadingItLosesNothing) {
    // "retired" belongs to no declared variable. It stands for an item that has to be carried
    // along when the file is rewritten.
    PutItems({{"games", "8"}, {"name", R"("Ada")"}, {"retired", "true"}});
    // Marks a variable that has not been read yet. The stored name has to be loaded before the
    // write, or the default text would replace "Ada".
    Get<PersistentStringVariable>("Name").SetDirty(DirtyFlag::Immediate);
    EXPECT_EQ(Item("name"), R"("Ada")");
    // Describing the variable in a log line does not read it.
    EXPECT_EQ(Games().ToString(), "##_INVALID_VALUE_##");
    EXPECT_FALSE(Games().IsValueValid());
    // Sets the value without reading it first. The 0 must win over the stored 8, and a later load
    // must not bring the 8 back.
    Games().SetValue(0);
    EXPECT_EQ(Games().ToString(), "0");
    RunFrames();
    EXPECT_EQ(Item("games"), "0");
    EXPECT_EQ(Item("retired"), "true");
}

// Follows the link between a variable and its stored item, both for an id the file already has and
// for one that is new.
TEST_F(PersistentVariableTest, AValueIsHandedItsItemOnceTheFileHasOne) {
    PutItems({{"games", "8"}, {"retired", "true"}});
    EXPECT_EQ(Games().GetValue(), 8);
    ASSERT_TRUE(Games().ItemSO);
    EXPECT_EQ(std::tuple(Games().ItemSO->_ItemID, Games().ItemSO->_Data), std::tuple("games", std::optional("8")));
    EXPECT_TRUE(Games().IsDefinedInStorage());

    auto& name = Get<PersistentStringVariable>("Name");
    // The file has no such item, so the read gives the default and the variable stays without an
    // item.
    EXPECT_EQ(name.GetValue(), "");
    EXPECT_FALSE(name.IsDefinedInStorage());
    name.SetValue("Ada");
    name.SetDirty(DirtyFlag::Immediate);
    // The writer makes the file's text later; the value's item is made when the storage's object is next read.
    DataContainerStorage& storage = Games().ContainerDefinition()->GetOrCreateDataContainerStorage();
    // Looking the item up reads the storage's object, and that step also gives the variable its
    // item, so this call has to precede the checks on ItemSO.
    EXPECT_EQ(storage.FindItem("name"), R"("Ada")");
    ASSERT_TRUE(name.IsDefinedInStorage());
    EXPECT_EQ(name.ItemSO->_Data, R"("Ada")");

    // An id can be added once; a second item under "games" is refused with an exception.
    EXPECT_THROW(storage.AddNewItemSO("games", "9"), std::exception);
    EXPECT_EQ(storage.AddNewItemSO("found", "1")._ItemID, "found");
    const Json file = Json::Parse(storage.GetIndentedJsonString());
    std::vector<std::string> ids;
    for (const auto& member : file["D"].Members()) ids.push_back(member.Name);
    // Items keep the order of the file, and new ones follow in the order they were added.
    EXPECT_THAT(ids, ElementsAre("games", "retired", "name", "found"));
}

// A value that is gone is named by its item, which it may never have had.
TEST_F(PersistentVariableTest, AValueThatIsGoneIsNamedByItsItemAndLetGoOf) {
    PutItems({{"games", "8"}});
    DataContainerStorage& storage = Assets::Load<DataContainerDefinition>("S/File")->GetOrCreateDataContainerStorage();
    // Clones are used because this test holds the sole references to them and can let them go. The
    // loaded assets would stay alive.
    Ref<PersistentIntVariable> stored = Clone(Games());
    Ref<PersistentDateTimeVariable> unstored = Clone(Get<PersistentDateTimeVariable>("Seen"));
    // The stored data is fetched before the containers are added, so the first finds its item
    // "games" and the second finds none. Their errors differ for that reason: one names the id,
    // the other says N/A.
    storage.RequestSavedData();
    EXPECT_TRUE(storage.AddPersistentDataContainer(*stored));
    EXPECT_TRUE(storage.AddPersistentDataContainer(*unstored));
    stored = nullptr;
    unstored = nullptr;
    // Lets the released clones go before the storage looks at its list.
    RunFrames();
    const std::string saving = storage.LogInfo() + ".Save() - Reference to container '";
    for (int save = 0; save < 2; ++save) {
        storage.Save();
        EXPECT_THAT(TakeErrors(), ElementsAre(saving + "games' is null (will be removed from list)",
                                              saving + "N/A' is null (will be removed from list)"))
            << "a save names them and keeps them";
    }
    // Adding another container also walks the list, and reports the same two under its own prefix.
    EXPECT_TRUE(storage.AddPersistentDataContainer(Get<PersistentStringVariable>("Name")));
    const std::string report = storage.LogInfo() + ".AddPersistentDataContainer() - Reference to container '";
    EXPECT_THAT(TakeErrors(), ElementsAre(report + "games' is null (will be removed from list)",
                                          report + "N/A' is null (will be removed from list)"));
}

// A flag that is assigned tells nobody, so nothing is written for it.
TEST_F(PersistentVariableTest, AnAssignedFlagSchedulesNoWrite) {
    PutItems({{"games", "8"}});
    EXPECT_EQ(Games().GetValue(), 8);
    RunFrames();
    // The writer's last batch number works as a counter: if it is the same after the frames, no
    // write was handed over.
    const uint64_t batch = SaveWriter::Instance().LastBatch();
    Games().SetDirtyFlagValue(DirtyFlag::OnEndOfFrame);
    EXPECT_TRUE(Games().IsDirty());
    RunFrames();
    EXPECT_EQ(Games().DirtyFlagValue(), DirtyFlag::OnEndOfFrame);
    EXPECT_EQ(SaveWriter::Instance().LastBatch(), batch);
}

// The storage's flag only rises until it writes: a value cleared by hand after marking leaves the write scheduled.
TEST_F(PersistentVariableTest, AFlagClearedByHandKeepsItsStoragesWriteButIsNotWritten) {
    PutItems({{"games", "8"}});
    EXPECT_EQ(Games().GetValue(), 8);
    RunFrames();
    const uint64_t batch = SaveWriter::Instance().LastBatch();
    Games().SetValue(9);
    // Marking has already told the storage, and clearing the variable does not take that back. A
    // write therefore takes place, but with the stored text of this item, and the 9 stays in
    // memory.
    Games().ClearDirty();
    EXPECT_FALSE(Games().IsDirty());
    RunFrames();
    EXPECT_NE(SaveWriter::Instance().LastBatch(), batch) << "the storage did not write";
    EXPECT_EQ(Item("games"), "8");
}

TEST_F(PersistentVariableTest, AContainerThatWasNeverLoadedKeepsItsFile) {
    PutItems({{"games", "8"}});
    EXPECT_TRUE(Games().TryLoadDataFromExternalString("9", DirtyFlag::NoChange));
    // Marks the storages themselves, so a write is asked for although no container has loaded its
    // item. The stored 8 must come through unharmed, not the 9 that came from outside.
    for (const auto& storage : SavingManager::Instance().DataStorages()) storage->SetDirty(DirtyFlag::Immediate);
    EXPECT_EQ(Item("games"), "8");
}

// Bad text in the file costs as little as possible: a plain value falls back to its default, and a
// tree loses just the element that did not read.
TEST_F(PersistentVariableTest, BadStoredTextIsReadAsFarAsItCanAndSetAside) {
    const std::string garden = R"({"Plants": [{"H": "tall"}, {"H": 2}]})";
    PutItems({{"games", "many"}, {"seen", "never"}, {"garden", garden}, {"lenient", garden}});
    // The second pass checks that the fallback values stay in place and that reading again does
    // not change them.
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(Games().GetValue(), 3);
        EXPECT_EQ(Get<PersistentDateTimeVariable>("Seen").GetValue(), DateTime::UNIX_EPOCH);
        for (const char* name : {"Garden", "Lenient"}) {
            const auto& plants = Get<GardenVariable>(name).Data().Plants;
            // The plant whose height is "tall" is left out and the one with height 2 moves to the
            // front. Both settings of the exception switch give the same result.
            ASSERT_EQ(plants.size(), 1u) << name;
            EXPECT_EQ(plants[0]->Height, 2);
        }
    }
    EXPECT_THAT(TakeErrors(),
                testing::IsSupersetOf({"[PersistentIntVariable](Games) Unable to deserialize 'many'",
                                       "[PersistentDateTimeVariable](Seen) Unable to deserialize 'never'"}));
    // The original text is set aside before the repaired values overwrite it, so what could not be
    // read can still be found.
    EXPECT_THAT(OnDisk("player.damaged"), HasSubstr("tall"));
    EXPECT_EQ(OnDisk("player.bkp"), "");
    RunFrames();
    // No test line marks the variable; the failed read alone causes the default to be written in
    // place of "many".
    EXPECT_EQ(Item("games"), "3");
    EXPECT_EQ(Item("garden"), R"({"Plants":[{"H":2}],"Stock":{}})");
}

TEST_F(PersistentVariableTest, AValueThatCannotBeReadComesFromTheBackupAndAStrangerLargerThanAnyIsDropped) {
    PutItems({{"games", "8"}});
    // Reading the good file in this run is what leaves a usable backup for the next one.
    EXPECT_EQ(Games().GetValue(), 8);
    Restart();

    std::string deep;
    // Builds 10,000 nested shoots, far past the 32 levels that are kept, so the reader must stop
    // by its own limit and not by running out of stack.
    for (int level = 0; level < 10'000; ++level) deep += R"({"Shoot":)";
    deep += "{}" + std::string(10'000, '}');
    // Starts with one entry and adds 19,999 more, which makes 20,000 in all. With 10,000 kept, the
    // warning counts 10,000 entries past the limit.
    std::string tips = "[7";
    for (int tip = 1; tip < 20'000; ++tip) tips += ",7";
    PutItems({{"games", "many"},
              {"garden", R"({"Plants": [{"H": 4, "Shoot": )" + deep + "}]}"},
              {"tips", R"({"L":)" + tips + "]}"},
              {"unused", std::string(SaveLimits::MAX_VALUE_BYTES + 1, '1')}});
    // The backup's 8 is preferred to the default 3, because an earlier good value exists.
    EXPECT_EQ(Games().GetValue(), 8);
    EXPECT_EQ(Get<PersistentIntListVariable>("Tips").List().size(), SaveLimits::MAX_ELEMENTS);
    EXPECT_TRUE(SaveHealth::HasHappened(SaveHealth::Problem::Restored));
    // Cutting off the deep part leaves the plant around it intact, with its height of 4.
    EXPECT_EQ(Garden().Data().Plants.at(0)->Height, 4);
    EXPECT_THAT(TakeWarnings(),
                testing::IsSupersetOf({HasSubstr("1 values nested deeper than 32 levels were left out"),
                                       HasSubstr("10000 entries past the 10000 that a list or mapping may hold")}));
    // Empties the log, so the checks after the write see what the write adds.
    TakeErrors();

    RunFrames();
    EXPECT_EQ(Item("games"), "8");
    // One byte over the limit, and no variable claims it, so the item is left out when the file is
    // written. The warning after this comes from that write, since earlier warnings were already
    // taken.
    EXPECT_FALSE(Json::Parse(Written("player.dat"))["D"].Find("unused"));
    EXPECT_THAT(TakeWarnings(),
                ElementsAre(HasSubstr(fmt::format("'unused' has {} bytes", SaveLimits::MAX_VALUE_BYTES + 1))));
}

// The garden loses one plant and one stock count in the same read. The count has a key by which
// the backup's value can be found, while a list element has no such identity.
TEST_F(PersistentVariableTest, WhatDoesNotReadOfAValueComesFromTheBackupUnlessItIsAListElement) {
    PutItems({{"garden", R"({"Plants": [{"H": 2}, {"H": 3}], "Stock": {"Bean": 6}})"}});
    // Reads the good garden so that it becomes the backup.
    Garden().GetValue();
    Restart();
    PutItems({{"garden", R"({"Plants": [{"H": "tall"}, {"H": 4}], "Stock": {"Bean": "lots"}})"}});

    const GardenSave& garden = Garden().Data();
    EXPECT_EQ(garden.Stock.GetOr(Bean()), 6);
    // Nothing tells which of the backup's plants the one that did not read was.
    ASSERT_EQ(garden.Plants.size(), 1u);
    EXPECT_EQ(garden.Plants[0]->Height, 4);
    // Both problems are recorded for one item: Restored for the stock count, LeftOut for the
    // plant.
    EXPECT_TRUE(SaveHealth::HasHappened(SaveHealth::Problem::Restored));
    EXPECT_TRUE(SaveHealth::HasHappened(SaveHealth::Problem::LeftOut));
    EXPECT_THAT(OnDisk("player.damaged"), HasSubstr("lots"));
    RunFrames();
    EXPECT_EQ(Item("garden"), R"({"Plants":[{"H":4}],"Stock":{"Bean":6}})");
}

TEST_F(PersistentVariableTest, TextFromOutsideReplacesTheValueOnlyWhenItReads) {
    Garden().Data().Plants[0]->Height = 5;
    // An unfinished object, a null and a member of the wrong type: each must leave the current
    // tree and its flag untouched.
    for (const char* bad : {"{", "null", R"({"Plants": 3})"}) {
        EXPECT_FALSE(Garden().TryLoadDataFromExternalString(bad, DirtyFlag::OnEndOfFrame));
    }
    EXPECT_EQ(TakeErrors().size(), 3u);
    EXPECT_THAT(TakeWarnings(), testing::Each("[GardenVariable] (garden)Unable to populate data"));
    EXPECT_FALSE(Garden().IsDirty());
    EXPECT_EQ(Garden().Data().Plants[0]->Height, 5);
    {
        // A member the save lacks, when it is to be warned about, is told after the variable's prefix and a blank.
        bool& warn = AJsonDataStorage::WarnAboutMissingMember();
        // Remembers the switch before it is changed and puts it back when the block ends, even if
        // an assertion leaves early. It is shared state, so later tests would otherwise run with
        // warnings on.
        const ScopeExit restore([&warn, was = warn] { warn = was; });
        warn = true;
        EXPECT_FALSE(Garden().TryLoadDataFromExternalString(R"({"Weeds": 1})", DirtyFlag::OnEndOfFrame));
        EXPECT_THAT(TakeWarnings(), ElementsAre(testing::StartsWith("[GardenVariable] (garden) Could not find member"),
                                                "[GardenVariable] (garden)Unable to populate data"));
        EXPECT_EQ(Garden().Data().Plants[0]->Height, 5);
    }

    // The references keep the old root and plant alive after the variable has moved to a new tree,
    // like a feature that has not noticed the replacement.
    const Ref<GardenSave> oldGarden = &Garden().Data();
    const Ref<PlantSave> oldPlant = oldGarden->Plants[0];
    EXPECT_TRUE(Garden().TryLoadDataFromExternalString(R"({"Plants": [{"H": 9}]})", DirtyFlag::Immediate));
    // Growing from 9 to 10 through the new tree and finding it on disk proves that the replacement
    // was connected to the variable.
    Garden().Data().Plants[0]->Grow(DirtyFlag::Immediate);
    EXPECT_THAT(Item("garden"), HasSubstr(R"("H":10)"));

    // A feature still holding the replaced tree marks the variable, but what is written is the new tree.
    RunFrames();
    // The flag must be clear first, or the Manual mark of the old plant could not be told from an
    // earlier one.
    ASSERT_FALSE(Garden().IsDirty());
    oldPlant->Grow(DirtyFlag::Manual);
    EXPECT_EQ(Garden().DirtyFlagValue(), DirtyFlag::Manual);
    oldPlant->Grow(DirtyFlag::Immediate);
    // The old plant stands at 7 by now, 5 plus two growths, but the text comes from the variable's
    // current tree with its 10.
    EXPECT_EQ(Item("garden"), R"({"Plants":[{"H":10}],"Stock":{}})");
}

TEST_F(PersistentVariableTest, AReferenceCountPoppedPastZeroStaysThere) {
    auto& tips = Get<PersistentIntListVariable>("Tips").Data();
    // Both kinds of save object are run through their common base: the root of a tree and the
    // object behind a list.
    for (APersistentVariableSaveObjectDirty* saved :
         {static_cast<APersistentVariableSaveObjectDirty*>(&Garden().Data()),
          static_cast<APersistentVariableSaveObjectDirty*>(&tips)}) {
        EXPECT_EQ(saved->PushReferenceCount(), 1);
        EXPECT_EQ(saved->PopReferenceCount(), 0);
        // A pop at zero reports an error and leaves the count at 0. If it went to -1, the push
        // that follows would return 0 and not 1.
        EXPECT_EQ(saved->PopReferenceCount(), 0);
        EXPECT_EQ(saved->PushReferenceCount(), 1);
    }
    // The root of a tree says it in its own words.
    EXPECT_THAT(TakeErrors(), ElementsAre("[GardenSave] Popping when referenceCount == 0",
                                          "[PersistentListSaveObject<int>].PopReferenceCount - popping when "
                                          "referenceCount == 0"));
    // A root says it also when no variable holds it; a plain save object does not.
    EXPECT_EQ(New<GardenSave>()->PopReferenceCount(), 0);
    EXPECT_EQ(New<PersistentListSaveObject<int>>()->PopReferenceCount(), 0);
    EXPECT_THAT(TakeErrors(), ElementsAre("[GardenSave] Popping when referenceCount == 0"));

    // Nor while the game's root is being torn down.
    AGame::Instance()->Owner().Destroy();
    RunFrames();
    ASSERT_FALSE(AGame::HasInstance());
    // The loop above left the count at 1, so it is cleared first to make the next pop one past
    // zero.
    Garden().Data().ClearReferenceCount();
    EXPECT_EQ(Garden().Data().PopReferenceCount(), 0);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(PersistentVariableTest, AListObjectMadeForItsVariableReportsToIt) {
    auto& tips = Get<PersistentIntListVariable>("Tips");
    // Each default object has its own copy of the initial list.
    tips.List().push_back(3);
    EXPECT_THAT(static_cast<std::vector<int>&>(tips), ElementsAre(1, 2, 3));
    // Goes back to the initial list. If the default object shared that list, the 3 pushed above
    // would have become part of it and would still be here.
    tips.Clear();
    EXPECT_THAT(tips.List(), ElementsAre(1, 2));

    const auto made = New<PersistentListSaveObject<int>>(&tips, std::vector{4});
    EXPECT_EQ(made->TryGetContainer(), &tips);
    EXPECT_THAT(made->List(), ElementsAre(4));
    // This object is not the one the variable currently holds, yet its mark reaches the variable
    // it was made for.
    made->SetDirty(DirtyFlag::Manual);
    EXPECT_EQ(tips.DirtyFlagValue(), DirtyFlag::Manual);

    // It keeps a variable that nobody else holds alive only until it is popped, even popped past zero.
    Ref<PersistentIntListVariable> loose = New<PersistentIntListVariable>();
    const auto held = New<PersistentListSaveObject<int>>(loose.Get());
    loose = nullptr;
    RunFrames();
    ASSERT_NE(held->TryGetContainer(), nullptr);
    // No count was ever pushed, so this pop is already past zero. It logs the error and still
    // gives up the hold on the variable.
    EXPECT_EQ(held->PopReferenceCount(), 0);
    RunFrames();
    EXPECT_EQ(held->TryGetContainer(), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre("[PersistentListSaveObject<int>].PopReferenceCount - popping when "
                                          "referenceCount == 0"));
}

TEST_F(PersistentVariableTest, OnlyARegisteredNodeReports) {
    GardenSave& garden = Garden().Data();
    // The plants were registered when the garden was set up, so this is a second registration. It
    // adds no second subscription, and one unregistration is enough to silence them.
    garden.RegisterNodes(garden.Plants);
    garden.UnregisterNodes(garden.Plants);
    garden.Plants[0]->Grow(DirtyFlag::Manual);
    EXPECT_FALSE(garden.IsDirty());
}

/// A node that keeps its own books: the root knows it only by the node contract.
class TallyNode final : public IPersistentSaveNode {
public:
    void AddDirtyFlagChangeListener(const Action<DirtyFlag>& listener) override { Listeners.Add(listener); }
    void RemoveDirtyFlagChangeListener(const Action<DirtyFlag>& listener) override { Listeners.Remove(listener); }
    // Passes the flag on to the listeners and keeps none itself, so whatever the root shows must
    // have come through its subscription.
    void SetDirty(DirtyFlag flag) override { Listeners(flag); }
    void OnRegistered() override { ++Registered; }
    void OnUnregistered() override { --Registered; }

    ListenerList<DirtyFlag> Listeners;
    // Registrations minus unregistrations. It counts calls and not subscriptions, and the test
    // relies on the difference.
    int Registered = 0;
};

TEST_F(PersistentVariableTest, AnyNodeOfTheContractReportsToItsParents) {
    GardenSave& garden = Garden().Data();
    PlantSave& plant = *garden.Plants[0];
    const Ref<TallyNode> tally = New<TallyNode>();
    garden.RegisterNode(tally);
    // Registering twice with one parent calls OnRegistered again but subscribes once. With the
    // plant's registration that makes 3 calls and 2 listeners.
    garden.RegisterNode(tally);
    plant.RegisterNode(tally);
    EXPECT_EQ(tally->Registered, 3);
    EXPECT_EQ(tally->Listeners.LiveCount(), 2) << "one subscription for each parent";

    tally->SetDirty(DirtyFlag::Manual);
    EXPECT_EQ(garden.DirtyFlagValue(), DirtyFlag::Manual);
    garden.UnregisterNode(tally);
    plant.UnregisterNode(tally);
    // Two unregistrations bring the 3 down to 1, while no listener is left: a single call per
    // parent ends its subscription, however often that parent registered the node.
    EXPECT_EQ(tally->Registered, 1);
    EXPECT_TRUE(tally->Listeners.IsEmpty());
}

// The definition still counts the second as registered, so that it is refused, and reported, only once.
TEST_F(PersistentVariableTest, ASecondVariableWithTheSameIdIsRefusedOnce) {
    // Games is used first and so takes the id "games"; whichever variable comes second is refused.
    Games().SetValue(7);
    PersistentIntVariable& twin = Get<PersistentIntVariable>("Twin");
    // Two changes to the refused variable, which must produce one error between them.
    ++twin;
    ++twin;
    RunFrames();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("different container with the same ID 'games'")));
    EXPECT_TRUE(twin.IsRegisteredInStorage());
    EXPECT_EQ(Item("games"), "7") << "the second never reaches the file";
}

// Closing a container takes the texts of the values that are left and passes over those that are gone.
TEST_F(PersistentVariableTest, ClosingAContainerSavesItsValuesAndPassesOverTheGone) {
    DataContainerStorage& storage = Assets::Load<DataContainerDefinition>("S/File")->GetOrCreateDataContainerStorage();
    Ref<PersistentDateTimeVariable> gone = Clone(Get<PersistentDateTimeVariable>("Seen"));
    // Its flag waits for an application pause, so the frames run below are not expected to save
    // it; closing the container is.
    Get<PersistentStringVariable>("Name").SetValue("Ida");
    EXPECT_TRUE(storage.AddPersistentDataContainer(*gone));
    gone = nullptr;
    RunFrames();
    // Unlike Save(), closing does not report the container that is gone.
    storage.Dispose();
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    EXPECT_EQ(Item("name"), R"("Ida")");
}

// Definitions of one file share its storage. Unloading one that closes the file when unreferenced closes it for the
// others too, which then open it afresh; one that keeps it leaves it to be found again by the path.
TEST_F(PersistentVariableTest, DefinitionsOfOneFileShareItsStorageUntilOneThatClosesItGoes) {
    AddContent("Files", R"(assets:
  Closing: !DataContainerDefinition {UniqueFilePath: shared}
  Keeping: !DataContainerDefinition {UniqueFilePath: shared, UnloadMode: DoNotUnload})");
    Ref<DataContainerDefinition> closing = Assets::Load<DataContainerDefinition>("Files/Closing");
    Ref<DataContainerDefinition> keeping = Assets::Load<DataContainerDefinition>("Files/Keeping");
    // The strong reference keeps the storage object after it is closed. Its state can still be
    // asked for, and its address cannot be reused by the one opened later, which the last
    // comparison needs.
    const Ref<DataContainerStorage> first = &closing->GetOrCreateDataContainerStorage();
    EXPECT_EQ(&keeping->GetOrCreateDataContainerStorage(), first.Get());

    // Dropping the reference makes the definition unused, so the next line can unload it. The same
    // is done with the other definition below.
    keeping = nullptr;
    Assets::UnloadUnused();
    ASSERT_FALSE(Assets::IsLoaded("Files/Keeping"));
    EXPECT_FALSE(first->IsDisposed());
    EXPECT_EQ(closing->ContainerStorage(), first);

    keeping = Assets::Load<DataContainerDefinition>("Files/Keeping");
    EXPECT_EQ(keeping->ContainerStorage(), first) << "found again by the path";
    closing = nullptr;
    Assets::UnloadUnused();
    ASSERT_FALSE(Assets::IsLoaded("Files/Closing"));
    EXPECT_TRUE(first->IsDisposed());
    // The remaining definition lets go of the closed storage and does not hand it out again; the
    // next request opens a new one.
    EXPECT_EQ(keeping->ContainerStorage(), nullptr);
    EXPECT_NE(&keeping->GetOrCreateDataContainerStorage(), first.Get());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(PersistentVariableTest, DeletingTheSaveLeavesNothingToComeBack) {
    Games().SetValue(50);
    // Holds on to a plant beyond the deletion, to show that a late change from such a holder does
    // not write the old garden back.
    Ref<PlantSave> plant = Garden().Data().Plants[0];
    plant->Grow(DirtyFlag::OnApplicationPause);
    SavingManager::Instance().ClearDataStorages();
    plant->Grow(DirtyFlag::Immediate);
    EXPECT_EQ(OnDisk("player.dat"), R"({"D":{}})");

    // Counts from the default, so 3 becomes 4. A result of 51 would mean the deleted 50 had
    // survived.
    ++Games();
    Reboot();
    EXPECT_EQ(OnDisk("player.dat"), R"({"D":{"games":"4"}})");
}

TEST_F(PersistentVariableTest, OldIdsMigrateAndUnknownOnesAreSavedAgain) {
    // One id that migrates, one that nobody knows and one that is empty.
    PutItems({{"garden", R"({"Plants": [{"Seed": "Pea"}, {"Seed": "Kale"}, {"Seed": ""}], "Stock": {"Kale": 2}})"}});
    GardenSave& garden = Garden().Data();
    // "Kale" occurs twice, as a seed and as a stock key, but is reported once, because both places
    // share a single placeholder.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("'Kale' not found. - Creating Invalidated instance")));
    EXPECT_FALSE(garden.Plants[1]->Seed->IsValid());
    EXPECT_TRUE(garden.Stock.contains(garden.Plants[1]->Seed));
    garden.SetDirty(DirtyFlag::Immediate);
    // The migrated seed is saved under its new id, and the unknown one keeps its text so a later
    // game that knows it can still read it. The empty id became no seed at all and is left out.
    EXPECT_EQ(Item("garden"), R"({"Plants":[{"Seed":"Bean","H":0},{"Seed":"Kale","H":0},{"H":0}],"Stock":{"Kale":2}})");

    // Also under the switch's older name.
    for (const std::string name : {"ThrowTranslationException", "ThrowTranslationError"}) {
        const auto strict = LoadText<SeedTranslator>("!SeedTranslator {" + name + ": true}");
        EXPECT_THROW(strict->GetDefinition("Kale"), DefinitionTranslationException) << name;
    }
    // An old id can have one target. A second preset for it is refused even when it names the same
    // definition.
    EXPECT_FALSE(SeedTranslator::Instance()->TryAddMigrationPreset("Pea", *Bean()));
    EXPECT_EQ(TakeErrors().size(), 2u);

    // The family's own view of its translator follows the same migrations and keeps one placeholder per id.
    IDefinitionsTranslator<SeedDefinition>& seeds = *SeedTranslator::Instance();
    EXPECT_THAT(seeds.Definitions(), ElementsAre(Bean()));
    EXPECT_TRUE(seeds.TryAddMigrationPreset("Lentil", *Bean()));
    EXPECT_FALSE(seeds.TryAddMigrationPreset("Lentil", *Bean()));
    EXPECT_EQ(seeds.GetDefinition("Lentil"), Bean());
    EXPECT_EQ(seeds.GetDefinition("Kale"), garden.Plants[1]->Seed);
    // A blank id means no definition: the answer is null, without a placeholder or an error.
    EXPECT_EQ(seeds.GetDefinition(" "), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre());
}

TEST_F(PersistentVariableTest, ADefinitionCanBeWrittenWholeOnceAndOneWithoutAnIdIsWrittenEmpty) {
    using JsonDataStorageUtils::Serialize;
    // The switch is used up by the next definition written, so the first Serialize gives an object
    // and the second is back to the id.
    DefinitionsConverterUtility::DisableOnce();
    EXPECT_TRUE(DefinitionsConverterUtility::IsDisabled());
    // As an object: a definition has no member with a JSON name of its own.
    EXPECT_EQ(Serialize(Bean()), "{}");
    EXPECT_FALSE(DefinitionsConverterUtility::IsDisabled());
    EXPECT_EQ(Serialize(Bean()), R"("Bean")");

    EXPECT_EQ(Serialize(Ref<SeedDefinition>(New<SeedDefinition>())), R"("")");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("[DefinitionsConverter<SeedDefinition>] Definition '")));
}

TEST_F(PersistentVariableTest, TheSharedSerializerForgivesWhatItIsToldTo) {
    using namespace JsonDataStorageUtils;
    using Plants = std::vector<Ref<PlantSave>>;
    // Adds an alias to the type names the serializer accepts, so "Ivy" in a save is read as a
    // Vine.
    Spawn("components: [!JsonTypeBinderFixer {NameToTypeBinds: [{Alias: Ivy, ExistingName: Vine}]}]");
    // The first entry uses a former name. The second names a type that is no plant and is dropped
    // with an error. The third uses the alias with a suffix after the comma, and has an unknown
    // member that is ignored.
    const char* text = R"([{"$type": "Creeper"}, {"$type": "GardenSave"}, {"$type": "Ivy, Game", "Thorns": 1}])";
    EXPECT_EQ(Serialize(Deserialize<Plants>(text)), R"([{"$type":"Vine","H":0},{"$type":"Vine","H":0}])");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Unable to bind type - IGNORING. Path: [1]")));

    Spawn("components: [!SavingOptions {IgnoreMissingTypeInBinder: false, WarnAboutMissingMember: true}]");
    EXPECT_TRUE(AJsonDataStorage::WarnAboutMissingMember() && !AJsonDataStorage::IgnoreMissingTypeInBinder());
    // The same text now fails as a whole, since the options spawned above no longer let an
    // unbindable type pass.
    EXPECT_FALSE(TryDeserialize<Plants>(text));
    EXPECT_EQ(TakeErrors().size(), 2u);
    EXPECT_FALSE(Deserialize<Ref<PlantSave>>(R"({"Thorns": 1})"));
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Could not find member")));
    // Filling keeps what came before the missing member; the typed form calls it an error.
    const auto vine = New<VineSave>();
    EXPECT_FALSE(Populate(R"({"H": 2, "Thorns": 1})", static_cast<Object&>(*vine)));
    EXPECT_FALSE(Populate(R"({"H": 3, "Thorns": 1})", *vine));
    // The 3 comes from the failed second call: the height stood before the unknown member and was
    // already filled in.
    EXPECT_EQ(vine->Height, 3);
    EXPECT_EQ(TakeWarnings().size(), 1u);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Could not find member")));
    // The outer "id" is a number and does not count as a string value, so the search goes on into
    // the array and finds "inner".
    EXPECT_EQ(PreloadStringValue(R"({"id": 1, "a": [{"id": "inner"}]})", "id"), "inner");
}

// An override changes only what is switched on, and content may give it under its earlier name.
TEST_F(PersistentVariableTest, ASettingsOverrideChangesWhatIsSwitchedOn) {
    JsonSerializer settings;
    settings.FailOnMissingMember = true;
    // The base setting is true, so false shows that an override took effect. A bare value counts
    // as switched on; the long form obeys IsToggled.
    const std::pair<std::string, bool> cases[] = {
        {"{}", true},
        {"{MissingMemberHandling: Ignore}", false},
        {"{MissingMemberHandling: {IsToggled: false, Value: Ignore}}", true},
        {"{MissingMemberHandlingOverride: Ignore}", false},
    };
    for (const auto& [yaml, fails] : cases) {
        const auto setup = LoadText<SerializerSetup>("!SerializerSetup {Settings: " + yaml + "}");
        // The result is a separate serializer. The third case still expects true after the second
        // turned its copy to false, so the settings passed in must stay unchanged.
        EXPECT_EQ(setup->Settings.OverrideSettings(settings)->FailOnMissingMember, fails) << yaml;
    }
    const auto replacing = LoadText<SerializerSetup>("!SerializerSetup {Settings: {ObjectCreationHandling: Replace}}");
    const Ref<JsonSerializer> copy = replacing->Settings.OverrideSettings(settings);
    EXPECT_TRUE(copy->ReplaceCollections);
    // Replacing one setting leaves the others as they were in the base.
    EXPECT_TRUE(copy->FailOnMissingMember);

    // The other settings are read and given back, and asking for a way the serializer lacks is warned about.
    const auto fixed = LoadText<SerializerSetup>(
        "!SerializerSetup {Settings: {TypeNameHandling: Auto, NullValueHandling: Ignore, "
        "MetadataPropertyHandling: {IsToggled: false, Value: Ignore}}}");
    EXPECT_EQ(fixed->Settings.TypeNameHandlingOverride(), TypeNameHandling::Auto);
    EXPECT_EQ(fixed->Settings.NullValueHandlingOverride(), NullValueHandling::Ignore);
    EXPECT_EQ(fixed->Settings.MetadataPropertyHandlingOverride(), std::nullopt);
    EXPECT_EQ(fixed->Settings.ReferenceLoopHandlingOverride(), std::nullopt);
    // Empties the log, so the warning checked below belongs to this one call. Auto type names draw
    // no warning, unlike the null handling.
    TakeWarnings();
    fixed->Settings.OverrideSettings(settings);
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre(testing::HasSubstr("NullValueHandling Ignore is not supported")));
}

// A definition as text goes by its save id, and back through its family's translator, migrations included.
TEST_F(PersistentVariableTest, ADefinitionAsTextIsItsSaveIdAndReadsBackThroughItsTranslator) {
    using Seeds = TranslatedTypeConverter<SeedDefinition>;
    EXPECT_TRUE(Seeds::CanConvertFrom(TypeOf<std::string>()));
    EXPECT_FALSE(Seeds::CanConvertFrom(TypeOf<int>()));
    EXPECT_EQ(Seeds::ConvertTo(*Bean()), "Bean");
    EXPECT_EQ(Seeds::ConvertFrom("Bean"), Bean());
    EXPECT_EQ(Seeds::ConvertFrom("Pea"), Bean()) << "through the migration";
    // An unknown id gives an invalid placeholder and not null, so the text is not lost. Without
    // any translator for the family, as with Stone below, the result is null.
    const Ref<SeedDefinition> gone = Seeds::ConvertFrom("Gone");
    ASSERT_TRUE(gone);
    EXPECT_FALSE(gone->IsValid());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("definition with id 'Gone' not found")));

    EXPECT_FALSE(TranslatedTypeConverter<StoneDefinition>::ConvertFrom("Flint"));
    EXPECT_THAT(TakeErrors(), ElementsAre("Could not find translator for type StoneDefinition"));

    // Presets are one per older id.
    EXPECT_EQ(DefinitionMigrationPreset<>("Pea", Bean()), DefinitionMigrationPreset<>("Pea", nullptr));
    EXPECT_EQ(DefinitionMigrationPreset<>("Pea", Bean()).GetHashCode(),
              DefinitionMigrationPreset<>("Pea", nullptr).GetHashCode());
}

TEST_F(PersistentVariableTest, AssetsWithoutATranslatorGoByADictionary) {
    using namespace JsonDataStorageUtils;
    const Ref<Asset> asset = &Games();
    const auto dictionary = New<DataAssetDictionary>();
    // The entry goes under the asset's own name, so the text written is "Games". The migration
    // entry adds a second name that is accepted on reading.
    dictionary->AddEntry(asset);
    dictionary->AddMigrationEntry("Rounds", asset);
    EXPECT_EQ(Serialize(asset, false, dictionary.Get()), R"("Games")");
    EXPECT_TRUE(Deserialize<Ref<Asset>>(R"("Rounds")", dictionary.Get()) == asset);
    // The dictionary was passed for single calls, and the shared converter must not keep it
    // afterwards.
    EXPECT_FALSE(GlobalDataAssetConverter().Dictionary);

    // A converter without a dictionary, or without the entry, logs and gives null either way.
    DataAssetConverter bare;
    JsonSerializer& serializer = GetJsonSerializer();
    EXPECT_TRUE(bare.WriteJson(*asset, serializer).IsNull());
    EXPECT_FALSE(bare.ReadJson(Json("Games"), TypeOf<Asset>(), nullptr, serializer));
    EXPECT_FALSE(Deserialize<Ref<Asset>>(R"("Gone")", dictionary.Get()));
    // Neither of these two entries is accepted: Garden has no entry that a migration could lead
    // to, and an entry needs an id.
    dictionary->AddMigrationEntry("Later", &Garden());
    dictionary->AddEntry("", asset);
    // Five errors in the order of the five calls above, from the bare write to the empty id.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ToGUID() - unable to translate Games"),
                                          HasSubstr("FromGUID() - unable to translate GUID 'Games'"),
                                          HasSubstr("FromGUID() - unable to translate GUID 'Gone'"),
                                          HasSubstr("] Trying to add migration for SO that is not in dictionary"),
                                          HasSubstr("AddEntry - the GUID is missing")));
    // Removing the asset leaves the migrated name behind, so "Rounds" is removed by its id before
    // both maps are empty.
    EXPECT_TRUE(dictionary->RemoveEntry(asset));
    EXPECT_TRUE(dictionary->RemoveEntry("Rounds"));
    EXPECT_TRUE(dictionary->GuidToDataAsset.empty() && dictionary->DataAssetToGuid.empty());
}

TEST_F(PersistentVariableTest, AnInterfaceIsSavedByIdOnlyWhereItIsADefinition) {
    using Things = std::vector<Ref<Object>>;
    const auto translator = New<AInterfaceTranslator<Object, SeedDefinition>>();
    const auto serializer = New<JsonSerializer>();
    serializer->Converters = {translator->GetConverter()};
    // The declared element type is Object for both entries, so the converter must decide by the
    // actual object: a definition becomes its id, and anything else is written as a typed object.
    const Json json = serializer->ToJson(Things{Bean(), New<VineSave>()});
    EXPECT_EQ(json.Dump(), R"(["Bean",{"$type":"Vine","H":0}])");
    const auto things = serializer->FromJson<Things>(json);
    EXPECT_TRUE(things[0] == Bean() && Cast<VineSave>(things[1]));
    EXPECT_EQ(translator->TryGetDefinition<SeedDefinition>("Bean"), Bean());
    EXPECT_FALSE(translator->TryGetDefinition<SeedDefinition>("Gone"));

    // The shared serializer holds the converter while the registry holds the translator.
    const auto& shared = JsonDataStorageUtils::GetJsonSerializer().Converters;
    translator->OnRegisteredInGlobalData();
    EXPECT_EQ(shared.front(), translator->GetConverter());
    translator->OnUnregisteredFromGlobalData();
    EXPECT_EQ(std::ranges::count(shared, translator->GetConverter()), 0);
}

// The shared serializer is made only once the global data has loaded; converters of one class come once, and the
// data-asset converter comes last.
TEST_F(PersistentVariableTest, ConverterProvidersOfOneConverterClassGiveTheSerializerOneConverter) {
    AddContent("Idle", "assets:\n  First: !FirstIdleSource {}\n  Second: !SecondIdleSource {}");
    // This restart leaves the global data unloaded, which the next check needs; LoadGlobalData is
    // then called by hand.
    KorrinTest::Restart();
    EXPECT_THAT([] { JsonDataStorageUtils::GetJsonSerializer(); },
                testing::ThrowsMessage<Exception>(HasSubstr("Global data not loaded!, Could not initialize Translator "
                                                            "Converters! Consider using "
                                                            "GlobalData.WhenGlobalDataLoadedPromise.")));
    LoadGlobalData();
    const auto& converters = JsonDataStorageUtils::GetJsonSerializer().Converters;
    EXPECT_EQ(
        std::ranges::count_if(
            converters, [](const Ref<IJsonConverter>& each) { return Cast<IdleConverter>(each.Get()) != nullptr; }),
        1);
    // back() on an empty vector is undefined, so the test stops here if there is nothing to look
    // at.
    ASSERT_FALSE(converters.empty());
    EXPECT_TRUE(Cast<DataAssetConverter>(converters.back().Get()));
}

TEST_F(PersistentVariableTest, ObjectsWaitForTheGlobalDataInsteadOfReadingAsDefaults) {
    Garden().Data().Plants[0]->Grow(DirtyFlag::OnEndOfFrame);
    KorrinTest::Restart();
    // A plain number needs no converters and can be read before the global data is there.
    EXPECT_EQ(Games().GetValue(), 3);
    // Marking the garden would first have to read it, which needs the translators. It throws and
    // does not fall back to a default tree, which would have been written over the stored height
    // of 1.
    EXPECT_THROW(Garden().SetDirty(DirtyFlag::Immediate), Exception);
    LoadGlobalData();
    EXPECT_EQ(Garden().Data().Plants[0]->Height, 1);
}

TEST_F(PersistentVariableTest, PreferencesKeepTheirValuesAndFormats) {
    using CountsVariable = PlayerPrefsDictionaryIntByStringVariable;
    Get<PlayerPrefsBoolVariable>("Sound").SetValue(false);
    // EditValue() gives access to the list in place, and SaveValue() then stores it. The 0.1 is
    // added to the initial 9, which explains the stored "9;0.1".
    Get<PlayerPrefsFloatListVariable>("Speeds").EditValue().push_back(0.1f);
    Get<PlayerPrefsFloatListVariable>("Speeds").SaveValue();
    Get<CountsVariable>("Counts").SetValue({{"b", 2}, {"a", -1}});
    Get<CountsVariable>("Counts").SaveValue();
    Restart();
    EXPECT_EQ(Preferences::GetString("Application_speeds"), "9;0.1");
    // The pairs are stored in the order they were given and are not sorted by key.
    EXPECT_EQ(Preferences::GetString("Application_counts"), "b=2,a=-1");
    EXPECT_FALSE(Get<PlayerPrefsBoolVariable>("Sound").GetValue());
    EXPECT_THAT(Get<PlayerPrefsFloatListVariable>("Speeds").GetValue(), ElementsAre(9, 0.1f));
    EXPECT_EQ(Get<CountsVariable>("Counts").GetValue().at("a"), -1);

    // A flag is on only when the stored number is 1, whatever its initial value.
    Preferences::SetString("Application_speeds", "1;fast");
    Preferences::SetInt("Application_sound", 2);
    Reboot();
    IPersistentVariable<bool>& sound = Get<PlayerPrefsBoolVariable>("Sound");
    EXPECT_EQ(sound.SaveID(), "Application_sound");
    EXPECT_FALSE(sound.GetValue());
    EXPECT_THAT(Get<PlayerPrefsFloatListVariable>("Speeds").GetValue(), ElementsAre(9));
    // The one error is for the list. The stored 2 is simply read as off.
    EXPECT_EQ(TakeErrors().size(), 1u);

    // A list's own conversions: an empty or unreadable text leaves the list as it was.
    EXPECT_EQ(PlayerPrefsIntListVariable::ConvertToString({3, -4}), "3;-4");
    std::vector<int> list = {1};
    // Conversion appends to the list it is given, so {1} and "2;3" make 1, 2, 3. The other two
    // texts add nothing.
    for (const char* text : {"2;3", "", "x"}) PlayerPrefsIntListVariable::ConvertToList(text, list);
    EXPECT_THAT(list, ElementsAre(1, 2, 3));
    EXPECT_EQ(PlayerPrefsStringListVariable::SEPARATOR, ';');
    EXPECT_EQ(std::string({CountsVariable::KEY_SEPARATOR, CountsVariable::VALUE_SEPARATOR}), ",=");
}

}  // namespace
}  // namespace Korrin
