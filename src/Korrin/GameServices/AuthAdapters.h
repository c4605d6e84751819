#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Engine/Tasks/Task.h"
#include "Korrin/GameServices/GameServicesResponse.h"
#include "Korrin/Prelude.h"

namespace Korrin {

class IGameServicesSdk;

/// How a sign-in may go.
struct SignInOptions {
    bool CreateAccount = true;
};

/// How a link may go: a forced one takes the platform account from whoever holds it.
struct LinkOptions {
    bool ForceLink = false;
};

/// The platform's own game sign-in, behind one seam. The application installs one where the device has it.
class IPlatformGamesSignIn : public virtual Object {
public:
    enum class Status { Success, Canceled, Failed };

    static Ref<IPlatformGamesSignIn>& Installed();

    /// Automatic: silent; manual: it may show the platform's own prompt.
    virtual Task<Status> Authenticate(bool automatic) = 0;
    /// A one-time code that the backend accepts for the signed-in platform account. Throws when the platform refuses.
    virtual Task<std::string> RequestServerSideAccess(bool forceRefresh) = 0;
    /// The signed-in platform account's id and the name it shows; empty while nobody is signed in.
    virtual std::string PlayerId() const { return {}; }
    virtual std::string DisplayName() const { return {}; }
};

/// What a platform sign-in brought; each platform brings its own kind.
class AAuthData : public Object {
public:
    bool Authenticated = false;

protected:
    AAuthData() = default;
    explicit AAuthData(bool authenticated) : Authenticated(authenticated) {}
};

class AndroidGamesAuthData final : public AAuthData {
public:
    AndroidGamesAuthData() = default;
    AndroidGamesAuthData(std::string serverAuthCode, bool authenticated)
        : AAuthData(authenticated), ServerAuthCode(std::move(serverAuthCode)) {}

    std::string ServerAuthCode;
};

/// What the phone system's game sign-in of the other store hands over: the pieces its servers verify the player
/// with.
class AppleGameCenterAuthData final : public AAuthData {
public:
    AppleGameCenterAuthData() = default;
    AppleGameCenterAuthData(std::string signature, std::string teamPlayerId, std::string salt, std::string publicKeyUrl,
                            uint64_t timestamp, bool authenticated)
        : AAuthData(authenticated),
          Signature(std::move(signature)),
          TeamPlayerID(std::move(teamPlayerId)),
          Salt(std::move(salt)),
          PublicKeyUrl(std::move(publicKeyUrl)),
          Timestamp(timestamp) {}

    std::string Signature;
    std::string TeamPlayerID;
    std::string Salt;
    std::string PublicKeyUrl;
    uint64_t Timestamp = 0;  ///< Milliseconds since the epoch, as the platform stamps the signature.
};

/// Connects the backend's sign-in to a platform's game sign-in.
class IAuthAdapter : public virtual Object {
public:
    virtual bool HasIdentity() const = 0;
    virtual Task<> Prepare() = 0;
    virtual void Terminate() = 0;
    virtual Task<> SignOut() = 0;
    virtual Task<GameServicesResponse<>> SignIn(SignInOptions options) = 0;
    virtual Task<GameServicesResponse<>> LinkAccount(LinkOptions options) = 0;
};

/// A platform that serves none of it: its sign-in, link and sign-out throw.
class AAuthAdapter : public virtual Object, public IAuthAdapter {
    REFLECTED(AAuthAdapter);

public:
    bool HasIdentity() const override { return false; }
    Task<> Prepare() override { co_return; }
    void Terminate() override {}
    Task<> SignOut() override;
    Task<GameServicesResponse<>> SignIn(SignInOptions options) override;
    Task<GameServicesResponse<>> LinkAccount(LinkOptions options) override;

    bool IsCurrentlySigningIn = false;
};

/// The device's game sign-in: it signs the player in on the platform, once a run, and then hands the platform's
/// one-time code to the backend, to sign in with or to link.
class AndroidGamesAuthAdapter final : public AAuthAdapter {
    REFLECTED(AndroidGamesAuthAdapter);

public:
    /// The backend type id of its accounts.
    static constexpr std::string_view IDENTITY_TYPE = "android";
    /// The failure reason when the phone's game sign-in gave no code: the player declined it, or it failed.
    static constexpr std::string_view PLAYER_AUTH_FAILED = "Player Auth Failed";

    /// Whether the signed-in backend player holds an account of this platform.
    bool HasIdentity() const override;
    /// Never throws: a refusal gives data that is not authenticated.
    Task<Ref<AAuthData>> Authenticate(bool automatic);
    Task<GameServicesResponse<>> SignIn(SignInOptions options) override;
    Task<GameServicesResponse<>> LinkAccount(LinkOptions options) override;

    /// A fresh one-time code of the signed-in platform player; fails as the platform does.
    Task<std::string> AccessTokenRequest(bool forceRefresh);

    /// The platform's own sign-in, automatic or manual: true only when it succeeded; fails as the platform does.
    Task<bool> AuthenticateInternal(bool automatic);

    bool IsAuthenticated = false;

private:
    /// The cached code, or none after a failed platform sign-in.
    Task<std::optional<std::string>> Code();
    /// Signs the platform in, then makes the backend call with its code; a refusal of either is a failed response.
    Task<GameServicesResponse<>> WithCode(std::function<Task<>(IGameServicesSdk&, std::string)> call);

    Ref<AAuthData> _cachedAuthData;
};

/// The other phone system's game sign-in. The game is not released there, so it signs nobody in: it has the base's
/// answers, and the authentication service keeps it only as authored data.
class AppleGameCenterAuthAdapter final : public AAuthAdapter {
    REFLECTED(AppleGameCenterAuthAdapter);
};

/// The web games portal's sign-in, kept as authored data for the web build; it has the base's answers.
class CrazyGamesAuthAdapter final : public AAuthAdapter {
    REFLECTED(CrazyGamesAuthAdapter);
};

}  // namespace Korrin
