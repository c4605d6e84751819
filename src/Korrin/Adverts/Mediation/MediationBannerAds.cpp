/*
 * Drives one SDK banner from two sides: the game's requests and the SDK's callbacks. Initialize
 * picks the unit, subscribes and creates the banner; Preload starts a load, and OnLoaded or
 * OnLoadFailed ends it. Show and hide requests are remembered at any time but reach the SDK only
 * while a banner is loaded. After DestroyBanner the unit and position are kept, and the next
 * Preload builds the banner again from them.
 */
#include "Korrin/Adverts/Mediation/MediationBannerAds.h"

#include <stdexcept>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(MediationBannerAds, Component) {
    FIELD(_AdaptiveBanners);
    FIELD(_AutoRefresh);
    FIELD(_DefaultBannerPosition);
    FIELD(_BackgroundColor);
    FIELD(_AndroidIdObsolete).Alias("_ADUnitId").Alias("_AndroidId");
    FIELD(_IosIdObsolete).Alias("_IosId");
}

// Lists the positions without a default, so a compiler that checks switches can point out a newly
// added one. The throw catches values outside the enumeration.
MediationBannerPosition MediationBannerAds::ToSdkPosition(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top: return MediationBannerPosition::TopCenter;
        case BannerPosition::None:
        case BannerPosition::All:
        case BannerPosition::Bottom:
        case BannerPosition::TopLeft:
        case BannerPosition::TopRight:
        case BannerPosition::BottomLeft:
        case BannerPosition::BottomRight:
        case BannerPosition::Center: return MediationBannerPosition::BottomCenter;
    }
    throw std::out_of_range("bannerPosition");
}

void MediationBannerAds::Initialize() {
    const Weak<MediationGlobalData> settings = MediationGlobalData::Instance();
    _adUnitId = settings ? settings->CurrentPlatformUnitIDs().BannerAds() : _AndroidIdObsolete;
    // A second Initialize reads the unit again and creates the banner again, but must not add the
    // listeners twice, or each callback would run twice.
    if (!std::exchange(_subscribed, true)) {
        MediationCallbacks& callbacks = Sdk().Callbacks(MediationFormat::Banner);
        callbacks.Loaded.AddListener(this, &MediationBannerAds::OnLoaded);
        callbacks.LoadFailed.AddListener(this, &MediationBannerAds::OnLoadFailed);
        callbacks.Clicked.AddListener(this, &MediationBannerAds::OnClicked);
        callbacks.RevenuePaid.AddListener(this, &MediationBannerAds::OnRevenuePaid);
        callbacks.Expanded.AddListener(this, &MediationBannerAds::OnExpanded);
        callbacks.Collapsed.AddListener(this, &MediationBannerAds::OnCollapsed);
    }
    // Has to be set before CreateSdkBanner, which reads it.
    _currentInternalPosition = ToSdkPosition(_DefaultBannerPosition);
    CreateSdkBanner();
}

void MediationBannerAds::CreateSdkBanner() {
    Sdk().CreateBanner(_adUnitId, _currentInternalPosition);
    // The options are applied here and not in Initialize, so a banner created again after
    // DestroyBanner gets them too.
    if (!_AdaptiveBanners) Sdk().SetBannerExtraParameter(_adUnitId, "adaptive_banner", "false");
    if (!_AutoRefresh) Sdk().SetBannerAutoRefresh(_adUnitId, false);
    Sdk().SetBannerBackgroundColor(_adUnitId, _BackgroundColor);
    _destroyed = false;
}

void MediationBannerAds::Preload(BannerPosition position, BannerSize) {
    // Compares SDK positions, not the game's: going from Bottom to Center gives BottomCenter both
    // times and moves nothing. While the banner is destroyed the new position is only stored, for
    // CreateSdkBanner to use.
    if (const MediationBannerPosition wanted = ToSdkPosition(position); wanted != _currentInternalPosition) {
        _currentInternalPosition = wanted;
        if (!_destroyed) Sdk().UpdateBannerPosition(_adUnitId, wanted);
    }
    // Comes after the move, so a loading or loaded banner can still be repositioned.
    if (_isLoading || _isLoaded) return;
    // The service would otherwise be asked to load a banner that it no longer has.
    if (_destroyed) CreateSdkBanner();
    _isLoading = true;
    Sdk().SetBannerAutoRefresh(_adUnitId, false);
    Sdk().LoadBanner(_adUnitId);
}

bool MediationBannerAds::ShowIfReady(BannerPosition, BannerSize) {
    // A repeated request needs no SDK call, because OnLoaded leaves a wanted banner up.
    if (_isSetToVisible) return true;
    SetIsSetToVisible(true);
    if (_isLoaded) Sdk().ShowBanner(_adUnitId);
    return true;
}

void MediationBannerAds::Hide(BannerPosition) {
    if (_isSetToVisible) SetIsSetToVisible(false);
    if (_isLoaded) Sdk().HideBanner(_adUnitId);
}

void MediationBannerAds::DestroyBanner() {
    // A banner that is still loading is not destroyed: when it arrives, OnLoaded finds it unwanted
    // and hides it.
    if (_isLoaded) {
        Sdk().DestroyBanner(_adUnitId);
        _destroyed = true;
    }
    if (_isSetToVisible) SetIsSetToVisible(false);
    _isLoaded = false;
}

void MediationBannerAds::SetAutoRefresh(bool state) {
    Sdk().SetBannerAutoRefresh(_adUnitId, state);
}

float MediationBannerAds::GetBannerHeight() const {
    return Sdk().GetAdaptiveBannerHeight(-1);
}

void MediationBannerAds::OnDestroy() {
    // Without a subscription there is nothing to undo, and without an installed SDK the call to
    // Sdk() would dereference an empty reference.
    if (!_subscribed || !IMediationSdk::Installed()) return;
    MediationCallbacks& callbacks = Sdk().Callbacks(MediationFormat::Banner);
    callbacks.Loaded.RemoveListener(this, &MediationBannerAds::OnLoaded);
    callbacks.LoadFailed.RemoveListener(this, &MediationBannerAds::OnLoadFailed);
    callbacks.Clicked.RemoveListener(this, &MediationBannerAds::OnClicked);
    callbacks.RevenuePaid.RemoveListener(this, &MediationBannerAds::OnRevenuePaid);
    callbacks.Expanded.RemoveListener(this, &MediationBannerAds::OnExpanded);
    callbacks.Collapsed.RemoveListener(this, &MediationBannerAds::OnCollapsed);
}

void MediationBannerAds::SetIsSetToVisible(bool visible) {
    // Listeners hear only real changes, and the field already holds the new value when they run.
    if (std::exchange(_isSetToVisible, visible) != visible) OnSetToVisibleChangeSignal.Dispatch(visible);
}

void MediationBannerAds::OnLoaded(const MediationAdRecord&) {
    _isLoading = false;
    _isLoaded = true;
    if (!_isSetToVisible) Sdk().HideBanner(_adUnitId);
    HideAgainLater(RoutineToken());
}

void MediationBannerAds::OnLoadFailed(const MediationError& error) {
    Debug::LogWarningFormat("[{0}] FailedToReceiveAd {1} event received with message: {2}", "MediationBannerAds",
                            EnumName(error.Code), error.Message);
    // No retry is scheduled here. With both flags cleared, the next Preload can load again.
    _isLoading = false;
    _isLoaded = false;
}

void MediationBannerAds::OnClicked(const MediationAdRecord&) {
    // A click means that the banner is on screen, so one that is not wanted is hidden again.
    if (!_isSetToVisible) Sdk().HideBanner(_adUnitId);
}

Task<> MediationBannerAds::HideAgainLater(CancellationToken token) {
    // Wishes can change during the wait, so both flags are read after it. If a banner loads at
    // frame 100 and ShowIfReady is called at 103, the check at 105 leaves it up.
    co_await Frames(FIRST_LOAD_HIDE_DELAY_FRAMES, token);
    // A banner destroyed in the meantime is no longer there to hide.
    if (!_isSetToVisible && _isLoaded) Sdk().HideBanner(_adUnitId);
}

}  // namespace Korrin
