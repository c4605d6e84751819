#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/Modifiers/IModifier.h"

namespace Entities {

/// How long the boost lasts, how it comes back and what it does. Times are seconds of game time.
class BoostAbilityConfig final : public Asset {
    REFLECTED(BoostAbilityConfig);

public:
    float TotalDuration = 0;
    float RedadCooldownResetCooldown = 0;  ///< The least time between two presses that reload the towers.
    float FullRefillDuration = 30;
    Ref<IRequirement> UnlockRequirement;  ///< Optional.
    ModifierList ModifiableVariables;     ///< They apply while the boost is active.
};

}  // namespace Entities
