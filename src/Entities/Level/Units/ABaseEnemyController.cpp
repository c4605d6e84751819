#include "Entities/Level/Units/ABaseEnemyController.h"

#include "Engine/Core/EngineLocal.h"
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
namespace {

/// The enemies that are not targetable yet, in columns, in no order: what the walk before the frame update reads of
/// each, and the enemy to resume.
struct Watched {
    std::vector<const SceneObject*> Objects;
    std::vector<float> Bounds;
    std::vector<ABaseEnemyController*> Enemies;

    void Remove(uint32_t place) {
        Objects[place] = Objects.back();
        Bounds[place] = Bounds.back();
        Enemies[place] = Enemies.back();
        Objects.pop_back();
        Bounds.pop_back();
        Enemies.pop_back();
    }
};

EngineLocal<Watched> watched;

}  // namespace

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
    if (_watchPlace != NOT_WATCHED) watched->Bounds[_watchPlace] = targetableBound;

    const bool healthy = definition.Health() > 0;
    if (!healthy) Log::Error("Enemy {} has invalid health value: {}", definition.AssetName(), definition.Health());
    MaxHealth().SetBaseValue(healthy ? definition.Health() : 1);
    BeginLife();

    if (!playSpawnAnimation) return;
    if (_SpawnAnimation) _SpawnAnimation->Play();
    TryPlayAnimation(SPAWN_ANIMATION);
}

// An enemy spawned under an inactive parent has its behaviour enabled before it wakes.
void ABaseEnemyController::OnWake() {
    _object = &Owner();
    FollowBehaviourState();
    PauseHook(FRAME_UPDATE);
}

void ABaseEnemyController::OnEnable() {
    if (!_isTargetable) Watch();
}

void ABaseEnemyController::OnDisable() {
    Unwatch();
}

void ABaseEnemyController::Watch() {
    if (_watchPlace != NOT_WATCHED) return;
    Watched& table = *watched;
    _watchPlace = static_cast<uint32_t>(table.Enemies.size());
    table.Objects.push_back(_object);
    table.Bounds.push_back(_targetableBound);
    table.Enemies.push_back(this);
}

void ABaseEnemyController::Unwatch() {
    const uint32_t place = std::exchange(_watchPlace, NOT_WATCHED);
    if (place == NOT_WATCHED || !watched.IfMade()) return;
    Watched& table = *watched;
    table.Remove(place);
    if (place < table.Enemies.size()) table.Enemies[place]->_watchPlace = place;
}

// Nothing that runs in the frame update moves an enemy, so where it stands now is where it stands in its turn.
void ABaseEnemyController::ResumeThoseDue() {
    const Watched& table = *watched;
    for (size_t place = 0; place < table.Enemies.size(); ++place) {
        if (table.Objects[place]->Position().z < table.Bounds[place]) table.Enemies[place]->ResumeHook(FRAME_UPDATE);
    }
}

const Component::DirectHook* ABaseEnemyController::DirectHookFor(FrameHook hook) const {
    static constexpr DirectHook UPDATE{
        .Run = &UpdateInFrame,
        .FetchAhead = [](const Component& enemy,
                         int round) { FetchStepLine(static_cast<const ABaseEnemyController&>(enemy), round); },
        .BeforePass = &ResumeThoseDue,
    };
    return hook == FRAME_UPDATE ? &UPDATE : nullptr;
}

void ABaseEnemyController::FetchStepLine(const ABaseEnemyController& enemy, int round) {
    if (round == 0) return __builtin_prefetch(&enemy._object);
    if (enemy._object) enemy._object->FetchPlacement();
}

float ABaseEnemyController::StepDepth() const {
    const SceneObject* parent = _object->Parent();
    return parent ? parent->TransformPoint(_object->LocalPosition()).z : _object->LocalPosition().z;
}

void ABaseEnemyController::EnableBehaviour() {
    if (IsAlive() && !IsEnabled()) _behaviour.Restart(DestroyToken());
    AUnitController::EnableBehaviour();
    FollowBehaviourState();
}

void ABaseEnemyController::DisableBehaviour() {
    _behaviour.Cancel();
    AUnitController::DisableBehaviour();
    FollowBehaviourState();
}

// A pause keeps the step's place among the others, and the runner passes over a paused enemy without reading it.
void ABaseEnemyController::FollowBehaviourState() {
    IsEnabled() ? ResumeHook(PHYSICS_STEP) : PauseHook(PHYSICS_STEP);
}

void ABaseEnemyController::OnPhysicsStep() {
    Behaviour();
}

void ABaseEnemyController::OnFrameUpdate() {
    UpdateInFrame(*this);
}

// Targetable is for good, so the hook has nothing more to do once it is.
void ABaseEnemyController::UpdateInFrame(Component& component) {
    auto& enemy = static_cast<ABaseEnemyController&>(component);
    enemy._isTargetable = enemy._object->Position().z < enemy._targetableBound;
    if (!enemy._isTargetable) return enemy.PauseHook(FRAME_UPDATE);
    enemy.SleepHook(FRAME_UPDATE);
    enemy.Unwatch();
}

HealthbarBehaviour ABaseEnemyController::GetHealthbarBehaviour() const {
    return _spawnRank ? _spawnRank->GetHealthbarBehaviour() : HealthbarBehaviour::Undefined;
}

LayerMask ABaseEnemyController::TargetCollisionMask() const {
    return GameplayGlobalData::Instance()->PlayerLayerMask->Mask();
}

void ABaseEnemyController::TryPlayAnimation(const std::string& key) {
    if (_AnimationController) _AnimationController->PlayAnimation(key);
}

void ABaseEnemyController::PlayWalkingAnimation(bool isMoving) {
    const UnitAnimation wanted = isMoving ? UnitAnimation::Walk : UnitAnimation::Idle;
    if (std::exchange(_walking, static_cast<int8_t>(wanted)) == static_cast<int8_t>(wanted) || !_Animator) return;

    // The upper body follows unless it is busy with something else, such as an attack.
    const UnitAnimation opposite = isMoving ? UnitAnimation::Idle : UnitAnimation::Walk;
    if (_Animator->GetCurrentAnimation(UnitAnimationLayer::Default).value_or(opposite) == opposite) {
        _Animator->StartAnimation(wanted, {});
    }
    _Animator->StartAnimation(wanted, {.Layer = UnitAnimationLayer::LowerBody, .LayerWeight = isMoving ? 1.0f : 0.0f});
}

void ABaseEnemyController::OnDie() {
    if (const CurrencyAmount& xp = _definition->XpReward()) {
        // Kills come many times a second, which is too often to write the save for each.
        AGame::Service<ICurrencyManager>()->AddCurrency(xp, DirtyFlag::WithinOneSecond);
    }
    AGame::GlobalEventAggregator().Trigger(EventEnemyDied{_definition});
    AUnitController::OnDie();
    DisableBehaviour();
    Owner().SetActive(false);
}

void ABaseEnemyController::OnTerminate() {
    AUnitController::OnTerminate();
    Owner().SetActive(false);
}

}  // namespace Entities
