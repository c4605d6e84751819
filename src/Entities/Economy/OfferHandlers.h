#pragma once

#include "Entities/Economy/IOffer.h"
#include "Korrin/UniversalOffers/Handlers/AAdvertOfferHandler.h"
#include "Korrin/UniversalOffers/Handlers/ARealCurrencyOfferHandler.h"

namespace Korrin {
class SkipitsManager;
}  // namespace Korrin

// The framework's handlers, paying for the game's offers. Each claims the offer's reward in the one way the game
// does; the framework takes the price once that claim has succeeded.
namespace Entities {

/// Claims the game's offers for the handler it is mixed into. Another kind of offer fails as InvalidOfferType, and
/// is raised as a failed purchase.
template <class Base>
class WithOfferClaim : public Base {
public:
    void TryClaimReward(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context,
                        const PurchaseCallback& onClaimed) override {
        if (const Ref<IOffer> typed = Cast<IOffer>(offer)) {
            ClaimOffer(*typed, context, onClaimed);
            return;
        }
        context->SetFailed(OfferPurchaseFailureReason::InvalidOfferType);
        onClaimed(context);
        this->OfferPurchaseFailed.Dispatch(offer, context);
    }

private:
    static void ClaimOffer(IOffer& offer, const Ref<PurchaseContext>& context, const PurchaseCallback& onClaimed);
};

/// Free offers.
class FreeCurrencyOfferHandler final : public WithOfferClaim<AFreeCurrencyOfferHandler<IOffer>> {
    REFLECTED(FreeCurrencyOfferHandler);
};

/// Offers paid for in units of an int variable.
class VariableOfferHandler final : public WithOfferClaim<AVariableOfferHandler<IOffer>> {
    REFLECTED(VariableOfferHandler);
};

/// Offers paid for in the game's currencies.
class VirtualCurrencyOfferHandler final : public WithOfferClaim<AVirtualCurrencyOfferHandler<IOffer>> {
    REFLECTED(VirtualCurrencyOfferHandler);
};

/// Offers paid for by watching rewarded videos, alone or with currency.
class AdvertOfferHandler final : public WithOfferClaim<AAdvertOfferHandler<IOffer>> {
    REFLECTED(AdvertOfferHandler);
};

/// Advert offers that a skip-it may pay for instead of the video. It is listed before AdvertOfferHandler, which then
/// serves only the offers that also cost currency. A player who chose the video in the skip-it prompt watches it;
/// otherwise a held skip-it pays at once, and without one the video plays. One purchase runs at a time.
class AdvertWithSkipOfferHandler final : public AOfferHandler<IOffer> {
    REFLECTED(AdvertWithSkipOfferHandler);

public:
    void Initialize() override;
    void Disable() override;
    bool IsCompatibleWith(const IBaseOffer* offer) const override { return IsPricedAs(offer, PricingType::Advert); }
    /// A shown video answers Success at once, and the grant follows its completion as OfferPurchased. A skip-it grants
    /// within the call and answers only through OfferPurchased; the caller hears only of a failure.
    void TryPurchaseOffer(const Ref<IBaseOffer>& offer, Ref<PurchaseContext> context,
                          const PurchaseCallback& resultCallback) override;
    void PopulateDependencies(TypeSet& dependencies) const override;

    bool IsPurchaseRunning() const { return !_currentLocationID.empty(); }
    /// Seconds of game time after the running video has closed in which its completion still counts.
    float OnCloseDispatchDelay() const { return _OnCloseDispatchDelay; }

    /// Another kind of offer fails as InvalidOfferType; unlike the simple handlers, it is not raised as a failure.
    void TryClaimReward(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context,
                        const PurchaseCallback& onClaimed) override;

private:
    void OnChecked(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context,
                   const PurchaseCallback& resultCallback);
    bool PaysWithSkipit(const IBaseOffer& offer) const;
    /// False, and the context failed, when nothing was paid.
    bool TryShowAdvert(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context);
    bool TryPayWithSkipit(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context);
    /// Whether the running purchase has had every video that its offer asks for.
    bool IsLastVideo() const;
    void OnVideoCompleted(const std::string& locationID, const Ref<IAdInfo>& adInfo);
    void OnVideoVisibilityChanged(const std::string& locationID, bool visible);
    void OnVideoFailedToDisplay();
    void OnAvailabilityChanged(bool) { InvokeStateChanged(); }
    void Begin(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context);
    void CleanupPurchase();

    float _OnCloseDispatchDelay = 0.5f;
    Weak<IAds> _adsManager;
    OfferData _currentOffer;
    Weak<SkipitsManager> _skipitsManager;
    std::string _currentLocationID;
};

/// Offers sold by the store; the purchase listeners pay them when the store delivers.
class RealCurrencyOfferHandler final : public ARealCurrencyOfferHandler<IOffer> {
    REFLECTED(RealCurrencyOfferHandler);

protected:
    bool CanClaimReward(IBaseOffer& offer) const override;
};

}  // namespace Entities
