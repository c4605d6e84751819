#pragma once

#include "Entities/Level/Units/IUnit.h"
#include "Korrin/Data/ADefinitionsProvider.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Entities {

class WorldUIHealthBarDisplay;

/// A rank of enemies: how their health shows, and how keen towers are to shoot them.
class EnemyClassDefinition final : public SavedDefinition {
    REFLECTED(EnemyClassDefinition);

public:
    /// The class of an enemy that was spawned without one.
    static Ref<EnemyClassDefinition> Default();

    const VisualPresetBundle& Visuals() const { return _Visuals; }
    HealthbarBehaviour GetHealthbarBehaviour() const { return _HealthbarBehaviour; }
    float TargetingPriority() const { return _TargetingPriority; }
    /// May be null.
    const Ref<WorldUIHealthBarDisplay>& HpBarTemplate() const { return _HpBarTemplate; }

private:
    VisualPresetBundle _Visuals;
    HealthbarBehaviour _HealthbarBehaviour = HealthbarBehaviour::VisibleIfDamaged;
    float _TargetingPriority = 1;
    Ref<WorldUIHealthBarDisplay> _HpBarTemplate;
};

/// Lists the classes of enemies, and names the default one.
class EnemyClassDefinitionsProvider final
    : public ADefinitionsProvider<EnemyClassDefinition, EnemyClassDefinitionsProvider> {
    REFLECTED(EnemyClassDefinitionsProvider);

public:
    const Ref<EnemyClassDefinition>& Default() const { return _DefaultDefinition; }

private:
    Ref<EnemyClassDefinition> _DefaultDefinition;
};

}  // namespace Entities
