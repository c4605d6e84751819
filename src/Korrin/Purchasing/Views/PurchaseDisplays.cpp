/*
 * Keeps the purchase widgets in step with the purchasing service, which they look up on each use
 * rather than hold. Showing a product display subscribes it to the service's state and result
 * signals, and hiding it unsubscribes. OnStateChange then chooses between the product's texts, the
 * unavailable texts and the missing-product texts; the buy button extends it with interactivity
 * and the offer button with a reward, both after calling their parent's version. A press only
 * starts a purchase, and the outcome comes back through the result signal, filtered by product id.
 */
#include "Korrin/Purchasing/Views/PurchaseDisplays.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Offers/IOfferManager.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/Purchasing/PriceText.h"
#include "Korrin/Rewards/Views/RewardDefinitionDisplayController.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"

namespace Korrin {

REFLECT(AIAPPurchaseDisplay, ParentViewBehaviour) {
    FIELD(_productID).Alias("_ProductID");
    FIELD(_OnPurchaseResult);
}

REFLECT(IAPPurchaseDisplay, AIAPPurchaseDisplay) {
    FIELD(TitleText).With(Tooltip("[Optional] Displays the localized title from the app store"));
    FIELD(DescriptionText).With(Tooltip("[Optional] Displays the localized description from the app store"));
    FIELD(PriceText).With(Tooltip("[Optional] Displays the localized price from the app store"));
}

REFLECT(IAPPurchaseButton, IAPPurchaseDisplay) {
    FIELD(_Button);
    FIELD(_UninteractiveWhenPurchasing);
}

REFLECT(IAPOfferPurchaseButton, IAPPurchaseButton) {
    FIELD(RewardInstanceDisplay);
    FIELD(RewardDefinitionDisplay);
    FIELD(_ShowInstance);
}

REFLECT(RestorePurchasesButton, Component) {}

// The product display.

void AIAPPurchaseDisplay::SetProductID(Korrin::ProductID productID) {
    _productID = std::move(productID);
    // Must come before the refresh: the offer button drops its cached offer here, and
    // OnStateChange looks an offer up only when none is cached. An inactive display is not redrawn
    // now, since OnShow does that.
    OnProductIDChanged();
    if (Owner().ActiveInHierarchy()) OnStateChange();
}

void AIAPPurchaseDisplay::OnShow() {
    if (const auto purchasing = AGame::TryGetService<IPurchasingManager>()) {
        // OnStateChange is virtual, so this base-class pointer still reaches the most derived
        // override, down to the offer button's.
        purchasing->OnStateChange.AddListener({this, &AIAPPurchaseDisplay::OnStateChange});
        purchasing->OnPurchaseResultEvent.AddListener({this, &AIAPPurchaseDisplay::OnPurchaseResultCheck});
    }
    // The signals tell only of later changes, so the present state is drawn by hand. This runs
    // without a service too, which lets a buy button switch itself off.
    OnStateChange();
}

void AIAPPurchaseDisplay::OnHide() {
    if (const auto purchasing = AGame::TryGetService<IPurchasingManager>()) {
        purchasing->OnStateChange.RemoveListener({this, &AIAPPurchaseDisplay::OnStateChange});
        purchasing->OnPurchaseResultEvent.RemoveListener({this, &AIAPPurchaseDisplay::OnPurchaseResultCheck});
    }
}

// Redraws on losing focus as well as on gaining it. A hidden display is skipped because OnShow
// refreshes it.
void AIAPPurchaseDisplay::OnApplicationFocus(bool) {
    if (IsVisible()) OnStateChange();
}

void AIAPPurchaseDisplay::OnStateChange() {
    const auto purchasing = AGame::TryGetService<IPurchasingManager>();
    if (!purchasing || !purchasing->Initialized()) return HandlePurchasingUnavailable();
    if (const Ref<StoreProduct> product = purchasing->GetProduct(_productID)) return ShowProduct(*product);
    HandleProductNotFound();
}

void AIAPPurchaseDisplay::ShowProduct(const StoreProduct& product) {
    // OnStateChange comes here, and to HandleProductNotFound, only after it has found the service,
    // so the pointer is not tested. Any other caller must ensure the same.
    const auto purchasing = AGame::Service<IPurchasingManager>();
    if (TitleEnabled()) SetTitle(product.Metadata.LocalizedTitle);
    if (DescriptionEnabled()) SetDescription(product.Metadata.LocalizedDescription);
    if (PriceEnabled()) {
        // A deferred purchase replaces only the price with the pending text; title and description
        // stay the product's own.
        SetPrice(purchasing->IsProductDeferred(product.ID) ? purchasing->PendingPurchase()
                                                           : FormatPrice(product.Metadata));
    }
}

void AIAPPurchaseDisplay::HandlePurchasingUnavailable() {
    const auto purchasing = AGame::TryGetService<IPurchasingManager>();
    // Reached both without a service and with one that is not initialised. The fallback texts
    // belong to the service, so without it the labels keep what they had.
    if (!purchasing) return;
    if (TitleEnabled()) SetTitle(purchasing->UnavailableTitle());
    if (DescriptionEnabled()) SetDescription(purchasing->UnavailableDescription());
    if (PriceEnabled()) SetPrice(purchasing->UnavailablePrice());
}

void AIAPPurchaseDisplay::HandleProductNotFound() {
    Log::Warning("[{}] Product ID '{}' not found!", TypeName(), ProductID());
    const auto purchasing = AGame::Service<IPurchasingManager>();
    if (TitleEnabled()) SetTitle(purchasing->MissingProductTitle());
    if (DescriptionEnabled()) SetDescription(purchasing->MissingProductDescription());
    if (PriceEnabled()) SetPrice(purchasing->MissingProductPrice());
}

void AIAPPurchaseDisplay::OnPurchaseResultCheck(const Ref<StoreProduct>& product, bool purchased, bool,
                                                PurchaseFailureReason reason) {
    // The signal carries the results of other products too, and each display picks out its own.
    if (product->ID != ProductID()) return;
    // The widget's own hook runs before outside listeners, so they find it already updated: an
    // offer button has sent its consumed event and renewed its reward by the time OnPurchaseResult
    // is dispatched.
    HandlePurchaseResult(product, purchased, reason);
    OnPurchaseResult.Dispatch(product, purchased, reason);
    _OnPurchaseResult.Invoke();
}

std::string IAPPurchaseDisplay::Title() const {
    return TitleText ? TitleText->GetText() : std::string();
}
std::string IAPPurchaseDisplay::Description() const {
    return DescriptionText ? DescriptionText->GetText() : std::string();
}
std::string IAPPurchaseDisplay::Price() const {
    return PriceText ? PriceText->GetText() : std::string();
}
// The three setters use their label unchecked, so a caller must first ask the matching Enabled
// method, as the base class does.
void IAPPurchaseDisplay::SetTitle(const std::string& text) {
    TitleText->SetText(text);
}
void IAPPurchaseDisplay::SetDescription(const std::string& text) {
    DescriptionText->SetText(text);
}
void IAPPurchaseDisplay::SetPrice(const std::string& text) {
    PriceText->SetText(text);
}

// The buy button.

void IAPPurchaseButton::OnWake() {
    // A button set in content wins over the one on the same object. There may be neither, which is
    // why later uses test it; the texts work without one.
    if (!_Button) _Button = Owner().GetComponent<Button>();
    IAPPurchaseDisplay::OnWake();
}

void IAPPurchaseButton::OnShow() {
    if (_Button) _Button->ClickedSignal.AddListener({this, &IAPPurchaseButton::OnClick});
    if (_Button) _Button->SetHeldOnAppearing(true);
    IAPPurchaseDisplay::OnShow();
}

void IAPPurchaseButton::OnHide() {
    if (_Button) _Button->ClickedSignal.RemoveListener({this, &IAPPurchaseButton::OnClick});
    IAPPurchaseDisplay::OnHide();
}

void IAPPurchaseButton::OnClick() {
    if (const auto purchasing = AGame::TryGetService<IPurchasingManager>()) purchasing->InitiatePurchase(ProductID());
}

// With the default flag, a purchase of another product disables this button too: false || (false
// && ...) is false. With the flag off, the first operand is true and the running purchase is not
// asked about.
void IAPPurchaseButton::OnStateChange() {
    IAPPurchaseDisplay::OnStateChange();
    if (!_Button) return;
    const auto purchasing = AGame::TryGetService<IPurchasingManager>();
    if (!purchasing || !purchasing->Initialized()) return _Button->SetInteractable(false);
    // Once the store is there, a button that does not wait out other purchases can always be pressed.
    _Button->SetInteractable(!_UninteractiveWhenPurchasing ||
                             (!purchasing->PurchaseInProgress() && !purchasing->RestoringTransactions()));
}

// The offer's buy button.

void IAPOfferPurchaseButton::OnStateChange() {
    IAPPurchaseButton::OnStateChange();
    const auto offers = AGame::TryGetService<IOfferManager>();
    if (!offers) {
        Log::Error("[{}] IOfferManager not found", TypeName());
    } else if (!_offerDefinition) {
        // Found once and kept until the product id changes. A failed lookup leaves null, so the
        // next state change tries again.
        _offerDefinition = offers->GetRealCurrencyOffer(ProductID());
    }
    if (_ShowInstance) {
        // Without an offer the display is still cleaned, so that it shows no reward of another product.
        if (!_offerDefinition) {
            Log::Error("[{}] Offer for product '{}' not found", TypeName(), ProductID());
        } else {
            // Each state change makes a new instance in place of the last, so code that needs the
            // reward on display should read CurrentRewardInstance again rather than keep an old
            // one.
            _currentRewardInstance = _offerDefinition->CreateOfferInstance(true)->RewardInstance();
        }
    }
    UpdateGraphic();
}

// Drives just one of the two displays, chosen by _ShowInstance, and leaves the other untouched.
// The display is cleaned before it is filled; a definition without a reward leaves it empty.
void IAPOfferPurchaseButton::UpdateGraphic() {
    if (_ShowInstance) {
        if (!RewardInstanceDisplay) return;
        RewardInstanceDisplay->CleanDisplay();
        if (_currentRewardInstance) RewardInstanceDisplay->SetRewardInstance(_currentRewardInstance);
    } else if (_offerDefinition && RewardDefinitionDisplay) {
        RewardDefinitionDisplay->CleanDisplay();
        if (const Ref<IRewardDefinition> reward = _offerDefinition->RewardDefinition()) {
            RewardDefinitionDisplay->SetRewardDefinition(*reward);
        }
    }
}

void IAPOfferPurchaseButton::HandlePurchaseResult(const Ref<StoreProduct>& product, bool purchased,
                                                  PurchaseFailureReason) {
    // Only a purchase consumes the offer; a refused or cancelled one leaves it on sale.
    if (purchased) OnOfferConsumedEvent.Dispatch(*this, OfferConsumedArgs{product->ID});
    // Cleared after the dispatch, so listeners to the consumed event can still read the instance
    // last shown. This runs for failures as well, so with _ShowInstance set a cancelled purchase
    // also leads to a new instance while the offer is known.
    _currentRewardInstance = nullptr;
    OnStateChange();
}

// The restore button.

void RestorePurchasesButton::OnWake() {
    _button = Owner().GetComponent<Button>();
}

void RestorePurchasesButton::OnEnable() {
    const auto purchasing = AGame::TryGetService<IPurchasingManager>();
    // Switches off the whole owning object, before any listener is added. Nothing in this class
    // turns it on again.
    if (!purchasing) return Owner().SetActive(false);
    purchasing->OnStateChange.AddListener({this, &RestorePurchasesButton::Refresh});
    if (_button) _button->ClickedSignal.AddListener({this, &RestorePurchasesButton::OnClick});
    Refresh();
}

void RestorePurchasesButton::OnDisable() {
    if (const auto purchasing = AGame::TryGetService<IPurchasingManager>()) {
        purchasing->OnStateChange.RemoveListener({this, &RestorePurchasesButton::Refresh});
    }
    if (_button) _button->ClickedSignal.RemoveListener({this, &RestorePurchasesButton::OnClick});
}

void RestorePurchasesButton::Refresh() {
    const auto purchasing = AGame::TryGetService<IPurchasingManager>();
    if (!_button || !purchasing) return;
    // Unlike the buy button, this one has no opt-out: a running purchase or restore disables it in
    // every setup.
    _button->SetInteractable(purchasing->Initialized() && !purchasing->PurchaseInProgress() &&
                             !purchasing->RestoringTransactions());
}

void RestorePurchasesButton::OnClick() {
    if (const auto purchasing = AGame::TryGetService<IPurchasingManager>()) purchasing->RestoreTransactions();
}

}  // namespace Korrin
