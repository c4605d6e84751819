/*
 * Defines a reward of materials for one tower: how it is saved, compared, copied and reported, and
 * how a claim adds its amount to the tower's count.
 */
#include "Entities/Loadout/RedadMaterialRewardInstance.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"

namespace Entities {

REFLECT(RedadMaterialRewardInstance, ARewardInstance) {
    // Saved rewards carry this name and the key below, so changing either would stop older saves
    // from matching.
    type.JsonName("TowMatRew");
    FIELD(_Amount).Json("Amt");
}

REFLECT(RedadMaterialRewardClaimer, Object) {}

bool RedadMaterialRewardInstance::RewardEquals(const IRewardComparable& other) const {
    // The cast gives null for another kind of reward, which then counts as unequal.
    const auto* materials = Cast<RedadMaterialRewardInstance>(&other);
    return materials && materials->Redad() == Redad() && materials->Value() == Value();
}

Ref<IRewardInstance> RedadMaterialRewardInstance::GetCopy(bool) const {
    return New<RedadMaterialRewardInstance>(_Amount);
}

void RedadMaterialRewardInstance::PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const {
    if (Redad()) data.push_back({Redad()->GetAnalyticsID().ToString(), Value()});
}

bool RedadMaterialRewardClaimer::Claim(RedadMaterialRewardInstance& reward, ClaimResultContext&) {
    // A saved reward may name a tower that has left the game. Refusing it would hold up whatever it came with.
    const Ref<ARedadDefinition<>>& redad = reward.Redad();
    if (redad && redad->IsValid()) redad->SetMaterialCount(redad->MaterialCount() + reward.Value());
    return true;
}

}  // namespace Entities
