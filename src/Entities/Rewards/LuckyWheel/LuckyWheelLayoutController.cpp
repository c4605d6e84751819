/*
 * Holds the state of the ring for the window and the animations: which segments are enabled or
 * selected, and which spin fits the count type. OnWake hands the layout to its animations,
 * Initialize stores one draw and clears the ring, and then the spin selects segments one by one
 * through Select, or SkipAnimation selects the stored winners together.
 */
#include "Entities/Rewards/LuckyWheel/LuckyWheelLayoutController.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"
#include "Korrin/Tweens/TweenAnimationController.h"

namespace Entities {

REFLECT(LuckyWheelSegmentDisplay, Component) {
    FIELD(_RewardDisplay).Required();
    FIELD(_SmoothHighlightAnimation).Required();
    FIELD(_FastHighlightAnimation).Required();
    FIELD(_EnabledToggle).Required();
    FIELD(_SelectedToggle).Required();
}

REFLECT(LuckyWheelLayoutController, Component) {
    FIELD(_Segments);
    FIELD(_EnableAnimation);
    FIELD(_SingleAnimation);
    FIELD(_TripleAnimation);
    FIELD(_QuintupleAnimation);
    FIELD(_StepSound);
    FIELD(_SelectSound);
}

void LuckyWheelSegmentDisplay::Initialize(Ref<IRewardInstance> reward) {
    _reward = std::move(reward);
    _RewardDisplay->ReplaceRewardInstance(_reward);
}

void LuckyWheelSegmentDisplay::OnDestroy() {
    // The display is held weakly and may already be gone during teardown.
    if (_RewardDisplay) _RewardDisplay->CleanDisplay();
    Component::OnDestroy();
}

void LuckyWheelSegmentDisplay::PlayHighlightAnimation(bool fast) {
    (fast ? _FastHighlightAnimation : _SmoothHighlightAnimation)->Play();
}

void LuckyWheelSegmentDisplay::KillHighlightAnimation() {
    // Either may be running, as the segment doesn't record which speed was last played.
    _FastHighlightAnimation->Kill(true);
    _SmoothHighlightAnimation->Kill(true);
}

void LuckyWheelLayoutController::OnWake() {
    _EnableAnimation.Initialize(*this);
    _SingleAnimation.Initialize(*this);
    _TripleAnimation.Initialize(*this);
    _QuintupleAnimation.Initialize(*this);
}

void LuckyWheelLayoutController::Initialize(LuckyWheelCountType countType, std::vector<int> selectedIndices) {
    _countType = countType;
    _selectedIndices = std::move(selectedIndices);
    CurrentAnimation().Kill();
    SetInitState();
}

ALuckyWheelSpinAnimation& LuckyWheelLayoutController::CurrentAnimation() {
    switch (_countType) {
        case LuckyWheelCountType::Single: return _SingleAnimation;
        case LuckyWheelCountType::Triple: return _TripleAnimation;
        case LuckyWheelCountType::Quintuple: return _QuintupleAnimation;
    }
    // Reached only by a value outside the enum, such as a cast 2.
    throw std::out_of_range("Unknown LuckyWheelCountType");
}

void LuckyWheelLayoutController::SetInitState() {
    for (const Weak<LuckyWheelSegmentDisplay>& segment : _Segments) segment->SetSelected(false, true);
}

void LuckyWheelLayoutController::SetAllDisabled() {
    for (const Weak<LuckyWheelSegmentDisplay>& segment : _Segments) segment->SetEnabled(false, true);
}

void LuckyWheelLayoutController::SkipAnimation() {
    // The sequence goes first, so that it cannot highlight or select anything more while the ring
    // is put into its final state.
    CurrentAnimation().Kill();
    for (const Weak<LuckyWheelSegmentDisplay>& segment : _Segments) segment->KillHighlightAnimation();
    // Some winners may already be selected when the spin is cut short. Clearing all of them first
    // leaves exactly the stored indices selected, and going past Select keeps several select
    // sounds from playing at once.
    SetInitState();
    for (const int index : _selectedIndices) Segment(index).SetSelected(true, true);
}

void LuckyWheelLayoutController::Select(int index) {
    // Segment wraps the index, so on a ring of 16 a light that has run on to step 19 selects
    // segment 3.
    Segment(index).SetSelected(true, false);
    Sounds::Play(_SelectSound);
}

void LuckyWheelLayoutController::PlayStepSound() const {
    Sounds::Play(_StepSound);
}

}  // namespace Entities
