/*
 * Records how tasks end, resumes the coroutines that wait for them, and links all live coroutines
 * into a list so that stopping can destroy them. Finish resumes waiters within the call, while
 * Abandon leaves them to ResumeAbandonedTasks.
 */
#include "Engine/Tasks/Task.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Tasks/Waits.h"

namespace Engine::Detail {
namespace {

Coroutine* newestCoroutine = nullptr;
bool destroyingAll = false;

/// Each is kept alive by its own waiters.
EngineLocal<std::vector<TaskState*>> abandoned;

}  // namespace

TaskState::~TaskState() {
    // Nobody has asked for this failure, and the last reference is going: it would be lost
    // otherwise.
    if (_exception && !_observed) Log::WriteException(_exception);
}

void TaskState::SetException(std::exception_ptr exception) {
    try {
        // Rethrowing is how the type behind the pointer is told, to keep cancellation apart from
        // failure.
        std::rethrow_exception(exception);
    } catch (const OperationCanceled&) {
        _canceled = true;
    } catch (...) {
        _exception = std::move(exception);
    }
}

void TaskState::Finish() {
    _status = _canceled ? TaskStatus::Canceled : _exception ? TaskStatus::Failed : TaskStatus::Succeeded;
    ResumeWaiters();
}

void TaskState::FinishCanceled() {
    _canceled = true;
    Finish();
}

void TaskState::Abandon() {
    if (_status != TaskStatus::Pending) return;
    _status = TaskStatus::Canceled;
    // Without waiters nothing would keep the state alive, and the pointer would dangle.
    if (!_waiters.empty()) abandoned->push_back(this);
}

void TaskState::ThrowUnlessSucceeded() {
    switch (_status) {
        case TaskStatus::Succeeded: return;
        case TaskStatus::Pending: throw Exception("The task is not done");
        case TaskStatus::Canceled: throw OperationCanceled();
        case TaskStatus::Failed: _observed = true; std::rethrow_exception(_exception);
    }
}

void TaskState::ResumeWaiters() {
    if (destroyingAll) return;
    // The list is taken out first: a resumed waiter's awaiter calls RemoveWaiter, which would
    // otherwise change the vector during the loop.
    for (const std::coroutine_handle<> waiter : std::exchange(_waiters, {})) waiter.resume();
}

Coroutine::Coroutine() : _older(std::exchange(newestCoroutine, this)) {
    if (_older) _older->_newer = this;
}

Coroutine::~Coroutine() {
    if (_older) _older->_newer = _newer;
    (_newer ? _newer->_older : newestCoroutine) = _older;
}

void Coroutine::DestroyAll() {
    // Each frame unlinks itself in ~Coroutine, which ends the loop. The flag keeps tasks that
    // finish meanwhile from resuming frames about to be destroyed.
    destroyingAll = true;
    while (newestCoroutine) newestCoroutine->_handle.destroy();
    destroyingAll = false;
    // The queues still point to waits inside the destroyed frames.
    Wait::ForgetAll();
    if (abandoned.IfMade()) abandoned->clear();
}

int Coroutine::LiveCount() {
    int count = 0;
    for (const Coroutine* coroutine = newestCoroutine; coroutine; coroutine = coroutine->_older) ++count;
    return count;
}

void ResumeAbandonedTasks() {
    // Tasks abandoned during the loop go into the emptied list, for the next call.
    for (TaskState* state : std::exchange(*abandoned, {})) state->ResumeWaiters();
}

}  // namespace Engine::Detail
