#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Core/Services/AService.h"

namespace Entities {

/// Compares the player with others.
class ISocialStatsProvider : public virtual IService {
public:
    /// The share of players, 0..1, who have not got as far.
    virtual float GetBetterThanPercentageOfPlayersForWorld(int worldIndex) = 0;
};

/// How far players get, as the game's own curve has it: the share of players, 0..1, who have not got past the world.
float EstimatedShareOfPlayersBehind(int worldIndex);

/// An estimate that needs no server.
class FakeSocialStatsProvider final : public AService<ISocialStatsProvider>, public ISocialStatsProvider {
    REFLECTED(FakeSocialStatsProvider);

public:
    float GetBetterThanPercentageOfPlayersForWorld(int worldIndex) override;
};

}  // namespace Entities
