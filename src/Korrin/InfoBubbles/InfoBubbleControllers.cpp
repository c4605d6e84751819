/*
 * Runs the life of one bubble: filling, placing, following a target, and hiding. ShowBubble lets
 * the subclass take the definition and fill its labels, picks a placement within the safe area,
 * then signals visibility and starts the animation. A tap, a lost selection, a timer or a vanished
 * target all lead to HideBubble, which ends in FinishHiding and the default state. Waits started
 * for a showing carry the token of _showing, so hiding the bubble cancels them.
 */
#include "Korrin/InfoBubbles/InfoBubbleControllers.h"

#include "Engine/Input/Input.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Text/Text.h"
#include "Engine/Tweens/Tween.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Layout.h"
#include "Korrin/Localization/LocalizedStringExtensions.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/Tweens/EaseBundle.h"
#include "Korrin/Utils/Extensions/RectTransformExtensions.h"

namespace Korrin {

REFLECT(AInfoBubbleController<>, UIComponent) {
    FIELD(_Pivot).Required();
    FIELD(_ArrowStatePresetBehaviour).Required();
    FIELD(_ShowAnimation);
    FIELD(_HideAnimation);
}

REFLECT(SimpleInfoBubbleController, AInfoBubbleController<>) {
    FIELD(_TitleText).Required();
    FIELD(_DescText).Required();
}

REFLECT(UniversalInfoBubbleController, AInfoBubbleController<>) {
    FIELD(_Title).Required();
    FIELD(_Description).Required();
}

namespace {

/// A label with nothing to say leaves no gap.
void Fill(Text& label, LocalizedString string, const UniversalInfoBubbleData* data = nullptr) {
    // An inactive label takes no part in the layout, so a bubble without a title closes up around
    // its description.
    label.Owner().SetActive(!string.IsEmpty());
    if (string.IsEmpty()) return label.SetText("");
    if (data) {
        for (const auto& [name, value] : data->Parameters())
            LocalizedStringExtensions::SetParameterValue(string, name, value);
    }
    label.SetString(std::move(string));
}

}  // namespace

bool AInfoBubbleController<>::ShowBubble(Vector3 position, IInfoBubbleDefinition& definition, const Camera& cam,
                                         InfoBubblePlacement preferredPlacement) {
    // Visibility is tested first, so a refused call does not overwrite the texts of a bubble that
    // is on screen.
    if (_isVisible || !TrySetDefinition(definition)) return false;
    const CancellationToken token = _showing.Restart(DestroyToken());
    // Must precede UpdatePlacement, which measures the corners: a scale left by an animation would
    // falsify them. For the same reason the hidden look is applied only after placing.
    Owner().SetLocalScale(Vectors::ONE);
    _targetWorldPosition = position;
    UpdatePlacement(cam, preferredPlacement);
    // Being selected is what makes OnDeselect arrive once the player turns to something else.
    EventSystem::SetSelectedObject(&Owner());
    SetVisible(true);
    AdjustPivotAfterLayout(token);
    if (_ShowAnimation) _ShowAnimation->Kill();
    if (_HideAnimation) {
        // From the hidden look, which the show animation then undoes.
        _HideAnimation->Kill();
        _HideAnimation->SetToEnd();
    }
    if (_ShowAnimation) _ShowAnimation->Play();
    if (definition.HideAfterTime()) HideAfter(definition.ShowDuration(), token);
    return true;
}

void AInfoBubbleController<>::FollowTransform(SceneObject& targetTransform, SceneObject* cameraTransform,
                                              Translation translatePositionFunc) {
    _target = &targetTransform;
    _cameraTransform = cameraTransform;
    _translate = std::move(translatePositionFunc);
    // With no versions remembered, the next late update finds a difference and places the bubble
    // even if nothing has moved.
    _followedVersions.reset();
}

void AInfoBubbleController<>::HideBubble() {
    // A hidden bubble has nothing to hide: it would play its hide animation unseen and say again that it is hidden.
    if (!_isVisible || (_HideAnimation && _HideAnimation->IsPlaying())) return;
    _showing.Cancel();
    if (_ShowAnimation) _ShowAnimation->Kill();
    if (!_HideAnimation) return FinishHiding();
    TweenExtensions::OnEnded(_HideAnimation->Play(), {this, &AInfoBubbleController::FinishHiding});
}

void AInfoBubbleController<>::SetDefaultState() {
    _showing.Cancel();
    _target = nullptr;
    _cameraTransform = nullptr;
    _translate = nullptr;
    _followedVersions.reset();
    Owner().SetLocalScale(Vectors::ONE);
    GetRectTransform().SetPivot(Vector2(0.5f));
    Layout::Rebuild(Owner());
    Owner().SetActive(false);
    _isVisible = false;
}

void AInfoBubbleController<>::OnDeselect(const PointerEvent* cause) {
    if (!_isVisible) return;
    const InfoBubbleCloseOnDeselectTiming timing = CurrentBaseDefinition()->CloseOnDeselect();
    if (timing == InfoBubbleCloseOnDeselectTiming::None) return;
    // Without a pointer event there is no release to wait for, so the bubble goes at once.
    if (timing == InfoBubbleCloseOnDeselectTiming::Immediately || !cause) return HideBubble();
    HideBubbleOnPointerReleasedAsync();
}

void AInfoBubbleController<>::OnLateUpdate() {
    if (!_translate) return;
    if (!_target || !_target->ActiveInHierarchy()) return HideBubble();
    const std::pair versions(_target->TransformVersion(), _cameraTransform ? _cameraTransform->TransformVersion() : 0u);
    // If (7, 3) is stored and the camera's version becomes 4, (7, 4) differs and the bubble moves;
    // an unchanged pair costs only the comparison.
    if (std::exchange(_followedVersions, versions) != versions) UpdatePosition();
}

void AInfoBubbleController<>::UpdatePosition() {
    Owner().SetPosition(_target && _translate ? _translate(*_target) : _targetWorldPosition);
}

void AInfoBubbleController<>::SetVisible(bool visible) {
    _isVisible = visible;
    Owner().SetActive(visible);
    VisibilityChanged.Dispatch(visible);
}

void AInfoBubbleController<>::FinishHiding() {
    // The signal comes last, so that a listener may show this very bubble again.
    SetDefaultState();
    // The flag and the object are already off after SetDefaultState; this call is there for the
    // signal.
    SetVisible(false);
}

void AInfoBubbleController<>::UpdatePlacement(const Camera& cam, InfoBubblePlacement preferredPlacement) {
    Owner().SetActive(true);
    Arrange(preferredPlacement);

    const Rect safe = Screen::SafeArea();
    Vector2 under;  // How far it sticks out on the left and at the bottom.
    Vector2 over;
    for (const Vector3& corner : GetRectTransform().WorldCorners()) {
        const Vector2 point = cam.WorldToScreenPoint(corner);
        under = glm::max(under, safe.Min() - point);
        over = glm::max(over, point - safe.Max());
    }
    if (under == Vector2() && over == Vector2()) return;

    using enum InfoBubblePlacement;
    // The vertical side changes only if the bubble sticks out vertically. With 30 pixels out on
    // the left and 40 at the top, under is (30, 0) and over is (0, 40): 40 <= 0 is false, so it
    // goes below, and 30 > 0 picks BottomRight.
    const bool above = under.y > 0 || over.y > 0 ? over.y <= under.y : IsTop(preferredPlacement);
    if (under.x > over.x) return Arrange(above ? TopRight : BottomRight);
    if (under.x < over.x) return Arrange(above ? TopLeft : BottomLeft);
    // Reached when the left and right excess are equal, which includes a bubble that sticks out
    // only vertically.
    Arrange(above ? TopMiddle : BottomMiddle);
}

void AInfoBubbleController<>::Arrange(InfoBubblePlacement placement) {
    // The order matters: the state can move the arrow, the rebuild settles the sizes, and only
    // then does AdjustPivot read the tip's position.
    _ArrowStatePresetBehaviour->ApplyState(placement);
    Layout::Rebuild(Owner());
    AdjustPivot();
}

void AInfoBubbleController<>::AdjustPivot() {
    RectTransformExtensions::SetPivotInWorldSpace(GetRectTransform(), _Pivot->Position());
    UpdatePosition();
}

Task<> AInfoBubbleController<>::AdjustPivotAfterLayout(CancellationToken token) {
    // Placed once more at the end of the frame, in case the layout has changed since. Hiding
    // cancels the token, so this cannot disturb the pivot that SetDefaultState has reset.
    co_await EndOfFrame(token);
    AdjustPivot();
}

Task<> AInfoBubbleController<>::HideAfter(float seconds, CancellationToken token) {
    co_await Delay(seconds, token);
    HideBubble();
}

Task<> AInfoBubbleController<>::HideBubbleOnPointerReleasedAsync() {
    return HideOnPointerReleased(_showing.Token());
}

Task<> AInfoBubbleController<>::HideOnPointerReleased(CancellationToken token) {
    // Waits for at least one update before reading the pointer, even if it is already up.
    do {
        co_await AfterUpdate(token);
    } while (Input::IsPointerDown());
    HideBubble();
}

void SimpleInfoBubbleController::SetDefaultState() {
    AInfoBubbleController::SetDefaultState();
    _TitleText->SetText("");
    _DescText->SetText("");
}

void SimpleInfoBubbleController::SetDefinition(SimpleInfoBubbleDefinition& definition) {
    Fill(*_TitleText, definition.Title());
    Fill(*_DescText, definition.Description());
}

void UniversalInfoBubbleController::SetDefinition(UniversalInfoBubbleDefinition& definition) {
    // The texts come from the authored definition and the variables from Data, so one definition
    // can serve bubbles with different values.
    Fill(*_Title, definition.BaseDefinition()->Title(), definition.Data.Get());
    Fill(*_Description, definition.BaseDefinition()->Description(), definition.Data.Get());
}

}  // namespace Korrin
