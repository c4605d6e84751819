/*
 * Applies one of two preset lists, depending on a requirement that it listens to while enabled.
 */
#include "Entities/Utils/InlineBehaviour.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(InlineBehaviour, Object) {
    FIELD(_When);
    FIELD(_Then);
    FIELD(_Else);
}

void InlineBehaviour::SetWhen(Ref<IRequirement> when) {
    const bool enabled = _enabled;
    // Must come before _When changes, so that the listener leaves the requirement it was added to.
    Disable();
    _When = std::move(when);
    if (enabled) Enable();
}

void InlineBehaviour::Enable() {
    // A repeated Enable adds no second listener, but still applies the presets.
    if (!std::exchange(_enabled, true) && _When) _When->StartListening({this, &InlineBehaviour::Apply});
    Apply();
}

void InlineBehaviour::Disable() {
    if (std::exchange(_enabled, false) && _When) _When->StopListening({this, &InlineBehaviour::Apply});
}

void InlineBehaviour::Apply() {
    for (const ObjectStatePreset& preset : !_When || _When->Evaluate() ? _Then : _Else) preset.Apply();
}

}  // namespace Entities
