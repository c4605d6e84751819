#pragma once

#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Prelude.h"

namespace Entities {

class CellController;
class GridController;
class LevelSceneHandler;
class LevelStateController;
class RedadController;
class RedadFactory;
class RedadInstance;

/// Puts new towers on the grid, and rebuilds each tower that it spawned when its tier rises.
class TowersManager final : public Component {
    REFLECTED(TowersManager);

public:
    /// After the grid's.
    void Initialize(LevelSceneHandler& scene);
    void Terminate();

    /// On the first free cell, at tier 1; during a battle it starts at once. Logs an error and gives null if it cannot.
    RedadController* TrySpawnRedad(ARedadDefinition<>& definition);

private:
    RedadController* TryInstantiateRedadController(RedadInstance& instance, CellController& cell);
    /// Every cell that holds this instance gets a controller of its new tier.
    void OnRedadTierChanged(RedadInstance& instance);

    Weak<GridController> _grid;
    Weak<RedadFactory> _factory;
    Weak<LevelStateController> _stateController;
    std::vector<std::function<void()>> _terminateActions;  ///< In the order registered.
};

}  // namespace Entities
