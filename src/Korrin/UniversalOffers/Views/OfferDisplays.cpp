/*
 * Shows an offer's availability and price and passes a click on the purchase button to a handler.
 * A controller follows a provider and hands the provider's current offer to its display. The
 * display looks for a compatible handler and fills the price view that fits the pricing type; the
 * product and advert views among these follow their own services while shown. State changes of the
 * provider or the offer lead back to a refresh. Listeners are removed before a followed object is
 * replaced, as the removal acts on whatever the field holds at that moment.
 */
#include "Korrin/UniversalOffers/Views/OfferDisplays.h"

#include "Engine/Device/Device.h"
#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Slider.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/Purchasing/PriceText.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/UniversalOffers/OfferGlobalData.h"
#include "Korrin/UniversalOffers/OfferManager.h"

namespace Korrin {

REFLECT(ProductPriceDisplay, AViewBehaviour) {
    FIELD(_Product);
    FIELD(_PriceText);
    FIELD(_PriceMultiState);
}

REFLECT(AdvertDisplay, AViewBehaviour) {
    FIELD(_AvailabilityState);
    FIELD(_MultiAdToggleState);
    FIELD(_AdCountText);
    FIELD(_AdProgressSlider);
}

REFLECT(AOfferDisplay<>, AViewBehaviour) {
    // Content and saves name the untyped form plainly.
    type.FormerName("AOfferDisplay");
    FIELD(_LocationID);
    FIELD(_PurchaseButton);
    FIELD(_AvailableToggle);
    FIELD(_CurrencyPriceDisplay).With(Obsolete("Use _CurrencyPriceDisplays instead"));
    FIELD(_PairCurrencyPriceDisplays);
    FIELD(_CurrencyPriceDisplays);
    FIELD(_ProductPriceDisplay);
    FIELD(_AdvertPriceDisplay);
    FIELD(_VariablePriceDisplay);
    FIELD(_PriceTypeState);
    FIELD(_OnPurchaseSucceeded);
}

REFLECT(ABaseOfferController<>, AViewBehaviour) {
    // Content and saves name the untyped form plainly.
    type.FormerName("ABaseOfferController");
    FIELD(_OfferAvailableToggle);
    FIELD(_OfferDefinition);
    FIELD(_Display);
}

void ProductPriceDisplay::SetProduct(ProductID product) {
    _Product = std::move(product);
    Refresh();
}

void ProductPriceDisplay::OnLinked(IParentViewBehaviour& parent) {
    AViewBehaviour::OnLinked(parent);
    _purchasingManager = AGame::TryGetService<IPurchasingManager>();
}

void ProductPriceDisplay::OnShow() {
    AViewBehaviour::OnShow();
    // The service may not have been registered when the view was linked, so it is looked up again
    // here, and once more in Refresh.
    if (!_purchasingManager) _purchasingManager = AGame::TryGetService<IPurchasingManager>();
    if (_purchasingManager) _purchasingManager->OnStateChange.AddListener(this, &ProductPriceDisplay::Refresh);
    Refresh();
}

void ProductPriceDisplay::OnHide() {
    AViewBehaviour::OnHide();
    // A view can be hidden while the game is shutting down, so the instance is checked before a
    // service is asked for. Without one there is nothing to detach from.
    _purchasingManager = AGame::HasInstance() ? AGame::TryGetService<IPurchasingManager>() : nullptr;
    if (_purchasingManager) _purchasingManager->OnStateChange.RemoveListener(this, &ProductPriceDisplay::Refresh);
}

// The cases run from the least known to the most: no service or product id, then an id the store
// does not know, then a purchase still pending, and last the real price. The pending check needs
// the product found just before it. Without a price text nothing is done, and the state is not
// updated either.
void ProductPriceDisplay::Refresh() {
    if (!_PriceText) return;
    if (!_purchasingManager) _purchasingManager = AGame::TryGetService<IPurchasingManager>();
    IPurchasingManager* purchasing = _purchasingManager.Get();
    if (_Product.IsEmpty() || !purchasing || !purchasing->Initialized())
        return Show(purchasing ? purchasing->UnavailablePrice() : "", ProductPriceState::Unavailable);
    const Ref<StoreProduct> product = purchasing->GetProduct(_Product);
    if (!product) return Show(purchasing->MissingProductPrice(), ProductPriceState::NotFound);
    if (purchasing->IsProductDeferred(product->ID))
        return Show(purchasing->PendingPurchase(), ProductPriceState::Pending);
    DisplayPrice(*product);
    _currentPriceState = ProductPriceState::Initialized;
    if (_PriceMultiState) _PriceMultiState->ApplyState(_currentPriceState);
}

void ProductPriceDisplay::DisplayPrice(const StoreProduct& product) {
    _PriceText->SetText(FormatPrice(product.Metadata));
}

// Ends the cases that have no price to show, keeping text and state in step. The multi-state is
// optional; the text is not, and Refresh has checked it.
void ProductPriceDisplay::Show(std::string text, ProductPriceState state) {
    _PriceText->SetText(std::move(text));
    _currentPriceState = state;
    if (_PriceMultiState) _PriceMultiState->ApplyState(state);
}

void AdvertDisplay::SetOffer(std::string offerID, int totalAdCountRequired) {
    _offerID = std::move(offerID);
    _totalAdCountRequired = totalAdCountRequired;
    UpdateState();
}

void AdvertDisplay::OnShow() {
    AViewBehaviour::OnShow();
    _adsManager = AGame::TryGetService<IAds>();
    if (_adsManager) {
        _adsManager->OnRewardedVideoAvailabilityChangeSignal.AddListener(
            this, &AdvertDisplay::OnRewardedVideoAvailabilityChanged);
        _adsManager->OnRewardedVideoCompletedSignal.AddListener(this, &AdvertDisplay::OnVideoCompleted);
    }
    UpdateState();
}

void AdvertDisplay::OnHide() {
    AViewBehaviour::OnHide();
    _adsManager = AGame::HasInstance() ? AGame::TryGetService<IAds>() : nullptr;
    if (!_adsManager) return;
    _adsManager->OnRewardedVideoAvailabilityChangeSignal.RemoveListener(
        this, &AdvertDisplay::OnRewardedVideoAvailabilityChanged);
    _adsManager->OnRewardedVideoCompletedSignal.RemoveListener(this, &AdvertDisplay::OnVideoCompleted);
}

// Being offline outranks `ready`, so an advert reported as ready still shows as unavailable
// without a connection. Online, an advert that is not ready counts as loading.
void AdvertDisplay::UpdateState(bool ready) {
    _currentState = Device::InternetReachability() == NetworkReachability::NotReachable ? AdvertState::Unavailable
                    : ready                                                             ? AdvertState::Ready
                                                                                        : AdvertState::Loading;
    if (_AvailabilityState) _AvailabilityState->ApplyState(_currentState);
    // Offline, the count and the slider keep what they showed last.
    if (_currentState == AdvertState::Unavailable) return;
    if (_MultiAdToggleState) _MultiAdToggleState->SetState(_totalAdCountRequired > 1);
    // Stays 0 for an offer of a single advert, which reads "0/1", and when there is no cache. With
    // three adverts required and two watched, the slider stands at 2 in a range of 0 to 3 and the
    // text reads "2/3".
    int watched = 0;
    if (_totalAdCountRequired > 1 && OfferGlobalData::HasInstance()) {
        if (const Weak<IOfferAdWatchedCache> cache = OfferGlobalData::Instance()->OfferAdWatchedCache())
            watched = cache->GetWatchedCount(_offerID);
        if (_AdProgressSlider) {
            _AdProgressSlider->SetRange(0, static_cast<float>(_totalAdCountRequired));
            _AdProgressSlider->SetValueWithoutNotify(static_cast<float>(watched));
        }
    }
    if (_AdCountText) _AdCountText->SetText(fmt::format("{0}/{1}", watched, _totalAdCountRequired));
}

void AOfferDisplay<>::OnWake() {
    AViewBehaviour::OnWake();
    if (!_PurchaseButton) return;
    // The button is listened to from wake to destruction, whereas the handler is listened to just
    // while the display is shown.
    _PurchaseButton->ClickedSignal.AddListener(this, &AOfferDisplay<>::OnPurchaseButtonClicked);
    _PurchaseButton->SetHeldOnAppearing(true);
}

void AOfferDisplay<>::OnDestroy() {
    AViewBehaviour::OnDestroy();
    if (_PurchaseButton) _PurchaseButton->ClickedSignal.RemoveListener(this, &AOfferDisplay<>::OnPurchaseButtonClicked);
}

void AOfferDisplay<>::OnShow() {
    AViewBehaviour::OnShow();
    // The handler is not heard while the display is hidden, so the visuals are brought up to date
    // on each showing.
    RefreshVisual();
    ListenToHandler(true);
}

void AOfferDisplay<>::OnHide() {
    AViewBehaviour::OnHide();
    ListenToHandler(false);
}

// Does nothing until ShowOffer has found a handler. The removal comes first, so calling this with
// true twice still leaves one listener.
void AOfferDisplay<>::ListenToHandler(bool listen) {
    if (!_handler) return;
    _handler->StateChangedSignal.RemoveListener(this, &AOfferDisplay<>::OnHandlerStateChanged);
    if (listen) _handler->StateChangedSignal.AddListener(this, &AOfferDisplay<>::OnHandlerStateChanged);
}

void AOfferDisplay<>::SetInstance(const Ref<IBaseOffer>& offer) {
    // An offer of the wrong kind is refused with an error, and the display keeps the offer it had.
    // The error names the offer's dynamic type, as typeid is applied to a reference to a
    // polymorphic object.
    if (offer && !IsOfKind(*offer)) {
        const IBaseOffer& refused = *offer;
        Debug::LogErrorFormat("[OfferDisplay] Cannot set Instance of type '{}' to display requiring type '{}' on '{}'",
                              ShortTypeName(typeid(refused)), KindName(), Owner().Path());
        return;
    }
    // No offer clears the display, so that nothing stays on sale that the caller no longer offers.
    ShowOffer(offer);
}

void AOfferDisplay<>::ShowOffer(const Ref<IBaseOffer>& offer) {
    // The old offer must be let go before `_offer` changes, or its later changes would still
    // refresh this display. Setting the same offer again removes and adds the listener, so it
    // stays single.
    if (_offer) _offer->OnStateChangedSignal().RemoveListener(this, &AOfferDisplay<>::RefreshVisual);
    _offer = offer;
    if (_offer) _offer->OnStateChangedSignal().AddListener(this, &AOfferDisplay<>::RefreshVisual);
    // An offer with an undefined pricing type is shown without a search for a handler, and so
    // without the error below.
    if (_offer && _offer->GetPricingType() != PricingType::Undefined && AGame::HasInstance()) {
        if (const Weak<AOfferHandler<>> handler = FindHandler(*_offer)) {
            ListenToHandler(false);
            _handler = handler;
            // A hidden display leaves the listening to OnShow.
            if (IsVisible()) ListenToHandler(true);
        } else {
            Debug::LogErrorFormat("[Offer Display] Cannot find purchase handler for offer '{}' on '{}'",
                                  _offer->OfferID(), Owner().Path());
        }
    }
    RefreshVisual();
}

// Takes the first match in the manager's list order, so when several handlers fit, the earlier one
// wins. An empty `kind` accepts handlers of any kind. Null means that no handler fits or that
// there is no offer manager.
Weak<AOfferHandler<>> AOfferDisplay<>::FindHandlerAmong(const IBaseOffer& offer,
                                                        const std::function<bool(const AOfferHandler<>&)>& kind) {
    const Weak<OfferManager> offers = AGame::TryGetService<OfferManager>();
    if (!offers) return nullptr;
    for (const Weak<AOfferHandler<>>& handler : offers->OfferHandlers()) {
        if (handler && (!kind || kind(*handler)) && handler->IsCompatibleWith(&offer)) return handler;
    }
    return nullptr;
}

void AOfferDisplay<>::RefreshVisual() {
    // Without an offer the display is switched off and cannot be clicked; the price views keep
    // their last content.
    if (!_offer) {
        if (_AvailableToggle) _AvailableToggle->SetState(false);
        if (_PurchaseButton) _PurchaseButton->SetInteractable(false);
        return;
    }
    const IBaseOffer& offer = *_offer;
    if (_PriceTypeState) _PriceTypeState->ApplyState(offer.GetPricingType());
    const bool available = offer.IsAvailable();
    if (_AvailableToggle) _AvailableToggle->SetState(available);
    if (_PurchaseButton) _PurchaseButton->SetInteractable(available);
    // One price view is filled, the one for the offer's pricing type, and a view that was not
    // assigned is skipped. The other views are not cleared, and an undefined type fills none.
    switch (offer.GetPricingType()) {
        case PricingType::VirtualCurrency: ShowCurrencyPrices(offer); break;
        case PricingType::RealCurrency:
            if (_ProductPriceDisplay) _ProductPriceDisplay->SetProduct(offer.GetProductID());
            break;
        case PricingType::Advert:
            if (_AdvertPriceDisplay)
                _AdvertPriceDisplay->SetOffer(offer.OfferID(), offer.GetPricingData().AdvertCount());
            break;
        case PricingType::Variable:
            if (_VariablePriceDisplay)
                _VariablePriceDisplay->SetText(std::to_string(offer.GetPricingData().VariablePrice()));
            break;
        default: break;
    }
}

void AOfferDisplay<>::ShowCurrencyPrices(const IBaseOffer& offer) {
    if (_CurrencyPriceDisplay) {
        // A price that converts to false leaves this display as it was.
        if (const CurrencyAmount price = offer.Price()) _CurrencyPriceDisplay->SetAmount(price);
    }
    const std::vector<CurrencyAmount> prices = offer.Prices();
    for (size_t index = 0; index < _CurrencyPriceDisplays.size(); ++index) {
        CurrencyDisplay* element = _CurrencyPriceDisplays[index].Get();
        if (!element) continue;
        // Cleared first, so that a display with no matching price does not go on showing the
        // previous offer's amount.
        element->SetAmount(0.0);
        // Unpaired, displays take prices by position; paired, each takes the price in its own
        // currency. With prices of 100 coins and 5 gems and displays for gems and then coins, the
        // first display gets the 100 coins unpaired but the 5 gems when paired. Prices beyond the
        // displays are not shown.
        if (!_PairCurrencyPriceDisplays) {
            if (index < prices.size()) element->SetAmount(prices[index]);
            continue;
        }
        const auto match = std::ranges::find_if(prices, [&](const CurrencyAmount& price) {
            return price.CurrencyDefinition() == element->CurrencyDefinition();
        });
        if (match != prices.end()) element->SetAmount(*match);
    }
}

void AOfferDisplay<>::OnPurchaseButtonClicked() {
    // A click does nothing until there is both an offer and a handler to buy it through. The
    // outcome arrives through the callback, not as a return value.
    if (!_offer || !_handler) return;
    _handler->TryPurchaseOffer(_offer, New<PurchaseContext>(_LocationID, this),
                               PurchaseCallback(this, &AOfferDisplay<>::OnPurchaseResult));
}

void AOfferDisplay<>::OnPurchaseResult(const Ref<PurchaseContext>& context) {
    // Listeners of the signal hear of failed purchases too; the authored event is invoked just for
    // those that have not failed.
    SignalPurchaseResult.Dispatch(context);
    if (!context->HasFailed()) _OnPurchaseSucceeded.Invoke();
}

void ABaseOfferController<>::SetDefinition(const Ref<ABaseOfferDefinitionProvider<>>& provider) {
    if (provider && !IsOfKind(*provider)) {
        const ABaseOfferDefinitionProvider<>& refused = *provider;
        Debug::LogErrorFormat(
            "[OfferDisplay] Cannot set Definition of type '{}' to controller requiring type '{}' on '{}'",
            ShortTypeName(typeid(refused)), KindName(), Owner().Path());
        return;
    }
    // Listen works on the provider held in the field, so the old one must be detached before the
    // assignment and the new one attached after it. A provider of the wrong kind never gets this
    // far, and the old one stays in place.
    Listen(false);
    _OfferDefinition = provider;
    RefreshOffer();
    Listen(true);
}

// No offer, or no currency service for an offer priced in virtual currency, counts as not enough.
// Other pricing types return true, as they are not paid from a balance held here.
bool ABaseOfferController<>::HasEnoughCurrencyToBuy() const {
    const Ref<IBaseOffer> offer = _OfferDefinition ? _OfferDefinition->GetCurrentBaseOffer() : nullptr;
    if (!offer) return false;
    if (offer->GetPricingType() != PricingType::VirtualCurrency) return true;
    const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>();
    return currencies && currencies->HasEnoughCurrencyTotal(offer->GetPricingData().AllPrices());
}

void ABaseOfferController<>::OnShow() {
    AViewBehaviour::OnShow();
    Listen(true);
    // Changes made while the controller was hidden were not heard, so the offer is read again.
    RefreshOffer();
}

void ABaseOfferController<>::OnHide() {
    AViewBehaviour::OnHide();
    Listen(false);
}

void ABaseOfferController<>::OnDestroy() {
    AViewBehaviour::OnDestroy();
    // Repeats what OnHide does, for a controller destroyed without being hidden first; removing
    // the listener a second time changes nothing.
    Listen(false);
}

void ABaseOfferController<>::Listen(bool listen) {
    if (!_OfferDefinition) return;
    _OfferDefinition->OnStateChangedSignal().RemoveListener(this, &ABaseOfferController<>::OnOfferStateChanged);
    if (listen)
        _OfferDefinition->OnStateChangedSignal().AddListener(this, &ABaseOfferController<>::OnOfferStateChanged);
}

void ABaseOfferController<>::RefreshOffer() {
    if (!_OfferDefinition) {
        if (_OfferAvailableToggle) _OfferAvailableToggle->SetState(false);
        return;
    }
    // Asked for anew on each change, since a sale that starts or ends makes the provider answer
    // with a different offer.
    const Ref<IBaseOffer> offer = _OfferDefinition->GetCurrentBaseOffer();
    // Set before the display is checked, so the toggle is right even on a controller that has no
    // display.
    if (_OfferAvailableToggle) _OfferAvailableToggle->SetState(offer && offer->IsAvailable());
    if (!_Display) {
        Debug::LogErrorFormat(this, "[OfferDisplay] Missing offer display at controller '{}'!", Owner().Path());
        return;
    }
    // A null offer is passed on as well, which clears the display.
    _Display->SetInstance(offer);
}

}  // namespace Korrin
