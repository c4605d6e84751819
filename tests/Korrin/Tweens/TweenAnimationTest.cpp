/*
 * Tests tween animations from authored text to the values they leave on scene objects. Most tests
 * spawn a controller with an animation written inline, play it or jump within it, and then read
 * the transform; others load a lone segment through a small holder asset or call the tween
 * extensions directly. Expected numbers follow from the authored ends, the ease and the time that
 * has run, and a step without a Duration is expected to take one second.
 */
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Tweens/ATweenObjectAction.h"
#include "Korrin/Tweens/EaseBundle.h"
#include "Korrin/Tweens/TweenAnimationController.h"

namespace Korrin {

// Gives a lone segment an asset to be loaded in, since LoadText is asked for an asset type here.
// The Ref lets a caller keep the segment after the holder itself is gone.
class HeldTweenSegment final : public Asset {
    REFLECTED(HeldTweenSegment);

public:
    Ref<ATweenSegment> Segment;
};

REFLECT(HeldTweenSegment, Asset) {
    FIELD(Segment);
}

namespace {

using testing::ElementsAre;

class TweenAnimationTest : public KorrinTest {
protected:
    // The text is pasted in as the value of Animation, so it may be a list of steps, a map or the
    // name of a preset. Each call spawns a new object, with one child that steps can target as
    // "#Child".
    TweenAnimationController& Animate(const std::string& animation) {
        return *Spawn("children: [{name: Child}]\ncomponents: [!TweenAnimationController {Animation: " + animation +
                      "}]")
                    .GetComponent<TweenAnimationController>();
    }
};

TEST_F(TweenAnimationTest, StepsFollowOrJoinEachOtherWhileTheGameIsStopped) {
    // With the game's clock stopped, the animation can only advance if it runs on unscaled time.
    Time::SetTimeScale(0);
    auto& controller = Animate(R"([!TweenInterval 0.5, !TweenScale {From: 0, To: 2}, !TweenFade {From: 0, Join: true},
                                   !TweenScale {From: 2, To: 3}, !TweenSetActive {Target: "#Child", Active: false}])");
    SceneObject& object = controller.Owner();
    const Task<> played = controller.PlayAsync();
    // The From of the first scale shows as soon as play starts, although an interval of 0.5 s
    // comes before it.
    EXPECT_EQ(object.LocalScale().x, 0);
    RunSeconds(1);
    // After 1 s the interval has used 0.5 s, so the scale from 0 to 2 is halfway, at 1. The fade
    // joined to it has run just as long and stands at 0.5.
    EXPECT_NEAR(object.LocalScale().x, 1, 0.05);
    EXPECT_NEAR(object.GetComponent<CanvasGroup>()->Alpha(), 0.5, 0.03);
    EXPECT_TRUE(object.Child(0).ActiveSelf());
    Await(played);
    EXPECT_EQ(object.LocalScale().x, 3);
    EXPECT_FALSE(object.Child(0).ActiveSelf());

    controller.Rewind();
    // A rewound animation must stay at its start, so frames are run to show that it doesn't play
    // on.
    RunFrames(60);
    EXPECT_EQ(object.LocalScale().x, 0);
    EXPECT_FALSE(controller.IsPlaying());
}

TEST_F(TweenAnimationTest, ACopiedStepKeepsItsAuthoredValues) {
    const Ref<ATweenSegment> original =
        LoadText<HeldTweenSegment>("!HeldTweenSegment {Segment: !TweenScale {From: 0.5, To: 2, Join: true}}")->Segment;
    // The copy has to be a separate object and still carry the authored From, which ShowStart then
    // puts on the target as a scale of 0.5.
    const Ref<ATweenSegment> copy = TweenSegmentExtensions::GetCopy(*original);
    ASSERT_NE(copy, original);
    SceneObject& target = Spawn("name: Target");
    copy->ShowStart(&target);
    EXPECT_EQ(target.LocalScale(), Vector3(0.5f));
}

TEST_F(TweenAnimationTest, AnActionTweensOnlyItsKindOfTargetWithItsEaseAndAlwaysItsDelay) {
    // The holder is local to the lambda; the returned Ref is what keeps the segment alive for the
    // test.
    const auto action = [this](const std::string& text) {
        const auto held = LoadText<HeldTweenSegment>("!HeldTweenSegment {Segment: " + text + "}");
        return Ref<ATweenObjectAction<>>(Cast<ATweenObjectAction<>>(held->Segment.Get()));
    };
    SceneObject& plain = Spawn("name: Plain");
    const Ref<ATweenObjectAction<>> fill = action("!TweenFill {To: 0}");
    // A fill needs an Image. The plain object has none, so the action is not valid for it and
    // gives null instead of a tween.
    EXPECT_FALSE(fill->IsValidFor(&plain));
    EXPECT_EQ(fill->TryGetTween(&plain), nullptr);
    EXPECT_NE(fill->TryGetTween(&Spawn("components: [!Image {}]")), nullptr);

    const Ref<ATweenObjectAction<>> move = action("!TweenMove {To: [1, 0, 0], Ease: InQuad}");
    Tween* eased = move->TryGetTween(&plain);
    ASSERT_NE(eased, nullptr);
    eased->Goto(0.5f);
    // InQuad squares the progress: 0.5 * 0.5 = 0.25 of a distance of 1.
    EXPECT_NEAR(plain.LocalPosition().x, 0.25f, 0.001);
    // Even with no duration a tween has to come back, because it carries the delay.
    const Ref<ATweenObjectAction<>> jump = action("!TweenMove {To: [1, 0, 0], Duration: 0, Delay: 0.5}");
    Tween* instant = jump->TryGetTween(&plain);
    ASSERT_NE(instant, nullptr);
    EXPECT_FLOAT_EQ(instant->GetDelay(), 0.5f);
}

TEST_F(TweenAnimationTest, InterruptedAnimationsLeaveNoDrift) {
    for (const char* animation :
         {"[!TweenOffset {From: [0, -40, 0]}]", "[!TweenPunch {Position: 9}]", "[!TweenShake {Position: 9}]",
          "{Sequence: {Loops: -1, LoopType: Yoyo, Segments: [!TweenOffset {To: 8, Duration: 0.2}]}}"}) {
        auto& controller = Animate(animation);
        // Each replay interrupts the one before it at 0.3 s, while the object is displaced. If a
        // play took that displaced position as its base, the error would add up over the three
        // rounds and remain after the object is deactivated.
        for (int i = 0; i < 3; ++i) {
            controller.Play();
            RunSeconds(0.3);
            EXPECT_GT(glm::length(controller.Owner().LocalPosition()), 0.01) << animation;
        }
        controller.Owner().SetActive(false);
        EXPECT_LT(glm::length(controller.Owner().LocalPosition()), 0.001) << animation;
        EXPECT_FALSE(controller.IsPlaying());
    }
}

TEST_F(TweenAnimationTest, AnAnimationMayHideItsOwnObject) {
    auto& controller = Animate("[!TweenScale {To: 0}, !TweenSetActive false]");
    int completions = 0;
    controller.Play().OnComplete(Self(), [&] { ++completions; });
    // The scale takes 1 s and the object is hidden right after it. Hiding the object also stops
    // its controller, yet the completion must still be told, and only once.
    RunSeconds(1.1);
    EXPECT_FALSE(controller.Owner().ActiveSelf());
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenAnimationTest, APresetActsOnWhateverFillsItsRoles) {
    AddContent("Role", "!TweenObjectReference {}");
    // The scale names a role and the move names none, so the move acts on the controller's own
    // object.
    AddContent("Grow", "!TweenAnimationPreset {Sequence: [!TweenScale {Reference: Role, To: 2}, !TweenMove {To: 5}]}");
    auto& bound = Animate(R"({Preset: Grow, References: {Role: "#Child"}})");
    bound.SetToEnd();
    EXPECT_EQ(bound.Owner().Child(0).LocalScale().x, 2);

    // The child is set back to 1 so that a binding left over from the first controller would show
    // as a 2 when the second one runs.
    bound.Owner().Child(0).SetLocalScale(Vector3(1));
    auto& unbound = Animate("Grow");
    unbound.SetToEnd();
    EXPECT_EQ(unbound.Owner().LocalPosition().x, 5);
    // Nothing fills Role here, so the scale step is skipped and doesn't fall back to the
    // controller's own object, while the move still runs.
    EXPECT_EQ(unbound.Owner().LocalScale().x, 1);
    EXPECT_EQ(bound.Owner().Child(0).LocalScale().x, 1);
}

TEST_F(TweenAnimationTest, AToggleDropsTheOtherStatesAnimation) {
    SceneObject& object = Spawn(
        "components: [!TweenToggleState {EnableAnimation: [!TweenScale {To: 2}], DisableAnimation: [!TweenScale {To: "
        "0}]}]");
    object.GetComponent<AToggleableBehaviour>()->SetState(true);
    RunSeconds(0.5);
    // Halfway from 1 to 2.
    EXPECT_NEAR(object.LocalScale().x, 1.5, 0.03);
    object.GetComponent<AToggleableBehaviour>()->SetState(false, true);
    EXPECT_EQ(object.LocalScale().x, 0);
    // The enable animation had half a second left. Had it not been dropped, it would pull the
    // scale away from 0 during this wait.
    RunSeconds(1);
    EXPECT_EQ(object.LocalScale().x, 0);
}

TEST_F(TweenAnimationTest, EasesAreWrittenInThreeForms) {
    // The forms are an ease name, a list of curve values whose middle one is reached at half time,
    // and a map with parameters. For InBack with overshoot s the value is t * t * ((s + 1) * t -
    // s), so 0.25 * (3 - 5) = -0.5.
    for (auto [ease, half] : {std::pair("InQuad", 0.25f), {"[0, 2, 1]", 2}, {"{Ease: InBack, Overshoot: 5}", -0.5f}}) {
        auto& controller = Animate(fmt::format("[!TweenMove {{To: 1, Ease: {}}}]", ease));
        controller.Play().Goto(0.5f);
        EXPECT_NEAR(controller.Owner().LocalPosition().x, half, 0.001) << ease;
    }
}

TEST_F(TweenAnimationTest, AnEaseTakesOnlyTheParametersOfItsKind) {
    struct Case {
        const char* bundle;
        Ease ease;
        EaseShape shape;
    };
    // Each bundle also carries the other kinds' parameters, which its ease must leave alone.
    const char* others = "Amplitude: 3, Period: 0.6, Overshoot: 4, Count: 3, Power: 0.5";
    // The shape's values depend on the ease: amplitude and period for OutElastic, overshoot for
    // InBack, count and power for Flash, and none for InQuad.
    for (const Case& c : {Case{"OutElastic", Ease::OutElastic, {3, 0.6f}}, Case{"InBack", Ease::InBack, {4}},
                          Case{"Flash", Ease::Flash, {3, 0.5f}}, Case{"InQuad", Ease::InQuad, {}}}) {
        auto& controller = Animate(fmt::format("[!TweenMove {{To: 1, Ease: {{Ease: {}, {}}}}}]", c.bundle, others));
        controller.Play().Goto(0.4f);
        EXPECT_NEAR(controller.Owner().LocalPosition().x, EvaluateEase(c.ease, 0.4f, c.shape), 0.001) << c.bundle;
    }
}

TEST_F(TweenAnimationTest, ABundleEasesATweenAndHandsItBackAsTheKindItIs) {
    SceneObject& object = SceneObject::Create("Moved");
    TweenExtensions::SetEase(Tweens::Move(object, Vector3(1), 1), EaseBundle(Ease::InQuad)).Goto(0.5f);
    EXPECT_NEAR(object.LocalPosition().x, 0.25f, 0.001);

    SequenceTween& sequence = Tweens::Sequence();
    SequenceTween& eased = TweenExtensions::SetEase(sequence, EaseBundle(Ease::OutQuad));
    // AppendInterval needs a SequenceTween, so this compiles only if SetEase returns the type it
    // was given; the equal addresses show that it is the same sequence and not a copy.
    EXPECT_EQ(&EaseBundle(Ease::InQuad).SetEase(eased).AppendInterval(1), &sequence);
}

TEST_F(TweenAnimationTest, OnEndedRunsOnceOnlyWhenAskedTo) {
    std::vector<int> calls{0, 0};
    for (const bool once : {false, true}) {
        // The flag is also the index: calls[0] counts without the limit, calls[1] with it. One
        // Complete() reaches an unlimited callback twice.
        TweenExtensions::OnEnded(Tweens::Sequence().AppendInterval(1), {Self(), [&calls, once] { ++calls[once]; }},
                                 once)
            .Complete();
    }
    EXPECT_THAT(calls, ElementsAre(2, 1));
}

}  // namespace
}  // namespace Korrin
