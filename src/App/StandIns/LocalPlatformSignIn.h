#pragma once

#include <string>
#include <vector>

#include "Engine/Json/Json.h"
#include "Korrin/GameServices/AuthAdapters.h"

namespace App {

/// Stands in for the device's game sign-in. The phone's platform account is one for the whole process, so that two
/// installs on two devices of one player sign in to the same account; its one-time codes are the backend's platform
/// codes, signed with the platform's Ed25519 private key, whose public half the local backend verifies them with. The
/// key stands for the platform's own, which never leaves the platform: no build ships one. Without a key there is no
/// platform sign-in on the device. Each answer comes on a later frame.
class LocalPlatformSignIn final : public Korrin::IPlatformGamesSignIn {
public:
    enum class Answer { Success, Cancel, Fail };

    /// A code lasts this long, as the backend allows.
    static constexpr int64_t CODE_SECONDS = 300;

    /// From the key's file (PEM), which only its owner should read; an empty path, a missing file or another kind
    /// of key: no platform.
    static void SetKeyFile(const std::string& path);
    /// The private key as PEM text; a code cannot be made under anything else.
    static void SetKey(std::string key);
    static void Install();
    static LocalPlatformSignIn* Current();

    Engine::Task<Status> Authenticate(bool automatic) override;
    Engine::Task<std::string> RequestServerSideAccess(bool forceRefresh) override;
    std::string PlayerId() const override;
    /// A phone shows the account's own name; here the account is its name.
    std::string DisplayName() const override { return PlayerId(); }

    Engine::Json Describe() const;
    /// playtest's `service platform silent|manual success|cancel|fail` and `service platform account ID`.
    static void Steer(const std::vector<std::string>& words, Engine::Json& answer);

private:
    std::string Code() const;

    bool _signedIn = false;
};

}  // namespace App
