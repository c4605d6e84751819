/*
 * Checks when awaited tasks resume, how cancellation and failure travel through them, and what
 * keeps their objects alive. Several tests start a coroutine on a Worker, which writes its note
 * only after the awaited task succeeds, then step the frames by hand and compare the notes. The
 * frame counts rest on a step of 1/60 second.
 */
#include "Engine/Core/ScopeExit.h"
#include "Engine/Tasks/CompletionSource.h"
#include "Engine/Time/Time.h"
#include "Support/EngineTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using TaskTest = EngineTest;

struct Worker : Object {
    Task<> NoteAfter(Task<> task, std::string note) {
        // Counts every way out of the coroutine, including cancellation and failure, where the
        // note below is skipped.
        const ScopeExit done([this] { ++Unwound; });
        co_await task;
        Notes += note;
    }

    std::string Notes;
    int Unwound = 0;
};

Task<int> FailAfter(int frames) {
    co_await Frames(frames);
    throw Exception("Broken");
}

// The waits are started in the reverse of the order expected, so the notes show that the moment
// decides and not the start.
TEST_F(TaskTest, WaitsEndAtTheirMomentsOfTheFrame) {
    RunFrames();
    const auto worker = New<Worker>();
    worker->NoteAfter(EndOfFrame(), "end ");
    worker->NoteAfter(AfterUpdate(), "late ");
    worker->NoteAfter(NextFrame(), "update ");
    worker->NoteAfter(NextPhysicsStep(), "step ");
    worker->NoteAfter(Until([] { return true; }), "now ");
    RunFrames();
    EXPECT_EQ(worker->Notes, "now step update late end ");
}

TEST_F(TaskTest, OnlyGameTimeFollowsTheTimeScale) {
    Time::SetTimeScale(0.5f);
    const Task<> game = Delay(0.1f);
    const Task<> real = DelayRealtime(0.1f);
    for (int frame = 1; frame <= 12; ++frame) {
        RunFrames();
        // At 1/60 second a frame, 0.1 second takes 6 frames of real time and 12 at half speed.
        EXPECT_EQ(real.IsDone(), frame >= 6) << frame;
        EXPECT_EQ(game.IsDone(), frame >= 12) << frame;
    }
}

TEST_F(TaskTest, CancellationUnwindsSilentlyEvenWhileTheGameIsStopped) {
    // With game time stopped, neither the delay nor the physics step comes by itself, so the
    // cancellation has to end them.
    Time::SetTimeScale(0);
    CancellationSource parent;
    CancellationSource linked(parent.Token());
    const CompletionSource<> never;
    const auto worker = New<Worker>();
    worker->NoteAfter(Delay(1, linked.Token()), "a");
    worker->NoteAfter(NextPhysicsStep(linked.Token()), "b");
    worker->NoteAfter(WithCancellation(never.GetTask(), linked.Token()), "c");

    parent.Cancel();
    RunFrames();

    EXPECT_EQ(worker->Notes, "");
    EXPECT_EQ(worker->Unwound, 3);
}

TEST_F(TaskTest, AMemberTaskKeepsItsObjectUntilItsSourceIsFinishedOrDropped) {
    std::optional<CompletionSource<>> dropped(std::in_place);
    const CompletionSource<> finished;
    // Held weakly, so that nothing but the waiting tasks keeps the worker alive.
    const Weak<Worker> worker = New<Worker>();
    worker->NoteAfter(finished.GetTask(), "1");
    worker->NoteAfter(finished.GetTask(), "2");
    worker->NoteAfter(dropped->GetTask(), "3");
    RunFrames(2);

    EXPECT_TRUE(finished.TrySetResult());
    EXPECT_FALSE(finished.TrySetCanceled());
    EXPECT_EQ(worker->Notes, "12");
    dropped.reset();
    RunFrames();
    EXPECT_FALSE(worker);
}

TEST_F(TaskTest, AFailureIsLoggedOnceUnlessSomebodyTakesIt) {
    EXPECT_THROW(Await(FailAfter(1)), Exception);
    EXPECT_THAT(TakeErrors(), ElementsAre());

    // The failure passes into the note's task, which nobody awaits, and is still logged once, not
    // once for each task.
    New<Worker>()->NoteAfter(WithoutResult(FailAfter(1)), "");
    RunFrames();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Broken")));
}

TEST_F(TaskTest, AllWaitsForTheLastAndAnyForTheFirst) {
    const Task<> all = WhenAll({Frames(3), Frames(1), Task<>()});
    const Task<int> any = WhenAny({Frames(3), Frames(2)});
    const Task<> failing = WhenAll({Frames(3), WithoutResult(FailAfter(1))});
    RunFrames(2);
    EXPECT_FALSE(all.IsDone());
    // The result is the index of the first to finish: Frames(2) stands at 1.
    EXPECT_EQ(any.Result(), 1);
    EXPECT_THROW(failing.Result(), Exception);
    RunFrames();
    EXPECT_TRUE(all.Succeeded());
}

TEST_F(TaskTest, StoppingTheEngineDestroysWaitingTasks) {
    const size_t before = Object::LiveCount();
    const CompletionSource<> outlivesTheEngine;
    New<Worker>()->NoteAfter(WhenAll({Delay(100), outlivesTheEngine.GetTask()}), "");

    Restart();
    // The source is completed after its waiters are destroyed, and must not resume them.
    outlivesTheEngine.TrySetResult();

    EXPECT_LE(Object::LiveCount(), before);
}

}  // namespace
}  // namespace Engine
