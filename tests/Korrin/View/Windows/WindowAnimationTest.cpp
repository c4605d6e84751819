/*
 * Window animations are built from authored text, started through their controllers or segments,
 * and sampled by the object's scale at chosen moments. Opening and closing return a task whose
 * result says whether the request was carried out, and the state queries have to agree with it.
 * Several tests stop the game's time scale first, so that progress can come from unscaled time
 * alone. Expected scales follow from the authored times, with tolerances for frame steps and
 * delays.
 */
#include "Engine/Time/Time.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/View/Windows/Animation/AWindowAnimationController.h"
#include "Korrin/View/Windows/Animation/TweenAnimations.h"
#include "Korrin/View/Windows/Animation/WindowAnimationController.h"

namespace Korrin {
namespace {

/// Each of these grows its object from 0 to 1 in about a second, and shrinks it again.
const std::string GROW = "!TweenScaleAnimation {StartState: 0, EndState: 1}";
// An entry is pasted into the brackets of one component list, so where it names several components
// they share an object, and '#' refers back to that object. The "~" is a null segment, which the
// controller has to pass over without holding up its task. GROW must be defined above, because
// these strings are put together from it at startup.
const std::string CONTROLLERS[] = {
    "!WindowTweenAnimationController {OpenFramesDelay: 2, OpenAnimation: [!TweenScale {From: 0}], "
    "CloseAnimation: [!TweenScale {To: 0}]}",
    "!WindowAnimationPresetsController {Content: '#', OpenAnimationFramesDelay: 2, OpenAnimationPreset: {Content: [" +
        GROW + "]}}",
    "!WindowAnimationPresetsController {Content: '#', FlipOpenAnimation: true, "
    "OpenAnimationPreset: {Content: [!TweenScaleAnimation {}]}}",
    "!WindowAnimationController {AnimationSegments: ['#', ~]}, !WindowTweenSegment {AnimationTarget: '#', "
    "TweenAnimation: " +
        GROW + "}",
    "!WindowAnimationController {AnimationSegments: ['#']}, !WindowTweenSegments {AnimationTarget: '#', "
    "TweenAnimations: [" +
        GROW + "]}",
    R"(!WindowAnimationController {AnimationSegments: ['#']}, !WindowAnimationBridge {Animator: '#'},
       !Animator {Unscaled: true, Controller: Bridge})",
};

class WindowAnimationTest : public KorrinTest {
protected:
    // The lookup goes by the base class, so one helper serves the different kinds of controller.
    // The text must contain one of them.
    AWindowAnimationController& Make(const std::string& components) {
        return *Spawn("components: [" + components + "]").GetComponent<AWindowAnimationController>();
    }
};

TEST_F(WindowAnimationTest, EveryKindPlaysOnUnscaledTimeAndCanBeCutShortAtAnyMoment) {
    // Used by the last entry alone. Its linear clips match the one-second pace of the tweens, and
    // each fires its finishing event at second 1, just as the scale reaches its end.
    AddContent("Bridge", R"(!AnimatorController
Parameters: {isOpen: Bool, skipAnim: Bool}
Layers:
  - States:
      OpenIdle: {Clip: {Length: 1, Tracks: {.scale: 1}}}
      ClosedIdle: {Clip: {Length: 1, Tracks: {.scale: 0}}}
      Open: {Next: OpenIdle, Clip: {Ease: Linear, Tracks: {.scale: {0: 0, 1: 1}}, Events: {OnOpenAnimationFinished: 1}}}
      Close: {Next: ClosedIdle, Clip: {Ease: Linear, Tracks: {.scale: {0: 1, 1: 0}}, Events: {OnCloseAnimationFinished: 1}}}
    Transitions:
      - {From: ClosedIdle, To: Open, When: [isOpen]}
      - {From: OpenIdle, To: Close, When: [not isOpen]}
)");
    // With the game's time stopped, an animation on scaled time would stay at its first look and
    // fail the halfway check.
    Time::SetTimeScale(0);
    for (const std::string& components : CONTROLLERS) {
        SCOPED_TRACE(components);
        AWindowAnimationController& controller = Make(components);
        const auto scale = [&] { return controller.Owner().LocalScale().x; };
        for (const bool open : {true, false}) {
            const Task<bool> animation = open ? controller.AnimateOpen() : controller.AnimateClose();
            // Half of about one second leaves the scale near 0.5 in either direction. The margin
            // of 0.1 leaves room for the two frames some controllers wait before opening.
            RunSeconds(0.5);
            EXPECT_TRUE(controller.IsAnimating());
            EXPECT_NEAR(scale(), 0.5, 0.1);
            EXPECT_TRUE(Await(animation));
            EXPECT_NEAR(scale(), open, 0.02);
        }
        // Zero frames cuts the animation off before its opening delay has passed; ten frames
        // catches it in motion.
        for (const int frames : {0, 10}) {
            for (const bool open : {true, false}) {
                const Task<bool> animation = open ? controller.AnimateOpen() : controller.AnimateClose();
                RunFrames(frames);
                controller.FinishAnimation();
                // The task has to be done as soon as FinishAnimation returns, with no further
                // frame.
                EXPECT_TRUE(animation.IsDone());
                // These frames give a leftover delay or tween the chance to move the scale again,
                // which the check of the end value would catch.
                RunFrames(5);
                EXPECT_FALSE(controller.IsAnimating());
                EXPECT_NEAR(scale(), open, 0.02);
            }
        }
        EXPECT_EQ(TakeWarnings(), std::vector<std::string>());
    }
}

TEST_F(WindowAnimationTest, AWindowsTweenFieldPlaysItsStepsOrItsPresetAtItsOwnSpeedWhateverTheGamesTime) {
    AddContent("Grow", "!TweenAnimationPreset {Sequence: [!TweenScale {From: 0}]}");
    Time::SetTimeScale(0);
    // Text that starts with a bracket is a list of steps and gets the Sequence key; the others
    // name a preset. The third case has both a preset and a sequence, and the object must still
    // grow, so the preset is played there.
    for (const std::string open : {"[!TweenScale {From: 0}], TimeScale: 2", "Grow, TimeScale: 2",
                                   "Grow, Sequence: [!TweenRotate {To: [0, 0, 90]}], TimeScale: 2"}) {
        SCOPED_TRACE(open);
        AWindowAnimationController& controller =
            Make("!WindowTweenAnimationController {OpenAnimation: {" +
                 std::string(open.starts_with('[') ? "Sequence: " : "Preset: ") + open + "}}");
        const Task<bool> opening = controller.AnimateOpen();
        // A TimeScale of 2 plays the one-second step in half a second: after 0.25 s the scale is
        // near 0.5, and after 0.55 s in all the task is done.
        RunSeconds(0.25);
        EXPECT_NEAR(controller.Owner().LocalScale().x, 0.5, 0.1);
        RunSeconds(0.3);
        EXPECT_TRUE(opening.IsDone());
        EXPECT_NEAR(controller.Owner().LocalScale().x, 1, 0.02);
    }
}

TEST_F(WindowAnimationTest, ASegmentRefusesToOpenWhatIsOpenAndToCloseWhatIsClosed) {
    // Without an animator the bridge keeps its look, so the controller's jump to closed leaves it open.
    AWindowAnimationController& bridged =
        Make("!WindowAnimationController {AnimationSegments: ['#']}, !WindowAnimationBridge {}");
    // The controller still reports success to its caller, although the segment refused and left a
    // warning.
    EXPECT_TRUE(Await(bridged.AnimateOpen()));
    EXPECT_FALSE(bridged.IsAnimating());
    EXPECT_THAT(TakeWarnings(),
                testing::ElementsAre(testing::HasSubstr("In BeginOpenAnimation(): Window is already open!")));

    auto& segment = *Spawn("components: [!WindowTweenSegment {AnimationTarget: '#', TweenAnimation: " + GROW + "}]")
                         .GetComponent<AWindowAnimationSegment>();
    segment.SetToClosedState();
    // Asked directly, a segment answers false and keeps its state, unlike the controller above,
    // whose task came back true.
    EXPECT_FALSE(Await(segment.AnimateClose()));
    EXPECT_EQ(segment.AnimationState(), WindowAnimationState::Closed);
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre(testing::HasSubstr(
                                    "[WindowTweenSegment] StartCloseAnimation(): Window is already closed!")));
}

TEST_F(WindowAnimationTest, SegmentsStartAfterTheClosedLookHasShownItsFramesAndNoSegmentsMeansNoWait) {
    auto& bare = static_cast<WindowAnimationController&>(Make("!WindowAnimationController {}"));
    const Task<bool> closing = bare.AnimateClose();
    // No frame has run since the call, so the task must be finished on return. Waiting for frames
    // would serve no purpose without a segment to show.
    EXPECT_TRUE(closing.IsDone() && closing.Result());
    EXPECT_EQ(bare.GetWindowAnimationState(), WindowAnimationState::Closed);
    const Task<bool> opening = bare.AnimateOpen();
    EXPECT_TRUE(opening.IsDone() && opening.Result());
    EXPECT_TRUE(bare.IsOpened());

    auto& controller = static_cast<WindowAnimationController&>(
        Make("!WindowAnimationController {AnimationSegments: ['#']}, !WindowTweenSegment {AnimationTarget: '#', "
             "TweenAnimation: " +
             GROW + "}"));
    auto& segment = *controller.GetComponent<AWindowAnimationSegment>();
    controller.FinishAnimation();
    EXPECT_EQ(segment.AnimationState(), WindowAnimationState::Opened) << "nothing runs, so nothing is finished";
    // Opening first puts the segment into its closed look. No delay is authored here, so the two
    // frames counted below are the default.
    const Task<bool> open = controller.AnimateOpen();
    for (int frame = 0; frame < 2; ++frame) {
        // Checked before each frame runs: the closed look must hold for both, and the segment
        // starts opening once the second has passed.
        EXPECT_EQ(segment.AnimationState(), WindowAnimationState::Closed) << frame;
        EXPECT_EQ(controller.Owner().LocalScale().x, 0) << frame;
        RunFrames();
    }
    EXPECT_EQ(segment.AnimationState(), WindowAnimationState::Opening);
    EXPECT_EQ(controller.GetWindowAnimationState(), WindowAnimationState::Opening);
    EXPECT_TRUE(Await(open));
    EXPECT_TRUE(controller.IsOpened());
}

TEST_F(WindowAnimationTest, APresetWaitsForItsDelaysAndStretchesWithTheTimeScale) {
    auto& controller = Make(
        "!WindowAnimationPresetsController {Content: '#', TimeScale: 2, OpenAnimationPreset: {Content: "
        "[!TweenScaleAnimation {StartState: 0, EndState: 1, Duration: [0.2, 0.5], ReverseDelay: 0.3}]}}");
    const Task<bool> opening = controller.AnimateOpen();
    // Here TimeScale lengthens the times instead of shortening them. The start at 0.2 moves to 0.4
    // s and the end at 0.5 to 1 s, so the middle of the growth falls at 0.7 s.
    RunSeconds(0.7);
    EXPECT_NEAR(controller.Owner().LocalScale().x, 0.5, 0.05);
    Await(opening);
    controller.AnimateClose();
    // No closing preset is authored, so the opening one runs backwards. The 0.6 s are the reverse
    // delay of 0.3 s as authored plus half of the doubled length, (0.5 - 0.2) * 2 / 2 = 0.3 s.
    RunSeconds(0.6);
    EXPECT_NEAR(controller.Owner().LocalScale().x, 0.5, 0.05);
}

TEST_F(WindowAnimationTest, ATweensTimesAreHeldWithinTenSeconds) {
    AddContent("Late", "!TweenScaleAnimation {Duration: [-1, 12]}");
    const auto tween = Assets::Load<ATweenAnimation>("Late");
    // Both ends are pulled to the nearest limit, -1 to 0 and 12 to 10, and the tween still loads.
    // Two bad ends produce a single error.
    EXPECT_EQ(tween->Duration, (MinMaxPair{0, 10}));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Duration must be from 0 to 10")));
}

}  // namespace
}  // namespace Korrin
