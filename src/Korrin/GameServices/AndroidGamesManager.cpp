/*
 * Runs the platform sign-in as a small state machine: _isLoggingIn marks a running attempt, and
 * _signInStatus holds the result of the last one that ended. Initialize and ManuallyAuthenticate
 * both lead to SignIn, which waits for the platform and hands its answer to ProcessAuthentication,
 * where the state is stored and listeners are told. The player's id, name and server code are
 * given out only while the stored result is a success.
 */
#include "Korrin/GameServices/AndroidGamesManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Korrin/StateControls/MultiStateBehaviours.h"

namespace Korrin {

REFLECT(AndroidGamesManager, ABaseService<>) {
    FIELD(_InitializeOnStart);
}

REFLECT(AndroidGamesSignInButton, Component) {
    FIELD(_StatePresetBehaviour).Required();
    FIELD(_Button);
}

namespace {

SignInStatus StatusOf(IPlatformGamesSignIn::Status status) {
    switch (status) {
        case IPlatformGamesSignIn::Status::Success: return SignInStatus::Success;
        case IPlatformGamesSignIn::Status::Canceled: return SignInStatus::Canceled;
        case IPlatformGamesSignIn::Status::Failed: return SignInStatus::InternalError;
    }
    throw std::out_of_range("The sign-in answered with an unknown status");
}

}  // namespace

LoginStatus AndroidGamesManager::Status() const {
    // Comes first because a first attempt has no result yet and would otherwise read as Undefined.
    if (_isLoggingIn) return LoginStatus::LoggingIn;
    if (!_signInStatus) return LoginStatus::Undefined;
    switch (*_signInStatus) {
        case SignInStatus::Success: return LoginStatus::LoggedIn;
        case SignInStatus::InternalError: return LoginStatus::Error;
        case SignInStatus::Canceled: return LoginStatus::Canceled;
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
        // Forgets the old result, even a success, so IsLoggedIn is false until the new attempt
        // ends.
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
    const Ref<IPlatformGamesSignIn> platform = IPlatformGamesSignIn::Installed();
    // A device without the service answers as a failed sign-in would.
    const SignInStatus result =
        platform ? StatusOf(co_await platform->Authenticate(!interactive)) : SignInStatus::InternalError;
    // Stops here if the manager was destroyed during the wait, before any state is written or any
    // listener is told.
    DestroyToken().ThrowIfCanceled();
    ProcessAuthentication(result);
}

void AndroidGamesManager::ProcessAuthentication(SignInStatus result) {
    // Both fields are set before the signal goes out, so a listener that asks for Status or starts
    // another attempt meets the finished state.
    _signInStatus = result;
    _isLoggingIn = false;
    OnStatusChange.Dispatch(Status());
    if (result != SignInStatus::Success) return;
    OnLoggedIn.Dispatch();
    // A retry can succeed after an earlier success has already ended this task, hence the Try
    // form.
    _loginTaskSource.TrySetResult();
}

Task<std::string> AndroidGamesManager::GetServerSideAccessCode() {
    if (!IsLoggedIn() || !IPlatformGamesSignIn::Installed()) throw Exception("User is not logged in");
    co_return co_await IPlatformGamesSignIn::Installed()->RequestServerSideAccess(false);
}

std::string AndroidGamesManager::GetUserID() const {
    // Answers with an empty string where GetServerSideAccessCode would throw.
    return IsLoggedIn() && IPlatformGamesSignIn::Installed() ? IPlatformGamesSignIn::Installed()->PlayerId() : "";
}

std::string AndroidGamesManager::GetUserDisplayName() const {
    return IsLoggedIn() && IPlatformGamesSignIn::Installed() ? IPlatformGamesSignIn::Installed()->DisplayName() : "";
}

void AndroidGamesSignInButton::OnWake() {
    _StatePresetBehaviour->ApplyState(StatePresets::Disabled);
}

}  // namespace Korrin
