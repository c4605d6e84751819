#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Device/BackendErrors.h"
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
    /// A request that never reached the backend. Every other code is the backend's own, from the table that it sends
    /// from (`BackendErrors`), which callers compare with directly.
    static constexpr int NETWORK_ERROR = 1;

    GameServicesRequestFailed(int errorCode, const std::string& message, Json details = {})
        : Exception(message), _errorCode(errorCode), _details(std::move(details)) {}
    int ErrorCode() const { return _errorCode; }
    /// The refusal's error object as the backend sent it, which some refusals fill out; null when there was none.
    const Json& Details() const { return _details; }

private:
    int _errorCode;
    Json _details;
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

/// The scores of some players, and those of them who have none.
struct LeaderboardPlayerScores {
    std::vector<LeaderboardEntry> Results;
    std::vector<std::string> NotFoundPlayerIds;
};

/// The versions of a leaderboard: the current one, and those before it.
struct LeaderboardVersions {
    std::string VersionId;
    std::vector<std::string> PastVersionIds;
};

/// Which page of a leaderboard a read brings.
struct LeaderboardPageOptions {
    int Offset = 0;
    int Limit = 10;
};

/// How many places on either side of the player a range read brings.
struct LeaderboardRangeOptions {
    int RangeLimit = 5;
};

/// The options of a leaderboard call that the backend takes none for yet; passed through so that one can be added
/// without changing every caller.
struct LeaderboardOptions {};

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

/// The live team's remote configuration: one JSON object of keys to values, the same for every player.
struct RemoteConfigDocument {
    Json Config;
    int64_t UpdatedAt = 0;  ///< Milliseconds since the epoch, by the backend's clock; 0 when it was never set.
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
    /// The backend said that the stored session's account was deleted. The device keeps that word across starts, and
    /// no sign-in is tried, so none makes a new player of what the device holds, until the session is cleared
    /// (`SignOut(true)`), as when the player starts again.
    virtual bool IsAccountDeleted() const { return false; }
    /// Resumes the stored session's player, or makes a new one when that is allowed.
    virtual Task<> SignInAnonymously(bool createAccount);
    virtual void SignOut(bool clearCredentials) {}
    /// Chooses the local profile whose session the device keeps: each profile resumes a player of its own. Throws for a
    /// name that is not letters, digits, '-' and '_' (at most 30), and while a player is signed in.
    virtual void SwitchProfile(std::string profileName);
    /// Signs in the player who holds the platform account that the platform's code stands for, or makes one for it when
    /// that is allowed; the session is kept as an anonymous sign-in's is.
    virtual Task<> SignInWithPlatformCode(std::string code, bool createAccount);
    /// Links the platform account to the signed-in player. Fails with ACCOUNT_ALREADY_LINKED when another player holds
    /// it, and with LINK_LIMIT_EXCEEDED when this one holds another account of the platform.
    virtual Task<> LinkPlatformCode(std::string code, bool forceLink);
    /// From the last sign-in; empty when the player has no notification.
    virtual std::optional<std::string> LastNotificationDate() const { return std::nullopt; }
    virtual Task<GameServicesPlayerInfo> GetPlayerInfo();
    virtual Task<std::vector<GameServicesNotification>> GetNotifications();
    /// Answers with the full name, to which the backend has added its "#1234".
    virtual Task<std::string> UpdatePlayerName(std::string name);
    /// The signed-in player goes, with everything the backend holds for them.
    virtual Task<> DeleteAccount();

    // Leaderboards.
    virtual Task<LeaderboardScores> GetScores(std::string leaderboardId, LeaderboardPageOptions options);
    virtual Task<LeaderboardEntry> AddPlayerScore(std::string leaderboardId, double score, LeaderboardOptions options);
    virtual Task<LeaderboardEntry> GetPlayerScore(std::string leaderboardId, LeaderboardOptions options);
    /// The page of the board that the player stands in the middle of, `RangeLimit` places on either side.
    virtual Task<LeaderboardScores> GetScoresAroundPlayer(std::string leaderboardId, LeaderboardRangeOptions options);
    virtual Task<LeaderboardEntry> GetPlayerVersionScore(std::string leaderboardId, std::string versionId,
                                                         LeaderboardOptions options);
    virtual Task<LeaderboardPlayerScores> GetScoresByPlayerIds(std::string leaderboardId,
                                                               std::vector<std::string> playerIds,
                                                               LeaderboardOptions options);
    virtual Task<LeaderboardVersions> GetLeaderboardVersions(std::string leaderboardId, LeaderboardOptions options);

    // The signed-in player's cloud save.
    /// Saves the items in one request and answers with their new versions. An item with a write lock is written only
    /// if the backend's copy is still that version ("0": there is none); when any is not, nothing is written and the
    /// call fails with WRITE_CONFLICT, whose details list the `conflicts`. An item too large to keep fails the call
    /// with ITEM_TOO_LARGE, whose details name its `key`.
    virtual Task<std::vector<CloudItemKey>> SaveItems(OrderedMap<std::string, Json> items,
                                                      OrderedMap<std::string, std::string> writeLocks);
    /// The items with these keys, or every item without any.
    virtual Task<OrderedMap<std::string, CloudItem>> LoadItems(std::optional<std::vector<std::string>> keys);
    virtual Task<> DeleteItem(std::string key);
    virtual Task<std::vector<CloudItemKey>> ListItemKeys();

    /// Needs no sign-in. The caller plays on after `awaitedSeconds` of the game's clock without the answer, which may
    /// still come later; negative: it waits for as long as the request may take.
    virtual Task<RemoteConfigDocument> GetConfig(double awaitedSeconds);

    Signal<> SignedIn;
    Signal<> SignedOut;
    Signal<const GameServicesRequestFailed&> SignInFailed;
    Signal<> Expired;
    /// The backend refused the session because its account was deleted; `IsAccountDeleted` holds from now on.
    Signal<> AccountDeleted;
};

}  // namespace Korrin
