#pragma once

#include "Engine/Math/Color.h"
#include "Korrin/Adverts/Mediation/MediationAdverts.h"

namespace Korrin {

/// The mediation service's banner. The service draws it and shows a loaded banner by itself, so the banner keeps
/// apart whether the game wants it up and whether one is loaded: a loaded banner that is not wanted is kept hidden.
/// Only Top and Bottom are honoured; every other position stands at the bottom.
class MediationBannerAds final : public Component, public IBannerAds {
    REFLECTED(MediationBannerAds);

public:
    /// Frames after a load at which an unwanted banner is hidden once more, for a service that showed it meanwhile.
    static constexpr int FIRST_LOAD_HIDE_DELAY_FRAMES = 5;

    static MediationBannerPosition ToSdkPosition(BannerPosition position);

    /// Creates the service's banner; the network calls it once the service has started.
    void Initialize();
    const std::string& ADUnitId() const { return _adUnitId; }
    void SetADUnitId(std::string unit) { _adUnitId = std::move(unit); }

    /// Moves the banner there, and loads one unless one is loading or loaded.
    void Preload(BannerPosition position, BannerSize size) override;
    /// Always true: a banner that loads later comes up, because it is wanted.
    bool ShowIfReady(BannerPosition position, BannerSize size) override;
    void Hide(BannerPosition position) override;
    void DestroyBanner() override;
    bool IsLoaded(BannerPosition = {}, BannerSize = {}) const override { return _isLoaded; }
    bool IsSetToVisible() const override { return _isSetToVisible; }
    void SetAutoRefresh(bool state);
    /// For the whole width of the screen, in the service's units.
    float GetBannerHeight() const;

private:
    static IMediationSdk& Sdk() { return *IMediationSdk::Installed(); }
    void OnDestroy() override;
    void SetIsSetToVisible(bool visible);
    void CreateSdkBanner();
    void OnLoaded(const MediationAdRecord& record);
    void OnLoadFailed(const MediationError& error);
    void OnClicked(const MediationAdRecord& record);
    // A banner's revenue, and its growing to full screen and back, change nothing here.
    void OnRevenuePaid(const MediationAdRecord&) {}
    void OnExpanded(const MediationAdRecord&) {}
    void OnCollapsed(const MediationAdRecord&) {}
    Task<> HideAgainLater(CancellationToken token);

    bool _AdaptiveBanners = true;
    bool _AutoRefresh = true;
    BannerPosition _DefaultBannerPosition = BannerPosition::Bottom;
    Color _BackgroundColor{0, 0, 0, 1};
    std::string _AndroidIdObsolete;  ///< The unit, if there is no MediationGlobalData.
    std::string _IosIdObsolete;
    std::string _adUnitId;
    MediationBannerPosition _currentInternalPosition = MediationBannerPosition::BottomCenter;
    bool _subscribed = false;
    bool _isLoaded = false;
    bool _isSetToVisible = false;
    bool _isLoading = false;
    bool _destroyed = false;
};

}  // namespace Korrin
