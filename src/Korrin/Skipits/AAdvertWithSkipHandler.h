#pragma once

#include "Korrin/Skipits/SkipitsBubble.h"
#include "Korrin/UniversalOffers/Handlers/AAdvertOfferHandler.h"

namespace Korrin {

class SkipitsManager;

/// An advert handler whose videos a player may pay for with skip-its, as the skip-it service offers. A skip counts as
/// one watched video.
class ABaseAdvertWithSkipHandler : public virtual ABaseAdvertOfferHandler {
    REFLECTED(ABaseAdvertWithSkipHandler);

public:
    void Initialize() override;
    void Disable() override;
    void PopulateDependencies(TypeSet& dependencies) const override;

protected:
    /// Asks in a bubble above the offer's display, skips at once, or shows the video.
    bool TryToShowAd(const Ref<PurchaseContext>& context) override;
    /// Where the bubble points: the object of the display that started the purchase, or none, and then nobody is asked.
    virtual SceneObject* BubbleTarget(const PurchaseContext& context) const;

    /// Whether the offer's reward could be paid in full now. A skip-it that would complete a purchase is spent only
    /// then, since a refused claim does not give it back.
    virtual bool CanClaimReward(IBaseOffer& offer) { return true; }
    /// Spends one skip-it for the running purchase, counting as one of its videos. False, and the reason, when none
    /// is held (InsufficientFunds), or when this skip would complete the purchase and its reward could not be paid
    /// (ClaimingRewardFailed); nothing is spent then.
    bool PayWithSkipit(const Ref<PurchaseContext>& context);

    Weak<SkipitsManager> _skipitsManager;

private:
    /// Whether one more video completes the running purchase.
    bool IsLastVideo() const;
    void OnBubbleAnswer(const Ref<PurchaseContext>& context, SkipitsBubbleController::Result result);
    bool IsRunning(const Ref<PurchaseContext>& context) const {
        return IsPurchaseRunning() && CurrentPurchase().Context() == context;
    }
};

/// The skip-it advert handler for offers of one kind; the game's handler implements the claim step.
template <class TOfferInstance>
class AAdvertWithSkipHandler : public ABaseAdvertWithSkipHandler, public AAdvertOfferHandler<TOfferInstance> {};

}  // namespace Korrin
