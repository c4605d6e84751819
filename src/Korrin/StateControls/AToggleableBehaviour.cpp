/*
 * Stores the state before calling UpdateState, because the kinds read State() there to choose what
 * to apply.
 */
#include "Korrin/StateControls/AToggleableBehaviour.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(AToggleableBehaviour, Component) {
    FIELD(_Description).Alias("Description");
}

void AToggleableBehaviour::SetState(bool state, bool immediate) {
    _state = state;
    UpdateState(immediate);
}

}  // namespace Korrin
