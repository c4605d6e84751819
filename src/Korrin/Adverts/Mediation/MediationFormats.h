#pragma once

#include "Korrin/Adverts/Mediation/MediationAdverts.h"
#include "Korrin/Utils/Tasks/Routine.h"

namespace Korrin {

/// Keeps one ad of the mediation service loaded: it loads once the service has started, again after every show, and
/// after a failure with a delay that doubles from 2 to 64 seconds.
class AMediationFormat : public Component, public virtual IAd {
    REFLECTED(AMediationFormat);

public:
    void Initialize();
    const std::string& ADUnitId() const { return _adUnitId; }
    void SetADUnitId(std::string unit) { _adUnitId = std::move(unit); }
    bool IsVisible() const final { return _isVisible; }
    bool IsLoaded(std::string_view = {}) const final { return _initialized && Sdk().IsReady(_format, _adUnitId); }
    static std::string PrintAdInfo(const MediationAdRecord& record);

    Signal<Ref<IAdInfo>> OnRevenuePayedSignal;

protected:
    explicit AMediationFormat(MediationFormat format) : _format(format) {}

    virtual void OnLoadedAd(const MediationAdRecord& record);
    virtual void OnLoadFailed(const MediationError& error);
    virtual void OnDisplayed(const MediationAdRecord& record) = 0;
    void OnClicked(const MediationAdRecord&) {}
    virtual void OnDisplayFailed(const MediationError& error, const MediationAdRecord& record) = 0;
    virtual void OnHidden(const MediationAdRecord& record) = 0;
    virtual void OnRewardReceived(const MediationAdRecord& record) {}
    void OnRevenuePaid(const MediationAdRecord& record);

    virtual void RequestAd();
    /// The service's callbacks outlive a format: one that is gone hears them no more, and tells nobody.
    void OnDestroy() override;
    virtual void RemoveSignalListeners();
    void AutoLoad();
    void ShowAd() { Sdk().Show(_format, _adUnitId); }
    MediationFormat Format() const { return _format; }
    /// What every format does last when its ad has gone.
    void AnnounceAndReload();
    Ref<IAdInfo> LoadedAdInfo() const { return IsLoaded() ? _loadedAdInfo : nullptr; }
    void Warn(std::string_view text) const;
    /// A warning whose pattern names the format's class as {0}.
    template <class... Args>
    void WarnAs(std::string_view pattern, const Args&... args) const;

    bool _AutoLoad = true;
    bool _TryLoadOnFailedShowRequest = true;
    bool _isVisible = false;

private:
    static IMediationSdk& Sdk() { return *IMediationSdk::Installed(); }
    void InitializeNow();
    /// Listens to the service's callbacks of this format, or stops.
    void FollowCallbacks(bool follow);
    std::string ConfiguredUnit() const;

    float _InitDelay = 0;
    std::string _AndroidIdObsolete;  ///< The unit, if there is no MediationGlobalData.
    std::string _IosIdObsolete;
    MediationFormat _format;
    std::string _adUnitId;
    bool _initialized = false;
    int _retryAttempt = 0;
    Routine _delayedAutoLoadRoutine;
    Ref<IAdInfo> _loadedAdInfo;
};

/// Rewarded videos from the mediation service.
class MediationRewardedVideoAds final : public AMediationFormat, public IRewardedVideoAds {
    REFLECTED(MediationRewardedVideoAds);

public:
    /// Seconds of game time for which the location outlives its ad, for a reward that is reported just after it.
    static constexpr float CONFIRMATION_WAIT_TIME = 0.25f;

    MediationRewardedVideoAds() : AMediationFormat(MediationFormat::Rewarded) {}

    void Load(std::string_view = {}) override { RequestAd(); }
    bool ShowIfReady(const std::string& uniqueVideoID, std::string_view = {}) override;
    Ref<IAdInfo> TryGetCurrentAdInfo(std::string_view = {}) const override { return LoadedAdInfo(); }

private:
    void OnDisplayed(const MediationAdRecord&) override { SetVisible(true); }
    void OnDisplayFailed(const MediationError& error, const MediationAdRecord& record) override;
    void OnHidden(const MediationAdRecord& record) override;
    void OnRewardReceived(const MediationAdRecord& record) override;
    void SetVisible(bool visible);
    void RemoveSignalListeners() override;
    std::string Location() const { return _watchingVideo.value_or(""); }

    std::optional<std::string> _watchingVideo;
};

/// A format that does not ask again while a request is under way.
class AMediationProtectedFormat : public AMediationFormat {
    REFLECTED(AMediationProtectedFormat);

public:
    bool IsLoading() const { return _ReloadProtection && _loadingAd; }
    /// Whether a request is out; it holds back another only under reload protection.
    void SetIsLoading(bool loading) { _loadingAd = loading; }

protected:
    using AMediationFormat::AMediationFormat;

    void RequestAd() override;
    void OnLoadedAd(const MediationAdRecord& record) override;
    void OnLoadFailed(const MediationError& error) override;
    void WarnOfFailedShow(const MediationError& error, const MediationAdRecord& record) const;

private:
    virtual std::string_view AlreadyLoadedWarning() const = 0;

    bool _ReloadProtection = true;
    bool _loadingAd = false;
};

/// Interstitials from the mediation service.
class MediationInterstitialAds final : public AMediationProtectedFormat, public IInterstitialAds {
    REFLECTED(MediationInterstitialAds);

public:
    MediationInterstitialAds() : AMediationProtectedFormat(MediationFormat::Interstitial) {}

    void Load(std::string_view = {}) override { RequestAd(); }
    bool ShowIfReady(std::string_view = {}) override;
    void LoadAndShow(std::string_view = {}) override;
    Ref<IAdInfo> TryGetCurrentAdInfo(std::string_view = {}) const override { return LoadedAdInfo(); }

private:
    std::string_view AlreadyLoadedWarning() const override { return " Interstitial already loaded"; }
    void OnDisplayed(const MediationAdRecord& record) override { SetVisible(true, record); }
    void OnDisplayFailed(const MediationError& error, const MediationAdRecord& record) override;
    void OnHidden(const MediationAdRecord& record) override;
    void SetVisible(bool visible, const MediationAdRecord& record);
    void RemoveSignalListeners() override;
};

/// App-open ads from the mediation service.
class MediationAppOpenAds final : public AMediationProtectedFormat, public IAppOpenAds {
    REFLECTED(MediationAppOpenAds);

public:
    MediationAppOpenAds() : AMediationProtectedFormat(MediationFormat::AppOpen) {}

    void Load(std::string_view = {}) override { RequestAd(); }
    bool ShowIfReady(std::string_view = {}) override;
    /// Not offered: an app-open ad is shown only when it is already there. It throws.
    void LoadAndShow(std::string_view adUnitId = {});

private:
    std::string_view AlreadyLoadedWarning() const override { return ".Load() AppOpenAd already loaded"; }
    void OnDisplayed(const MediationAdRecord&) override { OnVisibleChangeSignal.Dispatch(_isVisible = true); }
    void OnDisplayFailed(const MediationError& error, const MediationAdRecord& record) override;
    void OnHidden(const MediationAdRecord& record) override;
    void RemoveSignalListeners() override;
};

}  // namespace Korrin
