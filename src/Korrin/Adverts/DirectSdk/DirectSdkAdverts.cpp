/*
 * Loads, shows and reloads interstitials and rewarded videos through an installable ads SDK. Once
 * the SDK answers its start request, the network initialises each format, possibly after a delay,
 * and the format creates an ad instance that holds at most one ad. SDK events go to the instance,
 * which keeps the load and retry state and informs its owning format; the format dispatches the
 * public signals and asks for the next ad. SDK callbacks that need an object hold it weakly, so a
 * late answer is dropped once its receiver is gone.
 */
#include "Korrin/Adverts/DirectSdk/DirectSdkAdverts.h"

#include <cmath>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/Extensions/ComponentExtensions.h"

namespace Korrin {

namespace {

// Caps the retry wait: the delay is two to the power of the attempt, so 2, 4, 8, 16, 32 and 64
// seconds, and 64 from then on.
constexpr int LAST_DOUBLING = 6;

}  // namespace

REFLECT(DirectSdkAdverts, AAdverts) {
    FIELD(_InitializeOnStart);
    FIELD(_CustomUserID);
    FIELD(_UserIdExtraKeyName);
}

REFLECT(ADirectSdkFormat, Component) {
    FIELD(_AdUnitId);
    FIELD(_UseTestIdsWhenIsDeveloper);
    FIELD(_AndroidTestAdUnitId);
    FIELD(_IOSTestAdUnitId);
    FIELD(_InitDelay);
    FIELD(_AutoLoad);
    FIELD(_TryLoadOnFailedShowRequest);
}

REFLECT(DirectSdkInterstitialAds, ADirectSdkFormat) {}
REFLECT(DirectSdkRewardedVideoAds, ADirectSdkFormat) {}

Ref<IDirectAdsSdk>& IDirectAdsSdk::Installed() {
    static EngineLocal<Ref<IDirectAdsSdk>> sdk;
    return *sdk;
}

std::string DirectSdkAdInfo::PrintInfo(std::string_view divider) const {
    const DirectAdResponseInfo& info = OriginalInfo;
    // Argument 0 is the divider and is repeated after every field, so the text ends with one as
    // well.
    return fmt::format(
        "AdUnitIdentifier: {1}{0}AdFormat: {2}{0}NetworkName: {3}{0}CreativeIdentifier: {4}{0}AdSourceName: {5}{0}"
        "AdSourceId: {6}{0}Revenue: {7}{0}RevenuePrecision: {8}{0}",
        divider, info.ResponseId, AdFormat(), info.MediationAdapterClassName, info.AdSourceInstanceId,
        info.AdSourceName, info.AdSourceId, Revenue(), RevenuePrecision());
}

// The network.

void DirectSdkAdverts::OnFirstFrame() {
    if (_InitializeOnStart) Initialize();
}

void DirectSdkAdverts::Initialize() {
    // Asked for before the start, so that it already holds when the first ad events come; the
    // instances change their state without a lock.
    Sdk().SetRaiseAdEventsOnMainThread(true);
    Sdk().Initialize([self = Weak<DirectSdkAdverts>(this)](const DirectAdInitializationStatus& status) {
        if (self) self->HandleInitComplete(status);
    });
}

void DirectSdkAdverts::HandleInitComplete(const DirectAdInitializationStatus&) {
    // The formats go first, so a listener of OnInitialized finds them already started, unless one
    // waits out its own delay. A format of another type gives null from the cast and is skipped.
    if (auto* interstitials = Cast<DirectSdkInterstitialAds>(_interstitial.Ads.Get())) interstitials->Initialize();
    if (auto* videos = Cast<DirectSdkRewardedVideoAds>(_rewardedVideo.Ads.Get())) videos->Initialize();
    _isInitialized = true;
    OnInitialized.Dispatch();
}

std::optional<std::string> DirectSdkAdverts::CustomUserID() const {
    if (!_CustomUserID) return std::nullopt;
    return _CustomUserID->Value();
}

void DirectSdkAdverts::ShowAdInspector() {
    Sdk().OpenAdInspector([](const std::optional<DirectAdError>& error) {
        if (error) Debug::LogError("[DirectSdkAdverts] Failed to show Ad Inspector: " + error->Message);
    });
}

// The ad instances.

bool ADirectSdkAdInstance::IsLoaded() const {
    return _owner && _owner->Initialized() && _ad && _ad->CanShowAd();
}

void ADirectSdkAdInstance::SetIsVisible(bool visible) {
    _isVisible = visible;
    if (_owner) _owner->OnVisibleChange(visible);
}

Ref<IAdInfo> ADirectSdkAdInstance::TryGetCurrentAdInfo() const {
    return IsLoaded() ? New<DirectSdkAdInfo>(_ad->ResponseInfo()) : nullptr;
}

// Unlike TryGetCurrentAdInfo, this also describes an ad that can no longer be shown, which is what
// the failure reports need.
Ref<IAdInfo> ADirectSdkAdInstance::HeldAdInfo() const {
    return _ad ? New<DirectSdkAdInfo>(_ad->ResponseInfo()) : nullptr;
}

// Starts a load only when none is running, no ad is visible and none is ready, so repeated calls
// do not stack up requests.
void ADirectSdkAdInstance::Load(const std::string& adUnitId) {
    if (!_owner || _loadingAd) return;
    if (IsVisible()) {
        Debug::LogWarning(_format == DirectAdFormat::Rewarded
                              ? "[DirectSdkRewardedVideoAds].Load() Video is now being shown"
                              : "[DirectSdkInterstitialAds].Load() Interstitial is now being shown");
        return;
    }
    if (IsLoaded()) return;
    // This load takes the place of a waiting retry. The id is kept, since the retry and AutoLoad
    // ask for the same unit again.
    _delayedAutoLoadRoutine.Stop();
    _adUnitId = adUnitId;
    IDirectAdsSdk::Extras extras;
    if (const Weak<IAds> ads = AGame::TryGetService<IAds>()) {
        if (const Weak<DirectSdkAdverts> network = ads->GetFirstAdvert<DirectSdkAdverts>()) {
            const std::string userId = network->CustomUserID().value_or("");
            if (!userId.empty() && !network->UserIdExtraKeyName().empty())
                extras[network->UserIdExtraKeyName()] = userId;
        }
    }
    // The held ad goes only now that a new one is really asked for.
    DisposeAd();
    // Set before the request, because an SDK that answers at once would clear the flag inside
    // LoadAd, and a later assignment would leave it stuck at true.
    _loadingAd = true;
    Sdk().LoadAd(
        _format, _adUnitId, extras,
        [self = Weak<ADirectSdkAdInstance>(this)](const Ref<IDirectAd>& ad, const std::optional<DirectAdError>& error) {
            if (self) self->HandleAdLoad(ad, error);
        });
}

void ADirectSdkAdInstance::HandleAdLoad(const Ref<IDirectAd>& ad, const std::optional<DirectAdError>& error) {
    _loadingAd = false;
    if (!_owner) return;
    // An ad that arrives together with an error counts as a failure; a missing ad without an error
    // is reported with default error values.
    if (!ad || error) {
        ++_retryAttempt;
        const float delay = static_cast<float>(std::pow(2.0, std::min(LAST_DOUBLING, _retryAttempt)));
        const DirectAdError failure = error.value_or(DirectAdError{});
        if (_format == DirectAdFormat::Rewarded) {
            Debug::LogWarningFormat("[{0}] Video load failed, will retry in {1} seconds. Error: {2}: {3}\n{4}",
                                    _owner->Name(), delay, failure.Code, failure.Message, failure.Cause);
        } else {
            Debug::LogWarningFormat("[{0}] Interstitial load failed, will retry in {1} seconds. Error: {2}: {3}\n{4}",
                                    _owner->Name(), delay, failure.Code, failure.Message, failure.Cause);
        }
        // Without this flag no retry is scheduled, and the next load has to come from a caller.
        if (!TryLoadOnFailedShowRequest) return;
        _delayedAutoLoadRoutine = ComponentExtensions::InvokeAfterTime(
            *_owner,
            [self = Weak<ADirectSdkAdInstance>(this)] {
                if (self) self->Load(self->_adUnitId);
            },
            delay);
        return;
    }
    // Held before the owner is told, so that listeners who ask back already find the ad. DisposeAd
    // must remove the same listeners that are added here.
    _ad = ad;
    ad->Paid.AddListener(this, &ADirectSdkAdInstance::HandlePaid);
    ad->ImpressionRecorded.AddListener(this, &ADirectSdkAdInstance::HandleImpressionRecorded);
    ad->Clicked.AddListener(this, &ADirectSdkAdInstance::HandleClicked);
    ad->FullScreenContentOpened.AddListener(this, &ADirectSdkAdInstance::HandleOpened);
    ad->FullScreenContentClosed.AddListener(this, &ADirectSdkAdInstance::HandleClosed);
    ad->FullScreenContentFailed.AddListener(this, &ADirectSdkAdInstance::HandleFailed);
    _owner->OnLoadedChange();
    _retryAttempt = 0;
}

void ADirectSdkAdInstance::HandlePaid(const DirectAdValue& value) {
    if (_owner) _owner->OnRevenuePayedSignal.Dispatch(New<DirectSdkAdInfo>(_ad->ResponseInfo(), value));
}

void ADirectSdkAdInstance::HandleOpened() {
    // Kept apart from the held ad and taken before the visibility change, so that the owner can
    // already read which ad is on screen.
    _shownAdInfo = New<DirectSdkAdInfo>(_ad->ResponseInfo());
    SetIsVisible(true);
}

void ADirectSdkAdInstance::HandleClosed() {
    if (_owner) _owner->OnClosed();
}

void ADirectSdkAdInstance::HandleFailed(const DirectAdError& error) {
    if (_owner) _owner->OnFailed(error);
}

void ADirectSdkAdInstance::Show(std::function<void()> rewardEarned) {
    _ad->Show(std::move(rewardEarned));
}

void ADirectSdkAdInstance::DisposeAd() {
    // Emptying the field first makes a second call do nothing. The listeners go before Destroy, so
    // events raised by it no longer reach this instance.
    const Ref<IDirectAd> ad = std::exchange(_ad, nullptr);
    if (!ad) return;
    ad->Paid.RemoveListener(this, &ADirectSdkAdInstance::HandlePaid);
    ad->ImpressionRecorded.RemoveListener(this, &ADirectSdkAdInstance::HandleImpressionRecorded);
    ad->Clicked.RemoveListener(this, &ADirectSdkAdInstance::HandleClicked);
    ad->FullScreenContentOpened.RemoveListener(this, &ADirectSdkAdInstance::HandleOpened);
    ad->FullScreenContentClosed.RemoveListener(this, &ADirectSdkAdInstance::HandleClosed);
    ad->FullScreenContentFailed.RemoveListener(this, &ADirectSdkAdInstance::HandleFailed);
    ad->Destroy();
}

void ADirectSdkAdInstance::Dispose() {
    // A retry left waiting could ask for another ad after this one is gone.
    _delayedAutoLoadRoutine.Stop();
    DisposeAd();
}

// The formats.

void ADirectSdkFormat::Initialize() {
    if (_InitDelay <= 0) return Initialize_Internal();
    DelayedInit(_InitDelay);
}

Task<> ADirectSdkFormat::DelayedInit(float seconds) {
    co_await Delay(seconds, DestroyToken());
    Initialize_Internal();
}

void ADirectSdkFormat::Initialize_Internal() {
    CreateInstance();
    Instance()->AutoLoad = _AutoLoad;
    Instance()->TryLoadOnFailedShowRequest = _TryLoadOnFailedShowRequest;
    // Must precede the load, because LoadAd does nothing until the format is initialised. The
    // flags are copied earlier still, as a failed load reads one of them.
    _initialized = true;
    if (_AutoLoad) LoadAd(GetAdUnitId());
}

std::string ADirectSdkFormat::GetAdUnitId() const {
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    // The test unit needs both the setting and an ads service in developer mode; without the
    // service the format's regular unit is used.
    return _UseTestIdsWhenIsDeveloper && ads && ads->IsDeveloper() ? _AndroidTestAdUnitId : _AdUnitId;
}

std::string_view ADirectSdkFormat::Name() const {
    return _format == DirectAdFormat::Rewarded ? "DirectSdkRewardedVideoAds" : "DirectSdkInterstitialAds";
}

void ADirectSdkFormat::LoadAd(const std::string& adUnitId) {
    if (_initialized && Instance()) Instance()->Load(adUnitId);
}

Ref<IAdInfo> ADirectSdkFormat::CurrentAdInfo() const {
    return _initialized && Instance() ? Instance()->TryGetCurrentAdInfo() : nullptr;
}

Ref<IAdInfo> ADirectSdkFormat::HeldAdInfo() const {
    return Instance() ? Instance()->HeldAdInfo() : nullptr;
}

void ADirectSdkFormat::AutoLoad() {
    if (Instance() && Instance()->AutoLoad) LoadAd(Instance()->AdUnitId());
}

void ADirectSdkFormat::ReloadAfterRefusal(bool allowed) {
    ADirectSdkAdInstance* instance = Instance();
    if (!instance || instance->IsLoading() || !instance->AutoLoad || !allowed) return;
    // Until its first load the instance has no id, so the format's own unit is asked for.
    LoadAd(instance->AdUnitId().empty() ? GetAdUnitId() : instance->AdUnitId());
}

void ADirectSdkFormat::OnDestroy() {
    // Outside listeners are removed first, so nothing in the disposal reaches them through these
    // signals. The instance must still be there to be disposed, so it is dropped afterwards.
    RemoveSignalListeners();
    if (Instance()) Instance()->Dispose();
    DropInstance();
    _initialized = false;
}

void ADirectSdkFormat::RemoveSignalListeners() {
    OnLoadedChangeSignal.RemoveAllListeners();
    OnRevenuePayedSignal.RemoveAllListeners();
}

bool DirectSdkInterstitialAds::ShowIfReady(std::string_view) {
    if (!IsLoaded()) {
        ReloadAfterRefusal(_interstitialAd && _interstitialAd->TryLoadOnFailedShowRequest);
        return false;
    }
    // True means that the show was asked for; a failure to display is reported through OnFailed.
    _interstitialAd->Show({});
    return true;
}

void DirectSdkInterstitialAds::LoadAndShow(std::string_view) {
    throw Exception("DirectSdkInterstitialAds.LoadAndShow is not implemented");
}

void DirectSdkInterstitialAds::SetVisible(bool visible, const Ref<IAdInfo>& adInfo) {
    _isVisible = visible;
    OnVisibleChangeSignal.Dispatch(visible, adInfo);
}

void DirectSdkInterstitialAds::RemoveSignalListeners() {
    ADirectSdkFormat::RemoveSignalListeners();
    OnVisibleChangeSignal.RemoveAllListeners();
    OnFailedToDisplaySignal.RemoveAllListeners();
}

Ref<IAdInfo> DirectSdkInterstitialAds::ShownAdInfo() const {
    return _interstitialAd ? _interstitialAd->ShownAdInfo() : nullptr;
}

void DirectSdkInterstitialAds::OnClosed() {
    // The order matters: visibility is withdrawn while the shown ad's info is still there, and
    // AutoLoad comes last because Load refuses while the ad is visible.
    _interstitialAd->SetIsVisible(false);
    _interstitialAd->ClearShownAdInfo();
    OnLoadedChangeSignal.Dispatch(IsLoaded());
    AutoLoad();
}

void DirectSdkInterstitialAds::OnFailed(const DirectAdError& error) {
    // Taken before AutoLoad, whose load may dispose of the held ad.
    const Ref<IAdInfo> info = HeldAdInfo();
    Debug::LogWarningFormat("[{0}] Interstitial Ad Show Failed {1}: {2} AdInfo:\n{3}", Name(), error.Code,
                            error.Message, info ? info->PrintInfo("\n") : "");
    OnFailedToDisplaySignal.Dispatch(info);
    AutoLoad();
}

std::optional<std::string> DirectSdkRewardedVideoAds::WatchingVideo() const {
    return _rewardedVideoAd ? _rewardedVideoAd->WatchingVideo : std::nullopt;
}

bool DirectSdkRewardedVideoAds::ShowIfReady(const std::string& uniqueVideoID, std::string_view) {
    // While one location's video is being watched, another request is refused even if the ad still
    // counts as loaded.
    if (!IsLoaded() || _rewardedVideoAd->WatchingVideo) {
        ReloadAfterRefusal(true);
        return false;
    }
    // Set before Show, because SetVisible reads it to name the location in its signal.
    _rewardedVideoAd->WatchingVideo = uniqueVideoID;
    // The location is copied into the callback, so a reward that arrives after OnClosed has reset
    // WatchingVideo still names the place that asked.
    _rewardedVideoAd->Show([self = Weak<DirectSdkRewardedVideoAds>(this), location = uniqueVideoID] {
        if (self) self->HandleRewardEarned(location);
    });
    return true;
}

void DirectSdkRewardedVideoAds::RemoveSignalListeners() {
    ADirectSdkFormat::RemoveSignalListeners();
    OnWatchCompletedSignal.RemoveAllListeners();
    OnVisibleChangeSignal.RemoveAllListeners();
    OnFailedToDisplaySignal.RemoveAllListeners();
}

void DirectSdkRewardedVideoAds::HandleRewardEarned(const std::string& location) {
    OnWatchCompletedSignal.Dispatch(location, _rewardedVideoAd ? _rewardedVideoAd->ShownAdInfo() : nullptr);
}

void DirectSdkRewardedVideoAds::SetVisible(bool visible) {
    _isVisible = visible;
    OnVisibleChangeSignal.Dispatch(WatchingVideo().value_or(""), visible);
}

// The close reports no watch: only the earned reward does.
void DirectSdkRewardedVideoAds::OnClosed() {
    // WatchingVideo is reset only after the visibility change, whose signal carries it; reset
    // sooner, the signal would go out with an empty location.
    _rewardedVideoAd->SetIsVisible(false);
    _rewardedVideoAd->ClearShownAdInfo();
    _rewardedVideoAd->WatchingVideo.reset();
    OnLoadedChangeSignal.Dispatch(IsLoaded());
    AutoLoad();
}

void DirectSdkRewardedVideoAds::OnFailed(const DirectAdError& error) {
    const Ref<IAdInfo> info = HeldAdInfo();
    Debug::LogWarningFormat("[{0}] RewVideo '{1}' On Error {2}: {3} AdInfo:\n{4}", Name(), WatchingVideo().value_or(""),
                            error.Code, error.Message, info ? info->PrintInfo("\n") : "");
    // This signal and the visibility signal both need the location, so it is reset after them. The
    // load comes last, since it would be refused while the ad is visible.
    OnFailedToDisplaySignal.Dispatch(WatchingVideo().value_or(""), info);
    _rewardedVideoAd->SetIsVisible(false);
    _rewardedVideoAd->WatchingVideo.reset();
    AutoLoad();
}

}  // namespace Korrin
