#pragma once

#include "Engine/Core/HashOf.h"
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
    /// Whether `other`, given by a perk, takes this one's place. Each kind says; most give way to any of their own
    /// kind.
    virtual bool IsConflictingWith(const AHitModifier& other) const = 0;
    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override {}
    /// Nothing orders hit modifiers by it: they run in the order of their list.
    virtual int Priority() const { return 0; }

    /// Of the same kind, with the settings that the kind compares equal, and the same filters in any order. The
    /// modifier service tells receivers apart by identity, so that every tower's copy hears its perks.
    bool Equals(const AHitModifier& other) const;
    bool operator==(const AHitModifier& other) const { return Equals(other); }
    /// Agrees with Equals.
    size_t GetHashCode() const;
    /// The same strings in any order and repeated give the same code; 0 without any.
    size_t GetFiltersHashCode() const;
    /// In any order.
    bool AreFiltersEqual(const AHitModifier& other) const;

protected:
    /// Whether `other` is a `Kind`, or of a kind derived from it.
    template <class Kind>
    static bool IsOfKind(const AHitModifier& other) {
        return dynamic_cast<const Kind*>(&other) != nullptr;
    }
    /// `other` is of this one's kind. A kind that compares nothing is the same only as itself: a pierce, whose stat is
    /// its own.
    virtual bool HasEqualSettings(const AHitModifier& other) const { return false; }
    virtual size_t GetSettingsHashCode() const { return 0; }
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
                    AModifiableVariable<T, Record>& stat) {
    if (wanted == &attribute && std::holds_alternative<T>(value)) stat.SetBaseValue(std::get<T>(value));
}

/// The stat starts afresh at the value: the modifiers that were on it are dropped.
template <AttributeNumber T, class Record>
void ReplaceAttribute(const AttributeDefinition& attribute, AttributeValue value,
                      const Ref<AttributeDefinition>& wanted, AModifiableVariable<T, Record>& stat) {
    if (wanted != &attribute || !std::holds_alternative<T>(value)) return;
    stat.Clear();
    stat.SetBaseValue(std::get<T>(value));
}

}  // namespace Entities
