#include "Korrin/Adverts/Utils/FallbackAdverts.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"
#include "Korrin/Adverts/BaseAdsManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin::inline Adverts::inline Utils {

REFLECT(FallbackAdverts, AAdverts) {
    FIELD(_InitializeOnLoad);
}

REFLECT(RewardedVideoInterstitialFallback, Component) {
    FIELD(_FallbackEnabled);
    FIELD(_ActivationCountdownTime).With(Tooltip("In Seconds"));
}

std::string FallbackAdsInfo::PrintInfo(std::string_view divider) const {
    return _originalAdInfo ? _originalAdInfo->PrintInfo(divider) : "FallbackAdInfo: No original ad info available.";
}

Task<> FallbackAdverts::Load(ProgressCallback) {
    if (_InitializeOnLoad) Initialize();
    co_return;
}

void FallbackAdverts::Initialize() {
    if (auto* fallback = Cast<RewardedVideoInterstitialFallback>(_rewardedVideo.Ads.Get())) fallback->Initialize();
    _isInitialized = true;
    OnInitialized.Dispatch();
}

void RewardedVideoInterstitialFallback::Initialize() {
    AGame::OnServiceWeak<IAds>({this, &RewardedVideoInterstitialFallback::Initialize_Internal});
}

void RewardedVideoInterstitialFallback::Initialize_Internal(Weak<IAds> ads) {
    if (!ads) return;
    ads->OnRewardedVideoAvailabilityChangeSignal.AddListener(
        this, &RewardedVideoInterstitialFallback::HandleRewardedVideoAvailabilityChange);
    ads->OnInterstitialLoadedSignal.AddListener(this, &RewardedVideoInterstitialFallback::HandleInterstitialLoaded);
    ads->OnInterstitialFailedToDisplaySignal.AddListener(
        this, &RewardedVideoInterstitialFallback::HandleInterstitialFailedToDisplay);
    ads->OnInterstitialVisibleChangeSignal.AddListener(
        this, &RewardedVideoInterstitialFallback::HandleInterstitialVisibleChange);
    _initialized = true;
    // A network that has never filled a video never reports it unavailable: such a start counts as that report.
    if (!ads->IsRewardedVideoReady()) HandleRewardedVideoAvailabilityChange(false);
}

void RewardedVideoInterstitialFallback::OnDestroy() {
    _countdownRoutine.Stop();
    OnLoadedChangeSignal.RemoveAllListeners();
    OnWatchCompletedSignal.RemoveAllListeners();
    OnVisibleChangeSignal.RemoveAllListeners();
    OnFailedToDisplaySignal.RemoveAllListeners();
    OnRevenuePayedSignal.RemoveAllListeners();
    if (const Weak<IAds> ads = AGame::TryGetService<IAds>()) {
        ads->OnRewardedVideoAvailabilityChangeSignal.RemoveListener(
            this, &RewardedVideoInterstitialFallback::HandleRewardedVideoAvailabilityChange);
        ads->OnInterstitialLoadedSignal.RemoveListener(this,
                                                       &RewardedVideoInterstitialFallback::HandleInterstitialLoaded);
        ads->OnInterstitialFailedToDisplaySignal.RemoveListener(
            this, &RewardedVideoInterstitialFallback::HandleInterstitialFailedToDisplay);
        ads->OnInterstitialVisibleChangeSignal.RemoveListener(
            this, &RewardedVideoInterstitialFallback::HandleInterstitialVisibleChange);
    }
    _initialized = false;
}

bool RewardedVideoInterstitialFallback::IsInterstitialLoaded(std::string_view) const {
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    if (!ads) return false;
    if (ads->IsInterstitialReady()) return true;
    const auto manager = Cast<BaseAdsManager>(ads);
    return ads->HasRemoveAds() && manager && manager->IsLiveInterstitialReady();
}

bool RewardedVideoInterstitialFallback::IsLoaded(std::string_view) const {
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    if (!ads) return false;
    if (_initialized && _FallbackEnabled && _fallbackReady && ads->IsInterstitialReady()) return true;
    // With remove-ads the countdown and the switch are passed over: the player may always have the interstitial.
    const auto manager = Cast<BaseAdsManager>(ads);
    return ads->HasRemoveAds() && manager && manager->IsLiveInterstitialReady();
}

bool RewardedVideoInterstitialFallback::ShowIfReady(const std::string& location, std::string_view adUnitId) {
    if (!IsLoaded() || _watchingVideo) return false;
    _watchingVideo = location;
    _interstitialShown = false;
    const bool shown = AGame::Service<IAds>()->ShowInterstitialIfReady(std::string(adUnitId), true);
    _fallbackReady = false;
    // A refused show has no interstitial that could ever end it.
    if (!shown) _watchingVideo.reset();
    return shown;
}

void RewardedVideoInterstitialFallback::SetIsVisible(bool visible) {
    _isVisible = visible;
    OnVisibleChangeSignal.Dispatch(Location(), visible);
}

void RewardedVideoInterstitialFallback::HandleRewardedVideoAvailabilityChange(bool available) {
    if (available) {
        _countdownRoutine.Stop();
        _hasCountdown = false;
        return;
    }
    if (std::exchange(_hasCountdown, true)) return;
    _countdownRoutine = RoutineUtility::EnhancedStartRoutine(
        *this, [this](CancellationToken token) { return ActivationCountdownRoutine(_ActivationCountdownTime, token); });
}

Task<> RewardedVideoInterstitialFallback::ActivationCountdownRoutine(float seconds, CancellationToken token) {
    while (seconds > 0) {
        seconds -= Time::DeltaTime();
        co_await NextFrame(token);
    }
    ActivateFallback();
}

void RewardedVideoInterstitialFallback::ActivateFallback() {
    _fallbackReady = true;
    if (IsInterstitialLoaded()) OnLoadedChangeSignal.Dispatch(true);
}

void RewardedVideoInterstitialFallback::HandleInterstitialLoaded(bool available) {
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    const auto manager = Cast<BaseAdsManager>(ads);
    const bool ready = manager ? manager->IsLiveInterstitialReady() : available;
    if (ready) return OnLoadedChangeSignal.Dispatch(_fallbackReady && _FallbackEnabled);
    _fallbackReady = false;
    OnLoadedChangeSignal.Dispatch(false);
}

void RewardedVideoInterstitialFallback::HandleInterstitialVisibleChange(bool visible, const Ref<IAdInfo>& adInfo) {
    SetIsVisible(visible);
    if (visible && _watchingVideo) _interstitialShown = true;
    if (visible || !_watchingVideo) return;
    // The mediation's interstitial reports itself hidden just before it reports that it could not be shown: an ad
    // that never came up pays nothing, and its watch ends with that failure report, which still knows the location.
    if (!_interstitialShown) return;
    OnWatchCompletedSignal.Dispatch(Location(), New<FallbackAdsInfo>(adInfo));
    SetIsVisible(false);
    _watchingVideo.reset();
    OnLoadedChangeSignal.Dispatch(IsLoaded());
}

void RewardedVideoInterstitialFallback::HandleInterstitialFailedToDisplay(const Ref<IAdInfo>& adInfo) {
    Debug::LogWarning(fmt::format("[RewardedVideoInterstitialFallback] RewVideo '{}' AdInfo:\n{}", Location(),
                                  adInfo ? adInfo->PrintInfo("\n") : ""));
    OnFailedToDisplaySignal.Dispatch(Location(), adInfo);
    SetIsVisible(false);
    _watchingVideo.reset();
}

}  // namespace Korrin::inline Adverts::inline Utils
