#include "Entities/View/Camera/LevelPositionTranslator.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"

namespace Entities {

REFLECT(LevelPositionTranslator, ASceneService) {
    FIELD(_Camera).Required();
}

Vector3 LevelPositionTranslator::WorldToScreen(const Vector3& position) const {
    return _Camera->WorldToScreenPoint(position);
}

}  // namespace Entities
