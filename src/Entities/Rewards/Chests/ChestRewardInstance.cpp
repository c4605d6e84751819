/*
 * Lists the chest reward's stored fields and builds its copies and analytics entries.
 */
#include "Entities/Rewards/Chests/ChestRewardInstance.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Rewards/Chests/ChestDefinition.h"

namespace Entities {

REFLECT(ChestRewardInstance, ARewardInstance) {
    FIELD(_ChestDefinition).Json("ChestDef");
    FIELD(_Amount).Json("Amt");
}

Ref<IRewardInstance> ChestRewardInstance::GetCopy(bool) const {
    // The copy shares the chest definition and takes the raw stored amount, which Amount() still
    // raises to 1 when read.
    return New<ChestRewardInstance>(_ChestDefinition, _Amount);
}

void ChestRewardInstance::PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const {
    data.push_back({_ChestDefinition->GetAnalyticsID().ToString(), 1});
}

}  // namespace Entities
