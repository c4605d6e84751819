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
    virtual Ref<AEffectOrigin> GetCopy() const = 0;
    virtual void CopyValuesTo(AEffectOrigin& origin) const {}
};

/// Something that lasts in containers until it is removed, expires or is disposed. The highest priority sorts first.
class AEffect : public AIntPriorityItem {
    REFLECTED(AEffect);

public:
    int ItemPriority() const override { return _Priority; }
    virtual Ref<AEffect> GetCopy() const = 0;

    // The owner reports what happens. The answer tells whether the effect expired on it.
    bool OnEffectApplied();
    virtual bool OnTurnIncrement();
    virtual void OnTriggerActivated(EffectTriggerDefinition& trigger, Object* target, EffectArguments arguments);

    const Ref<AEffectOrigin>& EffectOrigin() const { return _EffectOrigin; }
    void SetEffectOrigin(Ref<AEffectOrigin> origin);

    template <class T>
    Ref<T> TryGetEffectOrigin() const {
        return Cast<T>(_EffectOrigin);
    }

    template <class T>
    Ref<T> TryGetExpirationMod() const {
        for (const Ref<AEffectExpiration>& expiration : ExpirationMods) {
            if (Ref<T> match = Cast<T>(expiration)) return match;
        }
        return nullptr;
    }

    void Expire() { OnExpiredEvent(*this); }
    void InvokeEventChanged() { OnEffectChanged(*this); }
    virtual void Dispose();

    std::vector<Ref<AEffectExpiration>> ExpirationMods;
    ListenerList<AEffect&> OnExpiredEvent;
    ListenerList<AEffect&> OnEffectChanged;
    ListenerList<AEffect&> OnDisposeEvent;

protected:
    /// An effect that never expires passes on its priority alone.
    virtual void CopyValuesTo(AEffect& target) const;

    int _Priority = 0;

private:
    bool CountDown(int& remaining);

    Ref<AEffectOrigin> _EffectOrigin;
};

using IEffect = AEffect;

/// An effect that reacts to its triggers.
class ATriggerEffect : public AEffect {
    REFLECTED(ATriggerEffect);

public:
    virtual const EffectTriggers& Triggers() const { return _Triggers; }
    bool HasTriggers() const { return !Triggers().empty(); }
    bool ListensTo(const EffectTriggerDefinition& trigger) const;
    void OnTriggerActivated(EffectTriggerDefinition& trigger, Object* target, EffectArguments arguments) override;

protected:
    virtual void OnEffectTriggered(EffectTriggerDefinition& trigger, Object* target, EffectArguments arguments) = 0;
    void CopyValuesTo(AEffect& target) const override;

    EffectTriggers _Triggers;
};

using ITriggerEffect = ATriggerEffect;

/// An effect that changes a number.
template <class T>
class ABaseStatEffect : public AEffect {
public:
    virtual T ApplyToValue(T toValue) const = 0;
    virtual T ApplyToBaseValue(T toValue, T baseValue) const = 0;
    virtual T GetEffectDiff(T value) const = 0;
    virtual T GetEffectDiffWithBaseValue(T value, T baseValue) const = 0;
};

using AFloatStatEffect = ABaseStatEffect<float>;
using AIntStatEffect = ABaseStatEffect<int>;

enum class StatusEffectType { Neutral, Positive, Negative };

/// What a view needs to show of an effect.
struct StatusEffect {
    StatusEffectType EffectType = StatusEffectType::Neutral;
    int UsesLeft = 0;
    int TurnsLeft = 0;
};

}  // namespace Korrin
