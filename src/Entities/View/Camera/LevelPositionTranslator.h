#pragma once

#include "Entities/View/Camera/CameraService.h"

namespace Entities {

/// On the level's camera: tells the interface where things in the battle appear.
class LevelPositionTranslator final : public ASceneService<LevelPositionTranslator> {
    REFLECTED(LevelPositionTranslator);

public:
    Vector3 WorldToScreen(const Vector3& position) const;

private:
    Weak<Camera> _Camera;
};

}  // namespace Entities
