#pragma once

#include "Entities/Prelude.h"

namespace Entities {

/// Where across the road an enemy may appear. These are flags.
enum class SpawnPointTypeEnum { Center = 1, InnerEdge = 2, CenterOrInnerEdge = 3, OuterEdge = 4, All = 7 };

/// Chooses where enemies appear.
class ASpawnPointController : public Component {
public:
    /// `spawnPointsUsed` is the controller's note of one release: begin each with an empty list.
    virtual Vector3 GetSpawnPoint(SpawnPointTypeEnum type, std::vector<int>& spawnPointsUsed, bool inLine) = 0;
};

/// A place where enemies appear.
class SpawnPoint final : public Component {
    REFLECTED(SpawnPoint);

public:
    bool Accepts(SpawnPointTypeEnum type) const { return (static_cast<int>(_Type) & static_cast<int>(type)) != 0; }

    /// Engine time of its last use; a point that has just woken was never used.
    float LastSpawnTs = std::numeric_limits<float>::lowest();

private:
    void OnWake() override { LastSpawnTs = std::numeric_limits<float>::lowest(); }

    SpawnPointTypeEnum _Type = SpawnPointTypeEnum::All;
};

/// A row of spawn points, each of which rests for a while after use.
class SpawnPointsController final : public ASpawnPointController {
    REFLECTED(SpawnPointsController);

public:
    Vector3 GetSpawnPoint(SpawnPointTypeEnum type, std::vector<int>& spawnPointsUsed, bool inLine) override;

private:
    using Candidates = std::vector<SpawnPoint*>;

    std::optional<int> FindNeighbour(const Candidates& candidates, const std::vector<int>& used) const;
    int ChooseRested(const Candidates& candidates) const;

    std::vector<Weak<SpawnPoint>> _SpawnPoints;
    Weak<SpawnPoint> _FallbackSpawnPoint;  ///< For a type that no point has.
    float _SpawnRadius = 1;                ///< Depth varies by up to this much.
    float _SpawnHeightRange = 2;           ///< Height varies by up to half of this.
    float _SpawnCooldown = 2;
    int _SpawnInLinePointOffset = 1;  ///< The points left free between two that stand side by side.
};

}  // namespace Entities
