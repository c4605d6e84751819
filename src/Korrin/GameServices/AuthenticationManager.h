#pragma once

#include <deque>
#include <optional>
#include <utility>

#include "Korrin/GameServices/GameServicesResponse.h"
#include "Korrin/GameServices/IGameServicesSdk.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {

class WindowDefinition;
template <class T>
class AVariable;

/// How a sign-in may go.
struct SignInOptions {
    bool CreateAccount = true;
};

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

    Task<GameServicesResponse> AnonymousSignIn(SignInOptions options);
    /// No platform is offered in this build; kept so that callers need not know.
    Task<GameServicesResponse> SignInPlatform(SignInOptions options);
    bool HasPlatformAdapter() const { return false; }
    /// Keeps the session token, so that the next anonymous sign-in resumes the same player.
    void AnonymousSignOut();
    bool SessionTokenExists() const;
    void ClearSessionToken();
    Task<GameServicesResponseOf<std::string>> ChangePlayerName(std::string username);

    Signal<std::string> NameChangedSignal;
    /// After a platform account has been linked to the player.
    Signal<> OnPlatformAccountLinked;

protected:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    void OnDestroy() override;

    virtual void SetPlayerID(std::string playerId);
    virtual void SetPlayerName(std::string playerName);
    /// The notifications that sign-ins have queued, one window at a time.
    Task<> ShowNotifications();
    Task<> AppendNotifications(GameServicesResponse response);
    Task<> ShowNotification(GameServicesNotification notification);

    int64_t LastReadNotificationDate() const;
    void SetLastReadNotificationDate(int64_t date);
    std::string BackendPlayerName() const;

private:
    void OnSignedIn();
    void OnSignedOut();
    void OnSignInFailed(const GameServicesRequestFailed& failure);
    void OnExpired();

    Ref<WindowDefinition> _NotificationWindow;
    Ref<AVariable<std::string>> _PlayerIdVariable;
    Ref<AVariable<std::string>> _PlayerNameVariable;

    std::optional<GameServicesPlayerInfo> _playerInfo;
    std::deque<GameServicesNotification> _notificationsQueue;
    Weak<IGameServicesSdk> _subscribed;
};

}  // namespace Korrin
