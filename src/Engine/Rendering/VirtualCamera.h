#pragma once

#include <span>

#include "Engine/Scene/Component.h"

namespace Engine {

/// A place that a camera may be put: its object's position and rotation, and a lens. A CameraBrain puts its camera at
/// the live one of highest priority.
class VirtualCamera final : public Component {
    REFLECTED(VirtualCamera);

public:
    /// Those that are enabled, in the order in which they were.
    static std::span<VirtualCamera* const> Live();

    int Priority = 10;           ///< The higher wins; of equals, the one enabled last.
    float FieldOfView = 60;      ///< Vertical, for a perspective camera.
    float OrthographicSize = 5;  ///< Half the height, for an orthographic one.

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
