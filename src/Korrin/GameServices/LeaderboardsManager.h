#pragma once

#include "Korrin/GameServices/GameServicesResponse.h"
#include "Korrin/GameServices/IGameServicesSdk.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {

/// Writes scores to the backend's leaderboards and reads them back. No call throws: each answers with a response.
class LeaderboardsManager final : public ALoadableServiceManager<LeaderboardsManager> {
    REFLECTED(LeaderboardsManager);

public:
    Task<GameServicesResponse<LeaderboardScores>> GetScores(std::string leaderboardId,
                                                            LeaderboardPageOptions options = {});
    /// The backend keeps the better of this and the player's earlier score.
    Task<GameServicesResponse<LeaderboardEntry>> AddPlayerScore(std::string leaderboardId, double score,
                                                                LeaderboardOptions options = {});
    /// Fails without a log when the player has no score yet.
    Task<GameServicesResponse<LeaderboardEntry>> GetPlayerScore(std::string leaderboardId,
                                                                LeaderboardOptions options = {});
    Task<GameServicesResponse<LeaderboardScores>> GetScoresAroundPlayer(std::string leaderboardId,
                                                                        LeaderboardRangeOptions options = {});
    /// Fails without a log when the player has no score in that version.
    Task<GameServicesResponse<LeaderboardEntry>> GetPlayerVersionScore(std::string leaderboardId, std::string versionId,
                                                                       LeaderboardOptions options = {});
    Task<GameServicesResponse<LeaderboardPlayerScores>> GetScoresByPlayerIDs(std::string leaderboardId,
                                                                             std::vector<std::string> playerIds,
                                                                             LeaderboardOptions options = {});
    Task<GameServicesResponse<LeaderboardVersions>> GetLeaderboardVersion(std::string leaderboardId,
                                                                          LeaderboardOptions options = {});

    /// Ends at once: the calls need only sign-in.
    Task<> LoadRoutine(ProgressCallback progress) override { co_return; }
    void PopulateDependencies(TypeSet& dependencies) const override;
};

}  // namespace Korrin
