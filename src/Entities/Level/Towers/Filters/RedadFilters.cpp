/*
 * Decides whether a tower passes a filter, by its category or by its definition. Both filters
 * search a list of references and compare by identity. Equality and hash look at the same list, so
 * that filters can serve as keys.
 */
#include "Entities/Level/Towers/Filters/RedadFilters.h"

#include <typeindex>

#include "Engine/Core/HashOf.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/RedadCategoryDefinition.h"
#include "Entities/Level/Towers/RedadInstance.h"

namespace Entities {

namespace {

template <class T>
size_t HashOfEntries(const ARedadFilter& filter, const std::vector<Ref<T>>& entries) {
    // On a reference to a polymorphic object, typeid gives the actual class, so the kind of filter
    // goes into the hash even when the list is empty.
    size_t hash = std::hash<std::type_index>()(typeid(filter));
    // Addresses are hashed, so the result holds for this run only and must not be stored.
    for (const Ref<T>& entry : entries) hash = HashOf(hash, entry.Get());
    return hash;
}

}  // namespace

REFLECT(ARedadFilter, Object) {}

REFLECT(RedadCategoryFilter, ARedadFilter) {
    FIELD(_Categories);
}

REFLECT(RedadDefinitionFilter, ARedadFilter) {
    FIELD(_Definitions);
}

bool RedadCategoryFilter::Check(const RedadInstance& redad) const {
    // An empty list lets no tower through, rather than all of them.
    return std::ranges::find(_Categories, redad.Definition()->Category()) != _Categories.end();
}

bool RedadCategoryFilter::Equals(const ARedadFilter& other) const {
    const auto* same = Cast<RedadCategoryFilter>(&other);
    // Order counts: [A, B] and [B, A] pass the same towers yet are not equal. The cast gives null
    // for another kind of filter, which ends the comparison.
    return same && same->_Categories == _Categories;
}

size_t RedadCategoryFilter::GetHashCode() const {
    return HashOfEntries(*this, _Categories);
}

bool RedadDefinitionFilter::Check(const RedadInstance& redad) const {
    return std::ranges::find(_Definitions, redad.Definition()) != _Definitions.end();
}

bool RedadDefinitionFilter::Equals(const ARedadFilter& other) const {
    const auto* same = Cast<RedadDefinitionFilter>(&other);
    return same && same->_Definitions == _Definitions;
}

size_t RedadDefinitionFilter::GetHashCode() const {
    return HashOfEntries(*this, _Definitions);
}

}  // namespace Entities
