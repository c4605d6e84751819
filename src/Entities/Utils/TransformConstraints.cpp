/*
 * Overwrites the frozen axes with their authored values in each late update, and hands the other
 * axes back as it read them.
 */
#include "Entities/Utils/TransformConstraints.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(TransformConstraints, Component) {
    FIELD(_FrozenPosition);
    FIELD(_FreezePosX);
    FIELD(_FreezePosY);
    FIELD(_FreezePosZ);
    FIELD(_FrozenRotation);
    FIELD(_FreezeRotX);
    FIELD(_FreezeRotY);
    FIELD(_FreezeRotZ);
}

namespace {

// With only y frozen, a free (1, 2, 3) and a frozen (0, 5, 0) give (1, 5, 3).
Vector3 Pin(Vector3 free, Vector3 frozen, bool x, bool y, bool z) {
    return {x ? frozen.x : free.x, y ? frozen.y : free.y, z ? frozen.z : free.z};
}

}  // namespace

void TransformConstraints::OnLateUpdate() {
    SceneObject& object = Owner();
    object.SetLocalPosition(Pin(object.LocalPosition(), _FrozenPosition, _FreezePosX, _FreezePosY, _FreezePosZ));
    // Without a frozen angle, the rotation is spared the conversion to Euler angles and back.
    if (!_FreezeRotX && !_FreezeRotY && !_FreezeRotZ) return;
    const Vector3 angles = ToEuler(object.Rotation());
    object.SetRotation(FromEuler(Pin(angles, _FrozenRotation, _FreezeRotX, _FreezeRotY, _FreezeRotZ)));
}

}  // namespace Entities
