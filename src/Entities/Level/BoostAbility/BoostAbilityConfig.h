#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/Modifiers/IModifier.h"

namespace Entities {

/// How long the boost lasts, how it comes back and what it does. Times are seconds of game time.
class BoostAbilityConfig final : public Asset {
    REFLECTED(BoostAbilityConfig);

public:
    /// With a full reserve.
    float TotalDuration() const { return _TotalDuration; }
    /// The least time between two presses that reload the towers.
    float RedadCooldownResetCooldown() const { return _RedadCooldownResetCooldown; }
    /// To fill an empty reserve.
    float FullRefillDuration() const { return _FullRefillDuration; }
    /// Null when the boost is always there.
    const Ref<IRequirement>& UnlockRequirement() const { return _UnlockRequirement; }
    /// They apply while the boost is active.
    const ModifierList& ModifiableVariables() const { return _ModifiableVariables; }

private:
    float _TotalDuration = 0;
    float _RedadCooldownResetCooldown = 0;
    float _FullRefillDuration = 30;
    Ref<IRequirement> _UnlockRequirement;
    ModifierList _ModifiableVariables;
};

}  // namespace Entities
