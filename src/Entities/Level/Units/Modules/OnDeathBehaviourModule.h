#pragma once

#include "Entities/Level/Units/Modules/AUnitBehaviourModule.h"

namespace Entities {

/// Holds other modules back until the enemy dies.
class OnDeathBehaviourModule final : public AUnitBehaviourModule {
    REFLECTED(OnDeathBehaviourModule);

public:
    CreatedInstances CreateInstances(std::optional<bool> overrideStartEnabled) override;

private:
    std::vector<Ref<AUnitBehaviourModule>> _Behaviours;
};

/// Waits for one enemy's death.
class OnDeathBehaviourModuleInstance final : public AUnitBehaviourModuleInstance<OnDeathBehaviourModule> {
public:
    explicit OnDeathBehaviourModuleInstance(ModuleInstances nested) : _nested(std::move(nested)) {}

private:
    void OnBehaviourEnabled() override;
    void OnBehaviourDisabled() override;
    void OnDying();

    ModuleInstances _nested;
};

}  // namespace Entities
