#pragma once

#include "Korrin/Adverts/AAdsManager.h"

namespace Korrin::inline Adverts::inline Managers {

/// Applies remove-ads and the ads context, and leaves to its subclass which network is asked.
class BaseAdsManager : public AAdsManager {
    REFLECTED(BaseAdsManager);

public:
    enum class AdType { Interstitial, RewardedVideo, RewardedInterstitial, Popup, OfferWall, AppOpen };

    // Neither flag is saved, and setting one announces it even if it has not changed.
    bool HasRemoveAds() const override { return _hasRemoveAds || ForceRemoveAds(); }
    void SetHasRemoveAds(bool owned) override;
    bool ForceRemoveAds() const override { return _forceRemoveAds; }
    void SetForceRemoveAds(bool forced) override;

    bool IsAppOpenReady() const override { return !HasRemoveAds() && IsLiveAppOpenReady(); }
    bool IsInterstitialReady() const override { return !HasRemoveAds() && IsLiveInterstitialReady(); }
    bool IsRewardedInterstitialReady() const override;
    bool IsRewardedVideoReady() const override;
    bool IsOfferWallReady() const override;
    bool IsBannerReady(BannerPosition position, BannerSize size) const override;
    // Seeing an ad is never refused: remove-ads does not take down what is already up.
    bool IsAppOpenVisible() const override { return IsLiveAppOpenVisible(); }
    bool IsInterstitialVisible() const override { return IsLiveInterstitialVisible(); }
    bool IsRewardedInterstitialVisible() const override { return IsLiveRewardedInterstitialVisible(); }
    bool IsRewardedVideoVisible() const override { return IsLiveRewardedVideoVisible(); }
    bool IsOfferWallVisible() const override { return IsLiveOfferWallVisible(); }
    bool IsBannerSetToVisible() const override { return IsLiveBannerSetToVisible(); }

    bool ShowInterstitialIfReady(const std::string& placementID, bool ignoreRemoveAds = false) override;
    bool ShowRewardedInterstitialIfReady(const std::string& placementID) override;
    bool ShowRewardedVideoIfReady(const std::string& placementID) override;
    bool ShowOfferWallIfReady(const std::string& placementID) override;
    bool ShowAppOpenIfReady(const std::string& placementID) override;
    bool ShowBannerIfReady(BannerPosition position, BannerSize size) override;
    void HideBanner(BannerPosition position) override { HideLiveBanner(position); }
    void DestroyBanner() override { DestroyLiveBanner(); }
    Ref<Promise<OfferWallCurrencyUpdates>> GetOfferWallCurrencyUpdate() override {
        return GetLiveOfferWallCurrencyUpdate();
    }

    /// Whether a network has an interstitial, remove-ads or not.
    virtual bool IsLiveInterstitialReady() const = 0;

    // Each mutes or unmutes first, as its format is authored.
    void OnRewardedVideoVisibleChange(const std::string& uniqueVideoID, bool visible) override;
    void OnRewardedInterstitialVisibleChange(const std::string& uniqueVideoID, bool visible) override;
    void OnInterstitialVisibleChange(bool visible, const Ref<IAdInfo>& adInfo) override;
    void OnOfferWallVisibleChange(bool visible) override;
    void OnAppOpenVisibleChange(bool visible) override;

    // Called around each ad whose format is authored to mute.
    virtual void MuteSoundsAndMusic() {}
    virtual void UnmuteSoundsAndMusic() {}

protected:
    Task<> LoadRoutine(ProgressCallback progress) override { co_return; }

    virtual bool IsLiveAppOpenReady() const = 0;
    virtual bool IsLiveRewardedInterstitialReady() const = 0;
    virtual bool IsLiveRewardedVideoReady() const = 0;
    virtual bool IsLiveOfferWallReady() const = 0;
    virtual bool IsLiveBannerReady(BannerPosition position, BannerSize size) const = 0;
    virtual bool IsLiveAppOpenVisible() const = 0;
    virtual bool IsLiveInterstitialVisible() const = 0;
    virtual bool IsLiveRewardedInterstitialVisible() const = 0;
    virtual bool IsLiveRewardedVideoVisible() const = 0;
    virtual bool IsLiveOfferWallVisible() const = 0;
    virtual bool IsLiveBannerSetToVisible() const = 0;
    virtual bool ShowLiveAppOpenIfReady(const std::string& placementID) = 0;
    virtual bool ShowLiveInterstitialIfReady(const std::string& placementID) = 0;
    virtual bool ShowLiveRewardedVideoIfReady(const std::string& placementID) = 0;
    virtual bool ShowLiveRewardedInterstitialIfReady(const std::string& placementID) = 0;
    virtual bool ShowLiveOfferWallIfReady(const std::string& placementID) = 0;
    virtual bool ShowLiveBannerIfReady(BannerPosition position, BannerSize size) = 0;
    virtual Ref<Promise<OfferWallCurrencyUpdates>> GetLiveOfferWallCurrencyUpdate() = 0;
    virtual void HideLiveBanner(BannerPosition position) = 0;
    virtual void DestroyLiveBanner() = 0;

    /// Tells crash reports which ad is about to show, and shows it; without a format, tells them none.
    template <class Format, class... Placement>
    static bool ShowWithAdInfo(Format* ads, const Placement&... placementID) {
        if (!ads) {
            SetCurrentAdInfo(nullptr);
            return false;
        }
        if (const Ref<IAdInfo> info = ads->TryGetCurrentAdInfo()) SetCurrentAdInfo(info.Get());
        return ads->ShowIfReady(placementID...);
    }

    /// Listens to the formats that the network offers at this moment; a missing network gives nothing to hear.
    void LinkAdvertSignals(const AAdverts* network);
    static void NotifyListenerOnAdvertType(const AAdverts* network, AdType adType, const std::string& placementID);

    Weak<AAdverts> _MockAdverts;

private:
    using ShowLive = bool (BaseAdsManager::*)(const std::string&);

    bool IsWithdrawn(bool turnedOff) const { return turnedOff && HasRemoveAds(); }
    bool ShowInContext(AdsContext context, ShowLive show, const std::string& placementID);
    void Mute(bool wanted, bool visible);

    bool _MuteOnRewardedVideo = true;
    bool _MuteOnRewardedInterstitial = true;
    bool _MuteOnAppOpen = true;
    bool _MuteOnInterstitial = true;
    bool _MuteOnOfferWall = true;
    bool _hasRemoveAds = false;
    bool _forceRemoveAds = false;
};

}  // namespace Korrin::inline Adverts::inline Managers
