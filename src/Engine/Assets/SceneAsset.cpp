/*
 * Registers the scene asset as a kind of Asset, with no reflected fields.
 */
#include "Engine/Assets/SceneAsset.h"

#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(SceneAsset, Asset) {}

}  // namespace Engine
