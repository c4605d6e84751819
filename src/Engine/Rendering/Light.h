#pragma once

#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class Camera;
class Shader;

/// The light of a scene, shining along its object's +z, with its ambience and fog. A camera takes the one enabled
/// last on the layers that it sees.
class Light final : public Component {
    REFLECTED(Light);

public:
    Color Tint{0.62f, 0.56f, 0.5f};
    Color Ambient{0.56f, 0.56f, 0.72f};  ///< From above.
    Color Bounce{0.36f, 0.32f, 0.5f};    ///< From below.
    Color Rim{0.6f, 0.65f, 1, 0.3f};     ///< Its alpha is its strength.
    Color Fog = Color::CLEAR;            ///< Its alpha is the most that it hides.
    Vector2 FogRange{20, 60};            ///< Distances from the camera.

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Warms what is near it. A camera heeds the four enabled first, so keep them for scenery; a Glow is free.
class Lamp final : public Component {
    REFLECTED(Lamp);

public:
    Color Tint = Color::WHITE;
    float Intensity = 1;
    float Range = 5;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// All the light of one pass.
struct Lighting {
    static constexpr size_t MOST_LAMPS = 4;

    static Lighting Of(const Camera& camera);
    /// The default light, from over the left shoulder of a viewer.
    static Lighting Studio(const Quaternion& viewer);

    void Apply(Shader& shader) const;

    Ref<Light> Main;
    Vector3 Direction;
    std::vector<const Lamp*> Lamps;
};

}  // namespace Engine
