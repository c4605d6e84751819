#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "Engine/Core/Ref.h"

namespace Engine {

namespace Detail {
/// How an argument travels through a delegate: references as they are, values without a copy.
template <class T>
using Passed = std::conditional_t<std::is_reference_v<T>, T, const T&>;

template <class T>
T* AddressIn(T* pointer) {
    return pointer;
}
template <AnyHandle H>
auto* AddressIn(const H& handle) {
    return handle.Get();
}
}  // namespace Detail

/// The part of a delegate that does not depend on its signature.
class AnyDelegate {
public:
    /// Whether a call would reach anybody.
    explicit operator bool() const { return _thunk && (!_hasReceiver || _receiver.IsAlive()); }
    /// Whether it was given something to call, even if the receiver has gone since.
    bool IsSet() const { return _thunk != nullptr; }
    bool IsLambda() const { return _closure != nullptr; }
    bool HasReceiver() const { return _hasReceiver; }
    ObjectId Receiver() const { return _receiver; }

    /// Equal delegates call the same function on the same object. A lambda equals only copies of its own delegate.
    bool operator==(const AnyDelegate& other) const {
        return _receiver == other._receiver && _target == other._target && _function == other._function;
    }

protected:
    template <class Function>
    void Store(Function function) {
        static_assert(sizeof function <= sizeof _function);
        std::memcpy(_function.data(), &function, sizeof function);
    }
    template <class Function>
    Function Stored() const {
        Function function;
        std::memcpy(&function, _function.data(), sizeof function);
        return function;
    }
    void SetReceiver(const Object* receiver) {
        _hasReceiver = true;
        if (receiver) _receiver = receiver->Identity();
    }

    void (*_thunk)() = nullptr;
    void* _target = nullptr;
    std::array<void*, 2> _function{};
    std::shared_ptr<void> _closure;
    ObjectId _receiver;
    bool _hasReceiver = false;
};

template <class Signature>
class Delegate;

/// A callback that holds its receiver weakly: once the receiver is gone, a call does nothing and returns R{}.
///
///     Delegate<void(int)> a{this, &View::SetScore};
///     Delegate<void(int)> b{this, &View::Refresh};              // A function may ignore all the arguments.
///     Delegate<void(int)> c{this, [this](int score) { ... }};   // A lambda names the object it lives with.
///     Delegate<void(int)> d{&FreeFunction};
template <class R, class... Args>
class Delegate<R(Args...)> : public AnyDelegate {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class Receiver, class Method, class Class>
    Delegate(const Receiver& receiver, Method Class::* method) {
        auto* object = Detail::AddressIn(receiver);
        SetReceiver(object);
        Store(method);
        _target = const_cast<Class*>(static_cast<const Class*>(object));
        SetThunk([](const Delegate& self, Detail::Passed<Args>... args) -> R {
            Class& target = *static_cast<Class*>(self._target);
            auto function = self.template Stored<Method Class::*>();
            if constexpr (requires { (target.*function)(args...); }) {
                return static_cast<R>((target.*function)(args...));
            } else {
                return static_cast<R>((target.*function)());
            }
        });
    }

    template <class Receiver, class Lambda>
        requires std::is_class_v<Lambda>
    Delegate(const Receiver& receiver, Lambda lambda) {
        SetReceiver(Detail::AddressIn(receiver));
        _closure = std::make_shared<Lambda>(std::move(lambda));
        _target = _closure.get();
        SetThunk([](const Delegate& self, Detail::Passed<Args>... args) -> R {
            // The lambda may overwrite the very delegate that holds it.
            const std::shared_ptr<void> closure = self._closure;
            return Call(*static_cast<Lambda*>(closure.get()), args...);
        });
    }

    template <class Result, class... Parameters>
    Delegate(Result (*function)(Parameters...)) {
        if (!function) return;
        Store(function);
        SetThunk([](const Delegate& self, Detail::Passed<Args>... args) -> R {
            return Call(*self.template Stored<Result (*)(Parameters...)>(), args...);
        });
    }

    R operator()(Detail::Passed<Args>... args) const {
        if (!*this) return R();
        return Invoke(*this, args...);
    }

    /// Calls a live delegate of this signature that a type-erased list has kept.
    static R Invoke(const AnyDelegate& delegate, Detail::Passed<Args>... args) {
        const auto& self = static_cast<const Delegate&>(delegate);
        return reinterpret_cast<Thunk>(self._thunk)(self, args...);
    }

private:
    using Thunk = R (*)(const Delegate&, Detail::Passed<Args>...);

    void SetThunk(Thunk thunk) { _thunk = reinterpret_cast<void (*)()>(thunk); }

    template <class Function>
    static R Call(Function& function, Detail::Passed<Args>... args) {
        if constexpr (requires { function(args...); }) {
            return static_cast<R>(function(args...));
        } else {
            return static_cast<R>(function());
        }
    }
};

/// A delegate that returns nothing.
template <class... Args>
using Action = Delegate<void(Args...)>;

}  // namespace Engine
