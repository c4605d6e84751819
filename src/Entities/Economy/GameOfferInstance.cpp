/*
 * Makes offers with a fixed reward and answers questions about them from their definition.
 * CreateInstance has the definition generate the reward and hands both to the base class, whose
 * stored reward is what later reward requests return. The getters look the definition up anew on
 * each call and forward to it, so they follow the definition while the reward stays as it was.
 */
#include "Entities/Economy/GameOfferInstance.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"

namespace Entities::Economy {

REFLECT(GameOfferInstance, AOfferInstance<IOffer>) {}

Ref<GameOfferInstance> GameOfferInstance::CreateInstance(const Ref<IOffer>& offerDefinition, bool simplifyReward,
                                                         const GeneratorContext& context) {
    // Without an offer there is no instance at all, so callers must be ready for null.
    if (!offerDefinition) return nullptr;
    // GenerateReward, unlike TryGenerateReward, promises a non-null result, so an offer that could
    // make nothing is kept with an empty reward.
    return New<GameOfferInstance>(offerDefinition, offerDefinition->GenerateReward(simplifyReward, context));
}

// Each property is the definition's, or none.
Ref<IClaimMetaData> GameOfferInstance::ClaimMetaData() const {
    // Looked up once and held for the call, so the object tested is the object asked; the getters
    // below do the same.
    const Ref<IOffer> definition = OfferDefinition();
    return definition ? definition->ClaimMetaData() : nullptr;
}

LocalizedString GameOfferInstance::NameLocalized() const {
    const Ref<IOffer> definition = OfferDefinition();
    return definition ? definition->NameLocalized() : LocalizedString::UNDEFINED;
}

LocalizedString GameOfferInstance::DescriptionLocalized() const {
    const Ref<IOffer> definition = OfferDefinition();
    return definition ? definition->DescriptionLocalized() : LocalizedString::UNDEFINED;
}

Ref<Sprite> GameOfferInstance::Icon() const {
    const Ref<IOffer> definition = OfferDefinition();
    return definition ? definition->Icon() : nullptr;
}

std::string GameOfferInstance::DurationTimerID() const {
    const Ref<IOffer> definition = OfferDefinition();
    return definition ? definition->DurationTimerID() : std::string();
}

OfferDecoratorList GameOfferInstance::Decorators() const {
    const Ref<IOffer> definition = OfferDefinition();
    return definition ? definition->Decorators() : OfferDecoratorList{};
}

LocalizationParamList GameOfferInstance::LocalizationParameters() const {
    const Ref<IOffer> definition = OfferDefinition();
    return definition ? definition->LocalizationParameters() : LocalizationParamList{};
}

Ref<OfferVisualBundle> GameOfferInstance::VisualBundle() const {
    const Ref<IOffer> definition = OfferDefinition();
    return definition ? definition->VisualBundle() : nullptr;
}

Ref<OfferDynamicData> GameOfferInstance::DynamicData() const {
    const Ref<IOffer> definition = OfferDefinition();
    return definition ? definition->DynamicData() : nullptr;
}

OfferAvailabilityFunc GameOfferInstance::AvailabilityFunc() const {
    const Ref<IOffer> definition = OfferDefinition();
    // A lost definition gives an empty function, which has to be tested before it is called.
    return definition ? definition->AvailabilityFunc() : nullptr;
}

}  // namespace Entities::Economy
