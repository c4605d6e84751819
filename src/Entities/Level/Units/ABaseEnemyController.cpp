/*
 * Sets up an enemy from its definition, runs and cancels its behaviour, and handles its end.
 * InitializeEnemy gives it health, which EnableBehaviour requires before it starts anything. Stuns
 * switch the behaviour off and on through the same two methods. Death pays experience and raises a
 * global event, while termination does neither; both leave the object inactive.
 */
#include "Entities/Level/Units/ABaseEnemyController.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/GameplayGlobalData.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Units/AnimationController.h"
#include "Entities/Level/Units/EnemyClassDefinition.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Level/Units/UnitEvents.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Tweens/TweenAnimationController.h"
#include "Korrin/Utils/GlobalLayerMask.h"

namespace Entities {
REFLECT(ABaseEnemyController, AUnitController) {
    FIELD(_VisualParent);
    FIELD(_HealthBarPosition);
    FIELD(_Animator);
    FIELD(_SpawnAnimation);
    FIELD(_AnimationController);
    FIELD(_FrontPosition).Required();
}

void ABaseEnemyController::InitializeEnemy(EnemyDefinition& definition, RunInstance& run, float targetableBound,
                                           EnemyClassDefinition* spawnRank, bool playSpawnAnimation) {
    Initialize();
    _runInstance = &run;
    _definition = &definition;
    _spawnRank = spawnRank ? spawnRank : EnemyClassDefinition::Default();
    _targetableBound = targetableBound;

    const bool healthy = definition.Health() > 0;
    if (!healthy) Log::Error("Enemy {} has invalid health value: {}", definition.AssetName(), definition.Health());
    // The base value comes before BeginLife, which copies it into the current health. A definition
    // with 0 or less gets 1, so the enemy still starts alive.
    MaxHealth().SetBaseValue(healthy ? definition.Health() : 1);
    BeginLife();

    if (!playSpawnAnimation) return;
    if (_SpawnAnimation) _SpawnAnimation->Play();
    TryPlayAnimation(SPAWN_ANIMATION);
}

void ABaseEnemyController::OnWake() {
    // StepObject and StepDepth use this pointer unchecked, so they are valid only after waking.
    _object = &Owner();
}

void ABaseEnemyController::FetchStepLine(const ABaseEnemyController& enemy, int round) {
    // The first round must not read _object, as that would wait for the very line being fetched.
    // The second round can, once the line has arrived.
    if (round == 0) return __builtin_prefetch(&enemy._object);
    if (enemy._object) enemy._object->FetchPlacement();
}

float ABaseEnemyController::StepDepth() const {
    const SceneObject* parent = _object->Parent();
    // Below an unrotated, unscaled parent at z 10, a local z of -2 gives 8.
    return parent ? parent->TransformPoint(_object->LocalPosition()).z : _object->LocalPosition().z;
}

void ABaseEnemyController::EnableBehaviour() {
    // This must precede the base call, which sets the enabled flag and would make the check fail.
    // The check also keeps a repeated call from restarting a running behaviour.
    if (IsAlive() && !IsEnabled()) _behaviour.Restart(DestroyToken());
    AUnitController::EnableBehaviour();
}

void ABaseEnemyController::DisableBehaviour() {
    _behaviour.Cancel();
    AUnitController::DisableBehaviour();
}

HealthbarBehaviour ABaseEnemyController::GetHealthbarBehaviour() const {
    // The rank is null until InitializeEnemy has run.
    return _spawnRank ? _spawnRank->GetHealthbarBehaviour() : HealthbarBehaviour::Undefined;
}

LayerMaskList ABaseEnemyController::TargetCollisionMask() const {
    return {GameplayGlobalData::PlayerLayerMask()};
}

void ABaseEnemyController::TryPlayAnimation(const std::string& key) {
    if (_AnimationController) _AnimationController->PlayAnimation(key);
}

void ABaseEnemyController::PlayWalkingAnimation(bool isMoving) {
    const UnitAnimation wanted = isMoving ? UnitAnimation::Walk : UnitAnimation::Idle;
    // The wish is recorded even without an animator, so CurrentWalkingAnimation still answers.
    // Asking for the same state again changes nothing.
    if (std::exchange(_walking, static_cast<int8_t>(wanted)) == static_cast<int8_t>(wanted) || !_Animator) return;

    // The upper body follows unless it is busy with something else, such as an attack.
    const UnitAnimation opposite = isMoving ? UnitAnimation::Idle : UnitAnimation::Walk;
    // An empty layer counts as the opposite animation, so it starts the wanted one. During an
    // attack only the lower body below changes, to Walk at weight 1.
    if (_Animator->GetCurrentAnimation(UnitAnimationLayer::Default).value_or(opposite) == opposite) {
        _Animator->StartAnimation(wanted, {});
    }
    _Animator->StartAnimation(wanted, {.Layer = UnitAnimationLayer::LowerBody, .LayerWeight = isMoving ? 1.0f : 0.0f});
}

void ABaseEnemyController::OnDie() {
    if (const CurrencyAmount& xp = _definition->XpReward()) {
        // A crowd's kills in one frame make one write at its end.
        AGame::Service<ICurrencyManager>()->AddCurrency(xp, DirtyFlag::OnEndOfFrame);
    }
    AGame::GlobalEventAggregator().Trigger(EventEnemyDied{_definition});
    // The base call ends the life and sends the death signals, so the reward and the event come
    // before them. With health at 0, a later end of a stun cannot enable the enemy again.
    AUnitController::OnDie();
    DisableBehaviour();
    Owner().SetActive(false);
}

void ABaseEnemyController::OnTerminate() {
    // The base already disables the behaviour here, unlike in its OnDie.
    AUnitController::OnTerminate();
    Owner().SetActive(false);
}

}  // namespace Entities
