/*
 * Acts out an ad mediation service inside the game. Each format has a slot with its readiness, its
 * failure switch and its callbacks; loading and showing read the switch, move the readiness and
 * report through the callbacks on later frames. Initialize comes first: it restarts the
 * cancellation source whose token the ad coroutines wait on, and reads the switches from the state
 * file. The banner differs from the full-screen ads in that it must be created before it is
 * loaded, and then stays up as an object of its own.
 */
#include "App/StandIns/LocalMediation.h"

#include "App/StandIns/ConsentSheet.h"
#include "App/StandIns/StandInFile.h"
#include "App/StandIns/StandInWords.h"

#include "App/StandIns/PlaceholderAdvert.h"

#include <cmath>

#include "Engine/Assets/Assets.h"
#include "Engine/Input/Input.h"
#include "Engine/Reflection/Enum.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Korrin/Adverts/Views/Banners.h"

namespace App {

using namespace Korrin;

namespace {

// Indexed by the value of Failure when the state is written or described, so the order must match
// that enum.
constexpr std::string_view FAILURE_NAMES[] = {"fill", "silent", "no-fill", "fail"};
constexpr StandInFile STATE_FILE{LocalMediation::FILE_NAME, "local mediation's"};
// The words serve both as command words and as keys in the state file, so renaming one loses the
// setting stored under the old name.
constexpr std::pair<std::string_view, MediationFormat> STEERED_FORMATS[] = {
    {"rewarded", MediationFormat::Rewarded},
    {"interstitial", MediationFormat::Interstitial},
    {"banner", MediationFormat::Banner},
};

MediationAdRecord RecordOf(MediationFormat format, std::string unit) {
    return {.AdUnitIdentifier = std::move(unit), .AdFormat = EnumName(format), .NetworkName = "Local"};
}

// Every other position, centred ones included, puts the strip at the bottom.
bool IsTop(MediationBannerPosition position) {
    using enum MediationBannerPosition;
    return position == TopLeft || position == TopCenter || position == TopRight;
}

}  // namespace

/// The banner over the game: as high as a normal banner, across the whole width, at the top or the bottom. It only
/// shows: what a tap on a real banner opens lies outside the game.
class BannerStrip final : public Component {
    REFLECTED(BannerStrip);

public:
    void Place(bool top) {
        _top = top;
        Fit();
    }
    bool IsTop() const { return _top; }

private:
    // Fitted again each frame, since the screen's height can change while the banner is up.
    void OnFrameUpdate() override { Fit(); }

    void Fit() {
        if (!_Strip) return;
        // The banner's height as a share of the screen's: 150 on a screen 1500 high gives 0.1, so
        // a top strip spans the anchors 0.9 to 1 and a bottom one 0 to 0.1. The max keeps a height
        // of zero from dividing.
        const float share = BannerUtil::GetBannerHeight(BannerSize::Normal) / std::max(1, Screen::Height());
        RectTransform& strip = RectTransform::Of(_Strip->Owner());
        if (_top) {
            strip.SetAnchors({0, 1 - share}, {1, 1});
        } else {
            strip.SetAnchors({0, 0}, {1, share});
        }
    }

    Weak<RectTransform> _Strip;
    bool _top = false;
};

REFLECT(BannerStrip, Component) {
    FIELD(_Strip).Required();
}

void LocalMediation::Install() {
    Installed() = New<LocalMediation>();
}

LocalMediation* LocalMediation::Current() {
    return Cast<LocalMediation>(Installed().Get());
}

// What the file holds replaces what was told before the saves were open.
void LocalMediation::ReadState() {
    const Json file = STATE_FILE.Read();
    for (const auto& [name, format] : STEERED_FORMATS) {
        const Json* failure = file.Find(name);
        // A format without a word in the file keeps the switch it has, while an unknown word
        // resets it to None. The consent answer below is stricter: without a boolean it is
        // cleared.
        if (failure && failure->IsString())
            SlotOf(format).Failing =
                FromWord<LocalMediation::Failure>(FAILURE_NAMES, failure->AsString()).value_or(Failure::None);
    }
    const Json* flow = file.Find("consentFlow");
    _flowConsent = flow && flow->IsBool() ? std::optional(flow->AsBool()) : std::nullopt;
}

// Builds the whole file anew, so each change of one switch also stores the others and the consent
// answer. An unanswered flow gets no key, which ReadState turns back into no answer.
void LocalMediation::WriteState() const {
    Json file = Json::MakeObject();
    for (const auto& [name, format] : STEERED_FORMATS)
        file.Set(std::string(name), std::string(FAILURE_NAMES[static_cast<size_t>(SlotOf(format).Failing)]));
    if (_flowConsent) file.Set("consentFlow", *_flowConsent);
    STATE_FILE.Write(file);
}

void LocalMediation::Initialize() {
    // The game starts the service again after a soft reboot.
    _run.Restart({});
    for (Slot& slot : _slots) slot.Ready = false;
    // Must come before Report, because a stored "silent" holds back the initialized signal.
    ReadState();
    if (_banner) _banner->Owner().Destroy();
    // The game has to create its banner again after this, or LoadBannerAd reports a failure.
    _bannerCreated = false;
    Report();
}

// Readiness is kept per format, so the unit plays no part.
bool LocalMediation::IsReady(MediationFormat format, const std::string&) const {
    return SlotOf(format).Ready;
}

void LocalMediation::FailWith(Failure failure) {
    for (Slot& slot : _slots) slot.Failing = failure;
    // No-fill also takes away ads that are already loaded. The other failures leave them ready, so
    // a display failure can be met by showing one.
    if (failure == Failure::NoFill) {
        for (Slot& slot : _slots) slot.Ready = false;
    }
    WriteState();
}

void LocalMediation::FailWith(MediationFormat format, Failure failure) {
    Slot& slot = SlotOf(format);
    slot.Failing = failure;
    // A banner that is up stays until its next load meets the no-fill.
    if (failure == Failure::NoFill && format != MediationFormat::Banner) slot.Ready = false;
    WriteState();
}

// One silent format is enough, as the service starts as a whole and not per format.
bool LocalMediation::IsSilent() const {
    return std::ranges::any_of(_slots, [](const Slot& slot) { return slot.Failing == Failure::Silent; });
}

Task<> LocalMediation::Report() {
    const CancellationToken token = _run.Token();
    // Checks again every frame, so a start that was held back completes once the last silent
    // switch is lifted.
    do co_await NextFrame(token);
    while (IsSilent());
    InitializedSignal.Dispatch();
}

Task<> LocalMediation::LoadAd(MediationFormat format, std::string unit) {
    co_await NextFrame(_run.Token());
    Slot& slot = SlotOf(format);
    // Every failure but no-fill still loads; a display failure comes out in ShowAd. Readiness is
    // set before the callbacks, so a listener may show the ad at once.
    slot.Ready = slot.Failing != Failure::NoFill;
    if (slot.Ready) {
        slot.Callbacks.Loaded.Dispatch(RecordOf(format, unit));
    } else {
        slot.Callbacks.LoadFailed.Dispatch({MediationErrorCode::NoFill, "No ad was found"});
    }
}

Task<> LocalMediation::ShowAd(MediationFormat format, std::string unit) {
    const CancellationToken token = _run.Token();
    const MediationAdRecord record = RecordOf(format, unit);
    MediationCallbacks& callbacks = Callbacks(format);
    // Cleared before the first wait, so the ad is spent from the moment of the call, even if its
    // display then fails, and another must be loaded.
    SlotOf(format).Ready = false;
    co_await NextFrame(token);
    if (SlotOf(format).Failing == Failure::Display) {
        callbacks.DisplayFailed.Dispatch({MediationErrorCode::AdDisplayFailed, "The ad could not be shown"}, record);
        co_return;
    }

    const bool watched = co_await ShowPlaceholderAdvert(token, [&] { callbacks.Displayed.Dispatch(record); });
    // An advert left early skips the reward but still ends with Hidden. For one watched to the end
    // the order is Displayed, RewardReceived, Hidden.
    if (watched && format == MediationFormat::Rewarded) callbacks.RewardReceived.Dispatch(record);
    callbacks.Hidden.Dispatch(record);
}

// The banner. The service keeps one per unit; the game has one unit, so one strip does.

void LocalMediation::CreateBanner(const std::string&, MediationBannerPosition position) {
    // Only records what is wanted and removes an old strip; the new one is made when LoadBannerAd
    // succeeds.
    if (_banner) _banner->Owner().Destroy();
    _bannerCreated = true;
    _bannerPosition = position;
    _bannerHidden = false;
    SlotOf(MediationFormat::Banner).Ready = false;
}

void LocalMediation::UpdateBannerPosition(const std::string&, MediationBannerPosition position) {
    _bannerPosition = position;
    if (_banner) _banner->Place(IsTop(position));
}

Task<> LocalMediation::LoadBannerAd(std::string unit) {
    co_await NextFrame(_run.Token());
    Slot& slot = SlotOf(MediationFormat::Banner);
    // Checked after the wait, so a banner destroyed in the same frame as the request ends in a
    // failed load and does not come back.
    if (!_bannerCreated) {
        slot.Callbacks.LoadFailed.Dispatch({MediationErrorCode::Unspecified, "There is no banner to load"});
        co_return;
    }
    // A banner has no separate step of showing that could fail, so a display failure is reported
    // as a failed load too, with a network error in place of no-fill.
    if (slot.Failing == Failure::NoFill || slot.Failing == Failure::Display) {
        slot.Ready = false;
        if (_banner) _banner->Owner().Destroy();
        const bool noFill = slot.Failing == Failure::NoFill;
        slot.Callbacks.LoadFailed.Dispatch({noFill ? MediationErrorCode::NoFill : MediationErrorCode::NoNetwork,
                                            noFill ? "No banner was found" : "The banner could not be fetched"});
        co_return;
    }
    slot.Ready = true;
    // A reload keeps the strip that is there and only refreshes its place and visibility.
    if (!_banner) {
        _banner = Instantiate(*Assets::Load<BannerStrip>(BANNER)).GetComponent<BannerStrip>();
        _banner->Owner().MoveToScene(Scene::Persistent());
    }
    _banner->Place(IsTop(_bannerPosition));
    // A loaded banner shows by itself, unless it has been hidden.
    _banner->Owner().SetActive(!_bannerHidden);
    slot.Callbacks.Loaded.Dispatch(RecordOf(MediationFormat::Banner, unit));
}

void LocalMediation::ShowBanner(const std::string&) {
    // Remembered even without a strip, so a call made before the load decides whether the banner
    // appears with it.
    _bannerHidden = false;
    if (_banner) _banner->Owner().SetActive(true);
}

void LocalMediation::HideBanner(const std::string&) {
    _bannerHidden = true;
    if (_banner) _banner->Owner().SetActive(false);
}

void LocalMediation::DestroyBanner(const std::string&) {
    if (_banner) _banner->Owner().Destroy();
    _bannerCreated = false;
    SlotOf(MediationFormat::Banner).Ready = false;
}

float LocalMediation::GetAdaptiveBannerHeight(float) const {
    return BannerUtil::GetBannerHeightInDensityPixels(BannerSize::Normal);
}

bool LocalMediation::IsBannerShown() const {
    return _banner && _banner->Owner().ActiveInHierarchy();
}

Json LocalMediation::Describe() const {
    Json ads = Json::MakeObject();
    for (const auto& [name, format] : STEERED_FORMATS)
        ads.Set(std::string(name), std::string(FAILURE_NAMES[static_cast<size_t>(SlotOf(format).Failing)]));
    // Sets the key of the loop's banner word again, now to where the strip is. A strip that is
    // hidden counts as "none".
    ads.Set("banner", !IsBannerShown() ? "none" : _banner->IsTop() ? "top" : "bottom");
    ads.Set("consent", _consent);
    Json flow = Json::MakeObject();
    flow.Set("open", bool(_consentFlow));
    flow.Set("answered", _flowConsent.has_value());
    // False also while there is no answer, so it has meaning only together with "answered".
    flow.Set("consented", _flowConsent.value_or(false));
    ads.Set("consentFlow", flow);
    return ads;
}

Task<> LocalMediation::ShowConsentFlow() {
    // Waits without the token of _run, so a new Initialize does not cut off a form that the player
    // is answering.
    co_await NextFrame();
    // A second request while the form is up changes nothing: the player is answering it already.
    if (_consentFlow) co_return;
    const Ref<ConsentSheet> sheet = Instantiate(*Assets::Load<SceneObject>(CONSENT_FLOW)).GetComponent<ConsentSheet>();
    sheet->Owner().MoveToScene(Scene::Persistent());
    _consentFlow = sheet;
    co_await Until([&sheet] { return !sheet->IsActiveAndEnabled(); });
    // Closed without an answer: neither the consent in use nor the stored one changes.
    if (!sheet->Result) co_return;
    _consent = *sheet->Result;
    _flowConsent = *sheet->Result;
    WriteState();
}

void LocalMediation::Steer(const std::vector<std::string>& words, Json& answer) {
    LocalMediation* mediation = Current();
    if (!mediation) throw Exception("no local mediation is installed");
    // A wrong number of words leaves this at the end, so every bad command meets the one throw
    // below before any switch is touched. "banner no-fill" finds the third entry and NoFill.
    const auto format = words.size() == 2 ? std::ranges::find(STEERED_FORMATS, words[0],
                                                              &std::pair<std::string_view, MediationFormat>::first)
                                          : std::end(STEERED_FORMATS);
    const std::optional<Failure> failure =
        words.size() == 2 ? FromWord<LocalMediation::Failure>(FAILURE_NAMES, words[1]) : std::nullopt;
    // "silent" is a known word but refused here, since it would hold back the start of the whole
    // service and not one format.
    if (format == std::end(STEERED_FORMATS) || !failure || *failure == Failure::Silent)
        throw Exception("expected: service ads rewarded|interstitial|banner fill|no-fill|fail");
    mediation->FailWith(format->second, *failure);
    answer.Set("ads", mediation->Describe());
}

}  // namespace App
