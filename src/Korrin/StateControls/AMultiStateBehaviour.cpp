/*
 * Stores the requested id before any lookup, so derived kinds call this first and then search by
 * CurrentState().
 */
#include "Korrin/StateControls/AMultiStateBehaviour.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(AMultiStateBehaviour, Component) {
    FIELD(_CurrentState).Alias("currentState");
}

bool AMultiStateBehaviour::ApplyState(std::string stateID) {
    _CurrentState = std::move(stateID);
    return true;
}

}  // namespace Korrin
