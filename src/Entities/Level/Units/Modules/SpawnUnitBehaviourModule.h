#pragma once

#include "Entities/Level/Units/Modules/AUnitBehaviourModule.h"

namespace Entities {

/// Brings more enemies into the battle when it is enabled: once, or again after each cooldown.
class SpawnUnitBehaviourModule final : public AUnitBehaviourModule {
    REFLECTED(SpawnUnitBehaviourModule);

public:
    CreatedInstances CreateInstances(std::optional<bool> overrideStartEnabled) override;

private:
    friend class SpawnUnitBehaviourModuleInstance;

    Ref<EnemyDefinition> _UnitDefinition;
    int _UnitsToSpawn = 1;
    float _SpawnRadius = 1;
    bool _Reactivates = false;
    float _Cooldown = 2;
    bool _TweenSpawnPosition = true;  ///< They tumble out of their parent instead of appearing beside it.
    float _SpawnPositionTweenDuration = 0.5f;
};

/// One enemy's brood.
class SpawnUnitBehaviourModuleInstance final : public AUnitBehaviourModuleInstance<SpawnUnitBehaviourModule> {
    void OnBehaviourEnabled() override;
    Task<> SpawnRoutine(CancellationToken token);
    void SpawnUnit();
};

}  // namespace Entities
