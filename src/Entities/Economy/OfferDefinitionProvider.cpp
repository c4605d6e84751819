/*
 * Turns one authored offer into the definition that is sold, and makes the copies that its sales
 * sell. The base definition asks this provider whether it is available, and a sale copy takes over
 * that same function, so both follow one answer. Purchases are recorded in LocalOfferManager, not
 * here; the provider reads them for one-time offers and listens for new ones between Initialize
 * and Disable.
 */
#include "Entities/Economy/OfferDefinitionProvider.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Economy/LocalOfferManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"

namespace Entities {

REFLECT(OfferDefinitionProvider, AOfferDefinitionProvider<>) {
    FIELD(_RewardGenerator).Json("Reward");
    FIELD(_VisualBundle).Json("Visual");
    FIELD(_ClaimMetaData).Json("ClaimMeta");
    FIELD(_OneTimePurchase).Json("OneTime");
    FIELD(_DoubleFirstPurchase).Json("DoubleFirstPurchase");
}

REFLECT(OneTimeSaleVariant, AOneTimeSaleVariant<>) {
    type.FormerName("Entities.Economy.Offers.Variants.OneTimeSaleVariant");
    FIELD(_VisualBundleOverride).Json("Visual").Alias("_VisualOverride");
}

REFLECT(PeriodicSaleVariant, APeriodicSaleVariant<>) {
    type.FormerName("Entities.Economy.Offers.Variants.PeriodicSaleVariant");
    FIELD(_VisualBundleOverride).Json("Visual").Alias("_VisualOverride");
}

REFLECT(TriggeredSaleVariant, TriggeredSaleOfferVariant<>) {
    FIELD(_VisualBundleOverride).Json("Visual").Alias("_VisualOverride");
}

// Null when no offer service is registered or when it is of another type, so each caller tests the
// result.
LocalOfferManager* OfferDefinitionProvider::LocalOffers() {
    return dynamic_cast<LocalOfferManager*>(AGame::TryGetService<OfferManager>().Get());
}

bool OfferDefinitionProvider::IsAvailable() const {
    if (!AOfferDefinitionProvider<>::IsAvailable()) return false;
    if (!_OneTimePurchase) return true;
    const LocalOfferManager* offers = LocalOffers();
    // Without the service nobody can tell whether the offer was bought, so a one-time offer then
    // counts as unavailable.
    return offers && !offers->IsOfferPurchased(OfferID(), true);
}

// The availability function holds the provider weakly: a definition does not keep its provider
// alive, and once the provider is gone it reports itself unavailable.
Ref<Economy::IOfferDefinition> OfferDefinitionProvider::CreateBaseDefinition() {
    return New<OfferDefinition>(OfferID(), GetPricingData(), _RewardGenerator, _ClaimMetaData, _VisualBundle,
                                New<OfferDynamicData>("", _DoubleFirstPurchase),
                                [self = Weak<OfferDefinitionProvider>(this)] { return self && self->IsAvailable(); });
}

void OfferDefinitionProvider::Initialize(OfferManager* manager) {
    AOfferDefinitionProvider<>::Initialize(manager);
    _manager = manager;
    if (manager) manager->OfferPurchased.AddListener(this, &OfferDefinitionProvider::OnOfferPurchased);
    // The listener is added before this return because every provider needs it, not just those
    // that double a first purchase.
    if (!_DoubleFirstPurchase || !_VisualBundle) return;
    for (const Ref<OfferDecoratorConfig>& config : _VisualBundle->Decorators()) {
        if (!config || !Cast<FirstTimePurchaseDecorator>(config->Decorator())) continue;
        if (const auto context = Cast<FirstTimePurchaseDecoratorContext>(config->Context()))
            context->SetOfferID(OfferID());
        // Only the first decorator of this kind is considered, even if its context turns out to be
        // missing or of another type.
        break;
    }
}

void OfferDefinitionProvider::Disable() {
    // The manager remembered by Initialize is used, so the listener leaves the same object it
    // joined; if that manager is gone, there is nothing to leave.
    if (_manager) _manager->OfferPurchased.RemoveListener(this, &OfferDefinitionProvider::OnOfferPurchased);
    _manager = nullptr;
    AOfferDefinitionProvider<>::Disable();
}

void OfferDefinitionProvider::OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>&) {
    // A purchase can end a one-time offer's availability, so listeners are told to look again;
    // purchases of unrelated offers are ignored.
    if (offer && ContainsOffer(offer->OfferID())) DispatchStateChanged();
}

bool OfferDefinitionProvider::RegisterOfferPurchased() {
    LocalOfferManager* offers = LocalOffers();
    // False means that nothing was recorded.
    if (!offers) return false;
    offers->RegisterOfferPurchased(OfferID());
    return true;
}

void OfferDefinitionProvider::ResetPurchasedCount() {
    if (LocalOfferManager* offers = LocalOffers()) offers->ClearOfferPurchasedCount(OfferID());
}

Ref<OfferDefinition> ISaleVariant::GetOverrideCopy(const Ref<Economy::IOfferDefinition>& baseOffer,
                                                   const ISaleVariant& variant) {
    if (!baseOffer) return nullptr;
    Ref<OfferVisualBundle> visuals = baseOffer->VisualBundle();
    // The change is applied to the base look, or to a new empty bundle if the base has none. With
    // no change, the sale shares the base offer's bundle, which may be null.
    if (const SimpleOfferVisualBundleOverride* change = variant.VisualBundleOverride())
        visuals = (visuals ? visuals : New<OfferVisualBundle>())->GetOverridenBundle(change);
    const Ref<OfferDynamicData> dynamic = baseOffer->DynamicData();
    // The sale sells the base offer: a one-time offer already bought is not sold again at a sale price, and a first
    // purchase that the card shows as paying double does so on sale too.
    return New<Entities::OfferDefinition>(
        variant.OfferID(), variant.GetPricingData(), baseOffer->RewardGenerator(), baseOffer->ClaimMetaData(), visuals,
        New<OfferDynamicData>(variant.DurationTimerID(), dynamic && dynamic->DoubleFirstPurchase()),
        baseOffer->AvailabilityFunc());
}

}  // namespace Entities
