/*
 * Builds offer instances out of offer definitions. The reward definition makes the reward, and the
 * virtual MakeInstance wraps it with the offer's id, so a subclass changes the instance type
 * without touching the creation steps.
 */
#include "Korrin/Offers/OfferDefinitions.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Rewards/CurrencyRewardDefinition.h"
#include "Korrin/Rewards/RewardUtils.h"

namespace Korrin {

REFLECT(AOfferDefinition, Object) {
    FIELD(_offerID).Json("ID").Required().Alias("_OfferID");
}

REFLECT(IAPOfferDefinition, AOfferDefinition) {
    FIELD(_rewardDefinition).Json("RewDef").Alias("_RewardDefinition");
}

REFLECT(AVirtualCurrencyOfferDefinition, AOfferDefinition) {}

REFLECT(VirtualCurrencyOfferDefinition, AVirtualCurrencyOfferDefinition) {
    FIELD(Price).Json("Price");
    FIELD(_rewardDefinition).Json("RewDef").Alias("_RewardDefinition");
}

std::optional<CurrencyAmount> AOfferDefinition::TryGetRewardWithDefinition(
    const ABaseCurrencyDefinition& currency) const {
    for (const auto& reward : RewardUtils::RewardDefinitionType<ACurrencyRewardDefinition>(RewardDefinition(), 1)) {
        // Currencies are matched by address, so both sides must refer to the same definition
        // object; an equal copy would not match.
        if (reward->CurrencyDefinition().Get() == &currency) return reward->CompareCurrencyAmount();
    }
    return std::nullopt;
}

Ref<IOfferInstance> AOfferDefinition::CreateOfferInstance(bool noConditionalCheck) {
    const Ref<IRewardDefinition> definition = RewardDefinition();
    // An offer without a reward definition still gives an instance, one that holds a null reward.
    return MakeInstance(definition ? definition->CreateReward(noConditionalCheck) : nullptr);
}

// Null also when the offer has no reward definition, so an instance from here holds a reward.
Ref<IOfferInstance> AOfferDefinition::TryCreateOfferInstance() {
    const Ref<IRewardDefinition> definition = RewardDefinition();
    const Ref<IRewardInstance> reward = definition ? definition->TryCreateReward() : nullptr;
    return reward ? MakeInstance(reward) : nullptr;
}

Ref<IOfferInstance> AOfferDefinition::MakeInstance(Ref<IRewardInstance> reward) {
    return New<OfferInstance>(_offerID, std::move(reward));
}

Ref<IOfferInstance> VirtualCurrencyOfferDefinition::MakeInstance(Ref<IRewardInstance> reward) {
    // The instance keeps its own price; a later change to Price does not reach it.
    return New<VirtualCurrencyOfferInstance>(_offerID, std::move(reward), Price);
}

}  // namespace Korrin
