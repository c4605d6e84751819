#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "Engine/Core/Exception.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Shared.h"

namespace Engine {

enum class TaskStatus { Pending, Succeeded, Failed, Canceled };

namespace Detail {

/// How a task ended, and who waits to hear it.
class TaskState {
public:
    TaskState() = default;
    TaskState(const TaskState&) = delete;
    ~TaskState();

    TaskStatus Status() const { return _status; }
    void SetException(std::exception_ptr exception);
    /// Publishes the outcome and resumes the waiters, oldest first.
    void Finish();
    void FinishCanceled();
    /// Ends as cancelled, but resumes the waiters only when the frame next runs waiting tasks.
    void Abandon();
    void ThrowUnlessSucceeded();

    void AddWaiter(std::coroutine_handle<> waiter) { _waiters.push_back(waiter); }
    void RemoveWaiter(std::coroutine_handle<> waiter) { std::erase(_waiters, waiter); }
    void ResumeWaiters();

private:
    TaskStatus _status = TaskStatus::Pending;
    bool _canceled = false;
    bool _observed = false;
    std::exception_ptr _exception;
    std::vector<std::coroutine_handle<>> _waiters;
};

template <class T>
struct TaskResult : TaskState {
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> Value;
};

/// The part of a running coroutine that the engine tracks, so that stopping can destroy those still waiting.
class Coroutine {
public:
    Coroutine();
    Coroutine(const Coroutine&) = delete;
    ~Coroutine();

    std::suspend_never initial_suspend() const noexcept { return {}; }

    static void DestroyAll();
    static int LiveCount();

protected:
    std::coroutine_handle<> _handle;
    Ref<Object> _keptAlive;

private:
    Coroutine* _older = nullptr;
    Coroutine* _newer = nullptr;
};

/// Resumes the waiters of abandoned tasks.
void ResumeAbandonedTasks();

}  // namespace Detail

/// Work that takes frames: a coroutine that starts at once, or the far end of a CompletionSource.
///
/// Awaiting a finished task costs no frame, and any number of tasks may await the same one. A task that nobody awaits
/// runs on and logs its failure; cancellation unwinds silently. A member task keeps its object from being freed.
/// The default task has succeeded already.
template <class T = void>
class Task {
public:
    using State = Detail::Shared<Detail::TaskResult<T>>;

    Task() = default;
    explicit Task(State state) : _state(std::move(state)) {}

    TaskStatus Status() const { return _state ? _state->Status() : TaskStatus::Succeeded; }
    bool IsDone() const { return Status() != TaskStatus::Pending; }
    bool Succeeded() const { return Status() == TaskStatus::Succeeded; }

    /// The value of a task that is done. Throws what the task threw.
    T Result() const {
        if (!_state) return DefaultResult();
        _state->ThrowUnlessSucceeded();
        if constexpr (!std::is_void_v<T>) return *_state->Value;
    }

    class Awaiter {
    public:
        explicit Awaiter(Task task) : _task(std::move(task)) {}
        Awaiter(const Awaiter&) = delete;
        ~Awaiter() {
            if (_waiter) _task._state->RemoveWaiter(_waiter);
        }

        bool await_ready() const { return _task.IsDone(); }
        void await_suspend(std::coroutine_handle<> waiter) { _task._state->AddWaiter(_waiter = waiter); }
        T await_resume() const { return _task.Result(); }

    private:
        Task _task;
        std::coroutine_handle<> _waiter;
    };
    Awaiter operator co_await() const { return Awaiter(*this); }

private:
    static T DefaultResult() {
        if constexpr (std::is_void_v<T> || std::is_default_constructible_v<T>) {
            return T();
        } else {
            throw Exception("An empty task has no result");
        }
    }

    State _state;
};

/// A task that has succeeded with `value`.
template <class T>
Task<T> FromResult(T value) {
    auto state = Task<T>::State::Make();
    state->Value.emplace(std::move(value));
    state->Finish();
    return Task<T>(std::move(state));
}

namespace Detail {

template <class T>
class TaskPromiseBase : public Coroutine {
public:
    void unhandled_exception() { _state->SetException(std::current_exception()); }
    std::suspend_never final_suspend() noexcept {
        _state->Finish();
        return {};
    }

protected:
    typename Task<T>::State _state = Task<T>::State::Make();
};

template <class T>
struct TaskReturn : TaskPromiseBase<T> {
    void return_value(T value) { this->_state->Value.emplace(std::move(value)); }
};

template <>
struct TaskReturn<void> : TaskPromiseBase<void> {
    void return_void() const {}
};

template <class T>
struct TaskPromise : TaskReturn<T> {
    TaskPromise() = default;
    template <class... Rest>
    explicit TaskPromise(const Object& self, Rest&...) {
        this->_keptAlive = const_cast<Object*>(&self);
    }

    Task<T> get_return_object() {
        this->_handle = std::coroutine_handle<TaskPromise>::from_promise(*this);
        return Task<T>(this->_state);
    }
};

template <class T>
inline constexpr bool BORROWS = std::is_reference_v<T> || std::is_same_v<T, std::string_view> ||
                                (std::is_pointer_v<T> && !std::is_function_v<std::remove_pointer_t<T>>);
template <class T, size_t N>
inline constexpr bool BORROWS<std::span<T, N>> = true;

template <class... Parameters>
struct CheckTaskParameters {};

template <class First, class... Rest>
struct CheckTaskParameters<First, Rest...> {
    static_assert(!BORROWS<First> || (std::is_reference_v<First> && std::is_convertible_v<First, const Object&>),
                  "A task is a free function or a member of an Object. A lambda's captures, or a first parameter that "
                  "is a reference, pointer or view, would be gone after the first wait.");
    static_assert(!(BORROWS<Rest> || ...),
                  "A task takes its parameters by value (Ref, Weak, std::string): a reference, pointer or view would "
                  "dangle after the first wait.");
};

}  // namespace Detail

}  // namespace Engine

template <class T, class... Parameters>
struct std::coroutine_traits<Engine::Task<T>, Parameters...> : Engine::Detail::CheckTaskParameters<Parameters...> {
    using promise_type = Engine::Detail::TaskPromise<T>;
};
