/*
 * Runs a tween sequence when a button or toggle changes state. The control passes the change to
 * the data component on its object, that passes it to its transition, and the transition has its
 * preset build the sequence for the new state. Without a data component, a transition or a preset
 * the chain simply ends there.
 */
#include "Korrin/CustomUI/Selectables.h"

#include "Engine/Core/ScopeExit.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/SequenceTween.h"

namespace Korrin {
inline namespace CustomUI {
inline namespace Selectables {

REFLECT(ASelectableTransition, Object) {}

REFLECT(TweenSelectableTransitionPreset, ATweenPreset) {
    FIELD(_NormalAnimation);
    FIELD(_HighlightedAnimation);
    FIELD(_PressedAnimation);
    FIELD(_SelectedAnimation);
    FIELD(_DisabledAnimation);
}

REFLECT(TweenSelectableTransition, ASelectableTransition) {
    FIELD(_Preset);
    FIELD(_References);
}

REFLECT(EnhancedSelectableAdditionalData, Component) {
    FIELD(_CustomTransition);
}

REFLECT(EnhancedButton, Button) {}

REFLECT(EnhancedToggle, Toggle) {}

const TweenSequence& TweenSelectableTransitionPreset::GetTweenSequenceByState(SelectionState state) const {
    switch (state) {
        case SelectionState::Normal: return _NormalAnimation;
        case SelectionState::Highlighted: return _HighlightedAnimation;
        case SelectionState::Pressed: return _PressedAnimation;
        case SelectionState::Selected: return _SelectedAnimation;
        case SelectionState::Disabled: return _DisabledAnimation;
    }
    throw std::out_of_range("state");
}

Tween& TweenSelectableTransitionPreset::CreateSequence(SceneObject& control, SelectionState state,
                                                       const TweenObjectReferenceValueSet& references, bool) const {
    references.AssignTempReferences();
    // The references are bound only while the sequence is built. The guard unbinds them after the
    // return value is made, and also when building throws.
    const ScopeExit unbind([&] { references.ClearTempReferences(); });
    return GetTweenSequenceByState(state).CreateSequence(&control).SetUnscaled();
}

void TweenSelectableTransition::DoStateTransition(SceneObject& control, SelectionState state, bool instant) {
    if (!_Preset) return;
    // The last sequence has to stop before the next one starts, or both would drive the control.
    // There is one _tweener for each transition object, so using it for a second control stops
    // what it runs on the first.
    if (_tweener) _tweener->Kill();
    Tween& sequence = _Preset->CreateSequence(control, state, _References, instant);
    _tweener = &sequence;
    if (!instant) return;
    sequence.Complete(true);
    sequence.Kill();
    _tweener = nullptr;
}

EnhancedSelectableAdditionalData& EnhancedButton::Data() {
    if (!_data) _data = &Owner().GetOrAddComponent<EnhancedSelectableAdditionalData>();
    return *_data;
}

EnhancedSelectableAdditionalData* EnhancedToggle::Data() {
    // A miss is not remembered, so data that is added later is found by the next call.
    if (!_data) _data = GetComponent<EnhancedSelectableAdditionalData>();
    return _data.Get();
}

void EnhancedSelectableAdditionalData::DoStateTransition(SelectionState state, bool instant) {
    if (_CustomTransition) _CustomTransition->DoStateTransition(Owner(), state, instant);
}

}  // namespace Selectables
}  // namespace CustomUI
}  // namespace Korrin
