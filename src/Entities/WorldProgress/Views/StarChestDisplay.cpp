/*
 * Shows one star chest of a stage in one mode and claims its reward on a click. Initialize picks
 * the mode instance and the requirement, and the other methods work from these and the index; a
 * null mode instance means no chest. The look is not stored but worked out from the mode instance
 * by RefreshState.
 */
#include "Entities/WorldProgress/Views/StarChestDisplay.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Entities/WorldProgress/StageModeWrapper.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/Tweens/TweenAnimationController.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Entities {

REFLECT(StarChestDisplay, Component) {
    FIELD(_VisualDisplay).Required();
    FIELD(_StateDisplay).Required();
    FIELD(_Button);
    FIELD(_ChestArrivalTween);
    FIELD(_RequirementText);
    FIELD(_VictoryRequirement);
    FIELD(_HealthRequirement);
}

void StarChestDisplay::OnWake() {
    if (_Button) _Button->ClickedSignal.AddListener(this, &StarChestDisplay::OnClicked);
}

void StarChestDisplay::OnDestroy() {
    if (_Button) _Button->ClickedSignal.RemoveListener(this, &StarChestDisplay::OnClicked);
}

void StarChestDisplay::Initialize(StageInstance& stage, StageDiffMode stageDiffMode, int index) {
    _index = index;
    // Only campaign stages have star chests; any other stage leaves the view without one, and a tap claims nothing.
    if (!Cast<CampaignStageDefinition>(stage.Definition().Get())) {
        // Without this, a view that showed a campaign stage before would go on claiming that
        // stage's star.
        _modeInstance = nullptr;
        return;
    }
    _modeInstance = stage.GetModeInstance(stageDiffMode);
    if (index >= std::ssize(_modeInstance->Stars())) return;
    _starRequirement = _modeInstance->Stars()[index];
    _VisualDisplay->ApplyPresets(GetChestDefinition()->VisualPreset());
    ShowRequirement();
    RefreshState();
}

void StarChestDisplay::ShowRequirement() {
    if (!_RequirementText) return;
    // A fraction of 0.5 gives 50 and the health text. One of 0.004 rounds to 0 and gets the
    // victory text, like a star with no health requirement.
    const int percent = Math::RoundToInt(_starRequirement._HealthFractionRequirement * 100);
    _RequirementText->SetString(percent > 0 ? _HealthRequirement.With("percent", percent) : _VictoryRequirement);
}

void StarChestDisplay::RefreshState() {
    if (!_modeInstance) return;  // shows no chest
    // Tested first, so a claimed chest looks claimed whatever its other flags say.
    if (_modeInstance->IsStarRewardClaimed(_index)) return SetVisualState(StarChestState::Claimed);
    // A chest that is unlocked but not yet seen still counts as locked here, which saves the
    // change of look for the arrival animation.
    const bool ready = _modeInstance->IsStarRewardUnlocked(_index) && _modeInstance->IsStarRewardSeen(_index);
    SetVisualState(ready ? StarChestState::Ready : StarChestState::Locked);
}

void StarChestDisplay::SetVisualState(StarChestState state) {
    _StateDisplay->ApplyState(state);
}

bool StarChestDisplay::IsChestArrivalUnseen() const {
    return _modeInstance && _modeInstance->IsStarRewardUnseen(_index);
}

Task<> StarChestDisplay::PlayChestArrivalAnimation() {
    if (!_ChestArrivalTween || !_modeInstance) co_return;
    SetVisualState(StarChestState::Ready);
    // Marked before the tween is awaited, so a RefreshState during the animation keeps the chest
    // ready and an interrupted one is not played again.
    _modeInstance->SetStarRewardSeen(_index, true);
    co_await _ChestArrivalTween->PlayAsync(DestroyToken());
}

void StarChestDisplay::OnClicked() {
    if (!_modeInstance) return;  // shows no chest yet
    _modeInstance->TryClaimStarReward(_index);
    // The state is read again whether or not the claim went through, so a refused claim does not
    // look claimed.
    RefreshState();
}

}  // namespace Entities
