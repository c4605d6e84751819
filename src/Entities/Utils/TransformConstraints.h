#pragma once

#include "Entities/Prelude.h"

namespace Entities {

/// Pins chosen axes of its object's local position and of its world rotation, after everything else has moved it.
class TransformConstraints final : public Component {
    REFLECTED(TransformConstraints);

    void OnLateUpdate() override;

    Vector3 _FrozenPosition{0};
    bool _FreezePosX = false;
    bool _FreezePosY = false;
    bool _FreezePosZ = false;
    Vector3 _FrozenRotation{0};  ///< Euler angles.
    bool _FreezeRotX = false;
    bool _FreezeRotY = false;
    bool _FreezeRotZ = false;
};

}  // namespace Entities
