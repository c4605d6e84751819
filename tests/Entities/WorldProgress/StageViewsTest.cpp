/*
 * Boots the game, drives its stage views through taps, scroll positions and direct calls, and
 * compares what they show with the state held by the WorldManager service. Tests seed progress
 * with SetHighestStageIndexCompleted() and SetBestHealth(), let the selector, carousel or chest
 * views react, then read back the current stage, the star flags and the visible texts. Content
 * that a test invents is added before Boot(), and world state is set after it. Stage and star
 * indices count from zero, while the numbers shown to a player count from one.
 */
#include "App/Playtest/GameState.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CarouselScroller.h"
#include "Entities/GameTest.h"
#include "Entities/View/Navigation/NavigationScreenDefinition.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Entities/WorldProgress/StageModeWrapper.h"
#include "Entities/WorldProgress/Views/StageDiffModeSwitcher.h"
#include "Entities/WorldProgress/Views/StageDisplay.h"
#include "Entities/WorldProgress/Views/StageSelectorController.h"
#include "Entities/WorldProgress/Views/StarChestArrivalTask.h"
#include "Entities/WorldProgress/Views/StarChestDisplay.h"
#include "Entities/WorldProgress/Views/UnclaimedStarChestNotificationController.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Entities/WorldProgress/WorldRequirements.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"

namespace Entities {
namespace {

using enum StageDiffMode;
using App::GameState::Shows;
using testing::ElementsAre;

class StageViewsTest : public GameTest {
public:
    // Fetches the service anew on each call and dereferences it without a check, so Boot() has to
    // come first, as it does in every test of this fixture.
    static WorldManager& World() { return *AGame::Service<WorldManager>(); }
    // Creates the stage's instance when the world has none yet, so a test can write a record for a
    // stage before it is open.
    static StageModeWrapper& Mode(int stage, StageDiffMode mode) {
        return *World().GetOrCreateStageInstance(stage)->GetModeInstance(mode);
    }
    static int CurrentIndex() { return World().GetCurrentStage()->StageIndex(); }
};

// Winning up to index 4 leaves stage 5 current, with unseen chests waiting on stages 1 and 2. The
// tour steps down to the lowest of them and back up, one stage at a time.
TEST_F(StageViewsTest, ArrivalsVisitEachStageAndModeOnceWhileInputIsBlocked) {
    Boot();
    World().SetHighestStageIndexCompleted(4);
    for (const auto& [stage, mode] : {std::pair{1, Normal}, {1, Hard}, {2, Hard}}) Mode(stage, mode).SetBestHealth(1);
    std::vector<int> visited;
    // Attached after the progress is set, so the jump to stage 5 which that causes is not in the
    // list.
    World().CurrentStageChangedSignal.AddListener(&World(), [&] { visited.push_back(CurrentIndex()); });

    StageSelectorController& selector = *Scene::FindComponents<StageSelectorController>().at(0);
    const Task<> arrivals = selector.TryPlayChestArrivalAnimations();
    // Checked between starting the task and awaiting it, which is the only time the buttons should
    // be gone; Towers is expected back once the tour has ended.
    EXPECT_FALSE(Shows("Play") || Shows("Towers") || Shows("Settings"));
    Await(arrivals);

    // The start on 5 is no change, so the list opens with 4. Stage 1 is entered once although both
    // its modes have chests, since a switch of mode adds no entry, and 2 to 4 come twice because
    // the tour passes them in both directions.
    EXPECT_THAT(visited, ElementsAre(4, 3, 2, 1, 2, 3, 4, 5));
    EXPECT_EQ(World().CurrentStageDiffMode, Hard);
    // A best health of 1 wins several stars at once; each mode is sampled at a different one, so
    // marking just the first star as seen would fail.
    EXPECT_TRUE(Mode(1, Normal).IsStarRewardSeen(0) && Mode(1, Hard).IsStarRewardSeen(2) &&
                Mode(2, Hard).IsStarRewardSeen(1));
    EXPECT_TRUE(Shows("Towers"));
    // Every arrival has been marked as seen by now, so a second call has nothing to play and
    // returns a task that is already done.
    EXPECT_TRUE(selector.TryPlayChestArrivalAnimations().IsDone());
}

TEST_F(StageViewsTest, TheArrivalTaskWaitsForTheSelectorsArrivalsAndEndsAtOnceWithoutASelector) {
    Boot();
    Mode(0, Normal).SetBestHealth(1);
    const Ref<StarChestArrivalTask> task = New<StarChestArrivalTask>();
    const Task<> arrivals = task->Execute({});
    // The selector has a chest to show, so the task must still be running. A task that missed the
    // selector would be done already, as in the last check.
    EXPECT_FALSE(arrivals.IsDone());
    Await(arrivals);
    EXPECT_TRUE(Mode(0, Normal).IsStarRewardSeen(0));

    Scene::FindComponents<StageSelectorController>().at(0)->Owner().Destroy();
    // The wait lets the destruction take effect. The assert then stops the test if a selector can
    // still be found, because the last check would prove nothing about a missing one.
    Play().Wait(0.1);
    ASSERT_TRUE(Scene::FindComponents<StageSelectorController>().empty());
    EXPECT_TRUE(task->Execute({}).IsDone());
}

TEST_F(StageViewsTest, AShortcutSetsTheModeOfItsChestAndTheInfoWindowKeepsItsOwn) {
    Boot();
    Mode(1, Hard).SetBestHealth(1);
    // Stage 4 becomes current, so the chest on stage 1 lies on the earlier side, and there is
    // neither an open stage nor a chest after it.
    World().SetHighestStageIndexCompleted(3);
    Play().Wait(0.5);
    EXPECT_FALSE(Shows("Later/Waiting") || Shows("Next"));
    // The shortcut has to move two things to those of its chest: the stage, from 4 to 1, and the
    // mode, to Hard.
    Play().Tap("Earlier/Waiting");
    Play().Wait(0.5);
    EXPECT_EQ(CurrentIndex(), 1);
    EXPECT_EQ(World().CurrentStageDiffMode, Hard);
    // The chest still waits, but on the current stage, which does not count as an earlier one.
    EXPECT_FALSE(Shows("Earlier/Waiting"));

    Play().Tap("Info");
    Play().WaitFor("StageInfo");
    // The texts are kept as a whole list, so any difference after the tap shows that the tab took
    // effect, without tying the test to a wording.
    const std::vector<std::string> hardTexts = App::GameState::VisibleTexts();
    Play().Tap("Normal");
    EXPECT_NE(App::GameState::VisibleTexts(), hardTexts);
    // The tab changes what the window describes and nothing else: the stage behind it stays in
    // Hard.
    EXPECT_EQ(World().GetCurrentStage()->SelectedDiffMode(), Hard);

    Play().Back();
    Play().WaitFor("Previous");
    // From stage 0 the same chest on stage 1 lies ahead, so the other shortcut has to appear.
    Play().Tap("Previous");
    Play().WaitFor("Later/Waiting");
}

TEST_F(StageViewsTest, AStageShowsItsNumberTheStageThatOpensItsHardModeItsChestsAndAnUnharmedVictory) {
    // Five chest views are wired although a stage may have fewer stars, so the spare ones must be
    // hidden. ToggleStageCleared points at the display's own object, whose !ToggleObject switches
    // the Cleared child.
    AddContent("Test", R"(
assets:
  Display:
    components:
      - !StageDisplay
        NumberText: "#Number"
        StageRequiredToHardModeText: "#Needed"
        ToggleStageCleared: "#"
        StarChestDisplays: ["#Chest1", "#Chest2", "#Chest3", "#Chest4", "#Chest5"]
        EnemyAttackModifierText: "#Attack"
        EnemyHealthModifierText: "#Health"
        ModifierFormatter: Menu/StageInfo/Bonus
        StageEnemiesDisplay: "#Enemies"
      - !ToggleObject {OnObject: "#Cleared"}
    children:
      - {name: Number, components: [!Text {}]}
      - {name: Needed, components: [!Text {String: Campaign/HardNeeds}]}
      - {name: Cleared}
      - {name: Attack, components: [!Text {}]}
      - {name: Health, components: [!Text {}]}
      - {name: Enemies, components: [!StageEnemiesDisplay {EntryTemplate: Battle/EnemyInfo/Tile, Parent: "#"}]}
      - {name: Chest1, use: Menu/StarChests/_Goal}
      - {name: Chest2, use: Menu/StarChests/_Goal, with: {Stars: 2}}
      - {name: Chest3, use: Menu/StarChests/_Goal, with: {Stars: 3}}
      - {name: Chest4, use: Menu/StarChests/_Goal, with: {Stars: 3}}
      - {name: Chest5, use: Menu/StarChests/_Goal, with: {Stars: 3}}
  Bare:
    components: [!StageDisplay {EnemyAttackModifierText: "#Attack"}]
    children: [{name: Attack, components: [!Text {}]}]
  Floor: !ChallengeStageDefinition
    UnitPresets: [{EnemyID: {DefaultUnit: Enemies/Gloom}}, {EnemyID: {DefaultUnit: Enemies/Gloom}}])");
    Boot();
    SceneObject& shown = Instantiate(*Assets::Load<SceneObject>("Test/Display"));
    StageDisplay& display = *shown.GetComponent<StageDisplay>();
    const auto text = [&](const char* name) { return shown.Find(name)->GetComponent<Text>()->GetText(); };
    const auto chestsShown = [&] {
        int count = 0;
        for (int star = 1; star <= 5; ++star) count += shown.Find(fmt::format("Chest{}", star))->ActiveSelf();
        return count;
    };
    const Ref<StageInstance> first = World().GetOrCreateStageInstance(0);
    const auto entries = std::ssize(first->GetModeInstance(Normal)->Stars());
    // Both bounds are needed for the chest count to mean something: at least one view has to show,
    // and at least one of the five has to be hidden.
    ASSERT_GT(entries, 0);
    ASSERT_LT(entries, 5);

    // Only a victory at full health counts as cleared, so 0.99 must leave the mark off and 1.0
    // must switch it on.
    for (const auto& [health, cleared] : {std::pair{0.99f, false}, {1.0f, true}}) {
        Mode(0, Normal).SetBestHealth(health);
        display.SetStage(*first, Normal);
        EXPECT_EQ(text("Number"), "1");
        // Stage index 0 gets its hard mode when index 2 is won, and that stage is shown as number
        // 3.
        EXPECT_THAT(text("Needed"), testing::HasSubstr("3"));
        EXPECT_EQ(chestsShown(), entries);
        EXPECT_EQ(shown.Find("Cleared")->ActiveSelf(), cleared) << health;
        EXPECT_EQ(text("Attack"), "+0%");
        EXPECT_EQ(text("Health"), "+0%");
    }

    // Made directly instead of through World(), so the same display is handed a stage from outside
    // the campaign, again with index 0.
    const auto floor = New<StageInstance>(Assets::Load<AStageDefinition>("Test/Floor"), 0);
    display.SetStage(*floor, Normal);
    EXPECT_EQ(chestsShown(), 0) << "a challenge's floor has no star chests";

    // The entries left from a stage with more enemies go; one enemy cast twice is listed twice.
    int listed = 0;
    for (const auto& entry : shown.Find("Enemies")->Children()) listed += entry->ActiveSelf();
    EXPECT_EQ(listed, 2);
    // Guards the count above: if the first stage had only two enemies, no entry would be left over
    // and hiding them would go untested.
    EXPECT_GT(first->Definition()->GetAllEnemyDefinitions().size(), 2u);

    // A modifier label authored without its formatter keeps what it says.
    SceneObject& bare = Instantiate(*Assets::Load<SceneObject>("Test/Bare"));
    bare.GetComponent<StageDisplay>()->SetStage(*first, Normal);
    EXPECT_EQ(bare.Find("Attack")->GetComponent<Text>()->GetText(), "");
}

TEST_F(StageViewsTest, AWonChestLooksLockedUntilItsArrivalIsShownYetATapClaimsIt) {
    AddContent("Test/Row", R"(
children: [{name: Chest1, use: Menu/StarChests/_Chest}, {name: Chest2, use: Menu/StarChests/_Chest, with: {Stars: 2}}])");
    AddContent("Test/Floor", "!ChallengeStageDefinition {}");
    Boot();
    SceneObject& row = Instantiate(*Assets::Load<SceneObject>("Test/Row"));
    const auto chest = [&](int stars) {
        return row.Find(fmt::format("Chest{}", stars))->GetComponent<StarChestDisplay>();
    };
    const auto look = [&](int stars) {
        return row.Find(fmt::format("Chest{}", stars))->GetComponent<AMultiStateBehaviour>()->CurrentState();
    };
    const auto tap = [&](int stars) { row.Find(fmt::format("Chest{}", stars))->GetComponent<Button>()->Press(); };
    const Ref<StageInstance> first = World().GetOrCreateStageInstance(0);
    // Entries 0 and 1 are both used below, so a first stage with a single star would make the test
    // meaningless.
    ASSERT_GE(std::ssize(Mode(0, Normal).Stars()), 2);
    // The names count stars from one and the entries count from zero, so Chest2 shows entry 1.
    for (const int stars : {1, 2}) chest(stars)->Initialize(*first, Normal, stars - 1);

    tap(1);
    EXPECT_EQ(look(1), "Locked");
    EXPECT_FALSE(Mode(0, Normal).IsStarRewardClaimed(0)) << "a chest not won is not asked for";

    Mode(0, Normal).SetBestHealth(1);
    for (const int stars : {1, 2}) {
        // The view is told to read the changed record again, so a Locked look here comes from the
        // unseen arrival and not from stale state.
        chest(stars)->RefreshState();
        EXPECT_EQ(look(stars), "Locked") << "won, but its arrival is still to be shown";
    }
    // The unseen arrival holds back the look, not the claim: chest 1 goes from Locked straight to
    // Claimed without ever being Ready.
    tap(1);
    EXPECT_TRUE(Mode(0, Normal).IsStarRewardClaimed(0));
    EXPECT_EQ(look(1), "Claimed");

    ASSERT_TRUE(chest(2)->IsChestArrivalUnseen());
    // Playing the arrival is what marks entry 1 as seen and turns the look to Ready; chest 2 is
    // not tapped before that.
    Await(chest(2)->PlayChestArrivalAnimation());
    EXPECT_EQ(look(2), "Ready");
    EXPECT_TRUE(Mode(0, Normal).IsStarRewardSeen(1));
    EXPECT_FALSE(chest(2)->IsChestArrivalUnseen());

    // Given a stage without star chests, the view lets go of the stage it showed: a tap claims nothing there.
    const auto floor = New<StageInstance>(Assets::Load<AStageDefinition>("Test/Floor"), 0);
    chest(2)->Initialize(*floor, Normal, 1);
    tap(2);
    chest(2)->RefreshState();
    // With no chest to animate the call must still finish, or the await would not return.
    Await(chest(2)->PlayChestArrivalAnimation());
    EXPECT_FALSE(chest(2)->IsChestArrivalUnseen());
    EXPECT_FALSE(Mode(0, Normal).IsStarRewardClaimed(1));
    // This is the look left from the stage before: a refresh without a chest to read changes
    // nothing.
    EXPECT_EQ(look(2), "Ready");
}

TEST_F(StageViewsTest, TheCarouselCentresTheNearestStageAndEachShortcutLooksOnItsOwnSideUpToTheLastWon) {
    Boot();
    World().SetHighestStageIndexCompleted(4);
    SceneObject& selector = Scene::FindComponents<StageSelectorScrollView>().at(0)->Owner();
    const StageSelectorScrollView& carousel = *selector.GetComponent<StageSelectorScrollView>();
    CarouselScroller& scroller = *selector.GetComponent<CarouselScroller>();
    const auto open = [&](const char* arrow) { return selector.Find(arrow)->GetComponent<Button>()->Interactable(); };

    // The nearest index wins, and both halves land on the even one: 2.5 gives 2 and 3.5 gives 4.
    // Positions outside the open stages 0 to 5 are clamped, so -0.4 gives 0 and 9.0 gives 5. Each
    // arrow works only while there is a stage on its side.
    for (const auto& [position, index] : {std::pair{2.5f, 2}, {3.5f, 4}, {-0.4f, 0}, {4.6f, 5}, {9.0f, 5}}) {
        scroller.SetPosition(position);
        EXPECT_EQ(carousel.CurrentCellIndex(), index) << position;
        EXPECT_EQ(CurrentIndex(), index) << position;
        EXPECT_EQ(open("Previous"), index > 0) << position;
        EXPECT_EQ(open("Next"), index < 5) << position;
    }

    // Chests wait on stage 2 in both modes, and on stage 5, which is not won yet.
    for (const auto& [stage, mode] : {std::pair{2, Hard}, {2, Normal}, {5, Normal}}) Mode(stage, mode).SetBestHealth(1);
    // Reduces the reward to an optional pair, so that finding none can be compared like any other
    // result.
    const auto first = [&](const char* side) {
        const auto found =
            selector.Find(side)->GetComponent<UnclaimedStarChestNotificationController>()->TryGetFirstUnclaimedReward();
        return found ? std::optional(std::pair{found->StageIndex, found->Mode}) : std::nullopt;
    };
    // From 4 the earlier side finds stage 2 in Normal, ahead of Hard although Hard was recorded
    // first, and the later side finds nothing because stage 5 is not won. From 0 the sides swap.
    for (const auto& [current, earlier, later] :
         {std::tuple{4, std::optional(std::pair{2, Normal}), std::optional<std::pair<int, StageDiffMode>>()},
          {0, std::nullopt, std::pair{2, Normal}}}) {
        scroller.SetPosition(static_cast<float>(current));
        EXPECT_EQ(first("Earlier"), earlier) << current;
        EXPECT_EQ(first("Later"), later) << current;
    }
}

TEST_F(StageViewsTest, ACarouselClearsTheCardsLeftInItsContainer) {
    AddContent("Test", R"(
assets:
  Carousel:
    components:
      - !RectTransform {Size: [400, 400]}
      - !CarouselScroller {}
      - !StageSelectorScrollView {Scroller: "#", CellTemplate: Menu/Stages/Card, CellContainer: "#Cards"}
    children:
      - {name: Cards, children: [{name: Stray, components: [!RectTransform {}]}]}
)");
    Boot();
    SceneObject& menu = Scene::FindComponents<StageSelectorController>().at(0)->Owner();
    SceneObject& carousel = Instantiate(*Assets::Load<SceneObject>("Test/Carousel"), &menu);
    Play().Wait(0.1);
    // Child 0 is Cards. A count of zero means that the stray is gone and that no card was put in
    // its place.
    EXPECT_EQ(carousel.Child(0).ChildCount(), 0);
}

TEST(StageModeTabTest, ATabStandsForItsMode) {
    EXPECT_EQ(StageModeTab(Hard), StageModeTab(Hard));
    EXPECT_FALSE(StageModeTab(Hard) == StageModeTab(Normal));
    // The hash is the mode's own enum value, so tabs that compare equal also hash alike.
    EXPECT_EQ(StageModeTab(Hard).GetHashCode(), static_cast<size_t>(Hard));
    EXPECT_EQ(StageModeTab()._StageDiffMode, Normal);
}

TEST_F(StageViewsTest, RequirementsFollowVictoriesAndLosses) {
    // Wraps a requirement in a screen definition, so each one is tested through IsUnlocked(). The
    // doubled braces are how fmt writes a literal brace.
    const auto locked = [](const char* requirement) {
        return fmt::format("!NavigationScreenDefinition {{SceneAsset: Scenes/Towers, UnlockRequirement: {}}}",
                           requirement);
    };
    AddContent("Test/FiveWon", locked("!StageIndexUnlockedRequirement {ActivationVal: 5}"));
    AddContent("Test/TwoLost", locked("!MatchesLostRequirement {ActivationVal: 2}"));
    AddContent("Test/Third",
               locked("!ConditionAsRequirement {Condition: !NthLostRunCondition {ModuloValue: 3, OffsetValue: 2}}"));
    AddContent("Test/ThirdChosen", locked("!WorldProgressRequirement {value: {StageIndex: 2}}"));
    Boot();
    const auto holds = [](const char* key) { return Assets::Load<NavigationScreenDefinition>(key)->IsUnlocked(); };

    // ActivationVal counts victories while the world keeps the index last won: 3 means four stages
    // and falls short, 4 means five and is enough.
    for (const int highest : {3, 4}) {
        World().SetHighestStageIndexCompleted(highest);
        EXPECT_EQ(holds("Test/FiveWon"), highest == 4);
    }
    // TwoLost holds from its threshold onwards, whereas Third holds only when the count leaves 2
    // after division by 3, so it opens at 2, closes at 3 and opens again at 5.
    for (int lost = 0; lost <= 5; ++lost) {
        World().SetLostRunsCount(lost);
        EXPECT_EQ(holds("Test/TwoLost"), lost >= 2);
        EXPECT_EQ(holds("Test/Third"), lost == 2 || lost == 5);
    }

    const auto requirement = New<StageIndexUnlockedRequirement>();
    // Shared by both listeners, so the second half of the test goes on counting from 2.
    int changes = 0;
    requirement->StateChangedSignal().AddListener(&World(), [&] { ++changes; });
    // Registering announces once by itself, and the victory at 5 makes it two. The one at 6 comes
    // after unregistering and must not count.
    requirement->RegisterListeners();
    World().SetHighestStageIndexCompleted(5);
    requirement->UnregisterListeners();
    World().SetHighestStageIndexCompleted(6);
    EXPECT_EQ(changes, 2) << "once on registering, and once for the victory";

    // The chosen stage is read when asked; choosing another is no change of state, and a victory is.
    const auto chosen = New<WorldProgressRequirement>();
    chosen->StateChangedSignal().AddListener(&World(), [&] { ++changes; });
    chosen->RegisterListeners();
    EXPECT_EQ(changes, 2) << "nothing on registering";
    // Index 1 falls short of the required 2, which passes, as does 3: the chosen stage has to be
    // at least the one named.
    for (const int index : {1, 2, 3}) {
        World().SetCurrentStage(*World().GetOrCreateStageInstance(index));
        EXPECT_EQ(holds("Test/ThirdChosen"), index >= 2) << index;
    }
    EXPECT_EQ(changes, 2);
    World().SetHighestStageIndexCompleted(7);
    EXPECT_EQ(changes, 3);
    chosen->UnregisterListeners();
}

}  // namespace
}  // namespace Entities
