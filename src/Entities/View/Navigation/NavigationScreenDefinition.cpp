/*
 * Decides whether a navigation screen can be entered.
 */
#include "Entities/View/Navigation/NavigationScreenDefinition.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(NavigationScreenDefinition, AssetScreenDefinition) {
    FIELD(_UnlockRequirement);
    FIELD(_LockedMessage);
}

bool NavigationScreenDefinition::IsUnlocked() const {
    // The scene is checked first; with a scene and no requirement, the screen is unlocked.
    return GetSceneAsset() && (!_UnlockRequirement || _UnlockRequirement->Evaluate());
}

}  // namespace Entities
