#pragma once

#include "Engine/Rendering/VirtualCamera.h"

namespace Engine {

class Camera;

/// Puts the camera on its object where the live virtual camera of highest priority is, and gives it that one's lens,
/// after every update of the frame. It considers only virtual cameras on layers that the camera sees, so that two
/// brains can follow two rigs. With none live the camera stays where it was last put.
class CameraBrain final : public Component {
    REFLECTED(CameraBrain);

public:
    /// The one it follows; null when none is live.
    static VirtualCamera* Choose(const Camera& camera);
    VirtualCamera* ActiveVirtualCamera() const { return _active.Get(); }

private:
    void OnLateUpdate() override;
    void OnDisable() override { _active = nullptr; }

    Weak<VirtualCamera> _active;
};

}  // namespace Engine
