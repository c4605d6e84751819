/*
 * Turns input from the engine's UI into actions for a button, a selection toggle, a drag handle
 * and a spinner. The button and the toggle listen to their engine widget from startup until they
 * are destroyed, and on input raise their event before running their own handler. The toggle also
 * keeps a selection mode, which together with its state decides how strongly its mark is drawn.
 * The drag handle and the spinner work from pointer movement, one to move an object and the other
 * to count steps.
 */
#include "Korrin/Cheats/CheatControls.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Toggle.h"

namespace Korrin::inline Debugging::inline Cheats::inline UI {

REFLECT(CheatBaseButton, Component) {
    FIELD(_Button).Required();
}

REFLECT(CheatsBaseToggle, Component) {
    FIELD(_SelectionModeToggle).Required();
}

REFLECT(SimpleDragHandler, Component) {
    FIELD(_MoveTransform);
    FIELD(_DragGraphic);
}

REFLECT(Spinner, Selectable) {
    FIELD(_OnSpinIncrement).Alias("_onSpinIncrement");
    FIELD(_OnSpinDecrement).Alias("_onSpinDecrement");
    FIELD(_DragThreshold).Alias("DragThreshold");
}

REFLECT(CheatsOpenButton, Component) {
    FIELD(_OpenAt);
}

void CheatBaseButton::OnFirstFrame() {
    _Button->ClickedSignal.AddListener(this, &CheatBaseButton::HandleButtonOnClicked_Internal);
}

void CheatBaseButton::OnDestroy() {
    if (_Button) _Button->ClickedSignal.RemoveListener(this, &CheatBaseButton::HandleButtonOnClicked_Internal);
}

void CheatBaseButton::HandleButtonOnClicked_Internal() {
    OnButtonClickedEvent(*this);
    HandleButtonOnClicked();
}

void CheatsBaseToggle::SetSelectionModeEnabled(bool enabled) {
    // Stores the new mode and compares the old one in a single step, so a repeated call does
    // nothing and the handler below already sees the new mode.
    if (std::exchange(_selectionModeEnabled, enabled) == enabled) return;
    _SelectionModeToggle->Owner().SetActive(enabled);
    HandleSelectionModeChange(enabled);
    UpdateSelectionGraphic();
}

bool CheatsBaseToggle::IsSelected() const {
    return _SelectionModeToggle->IsOn();
}

void CheatsBaseToggle::SetIsSelected(bool selected) {
    _SelectionModeToggle->SetIsOn(selected);
    // Called directly, so the handler runs even if the toggle already had this value. It is given
    // the state the toggle really holds, not the one asked for.
    HandleSelectionChange_Internal(IsSelected());
}

void CheatsBaseToggle::OnWake() {
    // Needed although the mode is switched off below: if the flag is already false, that call
    // returns early and would leave the object as it was.
    _SelectionModeToggle->Owner().SetActive(_selectionModeEnabled);
    _SelectionModeToggle->ValueChangedSignal.AddListener(this, &CheatsBaseToggle::HandleSelectionChange_Internal);
    SetSelectionModeEnabled(false);
}

void CheatsBaseToggle::OnFirstFrame() {
    _SelectionModeToggle->SetIsOn(false);
    UpdateSelectionGraphic();
}

void CheatsBaseToggle::OnDestroy() {
    if (_SelectionModeToggle) {
        _SelectionModeToggle->ValueChangedSignal.RemoveListener(this,
                                                                &CheatsBaseToggle::HandleSelectionChange_Internal);
    }
}

void CheatsBaseToggle::HandleSelectionChange_Internal(bool selected) {
    UpdateSelectionGraphic();
    OnToggleChangeEvent(*this);
    HandleSelectionChange(selected);
}

void CheatsBaseToggle::UpdateSelectionGraphic() {
    const Weak<SceneObject>& mark = _SelectionModeToggle->OnMark();
    Graphic* graphic = mark ? mark->GetComponent<Graphic>() : nullptr;
    // Unselected hides the mark, selected shows it fully, and a selection kept while the mode is
    // off stays faint.
    if (graphic) graphic->SetAlpha(!IsSelected() ? 0 : _selectionModeEnabled ? 1 : 0.2f);
}

bool SimpleDragHandler::DragEnabled() const {
    // The graphic's raycast flag is the only record of whether dragging is on.
    return _DragGraphic->RaycastTarget();
}

void SimpleDragHandler::SetDragEnabled(bool enabled) {
    _DragGraphic->SetRaycastTarget(enabled);
}

void SimpleDragHandler::OnFirstFrame() {
    _canvasScaler = Canvas::RootOf(Owner());
}

void SimpleDragHandler::OnBeginDrag(const PointerEvent&) {
    _startPosition = _MoveTransform->AnchoredPosition();
}

void SimpleDragHandler::OnDrag(const PointerEvent& event) {
    // Dividing by the canvas scale keeps the object under the pointer: at scale 2, a movement of
    // 10 shifts it by 5. Without a canvas the movement is used as it is.
    _MoveTransform->SetAnchoredPosition(_MoveTransform->AnchoredPosition() +
                                        event.Delta / (_canvasScaler ? _canvasScaler->ScaleFactor() : 1));
}

void Spinner::OnDrag(const PointerEvent& event) {
    // A threshold of zero or less turns spinning off, which also keeps the division below from
    // dividing by zero.
    if (!IsInteractable() || _DragThreshold <= 0) return;
    _dragDelta += event.Delta.x;
    if (std::abs(_dragDelta) <= _DragThreshold) return;
    const int steps = Math::TruncateToInt(_dragDelta / _DragThreshold);
    // The rest is carried into the next movement. At threshold 10, a total of 25 gives two
    // increments and keeps 5; -25 gives two decrements and keeps -5.
    _dragDelta -= _DragThreshold * static_cast<float>(steps);
    for (int left = steps; left > 0; --left) _OnSpinIncrement.Invoke();
    for (int left = steps; left < 0; ++left) _OnSpinDecrement.Invoke();
}

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI
