/*
 * Walks the player through the consents at start-up and stores the answers in the preferences.
 * Load starts a chain of steps: the terms popup, then the consent service's form, then the game's
 * own ads popup where the service gives no answer. Each step calls the next from a popup's signal
 * or from the service's reply, and Load waits until one of them sets _confirmationsFinished.
 * Separately, GDPRConsentButton reopens the service's privacy options later on.
 */
#include "Korrin/Consent/ConsentManager.h"

#include <stdexcept>

#include "Engine/Application/Application.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Tasks/CompletionSource.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/GameServices/NetworkConnectivityManager.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Korrin {

REFLECT(ConsentController, Component) {
    FIELD(_AcceptButton);
    FIELD(_RejectButton);
    FIELD(_ContinueButton);
}

REFLECT(ErrorMessageDisplay, Component) {
    FIELD(_MessageText);
    FIELD(_ErrorDetailText);
    FIELD(_QuitButton);
}

REFLECT(ConsentManager, Component) {
    FIELD(_RootTransform);
    FIELD(_PrivacyPolicyAndToSTemplate);
    FIELD(_SkipPersonalizedAds);
    FIELD(_PersonalizedAdsPopup);
    FIELD(_ErrorMessageTemplate);
    FIELD(_TCFConsentRequired);
    FIELD(_AndroidNoInternet);
    FIELD(_AndroidTimeout);
}

REFLECT(GDPRConsentButton, Component) {
    FIELD(_Button);
    FIELD(_DisableToggle);
}

// Returns the slot itself, so assigning through the reference installs a service. It can be empty,
// which the code here treats as an unknown status.
Ref<IConsentSdk>& IConsentSdk::Installed() {
    static EngineLocal<Ref<IConsentSdk>> sdk;
    return *sdk;
}

namespace {

// A stored 1 alone reads as true; any other number is false.
bool Flag(std::string_view key) {
    return Preferences::GetInt(key) == 1;
}

void SetFlag(std::string_view key, bool value) {
    Preferences::SetInt(key, value ? 1 : 0);
    // Saved at once, so that an answer does not depend on a later save.
    Preferences::Save();
}

/// A button that answers, shown or hidden. Without it, the popup cannot answer that way.
Button& Wire(const Weak<Button>& button, std::string_view missing) {
    if (!button) throw Exception("{}", missing);
    return *button;
}

}  // namespace

// The popups.

void ConsentController::OnWake() {
    Button& accept = Wire(_AcceptButton, "AcceptButton reference missing");
    accept.Owner().SetActive(true);
    accept.ClickedSignal.AddListener(this, &ConsentController::OnAccept);
    Button& reject = Wire(_RejectButton, "RejectButton reference missing");
    reject.Owner().SetActive(true);
    reject.ClickedSignal.AddListener(this, &ConsentController::OnReject);
    Button& proceed = Wire(_ContinueButton, "ContinueButton reference missing");
    proceed.Owner().SetActive(false);
    // Continue shares the handler of reject, so whoever listens to OnConsentResult cannot tell the
    // two apart.
    proceed.ClickedSignal.AddListener(this, &ConsentController::OnReject);
}

// Must come after OnWake, which would show the reject button again. The accept button is required
// here, while the others may be missing.
void ConsentController::SetAcceptOnlyMode() {
    Wire(_AcceptButton, "AcceptButton reference missing").Owner().SetActive(true);
    if (_RejectButton) _RejectButton->Owner().SetActive(false);
    if (_ContinueButton) _ContinueButton->Owner().SetActive(false);
}

void ConsentController::SetContinueOnlyMode() {
    if (_AcceptButton) _AcceptButton->Owner().SetActive(false);
    if (_RejectButton) _RejectButton->Owner().SetActive(false);
    Wire(_ContinueButton, "ContinueButton reference missing").Owner().SetActive(true);
}

void ConsentController::Answer(bool accepted) {
    // A second click can arrive after the popup has been destroyed; it must not answer again.
    if (Owner().IsDestroyed()) return;
    // Dispatched before the destruction, because OnDestroy removes the listeners that wait for
    // this result.
    OnConsentResult.Dispatch(accepted);
    Owner().Destroy();
}

void ConsentController::OnDestroy() {
    if (_AcceptButton) _AcceptButton->ClickedSignal.RemoveListener(this, &ConsentController::OnAccept);
    if (_RejectButton) _RejectButton->ClickedSignal.RemoveListener(this, &ConsentController::OnReject);
    if (_ContinueButton) _ContinueButton->ClickedSignal.RemoveListener(this, &ConsentController::OnReject);
    OnConsentResult.RemoveAllListeners();
}

void ErrorMessageDisplay::OnWake() {
    // The quit button is optional, unlike the buttons of the consent popup, which throw when
    // missing.
    if (_QuitButton) _QuitButton->ClickedSignal.AddListener(this, [] { Application::RequestQuit(); });
}

void ErrorMessageDisplay::DisplayMessage(const std::string& message, bool showQuit, const std::string& errorDetails) {
    if (_MessageText) _MessageText->SetText(message);
    if (_ErrorDetailText) _ErrorDetailText->SetText(errorDetails);
    if (_QuitButton) _QuitButton->Owner().SetActive(showQuit);
}

// The stored answers and the service's word.

bool ConsentManager::PPToSConsentReceived() {
    return Flag(PP_TOS_CONSENT_KEY);
}

void ConsentManager::SetPPToSConsentReceived(bool received) {
    SetFlag(PP_TOS_CONSENT_KEY, received);
}

// Kept apart from the answer: a false answer alone could not tell a refusal from a question never
// asked.
bool ConsentManager::PersonalizedAdsConsentDisplayed() {
    return Flag(PA_CONSENT_DISPLAYED_KEY);
}

void ConsentManager::SetPersonalizedAdsConsentDisplayed(bool displayed) {
    SetFlag(PA_CONSENT_DISPLAYED_KEY, displayed);
}

bool ConsentManager::PersonalizedAdsConsentReceived() {
    return Flag(PA_CONSENT_KEY);
}

void ConsentManager::SetPersonalizedAdsConsentReceived(bool received) {
    SetFlag(PA_CONSENT_KEY, received);
}

bool ConsentManager::IsSubjectToGDPR() {
    return Sdk() && Sdk()->GetPrivacyOptionsRequirementStatus() == PrivacyOptionsRequirementStatus::Required;
}

// Without a service both this and CMPConsentNotRequired are false, so one being false does not
// make the other true.
bool ConsentManager::CMPConsentObtained() {
    return Sdk() && Sdk()->GetConsentStatus() == ConsentStatus::Obtained;
}

bool ConsentManager::CMPConsentNotRequired() {
    return Sdk() && Sdk()->GetConsentStatus() == ConsentStatus::NotRequired;
}

// Start-up.

TypeSet ConsentManager::GetDependencies() const {
    TypeSet dependencies;
    dependencies.Add<NetworkConnectivityManager>();
    return dependencies;
}

// Without a connection the consent service decides what happens: the start goes on.
Task<> ConsentManager::Load(ProgressCallback) {
    if (const auto network = AGame::TryGetService<NetworkConnectivityManager>(); network && !network->IsConnected())
        Debug::LogError("[ConsentManager] No internet connection.", this);
    co_await NextFrame();
    // Returns as soon as the first step is under way. The loop below then checks once a frame
    // whether the chain has finished.
    TryGetPPToSConsent();
    while (!_confirmationsFinished) co_await NextFrame();
    Owner().Destroy();
    co_await NextFrame();
}

template <class T>
T& ConsentManager::Create(const Ref<T>& popupTemplate) {
    // Dereferences the template, so callers check it for null first. Without a root transform the
    // popup goes under the manager's own object.
    return Instantiate(*popupTemplate, _RootTransform ? _RootTransform.Get() : &Owner());
}

void ConsentManager::TryGetPPToSConsent() {
    // An earlier yes, or no template to show, goes straight to the next step.
    if (PPToSConsentReceived() || !_PrivacyPolicyAndToSTemplate) return GetPlatformConsent();
    ConsentController& popup = Create(_PrivacyPolicyAndToSTemplate);
    popup.SetAcceptOnlyMode();
    popup.OnConsentResult.AddListener(this, &ConsentManager::OnPPAndToSConsentResult);
}

void ConsentManager::OnPPAndToSConsentResult(bool accepted) {
    // A refusal is not stored, so the popup is due again at the next start, but the chain goes on
    // either way.
    if (accepted) SetPPToSConsentReceived(true);
    GetPlatformConsent();
}

void ConsentManager::GetPlatformConsent() {
    // Ends the start-up without touching the stored ads answers.
    if (_SkipPersonalizedAds) {
        _confirmationsFinished = true;
        return;
    }
    // The task is not awaited; Load learns of its end through _confirmationsFinished.
    TryGetAndroidPAConsent();
}

Task<> ConsentManager::TryGetAndroidPAConsent() {
    ConsentStatus status = ConsentStatus::Unknown;
    try {
        // If this throws and _TCFConsentRequired is off, the status stays Unknown, which leads to
        // the game's own popup.
        status = co_await ShowConsentFormIfRequired();
    } catch (const std::exception&) {
        // Start-up stays on the error message that the failure has shown.
        if (_TCFConsentRequired) co_return;
    }
    co_await NextFrame(DestroyToken());
    OnConsentStatus(status);
}

// Decides how start-up goes on from the service's status. Unknown also covers a start without a
// service and a tolerated failure of the form, so those players get the game's own popup.
void ConsentManager::OnConsentStatus(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
        case ConsentStatus::NotRequired: return AskWithOwnPopup();
        case ConsentStatus::Obtained:
            SetPersonalizedAdsConsentDisplayed(true);
            // Obtained means that a choice was made, not that it was yes, so the stored answer is
            // whether ads may be requested. The status can only have come from the service, which
            // is why Sdk() is used without a check.
            SetPersonalizedAdsConsentReceived(Sdk()->CanRequestAds());
            _confirmationsFinished = true;
            return;
        case ConsentStatus::Required: break;
    }
    // Still required after the form, or a status that nobody knows: start-up must not wait in silence.
    const std::string text = fmt::format("CMP error {}:{}", static_cast<int>(status), EnumName(status));
    Debug::LogError(fmt::format("[ConsentManager] Consent was not obtained through the consent service: {}", text),
                    this);
    // Leaves _confirmationsFinished false, so Load keeps waiting behind the message.
    if (_TCFConsentRequired) return ShowErrorMessage(text, "");
    AskWithOwnPopup();
}

void ConsentManager::AskWithOwnPopup() {
    // A question already shown is not repeated, and the answer stored at that time stays in force.
    if (PersonalizedAdsConsentDisplayed() || !_PersonalizedAdsPopup) {
        _confirmationsFinished = true;
        return;
    }
    Create(_PersonalizedAdsPopup).OnConsentResult.AddListener(this, &ConsentManager::OnAndroidConsentResult);
}

void ConsentManager::OnAndroidConsentResult(bool accepted) {
    // Set for a refusal as well, so that a player who said no is not asked at every start.
    SetPersonalizedAdsConsentDisplayed(true);
    SetPersonalizedAdsConsentReceived(accepted);
    _confirmationsFinished = true;
}

// Turns the service's callbacks into one awaitable answer: first update the consent information,
// then show the form if ads may not be requested yet, then read the status. An error in either
// step makes the returned task throw.
Task<ConsentStatus> ConsentManager::ShowConsentFormIfRequired() {
    if (!Sdk()) co_return ConsentStatus::Unknown;
    const CompletionSource<ConsentStatus> answer;
    // The manager may be destroyed while the service is still working, so the callbacks hold it
    // weakly and check it before use.
    const Weak<ConsentManager> self(this);
    // The service may call back on a thread of its own: what follows happens on the main thread.
    const auto fail = [self, answer](const ConsentFormError& error) {
        // The error is captured by copy, since the queued call can run after the service's
        // reference has ended.
        AGame::CallOnMainThread([self, answer, error] {
            Debug::LogError(fmt::format("[ConsentManager] Consent form error {}: {}", error.ErrorCode, error.Message));
            // Shown before the exception is set: with _TCFConsentRequired on,
            // TryGetAndroidPAConsent simply returns and relies on the message being there.
            if (self) self->ShowErrorMessage(error);
            answer.TrySetException(
                std::make_exception_ptr(std::runtime_error(fmt::format("({}) {}", error.ErrorCode, error.Message))));
        });
    };
    // Finishing the answer resumes whoever awaits it, so that too waits for the main thread.
    const auto succeed = [answer](ConsentStatus status) {
        AGame::CallOnMainThread([answer, status] { answer.TrySetResult(status); });
    };
    IConsentSdk* sdk = Sdk();
    sdk->RequestConsentInfoUpdate([sdk, succeed, fail](const std::optional<ConsentFormError>& error) {
        if (error) return fail(*error);
        // Consent from before can be enough, and then no form is loaded.
        if (sdk->CanRequestAds()) return succeed(sdk->GetConsentStatus());
        sdk->LoadAndShowConsentFormIfRequired([sdk, succeed, fail](const std::optional<ConsentFormError>& formError) {
            if (formError) return fail(*formError);
            // Read afresh after the form, because it may have changed. It can still be Required,
            // which OnConsentStatus handles.
            succeed(sdk->GetConsentStatus());
        });
    });
    co_return co_await answer.GetTask();
}

// The two known codes show an authored text with the service's message as the detail. Any other
// code goes into the text itself: code 42 with the message "busy" becomes "CMP error 42:busy",
// with no detail.
void ConsentManager::ShowErrorMessage(const ConsentFormError& error) {
    switch (error.ErrorCode) {
        case ConsentFormError::NO_INTERNET: return ShowErrorMessage(_AndroidNoInternet.Value(), error.Message);
        case ConsentFormError::TIME_OUT: return ShowErrorMessage(_AndroidTimeout.Value(), error.Message);
        default: return ShowErrorMessage(fmt::format("CMP error {}:{}", error.ErrorCode, error.Message), "");
    }
}

void ConsentManager::ShowErrorMessage(const std::string& message, const std::string& details) {
    // When consent is not required the chain falls back to the game's own popup, so an error
    // message would only stand in its way.
    if (!_TCFConsentRequired || !_ErrorMessageTemplate) return;
    Create(_ErrorMessageTemplate).DisplayMessage(message, true, details);
}

// The privacy options button.

bool GDPRConsentButton::IsDisabled() {
    const IConsentSdk* sdk = IConsentSdk::Installed().Get();
    switch (sdk ? sdk->GetPrivacyOptionsRequirementStatus() : PrivacyOptionsRequirementStatus::Unknown) {
        case PrivacyOptionsRequirementStatus::Unknown:
        case PrivacyOptionsRequirementStatus::Required: return false;
        case PrivacyOptionsRequirementStatus::NotRequired: return true;
    }
    throw std::out_of_range("privacyOptionsRequirementStatus");
}

void GDPRConsentButton::OnFirstFrame() {
    // A button not set in content is looked up on the same object.
    if (!_Button) _Button = GetComponent<Button>();
    if (_Button) _Button->ClickedSignal.AddListener(this, &GDPRConsentButton::OnClick);
    UpdateDisabledState();
}

void GDPRConsentButton::OnDestroy() {
    if (_Button) _Button->ClickedSignal.RemoveListener(this, &GDPRConsentButton::OnClick);
}

void GDPRConsentButton::UpdateDisabledState() {
    if (_DisableToggle) _DisableToggle->SetState(IsDisabled());
}

void GDPRConsentButton::OnClick() {
    IConsentSdk* sdk = IConsentSdk::Installed().Get();
    if (!sdk) return;
    // The button's object may be gone by the time the form reports back; the error is logged even
    // then.
    const Weak<GDPRConsentButton> self(this);
    sdk->ShowPrivacyOptionsForm([self](const std::optional<ConsentFormError>& error) {
        AGame::CallOnMainThread([self, error] {
            if (error)
                Debug::LogError(
                    fmt::format("GDPRConsentButton Error showing privacy options form with error: {}", error->Message));
            // Refreshed after an error too, since the state is read from the service and not from
            // the form's outcome.
            if (self) self->UpdateDisabledState();
        });
    });
}

}  // namespace Korrin
