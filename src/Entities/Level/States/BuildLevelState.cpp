/*
 * Registers the build state's three buttons and two toggles for reflection, with none of them
 * marked as required.
 */
#include "Entities/Level/States/BuildLevelState.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(BuildLevelState, ALevelState) {
    FIELD(_BattleButton);
    FIELD(_RerollButton);
    FIELD(_StoreCardButton);
    FIELD(_RerollToggle);
    FIELD(_StoreCardToggle);
}

}  // namespace Entities
