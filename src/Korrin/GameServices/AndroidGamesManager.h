#pragma once

#include "Engine/Signals/Signal.h"
#include "Engine/Tasks/CompletionSource.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/GameServices/AuthAdapters.h"

namespace Engine {
class Button;
}

namespace Korrin {

class MultiStatePresetBehaviour;

/// What the platform's sign-in answered.
enum class SignInStatus { Success, InternalError, Canceled };

/// Where the game sign-in stands.
enum class LoginStatus { Undefined, LoggingIn, LoggedIn, Error, Canceled };

/// Signs the player in to the phone's game service (IPlatformGamesSignIn) on the first frame, lets the player try again
/// by hand, and hands out the player's id, name and a code for the server. A failed or cancelled sign-in is only a
/// status: nothing retries by itself.
class AndroidGamesManager final : public AService<AndroidGamesManager> {
    REFLECTED(AndroidGamesManager);

public:
    LoginStatus Status() const;
    bool IsLoggedIn() const { return _signInStatus == SignInStatus::Success; }
    bool IsTryingToLogin() const { return !_signInStatus; }
    bool IsLoggedOut() const { return _signInStatus && !IsLoggedIn(); }
    /// Ends at the first successful sign-in, and stays ended.
    Task<> LoginTask() const { return _loginTaskSource.GetTask(); }

    /// Starts the silent sign-in, unless an attempt has ended already.
    void Initialize();
    /// The player's own attempt; nothing while one runs.
    void ManuallyAuthenticate();
    /// Fails with "User is not logged in" while the player is not.
    Task<std::string> GetServerSideAccessCode();
    std::string GetUserID() const;
    std::string GetUserDisplayName() const;

    Signal<> OnLoggedIn;
    Signal<LoginStatus> OnStatusChange;

private:
    void OnFirstFrame() override;
    Task<> SignIn(bool interactive);
    void ProcessAuthentication(SignInStatus result);

    bool _InitializeOnStart = true;

    CompletionSource<> _loginTaskSource;
    bool _isLoggingIn = false;
    std::optional<SignInStatus> _signInStatus;
};

/// The sign-in button, which this game shows only in its disabled look.
class AndroidGamesSignInButton final : public Component {
    REFLECTED(AndroidGamesSignInButton);

public:
    enum class StatePresets { LoggedOut, LoggingIn, LoggedIn, Disabled };

private:
    void OnWake() override;

    Weak<MultiStatePresetBehaviour> _StatePresetBehaviour;
    Weak<Button> _Button;
};

}  // namespace Korrin
