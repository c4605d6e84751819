#pragma once

#include <deque>
#include <optional>
#include <utility>

#include "Korrin/GameServices/AuthAdapters.h"
#include "Korrin/GameServices/GameServicesResponse.h"
#include "Korrin/GameServices/IGameServicesSdk.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {

class WindowDefinition;
template <class T>
class AVariable;

/// The game backend's sign-in, with what the game needs on top: the player's id and name mirrored into variables, the
/// name's "#1234" split off, and the backend's notifications shown one at a time. It signs nobody in by itself; the
/// game's own service does that while it loads.
class AuthenticationManager : public ALoadableServiceManager<AuthenticationManager> {
    REFLECTED(AuthenticationManager);

public:
    static constexpr std::string_view LAST_READ_NOTIFICATION_DATE_KEY =
        "GameServices.Authentication.LastReadNotificationDate";
    static constexpr std::string_view FALLBACK_NAME_PREFIX = "Player_";

    bool IsSignedIn() const;
    /// The stored session's account was deleted: the game signs in no more until the player starts again.
    bool IsAccountDeleted() const;
    std::string PlayerId() const;
    bool HasChangedName() const { return !BackendPlayerName().empty(); }
    std::string PlayerFullName() const { return HasChangedName() ? BackendPlayerName() : FallBackUserName(); }
    /// "Player_" and the first six characters of the id.
    std::string FallBackUserName() const;
    std::string PlayerName() const { return SplitNameAndSuffix(PlayerFullName()).first; }
    std::string PlayerNameSuffix() const { return SplitNameAndSuffix(PlayerFullName()).second; }
    /// At the last "#": the suffix keeps it.
    static std::pair<std::string, std::string> SplitNameAndSuffix(std::string_view fullUserName);

    /// Throws when the backend cannot answer.
    Task<GameServicesPlayerInfo> GetPlayerInfo();
    const std::optional<GameServicesPlayerInfo>& PlayerInfo() const { return _playerInfo; }

    Task<GameServicesResponse<>> AnonymousSignIn(SignInOptions options);
    /// Through the platform's game sign-in: signs in the player who holds the platform account.
    Task<GameServicesResponse<>> SignInPlatform(SignInOptions options);
    /// Links the platform account to the signed-in player. When another player holds it, the account-resolution window
    /// opens, while the caller already has the response.
    Task<GameServicesResponse<>> LinkPlatform(LinkOptions options);
    /// Whether the game has an adapter and the device a game sign-in for it.
    bool HasPlatformAdapter() const { return _AndroidGamesAdapter && IPlatformGamesSignIn::Installed(); }
    const Ref<AndroidGamesAuthAdapter>& CurrentPlatformAdapter() const { return _AndroidGamesAdapter; }
    bool IsLinkedToPlatform() const { return _AndroidGamesAdapter && _AndroidGamesAdapter->HasIdentity(); }
    Task<> PreparePlatformAdapter();
    void TerminatePlatformAdapter();
    /// Each ends when its window has closed, or at once when there is none to open.
    Task<> DisplayAccountResolutionWindow();
    Task<> DisplayPlatformSign();
    /// Keeps the session token, so that the next anonymous sign-in resumes the same player.
    void AnonymousSignOut();
    bool SessionTokenExists() const;
    void ClearSessionToken();
    /// Chooses the backend's local profile, whose stored session the next sign-in resumes; a refusal is logged.
    void SwitchProfile(std::string profileName);
    Task<GameServicesResponse<std::string>> ChangePlayerName(std::string username);

    Signal<std::string> NameChangedSignal;
    /// After a platform account has been linked to the player.
    Signal<> OnPlatformAccountLinked;
    /// After every link attempt, with its response.
    Signal<const GameServicesResponse<>&> OnPlatformAccountLinkResponse;

    /// Only follows the backend's session: the game's own service signs in.
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    /// Into the mirror variables, when they are authored.
    virtual void SetPlayerID(std::string playerId);
    virtual void SetPlayerName(std::string playerName);
    /// A reboot ends the session but keeps its token, so that the next start resumes the same player.
    static void OnReboot();

protected:
    void OnDestroy() override;

    /// The notifications that sign-ins have queued, one window at a time.
    Task<> ShowNotifications();
    Task<> AppendNotifications(GameServicesResponse<> response);
    /// Queued behind those already waiting, to be shown in turn.
    void AppendNotification(GameServicesNotification notification) {
        _notificationsQueue.push_back(std::move(notification));
    }
    void AppendNotifications(std::vector<GameServicesNotification> notifications) {
        for (GameServicesNotification& notification : notifications) AppendNotification(std::move(notification));
    }
    Task<> ShowNotification(GameServicesNotification notification);
    size_t QueuedNotifications() const { return _notificationsQueue.size(); }

    /// The player's identities, after a sign-in or link; a failure keeps the last ones.
    Task<> RefreshPlayerInfo();
    int64_t LastReadNotificationDate() const;
    void SetLastReadNotificationDate(int64_t date);
    std::string BackendPlayerName() const;
    /// With its namespace, as the service's messages name it.
    std::string FullTypeName() const;

private:
    void OnSignedIn();
    /// One line by the kind of failure, for a sign-in or a link.
    void LogPlatformFailure(const GameServicesResponse<>& response, bool link) const;
    Task<> DisplayWindow(Ref<WindowDefinition> window);

    void OnSignedOut();
    void OnSignInFailed(const GameServicesRequestFailed& failure);
    void OnExpired();

    Ref<WindowDefinition> _AccountResolutionWindow;
    Ref<WindowDefinition> _PlatformSignInWindow;
    Ref<WindowDefinition> _NotificationWindow;
    Ref<AndroidGamesAuthAdapter> _AndroidGamesAdapter;
    /// Authored for the builds of other platforms; this service signs in through the adapter above alone.
    Ref<AppleGameCenterAuthAdapter> _AppleGameCenterAdapter;
    Ref<CrazyGamesAuthAdapter> _CrazyGamesAdapter;
    Ref<AVariable<std::string>> _PlayerIdVariable;
    Ref<AVariable<std::string>> _PlayerNameVariable;

    std::optional<GameServicesPlayerInfo> _playerInfo;
    std::deque<GameServicesNotification> _notificationsQueue;
    Weak<IGameServicesSdk> _subscribed;
};

}  // namespace Korrin
