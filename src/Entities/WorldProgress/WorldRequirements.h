#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Conditions/ConditionBases.h"
#include "Korrin/Conditions/RequirementBases.h"

namespace Entities {

class WorldManager;

/// A place in the campaign.
struct WorldProgress {
    REFLECTED_STRUCT(WorldProgress);

    explicit WorldProgress(int stageIndex = 0) : _StageIndex(stageIndex) {}

    int StageIndex() const { return _StageIndex; }
    auto operator<=>(const WorldProgress&) const = default;

private:
    int _StageIndex;
};

/// Compares the index of the furthest stage that can be played, which is also the number of stages won.
class StageIndexUnlockedRequirement final : public AIntRequirement {
    REFLECTED(StageIndexUnlockedRequirement);

public:
    int StageIndex() const { return ActivationValue(); }
    void RegisterListeners() override;
    void UnregisterListeners() override;

private:
    std::optional<int> TryGetValue() const override;
    void OnWorldReady(Weak<WorldManager> world);
};

/// Compares the stage that the player has chosen. Choosing another is no change of state; a victory is.
class WorldProgressRequirement final : public AComparingRequirement<WorldProgress> {
    REFLECTED(WorldProgressRequirement);

public:
    WorldProgress ActivationValue() const override { return _value; }
    void RegisterListeners() override;
    void UnregisterListeners() override;

private:
    std::optional<WorldProgress> TryGetValue() const override;
    void OnWorldReady(Weak<WorldManager> world);

    WorldProgress _value;
};

/// Compares the number of lost runs.
class MatchesLostRequirement final : public AIntRequirement {
    REFLECTED(MatchesLostRequirement);

public:
    void RegisterListeners() override;
    void UnregisterListeners() override;

private:
    std::optional<int> TryGetValue() const override;
};

/// The same, for those who need not be told of a change.
class LostRunsCountCondition final : public AIntCondition {
    REFLECTED(LostRunsCountCondition);

    std::optional<int> TryGetValue() const override;
};

/// Holds after every so many lost runs: with a modulo of 3 and an offset of 2, after 2, 5, 8...
class NthLostRunCondition final : public ABoolCondition {
    REFLECTED(NthLostRunCondition);

    bool GetValue() const override;

    int _ModuloValue = 1;  ///< Below 1 it never holds.
    int _OffsetValue = 0;
};

}  // namespace Entities
