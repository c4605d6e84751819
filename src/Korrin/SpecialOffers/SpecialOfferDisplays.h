#pragma once

#include <optional>

#include "Engine/Format/CurrencyFormat.h"
#include "Korrin/Purchasing/StoreProduct.h"
#include "Korrin/SpecialOffers/ISpecialOfferDefinition.h"
#include "Korrin/Timer/ITimerListener.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin {

class AIAPPurchaseDisplay;
class ARewardInstanceDisplayController;
class ASpecialOffersManager;
class TimerView;

/// The card of a special offer: what it holds, its discount and name, the price with the full one struck through, its
/// countdown, and the button that buys it from the store.
class SpecialOfferDisplay : public AViewBehaviour {
    REFLECTED(SpecialOfferDisplay);

public:
    /// Shows the pack, and counts it as shown. Null shows nothing new.
    virtual void SetOffer(const Ref<ISpecialOfferRewardPack>& pack);
    void DisplayOffer(const ISpecialOfferRewardPack& pack);
    /// The offer's timer stands still while the store asks the player.
    void OnPurchaseClicked();
    void OnPurchaseResult(const Ref<StoreProduct>& product, bool success, PurchaseFailureReason reason);
    bool IsPurchaseInProgress() const { return _isPurchaseInProgress; }

    /// What the price would be without the discount, in hundredths: the price over the part that is paid, to a whole
    /// unit, less one hundredth, and never below the price. None for a discount of 100 or more, which leaves no part.
    static std::optional<int64_t> FullPrice(int64_t price, int percentDiscount);
    /// Null when no region has that currency.
    static const CurrencyFormat* TryGetNumberFormatByCurrencyISOCode(std::string_view code);
    /// As the currency's own region writes it, whatever the player's language.
    static std::string FormatPrice(int64_t price, const CurrencyFormat& format);
    /// "7.99 USD" or "1990 KRW", for a currency that no region writes, or a font without its symbol.
    static std::string FormatPrice(int64_t price, std::string_view currencyCode);

    /// True after a purchase went through.
    Signal<bool> ResultSignal;

    Weak<ARewardInstanceDisplayController> RewardInstanceDisplay;
    Weak<Korrin::TimerView> TimerView;
    Weak<Button> PurchaseButton;
    Weak<Text> OfferName;
    Weak<Text> OriginalPriceDisplay;
    /// Its font decides whether prices are written with the currency's symbol.
    Weak<Text> DiscountedPriceDisplay;
    Weak<Text> DiscountPercentageDisplay;
    Weak<SceneObject> OriginalPriceObject;  ///< Holds the full price, struck through.

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void ShowPrices(const StoreProduct& product, int percentDiscount);

    Weak<AIAPPurchaseDisplay> _iapPurchaseButton;

    bool _isPurchaseInProgress = false;
    Ref<ISpecialOfferRewardPack> _currentOffer;
};

/// The special offers' place in the shop: the running offer, or the wait for the next one, or nothing.
class ShopSpecialOfferDisplay : public AViewBehaviour {
    REFLECTED(ShopSpecialOfferDisplay);

public:
    void UpdateState();

    Weak<SceneObject> ActiveOfferObject;
    Weak<SceneObject> InactiveOfferObject;
    Weak<SceneObject> CooldownObject;
    Weak<Korrin::SpecialOfferDisplay> SpecialOfferDisplay;
    Weak<TimerView> CooldownTimerView;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnOfferTimerStateChanged(TimerState state);
    void OnCooldownTimerStateChanged(TimerState state);
    void OnResult(bool) { UpdateState(); }
};

/// Shows what a special offer holds, in a shape of its own.
class ASpecialOfferRewardsDisplay : public Component {
    REFLECTED(ASpecialOfferRewardsDisplay);

public:
    virtual void SetRewardPack(const Ref<ISpecialOfferRewardPack>& pack) = 0;
};

/// A small reminder of the running offer elsewhere, which may open its window.
class SpecialOfferButton : public ParentViewBehaviour {
    REFLECTED(SpecialOfferButton);

public:
    Weak<Button> OfferButton;
    bool ShowOfferWindowAfterClick = true;
    Weak<Korrin::TimerView> TimerView;
    Weak<ASpecialOfferRewardsDisplay> RewardDisplay;
    Weak<AIAPPurchaseDisplay> PurchaseDisplay;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnOfferTimerStateChanged(TimerState state);
    void OnClick();
};

}  // namespace Korrin
