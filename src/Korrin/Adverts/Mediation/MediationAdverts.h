#pragma once

#include <optional>

#include "Korrin/Adverts/AAdverts.h"
#include "Korrin/Adverts/Mediation/IMediationSdk.h"
#include "Korrin/Data/GlobalData.h"
#include "Korrin/Data/Variables/Variables.h"

namespace Korrin::inline Adverts::inline MediationAds {

/// The units that the mediation service issued for one platform.
class MediationPlatformUnitIDs {
public:
    REFLECTED_STRUCT(MediationPlatformUnitIDs);

    const std::string& RewardedAds() const { return _RewardedAds; }
    const std::string& InterstitialAds() const { return _InterstitialAds; }
    const std::string& AppOpenAds() const { return _AppOpenAds; }
    const std::string& BannerAds() const { return _BannerAds; }
    void CopyFrom(const MediationPlatformUnitIDs& other) { *this = other; }

private:
    std::string _RewardedAds;
    std::string _InterstitialAds;
    std::string _AppOpenAds;
    std::string _BannerAds;
};

/// The ad units of each platform.
class MediationGlobalData final : public AGlobalDataObject<MediationGlobalData> {
    REFLECTED(MediationGlobalData);

public:
    /// The game is built for one platform.
    const MediationPlatformUnitIDs& CurrentPlatformUnitIDs() const { return _Android; }
    const MediationPlatformUnitIDs& Android() const { return _Android; }
    void SetAndroid(const MediationPlatformUnitIDs& units) { _Android = units; }
    const MediationPlatformUnitIDs& Ios() const { return _Ios; }
    void SetIos(const MediationPlatformUnitIDs& units) { _Ios = units; }

private:
    MediationPlatformUnitIDs _Android;
    MediationPlatformUnitIDs _Ios;
};

/// A record of the mediation service, as the ads service reads it.
class MediationAdInfo final : public IAdInfo {
public:
    explicit MediationAdInfo(MediationAdRecord originalInfo) : OriginalInfo(std::move(originalInfo)) {}

    std::string AdUnitIdentifier() const override { return OriginalInfo.AdUnitIdentifier; }
    std::string AdFormat() const override { return OriginalInfo.AdFormat; }
    std::string NetworkName() const override { return OriginalInfo.NetworkName; }
    std::string CreativeIdentifier() const { return OriginalInfo.CreativeIdentifier; }
    double Revenue() const override { return OriginalInfo.Revenue; }
    std::string RevenuePrecision() const override { return OriginalInfo.RevenuePrecision; }
    using IAdInfo::PrintInfo;
    std::string PrintInfo(std::string_view divider) const override;

    const MediationAdRecord OriginalInfo;
};

/// The mediation service as an ad network: it starts the service, and then the formats on its object.
class MediationAdverts final : public AAdverts {
    REFLECTED(MediationAdverts);

public:
    /// Waits for the service to report, but not for ever: if it reports later, its ads come later.
    Task<> Load(ProgressCallback progressCallback) override;
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    const std::string& SDKKey() const { return _SDKKey; }
    /// None when no variable is set.
    std::optional<std::string> CustomUserID() const;
    bool IsVideoMuted() const { return Sdk().IsMuted(); }
    void SetIsVideoMuted(bool muted);
    /// To personalised advertising.
    void SetConsent(bool consent) { Sdk().SetHasUserConsent(consent); }
    void ShowCmpFlow() { Sdk().ShowConsentFlowForExistingUser(); }
    void SetCreativeDebuggerEnabled(bool state) { Sdk().SetCreativeDebuggerEnabled(state); }
    void ShowMediationDebugger() { Sdk().ShowMediationDebugger(); }
    void ShowCreativeDebugger() { Sdk().ShowCreativeDebugger(); }

    Signal<> OnInitialized;

private:
    static IMediationSdk& Sdk() { return *IMediationSdk::Installed(); }
    void OnSdkInitialized();

    std::string _SDKKey;
    bool _InitializeOnLoad = false;
    Ref<AVariable<std::string>> _CustomUserID;
    float _LoadTimeout = 5;  ///< Real seconds.
    bool _isInitialized = false;
    bool _hasStartedInitializing = false;
};

/// Starts the network on its object, having first told it whether the player agreed to personalised ads.
class MediationInitializeWithConsent final : public Component, public IDependencyOwner {
    REFLECTED(MediationInitializeWithConsent);

public:
    /// The consent service, whose stored answer it hands on.
    TypeSet GetDependencies() const override;

private:
    void OnWake() override;
    void OnFirstFrame() override;
    MediationAdverts& Network() const;
};

/// Makes the button on its object reopen the mediation service's consent flow.
class MediationShowCMPButton final : public Component {
    REFLECTED(MediationShowCMPButton);

    void OnEnable() override;
    void OnDisable() override;
    void OnClick();
};

}  // namespace Korrin::inline Adverts::inline MediationAds
