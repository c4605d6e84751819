/*
 * Gives targets one of two lists of values, depending on a bool. ToggleState passes its own state
 * to every record, and each record stores it and applies the matching list to its target in order.
 * The other list is not undone, so a property set in only one list keeps that value after a
 * switch.
 */
#include "Korrin/StateControls/ToggleState.h"

#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/StateControls/AStateValuePreset.h"
#include "Korrin/StateControls/PresetTargets.h"

namespace Korrin {

REFLECT_STRUCT(ObjectToggleStatePreset) {
    FIELD(_Target).Alias("_target");
    FIELD(_OnStateValuePresets).Alias("OnStateValuePresets");
    FIELD(_OffStateValuePresets).Alias("OffStateValuePresets");
}

REFLECT(ToggleState, AToggleableBehaviour) {
    type.Shorthand("ObjectToggleStatePreset");
    FIELD(_ObjectToggleStatePreset).Alias("_objectToggleStatePreset");
}

REFLECT(ToggleObjectState, Component) {
    FIELD(_ObjectToggleStatePreset).Alias("_objectToggleStatePreset");
}

void ObjectToggleStatePreset::SetState(bool state, bool) {
    // Stored before the update, which reads it, and kept even when there is no target. Setting the
    // same state again applies the values again.
    _state = state;
    UpdateState();
}

void ObjectToggleStatePreset::UpdateState() {
    Object* target = _Target.Get();
    if (!target) return;
    const StateValuePresets& presets = _state ? _OnStateValuePresets : _OffStateValuePresets;
    for (size_t i = 0; i < presets.size(); ++i) {
        if (presets[i]) {
            presets[i]->ApplyTo(target);
        } else {
            Debug::LogErrorFormat(target, "[ObjectToggleStatePreset] Value preset in '{}' at index {} is null!",
                                  PresetTargets::NameOf(*target), i);
        }
    }
}

void ToggleState::UpdateState(bool) {
    for (ObjectToggleStatePreset& record : _ObjectToggleStatePreset) record.SetState(State());
}

}  // namespace Korrin
