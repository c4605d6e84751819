/*
 * Sets up an attribute instance with its filters, and takes it out of play in Dispose.
 */
#include "Korrin/Attributes/AttributeInstance.h"

#include "Korrin/Core/AGame.h"
#include "Korrin/Modifiers/ModifierManager.h"

namespace Korrin {

IAttributeInstance<>::IAttributeInstance(Ref<AttributeDefinition> attribute, std::vector<std::string> filters)
    : _attribute(std::move(attribute)) {
    ModifierFiltersList = std::move(filters);
}

void IAttributeInstance<>::Dispose() {
    // When there is no manager the instance has nothing to leave, but its stats and filters are
    // still cleared.
    if (const auto manager = AGame::TryGetService<ModifierManager>()) manager->RemoveReceiver(this);
    for (AModifiableVariable<>* variable : GetAllModifiableVariables()) variable->Clear();
    ClearModifierFilters();
}

}  // namespace Korrin
