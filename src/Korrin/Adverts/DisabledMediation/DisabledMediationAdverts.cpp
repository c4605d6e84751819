/*
 * Registers the settings of an ad network that does not run here, and answers calls to it with a
 * logged warning. The one automatic path goes from OnFirstFrame through Initialize to Warn. No
 * call changes a member, so they may come in any order and be repeated.
 */
#include "Korrin/Adverts/DisabledMediation/DisabledMediationAdverts.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Consent/ConsentManager.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(DisabledMediationAdverts, AAdverts) {
    FIELD(_LoadIdsFromSettings);
    FIELD(_AndroidAppKey);
    FIELD(_IOSAppKey);
    FIELD(_InitializeOnStart);
    FIELD(_CustomUserID);
    FIELD(_ShouldTrackNetworkState);
}

REFLECT(DisabledMediationBannerAds, Component) {}

REFLECT(DisabledMediationInterstitialAds, Component) {
    FIELD(_AutoPreload);
    FIELD(_AutoPreloadDelay);
    FIELD(_TryLoadOnFailedShowRequest);
    FIELD(_ReloadAfterShown);
}

REFLECT(DisabledMediationRewardedVideoAds, Component) {
    FIELD(_InitDelay);
}

REFLECT(DisabledMediationOfferWallAds, Component) {
    FIELD(_ClientSideCallbacks);
    FIELD(_CustomWalletID);
}

// Holds its own copies of the two offer wall fields: a value set on one component does not reach
// the other.
REFLECT(DisabledMediationDeprecatedOfferWallAds, Component) {
    FIELD(_ClientSideCallbacks);
    FIELD(_CustomWalletID);
}

REFLECT(DisabledMediationAdQuality, Component) {}
REFLECT(DisabledMediationConsentStart, Component) {}

void DisabledMediationAdverts::Warn() const {
    Debug::LogWarningFormat("[DisabledMediationAdverts] Its ads are disabled; define {} to enable them.", BUILD_DEFINE);
}

// Does not dispatch OnInitialized, so a listener that waits for it is not called from here.
void DisabledMediationAdverts::Initialize() const {
    Warn();
}

void DisabledMediationAdverts::ShowMediationDebugger() const {
    Warn();
}

void DisabledMediationAdverts::ValidateIntegration() const {
    Warn();
}

void DisabledMediationAdverts::SetConsent(bool) const {
    Warn();
}

// No variable gives nullopt, while a variable that holds an empty string gives that empty string.
std::optional<std::string> DisabledMediationAdverts::CustomUserID() const {
    if (!_CustomUserID) return std::nullopt;
    return _CustomUserID->Value();
}

void DisabledMediationAdverts::OnFirstFrame() {
    // The flag is false by default, so an unconfigured component logs nothing at launch.
    if (_InitializeOnStart) Initialize();
}

TypeSet DisabledMediationConsentStart::GetDependencies() const {
    TypeSet dependencies;
    dependencies.Add<ConsentManager>();
    return dependencies;
}

}  // namespace Korrin
