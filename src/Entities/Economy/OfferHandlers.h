#pragma once

#include "Entities/Economy/IOffer.h"
#include "Korrin/Skipits/AAdvertWithSkipHandler.h"
#include "Korrin/UniversalOffers/Handlers/AAdvertOfferHandler.h"
#include "Korrin/UniversalOffers/Handlers/ARealCurrencyOfferHandler.h"

// The framework's handlers, paying for the game's offers. Each claims the offer's reward in the one way the game
// does; the framework takes the price once that claim has succeeded.
namespace Entities {

/// Claims the game's offers for the handler it is mixed into. Another kind of offer fails as InvalidOfferType, and
/// is raised as a failed purchase.
template <class Base>
class WithOfferClaim : public Base {
protected:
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

/// Advert offers that skip-its may pay for instead. It is listed before AdvertOfferHandler, which then serves only the
/// offers that also cost currency. A player who chose the video in the skip-it prompt watches it, one who chose the
/// skip pays with a ticket; otherwise the skip-it service decides. A ticket is never spent on a reward that could not
/// be paid.
class AdvertWithSkipOfferHandler final : public WithOfferClaim<AAdvertWithSkipHandler<IOffer>> {
    REFLECTED(AdvertWithSkipOfferHandler);

public:
    bool IsCompatibleWith(const IBaseOffer* offer) const override { return IsPricedAs(offer, PricingType::Advert); }

protected:
    bool TryToShowAd(const Ref<PurchaseContext>& context) override;
    bool CanClaimReward(IBaseOffer& offer) override;
};

/// Offers sold by the store; the purchase listeners pay them when the store delivers.
class RealCurrencyOfferHandler final : public ARealCurrencyOfferHandler<IOffer> {
    REFLECTED(RealCurrencyOfferHandler);

protected:
    bool CanClaimReward(IBaseOffer& offer) const override;
};

}  // namespace Entities
