#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Rewards/Claiming/RewardClaimer.h"
#include "Korrin/Rewards/Generators/ARewardPreset.h"
#include "Korrin/UniversalOffers/PurchaseContext.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {
class CurrencyDisplay;
class IBaseOffer;
}  // namespace Korrin

// How the daily pass's premium track is sold: an offer in the pass's window, bought through the store, whose reward
// unlocks the week.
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

    Weak<AOfferDisplay<>> _OfferDisplay;
    Weak<CurrencyDisplay> _CurrencyDisplay;

    Ref<IBaseOffer> _offer;
};

/// This week's premium track, as a reward: the premium offer pays it when the store delivers the purchase, whether or
/// not the window is still open, and again at the next start for a purchase that the store delivers again.
class PremiumDailyRewardsRewardInstance final : public ARewardInstance {
    REFLECTED(PremiumDailyRewardsRewardInstance);

public:
    Ref<IRewardInstance> GetCopy(bool deepCopy = false) const override;
    void PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const override;
};

/// Puts the premium track into an offer's reward.
class PremiumDailyRewardsRewardPreset final : public ARewardPreset {
    REFLECTED(PremiumDailyRewardsRewardPreset);

public:
    Ref<IRewardInstance> TryGenerateReward(bool, const GeneratorContext&) override {
        return New<PremiumDailyRewardsRewardInstance>();
    }
};

/// Unlocks the premium track. Without the pass it claims nothing, so that the store keeps the purchase for later.
class PremiumDailyRewardsRewardClaimer final : public ARewardClaimer<PremiumDailyRewardsRewardInstance> {
    REFLECTED(PremiumDailyRewardsRewardClaimer);

public:
    /// It holds nothing to let go of.
    void Dispose() override {}

protected:
    bool CanClaim(const PremiumDailyRewardsRewardInstance& reward) const override;
    bool Claim(PremiumDailyRewardsRewardInstance& reward, ClaimResultContext& context) override;
};

}  // namespace Entities
