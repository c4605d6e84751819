/*
 * Turns a definition into the placeholder of an id, which it then bears as its own, and formats
 * definitions for display.
 */
#include "Korrin/Saving/Translators/SavedDefinition.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(SavedDefinition, AUniqueDefinition) {}

void SavedDefinition::Invalidate(std::string saveID) {
    SetSaveID(std::move(saveID));
    _isValid = false;
}

std::string SavedDefinition::ToString() const {
    return fmt::format("{} [{}]", AssetName(), SaveID());
}

}  // namespace Korrin
