#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "Korrin/DataStructures/SameValue.h"
#include "Korrin/Prelude.h"

namespace Korrin {
inline namespace DataStructures {
inline namespace Observables {

template <class T>
class IObservable;

/// Given the new value, then the previous one.
template <class T>
using ValueChanged = Action<T, T>;
/// Given the observable that is being disposed.
template <class T>
using Disposed = Action<IObservable<T>&>;
/// Reads a property that an observable stands for.
template <class T>
using Getter = Delegate<T()>;
/// Writes a property that an observable stands for.
template <class T>
using Setter = Action<T>;

/// The values whose observables take arithmetic: numbers, not flags.
template <class T>
concept ObservableNumber = std::is_arithmetic_v<T> && !std::same_as<T, bool>;

/// One value that tells its subscribers of every change, and of its disposal.
template <class T>
class IObservable : public virtual Object {
public:
    using ValueChanged = Observables::ValueChanged<T>;
    using Disposed = Observables::Disposed<T>;

    virtual T Value() const = 0;
    virtual void SetValue(T value) = 0;
    virtual void AddOnChange(const ValueChanged& handler) = 0;
    virtual void RemoveOnChange(const ValueChanged& handler) = 0;
    virtual void AddOnDisposed(const Disposed& handler) = 0;
    virtual void RemoveOnDisposed(const Disposed& handler) = 0;
    /// Tells the subscribers the current value, as both the new and the previous one.
    virtual void ForceNotify() = 0;
    virtual bool IsDisposed() const = 0;
    virtual void Dispose() = 0;
};

/// An observable of either kind: `score->OnChange.Add({this, &View::ShowScore});`
template <class T>
class AObservable : public virtual IObservable<T> {
public:
    using typename IObservable<T>::ValueChanged;
    using typename IObservable<T>::Disposed;

    AObservable() = default;
    /// Subscribes the handler to OnChange.
    explicit AObservable(const ValueChanged& onValueChange) {
        if (onValueChange) OnChange.Add(onValueChange);
    }

    T Value() const final { return GetValue(); }
    operator T() const { return Value(); }
    void SetValue(T value) final {
        const T previous = GetValue();
        if (Store(value)) OnChange(value, previous);
    }
    void AddOnChange(const ValueChanged& handler) final { OnChange.Add(handler); }
    void RemoveOnChange(const ValueChanged& handler) final { OnChange.Remove(handler); }
    void AddOnDisposed(const Disposed& handler) final { OnDisposed.Add(handler); }
    void RemoveOnDisposed(const Disposed& handler) final { OnDisposed.Remove(handler); }
    void ForceNotify() final {
        const T current = GetValue();
        OnChange(current, current);
    }

    bool IsDisposed() const final { return _isDisposed; }
    /// Raises OnDisposed, drops every subscriber and resets the value.
    void Dispose() override {
        std::exchange(OnDisposed, {})(*this);
        OnDisposed.Clear();
        OnChange.Clear();
        _isDisposed = true;
        Reset();
    }

    // Whole numbers wrap around, and give 0 when divided by 0.
    AObservable& operator+=(T operand)
        requires ObservableNumber<T>
    {
        return Apply(operand, std::plus());
    }
    AObservable& operator-=(T operand)
        requires ObservableNumber<T>
    {
        return Apply(operand, std::minus());
    }
    AObservable& operator*=(T operand)
        requires ObservableNumber<T>
    {
        return Apply(operand, std::multiplies());
    }
    AObservable& operator/=(T divisor)
        requires ObservableNumber<T>
    {
        if constexpr (std::integral<T>) {
            if (divisor == 0 || divisor == -1) return *this *= divisor;
        }
        SetValue(Value() / divisor);
        return *this;
    }
    AObservable& operator++()
        requires ObservableNumber<T>
    {
        return *this += 1;
    }
    AObservable& operator--()
        requires ObservableNumber<T>
    {
        return *this -= 1;
    }
    /// These write the result into the observable and give it back, not a copy: after `b = a + 1`, b is a.
    friend AObservable& operator+(AObservable& observable, T operand)
        requires ObservableNumber<T>
    {
        return observable += operand;
    }
    friend AObservable& operator-(AObservable& observable, T operand)
        requires ObservableNumber<T>
    {
        return observable -= operand;
    }
    friend AObservable& operator*(AObservable& observable, T operand)
        requires ObservableNumber<T>
    {
        return observable *= operand;
    }
    friend AObservable& operator/(AObservable& observable, T divisor)
        requires ObservableNumber<T>
    {
        return observable /= divisor;
    }

    ListenerList<T, T> OnChange;
    ListenerList<IObservable<T>&> OnDisposed;

protected:
    virtual T GetValue() const = 0;
    /// Answers whether that was a change.
    virtual bool Store(const T& value) = 0;
    virtual void Reset() { Store(T()); }

private:
    template <class Operation>
    AObservable& Apply(T operand, Operation operation) {
        if constexpr (std::integral<T>) {
            SetValue(static_cast<T>(operation(static_cast<uint64_t>(Value()), static_cast<uint64_t>(operand))));
        } else {
            SetValue(operation(Value(), operand));
        }
        return *this;
    }

    bool _isDisposed = false;
};

/// An observable that owns its value.
template <class T>
class Observable : public AObservable<T> {
public:
    explicit Observable(T value = T(), const Action<T, T>& onValueChange = {})
        : AObservable<T>(onValueChange), _Value(std::move(value)) {}
    explicit Observable(const Action<T, T>& onValueChange) : Observable(T(), onValueChange) {}

protected:
    T GetValue() const override { return _Value; }
    bool Store(const T& value) override {
        if (SameValue(_Value, value)) return false;
        _Value = value;
        return true;
    }

private:
    T _Value;
};

/// An observable that stands for a property of another object. Every write counts as a change.
template <class T>
class ObservableProperty : public AObservable<T> {
public:
    using Getter = Observables::Getter<T>;
    using Setter = Observables::Setter<T>;

    ObservableProperty(Getter getter, Setter setter) { MapAccessors(std::move(getter), std::move(setter)); }

    void MapAccessors(Getter getter, Setter setter) {
        _getter = std::move(getter);
        _setter = std::move(setter);
    }
    std::optional<T> TryGetValue() const { return _getter ? std::optional<T>(_getter()) : std::nullopt; }
    /// Notifies nobody.
    bool TrySetValue(const T& value) {
        if (!_setter) return false;
        _setter(value);
        return true;
    }

protected:
    T GetValue() const override {
        if (!_getter) throw MissingObjectException("The observable property has no getter");
        return _getter();
    }
    bool Store(const T& value) override {
        if (!TrySetValue(value)) throw MissingObjectException("The observable property has no setter");
        return true;
    }
    // Without a setter the default is not written, and the disposal still ends with both accessors dropped: a
    // disposal that threw halfway would leave a disposed property that still reads through its getter, and would make
    // a second disposal fail.
    void Reset() override {
        TrySetValue(T());
        MapAccessors({}, {});
    }

private:
    Getter _getter;
    Setter _setter;
};

inline namespace BaseTypes {
using OBool = Observable<bool>;
using OInt = Observable<int>;
using OLong = Observable<int64_t>;
using OFloat = Observable<float>;
using ODouble = Observable<double>;
using OPBool = ObservableProperty<bool>;
using OPInt = ObservableProperty<int>;
using OPLong = ObservableProperty<int64_t>;
using OPFloat = ObservableProperty<float>;
using OPDouble = ObservableProperty<double>;
}  // namespace BaseTypes

}  // namespace Observables
}  // namespace DataStructures
}  // namespace Korrin
