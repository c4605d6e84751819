#pragma once

#include <utility>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/Data/Variables/ValueText.h"
#include "Korrin/DataStructures/SameValue.h"

namespace Korrin {

/// A variable that lives in memory, and goes back to its authored value whenever play starts.
template <class T>
class ASimpleVariable : public AVariable<T> {
    REFLECTED_TEMPLATE(ASimpleVariable, AVariable<>) { FIELD(_InitialValue).Alias("_initialValue"); }

    /// Given the variable and its old value.
    using OnValueChangedDelegate = Action<AVariable<T>&, T>;

    const T& GetValue() override { return this->_value; }
    void SetValue(T value) override {
        if (SameValue(GetValue(), value)) return;
        DispatchChangeEvent(std::exchange(this->_value, std::move(value)));
    }
    /// For changing a collection in place; nobody is told.
    T& EditValue() { return GetValue(), this->_value; }

    const T& InitialValue() const { return _InitialValue; }
    void SetInitialValue(T value) { _InitialValue = std::move(value); }

    /// Subscribes the callback once, and calls it now.
    void RegisterAutoUpdate(const OnValueChangedDelegate& callback) {
        OnValueChangedEvent.Remove(callback);
        OnValueChangedEvent.Add(callback);
        callback(*this, T(GetValue()));
    }
    void UnregisterAutoUpdate(const OnValueChangedDelegate& callback) { OnValueChangedEvent.Remove(callback); }

    void ForceUpdate() override { DispatchChangeEvent(T(GetValue())); }
    void Clear() override {
        AVariable<T>::Clear();
        OnValueChangedEvent.Clear();
        ApplyInitialValue();
    }
    std::string ToText(std::string_view format = {}) override { return ValueText(GetValue(), format); }
    /// The value's text, as the kind shows it without a format.
    std::string ToString() const override { return const_cast<ASimpleVariable&>(*this).ToText(); }

    /// Raised after OnChangedEvent.
    ListenerList<AVariable<T>&, T> OnValueChangedEvent;

protected:
    ASimpleVariable() = default;

    void PlayModeStarted() override {
        AVariable<T>::PlayModeStarted();
        ApplyInitialValue();
    }
    virtual void ApplyInitialValue() { this->_value = _InitialValue; }
    using AVariable<T>::DispatchChangeEvent;
    /// Tells the listeners of OnChangedEvent, then those of OnValueChangedEvent with the old value.
    virtual void DispatchChangeEvent(const T& oldValue) {
        this->DispatchChangeEvent();
        OnValueChangedEvent(*this, oldValue);
    }

private:
    T _InitialValue{};
};

}  // namespace Korrin
