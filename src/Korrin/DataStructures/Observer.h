#pragma once

#include <optional>

#include "Korrin/DataStructures/Observable.h"

namespace Korrin {
inline namespace Observables {

/// Follows one observable at a time. Neither keeps the other alive.
template <class T>
class Observer : public virtual Object {
public:
    /// Leaves the observable it followed before; null follows nothing.
    void Observe(const Weak<AObservable<T>>& observable) {
        const Weak<AObservable<T>> next = observable;
        StopObserving();
        if (!next) return;
        _observable = next;
        next->OnChange.Add({this, &Observer::OnValueChanged});
        next->OnDisposed.Add({this, &Observer::OnObservableDisposed});
    }
    void StopObserving() {
        if (const auto observable = std::exchange(_observable, {})) {
            observable->OnChange.Remove({this, &Observer::OnValueChanged});
            observable->OnDisposed.Remove({this, &Observer::OnObservableDisposed});
        }
    }
    virtual void Dispose() { StopObserving(); }

    std::optional<T> TryGetObservedValue() const {
        return _observable ? std::optional<T>(_observable->Value()) : std::nullopt;
    }
    bool TrySetObservedValue(const T& value) {
        if (!_observable) return false;
        _observable->SetValue(value);
        return true;
    }

protected:
    virtual void OnValueChanged(T newValue, T oldValue) = 0;

private:
    void OnObservableDisposed(AObservable<T>&) { StopObserving(); }

    Weak<AObservable<T>> _observable;
};

template <class T>
using IObserver = Observer<T>;

/// An observer that is a component.
template <class T>
class ObserverBehaviour : public Component, public Observer<T> {};

/// Reads and writes a flag without reacting to it.
class BoolObserver : public Observer<bool> {
protected:
    void OnValueChanged(bool, bool) override {}
};

}  // namespace Observables
}  // namespace Korrin
