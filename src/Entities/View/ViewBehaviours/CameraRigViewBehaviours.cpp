#include "Entities/View/ViewBehaviours/CameraRigViewBehaviours.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {
inline namespace ViewBehaviours {

REFLECT(CameraBrainViewBehaviour, AViewBehaviour) {}
REFLECT(VirtualCameraViewBehaviour, AViewBehaviour) {}

}  // namespace ViewBehaviours
}  // namespace Entities
