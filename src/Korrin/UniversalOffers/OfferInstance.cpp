#include "Korrin/UniversalOffers/OfferInstance.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Rewards/RewardInstance.h"
#include "Korrin/UniversalOffers/OfferManager.h"

namespace Korrin {

REFLECT_STRUCT(OfferDefinitionReference) {
    FIELD(_Provider).Json("Provider");
    FIELD(_OfferID).Json("Offer");
}

REFLECT(AOfferInstance<>, Object) {
    // Content and saves name the untyped form plainly.
    type.FormerName("AOfferInstance");
    FIELD(_RewardInstance).Json("Def");
    FIELD(_OfferReference).Json("DefRef");
}

namespace {

Ref<ABaseOfferDefinitionProvider<>> ProviderOf(const std::string& offerID) {
    const Weak<OfferDefinitionsTranslator> translator = OfferDefinitionsTranslator::Instance();
    return translator ? translator->TryGetOfferProvider(offerID) : nullptr;
}

/// What an instance reads when its offer cannot be found: not for sale.
const PricingData& Unpriced() {
    static const PricingData none;
    return none;
}

}  // namespace

OfferDefinitionReference::OfferDefinitionReference(Ref<ABaseOfferDefinitionProvider<>> provider,
                                                   const Ref<IBaseOffer>& definition)
    : _Provider(std::move(provider)),
      _OfferID(definition ? definition->OfferID() : std::string()),
      _definition(definition) {}

OfferDefinitionReference OfferDefinitionReference::GenerateReference(const Ref<IBaseOffer>& definition) {
    return {definition ? ProviderOf(definition->OfferID()) : nullptr, definition};
}

OfferDefinitionReference OfferDefinitionReference::GenerateReference(const std::string& offerID) {
    return {ProviderOf(offerID), offerID};
}

Ref<IBaseOffer> OfferDefinitionReference::Definition() const {
    if (!_definition && _Provider) _definition = _Provider->TryGetOffer(_OfferID, nullptr);
    return _definition;
}

AOfferInstance<>::AOfferInstance(const Ref<IBaseOffer>& offerDefinition, Ref<IRewardInstance> rewardInstance)
    : _RewardInstance(std::move(rewardInstance)),
      _OfferReference(OfferDefinitionReference::GenerateReference(offerDefinition)) {}

std::string AOfferInstance<>::OfferID() const {
    const Ref<IBaseOffer> definition = BaseOfferDefinition();
    return definition ? definition->OfferID() : _OfferReference.OfferID();
}

PricingType AOfferInstance<>::GetPricingType() const {
    return GetPricingData().GetPricingType();
}

ProductID AOfferInstance<>::GetProductID() const {
    return GetPricingData().GetProductID();
}

CurrencyAmount AOfferInstance<>::Price() const {
    return GetPricingData().Price();
}

std::vector<CurrencyAmount> AOfferInstance<>::Prices() const {
    return GetPricingData().Prices();
}

const PricingData& AOfferInstance<>::GetPricingData() const {
    const Ref<IBaseOffer> definition = BaseOfferDefinition();
    return definition ? definition->GetPricingData() : Unpriced();
}

bool AOfferInstance<>::IsAvailable() const {
    const Ref<IBaseOffer> definition = BaseOfferDefinition();
    return definition && definition->IsAvailable() && !(_RewardInstance && _RewardInstance->IsClaimed());
}

}  // namespace Korrin
