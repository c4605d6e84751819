#include "Korrin/GameServices/LeaderboardsManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/GameServices/AuthenticationManager.h"

namespace Korrin {

REFLECT(LeaderboardsManager, ABaseLoadableServiceManager) {}

namespace {

/// Runs one backend call and wraps its outcome; a refusal of the backend is logged unless it only says that the
/// player has no entry yet.
template <class T>
Task<GameServicesResponse<T>> Wrapped(Task<T> call, bool missingEntryIsQuiet) {
    try {
        co_return GameServicesResponse<T>::GetValidResponse(co_await call);
    } catch (const GameServicesRequestFailed& failure) {
        const bool quiet = missingEntryIsQuiet && failure.ErrorCode() == BackendErrors::ENTRY_NOT_FOUND.Code;
        if (!quiet && failure.ErrorCode() != GameServicesRequestFailed::NETWORK_ERROR) Log::Error("{}", failure.what());
        co_return GameServicesResponse<T>::GetInvalidResponse(std::current_exception());
    } catch (const std::exception&) {
        co_return GameServicesResponse<T>::GetInvalidResponse(std::current_exception());
    }
}

Ref<IGameServicesSdk> Sdk() {
    Ref<IGameServicesSdk> sdk = IGameServicesSdk::Installed();
    if (!sdk) throw GameServicesRequestFailed(GameServicesRequestFailed::NETWORK_ERROR, "No backend is installed");
    return sdk;
}

Task<LeaderboardScores> Scores(std::string id, int offset, int limit) {
    co_return co_await Sdk()->GetScores(std::move(id), offset, limit);
}
Task<LeaderboardEntry> Add(std::string id, double score) {
    co_return co_await Sdk()->AddPlayerScore(std::move(id), score);
}
Task<LeaderboardEntry> Player(std::string id) {
    co_return co_await Sdk()->GetPlayerScore(std::move(id));
}

Task<LeaderboardScores> Around(std::string id, int range) {
    co_return co_await Sdk()->GetScoresAroundPlayer(std::move(id), range);
}
Task<LeaderboardEntry> PlayerInVersion(std::string id, std::string version) {
    co_return co_await Sdk()->GetPlayerVersionScore(std::move(id), std::move(version));
}
Task<LeaderboardPlayerScores> Players(std::string id, std::vector<std::string> players) {
    co_return co_await Sdk()->GetScoresByPlayerIds(std::move(id), std::move(players));
}
Task<LeaderboardVersions> Versions(std::string id) {
    co_return co_await Sdk()->GetLeaderboardVersions(std::move(id));
}

}  // namespace

void LeaderboardsManager::PopulateDependencies(TypeSet& dependencies) const {
    dependencies.Add<AuthenticationManager>();
}

Task<GameServicesResponse<LeaderboardScores>> LeaderboardsManager::GetScores(std::string leaderboardId, int offset,
                                                                             int limit) {
    return Wrapped(Scores(std::move(leaderboardId), offset, limit), false);
}

Task<GameServicesResponse<LeaderboardEntry>> LeaderboardsManager::AddPlayerScore(std::string leaderboardId,
                                                                                 double score) {
    return Wrapped(Add(std::move(leaderboardId), score), false);
}

Task<GameServicesResponse<LeaderboardEntry>> LeaderboardsManager::GetPlayerScore(std::string leaderboardId) {
    return Wrapped(Player(std::move(leaderboardId)), true);
}

Task<GameServicesResponse<LeaderboardScores>> LeaderboardsManager::GetScoresAroundPlayer(std::string leaderboardId,
                                                                                         int range) {
    return Wrapped(Around(std::move(leaderboardId), range), false);
}

Task<GameServicesResponse<LeaderboardEntry>> LeaderboardsManager::GetPlayerVersionScore(std::string leaderboardId,
                                                                                        std::string versionId) {
    return Wrapped(PlayerInVersion(std::move(leaderboardId), std::move(versionId)), true);
}

Task<GameServicesResponse<LeaderboardPlayerScores>> LeaderboardsManager::GetScoresByPlayerIDs(
    std::string leaderboardId, std::vector<std::string> playerIds) {
    return Wrapped(Players(std::move(leaderboardId), std::move(playerIds)), false);
}

Task<GameServicesResponse<LeaderboardVersions>> LeaderboardsManager::GetLeaderboardVersion(std::string leaderboardId) {
    return Wrapped(Versions(std::move(leaderboardId)), false);
}

}  // namespace Korrin
