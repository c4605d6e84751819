/*
 * Turns a reward into displays and later puts them away. DisplayRewardInstance finds a preset for
 * the reward, obtains its display, lets a container display place the nested rewards, and then
 * fills the display through SetRewardInstance. That call also reaches the child displays and ends
 * with OnDisplayChanged, which RewardDisplayUpdatedAction listens to. Release goes from the inside
 * out: nested displays return to the pool before the display that holds them.
 */
#include "Korrin/Rewards/Views/RewardInstanceDisplays.h"

#include "Engine/UI/Button.h"
#include "Korrin/Core/AGame.h"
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
    type.Shorthand("displayTemplate");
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
    FIELD(TargetDisplay);
    FIELD(StatePreset);
}

void ABaseRewardInstanceDisplay::SetRewardInstance(IRewardInstance& reward) {
    DisplayRewardInstance(reward);
    if (_IsInstanceClaimedToggle) _IsInstanceClaimedToggle->SetState(reward.IsClaimed());
    for (const Weak<ABaseRewardInstanceDisplay>& child : _ChildDisplays) {
        // A display listed among its own children would recurse without end. The check covers only
        // that case, so displays must not list each other in a longer loop. A child that cannot
        // show the reward is left as it was.
        if (child.Get() != this && child->CanDisplay(reward)) child->SetRewardInstance(reward);
    }
    // Dispatched last, so listeners find the toggle and the children already updated.
    OnDisplayChanged.Dispatch();
}

void ABaseRewardInstanceDisplay::ReleaseToPool() {
    if (Owner().IsDoomed()) return;
    const Weak<RewardDisplaysPool> pool = AGame::Service<RewardDisplaysPool>();
    if (!pool) return Owner().Destroy();
    // The pool reparents with Keep::LocalPlacement, so the values reset here are the ones the
    // display is parked with. The display may be destroyed by the release, so nothing may touch it
    // afterwards.
    TransformExtensions::ResetLocal(Owner());
    pool->ReleaseDisplay(*this);
}

// The pool reads this on release to find the stack. A display without a preset is destroyed
// instead of parked.
void ABaseRewardInstanceDisplay::SetDisplayPreset(RewardInstanceDisplayPreset* preset) {
    Preset = preset;
}

RewardInstanceDisplayPreset* GetDisplayPresetForInstance(const RewardInstanceDisplayPreset::List& presets,
                                                         const IRewardInstance& reward) {
    return RewardInstanceDisplayPreset::FirstThat(
        presets, [&](const auto& each) { return each.CanDisplayRewardInstance(reward); });
}

// The reward only selects the preset. The caller still has to place the display under a parent and
// call SetRewardInstance.
ABaseRewardInstanceDisplay* GetDisplayForInstance(const RewardInstanceDisplayPreset::List& presets,
                                                  const IRewardInstance& reward) {
    RewardInstanceDisplayPreset* preset = GetDisplayPresetForInstance(presets, reward);
    return preset ? preset->GetRewardInstanceDisplay(nullptr, false) : nullptr;
}

bool MultiRewardInstanceDisplay::DisplayRewardInstance(IRewardInstance* reward, SceneObject& parent,
                                                       const RewardInstanceDisplayPreset::List& presets,
                                                       const DisplayAssignedCallback& onAssigned) {
    // A hidden reward counts as not shown, so a multi reward that is split up below reports false
    // if it holds one.
    if (!reward || Cast<IHiddenRewardInstance>(reward)) return false;

    if (RewardInstanceDisplayPreset* preset = GetDisplayPresetForInstance(presets, *reward)) {
        ABaseRewardInstanceDisplay* display = preset->GetRewardInstanceDisplayInTemplate();
        if (!display) return false;
        const auto* inTemplate = Cast<IRewardInstanceDisplayContainer>(display);
        // A container whose template declines an instance is used as the template itself: the
        // steps below, and the callback, then work on the template. Every other display gets an
        // instance under the parent.
        if (!inTemplate || inTemplate->ShouldCreateInstance())
            display = preset->GetRewardInstanceDisplay(&parent, false);
        // Nested rewards are placed before the outer display is filled. They may use other presets
        // than this level, as the chosen preset decides the list.
        if (auto* container = Cast<IRewardInstanceDisplayContainer>(display))
            container->DisplayInstance(*reward, parent, preset->GetDisplayPresetsForNestedDisplays(presets),
                                       onAssigned);
        display->SetRewardInstance(*reward);
        if (onAssigned) onAssigned(*reward, *display);
        return true;
    }
    if (auto* multi = Cast<MultiRewardInstance>(reward)) {
        bool all = true;
        // No preset took the multi reward as a whole, so its elements go straight under the same
        // parent. The &= does not short-circuit: if the second of three has no display, the third
        // is still shown and the result is false.
        for (const Ref<IRewardInstance>& each : multi->Rewards())
            all &= DisplayRewardInstance(each.Get(), parent, presets, onAssigned);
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
    // Without a parent of its own, the nested displays become siblings of this one.
    SceneObject& home = _CustomParentTransform ? *_CustomParentTransform : parent;
    for (const Ref<IRewardInstance>& each : multi->Rewards()) DisplaySubInstance(each.Get(), home, presets, onAssigned);
}

void MultiRewardInstanceDisplay::ReleaseToPool(const Weak<SceneObject>& parent) {
    if (!parent) return;
    // Releasing a child moves or destroys it, which changes the list being walked, so a copy is
    // used. Going backwards keeps the order on reuse: A, B, C of one preset are parked as C, B, A,
    // and the stack then yields A, B, C.
    const std::vector<Ref<SceneObject>> children = parent->Children().ToVector();
    for (const Ref<SceneObject>& child : children | std::views::reverse) {
        if (auto* display = child->GetComponent<ABaseRewardInstanceDisplay>()) display->ReleaseToPool();
    }
}

void MultiRewardInstanceDisplay::ReleaseToPool() {
    // Must come first: displays still inside would be parked or destroyed along with this one.
    // Those placed in the caller's parent are not touched here.
    ReleaseToPool(_CustomParentTransform);
    ABaseRewardInstanceDisplay::ReleaseToPool();
}

void RewardInstanceButtonDisplay::OnShow() {
    _Button->ClickedSignal.AddListener(this, &RewardInstanceButtonDisplay::OnClicked);
}

void RewardDisplayUpdatedAction::OnWake() {
    const auto follow = [this](const Weak<IRewardDisplay>& display) {
        display->OnDisplayChanged.AddListener(this, &RewardDisplayUpdatedAction::Apply);
    };
    // Any value other than the two named ones follows both displays. Each display followed must be
    // on this same object.
    if (TargetDisplay != TargetDisplayType::RewardDefinition) follow(GetComponent<ABaseRewardInstanceDisplay>());
    if (TargetDisplay != TargetDisplayType::RewardInstance) follow(GetComponent<ABaseRewardDefinitionDisplay>());
}

void RewardDisplayUpdatedAction::OnDestroy() {
    // Looks at both displays whatever TargetDisplay says, and either may be absent.
    for (IRewardDisplay* display : {static_cast<IRewardDisplay*>(GetComponent<ABaseRewardInstanceDisplay>()),
                                    static_cast<IRewardDisplay*>(GetComponent<ABaseRewardDefinitionDisplay>())}) {
        if (display) display->OnDisplayChanged.RemoveListener(this, &RewardDisplayUpdatedAction::Apply);
    }
}

}  // namespace Korrin
