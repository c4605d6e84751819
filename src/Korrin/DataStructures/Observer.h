#pragma once

#include <optional>

#include "Korrin/DataStructures/Observable.h"

namespace Korrin {
inline namespace DataStructures {
inline namespace Observables {

/// Follows one observable at a time, and may read and write its value.
template <class T>
class IObserver : public virtual Object {
public:
    /// Nothing while it follows no live observable.
    virtual std::optional<T> TryGetObservedValue() const = 0;
    /// False while it follows no live observable.
    virtual bool TrySetObservedValue(const T& value) = 0;
    /// Leaves the observable it followed before; null follows nothing.
    virtual void Observe(const Weak<IObservable<T>>& observable) = 0;
    virtual void StopObserving() = 0;
    virtual void Dispose() = 0;
};

/// An observer that reacts to each change in OnValueChanged. Neither it nor its observable keeps the other alive.
template <class T>
class Observer : public virtual IObserver<T> {
public:
    void Observe(const Weak<IObservable<T>>& observable) final {
        const Weak<IObservable<T>> next = observable;
        StopObserving();
        if (!next) return;
        _observable = next;
        next->AddOnChange({this, &Observer::OnValueChanged});
        next->AddOnDisposed({this, &Observer::OnObservableDisposed});
    }
    void StopObserving() final {
        if (const auto observable = std::exchange(_observable, {})) {
            observable->RemoveOnChange({this, &Observer::OnValueChanged});
            observable->RemoveOnDisposed({this, &Observer::OnObservableDisposed});
        }
    }
    void Dispose() override { StopObserving(); }

    std::optional<T> TryGetObservedValue() const final {
        return _observable ? std::optional<T>(_observable->Value()) : std::nullopt;
    }
    bool TrySetObservedValue(const T& value) final {
        if (!_observable) return false;
        _observable->SetValue(value);
        return true;
    }

protected:
    virtual void OnValueChanged(T newValue, T oldValue) = 0;

private:
    void OnObservableDisposed(IObservable<T>&) { StopObserving(); }

    Weak<IObservable<T>> _observable;
};

/// An observer that is a component.
template <class T>
class ObserverBehaviour : public Component, public Observer<T> {};

inline namespace BaseTypes {
/// Reads and writes a flag without reacting to it.
class BoolObserver : public Observer<bool> {
protected:
    void OnValueChanged(bool, bool) override {}
};
}  // namespace BaseTypes

}  // namespace Observables
}  // namespace DataStructures
}  // namespace Korrin
