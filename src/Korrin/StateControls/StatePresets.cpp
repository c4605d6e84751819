/*
 * Applies authored changes to scene objects. The list-holding presets pass their entries to
 * ApplyEach, which calls ObjectStatePreset::Apply on each one; that looks up its weak target and
 * runs the value presets on it in list order. A null entry at either level is logged and skipped,
 * so the rest still apply. StateAction stands apart: it makes one change, chosen by its Behaviour.
 */
#include "Korrin/StateControls/StatePresets.h"

#include "Engine/Animation/Animator.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/StateControls/AStateValuePreset.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/StateControls/PresetTargets.h"

namespace Korrin {

REFLECT_STRUCT(ObjectStatePreset) {
    FIELD(_Target).Alias("_target");
    FIELD(_ValuePresets).Alias("ValuePresets");
}

REFLECT_STRUCT(BaseStatePreset) {
    type.Shorthand("ObjectPresets");
    FIELD(ObjectPresets);
}

REFLECT_STRUCT(StatePresetField) {
    type.Shorthand("ObjectPresets");
    FIELD(_ObjectPresets).Alias("ObjectPresets");
}

REFLECT_STRUCT(StatePreset, BaseStatePreset) {
    FIELD(StateID);
}

REFLECT(StatePresetBehaviour, Component) {
    type.Shorthand("statePreset");
    FIELD(_statePreset).Alias("_StatePreset");
}

REFLECT_STRUCT(StateAction) {
    FIELD(Behaviour);
    FIELD(TargetObject);
    FIELD(TargetToggle);
    FIELD(TargetAnimator);
    FIELD(AnimationState);
}

void ObjectStatePreset::Apply() const {
    Object* target = _Target.Get();
    // A target that is unset or gone ends the call silently, before any null value preset could be
    // logged.
    if (!target) return;
    // When two presets write the same property, the later one in the list wins.
    for (const Ref<AStateValuePreset<>>& preset : _ValuePresets) {
        if (preset) {
            preset->ApplyTo(target);
        } else {
            Debug::LogErrorFormat("Name: {}, Value preset is null!", PresetTargets::NameOf(*target));
        }
    }
}

namespace {

void ApplyEach(const std::vector<std::optional<ObjectStatePreset>>& presets) {
    for (const std::optional<ObjectStatePreset>& preset : presets) {
        preset ? preset->Apply() : Debug::LogError("Object preset is null!");
    }
}

}  // namespace

void BaseStatePreset::Apply() const {
    ApplyEach(ObjectPresets);
}

void StatePresetField::Apply() const {
    ApplyEach(_ObjectPresets);
}

void StateAction::Apply() const {
    switch (Behaviour) {
        case StateBehaviour::None: return;
        case StateBehaviour::Activate:
        case StateBehaviour::Deactivate:
            return PresetTargets::SetActive(TargetObject, Behaviour == StateBehaviour::Activate);
        case StateBehaviour::ToggleOn:
        case StateBehaviour::ToggleOff:
            if (TargetToggle) TargetToggle->SetState(Behaviour == StateBehaviour::ToggleOn);
            return;
        case StateBehaviour::AnimateState:
            if (TargetAnimator) TargetAnimator->Play(AnimationState);
            return;
    }
    // Each enumerator returns above, so only a number outside the enum, such as 6, gets here.
    throw std::out_of_range("StateBehaviour");
}

}  // namespace Korrin
