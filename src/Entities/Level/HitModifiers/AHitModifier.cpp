/*
 * Compares and hashes hit modifiers by kind, settings and filters, and gives a shot its own set of
 * them. HitModifierSet copies each original, so that a later change to the weapon's stats does not
 * reach a shot already fired.
 */
#include "Entities/Level/HitModifiers/AHitModifier.h"

#include <typeindex>

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(AHitModifier, Object) {}

bool AHitModifier::Equals(const AHitModifier& other) const {
    if (this == &other) return true;
    // The kinds must match first, because overrides of HasEqualSettings cast the other modifier to
    // their own type without checking.
    return typeid(*this) == typeid(other) && HasEqualSettings(other) && AreFiltersEqual(other);
}

size_t AHitModifier::GetHashCode() const {
    return HashOf(std::type_index(typeid(*this)), GetSettingsHashCode(), GetFiltersHashCode());
}

size_t AHitModifier::GetFiltersHashCode() const {
    std::vector<std::string> filters = ModifierFiltersList;
    // Sorting and dropping repeats makes {b, a, a} hash as {a, b}, which keeps the code in line
    // with AreFiltersEqual.
    std::ranges::sort(filters);
    const auto [end, last] = std::ranges::unique(filters);
    filters.erase(end, last);
    size_t hash = 0;
    for (const std::string& filter : filters) hash = hash * 31 + std::hash<std::string>()(filter);
    return hash;
}

bool AHitModifier::AreFiltersEqual(const AHitModifier& other) const {
    const auto holds = [](const std::vector<std::string>& list, const std::string& filter) {
        return std::ranges::find(list, filter) != list.end();
    };
    const auto& mine = ModifierFiltersList;
    const auto& theirs = other.ModifierFiltersList;
    if (mine.size() != theirs.size()) return false;
    // Both directions are needed: {a, a} and {a, b} have the same size, and the first is contained
    // in the second but not the reverse.
    return std::ranges::all_of(mine, [&](const std::string& filter) { return holds(theirs, filter); }) &&
           std::ranges::all_of(theirs, [&](const std::string& filter) { return holds(mine, filter); });
}

HitModifierSet::HitModifierSet(const HitModifierList& originals) {
    for (const Ref<AHitModifier>& original : originals) _modifiers.push_back(original->GetCopy());
}

void HitModifierSet::ModifyHit(IDamageable& target, const AttackInfo& attack) const {
    for (const Ref<AHitModifier>& modifier : _modifiers) modifier->ModifyHit(target, attack);
}

}  // namespace Entities
