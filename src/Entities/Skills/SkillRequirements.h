#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Conditions/RequirementBases.h"

namespace Korrin::inline Modifiers {
class AModifierApplyConstraint;
}  // namespace Korrin::inline Modifiers

namespace Entities {

class ASkillDefinition;

/// Holds while a skill choice has the battle stopped.
class IsSkillChoiceInProgressRequirement final : public ABoolRequirement {
    REFLECTED(IsSkillChoiceInProgressRequirement);

public:
    void RegisterListeners() override;
    void UnregisterListeners() override;

private:
    bool GetValue() const override;
};

/// Holds once the run has one of the skills, or a tower that fits one of the constraints: it keeps a skill that
/// builds on them out of the offers until it is of use.
class RunHasAnyCondition final : public ICondition {
    REFLECTED(RunHasAnyCondition);

public:
    bool Evaluate() const override;

private:
    bool HasSkill() const;
    bool HasTower() const;

    std::vector<Ref<ASkillDefinition>> _Skills;
    std::vector<Ref<AModifierApplyConstraint>> _Towers;
};

}  // namespace Entities
