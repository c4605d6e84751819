#pragma once

#include "Korrin/Consent/IConsentSdk.h"
#include "Korrin/Loader/ILoadable.h"
#include "Korrin/Localization/ConditionalLocalizedString.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin {

class AToggleableBehaviour;

/// A consent popup of the game's own: accept, reject, or only continue. It answers once and then destroys itself.
class ConsentController final : public Component {
    REFLECTED(ConsentController);

public:
    void SetAcceptOnlyMode();
    void SetContinueOnlyMode();

    /// True for accept.
    Signal<bool> OnConsentResult;

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnAccept() { Answer(true); }
    void OnReject() { Answer(false); }
    void Answer(bool accepted);

    Weak<Button> _AcceptButton;
    Weak<Button> _RejectButton;
    Weak<Button> _ContinueButton;
};

/// Says why the game cannot go on, with a button that quits it.
class ErrorMessageDisplay final : public Component {
    REFLECTED(ErrorMessageDisplay);

public:
    void DisplayMessage(const std::string& message, bool showQuit, const std::string& errorDetails = {});

private:
    void OnWake() override;

    Weak<Text> _MessageText;
    Weak<Text> _ErrorDetailText;
    Weak<Button> _QuitButton;
};

/// Settles consent once per start, before the advertising networks begin: first the privacy policy and the terms,
/// then personalised ads, through the consent service or the game's own popup. Its load ends only when both are
/// answered, and then it destroys its object; the answers stay in the preferences, where the static reads find them.
class ConsentManager final : public Component, public ILoadable, public IDependencyOwner {
    REFLECTED(ConsentManager);

public:
    static constexpr std::string_view PP_TOS_CONSENT_KEY = "PP&ToSConsent";
    static constexpr std::string_view PA_CONSENT_DISPLAYED_KEY = "PAConsentDisplayed";
    static constexpr std::string_view PA_CONSENT_KEY = "PAConsent";

    // Each is 1 in the preferences, and is saved at once when set.
    static bool PPToSConsentReceived();
    static void SetPPToSConsentReceived(bool received);
    static bool PersonalizedAdsConsentDisplayed();
    static void SetPersonalizedAdsConsentDisplayed(bool displayed);
    static bool PersonalizedAdsConsentReceived();
    static void SetPersonalizedAdsConsentReceived(bool received);

    // What the consent service says now; each is false without one.
    static bool IsSubjectToGDPR();
    static bool GDPRConsentRequired() { return IsSubjectToGDPR(); }
    static bool CMPConsentObtained();
    static bool CMPConsentNotRequired();

    Task<> Load(ProgressCallback progress) override;
    /// The connectivity service, whose verdict it logs.
    TypeSet GetDependencies() const override;
    bool SkipPersonalizedAds() const { return _SkipPersonalizedAds; }
    bool ConfirmationsFinished() const { return _confirmationsFinished; }
    /// Starts the personalised-ads step, which finishes on its own.
    void GetPlatformConsent();

private:
    static IConsentSdk* Sdk() { return IConsentSdk::Installed().Get(); }
    void TryGetPPToSConsent();
    void OnPPAndToSConsentResult(bool accepted);
    Task<> TryGetAndroidPAConsent();
    void OnConsentStatus(ConsentStatus status);
    void AskWithOwnPopup();
    void OnAndroidConsentResult(bool accepted);
    Task<ConsentStatus> ShowConsentFormIfRequired();
    void ShowErrorMessage(const ConsentFormError& error);
    void ShowErrorMessage(const std::string& message, const std::string& details);
    template <class T>
    T& Create(const Ref<T>& popupTemplate);

    Weak<SceneObject> _RootTransform;
    Ref<ConsentController> _PrivacyPolicyAndToSTemplate;
    bool _SkipPersonalizedAds = false;
    Ref<ConsentController> _PersonalizedAdsPopup;
    Ref<ErrorMessageDisplay> _ErrorMessageTemplate;
    bool _TCFConsentRequired = true;
    ConditionalLocalizedString _AndroidNoInternet{
        "Internet connection is necessary to continue. Please restart the game when the connection is established."};
    ConditionalLocalizedString _AndroidTimeout{
        "Internet connection is necessary to continue. Please restart the game when the connection is established."};
    bool _confirmationsFinished = false;
};

/// Reopens the consent service's privacy options; it shows itself disabled where they do not apply.
class GDPRConsentButton final : public Component {
    REFLECTED(GDPRConsentButton);

public:
    /// On means disabled.
    static bool IsDisabled();

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnClick();
    void UpdateDisabledState();

    Weak<Button> _Button;
    Weak<AToggleableBehaviour> _DisableToggle;
};

}  // namespace Korrin
