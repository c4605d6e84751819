/*
 * Starts small tutorials made for the test and checks how the overlay draws its frame at the
 * screen's edge and how it announces its words. Each test adds a flag and a list with one step
 * before booting, then starts the list through the tutorial service and waits for the overlay to
 * settle. The frame is measured on several screen shapes, while the announcements are heard
 * through the global event aggregator.
 */
#include "App/Playtest/AutoPlayer.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/RectTransform.h"
#include "Entities/GameTest.h"
#include "Entities/WorldProgress/Views/StageSelectorScrollView.h"
#include "Korrin/Tutorials/TutorialOverlay.h"
#include "Korrin/Tutorials/TutorialsManager.h"

namespace Entities {
namespace {

/// The stage carousel's arrows stand at the screen's edges, on each shape of screen.
class TutorialFrameTest : public GameTest, public testing::WithParamInterface<Vector2Int> {};

TEST_P(TutorialFrameTest, AFrameAroundTheNextStageArrowAtTheEdgeStaysWholeOnTheScreen) {
    AddContent("Tests/Flag", "!TutorialFlag {}");
    // The step points at the arrow to the next stage, which stands at the edge, where a frame
    // wider than its target could run off the screen.
    AddContent("Tests/PointNext",
               "!TutorialStepList {Flag: Tests/Flag, Steps: [{Text: Tutorials/NextStage, Target: "
               "Tutorials/Menu/NextArrow}]}");
    Boot({.Size = GetParam()});
    // Back on the first stage once the second is open, as the chests of a first victory lead there.
    App::AutoPlayer::PlayRuns(Play(), 1, App::AutoPlayer::Upgrades::Buy, {});
    // Going back one stage leaves a next stage to point at.
    Play().Tap("Previous");
    Play().Wait(1);
    const auto tutorial = Assets::Load<ATutorialStepList<>>("Tests/PointNext");
    // The service may decline to start a list, and the overlay would then have no frame to
    // measure.
    ASSERT_TRUE(AGame::TryGetService<ITutorialsManager>()->TryStartTutorialIfReady(*tutorial));
    Play().Wait(1);
    SceneObject& frame = *Scene::FindComponents<TutorialOverlay>().at(0)->Owner().Find("Content/Spot/Frame");
    ASSERT_TRUE(frame.ActiveInHierarchy());
    const Rect rect = RectTransform::Of(frame).ScreenRect();
    EXPECT_GE(rect.x, 0);
    // On a screen 540 wide, a frame that ends at 548 fails.
    EXPECT_LE(rect.XMax(), Screen::Width()) << "the frame runs off the right edge";
    const Rect arrow =
        RectTransform::Of(*Scene::FindComponents<StageSelectorScrollView>().at(0)->Owner().Find("Next")).ScreenRect();
    // Staying on the screen is not enough: a frame pushed inwards until it no longer touches the
    // arrow fails here.
    EXPECT_TRUE(rect.Overlaps(arrow)) << "the frame is around the arrow";
}

using TutorialEventsTest = GameTest;

TEST_F(TutorialEventsTest, AStepsWordsAreAnnouncedWhenTheyComeAndWhenTheyGo) {
    AddContent("Tests/Flag", "!TutorialFlag {}");
    AddContent("Tests/Say", "!TutorialStepList {Flag: Tests/Flag, Steps: [{Text: Tutorials/NextStage}]}");
    Boot({});
    std::vector<std::string> heard;
    // Both registrations are made in this object's name, and it lives until the end of the test.
    const auto listener = New<Object>();
    AGame::GlobalEventAggregator().Register(
        listener, [&](const EventTutorialWindowShown& shown) { heard.push_back(fmt::format("shown {}", shown.Step)); });
    AGame::GlobalEventAggregator().Register(listener, [&](const EventTutorialWindowClosed& closed) {
        heard.push_back(fmt::format("closed {}", closed.Step));
    });
    ITutorialsManager& tutorials = *AGame::TryGetService<ITutorialsManager>();
    ASSERT_TRUE(tutorials.TryStartTutorialIfReady(*Assets::Load<ATutorialStepList<>>("Tests/Say")));
    Play().Wait(1);
    // The exact list shows that the words were announced once and not closed while they stayed up.
    EXPECT_THAT(heard, testing::ElementsAre("shown 0"));
    // The step is never answered, so the closing has to be announced for a cancelled tutorial too.
    tutorials.CancelTutorial();
    Play().Wait(0.5);
    EXPECT_THAT(heard, testing::ElementsAre("shown 0", "closed 0"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, TutorialFrameTest,
                         testing::Values(Vector2Int(540, 960), Vector2Int(540, 1260), Vector2Int(720, 960)),
                         [](const testing::TestParamInfo<Vector2Int>& info) {
                             // Gives names such as 540x960, made only of characters that a test
                             // name may hold.
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}  // namespace
}  // namespace Entities
