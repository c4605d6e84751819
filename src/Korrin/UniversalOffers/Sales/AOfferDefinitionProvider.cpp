/*
 * Serves a base offer with its own price, beside sale variants that can take its place.
 * CreateBaseOffer makes the base offer in Initialize and again in Reset; before that it is null.
 * Lookups by offer ID or product try the base offer first and then the variants, whereas
 * GetCurrentBaseOffer prefers an available sale.
 */
#include "Korrin/UniversalOffers/Sales/AOfferDefinitionProvider.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(AOfferDefinitionProvider<>, APresetOfferDefinitionProvider<>) {
    FIELD(_PricingData).Json("Pricing");
}

bool AOfferDefinitionProvider<>::ContainsOffer(const std::string& offerID) const {
    if (_baseOfferDefinition && _baseOfferDefinition->OfferID() == offerID) return true;
    return APresetOfferDefinitionProvider<>::ContainsOffer(offerID);
}

// Needs only the authored prices, so it can answer yes while the base offer is still null.
// TryGetOfferByProductID needs the offer itself.
bool AOfferDefinitionProvider<>::ContainsProduct(const std::string& productID) const {
    if (_PricingData.IsProduct(productID)) return true;
    return AnyVariant<IBaseSaleVariant<>>(
        [&](const IBaseSaleVariant<>& sale) { return sale.GetPricingData().IsProduct(productID); });
}

void AOfferDefinitionProvider<>::PopulateAllOffers(std::vector<Ref<IBaseOffer>>& results,
                                                   const OfferFilter& filter) const {
    if (_baseOfferDefinition && Passes(filter, *_baseOfferDefinition)) results.push_back(_baseOfferDefinition);
    APresetOfferDefinitionProvider<>::PopulateAllOffers(results, filter);
}

Ref<IBaseOffer> AOfferDefinitionProvider<>::TryGetOfferByProductID(const std::string& productID,
                                                                   const OfferFilter& filter) const {
    // If the filter turns the base offer down, the search goes on, as a sale may sell the same
    // product.
    if (_PricingData.IsProduct(productID) && _baseOfferDefinition && Passes(filter, *_baseOfferDefinition))
        return _baseOfferDefinition;
    Ref<IBaseOffer> found;
    AnyVariant<ABaseOfferVariant<>>([&](const ABaseOfferVariant<>& variant) {
        const auto* sale = dynamic_cast<const IBaseSaleVariant<>*>(&variant);
        const Ref<IBaseOffer>& offer = variant.GetBaseOffer();
        if (!sale || !offer || !sale->GetPricingData().IsProduct(productID) || !Passes(filter, *offer)) return false;
        found = offer;
        return true;
    });
    return found;
}

Ref<IBaseOffer> AOfferDefinitionProvider<>::TryGetOffer(const std::string& offerID, const OfferFilter& filter) const {
    if (_baseOfferDefinition && _baseOfferDefinition->OfferID() == offerID && Passes(filter, *_baseOfferDefinition))
        return _baseOfferDefinition;
    return APresetOfferDefinitionProvider<>::TryGetOffer(offerID, filter);
}

void AOfferDefinitionProvider<>::Initialize(OfferManager* manager) {
    // Made first, so that the base offer already exists while the base class initializes.
    _baseOfferDefinition = CreateBaseOffer();
    APresetOfferDefinitionProvider<>::Initialize(manager);
}

void AOfferDefinitionProvider<>::Reset() {
    APresetOfferDefinitionProvider<>::Reset();
    // Replaces the object, so a caller that kept the earlier Ref still holds the old offer.
    _baseOfferDefinition = CreateBaseOffer();
}

Ref<IBaseOffer> AOfferDefinitionProvider<>::GetCurrentBaseOffer() const {
    Ref<IBaseOffer> live;
    AnyVariant<ABaseOfferVariant<>>([&](const ABaseOfferVariant<>& variant) {
        const auto* sale = dynamic_cast<const IBaseSaleVariant<>*>(&variant);
        // The first available sale ends the search, so when two sales are live at once the later
        // one is not offered.
        if (!sale || !sale->IsAvailable()) return false;
        live = variant.GetBaseOffer();
        return true;
    });
    // Also covers an available sale that has no offer: the base offer is then returned.
    return live ? live : _baseOfferDefinition;
}

void AOfferDefinitionProvider<>::InitializePreset(ABaseOfferVariant<>& variant, const Ref<IBaseOffer>& offerTemplate,
                                                  ABaseOfferDefinitionProvider<>& provider) {
    APresetOfferDefinitionProvider<>::InitializePreset(variant, offerTemplate, provider);
    // Added after Enable, so that what a sale signals while it starts does not reach the provider.
    if (auto* sale = dynamic_cast<IBaseSaleVariant<>*>(&variant))
        sale->StateChanged().AddListener(this, &AOfferDefinitionProvider<>::OnSaleStateChanged);
}

// Mirrors InitializePreset: the listener goes before the base class disables the variant, so that
// what a sale signals while it stops does not reach the provider.
void AOfferDefinitionProvider<>::DisablePreset(ABaseOfferVariant<>& variant) {
    if (auto* sale = dynamic_cast<IBaseSaleVariant<>*>(&variant))
        sale->StateChanged().RemoveListener(this, &AOfferDefinitionProvider<>::OnSaleStateChanged);
    APresetOfferDefinitionProvider<>::DisablePreset(variant);
}

}  // namespace Korrin
