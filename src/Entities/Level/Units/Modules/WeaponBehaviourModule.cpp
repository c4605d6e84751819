#include "Entities/Level/Units/Modules/WeaponBehaviourModule.h"

#include "Engine/Core/Log.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Reflection/Clone.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Attachments/AttachmentConfig.h"
#include "Entities/Level/Attachments/RangedWeaponConfig.h"
#include "Entities/Level/Attachments/RangedWeaponController.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Level/Units/Modules/SimpleMovementBehaviourModule.h"
#include "Entities/Level/Units/PlayerController.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Modifiers/ModifierManager.h"

namespace Entities {

REFLECT(WeaponBehaviourModule, AUnitBehaviourModule) {
    FIELD(_WeaponConfig);
    FIELD(_AttributeSet);
}

REFLECT(WeaponBehaviourControllerData, AUnitControllerModuleData<>) {
    FIELD(_WeaponController).Required();
}

CreatedInstances WeaponBehaviourModule::CreateInstances(std::optional<bool> overrideStartEnabled) {
    return Finish(New<WeaponBehaviourModuleInstance>(), overrideStartEnabled);
}

std::optional<AttributeValue> WeaponBehaviourModule::TryGetAttributeValue(const AttributeDefinition& attribute,
                                                                          std::optional<int> level) const {
    return FindAttributeValue(_AttributeSet, attribute, level.value_or(1));
}

void WeaponBehaviourModuleInstance::Initialize(EnemyController& controller, AUnitBehaviourModule& module,
                                               AUnitControllerModuleData<>* data) {
    AUnitBehaviourModuleInstance<WeaponBehaviourModule, WeaponBehaviourControllerData>::Initialize(controller, module,
                                                                                                   data);
    const WeaponBehaviourControllerData* weaponData = ModuleData();
    if (!weaponData || !BehaviourModule().GetWeaponConfig()) {
        return Log::Error("Enemy {} has a weapon module without a weapon or a config", UnitDefinition().AssetName());
    }
    _weapon = weaponData->WeaponController();
    _rangedWeapon = Cast<RangedWeaponController>(_weapon);
    AGame::Service<ModifierManager>()->AddReceiver(_weapon);

    const Ref<WeaponConfig> config = Clone(*BehaviourModule().GetWeaponConfig());
    AttachmentConfigExtensions::ApplyAttributes(*config, UnitDefinition().Attributes());
    AttachmentConfigExtensions::ApplyAttributes(*config, BehaviourModule().Attributes());
    _weapon->Initialize(*config, nullptr);
    if (_weapon->BaseConfig()) {
        _armed = true;
        _ranged = static_cast<bool>(_rangedWeapon);
        // The config is this enemy's own copy, and nothing changes its range later.
        if (_ranged) _relativeRange = _rangedWeapon->Config().WeaponRelativeRange();
        return;
    }
    // It has logged that the config is of the wrong kind.
    _weapon = _rangedWeapon = nullptr;
}

void WeaponBehaviourModuleInstance::Terminate() {
    if (!_weapon) return;
    if (_rangedWeapon) _rangedWeapon->Terminate();
    if (_weapon->BehaviourEnabled()) _weapon->DisableBehaviour();
    if (const auto modifiers = AGame::TryGetService<ModifierManager>()) modifiers->RemoveReceiver(_weapon);
}

// Where the root stands decides first: it reads what the enemy's walk has just read, while the weapon's own state lies
// in lines of its own, which a crowd on its way in would otherwise fetch in every step for nothing. The front is placed
// last, and only for a weapon that still waits.
Task<> WeaponBehaviourModuleInstance::Behaviour(EnemyController& enemy, const CancellationToken&) {
    if (!_armed) return {};
    // A fallen enemy's weapon stops. Death turns the modules off first, so this holds for a step run all the same.
    if (!enemy.IsAlive()) {
        if (_weapon->BehaviourEnabled()) _weapon->DisableBehaviour();
        return {};
    }
    const SimpleMovementBehaviourModuleInstance* movement = enemy.Movement();
    // The walk's own test of its end: past it and still coming on. One pushed back, or standing, has not come on.
    const bool arrived = movement && movement->HasArrived(enemy.BodyPosition().z) && enemy.BodyVelocity().z < 0;
    if (!arrived && !(_ranged && MayBeInRange(enemy))) return {};
    if (!WeaponCanBeEnabled()) return {};
    // The range first; then, for a weapon still waiting, the end of the enemy's walk.
    if ((_ranged && _relativeRange > RelativeDistanceToPlayer(enemy)) || arrived) _weapon->EnableBehaviour();
    return {};
}

namespace {
// How much nearer MayBeInRange takes the front to be: wider than the rounding of either way of placing it.
constexpr float MARGIN = 0.01f;
}  // namespace

// The front is a point of the enemy's own body, and code only ever moves the root, so the front never lies further
// from the root than it did when the module started. Placing the front is most of what a far enemy's step costs, so
// the root alone decides until the front could be in range.
bool WeaponBehaviourModuleInstance::MayBeInRange(const EnemyController& enemy) const {
    return MayBeInRange(enemy, enemy.StepDepth());
}

bool WeaponBehaviourModuleInstance::MayBeInRange(const EnemyController& enemy, float z) const {
    return RelativeDistanceToPlayer(enemy, z - _frontReach - MARGIN) < _relativeRange;
}

// Each operation of MayBeInRange rounds a larger z to a result no smaller, so once a depth fails the test every
// greater one fails it too: the estimate is raised until it fails, by steps that double, in case its own rounding
// leaves it a little short.
float WeaponBehaviourModuleInstance::RangeDepth(const EnemyController& enemy) const {
    constexpr float NEVER = -std::numeric_limits<float>::infinity();
    constexpr float UNKNOWN = std::numeric_limits<float>::infinity();
    if (!_armed || !_ranged) return NEVER;
    const RunInstance* run = enemy.GetRunInstance().Get();
    if (!run || !run->Player() || !(run->ArenaSize > 0)) return UNKNOWN;
    float depth = run->Player()->GetFrontPosition().z + run->ArenaSize * _relativeRange + _frontReach + MARGIN;
    for (float step = std::max(std::abs(depth), 1.0f) * 1e-6f; MayBeInRange(enemy, depth); step *= 2) {
        if (!std::isfinite(depth)) return UNKNOWN;
        depth += step;
    }
    return depth;
}

bool WeaponBehaviourModuleInstance::WeaponCanBeEnabled() const {
    return _weapon && !_weapon->BehaviourEnabled() && Controller().IsAlive();
}

const SimpleMovementBehaviourModule* WeaponBehaviourModuleInstance::GetSimpleMovementBehaviourModule() const {
    const SimpleMovementBehaviourModuleInstance* movement = Controller().Movement();
    return movement ? &movement->BehaviourModule() : nullptr;
}

void WeaponBehaviourModuleInstance::OnBehaviourEnabled() {
    const EnemyController& enemy = Controller();
    _frontReach = glm::distance(enemy.Position(), enemy.GetFrontPosition());
    Controller().RefreshWeaponWake();
    if (_rangedWeapon) _weapon->AnimationRequested.AddListener(&Controller(), &EnemyController::TryPlayAnimation);
}

void WeaponBehaviourModuleInstance::OnBehaviourDisabled() {
    if (_rangedWeapon) _weapon->AnimationRequested.RemoveListener(&Controller(), &EnemyController::TryPlayAnimation);
}

}  // namespace Entities
