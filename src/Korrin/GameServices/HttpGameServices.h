#pragma once

#include <filesystem>
#include <memory>

#include "Korrin/GameServices/BackendClockMap.h"
#include "Korrin/GameServices/IGameServicesSdk.h"

namespace Engine {
class Json;
}

namespace Korrin {

/// The game backend's client: it speaks the backend's JSON over HTTP. The session is kept in a file beside the saves,
/// which only the owner may read; an empty address means that no backend is configured, and the game plays offline.
class HttpGameServices final : public IGameServicesSdk {
public:
    static constexpr std::string_view SESSION_FILE_NAME = "backend-session.json";
    /// The profile whose session is SESSION_FILE_NAME; another's file carries its name.
    static constexpr std::string_view DEFAULT_PROFILE = "default";
    /// A request that takes longer finds the backend unusable.
    static constexpr double REQUEST_TIMEOUT_SECONDS = 15;
    static constexpr double CONNECT_TIMEOUT_SECONDS = 5;
    /// A sign-in is a few hundred bytes: one that takes longer meets a backend that cannot serve the player now, and
    /// the start-up, which waits for it, says so at once rather than after REQUEST_TIMEOUT_SECONDS.
    static constexpr double SIGN_IN_TIMEOUT_SECONDS = 4;

    /// The client tells the clock map of each answer as it arrives; where the requests leave the device, the same map
    /// is told of each as it goes.
    explicit HttpGameServices(std::string address,
                              std::shared_ptr<BackendClockMap> clockMap = std::make_shared<BackendClockMap>());
    const std::string& Address() const { return _address; }

    Task<> Initialize(GameServicesOptions options) override;
    bool IsInitialized() const override { return _initialized; }
    bool IsOffline() const override { return _address.empty(); }

    bool IsSignedIn() const override { return !_playerId.empty(); }
    std::string PlayerId() const override { return _playerId; }
    std::string PlayerName() const override { return _playerName; }
    std::string AccessToken() const override { return _sessionToken; }
    bool SessionTokenExists() const override;
    void ClearSessionToken() override;
    bool IsAccountDeleted() const override;
    Task<> SignInAnonymously(bool createAccount) override;
    void SignOut(bool clearCredentials) override;
    void SwitchProfile(std::string profileName) override;
    Task<> SignInWithPlatformCode(std::string code, bool createAccount) override;
    Task<> LinkPlatformCode(std::string code, bool forceLink) override;
    std::optional<std::string> LastNotificationDate() const override { return _lastNotificationDate; }
    Task<GameServicesPlayerInfo> GetPlayerInfo() override;
    Task<std::vector<GameServicesNotification>> GetNotifications() override;
    Task<std::string> UpdatePlayerName(std::string name) override;
    Task<> DeleteAccount() override;

    Task<LeaderboardScores> GetScores(std::string leaderboardId, LeaderboardPageOptions options) override;
    Task<LeaderboardEntry> AddPlayerScore(std::string leaderboardId, double score, LeaderboardOptions options) override;
    Task<LeaderboardEntry> GetPlayerScore(std::string leaderboardId, LeaderboardOptions options) override;
    Task<LeaderboardScores> GetScoresAroundPlayer(std::string leaderboardId, LeaderboardRangeOptions options) override;
    Task<LeaderboardEntry> GetPlayerVersionScore(std::string leaderboardId, std::string versionId,
                                                 LeaderboardOptions options) override;
    Task<LeaderboardPlayerScores> GetScoresByPlayerIds(std::string leaderboardId, std::vector<std::string> playerIds,
                                                       LeaderboardOptions options) override;
    Task<LeaderboardVersions> GetLeaderboardVersions(std::string leaderboardId, LeaderboardOptions options) override;

    Task<std::vector<CloudItemKey>> SaveItems(OrderedMap<std::string, Json> items,
                                              OrderedMap<std::string, std::string> writeLocks) override;
    Task<OrderedMap<std::string, CloudItem>> LoadItems(std::optional<std::vector<std::string>> keys) override;
    Task<> DeleteItem(std::string key) override;
    Task<std::vector<CloudItemKey>> ListItemKeys() override;

    Task<RemoteConfigDocument> GetConfig(double awaitedSeconds) override;

private:
    /// The answer's JSON text; a refusal or a network failure throws GameServicesRequestFailed. `awaitedSeconds` as
    /// GetConfig's.
    Task<std::string> Call(std::string method, std::string path, std::string body, bool signedIn,
                           double awaitedSeconds = -1, double timeoutSeconds = REQUEST_TIMEOUT_SECONDS);
    std::filesystem::path SessionFile() const;
    std::string StoredSessionToken() const;
    void StoreSession() const;
    /// The stored session as the file holds it; null when there is none, or it cannot be read.
    Json StoredSession() const;
    /// Signs out, and keeps in the session's place the word that its account was deleted.
    void ForgetDeletedAccount();
    std::string PlayerPath() const;
    /// Takes the session of a sign-in's answer, and tells of it; a refusal is told as a failed sign-in.
    Task<> SignIn(std::string path, std::string body);
    std::optional<DateTime> OnDeviceClock(std::optional<DateTime> serverTime) const;
    /// An item's key, version and time, as the backend answers them beside or without its value.
    CloudItemKey ReadItemKey(const Json& json, std::string key) const;

    std::string _address;
    std::shared_ptr<BackendClockMap> _clockMap;
    bool _initialized = false;
    std::string _playerId;
    std::string _playerName;
    std::string _sessionToken;  ///< Also the access token. Never logged.
    std::optional<std::string> _lastNotificationDate;
    std::string _profile{DEFAULT_PROFILE};
};

}  // namespace Korrin
