#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Json/Json.h"
#include "Engine/Signals/Signal.h"
#include "Engine/Tasks/Task.h"
#include "Engine/Time/DateTime.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// How the game backend's client is started.
struct GameServicesOptions {
    std::string Environment;
    std::vector<std::pair<std::string, bool>> Flags;
};

/// A request that the backend refused, or that never reached it.
class GameServicesRequestFailed : public Exception {
public:
    /// What the failure codes mean, where callers tell them apart.
    static constexpr int NETWORK_ERROR = 1;
    static constexpr int INVALID_TOKEN = 51;
    static constexpr int ACCOUNT_NOT_FOUND = 64;
    static constexpr int ENTRY_NOT_FOUND = 70;

    GameServicesRequestFailed(int errorCode, const std::string& message) : Exception(message), _errorCode(errorCode) {}
    int ErrorCode() const { return _errorCode; }

private:
    int _errorCode;
};

/// An account of another platform that a player holds.
struct GameServicesIdentity {
    std::string TypeId;
    std::string ExternalId;
};

/// What the backend knows of the signed-in player.
struct GameServicesPlayerInfo {
    std::string Id;
    int64_t CreatedAt = 0;  ///< Milliseconds since the epoch, by the backend's clock.
    std::vector<GameServicesIdentity> Identities;
};

/// A message that the live team sent to one player.
struct GameServicesNotification {
    std::string Id;
    std::string CaseId;
    std::string Message;
    std::string PlayerId;
    std::string ProjectId;
    std::string Type;
    std::string CreatedAt;  ///< Decimal milliseconds, as the backend sends them.
};

/// One row of a leaderboard.
struct LeaderboardEntry {
    std::string PlayerId;
    std::string PlayerName;
    int Rank = 0;  ///< 0 is first.
    double Score = 0;
    int Total = 0;  ///< Players on the board.
};

/// A page of a leaderboard.
struct LeaderboardScores {
    int Offset = 0;
    int Limit = 0;
    int Total = 0;
    std::vector<LeaderboardEntry> Results;
};

/// One of the player's items in the backend's cloud save.
struct CloudItem {
    std::string Key;
    Json Value;
    std::optional<DateTime> Modified;  ///< UTC, by the backend's clock; none when it sent none.
    std::string WriteLock;
};

/// What the backend lists of an item without its value.
struct CloudItemKey {
    std::string Key;
    std::string WriteLock;
    std::optional<DateTime> Modified;
};

/// The game backend's client library, behind one seam. The application installs one before it launches; with none
/// installed the backend fails to start and the game plays without it. Every call that reaches the backend fails with
/// GameServicesRequestFailed.
class IGameServicesSdk : public virtual Object {
public:
    static Ref<IGameServicesSdk>& Installed();

    /// Fails with an exception when the backend cannot be started.
    virtual Task<> Initialize(GameServicesOptions options) = 0;
    virtual bool IsInitialized() const = 0;
    /// No backend is configured: the game plays offline, and no call is worth making.
    virtual bool IsOffline() const { return false; }

    // Authentication. The session token stays on the device until it is cleared, so that signing out and in again
    // resumes the same player. A client that serves none of this is never signed in, and its calls fail as a network
    // failure would.
    virtual bool IsSignedIn() const { return false; }
    virtual std::string PlayerId() const { return {}; }
    virtual std::string PlayerName() const { return {}; }  ///< Empty until the player has chosen one.
    virtual std::string AccessToken() const { return {}; }
    virtual bool SessionTokenExists() const { return false; }
    virtual void ClearSessionToken() {}
    /// Resumes the stored session's player, or makes a new one when that is allowed.
    virtual Task<> SignInAnonymously(bool createAccount);
    virtual void SignOut(bool clearCredentials) {}
    /// From the last sign-in; empty when the player has no notification.
    virtual std::optional<std::string> LastNotificationDate() const { return std::nullopt; }
    virtual Task<GameServicesPlayerInfo> GetPlayerInfo();
    virtual Task<std::vector<GameServicesNotification>> GetNotifications();
    /// Answers with the full name, to which the backend has added its "#1234".
    virtual Task<std::string> UpdatePlayerName(std::string name);
    /// The signed-in player goes, with everything the backend holds for them.
    virtual Task<> DeleteAccount();

    // Leaderboards.
    virtual Task<LeaderboardScores> GetScores(std::string leaderboardId, int offset, int limit);
    virtual Task<LeaderboardEntry> AddPlayerScore(std::string leaderboardId, double score);
    virtual Task<LeaderboardEntry> GetPlayerScore(std::string leaderboardId);

    // The signed-in player's cloud save.
    /// Saves the items in one request and answers with their keys.
    virtual Task<std::vector<std::string>> SaveItems(OrderedMap<std::string, Json> items);
    /// The items with these keys, or every item without any.
    virtual Task<OrderedMap<std::string, CloudItem>> LoadItems(std::optional<std::vector<std::string>> keys);
    virtual Task<> DeleteItem(std::string key);
    virtual Task<std::vector<CloudItemKey>> ListItemKeys();

    Signal<> SignedIn;
    Signal<> SignedOut;
    Signal<const GameServicesRequestFailed&> SignInFailed;
    Signal<> Expired;
};

}  // namespace Korrin
