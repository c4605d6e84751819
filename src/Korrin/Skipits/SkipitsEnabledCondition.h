#pragma once

#include "Korrin/Conditions/ConditionBases.h"

namespace Korrin {

/// Whether skip-its are switched on. False without the skip-it service.
class SkipitsEnabledCondition final : public ABoolCondition {
    REFLECTED(SkipitsEnabledCondition);

public:
    bool GetValue() const override;
};

}  // namespace Korrin
