#pragma once

#include "Entities/Level/Attachments/AttachmentConfig.h"
#include "Entities/Level/Attachments/AttackInfo.h"
#include "Korrin/Modifiers/IModifierReceiver.h"
#include "Korrin/Modifiers/Variables/ModifiableVariables.h"

namespace Entities {

/// A rule that acts on every hit of a weapon, just before its damage: a splash, a pierce, a burn.
/// Many shots share one, so it keeps no state; what must be counted is counted on the projectile.
class AHitModifier : public virtual IModifierReceiverFilter, public IAttributeApplier {
    REFLECTED(AHitModifier);

public:
    /// The attack's source is the projectile, or the weapon when there is none.
    virtual void ModifyHit(IDamageable& target, const AttackInfo& attack) = 0;
    /// The same settings and the same stats, their records included (`CopyValues`), without the filters.
    virtual Ref<AHitModifier> GetCopy() const = 0;
    /// Whether `other`, given by a perk, takes this one's place: by default, when it is of the same kind.
    virtual bool IsConflictingWith(const AHitModifier& other) const { return typeid(*this) == typeid(other); }
    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override {}

    /// In any order.
    bool AreFiltersEqual(const AHitModifier& other) const;
};

/// A weapon's hit modifiers with the stats of one moment. A shot keeps the set that it was fired with.
class HitModifierSet final : public Object {
public:
    explicit HitModifierSet(const HitModifierList& originals);

    const HitModifierList& Modifiers() const { return _modifiers; }
    /// Runs them in order.
    void ModifyHit(IDamageable& target, const AttackInfo& attack) const;

private:
    HitModifierList _modifiers;
};

/// The same as for a plain member: the value becomes the stat's base.
template <AttributeNumber T, class Record>
void RouteAttribute(const AttributeDefinition& attribute, AttributeValue value, const Ref<AttributeDefinition>& wanted,
                    ATypedModifiableVariable<T, Record>& stat) {
    if (wanted == &attribute && std::holds_alternative<T>(value)) stat.SetBaseValue(std::get<T>(value));
}

}  // namespace Entities
