/*
 * Shows the running special offer in three places: the full offer with its prices and purchase
 * button, the shop card that swaps between offer and cooldown, and a button that opens the offer's
 * window. The views keep no timers of their own: they ask the offers manager for them, listen
 * while shown and stop listening when hidden. A purchase click pauses the offer's timer; a failed
 * purchase resumes it, and a successful one is reported to the manager and then signalled to the
 * listeners. The cooldown's expiry, seen by the shop card, asks the manager for the next offer.
 */
#include "Korrin/SpecialOffers/SpecialOfferDisplays.h"

#include "Korrin/Purchasing/PriceText.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Format/Format.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Font.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/Purchasing/Views/PurchaseDisplays.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"
#include "Korrin/SpecialOffers/ASpecialOffersManager.h"
#include "Korrin/Timer/TimerControllers.h"
#include "Korrin/Timer/TimerViews.h"

namespace Korrin {

REFLECT(SpecialOfferDisplay, AViewBehaviour) {
    FIELD(RewardInstanceDisplay).Alias("RewardsDisplay");
    FIELD(TimerView);
    FIELD(PurchaseButton);
    FIELD(_iapPurchaseButton).Alias("PurchaseIAPButton");
    FIELD(OfferName);
    FIELD(OriginalPriceDisplay);
    FIELD(DiscountedPriceDisplay);
    FIELD(DiscountPercentageDisplay);
    FIELD(OriginalPriceObject);
}

REFLECT(ShopSpecialOfferDisplay, AViewBehaviour) {
    FIELD(ActiveOfferObject);
    FIELD(InactiveOfferObject);
    FIELD(CooldownObject);
    // Required because the shop card uses it without a null check when it shows, updates or hears
    // the timer expire.
    FIELD(SpecialOfferDisplay).Required();
    FIELD(CooldownTimerView);
}

REFLECT(ASpecialOfferRewardsDisplay, Component) {}

REFLECT(SpecialOfferButton, ParentViewBehaviour) {
    FIELD(OfferButton);
    FIELD(ShowOfferWindowAfterClick);
    FIELD(TimerView);
    FIELD(RewardDisplay);
    FIELD(PurchaseDisplay);
}

namespace {

// Looked up on each use rather than kept. The result can be null, so callers test it before they
// use it.
Weak<ASpecialOffersManager> Offers() {
    return AGame::TryGetService<ASpecialOffersManager>();
}

// An object that a layout leaves out is skipped.
void SetActive(const Weak<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

/// Follows the timer, or none.
void Follow(const Weak<TimerView>& view, BaseTimerController* timer) {
    if (view) view->SetBaseTimerController(timer);
}

}  // namespace

void SpecialOfferDisplay::SetOffer(const Ref<ISpecialOfferRewardPack>& pack) {
    _currentOffer = pack;
    // Cleared even for a null pack, so a new offer never starts out as if its purchase were under
    // way. A null pack leaves the texts and buttons as they were.
    _isPurchaseInProgress = false;
    if (!pack) return;
    DisplayOffer(*pack);
    if (const Weak<ASpecialOffersManager> offers = Offers()) offers->RegisterSpecialOfferShown(pack->OfferID());
}

void SpecialOfferDisplay::DisplayOffer(const ISpecialOfferRewardPack& pack) {
    if (RewardInstanceDisplay) {
        // Hidden before the new reward is set, so the previous offer's reward is not left on
        // display.
        RewardInstanceDisplay->Hide();
        RewardInstanceDisplay->SetRewardInstance(pack.RewardInstance());
    }
    if (DiscountPercentageDisplay) DiscountPercentageDisplay->SetText(Format("-{0}%", pack.PercentDiscount()));
    const Weak<ASpecialOffersManager> offers = Offers();
    // The name comes from the ladder's step, found by the pack's id, not from the name stored in
    // the pack. Without a manager or a matching step the label keeps its text.
    if (const Ref<ISpecialOfferDefinition> definition = offers ? offers->TryGetOfferByID(pack.OfferID()) : nullptr;
        definition && OfferName)
        OfferName->SetString(definition->OfferName());
    if (_iapPurchaseButton) {
        _iapPurchaseButton->SetProductID(pack.OfferID());
        _iapPurchaseButton->SetEnabled(true);
    }
    if (PurchaseButton) PurchaseButton->SetInteractable(true);

    const Weak<IPurchasingManager> purchasing = AGame::TryGetService<IPurchasingManager>();
    const Ref<StoreProduct> product = purchasing ? purchasing->GetProduct(pack.OfferID()) : nullptr;
    if (!product) {
        Debug::LogError("Product " + pack.OfferID() + " not found!");
        // Without a product there is no price to compare with, so the full price is hidden.
        SetActive(OriginalPriceObject, false);
        return;
    }
    ShowPrices(*product, pack.PercentDiscount());
}

// Writes the price paid and, when one can be worked out, the full price that the discount implies.
// Both are written in the same form, so they can be compared at a glance.
void SpecialOfferDisplay::ShowPrices(const StoreProduct& product, int percentDiscount) {
    const int64_t price = PriceInHundredths(product.Metadata);
    const std::string& code = product.Metadata.IsoCurrencyCode;
    const CurrencyFormat* format = TryGetNumberFormatByCurrencyISOCode(code);
    // A font without the currency's symbol could not draw it, so both prices fall back to the
    // currency code. The font tested is that of the discounted price alone.
    if (format && DiscountedPriceDisplay && !DiscountedPriceDisplay->CurrentFont().HasCharacters(format->Symbol))
        format = nullptr;
    const auto written = [&](int64_t amount) {
        return format ? FormatPrice(amount, *format) : FormatPrice(amount, code);
    };
    if (DiscountedPriceDisplay) DiscountedPriceDisplay->SetText(written(price));
    // A discount of 100 or more leaves nothing to scale up from, so only what is paid is shown.
    const std::optional<int64_t> full = FullPrice(price, percentDiscount);
    if (full && OriginalPriceDisplay) OriginalPriceDisplay->SetText(written(*full));
    SetActive(OriginalPriceObject, full.has_value());
}

void SpecialOfferDisplay::OnPurchaseClicked() {
    // While this is set, the shop card ignores an expiry of the offer's timer.
    _isPurchaseInProgress = true;
    if (const Weak<ASpecialOffersManager> offers = Offers()) offers->PauseTimer();
}

// Ends what OnPurchaseClicked began. A failure or a cancelled purchase lets the offer's time run
// on from where it paused; a success does not resume the timer here.
void SpecialOfferDisplay::OnPurchaseResult(const Ref<StoreProduct>& product, bool success, PurchaseFailureReason) {
    _isPurchaseInProgress = false;
    const Weak<ASpecialOffersManager> offers = Offers();
    if (!success) {
        if (offers) offers->ResumeTimer();
        return;
    }
    // The manager hears of the purchase before the signal goes out, so a listener that redraws
    // reads the manager's state as it is after the purchase.
    if (offers) offers->OnSpecialOfferBought(_currentOffer, product);
    ResultSignal.Dispatch(true);
}

// Works back from the price paid, in hundredths, to a full price that ends in 99. At 75 percent
// off, 199 leaves a paid part of 25; 199 / 25 is 7 with 24 over, which rounds up to 8 units,
// giving 799. The hundredths in the price and the percent in the paid part cancel out, so the
// quotient is already in whole units.
std::optional<int64_t> SpecialOfferDisplay::FullPrice(int64_t price, int percentDiscount) {
    const int64_t paidPart = 100 - percentDiscount;
    if (paidPart <= 0) return std::nullopt;
    // price / paidPart is the full price in whole units, rounded here with halves to even.
    int64_t units = price / paidPart;
    const int64_t rest = price % paidPart;
    // Doubling the rest compares it with half the divisor without fractions. At 50 percent off,
    // 125 is 2.5 units and goes to 2, while 175 is 3.5 and goes to 4.
    if (rest * 2 > paidPart || (rest * 2 == paidPart && units % 2 == 1)) ++units;
    // The full price never falls below the price paid. At 10 percent off, 40 rounds to 0 units and
    // would give -1, so 40 is returned.
    return std::max(price, units * 100 - 1);
}

// The price falls back to the code when the lookup fails, so a failure here must not end the offer's display.
const CurrencyFormat* SpecialOfferDisplay::TryGetNumberFormatByCurrencyISOCode(std::string_view code) {
    try {
        // The first match wins, whatever the case of the code. Formats without a culture name are
        // passed over.
        for (const CurrencyFormat& format : CurrencyFormat::All()) {
            if (!format.CultureName.empty() && Strings::EqualsIgnoreCase(format.IsoCode, code)) return &format;
        }
    } catch (const std::exception& exception) {
        Debug::LogError(std::string("Exception handled: ") + exception.what());
    }
    return nullptr;
}

// As the region whose currency it is writes it: "$1.99" for dollars, "1,99 €" for euros.
std::string SpecialOfferDisplay::FormatPrice(int64_t price, const CurrencyFormat& format) {
    return format.Format(price);
}

// The amount as the player's language writes a number, then the code.
std::string SpecialOfferDisplay::FormatPrice(int64_t price, std::string_view currencyCode) {
    // The namespace must be written out: inside the class, the member functions of the same name
    // hide the free one.
    return Korrin::FormatPrice(price, currencyCode, false);
}

// Connects the view to the offer's timer and the two purchase controls. OnHide removes the same
// listeners, so one added here needs its counterpart there.
void SpecialOfferDisplay::OnShow() {
    AViewBehaviour::OnShow();
    const Weak<ASpecialOffersManager> offers = Offers();
    if (offers) Follow(TimerView, offers->SpecialOfferTimer());
    if (PurchaseButton) PurchaseButton->ClickedSignal.AddListener(this, &SpecialOfferDisplay::OnPurchaseClicked);
    if (PurchaseButton) PurchaseButton->SetHeldOnAppearing(true);
    if (_iapPurchaseButton)
        _iapPurchaseButton->OnPurchaseResult.AddListener(this, &SpecialOfferDisplay::OnPurchaseResult);
}

void SpecialOfferDisplay::OnHide() {
    AViewBehaviour::OnHide();
    if (PurchaseButton) PurchaseButton->ClickedSignal.RemoveListener(this, &SpecialOfferDisplay::OnPurchaseClicked);
    if (_iapPurchaseButton)
        _iapPurchaseButton->OnPurchaseResult.RemoveListener(this, &SpecialOfferDisplay::OnPurchaseResult);
}

// Shows the offer only when there is a pack and its timer is running; exactly one of the two
// states is switched on. A paused timer counts as not running, so calling this during a pause
// would take the card away.
void ShopSpecialOfferDisplay::UpdateState() {
    const Weak<ASpecialOffersManager> offers = Offers();
    const Ref<ISpecialOfferRewardPack> pack = offers ? offers->GetActiveOffer() : nullptr;
    // A pack can only have come from the manager, so testing it first also guards the call on the
    // manager.
    const bool live = pack && offers->IsOfferTimerRunning();
    SetActive(ActiveOfferObject, live);
    SetActive(InactiveOfferObject, !live);
    if (!live) return;
    SpecialOfferDisplay->SetOffer(pack);
    offers->RegisterSpecialOfferShown(pack->OfferID());
}

void ShopSpecialOfferDisplay::OnShow() {
    AViewBehaviour::OnShow();
    if (const Weak<ASpecialOffersManager> offers = Offers()) {
        if (BaseTimerController* timer = offers->SpecialOfferTimer())
            timer->SignalOnTimerStateChange.AddListener(this, &ShopSpecialOfferDisplay::OnOfferTimerStateChanged);
        if (BaseTimerController* cooldown = offers->SpecialOfferCooldownTimer()) {
            cooldown->SignalOnTimerStateChange.AddListener(this, &ShopSpecialOfferDisplay::OnCooldownTimerStateChanged);
            // The listener hears only later changes, so the present state is passed in by hand. If
            // the cooldown has already expired, this may start an offer, which is why UpdateState
            // comes last and reads the result.
            OnCooldownTimerStateChanged(cooldown->State());
        }
    }
    SpecialOfferDisplay->ResultSignal.AddListener(this, &ShopSpecialOfferDisplay::OnResult);
    UpdateState();
}

void ShopSpecialOfferDisplay::OnHide() {
    AViewBehaviour::OnHide();
    // The timers are asked for again, since none are kept from OnShow.
    if (const Weak<ASpecialOffersManager> offers = Offers()) {
        if (BaseTimerController* timer = offers->SpecialOfferTimer())
            timer->SignalOnTimerStateChange.RemoveListener(this, &ShopSpecialOfferDisplay::OnOfferTimerStateChanged);
        if (BaseTimerController* cooldown = offers->SpecialOfferCooldownTimer())
            cooldown->SignalOnTimerStateChange.RemoveListener(this,
                                                              &ShopSpecialOfferDisplay::OnCooldownTimerStateChanged);
    }
    if (SpecialOfferDisplay) SpecialOfferDisplay->ResultSignal.RemoveListener(this, &ShopSpecialOfferDisplay::OnResult);
}

void ShopSpecialOfferDisplay::OnOfferTimerStateChanged(TimerState state) {
    switch (state) {
        case TimerState::Running: return UpdateState();
        case TimerState::Expired:
            // The store's sheet pauses the timer; an expiry under it must not take the card away mid-purchase.
            if (!SpecialOfferDisplay->IsPurchaseInProgress()) UpdateState();
            return;
        case TimerState::Undefined:
        case TimerState::NotRunning:
        // A pause leaves the card as it is. Updating here would hide the offer while the player is
        // buying it.
        case TimerState::Paused: return;
    }
    // Reached only by a state that no case above names.
    throw std::out_of_range("newState");
}

// Shows the countdown while the cooldown runs and hides it in any other state. On expiry it also
// asks for a new offer, unless one is already running.
void ShopSpecialOfferDisplay::OnCooldownTimerStateChanged(TimerState state) {
    const Weak<ASpecialOffersManager> offers = Offers();
    if (state == TimerState::Running) {
        Follow(CooldownTimerView, offers ? offers->SpecialOfferCooldownTimer() : nullptr);
        SetActive(CooldownObject, true);
        return;
    }
    Follow(CooldownTimerView, nullptr);
    SetActive(CooldownObject, false);
    if (state == TimerState::Expired && offers && !offers->IsOfferTimerRunning()) offers->TryStartOffer();
}

void SpecialOfferButton::OnShow() {
    ParentViewBehaviour::OnShow();
    const Weak<ASpecialOffersManager> offers = Offers();
    BaseTimerController* timer = offers ? offers->SpecialOfferTimer() : nullptr;
    if (timer) {
        timer->SignalOnTimerStateChange.AddListener(this, &SpecialOfferButton::OnOfferTimerStateChanged);
        // Fills the button at once for an offer that was already running or paused before the
        // button appeared.
        OnOfferTimerStateChanged(timer->State());
    }
    Follow(TimerView, timer);
    if (OfferButton && ShowOfferWindowAfterClick)
        OfferButton->ClickedSignal.AddListener(this, &SpecialOfferButton::OnClick);
}

void SpecialOfferButton::OnHide() {
    ParentViewBehaviour::OnHide();
    const Weak<ASpecialOffersManager> offers = Offers();
    if (BaseTimerController* timer = offers ? offers->SpecialOfferTimer() : nullptr)
        timer->SignalOnTimerStateChange.RemoveListener(this, &SpecialOfferButton::OnOfferTimerStateChanged);
    // Removed without looking at ShowOfferWindowAfterClick, so turning that off while the button
    // is shown leaves no listener behind.
    if (OfferButton) OfferButton->ClickedSignal.RemoveListener(this, &SpecialOfferButton::OnClick);
}

void SpecialOfferButton::OnOfferTimerStateChanged(TimerState state) {
    // Relies on Expired being the highest valid state; a state added after it would throw here.
    if (state > TimerState::Expired) throw std::out_of_range("newState");
    // Unlike the shop card, the button also fills in a paused offer. In the other states it keeps
    // what it last showed.
    if (state != TimerState::Running && state != TimerState::Paused) return;
    const Weak<ASpecialOffersManager> offers = Offers();
    const Ref<ISpecialOfferRewardPack> pack = offers ? offers->GetActiveOffer() : nullptr;
    if (!pack) return;
    if (RewardDisplay) RewardDisplay->SetRewardPack(pack);
    if (PurchaseDisplay) PurchaseDisplay->SetProductID(pack->OfferID());
}

// The manager decides whether there is an offer to show; the window it answers with is not needed
// here.
void SpecialOfferButton::OnClick() {
    if (const Weak<ASpecialOffersManager> offers = Offers()) offers->ShowActiveOffer();
}

}  // namespace Korrin
