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
    _bodyOnObject = _PhysicsBody && &_PhysicsBody->Owner() == &Owner();
    CreateBehaviours();
    // The first that walks, as TryGetBehaviour finds it.
    _movementPlace = NO_MOVEMENT;
    _laterMovement = nullptr;
    for (size_t index = 0; index < _behaviours.size(); ++index) {
        if (auto* movement = Cast<SimpleMovementBehaviourModuleInstance>(_behaviours[index].Get())) {
            _movementPlace = static_cast<int8_t>(std::min<size_t>(index, STEPS_IN_LINE));
            if (index >= STEPS_IN_LINE) _laterMovement = movement;
            break;
        }
    }
    if (const SimpleMovementBehaviourModuleInstance* walk = Movement()) FollowWalk(*walk, walk->IsActive());
    _hasRangedWeapon = TryGetBehaviour<WeaponBehaviourModuleInstance>(&WeaponBehaviourModuleInstance::RangedWeapon);
    for (size_t index = 0; index < STEPS_IN_LINE && _weaponPlace == NO_WEAPON; ++index) {
        if (Cast<WeaponBehaviourModuleInstance>(_firstSteps[index])) _weaponPlace = static_cast<int8_t>(index);
    }
    RefreshWeaponWake();
    if (_rowTable) _rowTable->SetBound(_tableRow, TargetableBound());
}

void EnemyController::RefreshWeaponWake() {
    TakeWalkBack();
    _weaponWaited = false;
    if (_weaponPlace == NO_WEAPON) return;
    const auto& weapon = static_cast<const WeaponBehaviourModuleInstance&>(*_firstSteps[_weaponPlace]);
    const SimpleMovementBehaviourModuleInstance* movement = Movement();
    _weaponArrival = weapon.IsArmed() && movement ? movement->FinalPosition() : NEVER;
    _weaponRange = weapon.RangeDepth(*this);
}

void EnemyController::FollowWalk(const SimpleMovementBehaviourModuleInstance& walk, bool active) {
    if (_movementPlace == NO_MOVEMENT || _movementPlace == STEPS_IN_LINE || _firstSteps[_movementPlace] != &walk)
        return;
    TakeWalkBack();
    _walk = walk.Step();
    _walkActive = active;
}

void EnemyController::CreateBehaviours() {
    for (const Ref<AUnitBehaviourModule>& authored : Definition()->Behaviours()) {
        for (const auto& [instance, module] : authored->CreateInstances(std::nullopt)) {
            instance->Initialize(*this, *module, FindModuleData(*module));
            _behaviours.push_back(instance);
        }
    }
    SortByPriority(_behaviours);
    _weaponPlace = NO_WEAPON;
    _firstSteps.fill(nullptr);
    _laterSteps.clear();
    _stepTasks.clear();
    _stepsMayWait = false;
    for (size_t index = 0; index < _behaviours.size(); ++index) {
        AUnitBehaviourModuleInstance<>* instance = _behaviours[index].Get();
        if (index < STEPS_IN_LINE) {
            _firstSteps[index] = instance;
        } else {
            _laterSteps.push_back(instance);
        }
    }
    _hasLaterSteps = !_laterSteps.empty();
}

AUnitControllerModuleData<>* EnemyController::FindModuleData(const AUnitBehaviourModule& module) const {
    for (const Ref<AUnitControllerModuleData<>>& data : _ModuleData) {
        if (data->BehaviourType() == typeid(module)) return data.Get();
    }
    return nullptr;
}

void EnemyController::EnableBehaviour() {
    // The victors outlive their battle, and the end of a stun must not wake them.
    if (!GetRunInstance() || std::ranges::count(GetRunInstance()->Enemies(), Ref<EnemyController>(this)) == 0) return;
    TakeWalkBack();
    ABaseEnemyController::EnableBehaviour();
    // A walk that the world took early in this step goes back once the bodies have moved, and not a step sooner.
    FollowSteps();
    // Even while it is dying: thawing then is what lets a frozen enemy's on-death module fire.
    if (_behavioursTerminated) return;
    for (const Ref<AUnitBehaviourModuleInstance<>>& instance : _behaviours) instance->ResumeBehaviour();
}

void EnemyController::DisableBehaviour() {
    TakeWalkBack();
    for (const Ref<AUnitBehaviourModuleInstance<>>& instance : _behaviours) instance->DisableBehaviour(false);
    ABaseEnemyController::DisableBehaviour();
    FollowSteps();
}

void EnemyController::OnEnable() {
    if (_started) JoinTable();
}

// The order of the rows is that in which the enemies came onto the field, and so is that of their steps.
void EnemyController::OnFirstFrame() {
    _started = true;
    JoinTable();
}

void EnemyController::OnDisable() {
    LeaveTable();
}

void EnemyController::JoinTable() {
    if (!_table) _table = GetComponentInParent<EnemyTable>();
    if (!_table || _rowTable) return;
    _rowTable = _table.Get();
    Rigidbody* body = _PhysicsBody.Get();
    _tableRow = _rowTable->Add(*this, body, IsEnabled() && !_walkHanded, !IsTargetable(), TargetableBound());
    // Only an enabled table's store is stepped.
    if (body && _rowTable->IsActiveAndEnabled()) body->KeepIn(&_rowTable->Bodies());
}

void EnemyController::LeaveTable() {
    _walkHanded = false;
    EnemyTable* table = std::exchange(_rowTable, nullptr);
    if (!table) return;
    if (Rigidbody* body = _PhysicsBody.Get()) body->KeepIn(nullptr);
    table->Remove(std::exchange(_tableRow, EnemyTable::NO_ROW));
}

void EnemyController::FollowSteps() {
    if (_rowTable) _rowTable->SetSteps(_tableRow, IsEnabled() && !_walkHanded);
}

// A module whose last step is still running waits for it. Steps that end at once, as most do, leave nothing to keep.
// The vector of the later steps is read only when there are any, so that a crowd of enemies with few modules never
// reads it. The walk's step ends at once, so the walk never waits for it.
void EnemyController::Behaviour() {
    for (size_t index = 0; index < STEPS_IN_LINE && _firstSteps[index]; ++index) {
        if (static_cast<int8_t>(index) == _movementPlace) {
            if (_walkActive) WalkStep::Take(*this, _walk);
            continue;
        }
        if (static_cast<int8_t>(index) == _weaponPlace) {
            const bool waits = WeaponWaits();
            if (waits != _weaponWaited) _weaponWaited = waits;
            if (waits) continue;
        }
        Step(index, *_firstSteps[index]);
    }
    if (!_hasLaterSteps) return HandWalk();
    for (size_t later = 0; later < _laterSteps.size(); ++later) Step(STEPS_IN_LINE + later, *_laterSteps[later]);
}

void EnemyController::FetchStep(int round) const {
    FetchStepLine(*this, round);
    if (round != 1) return;
    for (size_t index = 0; index < STEPS_IN_LINE; ++index) {
        const bool waits = _weaponWaited && static_cast<int8_t>(index) == _weaponPlace;
        const bool walks = static_cast<int8_t>(index) == _movementPlace;
        if (_firstSteps[index] && !waits && !walks) __builtin_prefetch(_firstSteps[index]);
    }
}

SimpleMovementBehaviourModuleInstance* EnemyController::Movement() const {
    if (_movementPlace == NO_MOVEMENT) return nullptr;
    if (_movementPlace == STEPS_IN_LINE) return _laterMovement;
    return static_cast<SimpleMovementBehaviourModuleInstance*>(_firstSteps[_movementPlace]);
}

void EnemyController::Step(size_t index, AUnitBehaviourModuleInstance<>& instance) {
    if (!instance.IsActive() || (_stepsMayWait && !_stepTasks[index].IsDone())) return;
    Task<> started = instance.Behaviour(*this, StepToken());
    if (_stepsMayWait || !started.IsDone()) KeepStepTask(index, std::move(started));
}

// The same tests as the weapon's own step, in the same order, from the enemy's step line and what the walk's step
// reads: the weapon's module keeps its line unread while the enemy is on its way in. Either depth may be not a number,
// which the comparisons take as a step that cannot be passed over.
bool EnemyController::WeaponWaits() {
    if (_weaponArrival != NEVER && !(BodyPosition().z > _weaponArrival)) return false;
    return _weaponRange == NEVER || StepDepth() > _weaponRange;
}

void EnemyController::HandWalk() {
    // Beyond each depth by more than the rounding of the placements that the tests read.
    constexpr float MARGIN = 0.01f;
    if (!_walkActive || !_bodyOnObject || !_rowTable || _movementPlace < 0 ||
        _movementPlace >= static_cast<int8_t>(STEPS_IN_LINE))
        return;
    for (size_t index = 0; index < STEPS_IN_LINE; ++index) {
        const auto place = static_cast<int8_t>(index);
        if (_firstSteps[index] && place != _movementPlace && !(place == _weaponPlace && _weaponWaited)) return;
    }
    float reach = _walk.End + WalkStep::STOPS_WALKING_WITHIN + MARGIN;
    if (_weaponPlace != NO_WEAPON) {
        if (std::isnan(_weaponArrival) || std::isnan(_weaponRange)) return;
        if (_weaponArrival != NEVER) reach = std::max(reach, _weaponArrival + MARGIN);
        if (_weaponRange != NEVER) reach = std::max(reach, _weaponRange + MARGIN);
    }
    if (!(reach < std::numeric_limits<float>::infinity())) return;
    _rowTable->Walk(_tableRow, _walk, reach);
    _walkHanded = true;
}

void EnemyController::TakeWalkBack() {
    if (!_walkHanded) return;
    _walkHanded = false;
    if (_rowTable) _rowTable->EndWalk(_tableRow);
    FollowSteps();
}

void EnemyController::WalkEnded() {
    _walkHanded = false;
    FollowSteps();
}

Vector3 EnemyController::BodyPosition() {
    const BodyInWorld row = RowBody();
    return row ? row.Position() : _PhysicsBody->Position();
}

Vector3 EnemyController::BodyVelocity() {
    const BodyInWorld row = RowBody();
    return row ? row.Velocity() : _PhysicsBody->Velocity();
}

void EnemyController::SetBodyVelocity(const Vector3& velocity) {
    if (BodyInWorld row = RowBody()) return row.SetVelocity(velocity);
    _PhysicsBody->SetVelocity(velocity);
}

void EnemyController::AddBodyImpulse(const Vector3& impulse) {
    if (BodyInWorld row = RowBody()) return row.AddImpulse(impulse);
    _PhysicsBody->AddImpulse(impulse);
}

void EnemyController::MoveBody(const Vector3& position) {
    if (BodyInWorld row = RowBody()) return row.MovePosition(position);
    _PhysicsBody->MovePosition(position);
}

void EnemyController::KeepStepTask(size_t index, Task<> task) {
    _stepsMayWait = true;
    _stepTasks.resize(_behaviours.size());
    _stepTasks[index] = std::move(task);
}

Vector3 EnemyController::GetPositionInTime(float time) const {
    const SimpleMovementBehaviourModuleInstance* movement = Movement();
    return movement ? movement->GetPositionInTime(time) : Position();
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
    for (const Ref<AUnitBehaviourModuleInstance<>>& instance : _behaviours) instance->Terminate();
}

float EnemyController::PlayDeathEffect() {
    const Ref<ParticleSystem>& effect = Definition()->DeathEffectParticle();
    if (!effect) {
        Log::Warning("Enemy {} has no death effect", Definition()->AssetName());
        return 0;
    }
    // Until its last particle has gone, not its Duration: that is only how long it goes on giving birth, and a burst
    // gives all its births at once, so the particles would still be flying when the object went.
    const float duration = effect->TotalDuration();
    Instantiate(effect->Owner(), Position(), IDENTITY_ROTATION, Owner().Parent()).DestroyAfter(duration);
    return duration;
}

}  // namespace Entities
