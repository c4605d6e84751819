/*
 * Checks what the player sees of the tower roster: material counters, tower cards and windows, the
 * loadout rows, and the armory with its badge. Some tests instantiate a small authored scene
 * object and drive its display component directly; others go through the real screens with taps
 * and read back the visible texts or the components found in the scene. Each test calls Boot
 * itself, so that it can add its own content first. Tower records are shared state that the
 * screens and the badge reflect, so tests that need a certain record set it before opening the
 * screen. A tap that opens a screen is followed by a wait before anything there is read.
 */
#include "App/Playtest/GameState.h"
#include "Engine/Localization/LocalizedString.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Entities/GameTest.h"
#include "Entities/HeroSkins/HeroDefinition.h"
#include "Entities/HeroSkins/HeroSkinsManager.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Level/Towers/RedadInstance.h"
#include "Entities/Loadout/Armory/ArmoryScreenController.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Entities/Loadout/Views/LoadoutRedadDisplay.h"
#include "Entities/Loadout/Views/LoadoutRows.h"
#include "Entities/Loadout/Views/RedadDisplays.h"
#include "Entities/Loadout/Views/RedadMaterialDisplay.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {
namespace {

using App::GameState::Shows;

class RosterViewsTest : public GameTest {
public:
    // Returns once the armory button is there, so callers can read the rows or tap that button at
    // once.
    void OpenRoster() {
        Play().Tap("Towers");
        Play().WaitFor("OpenArmory");
    }
};

TEST_F(RosterViewsTest, AMaterialCounterCountsAGainUpToTheStockItIsAlreadyIn) {
    AddContent("Test", R"(
assets:
  Counter:
    components:
      - !RedadMaterialDisplay
        AddedAmountText: "#Added"
        AddedAmountPrefix: "+"
        ShowRequiredAmount: true
        TotalAmountText: "#Total"
        ShouldTweenValue: true
        TweenDuration: 1
    children: [{name: Added, components: [!Text {}]}, {name: Total, components: [!Text {}]}]
)");
    Boot();
    ARedadDefinition<>& lantern = *Assets::Load<ARedadDefinition<>>("Towers/Lantern");
    const int required = lantern.GetNextUpgradePrice().Materials.Value();
    // The stock is set to its value after the gain, since the counter expects the gain to be in it
    // already.
    lantern.SetMaterialCount(12);
    SceneObject& counter = Instantiate(*Assets::Load<SceneObject>("Test/Counter"));
    // The texts come in child order, Added before Total, which the ElementsAre checks rely on.
    const auto shown = [&] {
        std::vector<std::string> texts;
        for (const Text* text : counter.GetComponentsInChildren<Text>()) texts.push_back(text->GetText());
        return texts;
    };
    // The total starts at the stock less the gain, 12 - 5 = 7, and climbs to 12 while the added
    // amount climbs from 0 to 5. Had the gain been added on top, the total would end at 17.
    counter.GetComponent<RedadMaterialDisplay>()->SetAmount({&lantern, 5});
    EXPECT_THAT(shown(), testing::ElementsAre("+0", fmt::format("7/{}", required)));
    // Longer than the tween's 1 second, so both texts have reached their end values.
    Play().Wait(1.5);
    EXPECT_THAT(shown(), testing::ElementsAre("+5", fmt::format("12/{}", required)));
    counter.GetComponent<RedadMaterialDisplay>()->ShowTotalAmount(lantern);
    EXPECT_THAT(shown(), testing::ElementsAre("+0", fmt::format("12/{}", required))) << "nothing to count up";
}

// A card shows the tower as it looks at the instance's tier, with its category; no category leaves the category's look.
TEST_F(RosterViewsTest, ATowerCardShowsTheInstancesTierAndItsCategory) {
    AddContent("Test", R"(
assets:
  Card:
    components: [!RedadInstanceDisplay {VisualSwitcherBundle: {Icon: "#Icon"}, RedadCategoryDisplay: "#Category"}]
    children:
      - {name: Icon, components: [!Image {}]}
      - {name: Category, components: [!Text {}, !RedadCategoryDisplay {VisualSwitcherBundle: {Name: "#"}}]}
)");
    Boot();
    SceneObject& card = Instantiate(*Assets::Load<SceneObject>("Test/Card"));
    const auto redad = Assets::Load<ARedadDefinition<>>("Towers/Lantern");
    auto shown = New<RedadInstance>(redad, 3);
    // The instance is of tier 3, so the icon must be the third portrait, whatever level the tower
    // has in the loadout.
    card.GetComponent<RedadInstanceDisplay>()->SetRedad(*shown);
    EXPECT_EQ(card.Find("Icon")->GetComponent<Image>()->GetSprite(),
              Assets::Load<Sprite>("Towers/Looks/Lantern/Portrait3"));
    const Text& category = *card.Find("Category")->GetComponent<Text>();
    EXPECT_EQ(category.GetText(), "Keep");
    card.Find("Category")->GetComponent<RedadCategoryDisplay>()->SetRedadCategory(nullptr);
    EXPECT_EQ(category.GetText(), "Keep");
}

TEST_F(RosterViewsTest, ATowerCardNamesHowItsAttachmentAims) {
    Boot();
    using enum LoadoutRedadDisplay::Targeting;
    const std::pair<std::string, LoadoutRedadDisplay::Targeting> cases[] = {
        {"Mortar", Strongest}, {"Moonblade", Weakest}, {"Brazier", Random}, {"StormCoil", ClosestWithPriority},
        {"Prism", Unnamed},  // a laser that turns to its target has no word of its own
        {"Blossom", Self},   // an attachment that does not aim serves the player
    };
    for (const auto& [name, targeting] : cases) {
        // TargetingOf takes a reference, so a tower without a config has to stop the test before
        // the pointer is dereferenced.
        AttachmentConfig* config = Assets::Load<ARedadDefinition<>>("Towers/" + name)->TryGetAttachmentConfig(1);
        ASSERT_TRUE(config) << name;
        EXPECT_EQ(LoadoutRedadDisplay::TargetingOf(*config), targeting) << name;
    }
}

TEST_F(RosterViewsTest, EveryTowerHasAWindowAtItsFirstAndLastLevel) {
    Boot();
    for (const Ref<ARedadDefinition<>>& tower : LoadoutManager::AllTowers()) {
        // The two ends of the range are where a window differs: at the first level there is a next
        // one to show, at the last there is none.
        for (const int level : {1, tower->MaxLoadoutLevel()}) {
            tower->SetCurrentLoadoutLevel(level);
            AGame::Service<LoadoutManager>()->RedadWindow()->OpenWindow(tower);
            Play().WaitFor("Tower");
            // The comparison turns into 0 or 1, so the label must appear exactly once at the last
            // level and not at all at level 1.
            EXPECT_EQ(std::ranges::count(App::GameState::VisibleTexts(), "Top level"), level > 1) << tower->UniqueID();
            // Going back to the start screen closes this window, so that the next WaitFor cannot
            // be met by the previous tower's.
            Play().Back();
            Play().WaitFor("Play");
        }
    }
}

// A card compares levels in whole numbers, where a tenth would only blur the step; a small stat keeps its half. Its
// power rises with each level.
TEST_F(RosterViewsTest, ATowerCardComparesItsDamageInWholeNumbersAndItsPowerRisesWithItsLevel) {
    Boot();
    // Lantern's power goes from 100 at level 1 to 110 at level 2 and 150 at level 6, which is 10
    // for each level gained. The smaller numbers are a stat now and after the next upgrade: 11 to
    // 12, then 12 to 13. Sparkbow's 5 grows by less than one, so its fraction has to stay visible.
    const struct {
        std::string tower;
        int level;
        std::vector<std::string> shown;  // Patterns of whole texts.
    } cases[] = {
        {"Lantern", 1, {"11", "12", "100"}},
        {"Lantern", 2, {"12", "13", "110"}},
        {"Lantern", 6, {"150"}},
        {"Sparkbow", 1, {"5", "5[.][1-9]"}},
    };
    for (const auto& [name, level, shown] : cases) {
        // A named list, because the iterator found below points into it and is compared with its
        // end.
        const auto towers = LoadoutManager::AllTowers();
        const auto tower = std::ranges::find(towers, name, [](const auto& each) { return each->UniqueID(); });
        ASSERT_NE(tower, towers.end()) << name;
        (*tower)->SetCurrentLoadoutLevel(level);
        AGame::Service<LoadoutManager>()->RedadWindow()->OpenWindow(*tower);
        Play().WaitFor("Tower");
        const auto texts = App::GameState::VisibleTexts();
        // MatchesRegex has to match a whole text, so "11" is not satisfied by "110". The value may
        // stand in any text on screen.
        for (const std::string& text : shown) {
            EXPECT_THAT(texts, testing::Contains(testing::MatchesRegex(text))) << name << " " << level;
        }
        // Two or more digits before the point are refused, so 11.5 would fail while Sparkbow's 5.5
        // passes.
        EXPECT_THAT(texts, testing::Not(testing::Contains(testing::MatchesRegex("[0-9]{2,}[.][0-9]+")))) << name;
        Play().Back();
        Play().WaitFor("Play");
    }
}

// A card, the pause window's sheet and the hero's window apply a look's bundles in turn, the later winning, and a
// tower's or a hero's damage type comes after its own: its text must not take the place of what the tower or hero does.
TEST_F(RosterViewsTest, EveryTowerAndHeroDescribesItselfAfterItsDamageTypeIsApplied) {
    Boot();
    // Walks the bundles in the order they are applied and keeps the last description found, as a
    // view would end up showing it. A bundle without a description leaves the earlier one
    // standing.
    const auto shownDescription = [](const VisualBundles& bundles) {
        std::string shown;
        for (const VisualPresetBundle* bundle : bundles) {
            if (const auto text = bundle->TryGetValueByUniqueID<LocalizedString>("Description")) shown = text->Key();
        }
        return shown;
    };
    // The first bundle is the tower's or hero's own look. The list must not be empty, since
    // front() needs an element.
    const auto ownDescription = [](const VisualBundles& bundles) {
        const auto text = bundles.front()->TryGetValueByUniqueID<LocalizedString>("Description");
        return text ? text->Key() : "";
    };
    for (const Ref<ARedadDefinition<>>& tower : LoadoutManager::AllTowers()) {
        // Without this, a tower lacking any description would pass the comparison below with two
        // empty strings.
        ASSERT_NE(ownDescription(tower->GetVisuals(1)), "") << tower->UniqueID();
        for (int tier = 1; tier <= tower->MaxTier(); ++tier) {
            // If a damage type bundle later in the list carried a Description, the left side would
            // be its key and differ from the tower's own.
            EXPECT_EQ(shownDescription(tower->GetVisuals(tier)), ownDescription(tower->GetVisuals(tier)))
                << tower->UniqueID() << " tier " << tier;
        }
    }
    for (const Ref<HeroDefinition>& hero : HeroSkinsManager::AllHeroes()) {
        EXPECT_EQ(shownDescription(hero->GetVisuals()), ownDescription(hero->GetVisuals())) << hero->UniqueID();
    }
}

TEST_F(RosterViewsTest, ATowerShowsAsEquippedOnlyWhileTheLoadoutScreenIsUp) {
    Boot();
    const LoadoutManager::Towers equipped = AGame::Service<LoadoutManager>()->AllEquippedTowers();
    ASSERT_FALSE(equipped.empty());
    // The slots are already filled here, so IsEquipped depends on the screen as well as on the
    // loadout.
    EXPECT_FALSE(equipped.front()->IsEquipped()) << "no loadout screen yet";
    OpenRoster();
    EXPECT_TRUE(equipped.front()->IsEquipped());
    // Checked for every tower, so that one outside the slots must report false even with the
    // screen up.
    for (const Ref<ARedadDefinition<>>& tower : LoadoutManager::AllTowers())
        EXPECT_EQ(tower->IsEquipped(), std::ranges::count(equipped, tower) > 0) << tower->UniqueID();
}

TEST_F(RosterViewsTest, EachRowKeepsTheRowItShowsAndAHeaderCountsTheUnlockedTowers) {
    Boot();
    OpenRoster();
    const auto headers = Scene::FindComponents<HeaderLoadoutScrollRowDisplay>();
    const auto rows = Scene::FindComponents<RedadLoadoutScrollRowDisplay>();
    ASSERT_FALSE(headers.empty());
    ASSERT_FALSE(rows.empty());
    for (const HeaderLoadoutScrollRowDisplay* header : headers) {
        ASSERT_TRUE(header->Data());
        const std::string count = fmt::format("{}/{}", header->Data()->UnlockedCount, header->Data()->TotalCount);
        // At least one, not exactly one, because two categories may show the same pair of numbers.
        EXPECT_GE(std::ranges::count(App::GameState::VisibleTexts(), count), 1) << count;
    }
    for (const RedadLoadoutScrollRowDisplay* row : rows) {
        ASSERT_TRUE(row->Data());
        // A row never holds more towers than it has places for.
        EXPECT_LE(row->Data()->TowersData().size(), row->MaxItemCount());
    }
}

TEST_F(RosterViewsTest, ALockedTowerSaysWhyInsteadOfOpeningAndANewOneIsNewUntilTheArmoryIsLeft) {
    Boot();
    const auto badge = Assets::Load<GlobalNotificationHolder>("Badges/Armory");
    // Marked as new before the roster opens, which gives the armory badge the one notification
    // counted further down.
    LoadoutManager::UnlockedTowers().front()->SetIsNew(true);
    OpenRoster();
    Play().Tap("Right/Card/Locked");
    // A fixed wait, since the point is that no window comes and there is nothing to wait for by
    // name.
    Play().Wait(0.5);
    EXPECT_FALSE(Shows("Tower"));
    EXPECT_EQ(std::ranges::count(App::GameState::VisibleTexts(), "Still locked"), 1);

    Play().Tap("OpenArmory");
    Play().WaitFor("Back");
    // Collected in the order the sections are found, so sortedness means the armory lists its
    // towers by rising unlock level. More than one section is required, as a single one would be
    // sorted in any case. The dereference relies on every tower in the armory having an unlock
    // level.
    std::vector<int> levels;
    for (const ArmoryRedadSection* section : Scene::FindComponents<ArmoryRedadSection>()) {
        levels.push_back(*section->RedadDefinition()->UnlockProfileLevel);
    }
    EXPECT_GT(levels.size(), 1u);
    EXPECT_TRUE(std::ranges::is_sorted(levels));
    // Opening the armory does not clear the badge; only going back does, as the end of this test
    // shows.
    EXPECT_EQ(badge->TotalNotificationsCount(), 1);

    // Built anew, the screen holds the same sections.
    ArmoryScreenController& armory = *Scene::FindComponents<ArmoryScreenController>().at(0);
    armory.DestroyRedadSections();
    // Gives the scene a moment to drop the destroyed sections before they are looked for.
    Play().Wait(0.1);
    EXPECT_TRUE(Scene::FindComponents<ArmoryRedadSection>().empty());
    armory.InstantiateRedadSections();
    EXPECT_EQ(Scene::FindComponents<ArmoryRedadSection>().size(), levels.size());

    Play().Back();
    Play().WaitFor("OpenArmory");
    EXPECT_EQ(badge->TotalNotificationsCount(), 0);
}

// The badge is worked out afresh at each change of a tower's record: cleared, then lit again while a tower is new, so
// that a badge already seen shows as unseen once more.
TEST_F(RosterViewsTest, TheArmoryBadgeIsLitAfreshAtEachChangeWhileATowerIsNew) {
    Boot();
    const auto badge = Assets::Load<GlobalNotificationHolder>("Badges/Armory");
    ARedadDefinition<>& tower = *LoadoutManager::AllTowers().front();
    ARedadDefinition<>& other = *LoadoutManager::AllTowers().back();
    ASSERT_NE(&tower, &other);
    // Clears every tower first, because a single new one would be enough to keep the badge lit.
    for (const auto& each : LoadoutManager::AllTowers()) each->SetIsNew(false);
    EXPECT_EQ(badge->OwnNotificationsCount(), 0);

    tower.SetIsNew(true);
    EXPECT_EQ(badge->OwnNotificationsCount(), 1);
    EXPECT_EQ(badge->OwnUnseenCount(), 1);
    // Stands in for the player having looked at the badge: the notification remains, but nothing
    // is unseen.
    badge->SetOwnUnseenCount(0);

    // The change is to another tower's materials and has nothing to do with newness, yet it makes
    // the badge be worked out again. The count stays 1 because it is rebuilt, not added to, while
    // the unseen count returns from 0 to 1.
    other.SetMaterialCount(other.MaterialCount() + 1);
    EXPECT_EQ(badge->OwnNotificationsCount(), 1);
    EXPECT_EQ(badge->OwnUnseenCount(), 1) << "the change showed the badge afresh";

    tower.SetIsNew(false);
    EXPECT_EQ(badge->OwnNotificationsCount(), 0);
    EXPECT_EQ(badge->OwnUnseenCount(), 0);
    // With no new tower left, the same kind of change must not light the badge.
    other.SetMaterialCount(other.MaterialCount() + 1);
    EXPECT_EQ(badge->OwnNotificationsCount(), 0);
}

TEST_F(RosterViewsTest, AnArmoryTierOpensOnceItHasStoodOnTheWall) {
    Boot();
    LoadoutManager::Towers towers = LoadoutManager::AllTowers();
    // Keeps towers that have an unlock level, which the last check dereferences, and at least
    // three tiers, as openTiers looks at three buttons.
    std::erase_if(towers, [](const auto& tower) { return !tower->UnlockProfileLevel || tower->MaxTier() < 3; });
    ASSERT_GE(towers.size(), 2u);
    // The highest stage seen decides which tiers open: 2 opens tiers 1 and 2 but not 3, and 0
    // opens none.
    towers[0]->SetMaxSeenStage(2);
    towers[1]->SetMaxSeenStage(0);
    OpenRoster();
    Play().Tap("OpenArmory");
    Play().WaitFor("Back");

    // Returns a reference, so a missing section throws with the tower's id instead of handing back
    // a null object.
    const auto sectionOf = [](const Ref<ARedadDefinition<>>& tower) -> SceneObject& {
        for (ArmoryRedadSection* section : Scene::FindComponents<ArmoryRedadSection>()) {
            if (section->RedadDefinition() == tower) return section->Owner();
        }
        throw std::runtime_error("no section for " + tower->UniqueID());
    };
    // Gives one flag for each tier button, from tier 1 to tier 3, true where the button can be
    // pressed.
    const auto openTiers = [](SceneObject& section) {
        std::vector<bool> open;
        for (const char* tier : {"Tiers/Tier1", "Tiers/Tier2", "Tiers/Tier3"})
            open.push_back(section.Find(tier)->GetComponent<Button>()->Interactable());
        return open;
    };
    EXPECT_EQ(openTiers(sectionOf(towers[0])), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(openTiers(sectionOf(towers[1])), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(sectionOf(towers[0]).Find("Needs")->GetComponent<Text>()->GetText(),
              fmt::format("Unlocked at level {}", *towers[0]->UnlockProfileLevel));
}

}  // namespace
}  // namespace Entities
