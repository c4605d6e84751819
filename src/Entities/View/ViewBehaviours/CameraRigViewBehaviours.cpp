/*
 * Registers the two camera behaviours with reflection. Each carries an attribute naming the
 * component type it switches, the camera brain or the virtual camera, as required beside it.
 */
#include "Entities/View/ViewBehaviours/CameraRigViewBehaviours.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Authoring/FieldAnnotations.h"

namespace Entities {
inline namespace ViewBehaviours {

REFLECT(CameraBrainViewBehaviour, AViewBehaviour) {
    type.With(RequiredAttachedViewBehaviourAttribute(TypeOf<CameraBrain>()));
}
REFLECT(VirtualCameraViewBehaviour, AViewBehaviour) {
    type.With(RequiredAttachedViewBehaviourAttribute(TypeOf<VirtualCamera>()));
}

}  // namespace ViewBehaviours
}  // namespace Entities
