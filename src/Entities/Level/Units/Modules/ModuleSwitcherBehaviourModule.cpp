/*
 * Builds a switch over two groups of nested modules and flips it when its condition's answer
 * changes. Creation hands back the instances of both groups along with the switch's own, so the
 * enemy runs them all. Each step of the switch asks the condition, and a changed answer enables
 * one group and disables the other.
 */
#include "Entities/Level/Units/Modules/ModuleSwitcherBehaviourModule.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Units/Modules/ModuleSwitcherConditions.h"

namespace Entities {

REFLECT(ModuleSwitcherBehaviourModule, AUnitBehaviourModule) {
    FIELD(_Condition).Required();
    FIELD(_ActiveBehavioursIfTrue);
    FIELD(_ActiveBehavioursIfFalse);
}

CreatedInstances ModuleSwitcherBehaviourModule::CreateInstances(std::optional<bool> overrideStartEnabled) {
    CreatedInstances all;
    // No override is passed down, so nested modules begin by their authored StartEnabled until the
    // first step chooses.
    ModuleInstances ifTrue = CreateNested(_ActiveBehavioursIfTrue, std::nullopt, all);
    ModuleInstances ifFalse = CreateNested(_ActiveBehavioursIfFalse, std::nullopt, all);
    const auto own = New<ModuleSwitcherUnitBehaviourModuleInstance>(std::move(ifTrue), std::move(ifFalse));
    return Finish(own, overrideStartEnabled, std::move(all));
}

void ModuleSwitcherUnitBehaviourModuleInstance::Initialize(EnemyController& controller, AUnitBehaviourModule& module,
                                                           AUnitControllerModuleData<>* data) {
    AUnitBehaviourModuleInstance<ModuleSwitcherBehaviourModule>::Initialize(controller, module, data);
    SortByPriority(_ifTrue);
    SortByPriority(_ifFalse);
}

Task<> ModuleSwitcherUnitBehaviourModuleInstance::Behaviour(EnemyController& enemy, const CancellationToken&) {
    const bool result = BehaviourModule().Condition().Evaluate(enemy, *this);
    _activeTime += Time::FIXED_DELTA_TIME;
    // The last result starts empty, which equals neither true nor false, so the first step sets
    // both groups. After that, true followed by true returns here and leaves the instances alone.
    if (std::exchange(_lastResult, result) == result) return {};
    for (const auto& instance : result ? _ifTrue : _ifFalse) instance->EnableBehaviour(true);
    for (const auto& instance : result ? _ifFalse : _ifTrue) instance->DisableBehaviour(true);
    return {};
}

const ModuleInstances& ModuleSwitcherUnitBehaviourModuleInstance::AllBehaviours() const {
    if (!_allBehaviours) {
        _allBehaviours.emplace(_ifTrue);
        _allBehaviours->insert(_allBehaviours->end(), _ifFalse.begin(), _ifFalse.end());
    }
    return *_allBehaviours;
}

}  // namespace Entities
