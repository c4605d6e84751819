/*
 * Turns behaviour modules, which are shared data, into instances that each serve one enemy.
 * CreateNested and Finish gather a module's instances into one flat list; Initialize then binds an
 * instance to its controller, which the other instance methods read, so it must come first.
 * EnableBehaviour and DisableBehaviour switch an instance, keeping whether it runs apart from
 * whether it is wanted to.
 */
#include "Entities/Level/Units/Modules/AUnitBehaviourModule.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Level/Units/PlayerController.h"

namespace Entities {

REFLECT(AUnitBehaviourModule, Object) {
    FIELD(_Priority);
    FIELD(_StartEnabled);
}

REFLECT(AAttributeUnitBehaviourModule, AUnitBehaviourModule) {
    FIELD(_AttributeSet);
}

REFLECT(AUnitControllerModuleData<>, Object) {}

// The module's own instance goes last, after those nested in it, each paired with the module that
// made it.
CreatedInstances AUnitBehaviourModule::Finish(Ref<AUnitBehaviourModuleInstance<>> own,
                                              std::optional<bool> overrideStartEnabled, CreatedInstances nested) {
    own->_startEnabledOverride = overrideStartEnabled;
    nested.push_back({std::move(own), this});
    return nested;
}

// Each instance goes into both lists: the result, for the parent to hold, and `all`, which gathers
// them for the whole tree. A nested module's list holds its own nested instances too, so the
// result reaches every depth.
ModuleInstances AUnitBehaviourModule::CreateNested(const std::vector<Ref<AUnitBehaviourModule>>& modules,
                                                   std::optional<bool> overrideStartEnabled, CreatedInstances& all) {
    ModuleInstances instances;
    for (const Ref<AUnitBehaviourModule>& module : modules) {
        for (const auto& created : module->CreateInstances(overrideStartEnabled)) {
            instances.push_back(created.ModuleInstance);
            all.push_back(created);
        }
    }
    return instances;
}

std::optional<AttributeValue> AAttributeUnitBehaviourModule::TryGetAttributeValue(const AttributeDefinition& attribute,
                                                                                  std::optional<int> level) const {
    // An empty level compares as less than 1, so no level and level 0 both give nothing, and the
    // level is read only if there is one.
    return level >= 1 ? FindAttributeValue(_AttributeSet, attribute, *level) : std::nullopt;
}

void AUnitBehaviourModuleInstance<>::Initialize(EnemyController& controller, AUnitBehaviourModule& module,
                                                AUnitControllerModuleData<>*) {
    _controller = &controller;
    _module = &module;
    // An override wins even when it is false and the module starts enabled. This only notes the
    // wish; nothing is enabled yet.
    _desiredState = _startEnabledOverride.value_or(module.StartEnabled());
}

EnemyDefinition& AUnitBehaviourModuleInstance<>::UnitDefinition() const {
    return *_controller->Definition();
}

Vector3 AUnitBehaviourModuleInstance<>::FrontPosition() const {
    return _controller->GetFrontPosition();
}

PlayerController* AUnitBehaviourModuleInstance<>::Player() const {
    return _controller->GetRunInstance()->Player().Get();
}

float AUnitBehaviourModuleInstance<>::ArenaSize() const {
    return _controller->GetRunInstance()->ArenaSize;
}

float AUnitBehaviourModuleInstance<>::RelativeDistanceToPlayer(const EnemyController& enemy) {
    return RelativeDistanceToPlayer(enemy, enemy.GetFrontPosition().z);
}

float AUnitBehaviourModuleInstance<>::RelativeDistanceToPlayer(const EnemyController& enemy, float z) {
    const RunInstance& run = *enemy.GetRunInstance();
    // With the player's front at 10 and an arena of 40, a z of 30 gives 0.5; a z short of the
    // player's front gives a negative share.
    return (z - run.Player()->GetFrontPosition().z) / run.ArenaSize;
}

void AUnitBehaviourModuleInstance<>::EnableBehaviour(bool setDesiredState) {
    if (_isActive) return;
    _isActive = true;
    if (setDesiredState) _desiredState = true;
    // Renewed before the hook, so that what the hook starts can use the new token source.
    _behaviourCts.Restart(_controller->DestroyToken());
    OnBehaviourEnabled();
}

void AUnitBehaviourModuleInstance<>::DisableBehaviour(bool setDesiredState) {
    if (!_isActive) return;
    // The hook runs while the instance still counts as active and before its token is cancelled,
    // the reverse of the order in EnableBehaviour.
    OnBehaviourDisabled();
    _behaviourCts.Cancel();
    _isActive = false;
    if (setDesiredState) _desiredState = false;
}

void SortByPriority(ModuleInstances& instances) {
    // Highest first; equal priorities keep their order of creation, so 1, 3a, 3b becomes 3a, 3b,
    // 1.
    std::ranges::stable_sort(instances, std::greater(), [](const auto& instance) { return instance->Priority(); });
}

std::optional<AttributeValue> FindAttributeValue(const AttributeSet& set, const AttributeDefinition& attribute,
                                                 int level) {
    const IAttributeField* field = set.FindField(&attribute);
    // Nothing, rather than 0, tells the caller that the set lacks the attribute.
    return field ? std::optional(field->GetValue(level)) : std::nullopt;
}

}  // namespace Entities
