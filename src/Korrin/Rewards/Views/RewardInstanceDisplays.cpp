#include "Korrin/Rewards/Views/RewardInstanceDisplays.h"

#include "Engine/UI/Button.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/Views/RewardDefinitionDisplays.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"

namespace Korrin {

REFLECT(ABaseRewardInstanceDisplay, AViewBehaviour) {
    FIELD(_IsInstanceClaimedToggle);
    FIELD(_ChildDisplays);
}

REFLECT(RewardInstanceDisplayPreset, ATypedRewardDisplayPreset) {
    type.Shorthand("DisplayTemplate");
}

REFLECT(AvailableRewardInstanceDisplays, Asset) {
    FIELD(Displays);
}

REFLECT(MultiRewardInstanceDisplay, ABaseRewardInstanceDisplay) {
    FIELD(_CustomParentTransform).Alias("CustomParentTransform");
}

REFLECT(RewardInstanceButtonDisplay, ABaseRewardInstanceDisplay) {
    FIELD(_Button).Required();
}

REFLECT(RewardDisplayUpdatedAction, Component) {
    FIELD(_TargetDisplay);
    FIELD(_StatePreset);
}

void ABaseRewardInstanceDisplay::SetRewardInstance(IRewardInstance& reward) {
    DisplayRewardInstance(reward);
    if (_IsInstanceClaimedToggle) _IsInstanceClaimedToggle->SetState(reward.IsClaimed());
    for (const Weak<ABaseRewardInstanceDisplay>& child : _ChildDisplays) {
        if (child.Get() != this && child->CanDisplay(reward)) child->SetRewardInstance(reward);
    }
    OnDisplayChanged.Dispatch();
}

void ABaseRewardInstanceDisplay::ReleaseToPool() {
    TransformExtensions::ResetLocal(Owner());
    Release(Owner());
}

ABaseRewardInstanceDisplay* AvailableRewardInstanceDisplays::GetDisplayForInstance(
    const IRewardInstance& reward) const {
    RewardInstanceDisplayPreset* preset = GetDisplayPresetForInstance(reward);
    return preset ? preset->GetDisplay(nullptr) : nullptr;
}

bool MultiRewardInstanceDisplay::ShowReward(IRewardInstance* reward, SceneObject& parent,
                                            const RewardInstanceDisplayPreset::List& presets,
                                            const DisplayAssignedCallback& onAssigned) {
    if (!reward || Cast<IHiddenRewardInstance>(reward)) return false;

    if (RewardInstanceDisplayPreset* preset = RewardInstanceDisplayPreset::FindFor(presets, *reward)) {
        ABaseRewardInstanceDisplay* display = preset->GetDisplayInTemplate();
        const auto* inTemplate = Cast<IRewardInstanceDisplayContainer>(display);
        if (!inTemplate || inTemplate->ShouldCreateInstance()) display = preset->GetDisplay(&parent);
        if (auto* container = Cast<IRewardInstanceDisplayContainer>(display))
            container->DisplayInstance(*reward, parent, preset->GetDisplayPresetsForNestedDisplays(presets),
                                       onAssigned);
        display->SetRewardInstance(*reward);
        if (onAssigned) onAssigned(*reward, *display);
        return true;
    }
    if (auto* multi = Cast<MultiRewardInstance>(reward)) {
        bool all = true;
        for (const Ref<IRewardInstance>& each : multi->Rewards())
            all &= ShowReward(each.Get(), parent, presets, onAssigned);
        return all;
    }
    Debug::LogWarningFormat(
        "[MultiRewardInstanceDisplay] RewardInstanceDisplay not found in AvailableDisplays for '{}'",
        reward->TypeName());
    return false;
}

void MultiRewardInstanceDisplay::DisplayInstance(IRewardInstance& reward, SceneObject& parent,
                                                 const RewardInstanceDisplayPreset::List& presets,
                                                 const DisplayAssignedCallback& onAssigned) {
    auto* multi = Cast<MultiRewardInstance>(&reward);
    if (!multi) return;
    SceneObject& home = _CustomParentTransform ? *_CustomParentTransform : parent;
    for (const Ref<IRewardInstance>& each : multi->Rewards()) ShowReward(each.Get(), home, presets, onAssigned);
}

void MultiRewardInstanceDisplay::ReleaseToPool() {
    ReleaseChildren(_CustomParentTransform);
    ABaseRewardInstanceDisplay::ReleaseToPool();
}

void RewardInstanceButtonDisplay::OnShow() {
    _Button->ClickedSignal.AddListener(this, &RewardInstanceButtonDisplay::OnClicked);
}

void RewardDisplayUpdatedAction::OnWake() {
    const auto follow = [this](const Weak<IRewardDisplay>& display) {
        display->OnDisplayChanged.AddListener(this, &RewardDisplayUpdatedAction::Apply);
    };
    if (_TargetDisplay != TargetDisplayType::RewardDefinition) follow(GetComponent<ABaseRewardInstanceDisplay>());
    if (_TargetDisplay != TargetDisplayType::RewardInstance) follow(GetComponent<ABaseRewardDefinitionDisplay>());
}

}  // namespace Korrin
