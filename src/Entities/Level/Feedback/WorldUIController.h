#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Core/Services/AService.h"

namespace Engine {
class PoolGroup;
}

namespace Entities {

class CellUnlockCostDisplay;
class EnemyClassDefinition;
class IDamageable;
class WorldUIComponent;
class WorldUIHealthBarDisplay;

/// Hands out the pooled displays that hang over things in the level. Its object fills a screen canvas.
class WorldUIController final : public AService<WorldUIController> {
    REFLECTED(WorldUIController);

public:
    /// The bar of that class, or of the default one; it goes back to the pool by itself.
    void ShowHpDisplay(IDamageable* damageable, SceneObject& toFollow, float scale, EnemyClassDefinition* spawnRank);
    CellUnlockCostDisplay& GetCellUnlockDisplay(SceneObject& toFollow, float scale);
    WorldUIComponent& GetWorldUIComponent(const WorldUIComponent& original, SceneObject& toFollow, float scale);

private:
    void TakeBack(Component& display);

    Ref<WorldUIHealthBarDisplay> _DefaultHealthBarDisplayTemplate;
    std::string _HealthBarTemplateID;  ///< Authored, and read by nothing: each class names its own bar.
    Ref<CellUnlockCostDisplay> _CellUnlockCostDisplayTemplate;
    Weak<PoolGroup> _Pools;
};

}  // namespace Entities
