#include "Korrin/GameServices/AndroidGamesManager.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"

namespace Korrin {

REFLECT(AndroidGamesManager, ABaseService) {
    FIELD(_InitializeOnStart);
}

REFLECT(AndroidGamesSignInButton, Component) {
    FIELD(_StatePresetBehaviour).Required();
    FIELD(_Button);
}

Ref<IAndroidGamesSignIn>& IAndroidGamesSignIn::Installed() {
    static EngineLocal<Ref<IAndroidGamesSignIn>> signIn;
    return *signIn;
}

LoginStatus AndroidGamesManager::Status() const {
    if (_isLoggingIn) return LoginStatus::LoggingIn;
    if (!_signInStatus) return LoginStatus::Undefined;
    switch (*_signInStatus) {
        case IAndroidGamesSignIn::Result::Success: return LoginStatus::LoggedIn;
        case IAndroidGamesSignIn::Result::InternalError: return LoginStatus::Error;
        case IAndroidGamesSignIn::Result::Canceled: return LoginStatus::Canceled;
    }
    throw std::out_of_range("The sign-in answered with an unknown result");
}

void AndroidGamesManager::OnFirstFrame() {
    if (_InitializeOnStart) Initialize();
}

void AndroidGamesManager::Initialize() {
    if (_signInStatus) return;
    _isLoggingIn = true;
    SignIn(false);
}

void AndroidGamesManager::ManuallyAuthenticate() {
    if (_isLoggingIn) return;
    if (_signInStatus) {
        _signInStatus.reset();
        _isLoggingIn = true;
        OnStatusChange.Dispatch(LoginStatus::LoggingIn);
        SignIn(true);
        return;
    }
    _isLoggingIn = true;
    OnStatusChange.Dispatch(LoginStatus::LoggingIn);
    Log::Warning("[AndroidGamesManager].ManuallyAuthenticate() Initialize was newer called, this should not happen!");
    Initialize();
}

Task<> AndroidGamesManager::SignIn(bool interactive) {
    const Ref<IAndroidGamesSignIn> platform = IAndroidGamesSignIn::Installed();
    // A device without the service answers as a failed sign-in would.
    const IAndroidGamesSignIn::Result result =
        platform ? co_await platform->Authenticate(interactive) : IAndroidGamesSignIn::Result::InternalError;
    DestroyToken().ThrowIfCanceled();
    ProcessAuthentication(result);
}

void AndroidGamesManager::ProcessAuthentication(IAndroidGamesSignIn::Result result) {
    _signInStatus = result;
    _isLoggingIn = false;
    OnStatusChange.Dispatch(Status());
    if (result != IAndroidGamesSignIn::Result::Success) return;
    OnLoggedIn.Dispatch();
    _loginTaskSource.TrySetResult();
}

Task<std::string> AndroidGamesManager::GetServerSideAccessCode() {
    if (!IsLoggedIn() || !IAndroidGamesSignIn::Installed()) throw Exception("User is not logged in");
    co_return co_await IAndroidGamesSignIn::Installed()->RequestServerSideAccess(false);
}

std::string AndroidGamesManager::GetUserID() const {
    return IsLoggedIn() && IAndroidGamesSignIn::Installed() ? IAndroidGamesSignIn::Installed()->PlayerId() : "";
}

std::string AndroidGamesManager::GetUserDisplayName() const {
    return IsLoggedIn() && IAndroidGamesSignIn::Installed() ? IAndroidGamesSignIn::Installed()->DisplayName() : "";
}

void AndroidGamesSignInButton::OnWake() {
    _StatePresetBehaviour->ApplyState(StatePresets::Disabled);
}

}  // namespace Korrin
