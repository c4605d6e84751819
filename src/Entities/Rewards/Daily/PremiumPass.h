#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Purchasing/PurchaseRewardResolvers.h"
#include "Korrin/UniversalOffers/PurchaseContext.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {
class AOfferDisplay;
class CurrencyDisplay;
class IBaseOffer;
}  // namespace Korrin

// How the daily pass's premium track is sold: an offer in the pass's window, bought through the store.
namespace Entities {

/// While the pass's window shows the premium offer, unlocks the premium track as soon as that offer is bought, so that
/// the days change under the player's eyes; and shows the currency that the offer pays, if it pays any.
class PremiumDailyRewardOfferListener final : public AViewBehaviour {
    REFLECTED(PremiumDailyRewardOfferListener);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context);
    /// The offer listened for: the one that the display showed, or shows now.
    Ref<IBaseOffer> Offer() const;

    Weak<AOfferDisplay> _OfferDisplay;
    Weak<CurrencyDisplay> _CurrencyDisplay;

    Ref<IBaseOffer> _offer;
};

/// Unlocks the premium track when the store delivers its product, whether or not the window is still open: a purchase
/// that the store delivers again at the next start is paid then. Without the pass the purchase stays with the store.
class PremiumDailyRewardsPurchaseResolver final : public RewardlessPurchaseResolver {
    REFLECTED(PremiumDailyRewardsPurchaseResolver);

protected:
    bool ApplyReward(const Ref<StoreProduct>& product) override;
};

}  // namespace Entities
