#pragma once

#include "Entities/Level/States/ALevelState.h"
#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Korrin/Conditions/ConditionBases.h"

namespace Entities {

class UpgradeRedadSkillDefinition;

/// Holds when the run has taken that upgrade, for any tower.
class IsSpecificRedadSkillPickedCondition final : public ICondition {
    REFLECTED(IsSpecificRedadSkillPickedCondition);

public:
    bool Evaluate() const override;

private:
    Ref<UpgradeRedadSkillDefinition> _SkillDefinition;
};

/// Holds when a tower of that kind stands on the wall.
class IsSpecificRedadSpawnedCondition final : public ICondition {
    REFLECTED(IsSpecificRedadSpawnedCondition);

public:
    bool Evaluate() const override;

private:
    Ref<ARedadDefinition<>> _RedadDefinition;
};

/// Whether the level is in one of some states. Without a level its state is Undefined.
class LevelStateCondition final : public ABoolCondition {
    REFLECTED(LevelStateCondition);

public:
    bool GetValue() const override;

private:
    std::vector<LevelStateType> _States;
};

/// Compares the base's health, as a fraction of its maximum.
class PlayerHealthPercentageCondition final : public AFloatCondition {
    REFLECTED(PlayerHealthPercentageCondition);

public:
    std::optional<float> TryGetValue() const override;
};

}  // namespace Entities
