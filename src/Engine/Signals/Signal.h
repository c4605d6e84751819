#pragma once

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Signals/ListenerList.h"

namespace Engine {

/// One argument of a dispatch, as base listeners see it. It is good only during their call.
struct SignalArgument {
    std::string_view TypeName;
    const void* Address = nullptr;

    template <class T>
    const T* As() const {
        return TypeName == FullTypeName<T>() ? static_cast<const T*>(Address) : nullptr;
    }
};

/// What all signals share: base listeners, which hear a dispatch last and need not know its argument types.
class BaseSignal {
public:
    using Arguments = std::span<const SignalArgument>;
    using BaseCallback = Action<BaseSignal&, Arguments>;

    BaseSignal() = default;
    BaseSignal(BaseSignal&&) = default;
    BaseSignal& operator=(BaseSignal&&) = default;
    virtual ~BaseSignal();

    void AddBaseListener(const BaseCallback& listener) { BaseListener.AddUnique(listener); }
    void AddBaseOnce(const BaseCallback& listener) { OnceBaseListener.AddUnique(listener); }
    void RemoveBaseListener(const BaseCallback& listener) { BaseListener.Remove(listener); }
    virtual void RemoveAllListeners();
    /// The full names of the argument types.
    virtual std::vector<std::string_view> GetTypes() const = 0;

    ListenerList<BaseSignal&, Arguments> BaseListener;
    ListenerList<BaseSignal&, Arguments> OnceBaseListener;

protected:
    template <class... Values>
    void DispatchBase(const Values&... values) {
        if (BaseListener.IsEmpty() && OnceBaseListener.IsEmpty()) return;
        CallBaseListeners({SignalArgument{FullTypeName<Values>(), &values}...});
    }

private:
    void CallBaseListeners(std::initializer_list<SignalArgument> arguments);
};

/// A notification from one object. Dispatch calls the persistent listeners, then the once-listeners, then the base
/// listeners, each oldest first. Adding an equal listener twice keeps one; a listener's failure reaches the dispatcher.
template <class... Args>
class Signal : public BaseSignal {
public:
    using Callback = Action<Args...>;

    void AddListener(const Callback& listener) { Listener.AddUnique(listener); }
    void AddOnce(const Callback& listener) { OnceListener.AddUnique(listener); }
    /// Leaves once-listeners alone; take those out of OnceListener.
    void RemoveListener(const Callback& listener) { Listener.Remove(listener); }

    template <class Receiver, class Function>
    void AddListener(const Receiver& receiver, Function function) {
        AddListener(Callback(receiver, std::move(function)));
    }
    template <class Receiver, class Function>
    void AddOnce(const Receiver& receiver, Function function) {
        AddOnce(Callback(receiver, std::move(function)));
    }
    template <class Receiver, class Method, class Class>
    void RemoveListener(const Receiver& receiver, Method Class::* method) {
        RemoveListener(Callback(receiver, method));
    }

    void RemoveAllListeners() override {
        Listener.Clear();
        OnceListener.Clear();
        BaseSignal::RemoveAllListeners();
    }

    virtual void Dispatch(Detail::Passed<Args>... args) {
        Listener(args...);
        if (!OnceListener.IsEmpty()) std::exchange(OnceListener, {})(args...);
        DispatchBase(args...);
    }

    std::vector<std::string_view> GetTypes() const override { return {FullTypeName<std::remove_cvref_t<Args>>()...}; }

    ListenerList<Args...> Listener;
    ListenerList<Args...> OnceListener;
};

}  // namespace Engine
