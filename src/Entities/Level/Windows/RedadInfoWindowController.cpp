/*
 * Passes the tower instance held by the window's context to the display, before the window opens.
 */
#include "Entities/Level/Windows/RedadInfoWindowController.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/RedadInstance.h"
#include "Entities/Loadout/Views/RedadDisplays.h"

namespace Entities {

REFLECT(RedadInfoWindowController, BaseWindowController) {
    FIELD(_RedadInstanceDisplay).Required();
}

void RedadInfoWindowController::PrepareToOpenWindow(RedadInfoWindowContext& context) {
    _RedadInstanceDisplay->SetRedad(context.GetRedadInstance());
}

}  // namespace Entities
