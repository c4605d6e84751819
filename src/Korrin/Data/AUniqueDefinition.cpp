#include "Korrin/Data/AUniqueDefinition.h"

#include <map>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(AUniqueDefinition, EnhancedDataAsset) {
    type.Check(&AUniqueDefinition::CheckIdIsUnique);
    FIELD(_UniqueID).Alias("_uniqueID").Alias("UniqueId").Alias("uniqueID");
}

namespace {

/// The key of the first asset that was seen with each class name and id.
EngineLocal<std::map<std::pair<std::string, std::string>, std::string>> keysOfIds;

}  // namespace

void AUniqueDefinition::OnEnable() {
    OnWake();
    EnhancedDataAsset::OnEnable();
}

/// Ids that clash between the classes of one family are found by its provider, which knows where the family ends.
void AUniqueDefinition::CheckIdIsUnique(ContentCheck& check) const {
    if (Key().empty()) return;
    const std::string& firstKey = keysOfIds->try_emplace({TypeName(), UniqueID()}, Key()).first->second;
    if (firstKey != Key()) check.Report(fmt::format("duplicate id '{}': {} has it too", UniqueID(), firstKey));
}

}  // namespace Korrin
