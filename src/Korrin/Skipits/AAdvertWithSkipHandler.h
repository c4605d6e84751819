#pragma once

#include "Korrin/Skipits/SkipitsBubble.h"
#include "Korrin/UniversalOffers/Handlers/AAdvertOfferHandler.h"

namespace Korrin {

class SkipitsManager;

/// An advert handler whose videos a player may pay for with skip-its, as the skip-it service offers. A skip counts as
/// one watched video.
class ABaseAdvertWithSkipHandler : public ABaseAdvertOfferHandler {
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

    /// Spends one skip-it for the running purchase and completes it. False, and InsufficientFunds, without one.
    bool PayWithSkipit(const Ref<PurchaseContext>& context);

    Weak<SkipitsManager> _skipitsManager;

private:
    void OnBubbleAnswer(const Ref<PurchaseContext>& context, SkipitsBubbleController::Result result);
    bool IsRunning(const Ref<PurchaseContext>& context) const {
        return IsPurchaseRunning() && CurrentPurchase().Context == context;
    }
};

/// The skip-it advert handler for offers of one kind; the game's handler implements the claim step.
template <class TOfferInstance>
class AAdvertWithSkipHandler : public ABaseAdvertWithSkipHandler, public IOfferHandlerOf<TOfferInstance> {};

}  // namespace Korrin
