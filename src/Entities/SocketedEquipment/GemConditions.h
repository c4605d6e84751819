#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Conditions/ICondition.h"

namespace Entities {

/// Holds while the player owns a gem, socketed or not: the hero's equipment has something to show.
class GemOwnedCondition final : public ICondition {
    REFLECTED(GemOwnedCondition);

public:
    bool Evaluate() const override;
};

}  // namespace Entities
