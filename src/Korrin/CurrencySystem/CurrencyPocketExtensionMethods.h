#pragma once

#include "Korrin/CurrencySystem/CurrencyPocket.h"

namespace Engine {
class Camera;
}

namespace Korrin::CurrencyPocketExtensionMethods {

/// Flies in from where the camera sees the object.
void AnimateFromWorldPos(CurrencyPocketChangeEntry& update, const SceneObject& source, const Camera& camera,
                         float delay = 0);

inline void AnimateFromScreenPos(CurrencyPocketChangeEntry& update, Vector2 screenPosition, float delay = 0) {
    update.Animate(screenPosition, delay);
}

}  // namespace Korrin::CurrencyPocketExtensionMethods
