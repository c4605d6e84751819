/*
 * Runs the load, show and reload cycle of the full-screen ads. AMediationFormat holds the shared
 * part: it subscribes to the SDK's callbacks, requests an ad, counts failures and schedules
 * retries. The rewarded, interstitial and app-open classes decide how a show request is answered
 * and which signals go out, then ask for the next ad when one is hidden or fails to display. For
 * the last two, AMediationProtectedFormat adds a guard against overlapping requests. Whether an ad
 * is loaded is asked of the SDK each time, while visibility is tracked here from shows and
 * callbacks.
 */
#include "Korrin/Adverts/Mediation/MediationFormats.h"

#include <cmath>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/Extensions/ComponentExtensions.h"

namespace Korrin {

namespace {

constexpr int LAST_DOUBLING = 6;

/// A format's warnings as they are written in the log: each begins with the format's class name in brackets, which
/// the patterns give as {0}.
struct FormatWarnings {
    // Plain text, not a pattern: Warn puts the bracketed class name in front of it.
    std::string_view BeingShown;
    std::string_view LoadFailed;
    std::string_view ShowFailed;
};

// ShowFailed stays empty for rewarded video, which writes its own warning because it also names
// the location.
FormatWarnings WarningsOf(MediationFormat format) {
    if (format == MediationFormat::Rewarded)
        return {".Load() Video is now being shown",
                "[{0}] Video load failed, will retry in {1} seconds. Error: {2}: {3}",
                {}};
    if (format == MediationFormat::Interstitial)
        return {".Load() Interstitial is now being shown",
                "[{0}] Interstitial load failed, will retry in {1} seconds.  Error: {2}: {3}",
                "[{0}] Interstitial Ad Show Failed {1}: {2} AdInfo:\n{3}"};
    return {".Load() AppOpenAd is now being shown",
            "[{0}] AppOpenAd load failed, will retry in {1} seconds.  Error: {2}: {3}",
            "[{0}] AppOpenAd Ad Show Failed {1}: {2} AdInfo:\n{3}"};
}

}  // namespace

REFLECT(AMediationFormat, Component) {
    FIELD(_InitDelay);
    FIELD(_AutoLoad);
    FIELD(_TryLoadOnFailedShowRequest);
    FIELD(_AndroidIdObsolete).Alias("_ADUnitId").Alias("_AndroidId");
    FIELD(_IosIdObsolete).Alias("_IosId");
}

REFLECT(AMediationProtectedFormat, AMediationFormat) {
    FIELD(_ReloadProtection);
}

REFLECT(MediationRewardedVideoAds, AMediationFormat) {}
REFLECT(MediationInterstitialAds, AMediationProtectedFormat) {}
REFLECT(MediationAppOpenAds, AMediationProtectedFormat) {}

void AMediationFormat::Initialize() {
    // The interstitial's delay counts in whole seconds: below one it starts at once.
    const float delay = _format == MediationFormat::Interstitial ? std::trunc(_InitDelay) : _InitDelay;
    if (delay <= 0) return InitializeNow();
    // Until the delay has passed the format is not initialized: IsLoaded is false and AutoLoad
    // does nothing.
    ComponentExtensions::InvokeAfterTime(*this, [this] { InitializeNow(); }, delay);
}

std::string AMediationFormat::PrintAdInfo(const MediationAdRecord& record) {
    return New<MediationAdInfo>(record)->PrintInfo("\n");
}

void AMediationFormat::OnLoadedAd(const MediationAdRecord& record) {
    // An app-open ad is never asked for its information.
    if (_format != MediationFormat::AppOpen) _loadedAdInfo = New<MediationAdInfo>(record);
    OnLoadedChangeSignal.Dispatch(IsLoaded());
    // The next failure starts again from the shortest delay, however long the last one had grown.
    _retryAttempt = 0;
}

void AMediationFormat::OnLoadFailed(const MediationError& error) {
    ++_retryAttempt;
    // The count is raised first, so the first failure gives 1 << 1 = 2 seconds, the second 4 and
    // the sixth 1 << 6 = 64. The limit is on the exponent, so the seventh and later failures also
    // wait 64 and the shift cannot overflow.
    const int delay = 1 << std::min(_retryAttempt, LAST_DOUBLING);
    WarnAs(WarningsOf(_format).LoadFailed, delay, EnumName(error.Code), error.Message);
    // The retry depends on this flag alone and calls RequestAd directly, so it also runs when
    // _AutoLoad is off.
    if (!_TryLoadOnFailedShowRequest) return;
    // A video keeps the retry that is waiting; the other formats wait the new delay in its place, once.
    if (_delayedAutoLoadRoutine.IsRunning()) {
        if (_format == MediationFormat::Rewarded) return;
        _delayedAutoLoadRoutine.Stop();
    }
    // RequestAd is virtual, so for protected formats the retry passes through their guard too.
    _delayedAutoLoadRoutine = ComponentExtensions::InvokeAfterTime(*this, [this] { RequestAd(); }, delay);
}

void AMediationFormat::RequestAd() {
    if (IsLoaded()) return;
    if (_isVisible) return Warn(WarningsOf(_format).BeingShown);
    // This request takes the place of a waiting retry, which would otherwise ask a second time.
    _delayedAutoLoadRoutine.Stop();
    Sdk().Load(_format, _adUnitId);
}

void AMediationFormat::AutoLoad() {
    if (_AutoLoad && _initialized) RequestAd();
}

// Callers clear _isVisible first, because RequestAd turns away a request while an ad is on show.
// Listeners are told before the next load is requested.
void AMediationFormat::AnnounceAndReload() {
    OnLoadedChangeSignal.Dispatch(IsLoaded());
    AutoLoad();
}

template <class... Args>
void AMediationFormat::WarnAs(std::string_view pattern, const Args&... args) const {
    // The pattern is chosen at run time, so fmt cannot check it while compiling. An index in it
    // without a matching argument throws; the class name is argument 0, and args count from 1.
    Debug::LogWarning(fmt::format(fmt::runtime(pattern), DescribedTypeOf(*this)->Name(), args...));
}

void AMediationFormat::Warn(std::string_view text) const {
    Debug::LogWarningFormat("[{}]{}", DescribedTypeOf(*this)->Name(), text);
}

// The order matters: the unit is needed by the request, the callbacks must be followed before a
// load can answer, and AutoLoad does nothing until _initialized is set.
void AMediationFormat::InitializeNow() {
    _adUnitId = ConfiguredUnit();
    FollowCallbacks(true);
    _initialized = true;
    AutoLoad();
}

// One list serves both directions, so whatever is added is also removed; a new callback belongs
// here. The handlers are member pointers, and the virtual ones reach the subclass's override.
void AMediationFormat::FollowCallbacks(bool follow) {
    MediationCallbacks& callbacks = Sdk().Callbacks(_format);
    const auto set = [this, follow](auto& signal, auto handler) {
        if (follow) {
            signal.AddListener(this, handler);
        } else {
            signal.RemoveListener(this, handler);
        }
    };
    set(callbacks.Loaded, &AMediationFormat::OnLoadedAd);
    set(callbacks.LoadFailed, &AMediationFormat::OnLoadFailed);
    set(callbacks.Displayed, &AMediationFormat::OnDisplayed);
    set(callbacks.DisplayFailed, &AMediationFormat::OnDisplayFailed);
    set(callbacks.Clicked, &AMediationFormat::OnClicked);
    set(callbacks.Hidden, &AMediationFormat::OnHidden);
    if (_format == MediationFormat::Rewarded) set(callbacks.RewardReceived, &AMediationFormat::OnRewardReceived);
    set(callbacks.RevenuePaid, &AMediationFormat::OnRevenuePaid);
}

void AMediationFormat::OnRevenuePaid(const MediationAdRecord& record) {
    OnRevenuePayedSignal.Dispatch(New<MediationAdInfo>(record));
}

void AMediationFormat::OnDestroy() {
    // A format destroyed before its delayed start never subscribed, and an SDK that is already
    // gone cannot be asked for its callbacks.
    if (_initialized && IMediationSdk::Installed()) FollowCallbacks(false);
    _initialized = false;
    RemoveSignalListeners();
}

// Clears the signals common to the formats. Each override calls this and then clears those of its
// own kind of ad, so a signal added to a subclass needs a line in its override.
void AMediationFormat::RemoveSignalListeners() {
    OnLoadedChangeSignal.RemoveAllListeners();
    OnRevenuePayedSignal.RemoveAllListeners();
}

void MediationRewardedVideoAds::RemoveSignalListeners() {
    AMediationFormat::RemoveSignalListeners();
    OnWatchCompletedSignal.RemoveAllListeners();
    OnVisibleChangeSignal.RemoveAllListeners();
    OnFailedToDisplaySignal.RemoveAllListeners();
}

void MediationInterstitialAds::RemoveSignalListeners() {
    AMediationFormat::RemoveSignalListeners();
    OnVisibleChangeSignal.RemoveAllListeners();
    OnFailedToDisplaySignal.RemoveAllListeners();
}

void MediationAppOpenAds::RemoveSignalListeners() {
    AMediationFormat::RemoveSignalListeners();
    OnVisibleChangeSignal.RemoveAllListeners();
    OnFailedToDisplaySignal.RemoveAllListeners();
}

std::string AMediationFormat::ConfiguredUnit() const {
    const Weak<MediationGlobalData> settings = MediationGlobalData::Instance();
    if (!settings) return _AndroidIdObsolete;
    const MediationPlatformUnitIDs& units = settings->CurrentPlatformUnitIDs();
    if (_format == MediationFormat::Rewarded) return units.RewardedAds();
    return _format == MediationFormat::Interstitial ? units.InterstitialAds() : units.AppOpenAds();
}

bool MediationRewardedVideoAds::ShowIfReady(const std::string& uniqueVideoID, std::string_view) {
    // _watchingVideo also serves as a busy mark: it stays set from the show until the ad fails or
    // its wait after hiding is over, and a second show is refused for that time.
    if (!IsLoaded() || _watchingVideo) {
        AutoLoad();
        return false;
    }
    // Stored before the show, so callbacks raised by it already find the location.
    _watchingVideo = uniqueVideoID;
    ShowAd();
    return true;
}

void MediationRewardedVideoAds::OnDisplayFailed(const MediationError& error, const MediationAdRecord& record) {
    WarnAs("[{0}] RewVideo '{1}' On Error {2}: {3} AdInfo:\n{4}", Location(), EnumName(error.Code), error.Message,
           PrintAdInfo(record));
    // Both this signal and SetVisible read Location(), so the ID is cleared only after them.
    // AutoLoad comes last, when the ad no longer counts as visible.
    OnFailedToDisplaySignal.Dispatch(Location(), New<MediationAdInfo>(record));
    SetVisible(false);
    _watchingVideo.reset();
    AutoLoad();
}

void MediationRewardedVideoAds::OnHidden(const MediationAdRecord&) {
    SetVisible(false);
    // Game time: a reward that the network reports just after the video hides still finds its location.
    ComponentExtensions::InvokeAfterTime(*this, [this] { _watchingVideo.reset(); }, CONFIRMATION_WAIT_TIME);
    AnnounceAndReload();
}

void MediationRewardedVideoAds::OnRewardReceived(const MediationAdRecord& record) {
    OnWatchCompletedSignal.Dispatch(Location(), New<MediationAdInfo>(record));
}

void MediationRewardedVideoAds::SetVisible(bool visible) {
    _isVisible = visible;
    OnVisibleChangeSignal.Dispatch(Location(), visible);
}

void AMediationProtectedFormat::RequestAd() {
    // With reload protection off IsLoading is false even while a request is out, so a further
    // request goes through.
    if (IsLoading()) return;
    if (IsLoaded()) return Warn(AlreadyLoadedWarning());
    AMediationFormat::RequestAd();
    // The base refuses a request while an ad is on show. Storing !_isVisible therefore marks a
    // load as under way only if one was really sent.
    SetIsLoading(!_isVisible);
}

void AMediationProtectedFormat::OnLoadedAd(const MediationAdRecord& record) {
    // Cleared before the base dispatches its signal, so listeners no longer see the format as
    // loading.
    _loadingAd = false;
    AMediationFormat::OnLoadedAd(record);
}

void AMediationProtectedFormat::OnLoadFailed(const MediationError& error) {
    // Must be cleared, or the retry that the base schedules would be held back by the guard in
    // RequestAd.
    _loadingAd = false;
    AMediationFormat::OnLoadFailed(error);
}

void AMediationProtectedFormat::WarnOfFailedShow(const MediationError& error, const MediationAdRecord& record) const {
    WarnAs(WarningsOf(Format()).ShowFailed, EnumName(error.Code), error.Message, PrintAdInfo(record));
}

bool MediationInterstitialAds::ShowIfReady(std::string_view) {
    if (IsLoaded()) {
        ShowAd();
        return true;
    }
    // A reload after a refused show needs this flag as well as _AutoLoad; the other two formats
    // need only _AutoLoad.
    if (_TryLoadOnFailedShowRequest) AutoLoad();
    return false;
}

void MediationInterstitialAds::LoadAndShow(std::string_view) {
    throw Exception("MediationInterstitialAds.LoadAndShow is not implemented");
}

void MediationInterstitialAds::OnDisplayFailed(const MediationError& error, const MediationAdRecord& record) {
    WarnOfFailedShow(error, record);
    // Clears _isVisible before AutoLoad, which would otherwise only log that an ad is being shown.
    SetVisible(false, record);
    OnFailedToDisplaySignal.Dispatch(New<MediationAdInfo>(record));
    AutoLoad();
}

void MediationInterstitialAds::OnHidden(const MediationAdRecord& record) {
    SetVisible(false, record);
    AnnounceAndReload();
}

void MediationInterstitialAds::SetVisible(bool visible, const MediationAdRecord& record) {
    // Set before the dispatch, so a listener that calls IsVisible gets the new value.
    _isVisible = visible;
    OnVisibleChangeSignal.Dispatch(visible, New<MediationAdInfo>(record));
}

void MediationAppOpenAds::LoadAndShow(std::string_view) {
    throw Exception("MediationAppOpenAds.LoadAndShow is not implemented");
}

bool MediationAppOpenAds::ShowIfReady(std::string_view) {
    if (!IsLoaded()) {
        AutoLoad();
        return false;
    }
    ShowAd();
    // Marked at once, without waiting for OnDisplayed, so a load requested in between is turned
    // away. OnDisplayFailed and OnHidden take the mark back.
    _isVisible = true;
    return true;
}

void MediationAppOpenAds::OnDisplayFailed(const MediationError& error, const MediationAdRecord& record) {
    WarnOfFailedShow(error, record);
    // Only the flag changes: unlike the interstitial, this format sends no visibility signal on a
    // failed show, just the failure.
    _isVisible = false;
    OnFailedToDisplaySignal.Dispatch(New<MediationAdInfo>(record));
    AutoLoad();
}

void MediationAppOpenAds::OnHidden(const MediationAdRecord&) {
    // The assignment inside the argument clears the flag before listeners run and before the
    // reload checks it.
    OnVisibleChangeSignal.Dispatch(_isVisible = false);
    AnnounceAndReload();
}

}  // namespace Korrin
