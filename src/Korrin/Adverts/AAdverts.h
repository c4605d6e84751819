#pragma once

#include "Engine/Scene/Component.h"
#include "Korrin/Adverts/AdFormats.h"
#include "Korrin/Loader/ILoadable.h"

namespace Korrin::inline Adverts {

/// One ad network. Its formats are components on the same object; switching one off hides it from every manager.
class AAdverts : public Component {
    REFLECTED(AAdverts);

public:
    IBannerAds* Banner() const { return _banner.IfEnabled(); }
    IPopupAds* Popup() const { return _popup.IfEnabled(); }
    IInterstitialAds* Interstitial() const { return _interstitial.IfEnabled(); }
    IRewardedVideoAds* RewardedVideo() const { return _rewardedVideo.IfEnabled(); }
    IRewardedInterstitialAds* RewardedInterstitial() const { return _rewardedInterstitial.IfEnabled(); }
    IOfferWallAds* OfferWall() const { return _offerWall.IfEnabled(); }
    IAppOpenAds* AppOpen() const { return _appOpen.IfEnabled(); }

    /// The ads manager calls it; the start-up loader does not.
    virtual Task<> Load(ProgressCallback progressCallback) { co_return; }

protected:
    /// Each network is a kind of its own.
    AAdverts() = default;

    /// A format, and the same object as a component.
    template <class Format>
    struct Slot {
        void FindOn(const SceneObject& object) {
            Ads = object.GetComponent<Format>();
            AsComponent = Cast<Component>(Ads);
        }
        Format* IfEnabled() const { return AsComponent && AsComponent->Enabled() ? Ads.Get() : nullptr; }

        Weak<Format> Ads;
        Weak<Component> AsComponent;
    };

    void OnWake() override;
    void OnDestroy() override;

    Slot<IBannerAds> _banner;
    Slot<IInterstitialAds> _interstitial;
    Slot<IPopupAds> _popup;
    Slot<IRewardedVideoAds> _rewardedVideo;
    Slot<IRewardedInterstitialAds> _rewardedInterstitial;
    Slot<IOfferWallAds> _offerWall;
    Slot<IAppOpenAds> _appOpen;

private:
    bool _SetDontDestroyOnLoad = true;
};

}  // namespace Korrin::inline Adverts
