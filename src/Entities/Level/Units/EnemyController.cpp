#include "Entities/Level/Units/EnemyController.h"

#include "Engine/Core/Log.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Scene/Instantiate.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Level/Units/Modules/SimpleMovementBehaviourModule.h"
#include "Entities/Level/Units/Modules/WeaponBehaviourModule.h"

namespace Entities {

REFLECT(EnemyController, ABaseEnemyController) {
    FIELD(_PhysicsBody).Required();
    FIELD(_ModuleData);
}

void EnemyController::InitializeEnemy(EnemyDefinition& definition, RunInstance& run, float targetableBound,
                                      EnemyClassDefinition* spawnRank, bool playSpawnAnimation) {
    ABaseEnemyController::InitializeEnemy(definition, run, targetableBound, spawnRank, playSpawnAnimation);
    CreateBehaviours();
    _movement = TryGetBehaviour<SimpleMovementBehaviourModuleInstance>();
    _hasRangedWeapon = TryGetBehaviour<WeaponBehaviourModuleInstance>(&WeaponBehaviourModuleInstance::RangedWeapon);
}

void EnemyController::CreateBehaviours() {
    for (const Ref<AUnitBehaviourModule>& authored : Definition()->Behaviours()) {
        for (const auto& [instance, module] : authored->CreateInstances(std::nullopt)) {
            instance->Initialize(*this, *module, FindModuleData(*module));
            _behaviours.push_back(instance);
        }
    }
    SortByPriority(_behaviours);
    for (const Ref<AUnitBehaviourModuleInstance>& instance : _behaviours) _running.push_back({instance.Get(), {}});
}

AUnitControllerModuleData* EnemyController::FindModuleData(const AUnitBehaviourModule& module) const {
    for (const Ref<AUnitControllerModuleData>& data : _ModuleData) {
        if (data->BehaviourType() == typeid(module)) return data.Get();
    }
    return nullptr;
}

void EnemyController::EnableBehaviour() {
    // The victors outlive their battle, and the end of a stun must not wake them.
    if (!GetRunInstance() || std::ranges::count(GetRunInstance()->Enemies(), Ref<EnemyController>(this)) == 0) return;
    ABaseEnemyController::EnableBehaviour();
    // Even while it is dying: thawing then is what lets a frozen enemy's on-death module fire.
    if (_behavioursTerminated) return;
    for (const Ref<AUnitBehaviourModuleInstance>& instance : _behaviours) instance->ResumeBehaviour();
}

void EnemyController::DisableBehaviour() {
    for (const Ref<AUnitBehaviourModuleInstance>& instance : _behaviours) instance->DisableBehaviour(false);
    ABaseEnemyController::DisableBehaviour();
}

void EnemyController::Behaviour(const CancellationToken& token) {
    for (RunningBehaviour& running : _running) {
        if (!running.Instance->IsActive() || !running.Current.IsDone()) continue;
        running.Current = running.Instance->Behaviour(*this, token);
    }
}

Vector3 EnemyController::GetPositionInTime(float time) const {
    return _movement ? _movement->GetPositionInTime(time) : Position();
}

void EnemyController::OnTerminate() {
    // First, or a frozen spawner would thaw and leave young on a field that is being cleared.
    TerminateBehaviours();
    ABaseEnemyController::OnTerminate();
}

void EnemyController::OnUnitDestroyed() {
    // A listener to its death may have torn the whole level down.
    if (!Owner().IsDoomed()) Owner().DestroyAfter(PlayDeathEffect());
    TerminateBehaviours();
    StopReceivingModifiers();
}

void EnemyController::OnDestroy() {
    DisableBehaviour();
    TerminateBehaviours();
    ABaseEnemyController::OnDestroy();
}

void EnemyController::TerminateBehaviours() {
    if (std::exchange(_behavioursTerminated, true)) return;
    for (const Ref<AUnitBehaviourModuleInstance>& instance : _behaviours) instance->Terminate();
}

float EnemyController::PlayDeathEffect() {
    const Ref<ParticleSystem>& effect = Definition()->DeathEffectParticle();
    if (!effect) {
        Log::Warning("Enemy {} has no death effect", Definition()->AssetName());
        return 0;
    }
    const float duration = effect->TotalDuration();
    Instantiate(effect->Owner(), Position(), IDENTITY_ROTATION, Owner().Parent()).DestroyAfter(duration);
    return duration;
}

}  // namespace Entities
