#pragma once

#include <string>
#include <utility>

#include "Engine/Core/Exception.h"
#include "Korrin/Core/EnhancedDataAsset.h"

namespace Korrin {

template <class T = void>
class IVariable;
template <class T = void>
class AVariable;

/// A value of any type that tells when it changes: `variable->OnChangedEvent.Add({this, &View::Refresh});`.
/// IVariable<T> is one whose value is a T.
template <>
class IVariable<void> : public virtual Object {
public:
    /// The value in a Box.
    virtual Ref<Object> GetObjectValue() = 0;
    /// Throws unless the object is a Box of the variable's type.
    virtual void SetObjectValue(const Ref<Object>& value) = 0;

    /// The one list of listeners, typed or not: each is given the variable.
    ListenerList<IVariable<>&> OnChangedEvent;
};

/// A variable whose value is a T.
template <class T>
class IVariable : public virtual IVariable<> {
public:
    /// Not const, since a saved variable loads on first use.
    virtual const T& GetValue() = 0;
    /// Signals only when the value differs.
    virtual void SetValue(T value) = 0;
};

/// A data asset that holds one run-time value, through which features share state without knowing each other.
/// AVariable<> is any of them, AVariable<T> one that holds a T.
template <>
class AVariable<void> : public EnhancedDataAsset, public virtual IVariable<> {
    REFLECTED(AVariable);

public:
    /// Signals a change although there was none.
    virtual void ForceUpdate() { DispatchChangeEvent(); }
    /// Drops the listeners and the value, without a signal. A soft reboot does this to every loaded variable.
    virtual void Clear() { OnChangedEvent.Clear(); }
    /// The value for a player to read. Numbers follow the format, if one is given.
    virtual std::string ToText(std::string_view format = {}) = 0;

    /// The change event for a listener that knows no value type: `variable->OnBaseChangedEvent().Add(listener)`. It
    /// joins the one list of OnChangedEvent.
    struct BaseChangedEvent {
        AVariable& Variable;
        void Add(const Action<IVariable<>&>& listener) const { Variable.AddOnChangeEvent(listener); }
        void Remove(const Action<IVariable<>&>& listener) const { Variable.RemoveOnChangeEvent(listener); }
    };
    BaseChangedEvent OnBaseChangedEvent() { return {*this}; }

protected:
    virtual void RemoveOnChangeEvent(const Action<IVariable<>&>& listener) { OnChangedEvent.Remove(listener); }
    virtual void AddOnChangeEvent(const Action<IVariable<>&>& listener) { OnChangedEvent.Add(listener); }
    virtual void DispatchChangeEvent() { OnChangedEvent(*this); }
    void OnDisable() override;

private:
    /// Clears every loaded variable, whether or not a scene refers to it, before the data assets start again.
    static void OnReboot();
    static const RebootMember clearOnReboot;
};

/// A variable that holds a T, in memory or in a save.
template <class T>
class AVariable : public AVariable<>, public virtual IVariable<T> {
public:
    const T& Value() { return this->GetValue(); }

    Ref<Object> GetObjectValue() override { return Boxed<T>(this->GetValue()); }
    void SetObjectValue(const Ref<Object>& value) override {
        const T* unboxed = Unbox<T>(value);
        if (!unboxed) throw Exception("{} holds a {}", Asset::ToString(), ShortTypeName<T>());
        this->SetValue(*unboxed);
    }

protected:
    T _value{};
};

}  // namespace Korrin
