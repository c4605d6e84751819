#pragma once

#include <string>
#include <vector>

#include "Engine/Json/Json.h"
#include "Korrin/GameServices/AuthAdapters.h"

namespace App {

/// Stands in for the device's game sign-in. The phone's platform account is one for the whole process, so that two
/// installs on two devices of one player sign in to the same account; its one-time codes are the backend's platform
/// codes, signed with the platform key that the local backend verifies them with. Without a key there is no platform
/// sign-in on the device. Each answer comes on a later frame.
class LocalPlatformSignIn final : public Korrin::IPlatformGamesSignIn {
public:
    enum class Answer { Success, Cancel, Fail };

    /// A code lasts this long, as the backend allows.
    static constexpr int64_t CODE_SECONDS = 300;

    /// From the key's file, which only its owner should read; an empty path or a missing file: no platform.
    static void SetKeyFile(const std::string& path);
    static void SetKey(std::string key);
    static void Install();
    static LocalPlatformSignIn* Current();

    Engine::Task<Status> Authenticate(bool automatic) override;
    Engine::Task<std::string> RequestServerSideAccess(bool forceRefresh) override;

    Engine::Json Describe() const;
    /// playtest's `service platform silent|manual success|cancel|fail` and `service platform account ID`.
    static void Steer(const std::vector<std::string>& words, Engine::Json& answer);

private:
    std::string Code() const;

    bool _signedIn = false;
};

}  // namespace App
