#include "App/Playtest/GameState.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Entities/GameTest.h"
#include "Entities/View/Navigation/NavigationScreenDefinition.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageModeWrapper.h"
#include "Entities/WorldProgress/Views/StageDiffModeSwitcher.h"
#include "Entities/WorldProgress/Views/StageSelectorController.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Entities/WorldProgress/WorldRequirements.h"

namespace Entities {
namespace {

using enum StageDiffMode;
using App::GameState::Shows;
using testing::ElementsAre;

class StageViewsTest : public GameTest {
public:
    static WorldManager& World() { return *AGame::Service<WorldManager>(); }
    static StageModeWrapper& Mode(int stage, StageDiffMode mode) {
        return *World().GetOrCreateStageInstance(stage)->GetModeInstance(mode);
    }
    static int CurrentIndex() { return World().GetCurrentStage()->StageIndex(); }
};

TEST_F(StageViewsTest, ArrivalsVisitEachStageAndModeOnceWhileInputIsBlocked) {
    Boot();
    World().SetHighestStageIndexCompleted(4);
    for (const auto& [stage, mode] : {std::pair{1, Normal}, {1, Hard}, {2, Hard}}) Mode(stage, mode).SetBestHealth(1);
    std::vector<int> visited;
    World().CurrentStageChangedSignal.AddListener(&World(), [&] { visited.push_back(CurrentIndex()); });

    StageSelectorController& selector = *Scene::FindComponents<StageSelectorController>().at(0);
    const Task<> arrivals = selector.TryPlayChestArrivalAnimations();
    EXPECT_FALSE(Shows("Play") || Shows("Towers") || Shows("Settings"));
    Await(arrivals);

    EXPECT_THAT(visited, ElementsAre(4, 3, 2, 1, 2, 3, 4, 5));
    EXPECT_EQ(World().CurrentStageDiffMode, Hard);
    EXPECT_TRUE(Mode(1, Normal).IsStarRewardSeen(0) && Mode(1, Hard).IsStarRewardSeen(2) &&
                Mode(2, Hard).IsStarRewardSeen(1));
    EXPECT_TRUE(Shows("Towers"));
    EXPECT_TRUE(selector.TryPlayChestArrivalAnimations().IsDone());
}

TEST_F(StageViewsTest, AShortcutSetsTheModeOfItsChestAndTheInfoWindowKeepsItsOwn) {
    Boot();
    Mode(1, Hard).SetBestHealth(1);
    World().SetHighestStageIndexCompleted(3);
    Play().Wait(0.5);
    EXPECT_FALSE(Shows("Later/Waiting") || Shows("Next"));
    Play().Tap("Earlier/Waiting");
    Play().Wait(0.5);
    EXPECT_EQ(CurrentIndex(), 1);
    EXPECT_EQ(World().CurrentStageDiffMode, Hard);
    EXPECT_FALSE(Shows("Earlier/Waiting"));

    Play().Tap("Info");
    Play().WaitFor("StageInfo");
    const std::vector<std::string> hardTexts = App::GameState::VisibleTexts();
    Play().Tap("Normal");
    EXPECT_NE(App::GameState::VisibleTexts(), hardTexts);
    EXPECT_EQ(World().GetCurrentStage()->SelectedDiffMode(), Hard);

    Play().Back();
    Play().WaitFor("Previous");
    Play().Tap("Previous");
    Play().WaitFor("Later/Waiting");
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
    EXPECT_EQ(carousel.Child(0).ChildCount(), 0);
}

TEST(StageModeTabTest, ATabStandsForItsMode) {
    EXPECT_EQ(StageModeTab(Hard), StageModeTab(Hard));
    EXPECT_FALSE(StageModeTab(Hard) == StageModeTab(Normal));
    EXPECT_EQ(StageModeTab(Hard).GetHashCode(), static_cast<size_t>(Hard));
    EXPECT_EQ(StageModeTab()._StageDiffMode, Normal);
}

TEST_F(StageViewsTest, RequirementsFollowVictoriesAndLosses) {
    const auto locked = [](const char* requirement) {
        return fmt::format("!NavigationScreenDefinition {{SceneAsset: Scenes/Towers, UnlockRequirement: {}}}",
                           requirement);
    };
    AddContent("Test/FiveWon", locked("!StageIndexUnlockedRequirement {ActivationVal: 5}"));
    AddContent("Test/TwoLost", locked("!MatchesLostRequirement {ActivationVal: 2}"));
    AddContent("Test/Third",
               locked("!ConditionAsRequirement {Condition: !NthLostRunCondition {ModuloValue: 3, OffsetValue: 2}}"));
    Boot();
    const auto holds = [](const char* key) { return Assets::Load<NavigationScreenDefinition>(key)->IsUnlocked(); };

    for (const int highest : {3, 4}) {
        World().SetHighestStageIndexCompleted(highest);
        EXPECT_EQ(holds("Test/FiveWon"), highest == 4);
    }
    for (int lost = 0; lost <= 5; ++lost) {
        World().SetLostRunsCount(lost);
        EXPECT_EQ(holds("Test/TwoLost"), lost >= 2);
        EXPECT_EQ(holds("Test/Third"), lost == 2 || lost == 5);
    }

    const auto requirement = New<StageIndexUnlockedRequirement>();
    int changes = 0;
    requirement->StateChangedSignal().AddListener(&World(), [&] { ++changes; });
    requirement->RegisterListeners();
    World().SetHighestStageIndexCompleted(5);
    requirement->UnregisterListeners();
    World().SetHighestStageIndexCompleted(6);
    EXPECT_EQ(changes, 2) << "once on registering, and once for the victory";
}

}  // namespace
}  // namespace Entities
