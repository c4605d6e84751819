#pragma once

#include <span>

#include "Entities/Level/HitModifiers/AreaHitModifiers.h"
#include "Entities/Level/Units/Effects/EffectWithData.h"

namespace Entities {

/// By chance, gives status effects to the unit that was hit, or to everyone around it.
class ApplyEffectHitModifier final : public ARadiusHitModifier, public IChanceToApplyEffectVariableOwner {
    REFLECTED(ApplyEffectHitModifier);

public:
    void ModifyHit(IDamageable& target, const AttackInfo& attack) override;
    Ref<AHitModifier> GetCopy() const override;
    /// Another effect giver takes its place only when it gives the same single effect (none being one too), so that a
    /// perk that adds a chill keeps the burn.
    bool IsConflictingWith(const AHitModifier& other) const override;
    /// The data of its effects hear the attribute too.
    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;
    FloatModifiableVariable& ChanceToApply() override { return _ChanceToApply; }
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override;

    /// The type of the single effect; may be null.
    const Ref<AEffectTypeDefinition<>>& Effect() const { return _EffectWithData.Effect(); }

protected:
    /// The two switches, and the effects that are in force: the list, or else the single one.
    bool HasEqualSettings(const AHitModifier& other) const override;
    size_t GetSettingsHashCode() const override;

private:
    std::span<const EffectWithData> Effects() const;
    void TryApplyTo(IDamageable& unit, const AttackInfo& attack) const;

    EffectWithData _EffectWithData;
    std::vector<EffectWithData> _MultipleEffectsWithData;
    bool _ApplyMultipleEffects = false;  ///< The list in place of the single effect.
    bool _UseSplashRadius = false;
    FloatModifiableVariable _ChanceToApply{1};  ///< For each unit.
};

/// Gives a status effect to an enemy that one tower hits several times in a short while.
class ApplyEffectOnMultiHIt final : public AHitModifier {
    REFLECTED(ApplyEffectOnMultiHIt);

public:
    void ModifyHit(IDamageable& target, const AttackInfo& attack) override;
    Ref<AHitModifier> GetCopy() const override;
    /// As for `ApplyEffectHitModifier`, with which it shares the rule.
    bool IsConflictingWith(const AHitModifier& other) const override;
    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override { return {}; }

    const Ref<AEffectTypeDefinition<>>& Effect() const { return _EffectWithData.Effect(); }

protected:
    bool HasEqualSettings(const AHitModifier& other) const override;
    size_t GetSettingsHashCode() const override;

private:
    EffectWithData _EffectWithData;
    float _HitDuration = 0.1f;  ///< The seconds for which a hit counts.
    int _HitCount = 2;
};

}  // namespace Entities
