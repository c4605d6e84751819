#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Signals/Promise.h"
#include "Engine/Signals/Signal.h"
#include "Korrin/Prelude.h"

// What an ad network offers, one interface for each format. "Loaded" means that an ad can be shown at once. A location
// id names the place in the game that asked. An empty unit id stands for the format's own unit.

namespace Korrin::inline Adverts {

/// The full-screen ad that is being shown.
enum class AdsContext { None, RewardedVideo, RewardedInterstitial, Interstitial, OfferWall };
enum class BannerPosition { None, All, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class BannerSize { Undefined, Small, Normal, Large, Smart };

/// What a format knows about one ad.
class IAdInfo : public virtual Object {
public:
    virtual std::string AdUnitIdentifier() const = 0;
    virtual std::string AdFormat() const = 0;
    virtual std::string NetworkName() const = 0;
    virtual double Revenue() const = 0;
    virtual std::string RevenuePrecision() const = 0;
    /// It was shown in place of another format.
    virtual bool IsFallbackAd() const { return false; }
    /// Labelled fields, each followed by the divider.
    virtual std::string PrintInfo(std::string_view divider) const = 0;
    /// The same, written on to the end of builder when one is given; answers all that builder then holds.
    std::string PrintInfo(std::string_view divider, std::string* builder) const {
        if (!builder) return PrintInfo(divider);
        *builder += PrintInfo(divider);
        return *builder;
    }
};

/// The same as a plain record, for adapters.
struct AdInfo {
    AdInfo() = default;
    AdInfo(Ref<Object> originalInfo, std::string adUnitIdentifier, std::string adFormat, std::string networkName,
           std::string creativeIdentifier, double revenue, std::string revenuePrecision)
        : AdUnitIdentifier(std::move(adUnitIdentifier)),
          AdFormat(std::move(adFormat)),
          NetworkName(std::move(networkName)),
          CreativeIdentifier(std::move(creativeIdentifier)),
          Revenue(revenue),
          RevenuePrecision(std::move(revenuePrecision)),
          OriginalInfo(std::move(originalInfo)) {}

    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string CreativeIdentifier;
    double Revenue = 0;
    std::string RevenuePrecision;
    /// The network's own description of the ad.
    Ref<Object> OriginalInfo;
};

/// One balance that an offer wall reports.
struct OfferWallCurrencyUpdate {
    std::string CurrencyID;
    int64_t Change = 0;
    int64_t Total = 0;
};
using OfferWallCurrencyUpdates = std::vector<OfferWallCurrencyUpdate>;

/// A format that covers the screen.
class IAd : public virtual Object {
public:
    virtual bool IsVisible() const = 0;
    virtual bool IsLoaded(std::string_view adUnitId = {}) const = 0;

    /// Whenever IsLoaded may have changed.
    Signal<bool> OnLoadedChangeSignal;
};

/// An ad for the moment at which the game comes to the front.
class IAppOpenAds : public virtual IAd {
public:
    virtual void Load(std::string_view adUnitId = {}) = 0;
    virtual bool ShowIfReady(std::string_view adUnitId = {}) = 0;

    Signal<bool> OnVisibleChangeSignal;
    Signal<Ref<IAdInfo>> OnFailedToDisplaySignal;
};

/// A strip at an edge of the screen.
class IBannerAds : public virtual Object {
public:
    virtual bool ShowIfReady(BannerPosition position, BannerSize size) = 0;
    virtual void Hide(BannerPosition position) = 0;
    virtual bool IsLoaded(BannerPosition position, BannerSize size) const = 0;
    virtual void Preload(BannerPosition position, BannerSize size) = 0;
    virtual void DestroyBanner() = 0;
    /// Asked to show, and not hidden since.
    virtual bool IsSetToVisible() const = 0;

    Signal<bool> OnSetToVisibleChangeSignal;
};

/// An ad between two parts of the game.
class IInterstitialAds : public virtual IAd {
public:
    virtual void Load(std::string_view adUnitId = {}) = 0;
    virtual bool ShowIfReady(std::string_view adUnitId = {}) = 0;
    /// A format that cannot do this throws.
    virtual void LoadAndShow(std::string_view adTag = {}) = 0;
    /// Null unless an ad is loaded.
    virtual Ref<IAdInfo> TryGetCurrentAdInfo(std::string_view adUnitId = {}) const = 0;

    Signal<bool, Ref<IAdInfo>> OnVisibleChangeSignal;
    Signal<Ref<IAdInfo>> OnFailedToDisplaySignal;
};

/// A page of tasks that pay in a currency of the wall's own.
class IOfferWallAds : public virtual IAd {
public:
    virtual std::optional<std::string> CurrentPlacementID() const = 0;
    virtual bool ShowIfReady(const std::string& placementID) = 0;
    virtual Ref<Promise<OfferWallCurrencyUpdates>> GetCurrencyUpdate() = 0;

    Signal<bool> OnVisibleChangeSignal;
    /// The balances, and the custom wallet that mirrors them.
    Signal<OfferWallCurrencyUpdates, std::string> OnOfferWallCurrencyChangeSignal;
};

/// An ad in a window.
class IPopupAds : public virtual Object {
public:
    virtual void Load(std::string_view adTag = {}) = 0;
    virtual bool ShowIfReady(const std::string& source, std::string_view adTag = {}) = 0;
    virtual void LoadAndShow(const std::string& source, std::string_view adTag = {}) = 0;
    virtual bool IsLoaded(std::string_view adTag = {}) const = 0;

    Signal<bool> OnLoadedChangeSignal;
    Signal<> OnPopupClosedSignal;
};

/// An ad that the player chooses to watch for a reward. The signals carry back the location that asked.
class IRewardedAds : public virtual IAd {
public:
    virtual void Load(std::string_view adUnitId = {}) = 0;
    virtual bool ShowIfReady(const std::string& uniqueLocationID, std::string_view adUnitId = {}) = 0;
    /// Null unless an ad is loaded.
    virtual Ref<IAdInfo> TryGetCurrentAdInfo(std::string_view adUnitId = {}) const = 0;

    Signal<std::string, Ref<IAdInfo>> OnWatchCompletedSignal;
    Signal<std::string, bool> OnVisibleChangeSignal;
    Signal<std::string, Ref<IAdInfo>> OnFailedToDisplaySignal;
};

/// Tells a rewarded video from a rewarded interstitial.
class IRewardedVideoAds : public virtual IRewardedAds {};
/// Tells a rewarded interstitial from a rewarded video.
class IRewardedInterstitialAds : public virtual IRewardedAds {};

/// A format that wants to know where the service showed its ads.
class IOnAdShownListener : public virtual Object {
public:
    virtual void OnAdShown(const std::string& placementID) = 0;
};

}  // namespace Korrin::inline Adverts
