#include "Entities/Economy/OfferDefinition.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"

namespace Entities {

REFLECT(OfferDefinition, Object) {
    FIELD(_RewardGenerator).Json("RewGen");
    FIELD(_DynamicData).Json("DynData");
}

OfferDefinition::OfferDefinition(std::string offerID, std::optional<PricingData> pricing,
                                 Ref<ARewardGenerator> rewardGenerator, Ref<IClaimMetaData> claimMetaData,
                                 Ref<OfferVisualBundle> visualBundle, Ref<OfferDynamicData> dynamicData,
                                 OfferAvailabilityFunc availability)
    : ABaseOfferDefinition(std::move(offerID), std::move(pricing), std::move(availability)),
      _RewardGenerator(std::move(rewardGenerator)),
      _ClaimMetaData(std::move(claimMetaData)),
      _VisualBundle(std::move(visualBundle)),
      _DynamicData(std::move(dynamicData)) {}

LocalizedString OfferDefinition::NameLocalized() const {
    if (!_VisualBundle || _VisualBundle->NameLocalized().IsEmpty()) return LocalizedString::UNDEFINED;
    return _VisualBundle->NameLocalized();
}

LocalizedString OfferDefinition::DescriptionLocalized() const {
    if (!_VisualBundle || _VisualBundle->DescriptionLocalized().IsEmpty()) return LocalizedString::UNDEFINED;
    return _VisualBundle->DescriptionLocalized();
}

Ref<Sprite> OfferDefinition::Icon() const {
    return _VisualBundle ? _VisualBundle->Icon() : nullptr;
}

OfferDecoratorList OfferDefinition::Decorators() const {
    return _VisualBundle ? _VisualBundle->Decorators() : OfferDecoratorList{};
}

LocalizationParamList OfferDefinition::LocalizationParameters() const {
    return _VisualBundle ? _VisualBundle->LocalizationParameters() : LocalizationParamList{};
}

ProductID OfferDefinition::AdditionalProductID() const {
    return _VisualBundle ? _VisualBundle->AdditionalProductID() : ProductID::UNDEFINED;
}

Ref<IRewardInstance> OfferDefinition::TryGenerateReward(bool simplify, const GeneratorContext& context) {
    return _RewardGenerator ? _RewardGenerator->TryGenerateReward(simplify, context) : nullptr;
}

Ref<IRewardInstance> OfferDefinition::GenerateReward(bool simplify, const GeneratorContext& context) {
    if (_RewardGenerator) return _RewardGenerator->GenerateReward(simplify, context);
    return New<EmptyRewardInstance>();
}

}  // namespace Entities
