/*
 * Keeps nested modules disabled until the enemy's dying signal, then enables them; it listens only
 * while it is itself enabled.
 */
#include "Entities/Level/Units/Modules/OnDeathBehaviourModule.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Units/EnemyController.h"

namespace Entities {

REFLECT(OnDeathBehaviourModule, AUnitBehaviourModule) {
    FIELD(_Behaviours);
}

CreatedInstances OnDeathBehaviourModule::CreateInstances(std::optional<bool> overrideStartEnabled) {
    CreatedInstances all;
    // The false asks nested modules to start disabled whatever their authored StartEnabled; a walk
    // ignores it.
    const auto own = New<OnDeathBehaviourModuleInstance>(CreateNested(_Behaviours, false, all));
    return Finish(own, overrideStartEnabled, std::move(all));
}

void OnDeathBehaviourModuleInstance::OnBehaviourEnabled() {
    Controller().DyingSignal.AddListener(this, &OnDeathBehaviourModuleInstance::OnDying);
}

void OnDeathBehaviourModuleInstance::OnBehaviourDisabled() {
    Controller().DyingSignal.RemoveListener(this, &OnDeathBehaviourModuleInstance::OnDying);
}

void OnDeathBehaviourModuleInstance::OnDying() {
    // Passing false leaves each instance's desired state as it was.
    for (const Ref<AUnitBehaviourModuleInstance<>>& instance : _nested) instance->EnableBehaviour(false);
}

}  // namespace Entities
