/*
 * Plays the device's game sign-in: it answers sign-in requests as steered and makes signed
 * one-time codes for the backend. The key, the account and the two chosen answers are one static
 * state for the process, while being signed in belongs to the installed object. SetKeyFile or
 * SetKey has to come before Install, which without a key leaves no sign-in installed. The game
 * then authenticates, and after a success it can ask for codes.
 */
#include "App/StandIns/LocalPlatformSignIn.h"

#include <chrono>

#include "App/StandIns/StandInWords.h"
#include "Engine/Core/Log.h"
#include "Engine/Crypto/Crypto.h"
#include "Engine/Storage/Files.h"
#include "Engine/Tasks/Waits.h"

namespace App {

using namespace Engine;

namespace {

// Indexed by the value of Answer in Describe and searched by Steer, so the order must stay that of
// the enum: Cancel is 1 and reads as "cancel".
constexpr std::string_view ANSWER_NAMES[] = {"success", "cancel", "fail"};

struct PlatformState {
    // PEM text; while it is empty, Install installs no platform.
    std::string Key;
    std::string Account = "player-1";
    LocalPlatformSignIn::Answer Silent = LocalPlatformSignIn::Answer::Success;
    LocalPlatformSignIn::Answer Manual = LocalPlatformSignIn::Answer::Success;
};

PlatformState& State() {
    static PlatformState state;
    return state;
}

Weak<LocalPlatformSignIn>& CurrentPlatform() {
    static Weak<LocalPlatformSignIn> current;
    return current;
}

}  // namespace

void LocalPlatformSignIn::SetKeyFile(const std::string& path) {
    if (path.empty()) return;
    const std::optional<std::string> key = Files::Read(path);
    if (!key) return Log::Warning("[LocalPlatformSignIn] The platform key cannot be read: the device has no sign-in");
    if (!Crypto::IsEd25519PrivateKey(*key)) {
        return Log::Warning(
            "[LocalPlatformSignIn] The platform key is not an Ed25519 private key (PEM): the device "
            "has no sign-in");
    }
    SetKey(*key);
}

void LocalPlatformSignIn::SetKey(std::string key) {
    State().Key = std::move(key);
}

void LocalPlatformSignIn::Install() {
    if (State().Key.empty()) {
        Korrin::IPlatformGamesSignIn::Installed() = nullptr;
        return;
    }
    const auto platform = New<LocalPlatformSignIn>();
    // Held weakly, so that Steer can reach the object without keeping it alive.
    CurrentPlatform() = platform.Get();
    Korrin::IPlatformGamesSignIn::Installed() = platform;
}

LocalPlatformSignIn* LocalPlatformSignIn::Current() {
    return CurrentPlatform().Get();
}

Task<LocalPlatformSignIn::Status> LocalPlatformSignIn::Authenticate(bool automatic) {
    // Holds the object across the wait, as another Install may replace it before the next frame.
    const Ref<LocalPlatformSignIn> self = this;
    co_await NextFrame();
    // Chosen after the wait, so an answer steered in the meantime counts. A cancel or a failure
    // leaves an earlier success in place.
    switch (automatic ? State().Silent : State().Manual) {
        case Answer::Success: _signedIn = true; co_return Status::Success;
        case Answer::Cancel: co_return Status::Canceled;
        case Answer::Fail: co_return Status::Failed;
    }
    co_return Status::Failed;
}

// The argument is ignored, as each call makes a new code.
Task<std::string> LocalPlatformSignIn::RequestServerSideAccess(bool) {
    const Ref<LocalPlatformSignIn> self = this;
    co_await NextFrame();
    if (!_signedIn) throw Exception("The player is not signed in on the platform");
    co_return Code();
}

std::string LocalPlatformSignIn::PlayerId() const {
    return _signedIn ? State().Account : std::string();
}

// The code reads android.ACCOUNT.EXPIRES.NONCE.SIGNATURE: the expiry in milliseconds since the
// epoch, 300 seconds ahead, then 8 random bytes as 16 hex digits, then the signature in hex over
// everything before the last dot.
std::string LocalPlatformSignIn::Code() const {
    // The backend checks the expiry against its own clock, which is the machine's, whatever the game's clock says.
    const int64_t expires =
        std::chrono::duration_cast<std::chrono::milliseconds>(
            (std::chrono::system_clock::now() + std::chrono::seconds(CODE_SECONDS)).time_since_epoch())
            .count();
    // Signatures are deterministic: the nonce keeps two codes of one millisecond apart, as the backend takes each once.
    const std::string signedPart =
        fmt::format("android.{}.{}.{}", State().Account, expires, Crypto::ToHex(Crypto::RandomBytes(8)));
    return signedPart + "." + Crypto::ToHex(Crypto::Ed25519Sign(State().Key, signedPart));
}

Json LocalPlatformSignIn::Describe() const {
    Json description = Json::MakeObject();
    description.Set("account", State().Account);
    description.Set("silent", std::string(ANSWER_NAMES[static_cast<int>(State().Silent)]));
    description.Set("manual", std::string(ANSWER_NAMES[static_cast<int>(State().Manual)]));
    description.Set("signedIn", _signedIn);
    return description;
}

void LocalPlatformSignIn::Steer(const std::vector<std::string>& words, Json& answer) {
    LocalPlatformSignIn* platform = Current();
    if (!platform) throw Exception("the device has no platform sign-in: give playtest --platform-key-file");
    if (words.size() == 2 && words[0] == "account") {
        State().Account = words[1];
        // The new account has not signed in yet, so PlayerId is empty and no code is given until
        // Authenticate succeeds again.
        platform->_signedIn = false;
    } else if (words.size() == 2 && (words[0] == "silent" || words[0] == "manual")) {
        const std::optional<Answer> chosen = FromWord<Answer>(ANSWER_NAMES, words[1]);
        if (!chosen) throw Exception("expected: service platform silent|manual success|cancel|fail");
        (words[0] == "silent" ? State().Silent : State().Manual) = *chosen;
    } else {
        throw Exception("expected: service platform silent|manual success|cancel|fail, or account ID");
    }
    answer.Set("platform", platform->Describe());
}

}  // namespace App
