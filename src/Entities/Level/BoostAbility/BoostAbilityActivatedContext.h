#pragma once

namespace Entities {

/// What towers are told when a boost begins.
struct BoostAbilityActivatedContext {
    bool ResetCooldown = false;
};

}  // namespace Entities
