/*
 * Builds an offer from the parts it is given and answers questions about its look and reward by
 * passing them on. The look comes from the visual bundle through static helpers, and rewards come
 * from the generator. Either part may be null, and each method here still has to return something
 * usable or a plain null.
 */
#include "Entities/Economy/OfferDefinition.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"

namespace Entities {

// The visual bundle and claim data are not registered, so an offer restored from its fields alone
// has neither.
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

// The bundle goes in as a raw pointer without a test, because the static helper deals with null
// itself.
LocalizedString OfferDefinition::NameLocalized() const {
    return OfferVisualBundle::NameOf(_VisualBundle.Get());
}

LocalizedString OfferDefinition::DescriptionLocalized() const {
    return OfferVisualBundle::DescriptionOf(_VisualBundle.Get());
}

Ref<Sprite> OfferDefinition::Icon() const {
    return OfferVisualBundle::IconOf(_VisualBundle.Get());
}

OfferDecoratorList OfferDefinition::Decorators() const {
    return OfferVisualBundle::DecoratorsOf(_VisualBundle.Get());
}

LocalizationParamList OfferDefinition::LocalizationParameters() const {
    return OfferVisualBundle::LocalizationParametersOf(_VisualBundle.Get());
}

// This one calls a member of the bundle, so it has to test for null first.
ProductID OfferDefinition::AdditionalProductID() const {
    return _VisualBundle ? _VisualBundle->AdditionalProductID() : ProductID::UNDEFINED;
}

// Null when there is no generator, so callers must test the result.
Ref<IRewardInstance> OfferDefinition::TryGenerateReward(bool simplify, const GeneratorContext& context) {
    return _RewardGenerator ? _RewardGenerator->TryGenerateReward(simplify, context) : nullptr;
}

// Unlike TryGenerateReward, a missing generator yields an empty reward object here, not null.
Ref<IRewardInstance> OfferDefinition::GenerateReward(bool simplify, const GeneratorContext& context) {
    if (_RewardGenerator) return _RewardGenerator->GenerateReward(simplify, context);
    return New<EmptyRewardInstance>();
}

}  // namespace Entities
