#pragma once

#include <coroutine>
#include <functional>
#include <vector>

#include "Engine/Tasks/Cancellation.h"
#include "Engine/Tasks/Task.h"

namespace Engine {

/// The moments of a frame at which waiting tasks resume, in the order in which they began to wait.
enum class Timing { PhysicsStep, Update, AfterUpdate, EndOfFrame };

/// Something for a task to `co_await`. It throws OperationCanceled instead of ending once its token is cancelled.
class [[nodiscard]] Wait {
public:
    enum class Measure { Passes, Frames, GameTime, RealTime, Condition };

    /// Seconds by which a wait may fall short: six frames of a sixtieth of a second must count as a tenth, however
    /// they round.
    static constexpr double TIME_TOLERANCE = 1e-6;

    Wait(Timing timing, Measure measure, double amount, CancellationToken token, std::function<bool()> condition = {});
    Wait(Wait&&) = default;

    bool await_ready();
    void await_suspend(std::coroutine_handle<> waiter);
    void await_resume() const;

    /// Starts the wait as a task of its own, to keep or to combine with others.
    operator Task<>() &&;

    /// Resumes the tasks whose waits of this timing are over. The frame calls it.
    static void Run(Timing timing);
    /// Forgets every wait, once the waiting tasks have been destroyed.
    static void ForgetAll();

private:
    bool IsOver();

    Timing _timing;
    Measure _measure;
    double _remaining;
    int64_t _startFrame = 0;
    CancellationToken _token;
    std::function<bool()> _condition;
    std::exception_ptr _failure;
    std::coroutine_handle<> _waiter;
};

Wait NextFrame(CancellationToken token = {});
Wait Frames(int count, CancellationToken token = {});
Wait NextPhysicsStep(CancellationToken token = {});
/// After the late-update hooks, before layout and drawing; in this frame if that is still to come.
Wait AfterUpdate(CancellationToken token = {});
/// After drawing; in this frame if that is still to come.
Wait EndOfFrame(CancellationToken token = {});

/// Waits for game time, which follows the time scale. Any delay lasts at least until the next frame.
Wait Delay(double seconds, CancellationToken token = {}, Timing timing = Timing::Update);
/// Waits for unscaled time, which runs on while the game is stopped.
Wait DelayRealtime(double seconds, CancellationToken token = {});

/// Asks at once and then once a frame; it costs no frame when the condition holds already.
Wait Until(std::function<bool()> condition, CancellationToken token = {}, Timing timing = Timing::Update);
Wait While(std::function<bool()> condition, CancellationToken token = {}, Timing timing = Timing::Update);

/// Ends when all have succeeded, or as soon as one fails or is cancelled.
Task<> WhenAll(std::vector<Task<>> tasks);
/// Ends as the first of them to end does, with its index.
Task<int> WhenAny(std::vector<Task<>> tasks);

/// Ends as `task` does, or is cancelled with `token`. The task itself runs on.
Task<> WithCancellation(Task<> task, CancellationToken token);

/// The same task without its value, for WhenAll and WhenAny.
template <class T>
Task<> WithoutResult(Task<T> task) {
    co_await task;
}

template <class T>
Task<T> WithCancellation(Task<T> task, CancellationToken token) {
    co_await WithCancellation(WithoutResult(task), token);
    co_return task.Result();
}

/// Awaits the task and answers whether it was cancelled, instead of unwinding with it.
Task<bool> WasCanceled(Task<> task);

}  // namespace Engine
