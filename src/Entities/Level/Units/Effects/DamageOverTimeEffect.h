#pragma once

#include "Entities/Level/Attachments/AttackInfo.h"
#include "Entities/Level/Units/Effects/AEffectTypeDefinition.h"
#include "Entities/Modifiers/VariableOwners.h"

namespace Entities {

/// One burn or dose of poison.
class DamageOverTimeEffectData final : public APeriodicEffectData, public IDotDurationVariableOwner {
    REFLECTED(DamageOverTimeEffectData);

public:
    Ref<AEffectData> GetCopy() const override;
    bool Equals(const AEffectData& other) const override;
    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;
    /// {DAMAGE} of a tick, {COOLDOWN} between two, and {DURATION} if it has one.
    void PopulateParams(LocalizedString& text) const override;

    /// The duration as a stat, which a copy takes its own from. It counts only where the expiration is by duration.
    FloatModifiableVariable& DotDuration() override;
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override { return {&DotDuration()}; }

    /// That of one tick.
    const AttackInfo& GetAttackInfo() const { return _AttackInfo; }
    void SetTickDamage(float damage) { _AttackInfo.BaseDamage = damage; }

private:
    std::optional<float> StatDuration() const;
    void SetDuration(std::optional<float> seconds);

    AttackInfo _AttackInfo;
    std::optional<FloatModifiableVariable> _dotDuration;
};

/// Attacks its unit at intervals, through the whole pipeline and with no attacker.
class DamageOverTimeEffectTypeDefinition final : public AEffectTypeDefinition<DamageOverTimeEffectData>,
                                                 public IHitModifierEffectDefinition {
    REFLECTED(DamageOverTimeEffectTypeDefinition);

public:
    Ref<AEffectInstance<>> CreateEffectInstance() override;
    /// Each tick deals a share of the hit, when the type says so.
    Ref<AEffectData> ProcessEffectData(Ref<AEffectData> effectData, const AHitModifier& hitModifier,
                                       const AttackInfo& attackInfo) const override;

private:
    bool _SetDamageFromHit = false;
    float _DamageFromHitModifier = 0;  ///< Each tick deals this share of the hit.
};

}  // namespace Entities
