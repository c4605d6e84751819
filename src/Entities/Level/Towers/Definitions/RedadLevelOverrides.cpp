/*
 * Folds a tower's perks into one set of overrides. Apply runs the five lists of a perk through
 * Merge, which asks the Conflicts overload for that type which older entries must go. Perks must
 * be applied in order, since the later one wins.
 */
#include "Entities/Level/Towers/Definitions/RedadLevelOverrides.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/HitModifiers/AHitModifier.h"
#include "Entities/ModBehaviours/IModBehaviour.h"
#include "Entities/Skills/ASkillDefinition.h"
#include "Korrin/Modifiers/AModifierApplyConstraint.h"
#include "Korrin/Modifiers/Templates/IModifierTemplate.h"

namespace Entities {

REFLECT_STRUCT(RedadLevelOverrides) {
    FIELD(_Level);
    FIELD(_ShowInDisplay);
    FIELD(_Visual);
    FIELD(_AttributeOverrides);
    FIELD(_HitModifierOverrides);
    FIELD(_ModifierOverrides);
    FIELD(_BehaviourOverrides);
    FIELD(_SkillChoiceUnlocks);
}

namespace {

// The values play no part: two fields for the same attribute conflict even if their numbers
// differ. Merge has ruled out null on both sides before it asks.
bool Conflicts(const Ref<IAttributeField>& old, const Ref<IAttributeField>& added) {
    return old->Definition() == added->Definition();
}

// Same type and equal constraints conflict, as do two without any. A constrained and an
// unconstrained modifier of one type both stay.
bool Conflicts(const Ref<ISimpleModifierTemplate>& old, const Ref<ISimpleModifierTemplate>& added) {
    if (old->ModifierType() != added->ModifierType()) return false;
    if (old->Constraint() && added->Constraint()) return old->Constraint()->Equals(*added->Constraint());
    return !old->Constraint() && !added->Constraint();
}

bool Conflicts(const Ref<ASkillDefinition>& old, const Ref<ASkillDefinition>& added) {
    return old == added;
}

// Taken for types without an overload of their own above, since a plain function is preferred to a
// template that fits equally well.
template <class T>
bool Conflicts(const Ref<T>& old, const Ref<T>& added) {
    return old->IsConflictingWith(*added);
}

template <class T>
void Merge(std::vector<Ref<T>>& list, const std::vector<Ref<T>>& additions) {
    for (const Ref<T>& added : additions) {
        if (!added) continue;
        // Replaces rather than combines: [A1, B1] with A2 added becomes [B1, A2]. It also works
        // within one list of additions, where a later entry ousts an earlier one it conflicts
        // with.
        std::erase_if(list, [&](const Ref<T>& old) { return old && Conflicts(old, added); });
        list.push_back(added);
    }
}

}  // namespace

// Goes through Apply so that null entries are dropped first; a perk whose lists hold only nulls
// counts as empty.
bool RedadLevelOverrides::IsEmpty() const {
    RedadLevelOverridesAggregated alone;
    alone.Apply(*this);
    return alone.IsEmpty();
}

void RedadLevelOverridesAggregated::Apply(const RedadLevelOverrides& perk) {
    Merge(AttributeOverrides, perk.AttributeOverrides().Attributes());
    Merge(HitModifierOverrides, perk.HitModifierOverrides());
    Merge(ModifierOverrides, perk.ModifierOverrides());
    Merge(BehaviourOverrides, perk.BehaviourOverrides());
    Merge(SkillChoiceUnlocks, perk.SkillChoiceUnlocks());
}

bool RedadLevelOverridesAggregated::IsEmpty() const {
    return AttributeOverrides.empty() && HitModifierOverrides.empty() && ModifierOverrides.empty() &&
           BehaviourOverrides.empty() && SkillChoiceUnlocks.empty();
}

// The base comes by value, so the caller's list is not changed.
HitModifierList RedadLevelOverridesAggregated::MergeHitModifiersInto(HitModifierList base) const {
    Merge(base, HitModifierOverrides);
    return base;
}

}  // namespace Entities
