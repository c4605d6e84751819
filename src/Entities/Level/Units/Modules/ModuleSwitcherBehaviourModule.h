#pragma once

#include "Entities/Level/Units/Modules/AUnitBehaviourModule.h"

namespace Entities {

class AModuleSwitcherCondition;

/// Runs one of two groups of modules, as a condition says.
class ModuleSwitcherBehaviourModule final : public AUnitBehaviourModule {
    REFLECTED(ModuleSwitcherBehaviourModule);

public:
    CreatedInstances CreateInstances(std::optional<bool> overrideStartEnabled) override;
    const AModuleSwitcherCondition& Condition() const { return *_Condition; }

private:
    Ref<AModuleSwitcherCondition> _Condition;
    std::vector<Ref<AUnitBehaviourModule>> _ActiveBehavioursIfTrue;
    std::vector<Ref<AUnitBehaviourModule>> _ActiveBehavioursIfFalse;
};

/// One enemy's switch. The enemy runs the instances of both groups; this only turns them on and off.
class ModuleSwitcherUnitBehaviourModuleInstance final
    : public AUnitBehaviourModuleInstance<ModuleSwitcherBehaviourModule> {
public:
    ModuleSwitcherUnitBehaviourModuleInstance(ModuleInstances ifTrue, ModuleInstances ifFalse)
        : _ifTrue(std::move(ifTrue)), _ifFalse(std::move(ifFalse)) {}

    void Initialize(EnemyController& controller, AUnitBehaviourModule& module,
                    AUnitControllerModuleData<>* data) override;
    Task<> Behaviour(EnemyController& enemy, const CancellationToken& token) override;

    std::optional<bool> LastResult() const { return _lastResult; }
    /// The seconds for which it has been running.
    float ActiveTime() const { return _activeTime; }

    const ModuleInstances& ActiveBehavioursIfTrue() const { return _ifTrue; }
    const ModuleInstances& ActiveBehavioursIfFalse() const { return _ifFalse; }
    /// Both groups, those for true first; joined on first use.
    const ModuleInstances& AllBehaviours() const;

    /// The first of that kind in either group, or null.
    template <class T>
    T* TryGetActiveBehaviour() const {
        for (const Ref<AUnitBehaviourModuleInstance<>>& instance : AllBehaviours()) {
            if (T* match = Cast<T>(instance.Get())) return match;
        }
        return nullptr;
    }

private:
    ModuleInstances _ifTrue;
    ModuleInstances _ifFalse;
    mutable std::optional<ModuleInstances> _allBehaviours;
    std::optional<bool> _lastResult;
    float _activeTime = 0;
};

}  // namespace Entities
