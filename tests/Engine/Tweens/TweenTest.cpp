/*
 * Checks the easing functions, the animation curves and the life of tweens: start, loops,
 * sequences, playing backwards and the ways they end. Slide moves the fixture's value and Note
 * adds a letter to its log, so a test steps frames of 1/60 second and then compares a number that
 * can be worked out by hand and the order of the callbacks.
 */
#include "Engine/Tweens/Tweens.h"

#include "Engine/Json/Json.h"
#include "Engine/Reflection/Enum.h"
#include "Engine/Time/Time.h"
#include "Engine/Tweens/AnimationCurve.h"
#include "Support/EngineTest.h"

namespace Engine {
namespace {

class TweenTest : public EngineTest {
protected:
    // Linear easing makes the value follow directly from the share of the duration that has
    // passed.
    Tween& Slide(float end, float duration) {
        return Tweens::To(
                   Self(), [this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    Action<> Note(char letter) {
        return {Self(), [this, letter] { log += letter; }};
    }

    float value = 0;
    std::string log;
};

TEST(EaseTest, EveryFamilyRunsFromZeroToOneWithItsOwnShape) {
    for (const Ease ease : EnumValues<Ease>()) {
        // From Flash on, an ease need not end at 1, as the last two checks show.
        if (ease >= Ease::Flash) continue;
        EXPECT_EQ(EvaluateEase(ease, 0), 0) << EnumName(ease);
        EXPECT_EQ(EvaluateEase(ease, 1), 1) << EnumName(ease);
        // Just before the end the ease must already be near 1, so a jump at the last moment would
        // be caught.
        EXPECT_NEAR(EvaluateEase(ease, 0.9999f), 1, 0.02) << EnumName(ease);
    }
    // 1 - 0.5³ is 0.875, and 2 · 0.25² is 0.125. OutBack overshoots its end by a tenth at about
    // 0.58.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.58f), 1.1, 0.001);
    // An even strength ends back at 0, an odd one at 1.
    EXPECT_EQ(EvaluateEase(Ease::Flash, 1, {.Strength = 4}), 0);
    EXPECT_EQ(EvaluateEase(Ease::Flash, 1, {.Strength = 3}), 1);
}

TEST(AnimationCurveTest, ReadsEveryForm) {
    // A constant, the name of an ease, evenly spaced values, pairs of time and value, and keys
    // with two slopes. The pairs hold their last value after the end, so 7 gives 9. Level slopes
    // give 3t² - 2t³, which is 0.15625 at 0.25.
    const std::tuple<const char*, float, float> cases[] = {{"2", 0.3f, 2},
                                                           {"\"InQuad\"", 0.3f, 0.09f},
                                                           {"[0, 1, 0]", 0.125f, 0.25f},
                                                           {"[[1, 5], [3, 9]]", 7, 9},
                                                           {"[[1, 5], [3, 9]]", 1.5f, 6},
                                                           {"[[0, 0, 0, 0], [1, 1, 0, 0]]", 0.25f, 0.15625f}};
    for (const auto& [text, time, expected] : cases) {
        EXPECT_NEAR(AnimationCurve::FromJson(Json::Parse(text)).Evaluate(time), expected, 1e-4) << text;
    }
    EXPECT_THROW(AnimationCurve::FromJson(Json::Parse("[[1, 2, 3]]")), JsonException);
}

TEST_F(TweenTest, StartsFromTheValueAfterItsDelayAndEndsInOrder) {
    const Weak<Tween> tween = &Slide(20, 1).SetDelay(0.5f).OnStart(Note('s')).OnComplete(Note('c')).OnKill(Note('k'));
    const Task<> ended = tween->Ended();
    RunFrames(20);
    // Changed after a third of a second, still within the delay. The tween must start from this 10
    // and not from the 0 it was made at.
    value = 10;
    RunFrames(40);
    // Sixty frames are one second, half of it delay, so the tween is halfway from 10 to 20.
    EXPECT_NEAR(value, 15, 0.01);
    Await(ended);
    EXPECT_EQ(value, 20);
    EXPECT_EQ(log, "sck");
    EXPECT_FALSE(tween);
}

TEST_F(TweenTest, FollowsTheClockThatItWasGiven) {
    Time::SetTimeScale(0);
    SceneObject& stopped = SceneObject::Create("Stopped");
    Tweens::Move(stopped, Vectors::ONE, 1);
    Slide(1, 1).SetUnscaled().SetTimeScale(2).SetLoops(Tween::FOREVER, LoopType::Yoyo);
    RunFrames(36);
    // 36 frames are 0.6 second, which the tween's own scale of 2 makes 1.2: one run up and a fifth
    // of the way back, so 0.8.
    EXPECT_NEAR(value, 0.8, 0.001);
    EXPECT_EQ(stopped.Position(), Vectors::ZERO);
}

TEST_F(TweenTest, DiesWithItsOwnerItsTargetOrItsToken) {
    SceneObject& owner = SceneObject::Create("Owner");
    SceneObject& target = SceneObject::Create("Target");
    CancellationSource source;
    // The owner's end finishes this task as a success, although OnComplete is not called.
    const Task<> owned = Tweens::Scale(owner, Vectors::ZERO, 1).OnComplete(Note('c')).Ended();
    Slide(1, 1).SetTarget(&target);
    const Task<> canceled = Slide(1, 1).Ended(source.Token());
    owner.DestroyImmediately();
    target.DestroyImmediately();
    source.Cancel();
    RunFrames();
    EXPECT_TRUE(owned.Succeeded());
    EXPECT_EQ(canceled.Status(), TaskStatus::Canceled);
    // All three died before a frame was run, so none of them has moved the value.
    EXPECT_EQ(value, 0);
    EXPECT_EQ(log, "");
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    Slide(3, 1).OnComplete(Note('c'));
    // With true the tweens are completed before they are killed, so the value jumps to its end and
    // the callback runs.
    Tweens::Kill(Self(), true);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(log, "c");
}

TEST_F(TweenTest, ASequenceChainsItsTweensAndRepeatsItsCallbacks) {
    SequenceTween& inner = Tweens::Sequence().Append(Slide(30, 0.5f)).AppendCallback(Note('i'));
    SequenceTween& sequence =
        Tweens::Sequence().AppendCallback(Note('a')).Append(Slide(10, 0.5f).OnComplete(Note('c')));
    sequence.AppendInterval(0.5f).Append(inner).InsertCallback(0.25f, Note('b')).SetLoops(2);
    // One round is 0.5 for the slide, 0.5 of pause and 0.5 for the inner sequence, and there are
    // two rounds.
    EXPECT_EQ(sequence.Duration(), 3);
    RunFrames(75);
    // 75 frames are 1.25 seconds, so the inner slide is halfway from 10 to 30.
    EXPECT_NEAR(value, 20, 0.01);
    RunFrames(30);
    // At 1.75 seconds the second round is 0.25 old. Its slide starts again from 0, as in the first
    // round, and not from the 30 just reached.
    EXPECT_NEAR(value, 5, 0.01);
    Await(sequence.Ended());
    EXPECT_EQ(value, 30);
    EXPECT_EQ(log, "abciabci");
}

TEST_F(TweenTest, ACompletedSequencePlaysBackToItsFirstValue) {
    SequenceTween& sequence =
        Tweens::Sequence().Append(Slide(10, 0.5f)).AppendCallback(Note('x')).Append(Slide(4, 0.5f));
    // Without AutoKill off, completing would end the sequence and leave nothing to play backwards.
    sequence.SetAutoKill(false).Complete();
    EXPECT_EQ(value, 4);
    const Task<> ended = sequence.PlayBackwards().SetAutoKill(true).Ended();
    RunFrames(15);
    // A quarter of a second back from the end, the second slide is halfway between 4 and 10.
    EXPECT_NEAR(value, 7, 0.01);
    Await(ended);
    EXPECT_EQ(value, 0);
    // The callback in the middle runs neither when Complete jumps over it nor on the way back.
    EXPECT_EQ(log, "");
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillRestartOrFail) {
    SequenceTween& sequence = Tweens::Sequence();
    // Killing the sequence from within its own callback must stop the callback after it as well as
    // OnComplete.
    sequence.AppendCallback(Self(), [&] { sequence.Kill(); }).AppendCallback(Note('x')).OnComplete(Note('x'));
    Tween& again = Slide(1, 0.1f).OnComplete(Note('c'));
    // Added after the note and run after it: the first end finds one letter and restarts, the
    // second finds two and throws. The exception is logged, and the tween still ends.
    again.OnComplete(Self(), [&] { log.size() < 2 ? void(again.Restart()) : throw Exception("Boom"); });
    Await(again.Ended());
    EXPECT_EQ(log, "cc");
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(TweenTest, PunchesAndShakesLeaveNothingBehind) {
    SceneObject& object = SceneObject::Create("Icon");
    // The punch and the shake move the same position at the same time, and both have to give back
    // what they added.
    Tweens::PunchPosition(object, {4, 0, 0}, 0.5f);
    Tweens::ShakePosition(object, Vectors::ONE, 0.5f);
    Tween& cutShort = Tweens::PunchScale(object, Vectors::ONE, 0.5f);
    RunFrames(6);
    EXPECT_GT(object.Position().x, 2.9f);
    EXPECT_GT(object.LocalScale().x, 1.9f);
    // Killed in the middle of its swing, the punch must still return the scale to where it began.
    cutShort.Kill();
    RunSeconds(1);
    EXPECT_TRUE(Approximately(object.Position(), Vectors::ZERO));
    EXPECT_TRUE(Approximately(object.LocalScale(), Vectors::ONE));
}

}  // namespace
}  // namespace Engine
