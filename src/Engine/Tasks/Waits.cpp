/*
 * Suspends tasks until a frame, a delay, a condition or a physics step, and combines several tasks
 * into one. An awaited Wait puts its own address into the queue of its timing; Run sweeps that
 * queue and resumes the tasks whose waits are over, and await_resume then throws any failure or
 * cancellation inside the task. WhenAll and WhenAny start a small coroutine for each task, which
 * reports to a shared CompletionSource.
 */
#include "Engine/Tasks/Waits.h"

#include <array>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Tasks/CompletionSource.h"
#include "Engine/Time/Time.h"

namespace Engine {
namespace {

/// Each wait lies in the frame of the task that awaits it.
EngineLocal<std::array<std::vector<Wait*>, 4>> queues;

std::vector<Wait*>& QueueOf(Timing timing) {
    return (*queues)[static_cast<size_t>(timing)];
}

/// Offers each wait to `resume`, and keeps those that it declines. Waits that begin meanwhile are left for next time.
template <class Resume>
void Sweep(std::vector<Wait*>& queue, Resume resume) {
    // A resumed task may append to this queue and so move its storage, hence indices and a count
    // fixed beforehand. If A of A, B, C is resumed and begins D, B and C move to the front, the
    // third slot is erased, and B, C, D remain.
    const size_t count = queue.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!resume(*queue[i])) queue[kept++] = queue[i];
    }
    queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(kept), queue.begin() + static_cast<std::ptrdiff_t>(count));
}

Task<> AsTask(Wait wait) {
    // The wait was moved into this coroutine's frame, which gives it a fixed address while it is
    // queued.
    co_await wait;
}

/// Passes on the failure or cancellation of a task, and answers whether it succeeded instead.
template <class T>
Task<bool> ForwardFailure(Task<> task, CompletionSource<T> source) {
    try {
        co_await task;
        co_return true;
    } catch (...) {
        // If the source is already finished, the failure is thrown on. It then ends up in a helper
        // task that nobody awaits, which logs it unless it is a cancellation.
        if (!source.TrySetException(std::current_exception())) throw;
    }
    co_return false;
}

Task<> CountTowardsAll(Task<> task, CompletionSource<> all, Detail::Shared<size_t> remaining) {
    // Only successes count down, so zero means that every task succeeded; the first failure has
    // finished the combined task by itself.
    if (co_await ForwardFailure(task, all) && --*remaining == 0) all.TrySetResult();
}

Task<> RaceForFirst(Task<> task, CompletionSource<int> first, int index) {
    if (co_await ForwardFailure(task, first)) first.TrySetResult(index);
}

}  // namespace

Wait::Wait(Timing timing, Measure measure, double amount, CancellationToken token, std::function<bool()> condition)
    : _timing(timing),
      _measure(measure),
      _remaining(amount),
      _token(std::move(token)),
      _condition(std::move(condition)) {}

bool Wait::await_ready() {
    // A cancelled token or a condition that already holds costs no frame.
    return _token.IsCanceled() || (_measure == Measure::Condition && _condition());
}

void Wait::await_suspend(std::coroutine_handle<> waiter) {
    _waiter = waiter;
    _startFrame = Time::FrameCount();
    // From here until it is resumed the wait must stay where it is, since the queue keeps its
    // address.
    QueueOf(_timing).push_back(this);
}

void Wait::await_resume() const {
    // Thrown here, a condition's exception reaches the task that waits and not the loop that runs
    // the frame.
    if (_failure) std::rethrow_exception(_failure);
    _token.ThrowIfCanceled();
}

Wait::operator Task<>() && {
    return AsTask(std::move(*this));
}

bool Wait::IsOver() {
    if (_token.IsCanceled() || _measure == Measure::Passes) return true;
    if (_measure == Measure::Condition) {
        try {
            return _condition();
        } catch (...) {
            _failure = std::current_exception();
            return true;
        }
    }
    // The time of the frame in which the wait began had passed before it did.
    if (_timing != Timing::PhysicsStep && Time::FrameCount() == _startFrame) return false;
    // Frames(1) begun in frame 7 is declined there, then counts from 1 to 0 in frame 8. A count of
    // 0 also ends in frame 8.
    if (_measure == Measure::Frames) return --_remaining <= 0;
    _remaining -= _measure == Measure::GameTime ? Time::DeltaTime() : Time::UnscaledDeltaTime();
    // Taking 0.1 ten times from 1.0 leaves about 1e-16 in doubles, not zero; without the tolerance
    // such a delay would last a frame longer.
    return _remaining <= TIME_TOLERANCE;
}

void Wait::Run(Timing timing) {
    const auto resumeIf = [](Wait& wait, bool over) {
        // Resuming may destroy the wait, so nothing may read it afterwards; the answer was taken
        // before.
        if (over) wait._waiter.resume();
        return over;
    };
    Sweep(QueueOf(timing), [&](Wait& wait) { return resumeIf(wait, wait.IsOver()); });

    // While the game is stopped there are no physics steps, and cancelled tasks would hold on to their objects.
    if (timing == Timing::Update && Time::DeltaTime() == 0) {
        Sweep(QueueOf(Timing::PhysicsStep), [&](Wait& wait) { return resumeIf(wait, wait._token.IsCanceled()); });
    }
}

void Wait::ForgetAll() {
    if (queues.IfMade()) *queues = {};
}

Wait NextFrame(CancellationToken token) {
    return Frames(1, std::move(token));
}

Wait Frames(int count, CancellationToken token) {
    return {Timing::Update, Wait::Measure::Frames, static_cast<double>(count), std::move(token)};
}

Wait NextPhysicsStep(CancellationToken token) {
    // The amount is not read for this measure: the first sweep that finds the wait ends it.
    return {Timing::PhysicsStep, Wait::Measure::Passes, 1, std::move(token)};
}

Wait AfterUpdate(CancellationToken token) {
    return {Timing::AfterUpdate, Wait::Measure::Passes, 1, std::move(token)};
}

Wait EndOfFrame(CancellationToken token) {
    return {Timing::EndOfFrame, Wait::Measure::Passes, 1, std::move(token)};
}

Wait Delay(double seconds, CancellationToken token, Timing timing) {
    return {timing, Wait::Measure::GameTime, seconds, std::move(token)};
}

Wait DelayRealtime(double seconds, CancellationToken token) {
    return {Timing::Update, Wait::Measure::RealTime, seconds, std::move(token)};
}

Wait Until(std::function<bool()> condition, CancellationToken token, Timing timing) {
    return {timing, Wait::Measure::Condition, 0, std::move(token), std::move(condition)};
}

Wait While(std::function<bool()> condition, CancellationToken token, Timing timing) {
    return Until([condition = std::move(condition)] { return !condition(); }, std::move(token), timing);
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    // With no helper to hold the source, the task below would be cancelled as the source goes; the
    // default task has succeeded.
    if (tasks.empty()) return {};
    const CompletionSource<> all;
    const auto remaining = Detail::Shared<size_t>::Make(tasks.size());
    for (const Task<>& task : tasks) CountTowardsAll(task, all, remaining);
    return all.GetTask();
}

Task<int> WhenAny(std::vector<Task<>> tasks) {
    const CompletionSource<int> first;
    // Helpers run at once, so among tasks already done the lowest index wins. With no tasks,
    // nothing keeps the source and the result is a cancelled task.
    for (size_t i = 0; i < tasks.size(); ++i) RaceForFirst(tasks[i], first, static_cast<int>(i));
    return first.GetTask();
}

Task<> WithCancellation(Task<> task, CancellationToken token) {
    token.ThrowIfCanceled();
    if (token.CanBeCanceled() && !task.IsDone()) {
        // The second entry exists to notice the token, and its condition lets it end once the task
        // is done. Cancelling gives up only this wait; the task itself runs on.
        co_await WhenAny({task, Until([task] { return task.IsDone(); }, token)});
        // If the task finished but the token has been cancelled too, cancellation wins.
        token.ThrowIfCanceled();
    }
    co_await task;
}

// Only cancellation becomes an answer; any other failure passes through to whoever awaits this.
Task<bool> WasCanceled(Task<> task) {
    try {
        co_await task;
    } catch (const OperationCanceled&) {
        co_return true;
    }
    co_return false;
}

}  // namespace Engine
