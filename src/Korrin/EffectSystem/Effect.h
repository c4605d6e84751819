/*
 * Defines the contract of effects and the base classes that carry it out. An owner reports uses,
 * turns and triggers to an effect, which consults its expiration objects and raises OnExpiredEvent
 * when one has run out. The effect does not take itself out of anything: containers listen to its
 * events and drop it. Trigger effects add a reaction to chosen triggers on top of this, and stat
 * effects add the arithmetic on a number.
 */
#pragma once

#include <span>

#include "Korrin/DataStructures/PriorityItems.h"
#include "Korrin/EffectSystem/EffectExpirations.h"
#include "Korrin/Prelude.h"

namespace Korrin {

using EffectArguments = std::span<const Ref<Object>>;

/// Where an effect came from.
class AEffectOrigin : public virtual Object {
    REFLECTED(AEffectOrigin);

public:
    // Returns a new origin of the same class; AEffect::CopyValuesTo does not call it but shares
    // the origin between both effects.
    virtual Ref<AEffectOrigin> GetCopy() const = 0;
    virtual void CopyValuesTo(AEffectOrigin& origin) const {}
};

// Declared ahead because the events of IEffect pass an AEffect, which itself derives from IEffect.
class AEffect;
using EffectExpirations = std::vector<Ref<AEffectExpiration>>;

/// Something that lasts in containers until it is removed, expires or is disposed. The highest priority sorts first.
class IEffect : public virtual IIntPriorityItem<> {
public:
    virtual int CompareTo(const IIntPriorityItem<>& other) const = 0;
    virtual const EffectExpirations& ExpirationMods() const = 0;
    virtual void SetExpirationMods(EffectExpirations expirations) = 0;
    virtual Ref<IEffect> GetCopy() const = 0;

    // The owner reports what happens. The answer tells whether the effect expired on it.
    virtual bool OnEffectApplied() = 0;
    virtual bool OnTurnIncrement() = 0;
    // Gives no answer, unlike the two above; an expiry caused by a trigger shows only through
    // OnExpiredEvent.
    virtual void OnTriggerActivated(EffectTriggerDefinition& trigger, Object* target, EffectArguments arguments) = 0;

    virtual const Ref<AEffectOrigin>& EffectOrigin() const = 0;
    virtual void SetEffectOrigin(Ref<AEffectOrigin> origin) = 0;
    virtual void Expire() = 0;
    virtual void InvokeEventChanged() = 0;
    virtual void Dispose() = 0;

    template <class T>
    Ref<T> TryGetEffectOrigin() const {
        // Null when the origin is of another class than T.
        return Cast<T>(EffectOrigin());
    }
    /// The first of that class.
    template <class T>
    Ref<T> TryGetExpirationMod() const {
        // List order decides. With two turn counts in the list, OnTurnIncrement lowers the first
        // and leaves the second untouched.
        for (const Ref<AEffectExpiration>& expiration : ExpirationMods()) {
            if (Ref<T> match = Cast<T>(expiration)) return match;
        }
        return nullptr;
    }

    ListenerList<AEffect&> OnExpiredEvent;
    ListenerList<AEffect&> OnEffectChanged;
    ListenerList<AEffect&> OnDisposeEvent;
};

// Holds the priority, expirations and origin of an effect. Concrete classes supply GetCopy and can
// fill the copy through CopyValuesTo.
class AEffect : public AIntPriorityItem<IEffect>, public virtual IEffect {
    REFLECTED(AEffect);

public:
    int ItemPriority() const override { return _Priority; }
    using AIntPriorityItem<IEffect>::CompareTo;
    // Settles the CompareTo that IEffect declares pure with the ordering AIntPriorityItem
    // provides.
    int CompareTo(const IIntPriorityItem<>& other) const override { return AIntPriorityItem<>::CompareTo(other); }
    const EffectExpirations& ExpirationMods() const override { return _expirationMods; }
    // Replaces the whole list and raises no event; call InvokeEventChanged if containers should
    // hear of it.
    void SetExpirationMods(EffectExpirations expirations) override { _expirationMods = std::move(expirations); }
    Ref<IEffect> GetCopy() const override = 0;

    bool OnEffectApplied() override;
    bool OnTurnIncrement() override;
    void OnTriggerActivated(EffectTriggerDefinition& trigger, Object* target, EffectArguments arguments) override;

    const Ref<AEffectOrigin>& EffectOrigin() const override { return _EffectOrigin; }
    void SetEffectOrigin(Ref<AEffectOrigin> origin) override;
    // Only raises the event. Nothing is cleared and no flag is kept, so a second call notifies the
    // remaining listeners again.
    void Expire() override { OnExpiredEvent(*this); }
    // For whoever changes an effect from outside: containers holding it answer by raising their
    // own update event.
    void InvokeEventChanged() override { OnEffectChanged(*this); }
    void Dispose() override;
    /// An effect that never expires passes on its priority alone.
    virtual void CopyValuesTo(AEffect& target) const;

protected:
    int _Priority = 0;

private:
    // Lowers the count and calls Expire once it is below 1; true means it did.
    bool CountDown(int& remaining);

    EffectExpirations _expirationMods;
    // Shared with copies, so a change inside the origin shows in all of them.
    Ref<AEffectOrigin> _EffectOrigin;
};

/// An effect that reacts to triggers.
class ITriggerEffect : public virtual IEffect {
public:
    virtual const EffectTriggers& Triggers() const = 0;
    virtual bool HasTriggers() const = 0;
    // Compares by address: the very same definition object has to be in Triggers.
    bool ListensTo(const EffectTriggerDefinition& trigger) const;
};

// IEffect is a virtual base on both sides, so the overrides in AEffect also serve callers that
// hold an ITriggerEffect.
class ATriggerEffect : public AEffect, public ITriggerEffect {
    REFLECTED(ATriggerEffect);

public:
    const EffectTriggers& Triggers() const override { return _triggers; }
    bool HasTriggers() const override { return !Triggers().empty(); }
    void OnTriggerActivated(EffectTriggerDefinition& trigger, Object* target, EffectArguments arguments) override;

    void CopyValuesTo(AEffect& target) const override;

protected:
    // Called only for triggers in the effect's own list, after the expiration check, so the effect
    // may already have expired here.
    virtual void OnEffectTriggered(EffectTriggerDefinition& trigger, Object* target, EffectArguments arguments) = 0;

    EffectTriggers _triggers;
};

/// An effect that changes a number.
template <class T>
class ABaseStatEffect : public AEffect {
public:
    virtual T ApplyToValue(T toValue) const = 0;
    virtual T ApplyToBaseValue(T toValue, T baseValue) const = 0;
    virtual T GetEffectDiff(T value) const = 0;
    virtual T GetEffectDiffWithBaseValue(T value, T baseValue) const = 0;
};

class AFloatStatEffect : public ABaseStatEffect<float> {};
class AIntStatEffect : public ABaseStatEffect<int> {};

enum class StatusEffectType { Neutral, Positive, Negative };

/// What a view needs to show of an effect.
struct StatusEffect {
    StatusEffectType EffectType = StatusEffectType::Neutral;
    int UsesLeft = 0;
    int TurnsLeft = 0;
};

}  // namespace Korrin
