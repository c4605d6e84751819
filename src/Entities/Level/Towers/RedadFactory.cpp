/*
 * Turns a RedadInstance into a live controller below this component's own object, and takes
 * controllers down by stopping them before their object is destroyed.
 */
#include "Entities/Level/Towers/RedadFactory.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/RedadController.h"

namespace Entities {

REFLECT(RedadFactory, Component) {}

RedadController* RedadFactory::CreateRedadController(RedadInstance& instance) {
    return instance.InstantiateController(Owner());
}

void RedadFactory::DestroyRedadController(RedadController& controller) {
    controller.DisableBehaviour();
    controller.Owner().Destroy();
}

}  // namespace Entities
