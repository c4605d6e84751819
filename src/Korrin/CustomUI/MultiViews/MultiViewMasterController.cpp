/*
 * Keeps the current and the previous state of a multi-view and announces each SetState() through
 * two signals, first SetViewStateSignal, then ViewStateChangedSignal. The first frame applies the
 * default state, and a button can request a fixed one.
 */
#include "Korrin/CustomUI/MultiViews/MultiViewMasterController.h"

#include <utility>

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"

namespace Korrin {
inline namespace CustomUI {
inline namespace MultiViews {

REFLECT(MultiViewStateID, DataAssetID) {}

REFLECT(MultiViewDefinition, DataAssetIDCollection<MultiViewStateID>) {}

REFLECT(MultiViewMasterController, AViewBehaviour) {
    FIELD(_IterateAllStatesOnInit);
    FIELD(_DefaultState);
    FIELD(_Definition);
}

REFLECT(ChangeMultiViewStateButton, Component) {
    FIELD(_MasterController).Required();
    FIELD(_TargetState).Required();
    FIELD(_ChangeImmediately);
}

void MultiViewMasterController::SetState(Ref<MultiViewStateID> state, bool immediately) {
    // Repeating the current state must not make it its own predecessor. After A then B,
    // SetPreviousState() goes to A and notes B, so calling it again returns to B. The parameter is
    // a copy, as _prevState itself may be the argument and is overwritten here.
    if (state != _currentState) _prevState = std::exchange(_currentState, state);
    SetViewStateSignal.Dispatch(state, immediately);
    ViewStateChangedSignal.Dispatch(state);
}

void MultiViewMasterController::OnFirstFrame() {
    if (_IterateAllStatesOnInit && _Definition) {
        for (const Ref<MultiViewStateID>& state : _Definition->Collection()) SetState(state, true);
    }
    // Comes after the walk through all states, so that the default is the one that remains.
    SetState(_DefaultState, true);
}

void ChangeMultiViewStateButton::OnWake() {
    Owner().GetOrAddComponent<Button>().ClickedSignal.AddListener(this, &ChangeMultiViewStateButton::OnButtonClicked);
}

void ChangeMultiViewStateButton::OnDestroy() {
    if (auto* button = GetComponent<Button>())
        button->ClickedSignal.RemoveListener(this, &ChangeMultiViewStateButton::OnButtonClicked);
}

}  // namespace MultiViews
}  // namespace CustomUI
}  // namespace Korrin
