/*
 * Checks building modules by writing small content definitions as text, loading them as real
 * assets and asking the resulting objects for their answers. Most cases read values straight from
 * an authored definition; those that depend on running state initialise the building with fresh
 * data, change that data or a service, and terminate the building at the end. Display cases spawn
 * a scene object from text and hand it a building. Errors and warnings are collected by the
 * fixture, and taking them empties the list, so a case that matches messages exactly must first
 * take those that its own setup caused.
 */
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Text/Text.h"
#include "Entities/Base/BuildingDefinition.h"
#include "Entities/Base/Modules/ConstructionModule.h"
#include "Entities/Base/Modules/CurrencyGeneratorModule.h"
#include "Entities/Base/Modules/OfflineEarningsModule.h"
#include "Entities/Base/Modules/UpgradingModule.h"
#include "Entities/Base/Views/BuildingDisplays.h"
#include "Entities/Base/Views/ConstructionViews.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Timer/LocalTimerManager.h"
#include "Korrin/Utils/VisualPresets/VisualIDs.h"

namespace Entities {
namespace {

class BuildingModulesTest : public KorrinTest {
public:
    // Takes the module list as authored text and wraps it in a definition of its own. The counter
    // gives each call a new key, Test/Building0, then Test/Building1, so that one test can hold
    // several buildings without the second replacing or reusing the first. The building is loaded
    // but not initialised; a test that needs running modules calls Initialize itself.
    BuildingDefinition& Building(const std::string& modules) {
        const std::string key = "Test/Building" + std::to_string(_count++);
        AddContent(key, "!BuildingDefinition {BuildingModules: " + modules + "}");
        return *Assets::Load<BuildingDefinition>(key);
    }

private:
    // Part of the asset key, so it must grow with each call. GoogleTest builds a new fixture for
    // each test, so the numbers start from 0 again in each.
    int _count = 0;
};

/// Pays or refuses every claim, as told.
class ToldClaimer final : public AService<IGlobalRewardClaimer>, public IGlobalRewardClaimer {
    REFLECTED(ToldClaimer);

public:
    // Reads the same flag as TryClaim, so the question asked beforehand and the claim itself
    // cannot disagree.
    bool CanBeFullyClaimed(IRewardInstance&) const override { return Accept; }
    bool TryClaim(IRewardInstance&, const Ref<IClaimMetaData>&, bool) override { return Accept; }
    // Returns an empty result whatever the flag says; only the two methods above follow it.
    SilentClaim TryClaimSilently(IRewardInstance&, bool) override { return {}; }
    void PerformVisualClaim(ClaimResultContext&, const VisualSourcePosition&) override {}
    void OpenClaimWindow(Ref<IClaimWindowContext>) override {}

    // Read at the time of each call, so a test may change it between two claims on the same
    // service. Claims succeed until told otherwise.
    bool Accept = true;
};

REFLECT(ToldClaimer, ABaseService<>) {}

// Reduces a list to its type names in list order. Comparing these checks order and kind, not
// whether the objects are the same ones; for identity, compare the module lists directly.
std::vector<std::string> Names(const BuildingDefinition::Modules& modules) {
    std::vector<std::string> names;
    for (const Ref<ABuildingModule>& module : modules) names.push_back(module->TypeName());
    return names;
}

// The expected orders fit a walk through the authored list that places what a module needs just
// before the module itself. In the first case the walk starts at the offline earnings, which pull
// in upgrading, which pulls in construction; that gives construction, upgrading, earnings, and the
// generator comes last because nothing is left to pull in for it.
TEST_F(BuildingModulesTest, ModulesStartAfterTheExactTypesThatTheyNeedAndKeepTheirOrderOtherwise) {
    struct Case {
        std::string Authored;
        std::vector<std::string> Sorted;
    };
    const Case cases[] = {
        // Each follows its first visit; the generator's dependency has been visited by then.
        {"[!OfflineEarningsModule {}, !CurrencyGeneratorModule {}, !UpgradingModule {}, !ConstructionModule {}]",
         {"ConstructionModule", "UpgradingModule", "OfflineEarningsModule", "CurrencyGeneratorModule"}},
        {"[!SkipGenerationWithAdModule {}, !CurrencyGeneratorModule {}, !UpgradingModule {}]",
         {"UpgradingModule", "CurrencyGeneratorModule", "SkipGenerationWithAdModule"}},
        // A dependency that the building lacks is passed over without a word.
        {"[!UpgradingVisualModule {}, !CurrencyGeneratorModule {}]",
         {"UpgradingVisualModule", "CurrencyGeneratorModule"}},
        {"[!ConstructionModule {}, !UpgradingModule {}, !UpgradingVisualModule {}]",
         {"ConstructionModule", "UpgradingModule", "UpgradingVisualModule"}},
    };
    // The authored text is added to the failure message, since the loop would otherwise not tell
    // which case failed.
    for (const Case& each : cases) {
        EXPECT_EQ(Names(Building(each.Authored).SortedModules()), each.Sorted) << each.Authored;
    }
}

TEST_F(BuildingModulesTest, TheDefinitionsJsonKeysItsModulesByTheirIds) {
    const BuildingDefinition& building = Building("[!ConstructionModule {}, !UpgradingModule {}]");
    // Kept in a local so that both iterators below belong to the same map.
    const auto modules = building.ModulesDictionary();
    // An assertion rather than an expectation, because the lines below dereference the first and
    // second entries and must not run on a shorter map.
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_EQ(modules.begin()->first, "ConstructionModule");
    EXPECT_EQ(std::next(modules.begin())->first, "UpgradingModule");
}

TEST_F(BuildingModulesTest, ModulesReadFromJsonAreFilledInPlaceAndThoseItDoesNotNameStay) {
    BuildingDefinition& building =
        Building("[!ConstructionModule {AutoConstructionWhenUnlocked: true}, !UpgradingModule {}]");
    // A copy of the list taken before any JSON is read. It holds references to the modules
    // themselves, so later comparisons against it tell whether an object was kept or replaced by
    // an equal one.
    const BuildingDefinition::Modules authored = building.BuildingModules();
    const auto serializer = New<JsonSerializer>();
    // The empty body names the upgrading module but sets nothing in it, and the construction
    // module is not named at all. Neither may be rebuilt, reset or dropped.
    serializer->Populate(Json::Parse(R"({"modules": {"UpgradingModule": {}}})"), building);
    EXPECT_EQ(building.BuildingModules(), authored) << "the same objects, in their order";
    // The flag is read back through the serializer, under its JSON key, and must still hold the
    // value authored as AutoConstructionWhenUnlocked.
    EXPECT_EQ(serializer->WriteBody(*authored[0]).Find("autoConstr")->AsBool(), true);

    // Two paths in one call: the construction module exists, so its flag changes on the same
    // object, while the offline earnings are new to this building, so they are created from their
    // $type and put at the end. That $type differs from the name that TypeName reports afterwards.
    serializer->Populate(Json::Parse(R"({"modules": {"ConstructionModule": {"autoConstr": false},
        "OfflineEarningsModule": {"$type": "OfflineEarningsBuildingModule"}}})"),
                         building);
    EXPECT_EQ(Names(building.BuildingModules()),
              (std::vector<std::string>{"ConstructionModule", "UpgradingModule", "OfflineEarningsModule"}));
    EXPECT_EQ(building.BuildingModules()[0], authored[0]);
    EXPECT_EQ(serializer->WriteBody(*authored[0]).Find("autoConstr")->AsBool(), false);
}

// The multiplier scales a base of 8 intervals, as the case of 1 shows. 0.1875 gives 1.5 and
// becomes 2, while 0.3125 gives 2.5 and also becomes 2, which tells rounding to even from rounding
// halves up. 0.0625 gives 0.5, which rounds to 0 and is then raised to 1.
TEST_F(BuildingModulesTest, IntervalMultipliersRoundHalvesToEvenAndLeaveAtLeastOne) {
    const std::pair<const char*, int> cases[] = {
        {"1.5", 12}, {"0.3", 2}, {"0.1875", 2}, {"0.3125", 2}, {"0.0625", 1}, {"1", 8},
    };
    // Multipliers are kept as text because they are pasted into the authored definition as they
    // stand.
    for (const auto& [multiplier, intervals] : cases) {
        const auto& earnings = *Building(std::string("[!OfflineEarningsModule {GenerationIntervalCountMultipliers: "
                                                     "[{Multiplier: ") +
                                         multiplier + "}]}]")
                                    .TryGetBuildingModule<OfflineEarningsModule>();
        EXPECT_EQ(earnings.GetModifiedGenerationIntervalCount(), intervals) << multiplier;
    }
}

// A is 0 in each function, so the amount is B and the level matters only through UnlockedAtLevel.
// Entry a gives nothing at level 1, then 10.5 becomes 10 at level 2. Entry b has no unlock level
// and pays at level 0 already, where 11.5 becomes 12. The two halves round in opposite directions
// because both go to the even neighbour.
TEST_F(BuildingModulesTest, AnAmountPerIntervalRoundsHalvesToEvenAndStartsAtItsLevel) {
    const auto& earnings = *Building(R"([!OfflineEarningsModule {Rewards: [
        !MaterialsOfflineEarningsEntry {Id: a, UnlockedAtLevel: 2, AmountPerIntervalConfig: !LinearFunction {A: 0, B: 10.5}},
        !MaterialsOfflineEarningsEntry {Id: b, AmountPerIntervalConfig: !LinearFunction {A: 0, B: 11.5}},
        !MaterialsOfflineEarningsEntry {Id: c, AmountPerIntervalConfig: !LinearFunction {A: 0, B: 5},
                                        ConditionalModifiers: [{Multiplier: 2}, {Multiplier: -1}]}]}])")
                                .TryGetBuildingModule<OfflineEarningsModule>();
    const auto& rewards = earnings.Rewards();
    EXPECT_EQ(rewards[0]->GetAmountPerInterval(1), 0);
    EXPECT_EQ(rewards[0]->GetAmountPerInterval(2), 10);
    EXPECT_EQ(rewards[1]->GetAmountPerInterval(0), 12);
    // 5 times 2 times a factor raised from -1 to 0 is 0, so a negative factor cannot turn earnings
    // into a debt.
    EXPECT_EQ(rewards[2]->GetAmountPerInterval(1), 0) << "a factor below 0 counts as 0";
}

// The entry's factors are met once in what each interval stores, and again in what the claim pays for the total.
TEST_F(BuildingModulesTest, AnEntrysFactorsApplyToEachIntervalAndAgainToItsClaim) {
    AddContent("Test/Coins", "!CurrencyDefinitionInt {}");
    const auto& earnings = *Building(R"([!OfflineEarningsModule {Rewards: [
        !CurrencyOfflineEarningsEntry {Id: coins, CurrencyDefinition: Test/Coins,
                                       AmountPerIntervalConfig: !LinearFunction {A: 0, B: 5}, ConditionalModifiers: [{Multiplier: 2}]}]}])")
                                .TryGetBuildingModule<OfflineEarningsModule>();
    const AOfflineEarningsEntry& entry = *earnings.Rewards()[0];
    // Each interval gives 5 times 2, so four of them store 40.
    const int stored = 4 * entry.GetAmountPerInterval(1);
    EXPECT_EQ(stored, 40);
    // The stored total goes through the factor once more, 40 times 2, so the reward holds 80. A
    // change that applies the factor in only one of the two places breaks one of these
    // expectations. The cast fits because the currency is authored as an integer one.
    const auto paid = Cast<CurrencyIntRewardInstance>(entry.GenerateRewardWithAmount(stored));
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->Value(), 80);
}

// What a building gathered stays while the claimer refuses it; once paid, the store starts again, empty.
TEST_F(BuildingModulesTest, ARefusedClaimKeepsTheEarningsAndAPaidOneEmptiesThem) {
    AddContent("Test/Coins", "!CurrencyDefinitionInt {}");
    AddService<LocalTimerManager>();
    ToldClaimer& claimer = AddService<ToldClaimer>();
    RunFrames();
    BuildingDefinition& building = Building(R"([!UpgradingModule {}, !OfflineEarningsModule {Rewards: [
        !CurrencyOfflineEarningsEntry {Id: coins, CurrencyDefinition: Test/Coins,
                                       AmountPerIntervalConfig: !LinearFunction {A: 0, B: 5}}]}])");
    building.Initialize(*New<MainBuildingData>());
    // Without this, the exact match on the refused claim below would also find this earlier error.
    TakeErrors();  // The upgrades' word that the building has no construction.
    auto& earnings = *building.TryGetBuildingModule<OfflineEarningsModule>();
    // Looks the entry up again at each call, so that it shows the amount after a claim and not one
    // remembered from before.
    const auto stored = [&] { return earnings.TryGetDataForRewardEntry(*earnings.Rewards()[0]).CurrentAmount; };
    // Half of the 8 intervals that an unmodified store holds. At 5 per interval this makes the 20
    // checked next; both are assertions because the claims below mean nothing without earnings.
    ASSERT_EQ(earnings.GeneratedIntervals(), 4) << "a new building starts half full";
    ASSERT_EQ(stored(), 20);

    claimer.Accept = false;
    // A refusal must show in three ways: the return value, one error, and an untouched store.
    // Clearing the intervals or the amounts before the claimer has agreed would lose the player's
    // earnings.
    EXPECT_FALSE(earnings.Claim());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Failed to claim rewards."));
    EXPECT_EQ(earnings.GeneratedIntervals(), 4);
    EXPECT_EQ(stored(), 20);

    claimer.Accept = true;
    EXPECT_TRUE(earnings.Claim());
    // The interval count and the stored amounts are separate values, and a paid claim has to reset
    // both.
    EXPECT_EQ(earnings.GeneratedIntervals(), 0);
    EXPECT_EQ(stored(), 0);
    // The claimer still accepts here, so this false comes from the empty store. It is reported as
    // a warning, whereas a refused claim is an error.
    EXPECT_FALSE(earnings.Claim());
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre("No earnings to claim."));
    building.Terminate();
}

// Three steps lead from level 1 to level 4. The looks are those of the last entry reached in list order, not of the
// highest level reached: at level 6 the level-2 look written after the level-5 one wins.
TEST_F(BuildingModulesTest, ThreeStepsEndAtLevelFourAndTheLastReachedLookInListOrderWins) {
    AddContent("Visuals", "assets: {Name: !StringVisualID {}}");
    BuildingDefinition& building = Building(R"([
        !UpgradingModule {UpgradingConfig: !PredefinedUpgradingConfig {UpgradeEntries: [{}, {}, {UnlockInStageIndex: 2}]}},
        !UpgradingVisualModule {LevelVisualBundleOverride: [
            {Level: 5, VisualBundle: {Name: !Plain high}}, {Level: 2, VisualBundle: {Name: !Plain low}}]}])");
    const auto data = New<MainBuildingData>();
    // Created before Initialize, so the building starts with this record at level 4. The modules
    // go on reading the same object, which is why the later SetLevel calls change their answers
    // without another Initialize.
    BuildingUpgradeData& level = data->GetOrCreateDataModule<BuildingUpgradeData>();
    level.SetLevel(4);
    building.Initialize(*data);
    // Contains leaves room for other errors raised during setup; only this one is required.
    EXPECT_THAT(TakeErrors(),
                testing::Contains("Building " + building.AssetName() +
                                  " does not have ConstructionModule. UpgradingModule requires ConstructionModule to "
                                  "function properly."));
    const UpgradingModule& upgrading = *building.TryGetBuildingModule<UpgradingModule>();
    // The building starts at level 1 and each entry leads one level up, so three entries end at 4.
    // At that level there is no next entry, and the getter returns nothing rather than the last
    // entry.
    EXPECT_EQ(upgrading.MaxLevel(), 4);
    EXPECT_TRUE(upgrading.IsMaxLevel());
    EXPECT_FALSE(upgrading.GetNextUpgradeEntry());
    level.SetLevel(3);
    ASSERT_TRUE(upgrading.GetNextUpgradeEntry());
    // Entry indexes start at 0 and levels at 1, so level 3 takes the entry at index 2, the one
    // authored with a stage.
    EXPECT_EQ(upgrading.GetNextUpgradeEntry()->UnlockInStageIndex(), 2);

    // Bundle values are looked up by the unique ID of their visual ID asset, not by the name used
    // in the authored text.
    const std::string nameID = Assets::Load<StringVisualID>("Visuals/Name")->UniqueID();
    const auto lookAt = [&](int reached) {
        level.SetLevel(reached);
        const auto name = building.TryGetBuildingModule<UpgradingVisualModule>()
                              ->GetVisualPresetBundle()
                              .TryGetValueByUniqueID<std::string>(nameID);
        // Stands for a bundle that holds no value for this ID, as at level 1, below both entries.
        return name.value_or("none");
    };
    EXPECT_EQ(lookAt(6), "low");
    // Only the level-2 entry is reached here, so this result does not depend on the list order,
    // unlike the one at level 6.
    EXPECT_EQ(lookAt(4), "low");
    EXPECT_EQ(lookAt(1), "none");
    building.Terminate();
}

TEST_F(BuildingModulesTest, ADisplayGivenNoBuildingLetsGoOfTheLastOneAndSaysSo) {
    auto& display = *Spawn("components: [!BuildingNotificationDisplay {}]").GetComponent<ABaseBuildingDisplay>();
    BuildingDefinition& building = Building("[]");
    // Shows a real building first, so that the null afterwards has something to let go of.
    display.DisplayObject(&building);
    EXPECT_EQ(display.Building(), &building);
    display.DisplayObject(nullptr);
    EXPECT_EQ(display.Building(), nullptr);
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre("BuildingDefinition is null."));
}

// The toggle shows the building as one without the module; the warning still tells that it was asked to show one.
TEST_F(BuildingModulesTest, AModuleDisplayOnABuildingWithoutItsModuleSaysSoAndSwitchesItsToggleOff) {
    // In spawned scenes "#" refers to the object that carries the component, and "#Name" to a
    // child of it. The display therefore finds the toggle on its own object.
    SceneObject& object = Spawn("components: [!ConstructionModuleDisplay {IsModuleAvailable: '#'}, !ToggleObject {}]");
    auto& toggle = *object.GetComponent<AToggleableBehaviour>();
    // Starts switched on, so the off state below can only come from the display.
    toggle.SetState(true, true);
    object.GetComponent<ABaseBuildingDisplay>()->DisplayObject(&Building("[!UpgradingModule {}]"));
    EXPECT_FALSE(toggle.State());
    // Only the start and the end are matched, which keeps the building's generated name out of the
    // expectation.
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre(testing::AllOf(
                                    testing::StartsWith("Building "),
                                    testing::EndsWith(" does not have module of type ConstructionModule."))));
}

TEST_F(BuildingModulesTest, AnAssignmentStandsForItsControllerWhateverTheBuilding) {
    auto& first = *Spawn("components: [!BuildingController {}]").GetComponent<BuildingController>();
    auto& second = *Spawn("components: [!BuildingController {}]").GetComponent<BuildingController>();
    using Assignment = BuildingAssigner::BuildingAssignment;
    // lantern and forge differ in building but share a controller; other has a controller of its
    // own. Equality and hash must both follow the controller alone, or equal assignments could
    // land in different places of a hashed container.
    const Assignment lantern{&Building("[]"), &first}, forge{&Building("[]"), &first}, other{&Building("[]"), &second};
    EXPECT_EQ(lantern, forge);
    EXPECT_EQ(lantern.GetHashCode(), forge.GetHashCode());
    EXPECT_FALSE(lantern == other);
    EXPECT_NE(lantern.GetHashCode(), other.GetHashCode());
    const Assignment unassigned{&Building("[]"), nullptr};
    // An assignment without a controller still has a hash, fixed at 0, so it can be hashed without
    // a null check first.
    EXPECT_EQ(unassigned.GetHashCode(), 0u);
}

// The construction part of a building's window names the module's state, fills as many price slots as the price has and
// hides the rest, tells how long building takes and, while locked, the stage that unlocks it.
TEST_F(BuildingModulesTest, TheConstructionDisplayShowsTheStatePriceDurationAndTheUnlockingStage) {
    AddContent("Money", "assets: {Coins: !CurrencyDefinitionInt {}, Gems: !CurrencyDefinitionInt {}}");
    LoadGlobalData();
    AddService<LocalTimerManager>();
    RunFrames();
    BuildingDefinition& building = Building(R"([!ConstructionModule {
        UnlockRequirement: !StageIndexUnlockedRequirement {ActivationVal: 4},
        ConstructionCost: [{Currency: Money/Coins, Amount: 60}, {Currency: Money/Gems, Amount: 2}],
        ConstructionDuration: "1.02:03:04"}])");
    building.Initialize(*New<MainBuildingData>());
    // The stage text checked at the end belongs to the locked state, so the test stops here if the
    // requirement did not lock the module.
    ASSERT_EQ(building.TryGetBuildingModule<ConstructionModule>()->CurrentState(), ConstructionState::Locked);

    // The panel starts out wrong on purpose: its state is Constructed and the stage text is
    // inactive, so the checks below see real changes. The StateID names must match those of the
    // construction states, and there are three price slots for a price of two currencies.
    SceneObject& panel = Spawn(R"(
components:
  - !ConstructionModuleDisplay
    ConstructionState: "#"
    CostDisplay: ["#First", "#Second", "#Spare"]
    ConstructionDurationText: "#Takes"
    LockedStateView: "#Locked"
  - !MultiStateObjectBehaviour
    CurrentState: Constructed
    StatePresets: [{StateID: Locked, Targets: ["#Locked"]}, {StateID: ReadyForConstruction, Targets: []},
                   {StateID: UnderConstruction, Targets: []}, {StateID: Constructed, Targets: []}]
children:
  - {name: First, components: [!CurrencyDisplay {}]}
  - {name: Second, components: [!CurrencyDisplay {}]}
  - {name: Spare, components: [!CurrencyDisplay {}]}
  - {name: Takes, components: [!Text {}]}
  - name: Locked
    components: [!ConstructionLockedView {UnlockedAtStageText: "#AtStage", LockedWithStageToggle: "#"}, !ToggleObject {OnObject: "#AtStage"}]
    children: [{name: AtStage, active: false, components: [!Text {}]}])");
    panel.GetComponent<ABaseBuildingDisplay>()->DisplayObject(&building);

    EXPECT_EQ(panel.GetComponent<AMultiStateBehaviour>()->CurrentState(), "Locked");
    const auto price = [&](const char* slot) {
        return panel.Find(slot)->GetComponent<CurrencyDisplay>()->CurrentAmount();
    };
    // Slots are filled in the order of the authored price: Coins in the first, Gems in the second,
    // and the third is left over.
    EXPECT_EQ(price("First").GetValue<int>(), 60);
    EXPECT_EQ(price("Second").CurrencyDefinition(), Assets::Load<ABaseCurrencyDefinition>("Money/Gems"));
    EXPECT_FALSE(panel.Find("Spare")->ActiveSelf());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "a spare slot is no mistake";
    EXPECT_EQ(panel.Find("Takes")->GetComponent<Text>()->GetText(), "1.02:03:04") << "without a formatter";
    EXPECT_TRUE(panel.Find("Locked/AtStage")->ActiveSelf());
    // The requirement is authored with stage index 4, and the view adds 1.
    EXPECT_EQ(panel.Find("Locked/AtStage")->GetComponent<Text>()->GetText(), "5")
        << "stages count from 1 for the player";
    building.Terminate();
}

// The map hears of a construction badge only when it turns on or off.
TEST_F(BuildingModulesTest, TheConstructionBadgeTellsItsListenersOfEachChangeOnly) {
    const auto construction = New<ConstructionModule>();
    int told = 0;
    construction->NotificationStateChanged.AddListener(construction.Get(), [&] { ++told; });
    // Starting from off, the calls go on, repeat, off, repeat, on. The two repeats are silent,
    // which leaves three notices.
    for (const bool enabled : {true, true, false, false, true}) construction->SetIsNotificationEnabled(enabled);
    EXPECT_EQ(told, 3);
    EXPECT_TRUE(construction->IsNotificationEnabled());
}

TEST_F(BuildingModulesTest, AGeneratorsLevelsPickTheirConfigAndTheFirstLevelThatHoldsASlot) {
    auto& generator = *Building(R"([!UpgradingModule {}, !CurrencyGeneratorModule {Upgrades: [
        {GenerationTime: 60, StorageLimit: 2}, {GenerationTime: 120, StorageLimit: 2}, {GenerationTime: 180, StorageLimit: 4}]}])")
                           .TryGetBuildingModule<CurrencyGeneratorModule>();
    // Slot indexes start at 0 and levels at 1. A level holds a slot when its StorageLimit is
    // greater than the index: slot 2 does not fit the limit of 2 at levels 1 and 2, so it needs
    // level 3 with its limit of 4. Slot 4 fits no level and gives -1.
    const std::pair<int, int> required[] = {{0, 1}, {1, 1}, {2, 3}, {3, 3}, {4, -1}};
    for (const auto& [index, level] : required) EXPECT_EQ(generator.GetRequiredLevelForStorage(index), level) << index;
    EXPECT_EQ(generator.MaxUnlockableStorage(), 4);
    // Levels outside the list take the nearest entry: 0 uses the first and 9 uses the third, so no
    // level reads past the configuration.
    const std::pair<int, int> seconds[] = {{0, 60}, {1, 60}, {2, 120}, {3, 180}, {9, 180}};
    for (const auto& [level, time] : seconds) {
        EXPECT_EQ(generator.GetUpgradeTime(level), TimeSpan::FromSeconds(time)) << "level " << level;
    }

    auto& unconfigured =
        *Building("[!UpgradingModule {}, !CurrencyGeneratorModule {}]").TryGetBuildingModule<CurrencyGeneratorModule>();
    // With no upgrades at all there is no nearest entry, so both getters fall back to zero and
    // warn. The matcher checks the text of the warnings, not how many there are.
    EXPECT_EQ(unconfigured.GetStorageLimit(1), 0);
    EXPECT_EQ(unconfigured.GetUpgradeTime(1), TimeSpan());
    EXPECT_THAT(TakeWarnings(), testing::Each("No upgrades defined for CurrencyGeneratorBuildingModule."));
}

// A construction badge belongs to the map's holder of badges, so it never lights the building's own.
TEST_F(BuildingModulesTest, ABuildingsBadgeListensOnlyToModulesThatShowOnTheBuilding) {
    SceneObject& object =
        Spawn("components: [!BuildingNotificationDisplay {IsNotificationEnabled: '#'}, !ToggleObject {}]");
    auto& toggle = *object.GetComponent<AToggleableBehaviour>();
    toggle.SetState(true, true);
    BuildingDefinition& building =
        Building("[!ConstructionModule {}, !UpgradingModule {}, !CurrencyGeneratorModule {}]");
    // Enabled before the building is shown, so this covers what the display reads when it is given
    // a building, not a later change.
    building.TryGetBuildingModule<ConstructionModule>()->SetIsNotificationEnabled(true);
    object.GetComponent<ABaseBuildingDisplay>()->DisplayObject(&building);
    EXPECT_FALSE(toggle.State());
}

TEST_F(BuildingModulesTest, ALevelToggleSwitchesOnEveryEntryFromItsLevelOn) {
    SceneObject& object = Spawn(R"(components:
  - !TotalLevelObjectToggle {LevelObjects: [{Level: 0, ActiveObjects: ['#Zero']}, {Level: 2, ToggleableBehaviour: '#Two', ActiveObjects: ['#Gate']}]}
children: [{name: Zero}, {name: Two, components: [!ToggleObject {}]}, {name: Gate}])");
    auto& toggle = *object.GetComponent<ALevelObjectToggle>();
    const auto active = [&](const std::string& name) { return object.Find(name)->ActiveSelf(); };
    auto& two = *object.Find("Two")->GetComponent<AToggleableBehaviour>();
    // Zero has level 0 and is reached at once, while Gate, which starts active, must be switched
    // off by this call.
    toggle.SetLevel(0);
    EXPECT_TRUE(active("Zero")) << "the test is at least";
    EXPECT_FALSE(active("Gate"));
    EXPECT_FALSE(two.State());
    toggle.SetLevel(2);
    EXPECT_TRUE(active("Gate"));
    EXPECT_TRUE(two.State());
    // Going back down must undo the level-2 entry, so each call has to set every entry on or off
    // by its own level rather than only switch on the newly reached ones.
    toggle.SetLevel(1);
    EXPECT_TRUE(active("Zero"));
    EXPECT_FALSE(active("Gate"));
}

}  // namespace
}  // namespace Entities
