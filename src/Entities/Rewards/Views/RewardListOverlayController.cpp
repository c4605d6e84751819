/*
 * Runs an overlay that reveals a list of rewards one after another. Initialize binds rewards to a
 * fixed set of elements, PlayAppearAnimation starts a sequence made of the elements' own
 * sequences, and SetDisabled stops and resets it all. Each element flies a temporary copy of a
 * source object to its centre and owns that copy until it lands or is dropped. Confirmation is
 * offered only at the end of the sequence.
 */
#include "Entities/Rewards/Views/RewardListOverlayController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/Button.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/View/Windows/Blur/WindowBlurredBackground.h"

namespace Entities {

REFLECT_STRUCT(RewardListOverlayElementController::RewardListElementAppearAnimation, AParentedTweenAnimationField) {
    FIELD(_FlyInDuration);
    FIELD(_FlyInEase);
}

REFLECT(RewardListOverlayElementController, Component) {
    FIELD(_FlyInCenter).Required();
    FIELD(_FlyInSource);
    FIELD(_RewardDisplay).Required();
    FIELD(_AppearAnimation);
    FIELD(_DisableStatePreset);
}

REFLECT_STRUCT(RewardListOverlayController::RewardListAppearAnimation, AParentedTweenAnimationField) {
    FIELD(_SegmentDelay);
}

REFLECT(RewardListOverlayController, Component) {
    FIELD(_ConfirmButton).Required();
    FIELD(_ConfirmButtonToggle).Required();
    FIELD(_BlurredBackground);
    FIELD(_Elements);
    FIELD(_EnableAnimation);
    FIELD(_DisableStatePreset);
    FIELD(_RewardCount);
}

void RewardListOverlayElementController::Initialize(const Ref<IRewardInstance>& reward, Weak<SceneObject> flyInSource) {
    if (reward) _RewardDisplay->ReplaceRewardInstance(reward);
    // The animation must know its parent before SetDisabled below kills it.
    _AppearAnimation.Initialize(*this);
    _FlyInSource = std::move(flyInSource);
    SetDisabled();
}

void RewardListOverlayElementController::SetDisabled() {
    // Killed before the copy is destroyed, so that no tween is left moving a dead object. The copy
    // is dropped by hand because the callback that normally does so sits at the end of the flight.
    _AppearAnimation.Kill();
    DropCopy();
    _DisableStatePreset.Apply();
}

void RewardListOverlayElementController::ClearReward() {
    if (_RewardDisplay) _RewardDisplay->CleanDisplay();
}

void RewardListOverlayElementController::DropCopy() {
    // The field is emptied before the object is destroyed, so a repeated call finds null and does
    // nothing.
    if (const Weak<SceneObject> copy = std::exchange(_flyingCopy, nullptr)) copy->Destroy();
}

void RewardListOverlayElementController::RewardListElementAppearAnimation::PopulateSequenceDynamic(
    SequenceTween& sequence) {
    RewardListOverlayElementController& element = Parent();
    // A replay may find a copy still in flight. It has to go before _flyingCopy is overwritten, or
    // nothing would destroy it.
    element.DropCopy();
    SceneObject& copy = Instantiate(*element._FlyInSource, element._FlyInCenter.Get());
    copy.SetPosition(element._FlyInSource->Position());
    // Makes the copy visible even if the source is switched off.
    copy.SetActive(true);
    element._flyingCopy = &copy;
    sequence.Append(_FlyInEase.SetEase(Tweens::Move(copy, element._FlyInCenter->Position(), _FlyInDuration)));
    sequence.AppendCallback(&element, &RewardListOverlayElementController::DropCopy);
}

void RewardListOverlayController::Initialize(const std::vector<RewardFlyInPreset>& presets) {
    // Holds the number of presets, which may exceed the number of elements: 5 presets on 3
    // elements store 5, and only the first 3 are shown.
    _RewardCount = static_cast<int>(presets.size());
    _EnableAnimation.Initialize(*this);
    for (size_t i = 0; i < _Elements.size(); ++i) {
        _Elements[i]->Owner().SetActive(i < presets.size());
        if (i < presets.size()) _Elements[i]->Initialize(presets[i].RewardInstance, presets[i].FlyInSourceObject);
    }
    _ConfirmButtonToggle->SetState(false, true);
}

void RewardListOverlayController::PlayAppearAnimation() {
    _EnableAnimation.Kill();
    if (_BlurredBackground) _BlurredBackground->CreateBackground();
    _EnableAnimation.Play();
}

void RewardListOverlayController::SetDisabled() {
    _EnableAnimation.Kill();
    _DisableStatePreset.Apply();
    for (const Weak<RewardListOverlayElementController>& element : _Elements) element->SetDisabled();
    if (_BlurredBackground) _BlurredBackground->ReleaseBackground();
}

void RewardListOverlayController::OfferConfirmation() {
    _ConfirmButtonToggle->SetState(true);
}

void RewardListOverlayController::RewardListAppearAnimation::PopulateSequenceDynamic(SequenceTween& sequence) {
    // Negative counts are raised to 0 before the cast, as they would turn into huge unsigned
    // values. The element count is the upper limit.
    const auto shown = std::min(static_cast<size_t>(std::max(Parent()._RewardCount, 0)), Parent()._Elements.size());
    // Start times are staggered by index and may overlap: a delay of 0.2 starts three elements at
    // 0, 0.2 and 0.4.
    for (size_t i = 0; i < shown; ++i)
        sequence.Insert(static_cast<float>(i) * _SegmentDelay, Parent()._Elements[i]->CreateAppearAnimSequence());
    sequence.AppendCallback(&Parent(), &RewardListOverlayController::OfferConfirmation);
}

}  // namespace Entities
