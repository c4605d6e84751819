/*
 * Carries a provider's lifecycle and lookups over to its list of variants. Initialize has the
 * present variants build their offers from the provider's template; the lookups then walk the
 * variants in list order and give out those offers. Until a variant is enabled it has no offer, so
 * listing and finding pass over it.
 */
#include "Korrin/UniversalOffers/Definitions/OfferVariants.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(ABaseOfferVariant<>, Object) {}

REFLECT(AOfferVariant<>, ABaseOfferVariant<>) {
    FIELD(_VariantID).Json("ID");
}

REFLECT(APresetOfferDefinitionProvider<>, ABaseOfferDefinitionProvider<>) {
    FIELD(_Variants).Json("Variants").Replace();
}

void ABaseOfferVariant<>::Enable(const std::string&, const Ref<IBaseOffer>& offerTemplate,
                                 ABaseOfferDefinitionProvider<>&) {
    // Must come before the offer is created, because the new offer bears OfferID(), which is put
    // together from this field: a template "shop" and a variant "a" give "shop_a".
    _parentOfferID = offerTemplate ? offerTemplate->OfferID() : std::string();
    _offerDefinition = CreateOfferDefinition(offerTemplate);
}

const std::vector<Ref<ABaseOfferVariant<>>>& APresetOfferDefinitionProvider<>::Variants() const {
    // Gives the returned reference something lasting to point at when the list is null.
    static const std::vector<Ref<ABaseOfferVariant<>>> none;
    return _Variants ? *_Variants : none;
}

bool APresetOfferDefinitionProvider<>::ContainsOffer(const std::string& offerID) const {
    if (!_Variants) {
        Debug::LogError("Offer with ID: " + offerID + " has null variant");
        return false;
    }
    // Compares ids alone, so a variant can match although its offer is null or a filter would
    // refuse it.
    return AnyVariant<ABaseOfferVariant<>>(
        [&](const ABaseOfferVariant<>& variant) { return variant.OfferID() == offerID; });
}

void APresetOfferDefinitionProvider<>::PopulateAllOffers(std::vector<Ref<IBaseOffer>>& results,
                                                         const OfferFilter& filter) const {
    AnyVariant<ABaseOfferVariant<>>([&](const ABaseOfferVariant<>& variant) {
        const Ref<IBaseOffer>& offer = variant.GetBaseOffer();
        if (offer && Passes(filter, *offer)) results.push_back(offer);
        // False keeps the walk going, so that later variants are listed too.
        return false;
    });
}

Ref<IBaseOffer> APresetOfferDefinitionProvider<>::TryGetOffer(const std::string& offerID,
                                                              const OfferFilter& filter) const {
    Ref<IBaseOffer> found;
    AnyVariant<ABaseOfferVariant<>>([&](const ABaseOfferVariant<>& variant) {
        const Ref<IBaseOffer>& offer = variant.GetBaseOffer();
        // A variant with the right id that the filter refuses does not end the search; a later one
        // with the same id may still be found.
        if (!offer || variant.OfferID() != offerID || !Passes(filter, *offer)) return false;
        found = offer;
        return true;
    });
    return found;
}

void APresetOfferDefinitionProvider<>::Initialize(OfferManager* manager) {
    // The base goes first, so the requirement has been evaluated by the time the variants are
    // enabled.
    ABaseOfferDefinitionProvider<>::Initialize(manager);
    for (const Ref<ABaseOfferVariant<>>& variant : Variants()) {
        if (variant) InitializePreset(*variant, GetBaseOfferTemplate(), *this);
    }
}

void APresetOfferDefinitionProvider<>::InitializePreset(ABaseOfferVariant<>& variant,
                                                        const Ref<IBaseOffer>& offerTemplate,
                                                        ABaseOfferDefinitionProvider<>& provider) {
    variant.Enable(OfferID(), offerTemplate, provider);
}

// Undoes Initialize in reverse: the variants stop before the requirement is let go.
void APresetOfferDefinitionProvider<>::Disable() {
    for (const Ref<ABaseOfferVariant<>>& variant : Variants()) {
        if (variant) DisablePreset(*variant);
    }
    ABaseOfferDefinitionProvider<>::Disable();
}

void APresetOfferDefinitionProvider<>::Reset() {
    ABaseOfferDefinitionProvider<>::Reset();
    for (const Ref<ABaseOfferVariant<>>& variant : Variants()) {
        if (variant) variant->Reset();
    }
}

}  // namespace Korrin
