#pragma once

#include "Korrin/Adverts/AAdverts.h"
#include "Korrin/Adverts/DirectSdk/IDirectAdsSdk.h"
#include "Korrin/Data/Variables/Variables.h"
#include "Korrin/Utils/Tasks/Routine.h"

namespace Korrin {

/// What the second ad service tells of one ad. Its format always reads "RewardedVideo".
class DirectSdkAdInfo final : public IAdInfo {
public:
    explicit DirectSdkAdInfo(DirectAdResponseInfo originalInfo, std::optional<DirectAdValue> adValue = {})
        : OriginalInfo(std::move(originalInfo)), AdValue(std::move(adValue)) {}

    std::string AdUnitIdentifier() const override { return OriginalInfo.ResponseId; }
    std::string AdFormat() const override { return "RewardedVideo"; }
    std::string NetworkName() const override { return OriginalInfo.MediationAdapterClassName; }
    std::string CreativeIdentifier() const { return OriginalInfo.AdSourceInstanceId; }
    /// The service's value, unscaled.
    double Revenue() const override { return AdValue ? static_cast<double>(AdValue->Value) : 0; }
    std::string RevenuePrecision() const override { return AdValue ? AdValue->Precision : "N/A"; }
    std::string PrintInfo(std::string_view divider) const override;

    const DirectAdResponseInfo OriginalInfo;
    const std::optional<DirectAdValue> AdValue;
};

/// The second ad service as a network: it starts the service, and then the formats on its object.
class DirectSdkAdverts final : public AAdverts {
    REFLECTED(DirectSdkAdverts);

public:
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    /// Nothing without a variable.
    std::optional<std::string> CustomUserID() const;
    const std::string& UserIdExtraKeyName() const { return _UserIdExtraKeyName; }
    /// For a debugging control.
    void ShowAdInspector();

    Signal<> OnInitialized;

private:
    static IDirectAdsSdk& Sdk() { return *IDirectAdsSdk::Installed(); }
    void OnFirstFrame() override;
    void HandleInitComplete();

    bool _InitializeOnStart = false;
    Ref<AVariable<std::string>> _CustomUserID;
    std::string _UserIdExtraKeyName = "UserID";
    bool _isInitialized = false;
};

/// Keeps one ad of the second service loaded for its unit: at initialisation, after every close or failed show, and
/// after a failed load with a delay of game time that doubles from 2 to 64 seconds.
class ADirectSdkFormat : public Component, public virtual IAd {
    REFLECTED(ADirectSdkFormat);

public:
    void Initialize();
    bool Initialized() const { return _initialized; }
    bool IsVisible() const final { return _isVisible; }
    bool IsLoaded(std::string_view = {}) const final { return _initialized && _ad && _ad->CanShowAd(); }
    /// The test unit while the ads service is in developer mode and this is allowed, else the production unit.
    std::string GetAdUnitId() const;

    Signal<Ref<IAdInfo>> OnRevenuePayedSignal;

protected:
    explicit ADirectSdkFormat(DirectAdFormat format) : _format(format) {}

    /// Runs the guards first, so that a load during a show leaves the ad on the screen alone.
    void LoadAd(const std::string& adUnitId);
    void ShowAd(std::function<void()> rewardEarned);
    Ref<IAdInfo> CurrentAdInfo() const;
    /// The held ad's, even once it can no longer be shown: what a failed show reports.
    Ref<IAdInfo> HeldAdInfo() const;
    void AutoLoad();
    void ReloadAfterRefusal(bool allowed);
    std::string_view Name() const;
    std::string_view AdName() const { return _format == DirectAdFormat::Rewarded ? "Video" : "Interstitial"; }

    virtual void OnOpened() = 0;
    virtual void OnClosed() = 0;
    virtual void OnFailed(const DirectAdError& error) = 0;

    bool _TryLoadOnFailedShowRequest = true;
    bool _isVisible = false;
    std::string _adUnitId;  ///< Of the last load.
    Ref<IAdInfo> _shownAdInfo;

private:
    static IDirectAdsSdk& Sdk() { return *IDirectAdsSdk::Installed(); }
    void OnDestroy() override;
    /// Waits that many seconds of game time first.
    Task<> DelayedInit(float seconds);
    void Initialize_Internal();
    void HandleAdLoad(const Ref<IDirectAd>& ad, const std::optional<DirectAdError>& error);
    void HandlePaid(const DirectAdValue& value);
    void HandleOpened();
    /// Lets go of the held ad, which is heard no more.
    void DisposeAd();

    std::string _AdUnitId;
    bool _UseTestIdsWhenIsDeveloper = true;
    std::string _AndroidTestAdUnitId;  ///< Empty: no unit is built in.
    std::string _IOSTestAdUnitId;
    float _InitDelay = 0;  ///< Seconds of game time.
    bool _AutoLoad = true;
    DirectAdFormat _format;
    bool _initialized = false;
    Ref<IDirectAd> _ad;
    bool _loadingAd = false;
    int _retryAttempt = 0;
    Routine _delayedAutoLoadRoutine;
};

/// Interstitials of the second service.
class DirectSdkInterstitialAds final : public ADirectSdkFormat, public IInterstitialAds {
    REFLECTED(DirectSdkInterstitialAds);

public:
    DirectSdkInterstitialAds() : ADirectSdkFormat(DirectAdFormat::Interstitial) {}

    void Load(std::string_view = {}) override { LoadAd(GetAdUnitId()); }
    bool ShowIfReady(std::string_view = {}) override;
    void LoadAndShow(std::string_view = {}) override;
    Ref<IAdInfo> TryGetCurrentAdInfo(std::string_view = {}) const override { return CurrentAdInfo(); }

private:
    void OnOpened() override { SetVisible(true); }
    void OnClosed() override;
    void OnFailed(const DirectAdError& error) override;
    void SetVisible(bool visible);
};

/// Rewarded videos of the second service. A watch is reported once, when the service says that the reward was
/// earned: a video closed before that pays nothing.
class DirectSdkRewardedVideoAds final : public ADirectSdkFormat, public IRewardedVideoAds {
    REFLECTED(DirectSdkRewardedVideoAds);

public:
    DirectSdkRewardedVideoAds() : ADirectSdkFormat(DirectAdFormat::Rewarded) {}

    void Load(std::string_view = {}) override { LoadAd(GetAdUnitId()); }
    bool ShowIfReady(const std::string& uniqueVideoID, std::string_view = {}) override;
    Ref<IAdInfo> TryGetCurrentAdInfo(std::string_view = {}) const override { return CurrentAdInfo(); }
    const std::optional<std::string>& WatchingVideo() const { return _watchingVideo; }

private:
    void OnOpened() override { SetVisible(true); }
    void OnClosed() override;
    void OnFailed(const DirectAdError& error) override;
    void SetVisible(bool visible);
    /// The one report of a watch: for the show of that location, whatever has happened since.
    void HandleRewardEarned(const std::string& location);

    std::optional<std::string> _watchingVideo;
};

}  // namespace Korrin
