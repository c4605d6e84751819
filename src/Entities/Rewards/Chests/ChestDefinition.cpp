#include "Entities/Rewards/Chests/ChestDefinition.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"

namespace Entities {

REFLECT(ChestDefinition, AAnalyticsDefinition) {
    FIELD(_NameLocalized);
    FIELD(_RewardGenerator).Required();
    FIELD(_VisualPreset);
    FIELD(_OverrideClaimMetaData);
    FIELD(_ClaimMetaData);
}

REFLECT(ChestDefinitionsTranslator, ADefinitionsTranslator) {}

}  // namespace Entities
