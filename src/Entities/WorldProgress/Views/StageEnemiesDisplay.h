#pragma once

#include <vector>

#include "Engine/Scene/Component.h"
#include "Entities/Prelude.h"
#include "Korrin/CustomUI/AtomicDisplay.h"
#include "Korrin/CustomUI/DynamicObjectList.h"

namespace Entities {

class EnemyDefinition;

/// Shows one kind of enemy, through its child displays.
class EnemyDisplay final : public ParentAtomicDisplay {
    REFLECTED(EnemyDisplay);

public:
    void DisplayEnemy(EnemyDefinition* enemyDefinition);
    bool CanDisplay(Object* target) const override;
};

/// Lists the enemies of a stage.
class StageEnemiesDisplay final : public Component {
    REFLECTED(StageEnemiesDisplay);

public:
    void DisplayEnemies(const std::vector<Ref<EnemyDefinition>>& enemies);

private:
    Ref<EnemyDisplay> _EntryTemplate;
    Weak<SceneObject> _Parent;

    std::optional<DynamicObjectList<EnemyDisplay>> _enemyList;
};

}  // namespace Entities
