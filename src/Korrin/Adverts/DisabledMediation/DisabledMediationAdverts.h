#pragma once

#include "Korrin/Adverts/AAdverts.h"
#include "Korrin/Data/Variables/Variables.h"

// The place of a further mediation network, which this build leaves out. Its settings are kept, so that a build that
// has it finds them; its operations only say that it is not there.

namespace Korrin {

class DisabledMediationAdverts final : public AAdverts {
    REFLECTED(DisabledMediationAdverts);

public:
    static constexpr std::string_view BUILD_DEFINE = "ENABLE_SECOND_MEDIATION_ADS";

    // Each logs a warning, and does nothing else.
    void Initialize() const;
    void ShowMediationDebugger() const;
    void ValidateIntegration() const;
    void SetConsent(bool consent) const;

    const std::string& AndroidAppKey() const { return _AndroidAppKey; }
    const std::string& IOSAppKey() const { return _IOSAppKey; }
    std::optional<std::string> CustomUserID() const;
    bool ShouldTrackNetworkState() const { return _ShouldTrackNetworkState; }
    /// Never: the network is not in this build.
    bool IsInitialized() const { return false; }

    Signal<> OnInitialized;

private:
    void OnFirstFrame() override;
    void Warn() const;

    bool _LoadIdsFromSettings = true;
    std::string _AndroidAppKey;
    std::string _IOSAppKey;
    bool _InitializeOnStart = false;
    Ref<AVariable<std::string>> _CustomUserID;
    bool _ShouldTrackNetworkState = false;
};

class DisabledMediationBannerAds final : public Component {
    REFLECTED(DisabledMediationBannerAds);
};

class DisabledMediationInterstitialAds final : public Component {
    REFLECTED(DisabledMediationInterstitialAds);

    bool _AutoPreload = true;
    int _AutoPreloadDelay = 0;
    bool _TryLoadOnFailedShowRequest = true;
    bool _ReloadAfterShown = true;
};

class DisabledMediationRewardedVideoAds final : public Component {
    REFLECTED(DisabledMediationRewardedVideoAds);

public:
    static constexpr float CONFIRMATION_WAIT_TIME = 0.5f;

private:
    float _InitDelay = 0;
};

/// The offer wall's settings, in its current form and in the deprecated one.
class DisabledMediationOfferWallAds final : public Component {
    REFLECTED(DisabledMediationOfferWallAds);

    bool _ClientSideCallbacks = false;
    std::string _CustomWalletID;
};

class DisabledMediationDeprecatedOfferWallAds final : public Component {
    REFLECTED(DisabledMediationDeprecatedOfferWallAds);

    bool _ClientSideCallbacks = false;
    std::string _CustomWalletID;
};

class DisabledMediationAdQuality final : public Component {
    REFLECTED(DisabledMediationAdQuality);
};

/// Would start the network once consent is settled.
class DisabledMediationConsentStart final : public Component, public IDependencyOwner {
    REFLECTED(DisabledMediationConsentStart);

public:
    TypeSet GetDependencies() const override;
};

}  // namespace Korrin
