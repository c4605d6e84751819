/*
 * Components that follow the state announced by a multi-view master. Linking subscribes
 * OnSetViewState to the master's signal and unlinking removes it. State components reduce the
 * announced state to a bool, whether it is among _ViewStates, and hand that to a virtual overload
 * that switches the object or moves it by Jump() or CreateTween(). The preset component skips the
 * bool and maps the state straight to an animation. Before something new is started, what an
 * earlier change left pending is cancelled or killed, so that two changes do not work on one
 * object together.
 */
#include "Korrin/CustomUI/MultiViews/MultiViewComponents.h"

#include <algorithm>
#include <utility>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"

namespace Korrin {
inline namespace CustomUI {
inline namespace MultiViews {
inline namespace Components {

REFLECT(AMultiViewComponent, AViewBehaviour) {
    FIELD(_MasterController);
}

REFLECT(AMultiViewStateComponent, AMultiViewComponent) {
    FIELD(_ViewStates);
}

REFLECT(MultiViewActivateComponent, AMultiViewStateComponent) {
    FIELD(_HideDelay);
}

REFLECT_STRUCT(AMultiViewTweenComponent::TweenData) {
    FIELD(_Delay);
    FIELD(_Duration);
    FIELD(_EaseType);
    FIELD(_Ease);
    FIELD(_Curve);
}

// The running _tween is not listed, as it is made anew for each change.
REFLECT(AMultiViewTweenComponent, AMultiViewStateComponent) {
    FIELD(_ShowTweenData);
    FIELD(_HideTweenData);
}

REFLECT(MultiViewAnchoredPositionComponent, AMultiViewTweenComponent) {
    FIELD(_ActivePosition);
    FIELD(_DisabledPosition);
}

REFLECT(MultiViewCanvasGroupAlphaComponent, AMultiViewTweenComponent) {
    FIELD(_InteractableWhenActive);
    FIELD(_BlocksRaycastsWhenActive);
    FIELD(_DisableObjectWhenHidden);
    FIELD(_FadeInInteractibilityStateTiming);
    FIELD(_FadeOutInteractibilityStateTiming);
}

REFLECT_STRUCT(MultiViewTweenPreset) {
    FIELD(_ViewStates);
    FIELD(_TweenAnimation);
}

REFLECT(MultiViewPresetTweenComponent, AMultiViewComponent) {
    FIELD(_Presets);
    FIELD(_DisabledTweenAnimation);
}

void AMultiViewComponent::OnLinked(IParentViewBehaviour& parent) {
    AViewBehaviour::OnLinked(parent);
    if (_MasterController)
        _MasterController->SetViewStateSignal.AddListener(this, &AMultiViewComponent::OnSetViewState);
}

void AMultiViewComponent::OnUnlinked() {
    AViewBehaviour::OnUnlinked();
    if (_MasterController)
        _MasterController->SetViewStateSignal.RemoveListener(this, &AMultiViewComponent::OnSetViewState);
}

// Resolves to the bool overload, which the derived kinds override. An empty _ViewStates gives
// false for every state, and a state listed twice counts like one listed once.
void AMultiViewStateComponent::OnSetViewState(const Ref<MultiViewStateID>& state, bool immediately) {
    OnSetViewState(std::ranges::count(_ViewStates, state) > 0, immediately);
}

void MultiViewActivateComponent::OnSetViewState(bool state, bool immediately) {
    AMultiViewStateComponent::OnSetViewState(state, immediately);
    // Comes before the decision below, or a hide still waiting from an earlier state could switch
    // off an object that has just been shown again.
    _routine.Cancel();
    // Only a hide that is not immediate waits for _HideDelay; showing takes effect at once.
    if (state || immediately) return Owner().SetActive(state);
    // The hide runs on the master's object, so that it goes on while this object is switched off otherwise.
    HideLater(_routine.Restart(MasterController() ? MasterController()->DestroyToken() : DestroyToken()));
}

Task<> MultiViewActivateComponent::HideLater(CancellationToken token) {
    co_await Delay(_HideDelay, token);
    Owner().SetActive(false);
}

// Returns the tween it was given, so that the caller can go on chaining. The throw is reached only
// when _EaseType holds a value outside the two cases.
Tween& AMultiViewTweenComponent::TweenData::ApplyTweenModifiers(Tween& tween) const {
    tween.SetDelay(_Delay);
    switch (_EaseType) {
        case EaseType::Ease: return tween.SetEase(_Ease);
        case EaseType::Curve: return tween.SetEase(_Curve);
    }
    throw std::out_of_range("EaseType");
}

void AMultiViewTweenComponent::OnSetViewState(bool state, bool immediately) {
    // Has to be read before the base call, which overwrites the noted state; afterwards the
    // comparison would always find them equal.
    const bool changed = state != VisibleState();
    AMultiViewStateComponent::OnSetViewState(state, immediately);
    // Moving between two states that are both in _ViewStates leaves a running tween alone. An
    // immediate call passes even without a change, which puts the object in place at the start,
    // when the noted state is false but nothing has been applied yet.
    if (!changed && !immediately) return;
    // Ends the old tween before the new direction is applied, so that the two do not pull at the
    // same property and the new direction has the last word.
    if (_tween) _tween->Kill();
    if (immediately) return Jump(VisibleState());
    const TweenData& data = VisibleState() ? _ShowTweenData : _HideTweenData;
    // VisibleState() is already the new state here, so showing and hiding each use their own
    // timing.
    _tween = &data.ApplyTweenModifiers(CreateTween(VisibleState(), data.Duration())).SetUnscaled();
}

void MultiViewAnchoredPositionComponent::Jump(bool visible) {
    RectTransform::Of(Owner()).SetAnchoredPosition(PositionFor(visible));
}

// Only the goal is passed, with a getter for the present position, so a slide that is turned round
// midway heads back from where the rectangle stands.
Tween& MultiViewAnchoredPositionComponent::CreateTween(bool visible, float duration) {
    return Tweens::Property(RectTransform::Of(Owner()), &RectTransform::AnchoredPosition,
                            &RectTransform::SetAnchoredPosition, PositionFor(visible), duration);
}

CanvasGroup& MultiViewCanvasGroupAlphaComponent::Group() {
    // Looked up on first use and again if the group has gone, as the cached reference is weak.
    if (!_canvasGroup) _canvasGroup = &Owner().GetOrAddComponent<CanvasGroup>();
    return *_canvasGroup;
}

void MultiViewCanvasGroupAlphaComponent::Jump(bool visible) {
    Group().SetAlpha(visible ? 1 : 0);
    ApplyInteractivity(visible);
}

Tween& MultiViewCanvasGroupAlphaComponent::CreateTween(bool visible, float duration) {
    CanvasGroup& group = Group();
    Tween& fade = Tweens::Property(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, visible ? 1 : 0, duration);
    // Each direction has its own timing. With the default values, input is opened as a fade-in
    // starts and closed when a fade-out is over.
    const auto timing = visible ? _FadeInInteractibilityStateTiming : _FadeOutInteractibilityStateTiming;
    if (timing == InteractibilityStateTiming::OnFadeEnd) {
        // The direction is captured by value, since the callback runs after this call has
        // returned.
        return fade.OnKill(this, [this, visible] { ApplyInteractivity(visible); });
    }
    ApplyInteractivity(visible);
    return fade;
}

// The two flags can only withhold input while visible; when hidden, both settings are false
// whatever the flags say. Without _DisableObjectWhenHidden the object stays active at alpha 0.
void MultiViewCanvasGroupAlphaComponent::ApplyInteractivity(bool visible) {
    CanvasGroup& group = Group();
    group.SetInteractable(visible && _InteractableWhenActive);
    group.SetBlocksRaycasts(visible && _BlocksRaycastsWhenActive);
    if (_DisableObjectWhenHidden) Owner().SetActive(visible);
}

// The first preset that lists the state wins. The result refers to the stored animation itself,
// not a copy, because the caller compares and keeps its address.
TweenAnimationField& MultiViewPresetTweenComponent::GetAnimation(const Ref<MultiViewStateID>& state) {
    for (MultiViewTweenPreset& preset : _Presets) {
        if (std::ranges::count(preset._ViewStates, state) > 0) return preset._TweenAnimation;
    }
    return _DisabledTweenAnimation;
}

void MultiViewPresetTweenComponent::OnSetViewState(const Ref<MultiViewStateID>& state, bool immediately) {
    TweenAnimationField& animation = GetAnimation(state);
    // Compares addresses, so two states of one preset count as the same animation: going from one
    // to the other does not restart it. On the first call _currentAnim is null, and the animation
    // plays.
    if (&animation == _currentAnim && !immediately) return;
    if (_currentAnim) _currentAnim->Kill();
    // Points into _Presets or at _DisabledTweenAnimation, so _Presets must not be resized while
    // this is in use.
    _currentAnim = &animation;
    animation.Play();
    // An immediate change also goes through Play(), but is ended within the same call.
    if (immediately) animation.Kill(true);
}

}  // namespace Components
}  // namespace MultiViews
}  // namespace CustomUI
}  // namespace Korrin
