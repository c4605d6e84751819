/*
 * Registers the fields of an enemy class and its provider; Default() asks the provider on each
 * call, so it gives null while no default is set.
 */
#include "Entities/Level/Units/EnemyClassDefinition.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Feedback/WorldUIComponents.h"

namespace Entities {

REFLECT(EnemyClassDefinition, SavedDefinition) {
    FIELD(_Visuals);
    FIELD(_HealthbarBehaviour);
    FIELD(_TargetingPriority);
    FIELD(_HpBarTemplate);
}

REFLECT(EnemyClassDefinitionsProvider, ADefinitionsProvider<>) {
    FIELD(_DefaultDefinition);
}

Ref<EnemyClassDefinition> EnemyClassDefinition::Default() {
    return EnemyClassDefinitionsProvider::Instance()->Default();
}

}  // namespace Entities
