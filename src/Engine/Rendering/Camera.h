#pragma once

#include <optional>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Ray.h"
#include "Engine/Math/Rect.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Layers.h"

namespace Engine {

class RenderTexture;

/// What a camera wipes before it draws. Only one that wipes the background is multisampled.
enum class CameraClear { Background, Depth, Nothing };

/// Looks along its object's +z. Viewport positions run from 0 to 1 across its rectangle and screen positions are
/// pixels, both from the bottom left; their z is the distance in front of the camera.
class Camera final : public Component {
    REFLECTED(Camera);

public:
    Camera();
    ~Camera() override;

    /// The enabled cameras, lowest depth first.
    static std::vector<Camera*> All();
    /// The first of them that draws to the screen and is no overlay; may be null.
    static Camera* Main();

    bool Orthographic = false;
    float FieldOfView = 60;      ///< Vertical.
    float OrthographicSize = 5;  ///< Half the height.
    /// If positive, the aspect for which the two above are meant: a narrower picture sees as wide, and so higher.
    float KeepWidthOfAspect = 0;
    float NearClip = 0.3f;
    float FarClip = 300;
    Rect Viewport{0, 0, 1, 1};
    LayerMask CullingMask = LayerMask::Everything();
    float Depth = 0;  ///< A camera of greater depth draws later.

    CameraClear Clear = CameraClear::Background;
    Color Background = Color::BLACK;
    std::vector<Color> Sky;  ///< Up to eight colours, top to bottom, in place of the plain background.
    float Stars = 0;         ///< How bright the stars in the sky are, 0..1.

    /// An overlay draws only as part of another camera's stack, into that camera's picture, and wipes only depth.
    bool IsOverlay = false;
    std::vector<Weak<Camera>> Stack;
    Ref<RenderTexture> TargetTexture;  ///< Null: the screen.
    /// Moves the picture, in the camera's own axes, and leaves the conversions alone; for shaking.
    Vector3 ViewOffset;

    Rect PixelRect() const;
    float Aspect() const;
    /// Nothing: follow the picture's shape again.
    void SetAspect(std::optional<float> aspect) { _aspect = aspect; }
    /// What SetAspect was last given.
    std::optional<float> FixedAspect() const { return _aspect; }
    /// Half the width and height of what is seen at that distance.
    Vector2 HalfViewAt(float distance) const;
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    /// Starts on the near plane.
    Ray ViewportPointToRay(Vector2 viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const;

    /// The camera's conversions from the world to the screen and back along a ray, as they stand: for converting many
    /// points while the camera and the screen stay as they are. The camera's own conversions of those kinds use it.
    class Conversions {
    public:
        explicit Conversions(const Camera& camera);

        Vector2 HalfViewAt(float distance) const;
        Vector3 WorldToViewportPoint(Vector3 world) const;
        Vector3 WorldToScreenPoint(Vector3 world) const;
        Ray ScreenPointToRay(Vector2 screen) const { return Ray(ScreenPointToLine(screen)); }
        /// The ray's line, its direction as long as the conversion gives it: both are affine in the screen point.
        Line ScreenPointToLine(Vector2 screen) const;
        Line ViewportPointToLine(Vector2 viewport) const;

    private:
        Vector3 _position;
        Quaternion _rotation, _inverseRotation;
        Rect _pixels;
        float _aspect, _stretch, _tanHalfView, _orthographicSize, _nearClip;
        bool _orthographic;
    };

    /// Draws it and its stack into its target texture now, enabled or not; see Graphics::AllowDrawingOnDemand.
    void Render();

private:
    void OnEnable() override;
    void OnDisable() override;

    std::optional<float> _aspect;
};

}  // namespace Engine
