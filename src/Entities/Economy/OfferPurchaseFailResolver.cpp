/*
 * Listens to the OfferManager on its own object for failed purchases, and opens a configured
 * window when the price involves one configured currency and the funds fell short. OnWake must
 * find the manager before OnEnable adds the listener, which OnDisable takes away again.
 * OnOfferFailed narrows a failure down by reason, currency, the display it came from and whether
 * the shop is available before it opens anything.
 */
#include "Entities/Economy/OfferPurchaseFailResolver.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Shop/ShopPanel.h"
#include "Entities/View/ViewExtensions.h"
#include "Korrin/UniversalOffers/OfferManager.h"
#include "Korrin/UniversalOffers/PurchaseContext.h"
#include "Korrin/UniversalOffers/Views/OfferDisplays.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(OfferPurchaseFailResolver, Component) {
    FIELD(_Currency).Required();
    FIELD(_CurrencyWindow).Required();
}

void OfferPurchaseFailResolver::OnWake() {
    _offerManager = GetComponent<OfferManager>();
}

void OfferPurchaseFailResolver::OnEnable() {
    if (_offerManager) _offerManager->OfferFailed.AddListener(this, &OfferPurchaseFailResolver::OnOfferFailed);
}

void OfferPurchaseFailResolver::OnDisable() {
    if (_offerManager) _offerManager->OfferFailed.RemoveListener(this, &OfferPurchaseFailResolver::OnOfferFailed);
}

bool OfferPurchaseFailResolver::IsPricedIn(const IBaseOffer& offer) const {
    // The single price and the price list are both searched, so an offer that costs two currencies
    // matches when either is _Currency. Amounts that test false are passed over.
    if (const CurrencyAmount price = offer.Price(); price && price.CurrencyDefinition() == _Currency) return true;
    return std::ranges::any_of(offer.Prices(), [this](const CurrencyAmount& amount) {
        return amount && amount.CurrencyDefinition() == _Currency;
    });
}

void OfferPurchaseFailResolver::OnOfferFailed(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context) {
    if (!offer || !context || context->FailureReason() != OfferPurchaseFailureReason::InsufficientFunds) return;
    if (!IsPricedIn(*offer)) return;
    // The shop's own panel answers a purchase that it started.
    if (const AOfferDisplay<>* display = context->OfferDisplay().Get();
        display && display->GetComponentInParent<ShopPanelController>(Inactive::Include))
        return;
    const Weak<ViewExtensions> views = AGame::TryGetService<ViewExtensions>();
    // A missing view service counts as an unavailable shop, and no window opens.
    if (!views || !views->IsShopAvailable()) return;
    if (const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>())
        windows->OpenWindowOnRoot(_CurrencyWindow);
}

}  // namespace Entities
