#pragma once

#include "Korrin/StateControls/ToggleState.h"
#include "Korrin/View/Responsive/AResponsiveBehaviour.h"

namespace Korrin {

/// Gives its targets their on values on a wide screen, and their off values on any other.
class WidescreenToggleState final : public AWidescreenResponsiveBehaviour {
    REFLECTED(WidescreenToggleState);

    void OnWidescreenStateChange(bool widescreen) override;

    std::vector<ObjectToggleStatePreset> _ObjectToggleStatePreset;
};

}  // namespace Korrin
