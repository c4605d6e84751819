/*
 * Spawns enemies around a parent when the module is enabled, and again after each cooldown if it
 * reactivates. Enabling starts a routine that calls SpawnUnit for each unit, then either waits or
 * disables the module. With tweening on, a newborn appears at its parent's position and is carried
 * to its place before its walk resumes.
 */
#include "Entities/Level/Units/Modules/SpawnUnitBehaviourModule.h"

#include "Engine/Math/Random.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Countdown.h"
#include "Engine/Tweens/Tweens.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Spawning/EnemySpawnerController.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Level/Units/Modules/SimpleMovementBehaviourModule.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(SpawnUnitBehaviourModule, AUnitBehaviourModule) {
    FIELD(_UnitDefinition).Required();
    FIELD(_UnitsToSpawn);
    FIELD(_SpawnRadius);
    FIELD(_Reactivates);
    FIELD(_Cooldown);
    FIELD(_TweenSpawnPosition);
    FIELD(_SpawnPositionTweenDuration);
}

namespace {

/// Carries a newborn enemy to its place, and only then lets it walk.
void TumbleTo(EnemyController& enemy, const Vector3& position, float seconds) {
    // Passing false leaves the desired state alone, so ResumeBehaviour can restore it after the
    // tween.
    if (enemy.Movement()) enemy.Movement()->DisableBehaviour(false);
    Rigidbody& body = enemy.PhysicsBody();
    const bool wasKinematic = body.IsKinematic();
    // While kinematic, the body is moved by the tween and not by forces or collisions. The earlier
    // setting is kept and put back at the end.
    body.SetKinematic(true);
    Tweens::Property(enemy, &EnemyController::BodyPosition, &EnemyController::MoveBody, position, seconds)
        .SetEase(Ease::OutCubic)
        .OnComplete(&enemy, [&enemy, wasKinematic] {
            enemy.PhysicsBody().SetKinematic(wasKinematic);
            // One that was stopped on the way walks on when it is enabled again.
            if (enemy.Movement() && enemy.IsEnabled()) enemy.Movement()->ResumeBehaviour();
        });
}

}  // namespace

CreatedInstances SpawnUnitBehaviourModule::CreateInstances(std::optional<bool> overrideStartEnabled) {
    return Finish(New<SpawnUnitBehaviourModuleInstance>(), overrideStartEnabled);
}

void SpawnUnitBehaviourModuleInstance::OnBehaviourEnabled() {
    // The routine is not awaited; disabling this module cancels the token that its wait holds.
    SpawnRoutine(BehaviourToken());
}

Task<> SpawnUnitBehaviourModuleInstance::SpawnRoutine(CancellationToken token) {
    const SpawnUnitBehaviourModule& module = BehaviourModule();
    Countdown cooldown(0);
    while (true) {
        // With 3 units and a cooldown of 2, three come at once and three more after each 2
        // seconds.
        for (int i = 0; i < module._UnitsToSpawn; ++i) SpawnUnit();
        if (!module._Reactivates) break;
        cooldown.Restart(module._Cooldown);
        co_await cooldown.UntilDone(token);
    }
    // A single brood turns off its desired state too, so a later ResumeBehaviour does not spawn it
    // again.
    DisableBehaviour(true);
}

void SpawnUnitBehaviourModuleInstance::SpawnUnit() {
    const Weak<LevelSceneHandler>& scene = AGame::Service<LevelManager>()->GetLevelSceneHandler();
    const Weak<RunInstance>& run = Controller().GetRunInstance();
    // Without a scene or a run there is nowhere to spawn, so this unit is skipped.
    if (!scene || !run) return;

    const SpawnUnitBehaviourModule& module = BehaviourModule();
    const Vector3 origin = Controller().Position();
    const Vector3 place =
        origin + Normalized(Vector3{Engine::Random::Value(), 0, Engine::Random::Value()}) * module._SpawnRadius;
    EnemyController* spawned = scene->GetEnemySpawnerController()->SpawnEnemy(
        *run, *module._UnitDefinition, module._TweenSpawnPosition ? origin : place, nullptr, false);
    if (spawned && module._TweenSpawnPosition) TumbleTo(*spawned, place, module._SpawnPositionTweenDuration);
}

}  // namespace Entities
