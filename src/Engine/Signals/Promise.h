#pragma once

#include <exception>
#include <optional>
#include <tuple>
#include <utility>

#include "Engine/Signals/ListenerList.h"

namespace Engine {

enum class PromiseState { Pending, Fulfilled, Failed };

/// What all promises share: their state, and the listeners that do not care about the values.
class BasePromise : public virtual Object {
public:
    PromiseState State() const { return _state; }
    bool Pending() const { return _state == PromiseState::Pending; }
    bool Fulfilled() const { return _state == PromiseState::Fulfilled; }
    bool Failed() const { return _state == PromiseState::Failed; }
    bool Resolved() const { return !Pending(); }

    BasePromise& Progress(const Action<float>& listener);
    /// Called at once when the promise has failed already.
    BasePromise& Fail(const Action<std::exception_ptr>& listener);
    /// Called after the other listeners however the promise settles, or at once when it has.
    BasePromise& Finally(const Action<>& listener);

    void ReportProgress(float progress) { Notify(_onProgress, progress); }
    /// Fails the promise, whatever its state.
    void ReportFail(std::exception_ptr error);

    virtual void RemoveAllListeners();
    void RemoveProgressListeners() { _onProgress.Clear(); }
    void RemoveFailListeners() { _onFail.Clear(); }

protected:
    /// Sees every listener that is about to be kept, and may refuse it by throwing.
    virtual void Admit(const AnyDelegate& listener) {}
    virtual bool CallsNewestFirst() const { return false; }

    /// False when the promise had settled already.
    bool Fulfill();
    /// Calls the finally listeners and forgets everybody.
    void Close();

    template <class List, class... Values>
    void Notify(const List& listeners, const Values&... values) {
        CallsNewestFirst() ? listeners.CallNewestFirst(values...) : listeners(values...);
    }

private:
    PromiseState _state = PromiseState::Pending;
    std::exception_ptr _exception;
    ListenerList<float> _onProgress;
    ListenerList<std::exception_ptr> _onFail;
    ListenerList<> _onFinally;
};

/// A value that arrives once. A listener that comes late is called at once.
/// The base is virtual so that a kind of promise can add a base of its own that builds on BasePromise.
template <class... Values>
class Promise : public virtual BasePromise {
public:
    using Callback = Action<Values...>;

    Promise& Then(const Callback& listener) {
        if (Fulfilled()) {
            std::apply(listener, *_values);
            Close();
        } else if (Pending()) {
            Admit(listener);
            _listeners.AddUnique(listener);
        }
        return *this;
    }
    template <class Receiver, class Function>
    Promise& Then(const Receiver& receiver, Function function) {
        return Then(Callback(receiver, std::move(function)));
    }

    void RemoveListener(const Callback& listener) { _listeners.Remove(listener); }
    template <class Receiver, class Method, class Class>
    void RemoveListener(const Receiver& receiver, Method Class::* method) {
        RemoveListener(Callback(receiver, method));
    }
    void RemoveAllListeners() override {
        BasePromise::RemoveAllListeners();
        _listeners.Clear();
    }
    int ListenerCount() const { return _listeners.LiveCount(); }

    /// Fulfils the promise. Only the first dispatch counts.
    virtual void Dispatch(const Values&... values) {
        if (!Settle(values...)) return;
        CallListener();
        Close();
    }

protected:
    /// Fulfils the promise with the values; false, keeping the values it had, once it has settled.
    bool Settle(const Values&... values) {
        if (!Fulfill()) return false;
        _values.emplace(values...);
        return true;
    }
    /// Calls the Then listeners with the values the promise was fulfilled with.
    void CallListener() {
        std::apply([this](const Values&... values) { Notify(_listeners, values...); }, *_values);
    }

private:
    std::optional<std::tuple<Values...>> _values;
    ListenerList<Values...> _listeners;
};

}  // namespace Engine
