#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/StateControls/StatePresets.h"

namespace Entities {

/// An authored rule for a view's looks: when a requirement holds, then these presets, else those.
class InlineBehaviour final : public Object {
    REFLECTED(InlineBehaviour);

public:
    /// Takes effect at once if the rule is enabled. Without a requirement the rule holds.
    void SetWhen(Ref<IRequirement> when);
    /// Applies the matching presets now, and at each change until Disable.
    void Enable();
    void Disable();

private:
    void Apply();

    Ref<IRequirement> _When;
    std::vector<ObjectStatePreset> _Then;
    std::vector<ObjectStatePreset> _Else;
    bool _enabled = false;
};

}  // namespace Entities
