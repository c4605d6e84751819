#pragma once

#include <array>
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

    /// The base listeners' own operations, as every signal offers them to code that knows it only as a BaseSignal. A
    /// signal's typed operations of the same names hide these; it offers them as AddBaseListener and so on as well.
    void AddListener(const BaseCallback& listener) { BaseListener.AddUnique(listener); }
    void AddOnce(const BaseCallback& listener) { OnceBaseListener.AddUnique(listener); }
    /// Takes out the last equal base listener.
    void RemoveListener(const BaseCallback& listener) { BaseListener.Remove(listener); }
    /// The base dispatch: the base listeners, then the once base listeners, which are then let go of.
    void Dispatch(Arguments arguments) { CallBaseListeners(arguments); }
    virtual void RemoveAllListeners();
    /// The full names of the argument types.
    virtual std::vector<std::string_view> GetTypes() const = 0;

    void AddBaseListener(const BaseCallback& listener) { BaseSignal::AddListener(listener); }
    void AddBaseOnce(const BaseCallback& listener) { BaseSignal::AddOnce(listener); }
    void RemoveBaseListener(const BaseCallback& listener) { BaseSignal::RemoveListener(listener); }

    ListenerList<BaseSignal&, Arguments> BaseListener;
    ListenerList<BaseSignal&, Arguments> OnceBaseListener;

protected:
    template <class... Values>
    void DispatchBase(const Values&... values) {
        if (BaseListener.IsEmpty() && OnceBaseListener.IsEmpty()) return;
        const std::array<SignalArgument, sizeof...(Values)> arguments{
            SignalArgument{FullTypeName<Values>(), &values}...};
        CallBaseListeners(arguments);
    }

private:
    void CallBaseListeners(Arguments arguments);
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
