/*
 * Applies conditions to scene objects and toggles at set moments: on waking, on enabling or on
 * being shown. These are single readings, so a later change goes unnoticed until the next such
 * moment. Only OnShowRequirementToggle also listens between showing and hiding, and its _listening
 * flag keeps the two calls paired.
 */
#include "Korrin/Conditions/ConditionComponents.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Korrin {

REFLECT(ConditionalDisabler, Component) {
    FIELD(EnabledIfTrue);
}

REFLECT(AwakeConditionEnabler, Component) {
    FIELD(_Condition);
}

REFLECT(AwakeConditionToggle, Component) {
    FIELD(_Condition);
    FIELD(_Toggle);
}

REFLECT(OnShowConditionEnabler, ParentViewBehaviour) {
    FIELD(Condition);
    FIELD(ObjectToEnable);
}

REFLECT(OnShowConditionToggle, ParentViewBehaviour) {
    FIELD(_Condition);
    FIELD(_Toggle);
}

REFLECT(OnShowRequirementToggle, AViewBehaviour) {
    FIELD(_Requirement);
    FIELD(_Toggle);
}

void ConditionalDisabler::Refresh() {
    // A missing condition counts as one that fails, unlike in OnShowConditionEnabler, where it
    // leaves the object as it was.
    Owner().SetActive(EnabledIfTrue && EnabledIfTrue->Evaluate());
}

void AwakeConditionEnabler::OnWake() {
    Owner().SetActive(ConditionExtensions::TryEvaluate(_Condition));
}

void AwakeConditionToggle::OnWake() {
    if (_Toggle) _Toggle->SetState(ConditionExtensions::TryEvaluate(_Condition));
}

void OnShowConditionEnabler::OnShow() {
    if (Condition && ObjectToEnable) ObjectToEnable->SetActive(Condition->Evaluate());
}

void OnShowConditionToggle::OnShow() {
    if (_Condition && _Toggle) _Toggle->SetState(_Condition->Evaluate());
}

void OnShowRequirementToggle::OnShow() {
    // A view may be shown before its object is activated, and the toggle may hide this very view.
    const bool wasActive = IsActiveAndEnabled();
    Refresh();
    // Listening is skipped if the refresh has just switched this view off. A view that was
    // inactive before and still is does listen. The exchange comes last, so the flag is set only
    // when listening really starts, and a second OnShow does not register twice.
    if (!_Requirement || (wasActive && !IsActiveAndEnabled()) || std::exchange(_listening, true)) return;
    _Requirement->StartListening({this, &OnShowRequirementToggle::Refresh});
}

void OnShowRequirementToggle::OnHide() {
    // The flag is set only with a requirement present, so passing this line also means that
    // _Requirement can be used below.
    if (!std::exchange(_listening, false)) return;
    _Requirement->UnregisterListeners();
    _Requirement->StateChangedSignal().RemoveListener({this, &OnShowRequirementToggle::Refresh});
}

void OnShowRequirementToggle::Refresh() {
    if (_Toggle) _Toggle->SetState(ConditionExtensions::TryEvaluate(_Requirement));
}

}  // namespace Korrin
