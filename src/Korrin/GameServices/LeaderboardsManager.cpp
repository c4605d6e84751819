/*
 * Sends leaderboard requests to the installed backend and turns the outcome into a response
 * instead of an exception. Each request method passes a small coroutine from the unnamed namespace
 * to Wrapped; that coroutine fetches the SDK and awaits its call, and Wrapped awaits the coroutine
 * inside a try block. The flag given to Wrapped decides only whether a missing entry is logged,
 * not whether the response is valid. The manager holds no state of its own here, and it names
 * AuthenticationManager as a dependency.
 */
#include "Korrin/GameServices/LeaderboardsManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/GameServices/AuthenticationManager.h"

namespace Korrin {

REFLECT(LeaderboardsManager, ALoadableServiceManager<>) {}

namespace {

/// Runs one backend call and wraps its outcome; a refusal of the backend is logged unless it only says that the
/// player has no entry yet.
template <class T>
Task<GameServicesResponse<T>> Wrapped(Task<T> call, bool missingEntryIsQuiet) {
    // The await must stay inside the try block: a failure stored in the task is rethrown here,
    // where the handlers can turn it into a response.
    try {
        co_return GameServicesResponse<T>::GetValidResponse(co_await call);
    } catch (const GameServicesRequestFailed& failure) {
        // With the flag set, ENTRY_NOT_FOUND gives quiet = true and no log; with it clear, the
        // same code is logged. The caller gets an invalid response in both cases.
        const bool quiet = missingEntryIsQuiet && failure.ErrorCode() == BackendErrors::ENTRY_NOT_FOUND.Code;
        // Network errors stay out of the log whatever the flag says; callers learn of them from
        // the response alone.
        if (!quiet && failure.ErrorCode() != GameServicesRequestFailed::NETWORK_ERROR) Log::Error("{}", failure.what());
        co_return GameServicesResponse<T>::GetInvalidResponse(std::current_exception());
    } catch (const std::exception&) {
        // Other standard exceptions are not logged either, so the stored exception is the only
        // trace of them.
        co_return GameServicesResponse<T>::GetInvalidResponse(std::current_exception());
    }
}

// Asks for the backend anew at each request and never returns null. A missing backend is reported
// as NETWORK_ERROR, so Wrapped treats it like a lost connection and does not log it.
Ref<IGameServicesSdk> Sdk() {
    Ref<IGameServicesSdk> sdk = IGameServicesSdk::Installed();
    if (!sdk) throw GameServicesRequestFailed(GameServicesRequestFailed::NETWORK_ERROR, "No backend is installed");
    return sdk;
}

// This has to be a coroutine, like its siblings below: Sdk() may throw, and here that lands in the
// task and surfaces within Wrapped. A plain function would throw while Wrapped's argument is still
// being built, straight at the caller. The temporary Ref also holds the SDK until the awaited call
// has finished.
Task<LeaderboardScores> Scores(std::string id, LeaderboardPageOptions options) {
    co_return co_await Sdk()->GetScores(std::move(id), options);
}
Task<LeaderboardEntry> Add(std::string id, double score, LeaderboardOptions options) {
    co_return co_await Sdk()->AddPlayerScore(std::move(id), score, options);
}
Task<LeaderboardEntry> Player(std::string id, LeaderboardOptions options) {
    co_return co_await Sdk()->GetPlayerScore(std::move(id), options);
}

Task<LeaderboardScores> Around(std::string id, LeaderboardRangeOptions options) {
    co_return co_await Sdk()->GetScoresAroundPlayer(std::move(id), options);
}
Task<LeaderboardEntry> PlayerInVersion(std::string id, std::string version, LeaderboardOptions options) {
    co_return co_await Sdk()->GetPlayerVersionScore(std::move(id), std::move(version), options);
}
Task<LeaderboardPlayerScores> Players(std::string id, std::vector<std::string> players, LeaderboardOptions options) {
    co_return co_await Sdk()->GetScoresByPlayerIds(std::move(id), std::move(players), options);
}
Task<LeaderboardVersions> Versions(std::string id, LeaderboardOptions options) {
    co_return co_await Sdk()->GetLeaderboardVersions(std::move(id), options);
}

}  // namespace

void LeaderboardsManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<AuthenticationManager>();
}

Task<GameServicesResponse<LeaderboardScores>> LeaderboardsManager::GetScores(std::string leaderboardId,
                                                                             LeaderboardPageOptions options) {
    return Wrapped(Scores(std::move(leaderboardId), options), false);
}

Task<GameServicesResponse<LeaderboardEntry>> LeaderboardsManager::AddPlayerScore(std::string leaderboardId,
                                                                                 double score,
                                                                                 LeaderboardOptions options) {
    return Wrapped(Add(std::move(leaderboardId), score, options), false);
}

Task<GameServicesResponse<LeaderboardEntry>> LeaderboardsManager::GetPlayerScore(std::string leaderboardId,
                                                                                 LeaderboardOptions options) {
    // Having no score yet is an ordinary answer for a player, hence the quiet flag.
    return Wrapped(Player(std::move(leaderboardId), options), true);
}

Task<GameServicesResponse<LeaderboardScores>> LeaderboardsManager::GetScoresAroundPlayer(
    std::string leaderboardId, LeaderboardRangeOptions options) {
    return Wrapped(Around(std::move(leaderboardId), options), false);
}

Task<GameServicesResponse<LeaderboardEntry>> LeaderboardsManager::GetPlayerVersionScore(std::string leaderboardId,
                                                                                        std::string versionId,
                                                                                        LeaderboardOptions options) {
    // Quiet as in GetPlayerScore, since a player may well have skipped that version.
    return Wrapped(PlayerInVersion(std::move(leaderboardId), std::move(versionId), options), true);
}

Task<GameServicesResponse<LeaderboardPlayerScores>> LeaderboardsManager::GetScoresByPlayerIDs(
    std::string leaderboardId, std::vector<std::string> playerIds, LeaderboardOptions options) {
    return Wrapped(Players(std::move(leaderboardId), std::move(playerIds), options), false);
}

Task<GameServicesResponse<LeaderboardVersions>> LeaderboardsManager::GetLeaderboardVersion(std::string leaderboardId,
                                                                                           LeaderboardOptions options) {
    return Wrapped(Versions(std::move(leaderboardId), options), false);
}

}  // namespace Korrin
