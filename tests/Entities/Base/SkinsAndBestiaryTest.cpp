/*
 * Tests the skin modules and the bestiary through their services, their windows and the save file,
 * mostly without a battle. The fixture reaches the modules and assets by name, claims skins
 * through the game's reward claimer and can put in a small bestiary with round thresholds. Content
 * has to be added before Boot(), and most tests then act on a module and read its state, its
 * signals or the text on screen. Logged errors and warnings are taken from a buffer and often
 * matched exactly, so what a refusal says is part of what is checked. The last two tests need no
 * running game: one works on the save nodes alone, the other on number formatting.
 */
#include "Engine/Application/Application.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Storage/Files.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Entities/Base/Bestiary/BestiaryManager.h"
#include "Entities/Base/Bestiary/Views/BestiaryViews.h"
#include "Entities/Base/MapBuildingManager.h"
#include "Entities/Base/Modules/ConstructionModule.h"
#include "Entities/Base/Skins/BuildingSkinManager.h"
#include "Entities/Base/Skins/BuildingSkinRewards.h"
#include "Entities/Base/Skins/MainBuildingSkinModule.h"
#include "Entities/Base/Skins/Views/SkinViews.h"
#include "Entities/Base/Skins/WallSkinModule.h"
#include "Entities/GameTest.h"
#include "Entities/Level/Units/EnemyClassDefinition.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Modifiers/ModifierKinds.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Saving/Storage/SaveWriter.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Support/EngineTest.h"

namespace Entities {
namespace {

using testing::HasSubstr;

/// The skin modules and the bestiary of the running game, on its own content unless a test stands in for some.
class SkinsAndBestiaryTest : public GameTest {
public:
    // This and the accessors below look the service up on each call, so they also give the right
    // object after a restart.
    static BuildingSkinManager& Skins() { return *AGame::Service<BuildingSkinManager>(); }
    static MainBuildingSkinModule& Hall() { return *Skins().TryGetModule<MainBuildingSkinModule>(); }
    static WallSkinModule& Wall() { return *Skins().TryGetModule<WallSkinModule>(); }
    static BestiaryManager& Bestiary() { return *AGame::Service<BestiaryManager>(); }
    static Ref<ABaseSkinDefinition> Skin(const std::string& name) {
        return Assets::Load<ABaseSkinDefinition>("Base/Skins/" + name);
    }
    static Ref<ASkinTalentDefinition> Talent(const std::string& name) {
        return Assets::Load<ASkinTalentDefinition>("Base/Skins/" + name);
    }
    static Ref<EnemyDefinition> Enemy(const std::string& name) {
        return Assets::Load<EnemyDefinition>("Enemies/" + name);
    }
    static int Coins() {
        return AGame::Service<ICurrencyManager>()
            ->GetCurrencyPocket(Assets::Load<ABaseCurrencyDefinition>("Currencies/Coins"))
            ->Value();
    }
    static void SetCoins(int amount) {
        // Replaces the balance and does not add to it, so a test can hold a price exactly or miss
        // it by one.
        AGame::Service<ICurrencyManager>()->SetCurrency(
            {Assets::Load<ABaseCurrencyDefinition>("Currencies/Coins"), static_cast<double>(amount)});
    }
    /// The progress file as it stands once every pending write has landed.
    static std::string WrittenProgress() {
        // Saves are written in the background. Without the flush, the file read here could be
        // older than the state under test.
        SaveWriter::Instance().Flush();
        for (const auto& file : Files::ListRecursive(Application::SaveDirectory())) {
            // Matches by file name in any subfolder and takes the first hit.
            if (file.stem() == "progress") return Files::Read(file).value_or("");
        }
        // No file and an unreadable file look the same to the caller: an empty string.
        return std::string();
    }
    // Returns false when the claimer refuses the reward, as it does for a skin that no module
    // takes.
    static bool ClaimSkin(const Ref<ABaseSkinDefinition>& skin) {
        const auto reward = New<BuildingSkinRewardInstance>(skin);
        return AGame::Service<IGlobalRewardClaimer>()->TryClaimSilently(*reward).Success;
    }
    /// The normal creatures' thresholds are 10, 20 and 30 kills, and the elite's only tier pays a skin that no module
    /// takes, so that its claim is always refused.
    void UseTestBestiary() {
        // Call this before Boot(). The thresholds count from one tier to the next, so the totals
        // are 10, 30 and 60. The bundle holds a single record, at index 0, and the second tier
        // pays its 5 coins as well.
        AddContent("Base/Bestiary", R"(assets:
  Config: !BestiaryConfig
    Groups:
      - EnemyClassDefinition: EnemyClasses/Normal
        RequiredKillsForReward: [10, 20, 30]
        KillRewards: !TieredBundleDefinition
          UniqueID: TestBestiary
          Records: [{Index: 0, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 5}}]
      - EnemyClassDefinition: EnemyClasses/Elite
        RequiredKillsForReward: [1]
        KillRewards: !TieredBundleDefinition
          UniqueID: TestBestiaryElite
          Records: [{Index: 0, Preset: !BuildingSkinRewardPreset {skin: Base/Skins/Unworn}}]
  Unworn: !InvalidatedSkinDefinition {UniqueID: Unworn}
)");
        // Both the reward preset above and Skin("Unworn") find the skin under this path.
        AddContent("Base/Skins/Unworn", "!InvalidatedSkinDefinition {UniqueID: Unworn}");
    }
};

// Walks stonework up its whole price list, trying each step one coin short and then with the exact
// price.
TEST_F(SkinsAndBestiaryTest, ATalentClimbsToOneMoreLevelThanItHasPricesAndPaysEachStepOnce) {
    Boot();
    WallSkinModule& wall = Wall();
    const Ref<ASkinTalentDefinition> stonework = Talent("Stonework");
    EXPECT_EQ(wall.GetTalentMaxLevel(*stonework), 4) << "three prices";
    int skinChanges = 0, modifierUpdates = 0;
    const auto counter = New<Object>();
    wall.SkinChangedSignal.AddListener(counter, [&] { ++skinChanges; });
    wall.ModifiersUpdatedSignal.AddListener(counter, [&](IModifierProvider&) { ++modifierUpdates; });
    struct Step {
        int Level;
        std::optional<int> Price;
    };
    // Each step holds the level before the upgrade and the price of leaving it. Level 4 has no
    // price, which is how the top is recognised.
    for (const Step& step : {Step{1, 300}, Step{2, 700}, Step{3, 1500}, Step{4, std::nullopt}}) {
        ASSERT_EQ(wall.GetTalentLevel(*stonework), step.Level);
        const std::optional<CurrencyAmount> cost = wall.TryGetUpgradeCost(*stonework);
        ASSERT_EQ(cost.has_value(), step.Price.has_value()) << "level " << step.Level;
        // At the top there is nothing to pay, so the loop ends before the price is dereferenced.
        if (!cost) break;
        EXPECT_EQ(cost->GetValue<int>(), *step.Price);
        SetCoins(*step.Price - 1);
        EXPECT_FALSE(wall.TryUpgradeTalent(*stonework)) << "one coin short";
        // A refused upgrade must leave the level where it was.
        EXPECT_EQ(wall.GetTalentLevel(*stonework), step.Level);
        SetCoins(*step.Price);
        EXPECT_TRUE(wall.TryUpgradeTalent(*stonework));
        // Starting from the exact price, zero shows that it was taken once and in full.
        EXPECT_EQ(Coins(), 0);
    }
    EXPECT_EQ(skinChanges, 0) << "an upgrade changes what the wall gives, not which skin it wears";
    // One for each of the three paid steps. The three refused attempts must announce nothing.
    EXPECT_EQ(modifierUpdates, 3);
    // More than any step costs, so the refusal below cannot be for lack of money.
    SetCoins(5000);
    EXPECT_FALSE(wall.TryUpgradeTalent(*stonework)) << "at the top";
    EXPECT_EQ(Coins(), 5000);
    EXPECT_TRUE(wall.IsMaxLevel(*stonework));

    // Levels belong to the talent: the frost wall shows stonework at the level the stone wall raised it to.
    ASSERT_TRUE(ClaimSkin(Skin("FrostWall")));
    wall.SetSelectedSkin(Skin("FrostWall"));
    EXPECT_EQ(wall.GetTalentLevel(*stonework), 4);
    Play().RunFrames(2);
    Restart();
    EXPECT_EQ(Wall().GetTalentLevel(*stonework), 4);
    // Rime was never raised, so it starts at 1 and has not taken over stonework's level.
    EXPECT_EQ(Wall().GetTalentLevel(*Talent("Rime")), 1);
}

// A talent's modifiers carry its id: a plain one takes its value from the talent's level, a scaling one takes the
// talent level's entry at the wall's level. A level past the authored entries gives nothing and says which.
TEST_F(SkinsAndBestiaryTest, EachTalentKindReadsItsEntryForTheLevelAndNamesTheLevelItLacks) {
    Boot();
    // Returns -1 for an empty list or for a modifier of another kind, so a wrong result shows up
    // as a failed comparison and not as a crash.
    const auto value = [](const ModifierList& modifiers) {
        EXPECT_EQ(modifiers.size(), 1u);
        const auto* modifier = modifiers.empty() ? nullptr : Cast<IModifier<float>>(modifiers.front().Get());
        return modifier ? modifier->Value() : -1.0f;
    };
    const auto* stonework = Cast<ITalentWithModifier>(Talent("Stonework").Get());
    const auto* rampart = Cast<ITalentWithModifier>(Talent("Rampart").Get());
    ASSERT_TRUE(stonework && rampart);

    // The first argument is the talent's level and the second the wall's: 25 + 2 * 25 = 75 at
    // talent level 3.
    EXPECT_EQ(value(stonework->GetModifiersForLevel(3, 1)), 75) << "25 and 25 for each level after the first";
    EXPECT_EQ(value(stonework->GetModifiersForLevel(3, 9)), 75) << "the wall's level plays no part";
    EXPECT_EQ(value(rampart->GetModifiersForLevel(2, 3)), 60) << "the second entry, at the wall's third level";
    // One wall level more adds 20, which fits 20 for each level of the wall: 3 * 20 = 60 and 4 *
    // 20 = 80.
    EXPECT_EQ(value(rampart->GetModifiersForLevel(2, 4)), 80);
    EXPECT_EQ(rampart->GetModifiersForLevel(2, 3).front()->ID(), "Rampart");

    // Level 5 lies past the last authored entry. The result is empty, and the talent names the
    // missing level in an error.
    EXPECT_TRUE(rampart->GetModifiersForLevel(5, 3).empty());
    auto* defiance = Cast<ModBehaviourTalentDefinition>(Talent("Defiance").Get());
    ASSERT_TRUE(defiance);
    // Level 4 is the last with a behaviour, so this call and the next stand on either side of the
    // limit.
    EXPECT_TRUE(defiance->GetModBehaviourInstance(4));
    EXPECT_FALSE(defiance->GetModBehaviourInstance(5));
    // Matched exactly and in order, which also shows that the valid reads above logged nothing.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Modifier for talent level 5 is not set for talent Rampart",
                                                   "ModBehaviour for level 5 is not set for talent Defiance"));
}

// What stops an upgrade is told: a price that cannot be paid, then the top level.
TEST_F(SkinsAndBestiaryTest, ARefusedTalentUpgradeSaysWhy) {
    Boot();
    const Ref<ASkinTalentDefinition> stonework = Talent("Stonework");
    SetCoins(0);
    EXPECT_FALSE(Wall().TryUpgradeTalent(*stonework));
    SetCoins(100000);
    // The three steps cost 300 + 700 + 1500 = 2500, far below the balance, so what ends this loop
    // is the top level and not the price.
    while (Wall().TryUpgradeTalent(*stonework)) {
    }
    const std::vector<std::string> warnings = TakeWarnings();
    // Looks for the message among all warnings since the boot, as others may have been logged too.
    EXPECT_THAT(warnings, testing::Contains(HasSubstr("Not enough currency to upgrade talent Stonework.")));
    EXPECT_THAT(warnings, testing::Contains(HasSubstr("Talent Stonework is already at max level.")));
}

// Keeps a running count of the hall's announcements, so each block shows how many changes its own
// calls cause.
TEST_F(SkinsAndBestiaryTest, OnlyAnOwnedSkinOfTheModulesKindIsWornAndEachChangeIsAnnouncedOnce) {
    Boot();
    MainBuildingSkinModule& hall = Hall();
    int changes = 0;
    const auto counter = New<Object>();
    hall.SkinChangedSignal.AddListener(counter, [&] { ++changes; });
    const auto offer = Assets::Load<BuildingSkinOfferProvider>("Base/Skins/EmberHallOffer");
    EXPECT_TRUE(offer->IsAvailable());

    // Refused because the skin is not unlocked. The error check further down expects only the wall
    // skin's message, so this refusal must not log an error.
    hall.SetSelectedSkin(Skin("EmberHall"));
    EXPECT_EQ(hall.SelectedSkin(), Skin("LanternHall")) << "not owned";
    // A wall skin is of the wrong kind for the hall, and that is reported as an error.
    hall.SetSelectedSkin(Skin("FrostWall"));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("Skin FrostWall is not valid for this module")));
    hall.SetSelectedSkin(Skin("LanternHall"));
    EXPECT_EQ(changes, 0) << "refusals and the worn skin change nothing";

    ASSERT_TRUE(ClaimSkin(Skin("EmberHall")));
    // The claim announces the new skin although the hall still wears the old one.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(Wall().IsValidSkin(*Skin("FrostWall")));
    EXPECT_FALSE(Wall().Data()->IsSkinUnlocked(Skin("EmberHall").Get())) << "a hall skin is the hall's alone";
    hall.UnlockSkin(Skin("EmberHall"));
    EXPECT_EQ(changes, 2) << "owned already, and still announced";
    // The lantern hall and the ember hall. A repeated unlock does not list the skin twice.
    EXPECT_EQ(hall.Data()->UnlockedSkins().size(), 2u);
    Play().RunFrames(2);
    EXPECT_FALSE(offer->IsAvailable()) << "its offer goes once it is owned";

    EXPECT_TRUE(hall.ShouldDisplayEquipNotification(Skin("EmberHall").Get()));
    hall.SetSelectedSkin(Skin("EmberHall"));
    hall.SetSelectedSkin(Skin("LanternHall"));
    // Two from the unlocks and one for each of the two selections.
    EXPECT_EQ(changes, 4);
    // The notice depends on whether the skin was ever worn, not on whether it is worn now.
    EXPECT_FALSE(hall.ShouldDisplayEquipNotification(Skin("EmberHall").Get())) << "worn once is enough";
}

// Compares a skin without modifier templates with one that has a template, to fix what the hall
// adds by itself and where in the list it goes.
TEST_F(SkinsAndBestiaryTest, AHallSkinDeliversFreshCopiesOfItsModifiersWithItsHeroPowerLastUnderItsOwnId) {
    Boot();
    MainBuildingSkinModule& hall = Hall();
    // Accepts only a flat hero power modifier in the last place and gives -1 for everything else,
    // so both kind and position are checked at once.
    const auto heroPower = [](const ModifierList& modifiers) {
        const auto* power = modifiers.empty() ? nullptr : dynamic_cast<HeroPowerModifier*>(modifiers.back().Get());
        return power && power->GetType() == ValueScalingType::Flat ? power->Value() : -1.0f;
    };
    const ModifierList lantern = hall.GetCurrentModifiers();
    ASSERT_EQ(lantern.size(), 1u) << "a skin with no templates still brings its hero power";
    EXPECT_EQ(heroPower(lantern), 100);

    ASSERT_TRUE(ClaimSkin(Skin("EmberHall")));
    hall.SetSelectedSkin(Skin("EmberHall"));
    const ModifierList ember = hall.GetCurrentModifiers();
    // The skin's own damage modifier comes first, then the hero power that the hall adds.
    ASSERT_EQ(ember.size(), 2u);
    EXPECT_TRUE(dynamic_cast<DamageModifier*>(ember[0].Get()));
    EXPECT_EQ(heroPower(ember), 150);
    for (const Ref<IModifier<>>& modifier : ember) {
        EXPECT_EQ(modifier->ID(), "EmberHall");
        // The cast makes both sides the same interface pointer, so the comparison asks whether the
        // hall is the source.
        EXPECT_EQ(modifier->Provider().Get(), static_cast<IModifierProvider*>(&hall));
    }
    // The earlier list is still held here, so an equal pointer could only mean that the hall
    // handed out the same object again.
    EXPECT_NE(hall.GetCurrentModifiers()[0], ember[0]) << "every call builds its own";
}

// A wall skin stirs the hall skin's requirement without meeting it; the building it locks waits on.
TEST_F(SkinsAndBestiaryTest, ABuildingLockedByAHallSkinWaitsThroughWallSkinsAndUnlocksWithIt) {
    // Adds a building that is not among the map's presets, with only a construction module that
    // waits for the ember hall.
    AddContent("Test/Shrine", R"(assets:
  Shrine: !BuildingDefinition
    UniqueID: Shrine
    BuildingModules:
      - !ConstructionModule {UnlockRequirement: !BuildingSkinOwnedRequirement {SkinDefinition: Base/Skins/EmberHall}}
)");
    Boot();
    BuildingDefinition& shrine = *Assets::Load<BuildingDefinition>("Test/Shrine/Shrine");
    // The map does not know this building, so the test starts it by hand with save data from the
    // map. Terminate() at the end is the counterpart.
    shrine.Initialize(AGame::Service<MapBuildingManager>()->Data().GetOrCreateData(shrine));
    auto& construction = *shrine.TryGetBuildingModule<ConstructionModule>();
    const IRequirement& owned = *construction.UnlockRequirement();
    EXPECT_EQ(construction.CurrentState(), ConstructionState::Locked);

    ASSERT_TRUE(ClaimSkin(Skin("FrostWall")));
    // The claim raises the signal that the requirement listens to, so it is evaluated anew and
    // must still say no.
    EXPECT_FALSE(owned.Evaluate()) << "the wall's skins are not the hall's";
    EXPECT_EQ(construction.CurrentState(), ConstructionState::Locked);

    ASSERT_TRUE(ClaimSkin(Skin("EmberHall")));
    EXPECT_TRUE(owned.Evaluate());
    // The state follows within the claim; no frame is run first.
    EXPECT_EQ(construction.CurrentState(), ConstructionState::ReadyForConstruction);
    shrine.Terminate();
}

TEST_F(SkinsAndBestiaryTest, ASkinPickedInTheSelectorIsAskedOfTheModuleWhichRefusesALockedOne) {
    Boot();
    const Ref<WindowDetail> window = Assets::Load<WindowDefinition>("Base/SkinWindows/Wall")->OpenWindow();
    // The window's controller arrives some frames after the request. The result of this wait is
    // not looked at, because the assertion below checks for the controller itself.
    Play().RunUntil([&] { return window->GetWindowController() != nullptr; });
    ASSERT_TRUE(window->GetWindowController());
    auto& selector = *window->GetWindowController()->Owner().GetComponentInChildren<SkinSelectorView>();
    // Throws away the warnings logged so far, so that the exact match below sees the refusal
    // alone.
    TakeWarnings();

    // Sends the view's signal directly, which tests the path from the selector to the module
    // without needing a particular button.
    selector.SkinSelectedSignal.Dispatch(Skin("FrostWall"));
    EXPECT_EQ(Wall().SelectedSkin(), Skin("StoneWall"));
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre(HasSubstr("Skin FrostWall is not unlocked")));

    ASSERT_TRUE(ClaimSkin(Skin("FrostWall")));
    selector.SkinSelectedSignal.Dispatch(Skin("FrostWall"));
    // The same signal now goes through, so it was the missing unlock that stopped it the first
    // time.
    EXPECT_EQ(Wall().SelectedSkin(), Skin("FrostWall"));
    window->GetWindowController()->CloseWindow();
}

// Every choice is given its skin's offer; the choice itself shows the offer only while the skin is missing.
TEST_F(SkinsAndBestiaryTest, AClaimedSkinShowsAsOwnedAndNewInTheSelectorUntilItIsWorn) {
    // Follows the frost wall's choice from for sale to owned, worn and taken off again, and reads
    // the map's badge at each stage.
    Boot();
    const Ref<WindowDetail> window = Assets::Load<WindowDefinition>("Base/SkinWindows/Wall")->OpenWindow();
    Play().RunUntil([&] { return window->GetWindowController() != nullptr; });
    ASSERT_TRUE(window->GetWindowController());
    auto& selector = *window->GetWindowController()->Owner().GetComponentInChildren<SkinSelectorView>();
    Play().RunFrames(2);
    // Collects the displays again on each call, so it stays right if the selector rebuilds them.
    // Index 0 is the stone wall and 1 the frost wall.
    const auto choice = [&](int index) -> SceneObject& {
        return selector.Owner().GetComponentsInChildren<BaseSkinDisplay>()[index]->Owner();
    };
    const auto mark = [&](int index, const char* name) {
        return choice(index).Find(std::string("Marks/") + name)->GetComponent<AToggleableBehaviour>()->State();
    };
    // Asks for visibility through all parents: the offer itself may stay switched on while the
    // group around it is hidden.
    const auto offerShown = [&](int index) { return choice(index).Find("State/ForSale/Offer")->ActiveInHierarchy(); };
    ASSERT_EQ(selector.Owner().GetComponentsInChildren<BaseSkinDisplay>().size(), 2u) << "stone, then frost";
    // The wall's badge on the map says the same as the selector's "New" mark.
    ASSERT_TRUE(Wall().AssociatedBuilding());
    // The badge sits on the wall's building and not in the window, so it shows that both read the
    // same state.
    const auto* badge = Wall().AssociatedBuilding()->TryGetBuildingModule<BuildingSkinNotificationModule>();
    ASSERT_TRUE(badge);
    EXPECT_FALSE(badge->IsNotificationEnabled()) << "the default skin is worn from the first start";

    EXPECT_FALSE(mark(1, "Owned"));
    EXPECT_TRUE(mark(1, "HasOffer"));
    EXPECT_TRUE(offerShown(1));

    ASSERT_TRUE(ClaimSkin(Skin("FrostWall")));
    // The marks are read after a frame, which gives the window time to take in the change.
    Play().RunFrames(1);
    EXPECT_TRUE(mark(1, "Owned"));
    EXPECT_TRUE(mark(1, "New"));
    EXPECT_TRUE(badge->IsNotificationEnabled());
    EXPECT_FALSE(mark(1, "Worn"));
    EXPECT_TRUE(mark(1, "HasOffer")) << "an owned skin keeps its offer";
    EXPECT_FALSE(offerShown(1)) << "but the choice shows how to wear it instead";

    selector.SkinSelectedSignal.Dispatch(Skin("FrostWall"));
    Play().RunFrames(1);
    EXPECT_TRUE(mark(1, "Worn"));
    EXPECT_FALSE(mark(1, "New"));
    // Only one choice may carry the worn mark, so it has to leave the stone wall.
    EXPECT_FALSE(mark(0, "Worn"));
    EXPECT_FALSE(badge->IsNotificationEnabled());
    // Going back to the stone wall separates "worn now" from "ever worn" for the frost wall.
    selector.SkinSelectedSignal.Dispatch(Skin("StoneWall"));
    Play().RunFrames(1);
    EXPECT_FALSE(mark(1, "New")) << "a skin worn once is new no more";
    EXPECT_FALSE(badge->IsNotificationEnabled());
    window->GetWindowController()->CloseWindow();
}

// The wall window lists the worn skin's talents, one tile each, and hides the tiles that a skin with fewer leaves over.
// The talent window shows the talent at its level and the next, also past the top, where it offers no upgrade.
TEST_F(SkinsAndBestiaryTest, TheWallWindowShowsTheWornSkinsTalentsAndTheTalentWindowTheNextLevelEvenPastTheTop) {
    Boot();
    const Ref<WindowDetail> window = Assets::Load<WindowDefinition>("Base/SkinWindows/Wall")->OpenWindow();
    // Waits until the window is fully open and not just for its controller, since the tiles and
    // texts are read straight away.
    ASSERT_TRUE(Play().RunUntil([&] { return window->State() == WindowState::Opened; }));
    SceneObject& talents = window->GetWindowController()->Owner().GetComponentInChildren<TalentListDisplay>()->Owner();
    // Finds active tiles only, so hidden ones do not count here.
    const auto tiles = [&] { return talents.GetComponentsInChildren<TalentButtonController>(); };
    const auto text = [](const TalentButtonController* tile, const char* path) {
        return tile->Owner().Find(path)->GetComponent<Text>()->GetText();
    };
    const int wallLevel = Wall().BuildingLevel();
    ASSERT_LT(wallLevel, 3) << "the stone wall's second talent is still locked";

    // The base's health, as a battle would start it: its own and what the worn skin adds at the wall's level.
    const auto health = [&] {
        // Reads the number off the screen. The text has to begin with digits, or the conversion
        // throws.
        const auto* display = window->GetWindowController()->Owner().GetComponentInChildren<PlayerMaxHealthDisplay>();
        return std::stoi(display->Owner().Find("Value")->GetComponent<Text>()->GetText());
    };
    const int stoneHealth = health();
    EXPECT_GT(stoneHealth, 500) << "the stone wall adds to the base's own";

    ASSERT_EQ(tiles().size(), 2u) << "stonework, then defiance";
    EXPECT_EQ(tiles()[0]->Talent(), Talent("Stonework"));
    EXPECT_EQ(tiles()[1]->Talent(), Talent("Defiance"));
    // A talent is unlocked by the wall's level, and stonework needs level 1 only.
    EXPECT_EQ(tiles()[0]->Owner().Find("Marks/Unlocked")->GetComponent<AToggleableBehaviour>()->State(),
              wallLevel >= 1);
    EXPECT_FALSE(tiles()[1]->Owner().Find("Marks/Unlocked")->GetComponent<AToggleableBehaviour>()->State());
    // A locked tile shows the wall level that it waits for.
    EXPECT_EQ(text(tiles()[1], "Face/Locked/Row/Level"), "3");
    EXPECT_EQ(text(tiles()[0], "Face/Level/Value"), "1");

    ASSERT_TRUE(ClaimSkin(Skin("FrostWall")));
    Wall().SetSelectedSkin(Skin("FrostWall"));
    Play().RunFrames(1);
    // The list grows by a tile for the third talent while the window stays open.
    ASSERT_EQ(tiles().size(), 3u);
    EXPECT_EQ(tiles()[2]->Talent(), Talent("Rampart"));
    EXPECT_GT(health(), stoneHealth) << "the frost wall gives more";
    Wall().SetSelectedSkin(Skin("StoneWall"));
    Play().RunFrames(1);
    ASSERT_EQ(tiles().size(), 2u) << "the third tile is hidden";
    EXPECT_EQ(health(), stoneHealth) << "a skin's health replaces the last one's";
    EXPECT_EQ(tiles()[1]->Talent(), Talent("Defiance"));
    // The third tile is still there but inactive, so going back to a shorter list hides tiles and
    // does not destroy them.
    EXPECT_EQ(talents.GetComponentsInChildren<TalentButtonController>(Inactive::Include).size(), 3u);
    // Taken before the close is asked for, so the wait covers the whole closing.
    const auto wallClosed = window->WaitForClosed();
    window->GetWindowController()->CloseWindow();
    ASSERT_TRUE(Play().RunUntil([&] { return wallClosed.IsDone(); }));

    const Ref<ASkinTalentDefinition> stonework = Talent("Stonework");
    // Opens the talent window and waits until it can be read. EXPECT is used because ASSERT cannot
    // return from a lambda that has a result.
    const auto openTalent = [&] {
        const Ref<WindowDetail> talentWindow = Assets::Load<WindowDefinition>("Base/SkinWindows/Talent")
                                                   ->OpenWindow(New<TalentUpgradeWindowContext>(stonework));
        EXPECT_TRUE(Play().RunUntil([&] { return talentWindow->State() == WindowState::Opened; }));
        return talentWindow;
    };
    // The level now and the level after, as the window writes them.
    const auto levels = [](const Ref<WindowDetail>& talentWindow) {
        // The first display shows the present level and the second the one after it, so a talent
        // at level 1 reads "1/2".
        const auto shown = talentWindow->GetWindowController()->Owner().GetComponentsInChildren<SkinTalentDisplay>();
        // A wrong number of displays comes back as text, which makes the caller's comparison fail
        // with a readable message.
        if (shown.size() != 2) return std::string("two displays expected");
        return shown[0]->Owner().Find("Level/Value")->GetComponent<Text>()->GetText() + "/" +
               shown[1]->Owner().Find("Level/Value")->GetComponent<Text>()->GetText();
    };
    // Finds an object in the talent window by name. It climbs two parents up from the first level
    // display and searches from there, so it depends on how deep the displays are nested.
    const auto named = [](const Ref<WindowDetail>& talentWindow, const std::string& name) -> SceneObject& {
        const SceneObject& levels =
            talentWindow->GetWindowController()->Owner().GetComponentInChildren<SkinTalentDisplay>()->Owner();
        return *levels.Parent()->Parent()->Find(name);
    };
    const auto upgrade = [&](const Ref<WindowDetail>& talentWindow) {
        named(talentWindow, "Upgrade").GetComponent<Button>()->Press();
    };

    // Exactly the price of the step from level 1 to 2.
    SetCoins(300);
    Ref<WindowDetail> talentWindow = openTalent();
    EXPECT_EQ(levels(talentWindow), "1/2");
    const auto talentClosed = talentWindow->WaitForClosed();
    upgrade(talentWindow);
    // The upgrade happens within the button press; no frame is needed.
    EXPECT_EQ(Wall().GetTalentLevel(*stonework), 2);
    EXPECT_TRUE(talentWindow->IsClosingOrClosed()) << "a paid upgrade closes the window";
    ASSERT_TRUE(Play().RunUntil([&] { return talentClosed.IsDone(); }));

    SetCoins(100000);
    // Climbs the remaining steps, 700 and 1500, without the window.
    while (Wall().TryUpgradeTalent(*stonework)) {
    }
    ASSERT_TRUE(Wall().IsMaxLevel(*stonework));
    talentWindow = openTalent();
    // There is no level 5 to buy, yet the second display still counts one further.
    EXPECT_EQ(levels(talentWindow), "4/5");
    EXPECT_FALSE(named(talentWindow, "Upgrade").ActiveInHierarchy()) << "no price past the top";
    EXPECT_TRUE(named(talentWindow, "Highest").ActiveInHierarchy());
    talentWindow->GetWindowController()->CloseWindow();
}

// Tries the refusal twice, first through the global claimer and then on the skin claimer alone,
// since each reports it in its own words.
TEST_F(SkinsAndBestiaryTest, ASkinThatNoModuleTakesIsRefusedAndUnlocksNothing) {
    UseTestBestiary();
    Boot();
    const Ref<ABaseSkinDefinition> unworn = Skin("Unworn");
    ASSERT_TRUE(unworn);
    EXPECT_FALSE(ClaimSkin(unworn));
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Unable to claim entire reward")));
    // Each module still owns just the skin it started with, so the refused one was not stored
    // anywhere.
    EXPECT_EQ(Hall().Data()->UnlockedSkins().size(), 1u);
    EXPECT_EQ(Wall().Data()->UnlockedSkins().size(), 1u);
    BuildingSkinRewardClaimer claimer;
    const auto reward = New<BuildingSkinRewardInstance>(unworn);
    const auto context = New<ClaimResultContext>();
    // Goes through the interface, as TryClaim() is offered there.
    EXPECT_FALSE(static_cast<IRewardClaimer&>(claimer).TryClaim(*reward, *context));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("No skin module takes the skin Unworn")));
}

// An offer can be asked for its definition more than once. The definitions must share one
// generator with a stable save id, and what it generates must be the skin on offer.
TEST_F(SkinsAndBestiaryTest, ASkinOfferPaysAGeneratorOfItsSkinThatItMakesOnceUnderItsOwnId) {
    Boot();
    const auto offer = Assets::Load<BuildingSkinOfferProvider>("Base/Skins/FrostWallOffer");
    const Ref<OfferDefinition> first = Cast<OfferDefinition>(offer->CreateBaseDefinition());
    const Ref<OfferDefinition> again = Cast<OfferDefinition>(offer->CreateBaseDefinition());
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->OfferID(), offer->UniqueID());
    ASSERT_TRUE(first->RewardGenerator());
    // Both definitions point to the same generator object, so it is made on the first request and
    // then kept.
    EXPECT_EQ(first->RewardGenerator(), again->RewardGenerator());
    // The save id is built from the provider's own id, so two offers with different ids do not
    // share one.
    EXPECT_EQ(first->RewardGenerator()->SaveID(), offer->UniqueID() + "_RewardGenerator");
    const auto reward = Cast<BuildingSkinRewardInstance>(first->RewardGenerator()->GenerateReward());
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Skin(), Skin("FrostWall"));
}

TEST_F(SkinsAndBestiaryTest, TiersAddUpTheirThresholdsAndOnlyAPaidClaimAdvancesOne) {
    UseTestBestiary();
    Boot();
    const BestiaryGroupConfig& group = Bestiary().GetEnemyGroups().front();
    // Sums of 10, 20 and 30 up to each tier: 10, 10 + 20 = 30 and 30 + 30 = 60. An index before
    // the first tier or past the last gives 0.
    const std::pair<int, int> totals[] = {{-1, 0}, {0, 10}, {1, 30}, {2, 60}, {3, 0}};
    for (const auto& [tier, total] : totals) EXPECT_EQ(group.GetTotalKillsRequiredForReward(tier), total) << tier;

    const Ref<EnemyDefinition> gloom = Enemy("Gloom");
    // Compares addresses: the lookup has to return the entry in the list and not a copy.
    ASSERT_EQ(Bestiary().GetEnemyGroup(*gloom), &group);
    Bestiary().AddKills(*gloom, 35);
    // With 35 kills the first two tiers are claimed one after the other; the third needs 25 more.
    struct Claim {
        int ClaimedAfter;
        int CoinsAfter;
    };
    const int start = Coins();
    // 35 kills cover the totals of 10 and 30 but not 60, so the third claim changes neither the
    // count nor the coins.
    for (const Claim& claim : {Claim{1, start + 5}, Claim{2, start + 10}, Claim{2, start + 10}}) {
        Bestiary().TryClaimReward(gloom, nullptr);
        EXPECT_EQ(Bestiary().GetClaimedTiers(*gloom), claim.ClaimedAfter);
        EXPECT_EQ(Coins(), claim.CoinsAfter);
    }
    // 35 + 25 = 60, just enough for the last tier.
    Bestiary().AddKills(*gloom, 25);
    EXPECT_TRUE(Bestiary().HasUnclaimedRewardForGroup(group));
    Bestiary().TryClaimReward(gloom, nullptr);
    // One claim more than there are tiers. It must do nothing and log nothing.
    Bestiary().TryClaimReward(gloom, nullptr);
    EXPECT_EQ(Bestiary().GetClaimedTiers(*gloom), 3) << "all tiers";
    EXPECT_FALSE(Bestiary().HasUnclaimedRewardForGroup(group));

    // The elite's only tier pays a skin that no module takes: the refusal keeps the tier to be claimed.
    const Ref<EnemyDefinition> elite = Bestiary().GetEnemiesForGroup(Bestiary().GetEnemyGroups()[1]).front();
    Bestiary().AddKills(*elite, 1);
    Bestiary().TryClaimReward(elite, nullptr);
    // A tier counts as claimed only after its reward went through, so a refused reward can be
    // tried again later.
    EXPECT_EQ(Bestiary().GetClaimedTiers(*elite), 0);
    EXPECT_TRUE(Bestiary().HasUnclaimedRewardForGroup(Bestiary().GetEnemyGroups()[1]));
    // The one error comes from the elite's claim. The claims that were merely too early left none.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("Unable to claim entire reward")));
}

// A kill is written with the frame that makes it, so that a game that the system ends in battle keeps it.
TEST_F(SkinsAndBestiaryTest, AKillIsWrittenAtTheEndOfTheFrameThatMakesIt) {
    Boot();
    // Lets the writes that follow the start settle, so that a difference found later comes from
    // the kill.
    Play().Wait(2);
    const std::string before = WrittenProgress();
    ASSERT_FALSE(before.empty());
    Bestiary().AddKills(*Enemy("Gloom"), 1);
    Play().RunFrames(1);
    // Compared inside EXPECT_TRUE so that a failure does not print two whole save files.
    EXPECT_TRUE(WrittenProgress() != before) << "not written";
}

// A skin is mostly bought, and its store transaction is finished once the frame's writes have landed: an unlock left
// for the next pause would be lost with a game that stops first. The skin worn can wait for the pause.
TEST_F(SkinsAndBestiaryTest, AnUnlockIsWrittenWithItsFrameAndTheSkinWornAtTheNextPause) {
    Boot();
    Play().Wait(2);
    const std::string before = WrittenProgress();
    // Unlocked on the module directly, so that the skin is the only thing that changes in this
    // frame.
    Hall().UnlockSkin(Skin("EmberHall"));
    Play().RunFrames(1);
    const std::string unlocked = WrittenProgress();
    EXPECT_TRUE(unlocked != before) << "the unlock is not written";

    Hall().SetSelectedSkin(Skin("EmberHall"));
    ASSERT_EQ(Hall().SelectedSkin(), Skin("EmberHall"));
    Play().RunFrames(1);
    // This equality is deliberate: a selection alone must not cause a write of its own.
    EXPECT_TRUE(WrittenProgress() == unlocked) << "the skin worn is written before the pause";
    // Going to the background is the pause at which the rest of the progress is written.
    Play().Background();
    Play().Foreground();
    EXPECT_TRUE(WrittenProgress() != unlocked) << "the skin worn is not written at the pause";
}

// Drives a single entry card outside its window, first for a creature of a group and then for one
// without.
TEST_F(SkinsAndBestiaryTest, AnEntryShowsItsNextTierAndForAnEnemyWithoutAGroupOnlyItsKills) {
    UseTestBestiary();
    Boot();
    SceneObject& card = Instantiate(*Assets::Load<SceneObject>("Base/BestiaryWindow/Entry"));
    auto& entry = *card.GetComponent<BestiaryEntryController>();
    const auto text = [&](const std::string& path) { return card.Find(path)->GetComponent<Text>()->GetText(); };
    // Reads the object's own switch and ignores its parents, so each part of the card is judged by
    // itself.
    const auto shown = [&](const std::string& path) { return card.Find(path)->ActiveSelf(); };

    const Ref<EnemyDefinition> gloom = Enemy("Gloom");
    entry.SetEnemy(gloom);
    EXPECT_FALSE(shown("Body")) << "never met";
    // Enough for the first tier's 10 kills but not for the second's total of 30.
    Bestiary().AddKills(*gloom, 25);
    Bestiary().TryClaimReward(gloom, nullptr);
    // The card is told to read the bestiary again, as the kills and the claim were made behind its
    // back.
    entry.Refresh();
    // Thresholds 10 and 20 with 25 kills after one claim: tier 2, 15 of 20, nothing to claim.
    EXPECT_TRUE(shown("Body"));
    EXPECT_EQ(text("Body/Kills/Value"), "25");
    EXPECT_EQ(text("Body/Next/Tier/Value"), "2");
    // The 10 kills of the claimed tier are taken off: 25 - 10 = 15.
    EXPECT_EQ(text("Body/Next/Row/Progress/Count/Current"), "15");
    EXPECT_EQ(text("Body/Next/Row/Progress/Count/Required"), "20");
    EXPECT_FALSE(shown("Body/Claim"));

    // No group covers the bosses: the entry counts their kills and offers nothing.
    Ref<EnemyDefinition> found;
    // Goes through the whole list and keeps the last enemy without a group.
    for (const Ref<EnemyDefinition>& enemy : Bestiary().SortedEnemies()) {
        if (!Bestiary().GetEnemyGroup(*enemy)) found = enemy;
    }
    ASSERT_TRUE(found);
    Bestiary().AddKills(*found, 3);
    entry.SetEnemy(found);
    EXPECT_EQ(text("Body/Kills/Value"), "3");
    EXPECT_FALSE(shown("Body/Next"));
    EXPECT_FALSE(shown("Body/Claim"));
    EXPECT_FALSE(shown("Body/Done"));
    // The card was made by this test and belongs to no window, so the test has to remove it.
    card.Destroy();
}

// A tab's badge would otherwise go on promising a reward that its last claim has just taken.
TEST_F(SkinsAndBestiaryTest, AClaimFromAnEntryPutsOutItsTabsBadgeAtOnce) {
    UseTestBestiary();
    Boot();
    const Ref<EnemyClassDefinition> normal = Assets::Load<EnemyClassDefinition>("EnemyClasses/Normal");
    const Ref<EnemyDefinition> first = Bestiary().GetEnemiesForGroup(*Bestiary().GetGroupByClass(normal.Get()))[0];
    // Just the first tier, made before the window opens so that the badge has to be lit from the
    // start.
    Bestiary().AddKills(*first, 10);
    const Ref<WindowDetail> window = Assets::Load<WindowDefinition>("Base/BestiaryWindow/Window")->OpenWindow();
    Play().RunUntil([&] { return window->GetWindowController() != nullptr; });
    ASSERT_TRUE(window->GetWindowController());
    SceneObject& root = window->GetWindowController()->Owner();
    Play().RunUntil([&] { return root.GetComponentInChildren<BestiaryOverviewController>()->IsVisible(); });
    const AToggleableBehaviour* badge = nullptr;
    // The tab is recognised by its object's name; other tabs are passed over.
    for (const BestiarySelectionButton* tab : root.GetComponentsInChildren<BestiarySelectionButton>()) {
        if (tab->Owner().Name() == "Normal")
            badge = tab->Owner().Find("Marks/Unclaimed")->GetComponent<AToggleableBehaviour>();
    }
    ASSERT_TRUE(badge);
    // Must be lit before the claim, or the check that it goes out would prove nothing.
    ASSERT_TRUE(badge->State());

    BestiaryEntryController* entry = nullptr;
    for (BestiaryEntryController* each : root.GetComponentsInChildren<BestiaryEntryController>())
        if (each->Enemy() == first) entry = each;
    ASSERT_TRUE(entry);
    // Sends the signal of the card's claim button, so the claim runs through the entry's own
    // controller.
    entry->Owner().GetComponentInChildren<BestiaryEntryView>()->ClaimRewardClickedSignal.Dispatch();
    EXPECT_EQ(Bestiary().GetClaimedTiers(*first), 1);
    // No frame is run since the claim. The second tier needs 30 kills in all, so nothing else
    // keeps the badge lit.
    EXPECT_FALSE(badge->State());
    window->GetWindowController()->CloseWindow();
}

// Opens one tab after another in the same grid and reads which places exist and which of them show
// a card.
TEST_F(SkinsAndBestiaryTest, ATabFillsItsGridWithItsEnemiesAndHiddenPlacesUpToItsMinimum) {
    UseTestBestiary();
    Boot();
    const auto enemiesOf = [](const std::string& name) {
        const Ref<EnemyClassDefinition> enemyClass = Assets::Load<EnemyClassDefinition>("EnemyClasses/" + name);
        return Bestiary().GetEnemiesForGroup(*Bestiary().GetGroupByClass(enemyClass.Get()));
    };
    const std::vector<Ref<EnemyDefinition>> normals = enemiesOf("Normal"), elites = enemiesOf("Elite");
    // One kill is enough for a creature to count as met and have its card shown.
    for (const Ref<EnemyDefinition>& enemy : normals) Bestiary().AddKills(*enemy, 1);
    const Ref<WindowDetail> window = Assets::Load<WindowDefinition>("Base/BestiaryWindow/Window")->OpenWindow();
    Play().RunUntil([&] { return window->GetWindowController() != nullptr; });
    ASSERT_TRUE(window->GetWindowController());
    SceneObject& root = window->GetWindowController()->Owner();
    auto& overview = *root.GetComponentInChildren<BestiaryOverviewController>();
    Play().RunUntil([&] { return overview.IsVisible(); });
    // Whether each place in the grid shows its enemy's card, in grid order.
    const auto places = [&] {
        // A place counts if its own object is switched on, and it holds true if the card's body is
        // shown. Spare entries that are switched off are found too, but left out.
        std::vector<bool> met;
        for (const BestiaryEntryController* entry :
             root.GetComponentsInChildren<BestiaryEntryController>(Inactive::Include)) {
            if (entry->Owner().ActiveSelf()) met.push_back(entry->Owner().Find("Body")->ActiveSelf());
        }
        return met;
    };

    // The window opens on the first group's class; every normal enemy was met.
    EXPECT_EQ(places(), std::vector<bool>(std::max<size_t>(normals.size(), 6), true));

    // Three places at least for the elites, none of them met: an unmet enemy and an empty place both stay hidden.
    overview.SetCurrentClass(Assets::Load<EnemyClassDefinition>("EnemyClasses/Elite"));
    // At least three places: two elites, for example, would leave one empty. All are false, since
    // no elite was killed.
    EXPECT_EQ(places(), std::vector<bool>(std::max<size_t>(elites.size(), 3), false));

    // No group covers the bosses here: their tab shows its three places, all of them empty.
    overview.SetCurrentClass(Assets::Load<EnemyClassDefinition>("EnemyClasses/Boss"));
    EXPECT_EQ(places(), std::vector<bool>(3, false));

    // A null class is refused with an error, and the boss tab's three places stay as they were.
    overview.SetCurrentClass(nullptr);
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(
                    HasSubstr("BestiaryGroupConfig is null. Cannot set current group in BestiaryOverviewController.")));
    EXPECT_EQ(places().size(), 3u) << "a null class changes nothing";
    window->GetWindowController()->CloseWindow();
}

// An engine frees the nodes at the end, so that no later game counts them as its own.
using BuildingSkinSaveTest = Engine::EngineTest;

// Works on the save data alone, to show what happens when two kinds of module data claim the same
// id.
TEST_F(BuildingSkinSaveTest, ANodeOfAnotherKindUnderAModulesIdMakesWayForAFreshOne) {
    const auto root = New<BuildingSkinSaveData>();
    MainBuildingSkinModuleSaveData& hall =
        root->GetOrCreateModuleData<MainBuildingSkinModuleSaveData>("SkinWithTalents");
    // Asking again for the same kind returns the same node and not a new one.
    EXPECT_EQ(&root->GetOrCreateModuleData<MainBuildingSkinModuleSaveData>("SkinWithTalents"), &hall);
    // The wall's kind does not match what is stored, so a new node takes its place. The hall
    // reference above must not be used from here on.
    WallSkinSaveData& wall = root->GetOrCreateModuleData<WallSkinSaveData>("SkinWithTalents");
    EXPECT_EQ(root->ModulesData().size(), 1u);
    // The map holds the very node that was returned, so what is written to it gets saved with the
    // rest.
    EXPECT_EQ(root->ModulesData().Find("SkinWithTalents")->Get(), &wall);
}

TEST(BestiaryAffinityTest, AnAffinityIsAWholeSignedNumberWithTheMarkOfItsScaling) {
    // The first two columns are the input and the third the exact text. Fractions are multiplied
    // by 100 before they are rounded, percentages are taken as they are, and a flat number has no
    // mark.
    const std::tuple<ValueScalingType, float, std::string> cases[] = {
        {ValueScalingType::AdditiveFraction, -0.25f, "-25%"},
        {ValueScalingType::Multiplier, 2, "+2x"},
        {ValueScalingType::Flat, 0, "+0"},
        // Halves round away from zero, and a negative that rounds to nothing takes the positive form.
        {ValueScalingType::AdditivePercentage, 12.5f, "+13%"},
        {ValueScalingType::AdditiveFraction, 0.125f, "+13%"},
        {ValueScalingType::Flat, -2.5f, "-3"},
        {ValueScalingType::Flat, -0.3f, "+0"},
        {ValueScalingType::Flat, -3.6f, "-4"},
    };
    // For example, 0.125 as a fraction is 12.5 and becomes "+13%", while a flat -0.3 rounds to
    // zero and loses its minus. The halves in the table are exact in binary, so the rounding rule
    // alone decides them.
    for (const auto& [type, value, text] : cases) EXPECT_EQ(FormatAffinityValue(type, value), text) << value;
}

}  // namespace
}  // namespace Entities
