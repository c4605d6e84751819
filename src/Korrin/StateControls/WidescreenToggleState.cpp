/*
 * Passes each widescreen change to every record as its state, so wide applies the on values and
 * anything else the off values.
 */
#include "Korrin/StateControls/WidescreenToggleState.h"

#include "Korrin/StateControls/AStateValuePreset.h"

namespace Korrin {

REFLECT(WidescreenToggleState, AWidescreenResponsiveBehaviour) {
    type.Shorthand("ObjectToggleStatePreset");
    FIELD(_ObjectToggleStatePreset);
}

void WidescreenToggleState::OnWidescreenStateChange(bool widescreen) {
    for (ObjectToggleStatePreset& record : _ObjectToggleStatePreset) record.SetState(widescreen);
}

}  // namespace Korrin
