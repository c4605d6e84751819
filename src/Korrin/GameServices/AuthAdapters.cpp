/*
 * Turns the platform's game sign-in into a backend sign-in or link. SignIn and LinkAccount differ
 * only in the backend call they give to WithCode, which gets a code through Code and Authenticate
 * and then makes that call. A platform refusal or a failed backend call comes back as an invalid
 * response, not as an exception. The base adapter throws instead, and the adapters without code of
 * their own inherit that.
 */
#include "Korrin/GameServices/AuthAdapters.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ScopeExit.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/GameServices/AuthenticationManager.h"
#include "Korrin/GameServices/IGameServicesSdk.h"

namespace Korrin {

REFLECT(AAuthAdapter, Object) {}
REFLECT(AndroidGamesAuthAdapter, AAuthAdapter) {}
REFLECT(AppleGameCenterAuthAdapter, AAuthAdapter) {}
REFLECT(CrazyGamesAuthAdapter, AAuthAdapter) {}

// Returns a reference, so that the application can install its implementation by assigning to it;
// callers have to check for null.
Ref<IPlatformGamesSignIn>& IPlatformGamesSignIn::Installed() {
    static EngineLocal<Ref<IPlatformGamesSignIn>> platform;
    return *platform;
}

namespace {

Exception NotSupported() {
    return Exception("This platform serves no sign-in");
}

}  // namespace

Task<> AAuthAdapter::SignOut() {
    throw NotSupported();
    // Never reached, but it makes the function a coroutine, so the exception travels in the task
    // to whoever awaits it.
    co_return;
}

Task<GameServicesResponse<>> AAuthAdapter::SignIn(SignInOptions) {
    throw NotSupported();
    co_return {};
}

Task<GameServicesResponse<>> AAuthAdapter::LinkAccount(LinkOptions) {
    throw NotSupported();
    co_return {};
}

// Looks only at the player info that AuthenticationManager last fetched, so the answer is false
// until GetPlayerInfo has succeeded and again after a sign-out.
bool AndroidGamesAuthAdapter::HasIdentity() const {
    const Weak<AuthenticationManager> authentication = AGame::TryGetService<AuthenticationManager>();
    if (!authentication || !authentication->PlayerInfo()) return false;
    return std::ranges::any_of(authentication->PlayerInfo()->Identities,
                               [](const GameServicesIdentity& identity) { return identity.TypeId == IDENTITY_TYPE; });
}

Task<Ref<AAuthData>> AndroidGamesAuthAdapter::Authenticate(bool automatic) {
    // Keeps the adapter alive across the waits. It is declared before the ScopeExit and therefore
    // destroyed after it, so the flag is reset on an object that still exists.
    const Ref<AndroidGamesAuthAdapter> self = this;
    // A call made while another runs does not wait for it; it gets unauthenticated data at once.
    if (IsCurrentlySigningIn) co_return New<AndroidGamesAuthData>();
    IsCurrentlySigningIn = true;
    const ScopeExit done([this] { IsCurrentlySigningIn = false; });
    // Only a success sets the flag, so a failed or declined attempt is made again on the next
    // call, while a successful one is not repeated.
    if (!IsAuthenticated) {
        bool succeeded = false;
        try {
            succeeded = co_await AuthenticateInternal(automatic);
        } catch (const std::exception&) {
            Log::Error("[AndroidGames Manager] Login failed, read exception bellow!");
            Log::WriteException(std::current_exception(), this);
            co_return New<AndroidGamesAuthData>();
        }
        if (!succeeded) {
            Log::Warning("[AndroidGames Manager] Login result was not successful");
            co_return New<AndroidGamesAuthData>();
        }
        IsAuthenticated = true;
    }
    std::string code;
    try {
        // The code works only once, so a new one is requested on each call, even when the platform
        // sign-in itself is skipped.
        code = co_await AccessTokenRequest(false);
    } catch (const std::exception&) {
        Log::Error("[AndroidGames Manager] Token request failed, read exception bellow!");
        Log::WriteException(std::current_exception(), this);
        co_return New<AndroidGamesAuthData>();
    }
    _cachedAuthData = New<AndroidGamesAuthData>(std::move(code), true);
    co_return _cachedAuthData;
}

Task<bool> AndroidGamesAuthAdapter::AuthenticateInternal(bool automatic) {
    const Ref<IPlatformGamesSignIn> platform = IPlatformGamesSignIn::Installed();
    if (!platform) throw Exception("The device has no game sign-in");
    // Canceled and Failed both become false; the difference is not passed on.
    co_return co_await platform->Authenticate(automatic) == IPlatformGamesSignIn::Status::Success;
}

Task<std::string> AndroidGamesAuthAdapter::AccessTokenRequest(bool forceRefresh) {
    const Ref<IPlatformGamesSignIn> platform = IPlatformGamesSignIn::Installed();
    if (!platform) throw Exception("The device has no game sign-in");
    co_return co_await platform->RequestServerSideAccess(forceRefresh);
}

Task<std::optional<std::string>> AndroidGamesAuthAdapter::Code() {
    const Ref<AndroidGamesAuthAdapter> self = this;
    co_await Authenticate(false);
    const auto* data = Cast<AndroidGamesAuthData>(_cachedAuthData.Get());
    if (!data || !data->Authenticated) co_return std::nullopt;
    co_return data->ServerAuthCode;
}

Task<GameServicesResponse<>> AndroidGamesAuthAdapter::SignIn(SignInOptions options) {
    // The options are captured by value, because the lambda runs only after the wait for the code,
    // when the parameter is gone.
    return WithCode([options](IGameServicesSdk& sdk, std::string code) {
        return sdk.SignInWithPlatformCode(code, options.CreateAccount);
    });
}

Task<GameServicesResponse<>> AndroidGamesAuthAdapter::LinkAccount(LinkOptions options) {
    return WithCode(
        [options](IGameServicesSdk& sdk, std::string code) { return sdk.LinkPlatformCode(code, options.ForceLink); });
}

Task<GameServicesResponse<>> AndroidGamesAuthAdapter::WithCode(
    std::function<Task<>(IGameServicesSdk&, std::string)> call) {
    const Ref<AndroidGamesAuthAdapter> self = this;
    const std::optional<std::string> code = co_await Code();
    // This exact reason lets AuthenticationManager log a declined sign-in as a warning and not as
    // an error.
    if (!code) co_return GameServicesResponse<>::GetInvalidResponse(std::string(PLAYER_AUTH_FAILED));
    try {
        const Ref<IGameServicesSdk> sdk = IGameServicesSdk::Installed();
        // Thrown inside the try, so that a missing backend takes the same way out as a failed
        // call.
        if (!sdk) throw GameServicesRequestFailed(GameServicesRequestFailed::NETWORK_ERROR, "No backend is installed");
        co_await call(*sdk, *code);
        co_return GameServicesResponse<>::GetValidResponse();
    } catch (const std::exception&) {
        // Keeps the exception itself, from which AuthenticationManager later reads the
        // notifications that came with a refusal.
        co_return GameServicesResponse<>::GetInvalidResponse(std::current_exception());
    }
}

}  // namespace Korrin
