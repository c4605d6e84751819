/*
 * Picks a place for each enemy of a release. The points are narrowed to those that accept the
 * asked type, then an enemy in line looks for a free place beside one already used, and any other
 * draws at random from the points that have rested. The chosen index goes into the caller's list,
 * where the next call of the same release looks for its neighbours.
 */
#include "Entities/Level/Spawning/SpawnPoints.h"

#include "Engine/Core/Log.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"

namespace Entities {

REFLECT(SpawnPoint, Component) {
    FIELD(_Type);
}

REFLECT(SpawnPointsController, Component) {
    FIELD(_SpawnPoints);
    FIELD(_FallbackSpawnPoint);
    FIELD(_SpawnRadius);
    FIELD(_SpawnHeightRange);
    FIELD(_SpawnCooldown);
    FIELD(_SpawnInLinePointOffset);
}

Vector3 SpawnPointsController::GetSpawnPoint(SpawnPointTypeEnum type, std::vector<int>& spawnPointsUsed, bool inLine) {
    if (_SpawnPoints.empty()) {
        Log::Error("No spawn points defined");
        return Vectors::ZERO;
    }
    Candidates candidates;
    for (const Weak<SpawnPoint>& point : _SpawnPoints) {
        if (point && point->Accepts(type)) candidates.push_back(point.Get());
    }
    if (candidates.empty()) {
        Log::Error("No valid spawn points available");
        return (_FallbackSpawnPoint ? _FallbackSpawnPoint->Owner() : Owner()).Position();
    }

    // The noted indices count within the candidates, not within all points, so one list must keep
    // to one type. A neighbour is taken whether or not it has rested.
    const std::optional<int> neighbour = inLine ? FindNeighbour(candidates, spawnPointsUsed) : std::nullopt;
    spawnPointsUsed.push_back(neighbour ? *neighbour : ChooseRested(candidates));
    SpawnPoint& point = *candidates[spawnPointsUsed.back()];
    point.LastSpawnTs = static_cast<float>(Time::GameTime());

    const float depth = Engine::Random::Range(-_SpawnRadius, _SpawnRadius);
    const float height = Engine::Random::Range(-_SpawnHeightRange / 2, _SpawnHeightRange / 2);
    // The first enemy of a line stands exactly on its point too. One that found no free neighbour
    // is scattered like an enemy outside a line.
    const bool hasPlaceInLine = neighbour || (inLine && spawnPointsUsed.size() == 1);
    return point.Owner().Position() + (hasPlaceInLine ? Vectors::ZERO : Vector3(0, height, depth));
}

std::optional<int> SpawnPointsController::FindNeighbour(const Candidates& candidates,
                                                        const std::vector<int>& used) const {
    // With an offset of 1 the stride is 2: beside a used index 3 it tries 1, then 5.
    const int stride = _SpawnInLinePointOffset + 1;
    for (const int taken : used) {
        for (const int beside : {taken - stride, taken + stride}) {
            if (beside >= 0 && beside < std::ssize(candidates) && std::ranges::count(used, beside) == 0) return beside;
        }
    }
    return std::nullopt;
}

int SpawnPointsController::ChooseRested(const Candidates& candidates) const {
    std::vector<int> rested;
    for (int index = 0; index < std::ssize(candidates); ++index) {
        if (Time::GameTime() - candidates[index]->LastSpawnTs > _SpawnCooldown) rested.push_back(index);
    }
    if (!rested.empty()) return rested[Engine::Random::Index(rested.size())];
    // With every point still resting, the one used longest ago serves, so a release is never
    // refused.
    return static_cast<int>(std::ranges::min_element(candidates, {}, &SpawnPoint::LastSpawnTs) - candidates.begin());
}

}  // namespace Entities
