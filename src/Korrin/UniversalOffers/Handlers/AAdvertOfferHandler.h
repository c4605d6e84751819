#pragma once

#include "Korrin/UniversalOffers/Handlers/AOfferHandler.h"

namespace Korrin::inline Adverts {
class IAds;
class IAdInfo;
}  // namespace Korrin::inline Adverts

namespace Korrin {

/// Sells Advert and AdvertVirtualCurrency offers for rewarded videos, one purchase at a time. An offer that needs
/// several videos counts them across purchases and is granted at the last; currency is checked before the first
/// video and again before the grant, and taken only after it.
class ABaseAdvertOfferHandler : public virtual AOfferHandler<> {
    REFLECTED(ABaseAdvertOfferHandler);

public:
    void Initialize() override;
    void Disable() override;
    bool IsCompatibleWith(const IBaseOffer* offer) const override;
    /// The caller hears Pending while the video runs; the grant comes later, as OfferPurchased.
    void TryPurchaseOffer(const Ref<IBaseOffer>& offer, Ref<PurchaseContext> context,
                          const PurchaseCallback& resultCallback) override;
    void PopulateDependencies(TypeSet& dependencies) const override;

    /// Forgets the running purchase.
    void CleanupPurchase();
    bool IsPurchaseRunning() const { return !_currentLocationID.empty(); }
    /// The running purchase; empty while idle.
    const OfferData& CurrentPurchase() const { return _currentOffer; }
    /// Real seconds after the running video has closed in which its completion still counts.
    float OnCloseDispatchDelay() const { return _OnCloseDispatchDelay; }
    void SetOnCloseDispatchDelay(float seconds) { _OnCloseDispatchDelay = seconds; }

protected:
    /// Starts the running purchase's payment. Shown: the context stays Pending. Not: it fails with VideoNotLoaded,
    /// and the caller clears the purchase.
    virtual bool TryToShowAd(const Ref<PurchaseContext>& context);
    void TryClaimReward(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context,
                        const PurchaseCallback& onClaimed) override = 0;

    using AOfferHandler<>::InvokeOfferPurchased;
    /// Counts one paid video for the running purchase, and grants it once the offer has had all of them.
    void InvokeOfferPurchased();

    Weak<IAds> _adsManager;

private:
    void OnChecked(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context,
                   const PurchaseCallback& resultCallback);
    void OnClaimed(const OfferData& purchase, const Ref<PurchaseContext>& claimed);
    void OnVideoCompleted(const std::string& locationID, const Ref<IAdInfo>& adInfo);
    void OnVideoVisibilityChanged(const std::string& locationID, bool visible);
    void OnVideoFailedToDisplay();
    /// Whether the wallet still covers an AdvertVirtualCurrency offer; the others need none.
    static bool CanAfford(const IBaseOffer& offer);

    float _OnCloseDispatchDelay = 0.5f;
    std::string _currentLocationID;
    OfferData _currentOffer;
};

/// The advert handler for offers of one kind; the game's handler implements the claim step. Its advert base is virtual,
/// so that the skip-it handler of a kind is also the advert handler of that kind.
template <class TOfferInstance>
class AAdvertOfferHandler : public virtual ABaseAdvertOfferHandler, public AOfferHandler<TOfferInstance> {};

}  // namespace Korrin
