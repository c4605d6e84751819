/*
 * Manages the player's backend account: anonymous and platform sign-in, linking, the player's name
 * and the notifications the backend sends. Sign-in and link calls give a GameServicesResponse,
 * whose failures LogPlatformFailure sorts by how serious they are. The id and name variables
 * follow the SDK's signals, so they are filled only once LoadRoutine has subscribed. Methods fetch
 * the SDK anew through Sdk() and cope with there being none. The date of the last notification
 * read lives in the preferences and decides what counts as new.
 */
#include "Korrin/GameServices/AuthenticationManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Core/Reboot.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/GameServices/BackendJson.h"
#include "Korrin/GameServices/GameServicesManager.h"
#include "Korrin/GameServices/StartUpWindow.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT(AuthenticationManager, ALoadableServiceManager<>) {
    FIELD(_AccountResolutionWindow);
    FIELD(_PlatformSignInWindow);
    FIELD(_NotificationWindow);
    FIELD(_AndroidGamesAdapter);
    FIELD(_AppleGameCenterAdapter);
    FIELD(_CrazyGamesAdapter);
    FIELD(_PlayerIdVariable);
    FIELD(_PlayerNameVariable);
}

namespace {

// Only the start of the id goes into the fallback name, to keep it short.
constexpr size_t FALLBACK_ID_LENGTH = 6;

Ref<IGameServicesSdk> Sdk() {
    return IGameServicesSdk::Installed();
}

// Not used by name anywhere below: constructing it is what hands OnReboot over.
const RebootMember signOut{0, "AuthenticationManager.OnReboot", &AuthenticationManager::OnReboot};

}  // namespace

void AuthenticationManager::OnReboot() {
    if (const Ref<IGameServicesSdk> sdk = Sdk()) sdk->SignOut(false);
}

Task<> AuthenticationManager::LoadRoutine(ProgressCallback) {
    // Without an SDK the loading still succeeds, and the manager then answers as signed out. The
    // SDK is looked up here once, so one installed later gets no listeners.
    if (const Ref<IGameServicesSdk> sdk = Sdk()) {
        sdk->SignedIn.AddListener(this, &AuthenticationManager::OnSignedIn);
        sdk->SignedOut.AddListener(this, &AuthenticationManager::OnSignedOut);
        sdk->SignInFailed.AddListener(this, &AuthenticationManager::OnSignInFailed);
        sdk->Expired.AddListener(this, &AuthenticationManager::OnExpired);
        // Remembers which SDK holds the listeners, so that OnDestroy removes them from that one
        // even if another has been installed since.
        _subscribed = sdk;
    }
    // With nothing to await, this is what makes the function a coroutine that returns a finished
    // task.
    co_return;
}

void AuthenticationManager::PopulateDependencies(TypeSet& dependencies) const {
    // Keeps the dependencies of the base class; the two below come on top of them.
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<WindowManager, GameServicesManager>();
}

void AuthenticationManager::OnDestroy() {
    ALoadableServiceManager::OnDestroy();
    // Has to mirror LoadRoutine: a signal subscribed there needs its removal here, or the SDK
    // would go on holding a listener of a destroyed manager.
    if (const Ref<IGameServicesSdk> sdk = _subscribed) {
        sdk->SignedIn.RemoveListener(this, &AuthenticationManager::OnSignedIn);
        sdk->SignedOut.RemoveListener(this, &AuthenticationManager::OnSignedOut);
        sdk->SignInFailed.RemoveListener(this, &AuthenticationManager::OnSignInFailed);
        sdk->Expired.RemoveListener(this, &AuthenticationManager::OnExpired);
    }
}

void AuthenticationManager::OnSignedIn() {
    // The SDK's signal carries no data, so the id and name are read back from the SDK.
    SetPlayerID(PlayerId());
    SetPlayerName(BackendPlayerName());
}

void AuthenticationManager::OnSignedOut() {
    SetPlayerID({});
    SetPlayerName({});
    // The next account to sign in is another player, whose age and links are asked for anew.
    _playerInfo.reset();
}

void AuthenticationManager::OnSignInFailed(const GameServicesRequestFailed& failure) {
    // An account that its player deleted, most likely on another phone, is no fault: the game tells the player and goes
    // on without the backend.
    if (failure.ErrorCode() == BackendErrors::ACCOUNT_DELETED.Code) {
        Log::Warning("[{}] Sign in failed with error code: {}", FullTypeName(), failure.ErrorCode());
        return;
    }
    Log::Error("[{}] Sign in failed with error code: {}", FullTypeName(), failure.ErrorCode());
}

// Only logs. The id, the name and the cached player info stay as they are, since clearing them is
// the work of OnSignedOut.
void AuthenticationManager::OnExpired() {
    Log::Warning("[{}] $Session expired, player needs to relogin", FullTypeName());
}

bool AuthenticationManager::IsSignedIn() const {
    const Ref<IGameServicesSdk> sdk = Sdk();
    return sdk && sdk->IsSignedIn();
}

bool AuthenticationManager::IsAccountDeleted() const {
    const Ref<IGameServicesSdk> sdk = Sdk();
    return sdk && sdk->IsAccountDeleted();
}

// Empty when there is no SDK, which FallBackUserName turns into a readable name.
std::string AuthenticationManager::PlayerId() const {
    const Ref<IGameServicesSdk> sdk = Sdk();
    return sdk ? sdk->PlayerId() : std::string();
}

std::string AuthenticationManager::BackendPlayerName() const {
    const Ref<IGameServicesSdk> sdk = Sdk();
    return sdk ? sdk->PlayerName() : std::string();
}

std::string AuthenticationManager::FallBackUserName() const {
    const std::string id = PlayerId();
    // An id of a1b2c3d4 gives the prefix followed by a1b2c3. A shorter id is used whole, since
    // substr stops at the end of the string.
    return std::string(FALLBACK_NAME_PREFIX) + (id.empty() ? "Undefined" : id.substr(0, FALLBACK_ID_LENGTH));
}

std::pair<std::string, std::string> AuthenticationManager::SplitNameAndSuffix(std::string_view fullUserName) {
    // Searches from the end, so a name may itself contain the sign: Ann#b#1234 splits into Ann#b
    // and #1234. The suffix keeps its sign, so joining both parts gives the input back, and
    // without a sign the suffix is empty.
    const size_t hash = fullUserName.rfind('#');
    if (hash == std::string_view::npos) return {std::string(fullUserName), {}};
    return {std::string(fullUserName.substr(0, hash)), std::string(fullUserName.substr(hash))};
}

Task<GameServicesPlayerInfo> AuthenticationManager::GetPlayerInfo() {
    const Ref<IGameServicesSdk> sdk = Sdk();
    if (!sdk) throw GameServicesRequestFailed(GameServicesRequestFailed::NETWORK_ERROR, "No backend is installed");
    GameServicesPlayerInfo info = co_await sdk->GetPlayerInfo();
    // Reached only after a successful read, so a failed one leaves the earlier info in place.
    // AndroidGamesAuthAdapter::HasIdentity depends on this copy.
    _playerInfo = info;
    co_return info;
}

Task<GameServicesResponse<>> AuthenticationManager::AnonymousSignIn(SignInOptions options) {
    const Ref<IGameServicesSdk> sdk = Sdk();
    if (!sdk) co_return GameServicesResponse<>::GetInvalidResponse(std::string("No backend is installed"));
    GameServicesResponse<> response = GameServicesResponse<>::GetValidResponse();
    // A player who is signed in already has nothing to sign in, but is still told what the backend has said since.
    if (!sdk->IsSignedIn()) {
        try {
            co_await sdk->SignInAnonymously(options.CreateAccount);
        } catch (const GameServicesRequestFailed&) {
            // A handler cannot contain co_await, so it only builds the response, and the
            // notifications are awaited further down. Exceptions of other types are not caught and
            // reach the caller.
            response = GameServicesResponse<>::GetInvalidResponse(std::current_exception());
            LogPlatformFailure(response, false);
        }
    }
    // Runs after a failure too, because a refusal can bring notifications of its own.
    co_await AppendNotifications(response);
    co_return response;
}

Task<GameServicesResponse<>> AuthenticationManager::SignInPlatform(SignInOptions options) {
    if (!_AndroidGamesAdapter) {
        Log::Error("[{}] No platform adapter available", FullTypeName());
        co_return GameServicesResponse<>::GetInvalidResponse(std::string("No platform adapter available"));
    }
    GameServicesResponse<> response = co_await _AndroidGamesAdapter->SignIn(options);
    if (response.Sucessfull) {
        // Fetches the identities again, so that HasIdentity knows of the platform account. If that
        // fails, the sign-in still counts as successful.
        co_await RefreshPlayerInfo();
    } else {
        LogPlatformFailure(response, false);
    }
    co_await AppendNotifications(response);
    co_return response;
}

Task<GameServicesResponse<>> AuthenticationManager::LinkPlatform(LinkOptions options) {
    GameServicesResponse<> response;
    if (!_AndroidGamesAdapter) {
        Log::Error("[{}] No platform adapter available", FullTypeName());
        response = GameServicesResponse<>::GetInvalidResponse(std::string("No platform adapter available"));
    } else {
        response = co_await _AndroidGamesAdapter->LinkAccount(options);
        if (response.Sucessfull) {
            co_await RefreshPlayerInfo();
            // Sent after the refresh, so that listeners who ask for the player's identities find
            // the new link there, provided the refresh succeeded.
            OnPlatformAccountLinked.Dispatch();
        } else {
            LogPlatformFailure(response, true);
            // Not awaited, so the response below goes out without waiting for the player's choice.
            if (response.ErrorCode == BackendErrors::ACCOUNT_ALREADY_LINKED.Code) DisplayAccountResolutionWindow();
        }
    }
    // Sent for each outcome, a missing adapter included, so a listener waiting for the end of a
    // link attempt hears of it.
    OnPlatformAccountLinkResponse.Dispatch(response);
    co_return response;
}

// Picks the log line and level for a failed sign-in or link. Some codes have a wording of their
// own only for a link; for a sign-in they leave the switch and get the general line at the end.
void AuthenticationManager::LogPlatformFailure(const GameServicesResponse<>& response, bool link) const {
    const std::string prefix = link ? std::string() : fmt::format("[{}] ", FullTypeName());
    const bool fromBackend = response.ErrorCode != 0;
    // A code of 0 means that the failure carries only a text, as when the platform gave no code.
    // It is mapped to -1 to reach the case for such failures.
    switch (fromBackend ? response.ErrorCode : -1) {
        case BackendErrors::ACCOUNT_ALREADY_LINKED.Code:
            // The player's own choice to make, not a fault: the resolution window asks it. A second phone that signs in
            // to an account meets it in ordinary play.
            if (link) return Log::Info("This user is already linked with another account. Opening Resolution Window");
            break;
        case BackendErrors::MALFORMED_REQUEST.Code:
        case BackendErrors::INVALID_PLATFORM_CODE.Code: return Log::Error("{}Parameter is empty or invalid.", prefix);
        case BackendErrors::LINK_LIMIT_EXCEEDED.Code:
            if (link) return Log::Error("Player has already reached the limit of links for this provider type.");
            break;
        // Also the code that AndroidGamesAuthAdapter uses when no backend is installed.
        case GameServicesRequestFailed::NETWORK_ERROR:
            return Log::Error("{}API call failed due to network error", prefix);
        case BackendErrors::INVALID_TOKEN.Code: return Log::Error("{}Access token is invalid/expired", prefix);
        case BackendErrors::FORBIDDEN.Code:
            return Log::Error("{}Player is not authorized to perform this operation.", prefix);
        case BackendErrors::ACCOUNT_DELETED.Code:
            // The player's own deletion, made on another phone, which the game tells them: the line of any other code,
            // as a warning, since it is ordinary play.
            return Log::Warning("{}API call failed due to unexpected error code {}, Message: {}", prefix,
                                response.ErrorCode, response.FailureReason);
        case -1:
            // A player who declines the phone's game sign-in plays on as an anonymous player: that is ordinary play,
            // which logs no error.
            if (response.FailureReason == AndroidGamesAuthAdapter::PLAYER_AUTH_FAILED) {
                return Log::Warning("{}API call failed due to unexpected error Message: {}", prefix,
                                    response.FailureReason);
            }
            return Log::Error("{}API call failed due to unexpected error Message: {}", prefix, response.FailureReason);
        default: break;
    }
    // Reached by codes without a case and by the link-only cases when the player was signing in.
    Log::Error("{}API call failed due to unexpected error code {}, Message: {}", prefix, response.ErrorCode,
               response.FailureReason);
}

// Failures end here as a warning, because the sign-in or link before it has already succeeded and
// must not turn into an error.
Task<> AuthenticationManager::RefreshPlayerInfo() {
    try {
        co_await GetPlayerInfo();
    } catch (const std::exception& failure) {
        Log::Warning("[{}] The player's identities cannot be read: {}", FullTypeName(), failure.what());
    }
}

Task<> AuthenticationManager::PreparePlatformAdapter() {
    // AndroidGamesAuthAdapter inherits an empty Prepare and Terminate, so for it both calls do
    // nothing.
    if (_AndroidGamesAdapter) co_await _AndroidGamesAdapter->Prepare();
}

void AuthenticationManager::TerminatePlatformAdapter() {
    if (_AndroidGamesAdapter) _AndroidGamesAdapter->Terminate();
}

Task<> AuthenticationManager::DisplayAccountResolutionWindow() {
    co_await DisplayWindow(_AccountResolutionWindow);
}

Task<> AuthenticationManager::DisplayPlatformSign() {
    co_await DisplayWindow(_PlatformSignInWindow);
}

// Ends at once when no window is set, there is no window manager or the window does not open, so
// callers need not check for these.
Task<> AuthenticationManager::DisplayWindow(Ref<WindowDefinition> window) {
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    if (!window || !windows) co_return;
    const Ref<WindowDetail> detail = windows->OpenWindowOnRoot(window);
    if (!detail) co_return;
    // While the game still loads, its panel would cover the window: it steps aside until the player has answered.
    co_await WaitForStartUpWindow(detail, DestroyToken());
}

void AuthenticationManager::AnonymousSignOut() {
    if (const Ref<IGameServicesSdk> sdk = Sdk()) sdk->SignOut(false);
}

bool AuthenticationManager::SessionTokenExists() const {
    const Ref<IGameServicesSdk> sdk = Sdk();
    return sdk && sdk->SessionTokenExists();
}

void AuthenticationManager::ClearSessionToken() {
    if (const Ref<IGameServicesSdk> sdk = Sdk()) sdk->ClearSessionToken();
}

// Reports nothing to the caller: a missing SDK and a refused profile both end as a logged
// exception.
void AuthenticationManager::SwitchProfile(std::string profileName) {
    try {
        const Ref<IGameServicesSdk> sdk = Sdk();
        if (!sdk) throw GameServicesRequestFailed(GameServicesRequestFailed::NETWORK_ERROR, "No backend is installed");
        sdk->SwitchProfile(std::move(profileName));
    } catch (const std::exception&) {
        Debug::LogException(std::current_exception(), this);
    }
}

Task<GameServicesResponse<std::string>> AuthenticationManager::ChangePlayerName(std::string username) {
    using Response = GameServicesResponse<std::string>;
    try {
        // The backend refuses a name that shows nothing or hides characters; asking it would only be refused.
        if (Strings::HasHiddenCharacters(username) || Strings::ShowsNothing(username)) {
            // Thrown and not returned, so that a name refused here gets the same logging and the
            // same kind of response as one the backend refuses.
            throw GameServicesRequestFailed(BackendErrors::INVALID_NAME.Code,
                                            "InvalidName: the name shows nothing or hides characters");
        }
        const Ref<IGameServicesSdk> sdk = Sdk();
        if (!sdk) throw GameServicesRequestFailed(GameServicesRequestFailed::NETWORK_ERROR, "No backend is installed");
        // The name is passed without being moved, since it is needed after the wait and in the
        // handler.
        const std::string fullName = co_await sdk->UpdatePlayerName(username);
        // The variable takes the name as typed, while the signal and the response carry the full
        // name that the backend returned.
        SetPlayerName(username);
        NameChangedSignal.Dispatch(fullName);
        co_return Response::GetValidResponse(fullName);
    } catch (const std::exception&) {
        Log::Error("[{}] Error while trying to change username to '{}'", FullTypeName(), username);
        Log::WriteException(std::current_exception(), this);
        co_return Response::GetInvalidResponse(std::current_exception());
    }
}

std::string AuthenticationManager::FullTypeName() const {
    const Type* type = Reflect().Description;
    // Falls back on the plain type name when reflection has no description, so that log lines
    // still name their source.
    return type ? std::string(type->FullName()) : TypeName();
}

void AuthenticationManager::SetPlayerID(std::string playerId) {
    // The variable is optional; without one the id is still available from PlayerId.
    if (_PlayerIdVariable) _PlayerIdVariable->SetValue(std::move(playerId));
}

void AuthenticationManager::SetPlayerName(std::string playerName) {
    if (_PlayerNameVariable) _PlayerNameVariable->SetValue(std::move(playerName));
}

int64_t AuthenticationManager::LastReadNotificationDate() const {
    // Kept as text and parsed as 64 bits. A missing or unreadable entry counts as 0, so that any
    // notification with a later date is unread.
    return Strings::ParseInt64(Preferences::GetString(LAST_READ_NOTIFICATION_DATE_KEY, "0")).value_or(0);
}

void AuthenticationManager::SetLastReadNotificationDate(int64_t date) {
    Preferences::SetString(LAST_READ_NOTIFICATION_DATE_KEY, std::to_string(date));
    // Written out at once, so that a game closed right afterwards does not show the same
    // notification again.
    Preferences::Save();
}

// Takes the response by value, so that the coroutine has its own copy across the waits. It only
// gathers notifications; ShowNotifications is what opens windows.
Task<> AuthenticationManager::AppendNotifications(GameServicesResponse<> response) {
    if (!response.Sucessfull) {
        // A refused sign-in may say why in notifications of its own, such as the live team's word on a held account.
        if (!response.Exception) co_return;
        try {
            // Rethrowing is how the type of a stored exception is found out, and only
            // GameServicesRequestFailed has details to read.
            std::rethrow_exception(response.Exception);
        } catch (const GameServicesRequestFailed& failure) {
            AppendNotifications(BackendJson::Notifications(failure.Details()));
        } catch (...) {
        }
        co_return;
    }
    try {
        const Ref<IGameServicesSdk> sdk = Sdk();
        const std::optional<std::string> last = sdk ? sdk->LastNotificationDate() : std::nullopt;
        // No date means that the backend has announced no notification, so there is nothing to
        // fetch.
        if (!last) co_return;
        const std::optional<int64_t> lastDate = Strings::ParseInt64(*last);
        // Saves a request when nothing is new: with 200 as the last date read, a latest date of
        // 200 stops here and 201 goes on. A date that is no number does not stop the request.
        if (lastDate && LastReadNotificationDate() >= *lastDate) co_return;
        AppendNotifications(co_await sdk->GetNotifications());
    } catch (const std::exception& failure) {
        // Unreadable notifications leave the sign-in as it was, so the failure goes no further
        // than this warning.
        Log::Warning("[{}] The backend's notifications cannot be read: {}", FullTypeName(), failure.what());
    }
}

Task<> AuthenticationManager::ShowNotifications() {
    // Shows one window at a time. The queue is checked again after each, so a notification added
    // while a window was open is shown in the same run.
    while (!_notificationsQueue.empty()) {
        GameServicesNotification notification = std::move(_notificationsQueue.front());
        // Removed before the wait, because the queue can change while the window is open.
        _notificationsQueue.pop_front();
        co_await ShowNotification(std::move(notification));
    }
}

Task<> AuthenticationManager::ShowNotification(GameServicesNotification notification) {
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    Ref<WindowDetail> detail;
    if (windows && _NotificationWindow) {
        // The window gets its own boxed copy, since the creation time is still needed here once
        // the wait is over.
        detail = windows->OpenWindowOnRoot(_NotificationWindow, Boxed(notification));
    }
    if (!detail) {
        // Nobody would see it: it stays unread, so that a build that can show it does.
        Log::Warning("[{}] A backend notification cannot be shown, since there is no window for it", FullTypeName());
        co_return;
    }
    co_await WaitForStartUpWindow(detail, DestroyToken());
    // Only now, after the wait, does it count as read; if the wait is cut short, the stored date
    // stays as it was.
    const std::optional<int64_t> created = Strings::ParseInt64(notification.CreatedAt);
    if (!created) {
        Log::Warning("[{}] A backend notification's creation time '{}' is no number", FullTypeName(),
                     notification.CreatedAt);
        co_return;
    }
    // The date only moves forward. If 300 is shown before 200, it stays at 300; going back to 200
    // would make the newer one count as unread again.
    if (*created > LastReadNotificationDate()) SetLastReadNotificationDate(*created);
}

}  // namespace Korrin
