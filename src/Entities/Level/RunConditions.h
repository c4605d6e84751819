#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Conditions/RequirementBases.h"

namespace Entities {

/// Compares the number of skills that the run has taken.
class CurrentSkillCountRequirement final : public AIntRequirement {
    REFLECTED(CurrentSkillCountRequirement);

public:
    void RegisterListeners() override;
    void UnregisterListeners() override;
    /// The number of skills taken; nothing without the skill service.
    std::optional<int> TryGetValue() const override;
};

/// Compares the run coins that have been gathered.
class RunCoinsRequirement final : public AIntRequirement {
    REFLECTED(RunCoinsRequirement);

public:
    void RegisterListeners() override;
    void UnregisterListeners() override;

private:
    std::optional<int> TryGetValue() const override;
};

/// Holds during a run on a stage that has been won before in the same mode.
class IsCurrentStageClearedCondition final : public ICondition {
    REFLECTED(IsCurrentStageClearedCondition);

public:
    bool Evaluate() const override;
};

}  // namespace Entities
