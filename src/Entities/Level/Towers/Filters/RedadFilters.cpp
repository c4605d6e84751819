#include "Entities/Level/Towers/Filters/RedadFilters.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/RedadCategoryDefinition.h"
#include "Entities/Level/Towers/RedadInstance.h"

namespace Entities {

REFLECT(ARedadFilter, Object) {}

REFLECT(RedadCategoryFilter, ARedadFilter) {
    FIELD(_Categories);
}

REFLECT(RedadDefinitionFilter, ARedadFilter) {
    FIELD(_Definitions);
}

bool RedadCategoryFilter::Check(const RedadInstance& redad) const {
    return std::ranges::find(_Categories, redad.Definition()->Category()) != _Categories.end();
}

bool RedadCategoryFilter::Equals(const ARedadFilter& other) const {
    const auto* same = Cast<RedadCategoryFilter>(&other);
    return same && same->_Categories == _Categories;
}

bool RedadDefinitionFilter::Check(const RedadInstance& redad) const {
    return std::ranges::find(_Definitions, redad.Definition()) != _Definitions.end();
}

bool RedadDefinitionFilter::Equals(const ARedadFilter& other) const {
    const auto* same = Cast<RedadDefinitionFilter>(&other);
    return same && same->_Definitions == _Definitions;
}

}  // namespace Entities
