/*
 * Gives a brain three combat skills: sidestepping projectiles, bringing groups of enemies on a
 * timer, and bringing a group when its own enemy dies. The first two are polled each frame and
 * start longer coroutines without waiting for them, so the frame's step ends at once. The third is
 * driven by the enemy's dying signal instead. Dodges move the body through the brain's MoveBodyBy
 * and so add to the navigation's moves.
 */
#include "Entities/Level/Units/Brains/CombatBrainModules.h"

#include "Engine/Core/ScopeExit.h"
#include "Engine/Math/Math.h"
#include "Engine/Math/Random.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Tasks/Countdown.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Attachments/ColliderEventPropagator.h"
#include "Entities/Level/GameplayGlobalData.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/Projectiles/AProjectile.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Spawning/EnemySpawnerController.h"
#include "Entities/Level/Spawning/SpawnPoints.h"
#include "Entities/Level/Units/EnemyClassDefinition.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/View/Camera/CameraService.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(DodgeBrainModule, AExecutableBrainModule) {
    FIELD(_DodgeCooldown);
    FIELD(_DodgeSpeed);
    FIELD(_DodgeDistance);
    FIELD(_Detector).Required();
}

REFLECT_STRUCT(SpawnPreset) {
    FIELD(_Definition).Required();
    FIELD(_Count);
    FIELD(_PresetDelay);
    FIELD(_DelayBetweenSpawns);
}

REFLECT(SpawnerBrainModule, AExecutableBrainModule) {
    FIELD(_SpawnPresets);
    FIELD(_LocalSpawnPointController).Required();
}

REFLECT(DeathSplitBrainModule, ABrainModule) {
    FIELD(_SpawnPreset);
    FIELD(_SpawnRadius);
}

namespace {

Weak<EnemySpawnerController> Spawner() {
    return AGame::Service<LevelManager>()->GetLevelSceneHandler()->GetEnemySpawnerController();
}

}  // namespace

Task<> DodgeBrainModule::Execute(CancellationToken token) {
    // The cooldown counts from the start of a dodge: with a cooldown of 2, one begun at 10 allows
    // the next from 12. The flag also bars a second dodge while a long one is still under way. The
    // colliders are searched last, only when a dodge is possible.
    if (!_isDodging && Time::GameTime() >= _lastDodgeTime + _DodgeCooldown && IsAboutToBeHit()) Dodge(token);
    co_return;
}

bool DodgeBrainModule::IsAboutToBeHit() const {
    // Only projectiles whose mask contains the owner's layer count, so those that cannot hit it
    // cause no dodge.
    return std::ranges::any_of(_Detector->CurrentColliders(), [this](const Weak<Collider>& collider) {
        const AProjectile* projectile = collider ? collider->GetComponentInParent<AProjectile>() : nullptr;
        return projectile && projectile->CollisionMask.Contains(Brain().Owner().Layer());
    });
}

bool DodgeBrainModule::ChoosesLeft() const {
    const float across =
        AGame::Service<CameraService>()->GetCamera().WorldToViewportPoint(Brain().Owner().Position()).x;
    // Below 0.3 of the screen's width it goes right, above 0.7 left, and in between a random draw
    // decides. At 0.2 it therefore always moves inwards.
    if (across < VIEWPORT_DODGE_THRESHOLD) return false;
    return across > 1 - VIEWPORT_DODGE_THRESHOLD || Engine::Random::Value() > 0.5f;
}

Task<> DodgeBrainModule::Dodge(CancellationToken token) {
    _lastDodgeTime = Time::GameTime();
    const bool left = ChoosesLeft();
    Brain().RequestAnimation(left ? DODGE_LEFT_ANIMATION : DODGE_RIGHT_ANIMATION);
    _isDodging = true;
    // Clears the flag also when the coroutine is cut short by its token; otherwise a cancelled
    // dodge would bar all later ones.
    const ScopeExit done([this] { _isDodging = false; });

    // The goal is fixed once, while the remaining distance is measured anew before each stride, so
    // sideways moves by other modules are made up for.
    const float targetX = Brain().Body().Position().x + (left ? -_DodgeDistance : _DodgeDistance);
    // The first stride is planned at once, and each later one after the step that took the last.
    while (true) {
        const float remaining = targetX - Brain().Body().Position().x;
        if (std::abs(remaining) <= DISTANCE_THRESHOLD) co_return;
        // With a dodge distance of 2 and 1.5 remaining, progress is 0.25. The cap keeps it from
        // going negative if the body is pushed further away than it began.
        const float progress = 1 - std::min(std::abs(remaining) / _DodgeDistance, 1.0f);
        const float pace = GameplayGlobalData::GetUnitNavigationConfig().DodgeSmoothCurve().Evaluate(progress);
        // MoveTowards limits the stride to what remains, so a fast dodge does not overshoot.
        Brain().MoveBodyBy(Vectors::RIGHT *
                           Math::MoveTowards(0, remaining, _DodgeSpeed * pace * Time::FIXED_DELTA_TIME));
        co_await NextPhysicsStep(token);
    }
}

void SpawnerBrainModule::OnModuleEnabled() {
    AExecutableBrainModule::OnModuleEnabled();
    _elapsed = 0;
    _currentPresetIndex = 0;
    // Execute looks only at the preset at the current index, so they must be in order of delay.
    // The stable sort keeps the authored order among equal delays.
    std::ranges::stable_sort(_SpawnPresets, {}, &SpawnPreset::_PresetDelay);
}

Task<> SpawnerBrainModule::Execute(CancellationToken token) {
    if (_currentPresetIndex >= _SpawnPresets.size()) co_return;
    _elapsed += Time::DeltaTime();
    // Starts at most one group a frame, so two with the same delay begin on successive frames. The
    // index moves on before Spawn finishes, and groups may overlap.
    if (_elapsed + Wait::TIME_TOLERANCE >= _SpawnPresets[_currentPresetIndex]._PresetDelay)
        Spawn(_SpawnPresets[_currentPresetIndex++], token);
}

// Takes the preset by value, so the coroutine has its own copy across its waits even if the list
// is sorted again. The points used are carried through the whole group. A count of 3 with a delay
// of 0.5 brings enemies at about 0, 0.5 and 1 second.
Task<> SpawnerBrainModule::Spawn(SpawnPreset preset, CancellationToken token) {
    std::vector<int> pointsUsed;
    Countdown next(0);
    for (int i = 0; i < preset._Count; ++i) {
        Spawner()->SpawnEnemy(Brain().GetRunInstance(), *preset._Definition, *_LocalSpawnPointController, nullptr,
                              pointsUsed, false, true);
        next.Restart(preset._DelayBetweenSpawns);
        co_await next.UntilDone(token);
    }
}

void DeathSplitBrainModule::OnModuleEnabled() {
    // Just before the death is counted: the battle must not end while the split's first enemy is still to come.
    Brain().GetEnemyController().DyingSignal.AddOnce(this, &DeathSplitBrainModule::OnDied);
}

// Takes no token, so disabling the brain does not cancel its waits. The first enemy is requested
// before the first wait.
Task<> DeathSplitBrainModule::Split() {
    // The brain may be gone before the last of them has come.
    const Vector3 center = Brain().Owner().Position();
    const Weak<RunInstance> run = &Brain().GetRunInstance();
    const Weak<EnemySpawnerController> spawner = Spawner();
    Countdown next(0);
    for (int i = 0; i < _SpawnPreset._Count && run && spawner; ++i) {
        const Vector3 direction = Normalized(Vector3{Engine::Random::Value(), 0, Engine::Random::Value()});
        spawner->SpawnEnemy(*run, *_SpawnPreset._Definition, center + direction * _SpawnRadius, nullptr, true);
        next.Restart(_SpawnPreset._DelayBetweenSpawns);
        co_await next.UntilDone();
    }
}

}  // namespace Entities
