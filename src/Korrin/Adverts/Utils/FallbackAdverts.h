#pragma once

#include <optional>

#include "Korrin/Adverts/AAdverts.h"
#include "Korrin/Utils/Tasks/Routine.h"

namespace Korrin::inline Adverts {
class IAds;
}  // namespace Korrin::inline Adverts

namespace Korrin::inline Adverts::inline Utils {

/// What an interstitial that stood in for a rewarded video tells of itself.
class FallbackAdsInfo final : public IAdInfo {
public:
    explicit FallbackAdsInfo(Ref<IAdInfo> originalAdInfo) : _originalAdInfo(std::move(originalAdInfo)) {}

    std::string AdUnitIdentifier() const override { return _originalAdInfo ? _originalAdInfo->AdUnitIdentifier() : ""; }
    std::string AdFormat() const override { return _originalAdInfo ? _originalAdInfo->AdFormat() : ""; }
    std::string NetworkName() const override { return _originalAdInfo ? _originalAdInfo->NetworkName() : ""; }
    double Revenue() const override { return _originalAdInfo ? _originalAdInfo->Revenue() : 0; }
    std::string RevenuePrecision() const override { return _originalAdInfo ? _originalAdInfo->RevenuePrecision() : ""; }
    bool IsFallbackAd() const override { return true; }
    using IAdInfo::PrintInfo;
    std::string PrintInfo(std::string_view divider) const override;

private:
    Ref<IAdInfo> _originalAdInfo;
};

/// The network whose one format lets an interstitial stand in for a rewarded video that no network has.
class FallbackAdverts final : public AAdverts {
    REFLECTED(FallbackAdverts);

public:
    Task<> Load(ProgressCallback progressCallback) override;
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    Signal<> OnInitialized;

private:
    bool _InitializeOnLoad = false;
    bool _isInitialized = false;
};

/// A rewarded video that is an interstitial. Once the ads service has had no rewarded video for a countdown of game
/// time, and has an interstitial, it reports itself loaded; shown, it has the service show that interstitial, even to a
/// player without ads; and the watch is complete when the interstitial that it asked for has been on the screen and
/// closes, however it closed. For a player with remove-ads it is loaded whenever a network has an interstitial.
class RewardedVideoInterstitialFallback final : public Component, public IRewardedVideoAds {
    REFLECTED(RewardedVideoInterstitialFallback);

public:
    /// Links it to the ads service as soon as that is there.
    void Initialize();
    const std::string& ADUnitId() const { return _adUnitId; }
    void SetADUnitId(std::string unit) { _adUnitId = std::move(unit); }

    void Load(std::string_view = {}) override {}
    bool IsLoaded(std::string_view adUnitId = {}) const override;
    bool ShowIfReady(const std::string& location, std::string_view adUnitId = {}) override;
    Ref<IAdInfo> TryGetCurrentAdInfo(std::string_view = {}) const override { return nullptr; }
    bool IsVisible() const override { return _isVisible; }
    /// Whether the service could show an interstitial, remove-ads or not. The service's own unit is asked.
    bool IsInterstitialLoaded(std::string_view adUnitId = {}) const;
    bool IsFallbackReady() const { return _fallbackReady; }

    /// Never raised: an interstitial's revenue is the interstitial's.
    Signal<Ref<IAdInfo>> OnRevenuePayedSignal;

    /// Follows the ads service's videos and interstitials, once the service is up.
    void Initialize_Internal(Weak<IAds> ads);
    // What it hears from the ads service.
    void HandleRewardedVideoAvailabilityChange(bool available);
    void HandleInterstitialLoaded(bool available);
    void HandleInterstitialVisibleChange(bool visible, const Ref<IAdInfo>& adInfo);
    void HandleInterstitialFailedToDisplay(const Ref<IAdInfo>& adInfo);

private:
    void OnDestroy() override;
    void SetIsVisible(bool visible);
    std::string Location() const { return _watchingVideo.value_or(""); }

    Task<> ActivationCountdownRoutine(float seconds, CancellationToken token);
    void ActivateFallback();

    bool _FallbackEnabled = true;
    float _ActivationCountdownTime = 10;  ///< Seconds of game time.
    std::string _adUnitId;
    std::optional<std::string> _watchingVideo;
    bool _interstitialShown = false;  ///< The interstitial of this watch has been on the screen.
    bool _initialized = false;
    bool _fallbackReady = false;
    bool _hasCountdown = false;  ///< Kept when the countdown runs out, until video is available again.
    Routine _countdownRoutine;
    bool _isVisible = false;
};

}  // namespace Korrin::inline Adverts::inline Utils
