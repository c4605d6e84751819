#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Conditions/ICondition.h"

namespace Entities {

/// A factor that applies only while its condition, if it has one, holds.
struct ConditionalMultiplier {
    REFLECTED_STRUCT(ConditionalMultiplier);

    bool IsConditionMet() const { return ConditionExtensions::TryEvaluate(Condition); }
    float GetEffectiveMultiplier() const { return IsConditionMet() ? std::max(Multiplier, 0.0f) : 1; }

    Ref<ICondition> Condition;
    float Multiplier = 1;
};

}  // namespace Entities
