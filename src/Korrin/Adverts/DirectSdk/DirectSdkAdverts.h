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
    /// Of an ad that failed to load or show: the error tells nothing of the ad, and is not kept.
    DirectSdkAdInfo(DirectAdResponseInfo originalInfo, const DirectAdError&)
        : DirectSdkAdInfo(std::move(originalInfo)) {}

    std::string AdUnitIdentifier() const override { return OriginalInfo.ResponseId; }
    std::string AdFormat() const override { return "RewardedVideo"; }
    std::string NetworkName() const override { return OriginalInfo.MediationAdapterClassName; }
    std::string CreativeIdentifier() const { return OriginalInfo.AdSourceInstanceId; }
    /// The service's value, unscaled.
    double Revenue() const override { return AdValue ? static_cast<double>(AdValue->Value) : 0; }
    std::string RevenuePrecision() const override { return AdValue ? AdValue->Precision : "N/A"; }
    using IAdInfo::PrintInfo;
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
    /// The service has started, whatever it says of its adapters: the formats start in their turn.
    void HandleInitComplete(const DirectAdInitializationStatus& status);

    Signal<> OnInitialized;

private:
    static IDirectAdsSdk& Sdk() { return *IDirectAdsSdk::Installed(); }
    void OnFirstFrame() override;

    bool _InitializeOnStart = false;
    Ref<AVariable<std::string>> _CustomUserID;
    std::string _UserIdExtraKeyName = "UserID";
    bool _isInitialized = false;
};

class ADirectSdkFormat;

/// The ad that a format of the second service holds, and its loading: at initialisation, after every close or failed
/// show, and after a failed load with a delay of game time that doubles from 2 to 64 seconds. The ad's events go to
/// the format.
class ADirectSdkAdInstance : public Object {
public:
    /// Copied from the format when it initialises.
    bool AutoLoad = true;
    bool TryLoadOnFailedShowRequest = true;

    bool IsLoaded() const;
    /// Whether its ad is on the screen, from its opening to its close or failure.
    bool IsVisible() const { return _isVisible; }
    /// Its format shows the same, and tells its listeners.
    void SetIsVisible(bool visible);
    /// Nothing unless an ad is loaded.
    Ref<IAdInfo> TryGetCurrentAdInfo() const;
    /// The held ad's, even once it can no longer be shown: what a failed show reports.
    Ref<IAdInfo> HeldAdInfo() const;
    /// Of the ad on the screen, from its opening to its close.
    const Ref<IAdInfo>& ShownAdInfo() const { return _shownAdInfo; }
    void ClearShownAdInfo() { _shownAdInfo = nullptr; }
    bool IsLoading() const { return _loadingAd; }
    /// Of the last load.
    const std::string& AdUnitId() const { return _adUnitId; }

    /// Runs the guards first, so that a load during a show leaves the ad on the screen alone.
    void Load(const std::string& adUnitId);
    void Show(std::function<void()> rewardEarned);
    /// Lets go of the held ad, which is heard no more, and of a pending reload.
    void Dispose();

protected:
    ADirectSdkAdInstance(ADirectSdkFormat& owner, DirectAdFormat format) : _owner(&owner), _format(format) {}

private:
    static IDirectAdsSdk& Sdk() { return *IDirectAdsSdk::Installed(); }
    void HandleAdLoad(const Ref<IDirectAd>& ad, const std::optional<DirectAdError>& error);
    void HandlePaid(const DirectAdValue& value);
    void HandleImpressionRecorded() {}
    void HandleClicked() {}
    void HandleOpened();
    void HandleClosed();
    void HandleFailed(const DirectAdError& error);
    void DisposeAd();

    bool _isVisible = false;
    Weak<ADirectSdkFormat> _owner;
    DirectAdFormat _format;
    std::string _adUnitId;
    Ref<IDirectAd> _ad;
    Ref<IAdInfo> _shownAdInfo;
    bool _loadingAd = false;
    int _retryAttempt = 0;
    Routine _delayedAutoLoadRoutine;
};

class InterstitialAdInstance final : public ADirectSdkAdInstance {
public:
    explicit InterstitialAdInstance(ADirectSdkFormat& owner)
        : ADirectSdkAdInstance(owner, DirectAdFormat::Interstitial) {}
};

class RewardedVideoAdInstance final : public ADirectSdkAdInstance {
public:
    explicit RewardedVideoAdInstance(ADirectSdkFormat& owner) : ADirectSdkAdInstance(owner, DirectAdFormat::Rewarded) {}

    /// The location of the show in progress.
    std::optional<std::string> WatchingVideo;
};

/// A format of the second service: it holds its ad instance once the service has started, and after its start delay.
class ADirectSdkFormat : public Component, public virtual IAd {
    REFLECTED(ADirectSdkFormat);

public:
    void Initialize();
    bool Initialized() const { return _initialized; }
    bool IsVisible() const final { return _isVisible; }
    bool IsLoaded(std::string_view = {}) const final { return _initialized && Instance() && Instance()->IsLoaded(); }
    /// The test unit while the ads service is in developer mode and this is allowed, else the production unit.
    std::string GetAdUnitId() const;
    std::string_view Name() const;
    /// Waits that many seconds of game time first.
    Task<> DelayedInit(float seconds);
    void Initialize_Internal();

    Signal<Ref<IAdInfo>> OnRevenuePayedSignal;

protected:
    explicit ADirectSdkFormat(DirectAdFormat format) : _format(format) {}

    /// None until the format has initialised.
    virtual ADirectSdkAdInstance* Instance() const = 0;
    virtual void CreateInstance() = 0;
    virtual void DropInstance() = 0;

    void LoadAd(const std::string& adUnitId);
    Ref<IAdInfo> CurrentAdInfo() const;
    Ref<IAdInfo> HeldAdInfo() const;
    void AutoLoad();
    void ReloadAfterRefusal(bool allowed);

    virtual void OnLoadedChange() = 0;
    /// Its instance's ad came on or went off the screen.
    virtual void OnVisibleChange(bool visible) = 0;
    virtual void OnClosed() = 0;
    virtual void OnFailed(const DirectAdError& error) = 0;
    /// A destroyed format is heard by nobody.
    virtual void RemoveSignalListeners();

    bool _TryLoadOnFailedShowRequest = true;
    bool _isVisible = false;

private:
    friend class ADirectSdkAdInstance;

    void OnDestroy() override;

    std::string _AdUnitId;
    bool _UseTestIdsWhenIsDeveloper = true;
    std::string _AndroidTestAdUnitId;  ///< Empty: no unit is built in.
    std::string _IOSTestAdUnitId;
    float _InitDelay = 0;  ///< Seconds of game time.
    bool _AutoLoad = true;
    DirectAdFormat _format;
    bool _initialized = false;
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
    /// Tells the listeners, with the ad that went on or off screen.
    void SetVisible(bool visible, const Ref<IAdInfo>& adInfo);

private:
    ADirectSdkAdInstance* Instance() const override { return _interstitialAd.Get(); }
    void CreateInstance() override { _interstitialAd = New<InterstitialAdInstance>(*this); }
    void DropInstance() override { _interstitialAd = nullptr; }
    void OnLoadedChange() override { OnLoadedChangeSignal.Dispatch(IsLoaded()); }
    void OnVisibleChange(bool visible) override { SetVisible(visible, ShownAdInfo()); }
    void OnClosed() override;
    void OnFailed(const DirectAdError& error) override;
    void RemoveSignalListeners() override;
    Ref<IAdInfo> ShownAdInfo() const;

    Ref<InterstitialAdInstance> _interstitialAd;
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
    std::optional<std::string> WatchingVideo() const;

private:
    ADirectSdkAdInstance* Instance() const override { return _rewardedVideoAd.Get(); }
    void CreateInstance() override { _rewardedVideoAd = New<RewardedVideoAdInstance>(*this); }
    void DropInstance() override { _rewardedVideoAd = nullptr; }
    void OnLoadedChange() override { OnLoadedChangeSignal.Dispatch(IsLoaded()); }
    void OnVisibleChange(bool visible) override { SetVisible(visible); }
    void OnClosed() override;
    void OnFailed(const DirectAdError& error) override;
    void RemoveSignalListeners() override;
    void SetVisible(bool visible);
    /// The one report of a watch: for the show of that location, whatever has happened since.
    void HandleRewardEarned(const std::string& location);

    Ref<RewardedVideoAdInstance> _rewardedVideoAd;
};

}  // namespace Korrin
