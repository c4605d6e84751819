/*
 * Connects sources of on and off to a toggle. Each driver subscribes in OnWake and removes the
 * same handler in OnDestroy, and changes reach the target through Drive, which does nothing if the
 * target is gone. The variable and the check box also pass on their starting value; a button has
 * none.
 */
#include "Korrin/StateControls/ToggleDrivers.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Toggle.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Korrin {

REFLECT(AToggleDriver, Component) {
    FIELD(_ToggleableBehaviour).Alias("ToggleableBehaviour");
}

REFLECT(ToggleByBoolVariable, AToggleDriver) {
    FIELD(_Variable).Alias("VariableToggle");
}

REFLECT(ToggleByButton, AToggleDriver) {
    FIELD(_Button);
}

REFLECT(ToggleByToggle, AToggleDriver) {
    FIELD(_Toggle);
}

void AToggleDriver::Drive(bool state) {
    if (_ToggleableBehaviour) _ToggleableBehaviour->SetState(state);
}

void ToggleByBoolVariable::OnWake() {
    if (!_Variable) return;
    _Variable->OnChangedEvent.Add({this, &ToggleByBoolVariable::Refresh});
    Refresh();
}

void ToggleByBoolVariable::OnDestroy() {
    if (_Variable) _Variable->OnChangedEvent.Remove({this, &ToggleByBoolVariable::Refresh});
}

void ToggleByBoolVariable::Refresh() {
    // `_Variable` needs no check: OnWake returns before subscribing or calling this when it is
    // null.
    Drive(_Variable->GetValue());
}

void ToggleByButton::OnWake() {
    if (_Button) _Button->ClickedSignal.AddListener(this, &ToggleByButton::Flip);
}

void ToggleByButton::OnDestroy() {
    if (_Button) _Button->ClickedSignal.RemoveListener(this, &ToggleByButton::Flip);
}

void ToggleByButton::Flip() {
    // The new state comes from the target itself, so a click is right even after something else
    // has changed it.
    if (_ToggleableBehaviour) Drive(!_ToggleableBehaviour->State());
}

void ToggleByToggle::OnWake() {
    // Drive is protected in the base, so its address must be taken through this class.
    if (_Toggle) _Toggle->ValueChangedSignal.AddListener(this, &ToggleByToggle::Drive);
}

void ToggleByToggle::OnDestroy() {
    if (_Toggle) _Toggle->ValueChangedSignal.RemoveListener(this, &ToggleByToggle::Drive);
}

void ToggleByToggle::OnFirstFrame() {
    if (_Toggle) Drive(_Toggle->IsOn());
}

}  // namespace Korrin
