#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Conditions/RequirementBases.h"

namespace Entities {

/// Holds while a skill choice has the battle stopped.
class IsSkillChoiceInProgressRequirement final : public ABoolRequirement {
    REFLECTED(IsSkillChoiceInProgressRequirement);

public:
    void RegisterListeners() override;
    void UnregisterListeners() override;

private:
    bool GetValue() const override;
};

}  // namespace Entities
