/*
 * Starts the mediation SDK and, when it reports back, the ad formats that depend on it. Initialize
 * hands over the key and user ID, and OnSdkInitialized then starts the formats, sets the flag that
 * Load polls and dispatches OnInitialized. Two small components drive this from a game object: one
 * passes on the stored consent answer before starting the network, the other opens the consent
 * flow on a button click. They all work through the one shared SDK reference, which must be set
 * before the calls that use it.
 */
#include "Korrin/Adverts/Mediation/MediationAdverts.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Adverts/Mediation/MediationBannerAds.h"
#include "Korrin/Adverts/Mediation/MediationFormats.h"
#include "Korrin/Consent/ConsentManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

// Returns the shared reference itself, so assigning to the result installs an SDK, and an empty
// result means that none is installed.
Ref<IMediationSdk>& IMediationSdk::Installed() {
    static EngineLocal<Ref<IMediationSdk>> sdk;
    return *sdk;
}

}  // namespace Korrin

namespace Korrin::inline Adverts::inline MediationAds {

REFLECT_STRUCT(MediationPlatformUnitIDs) {
    FIELD(_RewardedAds);
    FIELD(_InterstitialAds);
    FIELD(_AppOpenAds);
    FIELD(_BannerAds);
}

REFLECT(MediationGlobalData, EnhancedDataAsset) {
    FIELD(_Android);
    FIELD(_Ios);
}

REFLECT(MediationAdverts, AAdverts) {
    FIELD(_SDKKey);
    FIELD(_InitializeOnLoad).Alias("_InitializeOnStart");
    FIELD(_CustomUserID);
    FIELD(_LoadTimeout);
}

REFLECT(MediationInitializeWithConsent, Component) {}
REFLECT(MediationShowCMPButton, Component) {}

std::string MediationAdInfo::PrintInfo(std::string_view divider) const {
    const MediationAdRecord& ad = OriginalInfo;
    // The divider is argument 0 and is reused after each entry, the last one included: with "\n"
    // the text ends in a line break.
    return fmt::format(
        "AdUnitIdentifier: {1}{0}AdFormat: {2}{0}NetworkName: {3}{0}NetworkPlacement: {4}{0}CreativeIdentifier: {5}{0}"
        "Revenue: {6}{0}RevenuePrecision: {7}{0}DspName: {8}{0}",
        divider, ad.AdUnitIdentifier, ad.AdFormat, ad.NetworkName, ad.NetworkPlacement, ad.CreativeIdentifier,
        ad.Revenue, ad.RevenuePrecision, ad.DspName);
}

Task<> MediationAdverts::Load(ProgressCallback) {
    if (_InitializeOnLoad) Initialize();
    // Taken once, on unscaled time, so slowed or paused game time does not stretch the wait. With
    // the default of 5, a wait that begins at 12 ends at 17 at the latest.
    const double deadline = Time::UnscaledTime() + _LoadTimeout;
    co_await Until([this, deadline] { return _isInitialized || Time::UnscaledTime() >= deadline; }, DestroyToken());
    if (!_isInitialized)
        Debug::LogWarning("[MediationAdverts] The network has not answered; starting without it", this);
}

void MediationAdverts::Initialize() {
    // The flag is set by the first call and not cleared here, so a repeated call cannot add a
    // second listener or start the SDK twice.
    if (std::exchange(_hasStartedInitializing, true))
        return Debug::LogError("[MediationAdverts] Already started initializing", this);
    // Must precede Sdk().Initialize(), or a report raised during that call would be missed.
    Sdk().InitializedSignal.AddOnce(this, &MediationAdverts::OnSdkInitialized);
    Sdk().SetSdkKey(_SDKKey);
    if (const std::optional<std::string> userId = CustomUserID(); userId && !userId->empty()) Sdk().SetUserId(*userId);
    Sdk().Initialize();
}

std::optional<std::string> MediationAdverts::CustomUserID() const {
    if (!_CustomUserID) return std::nullopt;
    return _CustomUserID->Value();
}

void MediationAdverts::SetIsVideoMuted(bool muted) {
    if (!_isInitialized) Debug::LogError("[MediationAdverts] IsVideoMuted can be set only after initialization", this);
    Sdk().SetMuted(muted);
}

void MediationAdverts::OnSdkInitialized() {
    // App-open, banner, interstitial, then rewarded video.
    const auto initialize = [](const Weak<Component>& format) {
        // A slot whose component is not one of our formats gives a null cast and is skipped.
        if (const auto ours = Cast<AMediationFormat>(format)) ours->Initialize();
    };
    initialize(_appOpen.AsComponent);
    // The banner derives from Component directly, not from AMediationFormat, so it needs a cast of
    // its own.
    if (const auto banner = Cast<MediationBannerAds>(_banner.AsComponent)) banner->Initialize();
    initialize(_interstitial.AsComponent);
    initialize(_rewardedVideo.AsComponent);
    // Set after the formats were started, so whoever sees the flag or hears OnInitialized comes
    // after their Initialize calls. A format with a delay may still be waiting.
    _isInitialized = true;
    OnInitialized.Dispatch();
}

TypeSet MediationInitializeWithConsent::GetDependencies() const {
    TypeSet dependencies;
    dependencies.Add<ConsentManager>();
    return dependencies;
}

void MediationInitializeWithConsent::OnWake() {
    Network().SetConsent(ConsentManager::PersonalizedAdsConsentReceived());
}

void MediationInitializeWithConsent::OnFirstFrame() {
    if (!Network().IsInitialized()) Network().Initialize();
}

MediationAdverts& MediationInitializeWithConsent::Network() const {
    return Owner().GetOrAddComponent<MediationAdverts>();
}

void MediationShowCMPButton::OnEnable() {
    Owner().GetOrAddComponent<Button>().ClickedSignal.AddListener(this, &MediationShowCMPButton::OnClick);
}

void MediationShowCMPButton::OnDisable() {
    // Only looks the button up: GetOrAddComponent here could create one merely to detach from it.
    if (Button* button = GetComponent<Button>())
        button->ClickedSignal.RemoveListener(this, &MediationShowCMPButton::OnClick);
}

void MediationShowCMPButton::OnClick() {
    // With no ads service, or no mediation network in it, the click does nothing.
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    if (!ads) return;
    if (const Weak<MediationAdverts> network = ads->GetFirstAdvert<MediationAdverts>()) network->ShowCmpFlow();
}

}  // namespace Korrin::inline Adverts::inline MediationAds
