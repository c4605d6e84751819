#include "Entities/Level/HitModifiers/AHitModifier.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(AHitModifier, Object) {}

bool AHitModifier::AreFiltersEqual(const AHitModifier& other) const {
    return std::ranges::is_permutation(ModifierFiltersList, other.ModifierFiltersList);
}

HitModifierSet::HitModifierSet(const HitModifierList& originals) {
    for (const Ref<AHitModifier>& original : originals) _modifiers.push_back(original->GetCopy());
}

void HitModifierSet::ModifyHit(IDamageable& target, const AttackInfo& attack) const {
    for (const Ref<AHitModifier>& modifier : _modifiers) modifier->ModifyHit(target, attack);
}

}  // namespace Entities
