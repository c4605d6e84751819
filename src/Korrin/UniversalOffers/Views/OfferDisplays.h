#pragma once

#include "Engine/Signals/AuthoredEvent.h"
#include "Korrin/Adverts/Views/VideoButton.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Purchasing/ProductID.h"
#include "Korrin/UniversalOffers/Definitions/OfferProviderTemplates.h"
#include "Korrin/UniversalOffers/Handlers/AOfferHandler.h"
#include "Korrin/UniversalOffers/OfferManager.h"
#include "Korrin/UniversalOffers/PurchaseContext.h"

namespace Engine {
class Button;
class Slider;
class Text;
}  // namespace Engine

namespace Korrin::inline Adverts {
class IAds;
}  // namespace Korrin::inline Adverts

namespace Korrin {

class AMultiStateBehaviour;
class AToggleableBehaviour;
class CurrencyDisplay;
class IPurchasingManager;
class StoreProduct;

/// What a store product's price element shows.
enum class ProductPriceState { Unavailable = 0, NotFound = 1, Pending = 2, Initialized = 3 };

/// Shows a store product's price, or why there is none.
class ProductPriceDisplay : public AViewBehaviour {
    REFLECTED(ProductPriceDisplay);

public:
    const ProductID& Product() const { return _Product; }
    void SetProduct(ProductID product);
    ProductPriceState CurrentPriceState() const { return _currentPriceState; }
    void Refresh();

protected:
    void OnLinked(IParentViewBehaviour& parent) override;
    void OnShow() override;
    void OnHide() override;
    virtual void DisplayPrice(const StoreProduct& product);

private:
    void Show(std::string text, ProductPriceState state);

    ProductID _Product;
    Weak<Text> _PriceText;
    Weak<AMultiStateBehaviour> _PriceMultiState;

    ProductPriceState _currentPriceState = ProductPriceState::Unavailable;
    Weak<IPurchasingManager> _purchasingManager;
};

/// Shows whether a rewarded video can be had, and how far an offer of several videos has come.
class AdvertDisplay : public AViewBehaviour {
    REFLECTED(AdvertDisplay);

public:
    AdvertState CurrentState() const { return _currentState; }
    void SetOffer(std::string offerID, int totalAdCountRequired);
    static bool IsRewardedVideoReady() { return VideoDisplay::IsRewardedVideoReady(); }
    static bool IsRewardedVideoTurnedOff() { return VideoDisplay::IsRewardedVideoTurnedOff(); }

protected:
    void OnShow() override;
    void OnHide() override;
    void UpdateState() { UpdateState(IsRewardedVideoReady() && !IsRewardedVideoTurnedOff()); }
    virtual void UpdateState(bool ready);

    const std::string& OfferID() const { return _offerID; }
    int TotalAdCountRequired() const { return _totalAdCountRequired; }

private:
    void OnRewardedVideoAvailabilityChanged(bool available) { UpdateState(available && !IsRewardedVideoTurnedOff()); }
    void OnVideoCompleted() { UpdateState(); }

    Weak<AMultiStateBehaviour> _AvailabilityState;
    Weak<AToggleableBehaviour> _MultiAdToggleState;
    Weak<Text> _AdCountText;
    Weak<Slider> _AdProgressSlider;

    AdvertState _currentState = AdvertState::Unavailable;
    int _totalAdCountRequired = 1;
    std::string _offerID;
    Weak<IAds> _adsManager;
};

/// Shows one offer, its availability and the price element of its pricing type, and buys it through the handler that
/// the offer service finds for it, with a purchase context that names this display and its location.
template <class TOffer>
class AOfferDisplay;

template <>
class AOfferDisplay<> : public AViewBehaviour {
    REFLECTED(AOfferDisplay);

public:
    /// The offer shown; null for none.
    virtual const Ref<IBaseOffer>& BaseOffer() const { return _offer; }
    /// An offer of another kind is refused with an error; none clears the display.
    virtual void SetInstance(const Ref<IBaseOffer>& offer);
    virtual void RefreshVisual();
    virtual void OnHandlerStateChanged() { RefreshVisual(); }
    /// Every answer to a purchase started here: raised as SignalPurchaseResult, and as the authored success event
    /// unless it failed.
    virtual void OnPurchaseResult(const Ref<PurchaseContext>& context);

    const Weak<Button>& PurchaseButton() const { return _PurchaseButton; }
    const std::string& LocationID() const { return _LocationID; }
    void SetLocationID(std::string locationID) { _LocationID = std::move(locationID); }

    /// Every answer to a purchase started here.
    Signal<Ref<PurchaseContext>> SignalPurchaseResult;

protected:
    void OnWake() override;
    void OnDestroy() override;
    void OnShow() override;
    void OnHide() override;
    virtual void OnPurchaseButtonClicked();

    /// Whether the display takes offers of this kind.
    virtual bool IsOfKind(const IBaseOffer& offer) const { return true; }
    virtual std::string KindName() const { return "IBaseOffer"; }
    /// The handler for the offer among those that take its kind.
    virtual Weak<AOfferHandler<>> FindHandler(const IBaseOffer& offer) const {
        return FindHandlerAmong(offer, nullptr);
    }
    /// The first handler of the offer service that pays for the offer and that `kind` passes (null passes all).
    static Weak<AOfferHandler<>> FindHandlerAmong(const IBaseOffer& offer,
                                                  const std::function<bool(const AOfferHandler<>&)>& kind);
    const Weak<AOfferHandler<>>& Handler() const { return _handler; }

private:
    void ShowOffer(const Ref<IBaseOffer>& offer);
    void ShowCurrencyPrices(const IBaseOffer& offer);
    void ListenToHandler(bool listen);

    std::string _LocationID;
    Weak<Button> _PurchaseButton;
    Weak<AToggleableBehaviour> _AvailableToggle;
    Weak<CurrencyDisplay> _CurrencyPriceDisplay;  ///< Of older content: use CurrencyPriceDisplays.
    bool _PairCurrencyPriceDisplays = true;       ///< Each element shows the price in its own currency.
    std::vector<Weak<CurrencyDisplay>> _CurrencyPriceDisplays;
    Weak<ProductPriceDisplay> _ProductPriceDisplay;
    Weak<AdvertDisplay> _AdvertPriceDisplay;
    Weak<Text> _VariablePriceDisplay;
    Weak<AMultiStateBehaviour> _PriceTypeState;
    /// A purchase started here did not fail: for an advert the video runs, for a store product the store's sheet is
    /// open, for the rest the reward is granted.
    AuthoredEvent _OnPurchaseSucceeded;

    Ref<IBaseOffer> _offer;
    Weak<AOfferHandler<>> _handler;
};

/// A display for offers of one kind.
template <class TOffer>
class AOfferDisplay : public AOfferDisplay<> {
public:
    Ref<TOffer> OfferInstance() const { return Cast<TOffer>(BaseOffer()); }
    using AOfferDisplay<>::SetInstance;
    /// Shows the offer; none clears the display.
    void SetInstance(const Ref<TOffer>& offerInstance) { AOfferDisplay<>::SetInstance(Ref<IBaseOffer>(offerInstance)); }
    // An offer of a kind derived from TOffer, and none, are typed offers too.
    template <class TDerived>
        requires std::derived_from<TDerived, TOffer>
    void SetInstance(const Ref<TDerived>& offerInstance) {
        SetInstance(Ref<TOffer>(offerInstance));
    }
    void SetInstance(std::nullptr_t) { SetInstance(Ref<TOffer>()); }

protected:
    bool IsOfKind(const IBaseOffer& offer) const override { return dynamic_cast<const TOffer*>(&offer) != nullptr; }
    std::string KindName() const override { return ShortTypeName<TOffer>(); }
    /// The handler that pays for the shown offer: one of this display's kind of offer.
    Weak<AOfferHandler<TOffer>> Handler() const {
        return Weak<AOfferHandler<TOffer>>(dynamic_cast<AOfferHandler<TOffer>*>(AOfferDisplay<>::Handler().Get()));
    }
    Weak<AOfferHandler<>> FindHandler(const IBaseOffer& offer) const override {
        const Weak<OfferManager> offers = AGame::TryGetService<OfferManager>();
        if (!offers) return nullptr;
        const Weak<AOfferHandler<TOffer>> handler =
            offers->template TryGetPurchaseHandler<TOffer>(dynamic_cast<const TOffer*>(&offer));
        return Weak<AOfferHandler<>>(handler.Get());
    }
};

/// Feeds a display with the current offer of a provider, and follows the provider. ABaseOfferController<> takes any
/// provider; ABaseOfferController<TDefProvider, TOffer> providers of the kind TDefProvider whose offers are TOffers;
/// ABaseOfferController<TOffer> the providers of TOffers.
template <class TDefProvider = void, class TOffer = void>
class ABaseOfferController;

template <>
class ABaseOfferController<> : public AViewBehaviour {
    REFLECTED(ABaseOfferController);

public:
    virtual const Ref<ABaseOfferDefinitionProvider<>>& BaseOfferDefinitionProvider() const { return _OfferDefinition; }
    const Weak<AOfferDisplay<>>& Display() const { return _Display; }
    /// A provider of another kind is refused with an error.
    virtual void SetDefinition(const Ref<ABaseOfferDefinitionProvider<>>& provider);
    virtual void OnOfferStateChanged() { RefreshOffer(); }
    /// False without a current offer; for a currency price, whether the wallet holds each price.
    virtual bool HasEnoughCurrencyToBuy() const;

protected:
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;
    virtual void RefreshOffer();
    virtual bool IsOfKind(const ABaseOfferDefinitionProvider<>&) const { return true; }
    virtual std::string KindName() const { return "ABaseOfferDefinitionProvider"; }
    /// For controllers that choose the offer shown themselves.
    const Weak<AToggleableBehaviour>& OfferAvailableToggle() const { return _OfferAvailableToggle; }

private:
    void Listen(bool listen);

    Weak<AToggleableBehaviour> _OfferAvailableToggle;
    Ref<ABaseOfferDefinitionProvider<>> _OfferDefinition;
    Weak<AOfferDisplay<>> _Display;
};

/// A controller for providers of one kind whose offers are TOffers.
template <class TDefProvider, class TOffer>
class ABaseOfferController : public ABaseOfferController<> {
public:
    Ref<TDefProvider> OfferDefinition() const { return Cast<TDefProvider>(BaseOfferDefinitionProvider()); }
    /// The provider's current offer when it is a TOffer; or null.
    Ref<TOffer> CurrentOffer() const {
        const Ref<TDefProvider> provider = OfferDefinition();
        return provider ? Cast<TOffer>(provider->GetCurrentBaseOffer()) : nullptr;
    }
    using ABaseOfferController<>::SetDefinition;
    void SetDefinition(const Ref<TDefProvider>& offerDefinition) {
        ABaseOfferController<>::SetDefinition(Ref<ABaseOfferDefinitionProvider<>>(offerDefinition));
    }
    // A provider of a kind derived from TDefProvider, and none, are typed providers too.
    template <class TDerived>
        requires(std::derived_from<TDerived, TDefProvider> && !std::same_as<TDerived, TDefProvider>)
    void SetDefinition(const Ref<TDerived>& offerDefinition) {
        SetDefinition(Ref<TDefProvider>(offerDefinition));
    }
    void SetDefinition(std::nullptr_t) { SetDefinition(Ref<TDefProvider>()); }

protected:
    bool IsOfKind(const ABaseOfferDefinitionProvider<>& provider) const override {
        return dynamic_cast<const TDefProvider*>(&provider) != nullptr;
    }
    std::string KindName() const override { return ShortTypeName<TDefProvider>(); }
};

/// A controller for the providers of TOffers.
template <class TOffer>
class ABaseOfferController<TOffer, void> : public ABaseOfferController<ABaseOfferDefinitionProvider<TOffer>, TOffer> {};

}  // namespace Korrin
