/*
 * Exercises sequence actions: callbacks, tweens, routines and waits, run alone, queued in a
 * Sequence, or driven by the global sequencer. Test callbacks append letters to one shared string,
 * so a single comparison checks both which callbacks ran and in what order. Tests without a
 * sequencer step time by hand through Update, while those with one start it first and then let
 * engine frames or seconds pass. Named tracks run beside a sequence's main queue, and several
 * tests check how completing, killing, pausing or resetting one part affects the others.
 */
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/Image.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/SequenceActions/SequenceActions.h"
#include "Korrin/SequenceActions/Sequencer.h"
#include "Korrin/SequenceActions/TweenSequenceActions.h"

namespace Korrin {
namespace {

using testing::ElementsAre;

class SequenceTest : public KorrinTest {
protected:
    // The lambda keeps its own copy of the word, because a delayed callback runs long after the
    // argument is gone. The delay is a float and so counts seconds; tests that want a delay in
    // frames construct the action directly with an int.
    Ref<CallbackSequenceAction> Say(std::string word, float delay = 0) {
        return New<CallbackSequenceAction>(Action<>(Self(), [this, word] { said += word; }), delay);
    }
    // Load has to come before the lookup, since without it there is no global sequencer to find
    // and waiting on one throws. Tests that use the global sequencer call this before queuing
    // anything.
    IGlobalSequencer& StartSequencer() {
        New<SequencerInitializer>()->Load({});
        return *AGame::Service<IGlobalSequencer>();
    }

    // Grows by appending and is not cleared between steps, so later expectations in a test include
    // the letters from earlier ones.
    std::string said;
};

// Delays run one after the other: three updates of 0.2 use up the 0.5 seconds, and the fourth
// counts as the single frame. The callback is therefore still due when the pause begins, and the
// paused update must not bring it closer.
TEST_F(SequenceTest, AnActionWaitsOutSecondsThenFramesAndNotWhilePaused) {
    const auto action = Say("a", 0.5f);
    action->SetFrameDelay(1);
    for (int i = 0; i < 4; ++i) action->Update(0.2f);
    action->Pause();
    action->Update(0.2f);
    EXPECT_EQ(said, "");
    action->Play();
    action->Update(0.2f);
    action->Update(0.2f);
    EXPECT_EQ(said, "a");

    // The int argument selects a delay in frames. Two updates are spent waiting, whatever their
    // length, and the third runs the callback.
    const auto framed = New<CallbackSequenceAction>(Action<>(Self(), [this] { said += "b"; }), 2);
    framed->Update(0);
    framed->Update(0.2f);
    EXPECT_EQ(said, "a") << "a zero-time update counts as a frame";
    framed->Update(0.2f);
    EXPECT_EQ(said, "ab");
}

// The expected string gives the order of a completing kill: kill handlers, the callback itself,
// completion handlers, then disposal. The second kill adds no letters and leaves one warning. The
// first Reset returns true, and a second on the already restored action returns false.
TEST_F(SequenceTest, KillingCompletesDisposesAndCanBeUndoneByAReset) {
    const auto action = Say("a", 5);
    action->OnKill().Add({Self(), [&] { said += "K"; }});
    action->OnComplete().Add({Self(), [&] { said += "C"; }});
    action->OnDisposed().Add({Self(), [&] { said += "D"; }});
    action->Kill(true);
    action->Kill(true);
    EXPECT_EQ(said, "KaCD");
    EXPECT_THAT(TakeWarnings(), ElementsAre(testing::HasSubstr("has been killed and is now invalid")));
    EXPECT_TRUE(action->Reset());
    EXPECT_FALSE(action->Reset());
}

// Ending an action early: a callback only runs when asked for callbacks, a colour still lands and switches off, a
// finished routine ignores a kill, and a reset tween action lets its running tween go uncompleted.
TEST_F(SequenceTest, EndingEarlyKeepsEachKindsPromise) {
    const auto quiet = Say("a", 1);
    quiet->OnComplete().Add({Self(), [&] { said += "C"; }});
    // Passing false skips the callback, so no "a" appears, yet the completion handlers still run.
    quiet->Complete(false);
    EXPECT_EQ(said, "C");

    Image& image = *Spawn("components: [!Image {}]").GetComponent<Image>();
    // Completed before any update, the two-second action still jumps to its final colour and
    // disables the image.
    New<GraphicColorSequenceAction>(image, Color::RED, 2, true)->Complete();
    EXPECT_EQ(image.GetColor(), Color::RED);
    EXPECT_FALSE(image.Enabled());

    const auto routine = New<RoutineSequenceAction>(ARoutineSequenceAction::Routine(Self(), [] { return false; }));
    routine->Update(0.1f);
    ASSERT_TRUE(routine->IsCompleted());
    routine->OnKill().Add({Self(), [&] { said += "K"; }});
    routine->Kill(true);
    // The kill after completion neither disposes of the action nor calls its kill handler, so the
    // text is still the "C" from the first part.
    EXPECT_TRUE(routine->IsActive());
    EXPECT_EQ(said, "C");

    SceneObject& moved = SceneObject::Create("Moved");
    Tween& first = Tweens::Move(moved, Vector3(1), 1);
    const auto tween = New<TweenSequenceAction>(first);
    tween->Update(0.1f);
    ASSERT_TRUE(tween->IsPlaying());
    EXPECT_FALSE(tween->Reset(Tweens::Move(moved, Vector3(2), 1)));
    EXPECT_FALSE(first.IsActive() || first.IsComplete());
    EXPECT_FALSE(tween->IsPlaying() || tween->IsCompleted());

    const auto failing = New<CallbackSequenceAction>(Action<>(Self(), [] { throw Exception("broken"); }));
    failing->SetID(7);
    failing->SetStringID("boom");
    // TryUpdate catches the exception, returns false and logs the action's type with its IDs,
    // which is why both IDs are set beforehand.
    EXPECT_FALSE(failing->TryUpdate(0.1f));
    EXPECT_THAT(TakeErrors(), testing::Contains("[CallbackSequenceAction] Unhandled exception caught! See exception "
                                                "below. Sequence Action IDs: ID:7, S_ID:boom, O_ID:null"));
    EXPECT_FALSE(failing->IsCompleted()) << "it stays in place, to be updated again";
}

// With target 10 over one second, steps of 0.25 give 2.5, 5, 7.5 and 10, and the fifth update
// reports 10 again. With no duration, both reports of the target arrive in a single update, and no
// division by the zero duration may leak into the values.
TEST_F(SequenceTest, AFloatActionStepsToItsTargetEvenWithoutADuration) {
    std::vector<float> values;
    const auto make = [&](float duration) {
        return New<FloatTweenSequenceAction>(Action<float>(Self(), [&](float value) { values.push_back(value); }),
                                             Delegate<float()>(), 10, duration);
    };
    const auto action = make(1);
    for (int i = 0; i < 5; ++i) action->Update(0.25f);
    // The exchange empties the list, so the second check sees only what the zero-duration action
    // reports.
    EXPECT_THAT(std::exchange(values, {}), ElementsAre(2.5, 5, 7.5, 10, 10));
    make(0)->Update(0);
    EXPECT_THAT(values, ElementsAre(10, 10));
}

// A routine takes one step an update; played early by its sequence, it does not wait out its own delay.
TEST_F(SequenceTest, RoutinesStepOnceAnUpdateAndStartWhenTheirSequenceDoes) {
    int steps = 0;
    const auto counted = [&] {
        // The routine goes on while its function returns true. Steps 1 to 3 yield and step 4 ends
        // it, since 4 % 4 is 0.
        return New<RoutineSequenceAction>(
            ARoutineSequenceAction::Routine(Self(), [&steps] { return ++steps % 4 != 0; }));
    };
    const auto alone = counted();
    alone->SetDelay(0.5f);
    // The third update brings the waited time to 0.6 and so uses up the delay of 0.5, but takes no
    // step itself; stepping starts with the next update.
    for (int update = 0; update < 3; ++update) alone->Update(0.2f);
    EXPECT_EQ(steps, 0) << "waiting out its delay";
    for (int update = 0; update < 3; ++update) alone->Update(0.2f);
    EXPECT_FALSE(alone->IsCompleted()) << "three steps, each of which yields";
    alone->Update(0.2f);
    EXPECT_TRUE(alone->IsCompleted());

    // Both routines count through the same variable, so it must go back to zero before the second
    // one is measured.
    steps = 0;
    const auto sequence = Sequence::GetSequence();
    const auto first = counted();
    first->SetDelay(10);
    sequence->Append(first);
    sequence->Update(0.2f);
    // One step after 0.2 seconds shows that the sequence started the routine without waiting for
    // its delay of 10.
    EXPECT_EQ(steps, 1);

    bool waiting = false;
    const auto wait = New<WaitWhileSequenceAction>(Delegate<bool()>(Self(), [&waiting] { return waiting; }));
    wait->Update(0.2f);
    EXPECT_TRUE(wait->IsCompleted()) << "a predicate false from the start";
}

TEST_F(SequenceTest, ActionsRunInTurnAndTracksBesideThem) {
    const auto sequence = New<Sequence>();
    const auto gate = New<WaitingSequenceAction>();
    const auto last = Say("c");
    sequence->Append(gate);
    sequence->Append(last);
    // Appending an action that is already queued changes nothing, so the queue holds two entries:
    // the gate and this one. The action in the track is not counted either.
    sequence->Append(last);
    sequence->Append(Say("t"), "x.y");
    EXPECT_EQ(sequence->GetActions().size(), 2);
    // A disposal handler can still reach the parent sequence, so the link must be cleared after
    // the handlers have run, not before.
    last->OnDisposed().Add({Self(), [&] { EXPECT_EQ(last->ParentSequence(), sequence.Get()); }});
    // A dotted path creates nested tracks, with y inside x. The containment check takes a single
    // track name and does not follow the path.
    EXPECT_FALSE(sequence->ContainsTrackSequence("x.y"));
    EXPECT_TRUE(sequence->GetTrackSequence("x")->ContainsTrackSequence("y"));
    sequence->Update(1);
    EXPECT_EQ(said, "t");

    // With true, the new action goes behind the playing gate rather than in front of it. Once the
    // gate opens, one update finishes it and then runs "b" and "c".
    sequence->Prepend(Say("b"), {}, true);
    sequence->Update(1);
    EXPECT_EQ(said, "t");
    gate->IsFinished = true;
    sequence->Update(1);
    EXPECT_EQ(said, "tbc");
    EXPECT_TRUE(sequence->IsCompleted());
}

// The frame in which a sequence starts takes no time, so undelayed actions all run in it, in order; a prepend may go
// behind the one that is playing; a kill reaches every action once.
TEST_F(SequenceTest, ASequenceRunsItsUndelayedActionsInItsFirstFrameAndKillsEachOnce) {
    const auto sequence = Sequence::GetSequence();
    for (const char* word : {"a", "b", "c"}) sequence->Append(Say(word));
    sequence->Update(0.1f);
    EXPECT_EQ(said, "abc");
    EXPECT_TRUE(sequence->IsCompleted() && !sequence->HasActions());

    const auto held = Sequence::GetSequence();
    const auto gate = New<WaitingSequenceAction>();
    held->Append(gate);
    held->Update(0.1f);
    ASSERT_TRUE(gate->IsPlaying());
    held->Prepend(Say("x"), {}, true);
    held->Prepend(Say("y"), {}, false);
    std::string order;
    for (const Ref<ASequenceAction>& action : held->GetActions())
        order += action.Get() == gate.Get() ? "gate " : Cast<CallbackSequenceAction>(action.Get()) ? "say " : "? ";
    // "y" was prepended with false and stands first, while "x" was prepended with true and stands
    // right behind the playing gate.
    EXPECT_EQ(order, "say gate say ");
    held->Append(New<WaitingSequenceAction>());
    int kills = 0;
    for (const Ref<ASequenceAction>& action : held->GetActions()) action->OnKill().Add({Self(), [&] { ++kills; }});
    held->Kill();
    // Four actions were queued when the handlers were added: y, the gate, x and the later waiting
    // action. A higher count would mean that one was killed twice.
    EXPECT_EQ(kills, 4);
    EXPECT_FALSE(held->HasActions());
}

// A sequencer drops an immediate action that its owner has disposed of, and updates none before it in that frame; a
// wait for a track that was never made ends at once.
TEST_F(SequenceTest, TheSequencerDropsADisposedImmediateActionAndStopsThere) {
    IGlobalSequencer& sequencer = StartSequencer();
    // The int 1 means one frame. The first frame stops at the disposed action, the second uses up
    // the delay, and the third runs the callback.
    const auto first = New<CallbackSequenceAction>(Action<>(Self(), [this] { said += "a"; }), 1);
    const auto disposed = Say("b");
    sequencer.AddSingleImmediate(first);
    sequencer.AddSingleImmediate(disposed);
    disposed->Dispose();
    RunFrames(2);
    EXPECT_EQ(said, "") << "its one frame of delay waited out only in the second frame";
    RunFrames(1);
    EXPECT_EQ(said, "a");
    EXPECT_TRUE(WaitForGlobalSequenceEnd("never").IsDone());
}

// An action may remove a later one during the pass, and the removed one must not run. An action
// that throws must not stop those after it, so "a" still appears. The one entry left is the
// throwing action, which stays queued because it did not complete.
TEST_F(SequenceTest, AParallelPassSurvivesRemovalsAndFailures) {
    const auto sequence = New<Sequence>();
    sequence->RunActionsInParallel = true;
    const auto removed = Say("x");
    SequencerExtensionMethods::Append(*sequence, {Self(), [&] { sequence->RemoveAction(*removed); }});
    SequencerExtensionMethods::Append(*sequence, {Self(), [] { throw Exception("broken"); }});
    sequence->Append(removed);
    sequence->Append(Say("a"));
    sequence->Update(1);
    EXPECT_EQ(said, "a");
    EXPECT_EQ(TakeErrors().size(), 2);
    ASSERT_EQ(sequence->GetActions().size(), 1);
    sequence->Kill();
    EXPECT_FALSE(sequence->HasActions());
}

// Both actions share an ID, so the result shows where the search went. The recursive search finds
// the one inside the inner sequence first; the other skips inner sequences but still looks into
// tracks.
TEST_F(SequenceTest, ASearchEntersInnerSequencesOnlyWhenRecursive) {
    const auto sequence = New<Sequence>();
    const auto inner = New<Sequence>();
    const auto nested = Say("a");
    const auto tracked = Say("b");
    nested->SetStringID("x");
    tracked->SetStringID("x");
    inner->Append(nested);
    sequence->Append(inner);
    sequence->Append(tracked, "side");
    EXPECT_EQ(sequence->GetSequenceAction("x", true), nested.Get());
    EXPECT_EQ(sequence->GetSequenceAction("x", false), tracked.Get());
    EXPECT_EQ(tracked->PrintTrackPath(), "[Sequence].side.x");
}

// Completing the playing actions finishes only the running one of a queue, and every running track, and leaves the
// sequence to notice in its next update; a track can be taken away by its name alone.
TEST_F(SequenceTest, CompletingThePlayingActionsLeavesTheRestAndARemovedTrackIsDisposed) {
    const auto sequence = Sequence::GetSequence();
    const auto first = New<WaitingSequenceAction>();
    const auto second = New<WaitingSequenceAction>();
    const auto beside = New<WaitingSequenceAction>();
    sequence->Append(first);
    sequence->Append(second);
    sequence->Append(beside, "side");
    sequence->Update(0.1f);
    ASSERT_TRUE(first->IsPlaying() && beside->IsPlaying() && !second->IsPlaying());
    sequence->CompleteOnlyPlayingSequences();
    EXPECT_TRUE(first->IsCompleted());
    EXPECT_TRUE(beside->IsCompleted());
    EXPECT_FALSE(second->IsCompleted());
    EXPECT_FALSE(sequence->IsCompleted());
    sequence->Update(0.1f);
    EXPECT_FALSE(sequence->ContainsTrackSequence("side"));
    EXPECT_TRUE(second->IsPlaying());

    sequence->Append(New<WaitingSequenceAction>(), "other");
    sequence->Append(New<WaitingSequenceAction>(), ".unnamed");
    // Held weakly so that the test does not keep the track alive; after removal it may be either
    // gone or merely inactive, and both are accepted.
    const Weak<Sequence> other = sequence->GetTrackSequence("other");
    EXPECT_FALSE(sequence->RemoveTrack(""));
    EXPECT_TRUE(sequence->ContainsTrackSequence(""));
    EXPECT_FALSE(sequence->RemoveTrack("none"));
    EXPECT_TRUE(sequence->RemoveTrack("other"));
    EXPECT_FALSE(sequence->ContainsTrackSequence("other"));
    EXPECT_TRUE(!other || !other->IsActive());
    EXPECT_FALSE(sequence->RemoveTrack("other"));
}

// No sequencer is started here on purpose. The returned task is discarded without being awaited,
// so the exception has to come from the call itself.
TEST_F(SequenceTest, WaitingWithoutASequencerFailsAtOnce) {
    for (const auto& wait : {std::function([] { return WaitForSequenceEnd(nullptr); }),
                             std::function([] { return WaitForGlobalSequenceEnd(); })}) {
        EXPECT_THAT([&] { (void)wait(); }, testing::ThrowsMessage<Exception>(testing::StrEq("ISequencer is null")));
    }
}

// A wait for a track ends once that track has run out, while the main sequence goes on; a track that was never made
// is not waited for.
TEST_F(SequenceTest, AWaitForATrackEndsWithItsTrack) {
    IGlobalSequencer& sequencer = StartSequencer();
    sequencer.Append(Say("a", 1), "side");
    sequencer.Append(Say("b", 3));
    EXPECT_TRUE(WaitForGlobalSequenceEnd("elsewhere").IsDone());
    // Checks fall at 0.5, 1.5 and 3.5 seconds. The track's action is due at 1 and the main one at
    // 3, so at 1.5 only the track's wait has ended.
    const Task<> side = WaitForGlobalSequenceEnd("side");
    const Task<> main = WaitForGlobalSequenceEnd();
    RunSeconds(0.5);
    EXPECT_FALSE(side.IsDone());
    RunSeconds(1);
    EXPECT_TRUE(side.IsDone());
    EXPECT_FALSE(main.IsDone());
    EXPECT_EQ(said, "a");
    RunSeconds(2);
    EXPECT_TRUE(main.IsDone());
    EXPECT_EQ(said, "ab");
}

// At double speed, half a second advances the two-second linear move by one second, to x = 0.5.
// The immediate action has then used 1 of its 1.5 seconds, so it is still due, and two paused
// seconds must change neither. After resuming it has 0.5 scaled seconds left and the tween 1,
// which puts "a" before "b".
TEST_F(SequenceTest, TheSequencerScalesAndPausesItsTweens) {
    IGlobalSequencer& sequencer = StartSequencer();
    SceneObject& object = SceneObject::Create("Moved");
    sequencer.Append(New<TweenSequenceAction>(Tweens::Move(object, Vector3(1), 2).SetEase(Ease::Linear)));
    sequencer.Append(Say("b"));
    sequencer.AddSingleImmediate(Say("a", 1.5f));
    sequencer.SetTimeScale(2);
    RunSeconds(0.5);
    sequencer.Pause(true);
    RunSeconds(2);
    EXPECT_NEAR(object.Position().x, 0.5, 0.05);
    EXPECT_EQ(said, "");
    sequencer.Pause(false);
    Await(WaitForGlobalSequenceEnd());
    EXPECT_EQ(said, "ab");
}

TEST_F(SequenceTest, TheSequencerIsKnownByItsMainSequencesIdsAndPausesItsImmediateActions) {
    IGlobalSequencer& sequencer = StartSequencer();
    sequencer.SetID(4);
    sequencer.SetStringID("queue");
    EXPECT_EQ(sequencer.MainSequence().ID(), 4);
    EXPECT_EQ(sequencer.StringID(), "queue");

    // The cast goes to a reference, so it throws if the service is some other implementation.
    auto& concrete = dynamic_cast<Sequencer&>(sequencer);
    sequencer.AddSingleImmediate(Say("a", 0.5f));
    concrete.Pause();
    RunSeconds(1);
    EXPECT_TRUE(sequencer.IsPaused());
    EXPECT_EQ(said, "");
    concrete.Play();
    RunSeconds(1);
    EXPECT_EQ(said, "a");
}

// A sequence plays its first action as it starts; a tween action then leaves its time to the tween, and its delay
// as it stands.
TEST_F(SequenceTest, APlayingTweenActionLeavesItsDelay) {
    SceneObject& object = SceneObject::Create("Moved");
    const auto sequence = Sequence::GetSequence();
    const auto tween = New<TweenSequenceAction>(Tweens::Move(object, Vector3(1), 10), 1);
    sequence->Append(tween);
    sequence->Update(0.1f);
    sequence->Update(0.3f);
    ASSERT_TRUE(tween->IsPlaying());
    // The two updates total 0.4 seconds, so a delay that was still counting down would read less
    // than 1.
    EXPECT_EQ(tween->RemainingDelay(), 1);
}

TEST_F(SequenceTest, ATweenThatDiesWithItsObjectDoesNotBlockTheQueue) {
    IGlobalSequencer& sequencer = StartSequencer();
    SceneObject& object = SceneObject::Create("Moved");
    // The tween lasts 100 seconds, so within these few frames only the destruction of its object
    // can let the queue move on.
    sequencer.Append(New<TweenSequenceAction>(Tweens::Move(object, Vector3(1), 100)));
    sequencer.Append(Say("a"));
    RunFrames(3);
    object.Destroy();
    RunFrames(3);
    EXPECT_EQ(said, "a");
}

/// Moves its object when its turn comes; without an object there is nothing to make.
class MoveWhenDue final : public CustomTweenSequenceAction {
public:
    // Takes a pointer so that a test can pass null for an action with nothing to animate. The
    // counter is kept by reference and must outlive the action.
    MoveWhenDue(SceneObject* object, int& ended) : _object(object), _ended(ended) {}

    int Made = 0;

private:
    // A null result makes the action complete at once. Counting the calls lets tests check that
    // the tween is made when the action's turn comes, and made once.
    Tween* TryGetAnimation() override {
        ++Made;
        return _object ? &Tweens::Move(*_object, Vector3(1), 1).SetEase(Ease::Linear) : nullptr;
    }
    void HandleActionCompleted() override { ++_ended; }

    // Weak, so an object destroyed before the action's turn is treated like a missing one.
    Weak<SceneObject> _object;
    int& _ended;
};

TEST_F(SequenceTest, ACustomActionMakesItsTweenOnItsTurnAndEndsOnce) {
    IGlobalSequencer& sequencer = StartSequencer();
    SceneObject& moved = SceneObject::Create("Moved");
    SceneObject& hurried = SceneObject::Create("Hurried");
    int ended = 0;
    const auto nothing = New<MoveWhenDue>(nullptr, ended);
    const auto move = New<MoveWhenDue>(&moved, ended);
    const auto hurry = New<MoveWhenDue>(&hurried, ended);
    sequencer.Append(nothing);
    sequencer.Append(move);
    sequencer.Append(hurry);
    // The empty action ends straight away and the move starts, so half of its one-second linear
    // path is done. The third action is still waiting and must not have made its tween.
    RunSeconds(0.5);
    EXPECT_EQ(ended, 1) << "one with nothing to make ends at once";
    EXPECT_EQ(hurry->Made, 0);
    EXPECT_NEAR(moved.Position().x, 0.5, 0.1);

    // Completing an action before its turn still makes its tween and takes it to the end. The
    // queue must then pass over it without a second completion, which is why the final count is 3
    // and not 4.
    hurry->Complete();
    EXPECT_EQ(hurry->Made, 1);
    EXPECT_EQ(hurried.Position().x, 1);
    EXPECT_EQ(ended, 2);
    Await(WaitForGlobalSequenceEnd());
    EXPECT_EQ(moved.Position().x, 1);
    EXPECT_EQ(ended, 3);
    EXPECT_EQ(move->Made, 1);

    const auto scaled = New<MoveWhenDue>(nullptr, ended);
    scaled->SetLocalTimeScale(2);
    scaled->SetDelay(1);
    // At a local scale of 2, an update of 0.25 counts as 0.5 and one of 0.5 counts as 1, even
    // while the delay of 1 is running.
    scaled->Update(0.25f);
    EXPECT_EQ(scaled->DeltaTime(), 0.5f) << "its own time, also while it waits";
    scaled->Update(0.5f);
    EXPECT_EQ(scaled->DeltaTime(), 1);
}

// A tween killed complete runs its completion first, so its action completes before it hears of the kill; a custom
// action that has already ended ignores a kill.
TEST_F(SequenceTest, AKilledTweenCompletesItsActionFirstAndAnEndedCustomActionStays) {
    SceneObject& moved = SceneObject::Create("Moved");
    const auto tween = New<TweenSequenceAction>(Tweens::Move(moved, Vector3(1), 1));
    tween->OnKill().Add({Self(), [&] { said += "K"; }});
    tween->OnComplete().Add({Self(), [&] { said += "C"; }});
    tween->OnDisposed().Add({Self(), [&] { said += "D"; }});
    tween->Kill(true);
    // Completion comes before the kill here, the reverse of a callback action, whose kill handlers
    // run first.
    EXPECT_EQ(said, "CKD");
    EXPECT_EQ(moved.Position().x, 1);
    EXPECT_FALSE(tween->IsActive());

    const auto killed = New<TweenSequenceAction>(Tweens::Move(moved, Vector3(2), 1));
    killed->Kill();
    // Playing a killed action does not revive it; the call leaves a warning and the action stays
    // stopped.
    killed->Play();
    EXPECT_THAT(TakeWarnings(), ElementsAre("[TweenSequenceAction] This Tween has been killed and is now invalid"));
    EXPECT_FALSE(killed->IsPlaying());

    int ended = 0;
    const auto custom = New<MoveWhenDue>(nullptr, ended);
    // With no object there is no tween, so the first update completes the action. The kill that
    // follows neither deactivates it nor counts a second ending.
    custom->Update(0.1f);
    ASSERT_TRUE(custom->IsCompleted());
    custom->Kill(true);
    EXPECT_TRUE(custom->IsActive());
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace Korrin
