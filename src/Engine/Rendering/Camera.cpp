/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * Viewport points run from 0 to 1 across the view and screen points are in pixels; in both, z is
 * the depth along the camera's forward axis. The projection matrix and the conversions all take
 * the size of the view from HalfView, so what is drawn and what is computed agree. Conversions
 * copies the camera's state once, for converting many points without working it out again.
 */
#include "Engine/Rendering/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Graphics.h"
#include "Engine/Rendering/RenderTexture.h"
#include "Engine/Rendering/Screen.h"

namespace Engine {

REFLECT(Camera, Component) {
    FIELD(Orthographic);
    FIELD(FieldOfView);
    FIELD(OrthographicSize);
    FIELD(KeepWidthOfAspect);
    FIELD(NearClip);
    FIELD(FarClip);
    FIELD(Viewport);
    FIELD(CullingMask);
    FIELD(Depth);
    FIELD(Clear);
    FIELD(Background);
    FIELD(Sky);
    FIELD(Stars);
    FIELD(IsOverlay);
    FIELD(Stack);
    FIELD(TargetTexture);
}

namespace {
// Plain pointers in the order of enabling. OnDisable must run before a camera goes away, or its
// pointer would dangle here.
EngineLocal<std::vector<Camera*>> enabledCameras;

/// How much taller the view is made so that it keeps the width of the aspect the camera keeps: 1 at that aspect or
/// wider.
float StretchOf(const Camera& camera, float aspect) {
    // Keeping the width of aspect 2 on a square view gives 2: a half height of 5 becomes 10, and
    // the half width is 10, just as at aspect 2. A KeepWidthOfAspect of 0 never stretches.
    return std::max(1.0f, camera.KeepWidthOfAspect / aspect);
}

// FieldOfView is the full vertical angle in degrees, before any stretching.
float TanHalfViewOf(const Camera& camera) {
    return std::tan(camera.FieldOfView / 2 * Math::DEG_TO_RAD);
}

/// The half width and height of the view whose authored half height is `height`: the orthographic size, or a distance
/// times the tangent of half the field of view.
Vector2 HalfView(float height, float stretch, float aspect) {
    const float stretched = height * stretch;
    return {stretched * aspect, stretched};
}
}  // namespace

Camera::Camera() = default;
Camera::~Camera() = default;

// Returns a sorted copy, so a caller may enable or disable cameras while looping over it. Cameras
// of equal Depth stay in the order they were enabled.
std::vector<Camera*> Camera::All() {
    std::vector<Camera*> cameras = *enabledCameras;
    std::ranges::stable_sort(cameras, {}, &Camera::Depth);
    return cameras;
}

// The camera of lowest Depth that draws straight to the screen and is no overlay, or null when
// none is enabled.
Camera* Camera::Main() {
    for (Camera* camera : All()) {
        if (!camera->IsOverlay && !camera->TargetTexture) return camera;
    }
    return nullptr;
}

void Camera::OnEnable() {
    enabledCameras->push_back(this);
}

void Camera::OnDisable() {
    std::erase(*enabledCameras, this);
}

// Viewport holds fractions of the target: from 0.5 to 1 across 1920 pixels covers 960 to 1920.
Rect Camera::PixelRect() const {
    const Vector2 size = TargetTexture ? TargetTexture->Size() : Screen::Size();
    return Rect::FromMinMax(Viewport.Min() * size, Viewport.Max() * size);
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    // A set `_aspect` wins over the pixels. An empty rectangle counts as square, which avoids
    // dividing by zero.
    return _aspect.value_or(pixels.IsEmpty() ? 1 : pixels.width / pixels.height);
}

// Distance matters only in perspective: with a field of view of 90 degrees, a square view and no
// stretch, both halves are 10 at distance 10.
Vector2 Camera::HalfViewAt(float distance) const {
    const float aspect = Aspect();
    return HalfView(Orthographic ? OrthographicSize : distance * TanHalfViewOf(*this), StretchOf(*this, aspect),
                    aspect);
}

Matrix4 Camera::ViewMatrix() const {
    // The translation applies to a point first, then the inverse rotation. The owner's scale plays
    // no part.
    return glm::translate(glm::mat4_cast(Inverse(Owner().Rotation())), -Owner().Position());
}

Matrix4 Camera::ProjectionMatrix() const {
    // A frustum is given by its extents on the near plane, so the half view is taken at NearClip;
    // an orthographic one is the same at any depth. Both matrices are left-handed, with depth from
    // -1 to 1.
    const Vector2 half = HalfViewAt(NearClip);
    return Orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, NearClip, FarClip)
                        : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, NearClip, FarClip);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return Conversions(*this).WorldToViewportPoint(world);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return Conversions(*this).WorldToScreenPoint(world);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // Undoes WorldToViewportPoint: 0 to 1 becomes -1 to 1, then scales by the half view at that
    // depth. In perspective a z of 0 therefore gives the camera's own position, whatever x and y
    // are.
    const Vector3 local((Vector2(viewport) * 2.0f - 1.0f) * HalfViewAt(viewport.z), viewport.z);
    return Owner().Position() + Owner().Rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect pixels = PixelRect();
    return {pixels.Min() + Vector2(viewport) * pixels.Size(), viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect pixels = PixelRect();
    // With no pixels to divide by, the point falls on the viewport's origin and keeps its depth.
    if (pixels.IsEmpty()) return {0, 0, screen.z};
    return {(Vector2(screen) - pixels.Min()) / pixels.Size(), screen.z};
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    return Ray(Conversions(*this).ViewportPointToLine(viewport));
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    return Conversions(*this).ScreenPointToRay(screen);
}

// A snapshot: later changes to the camera do not reach it. Members are initialized in the order
// the class declares them, so `_rotation` must be declared before `_inverseRotation`, and
// `_aspect` before `_stretch`.
Camera::Conversions::Conversions(const Camera& camera)
    : _position(camera.Owner().Position()),
      _rotation(camera.Owner().Rotation()),
      _inverseRotation(Inverse(_rotation)),
      _pixels(camera.PixelRect()),
      _aspect(camera.Aspect()),
      _stretch(StretchOf(camera, _aspect)),
      _tanHalfView(TanHalfViewOf(camera)),
      _orthographicSize(camera.OrthographicSize),
      _nearClip(camera.NearClip),
      _orthographic(camera.Orthographic) {}

Vector2 Camera::Conversions::HalfViewAt(float distance) const {
    return HalfView(_orthographic ? _orthographicSize : distance * _tanHalfView, _stretch, _aspect);
}

Vector3 Camera::Conversions::WorldToViewportPoint(Vector3 world) const {
    const Vector3 local = _inverseRotation * (world - _position);
    const Vector2 half = HalfViewAt(local.z);
    // In perspective the view shrinks to nothing at the camera's own depth, so such a point is put
    // at the center instead of being divided by zero.
    if (half.x == 0 || half.y == 0) return {0.5f, 0.5f, local.z};
    // A point halfway from the center to the right edge gets x 0.75. Behind a perspective camera
    // the half view is negative and the point comes out mirrored, so callers should look at the
    // sign of z.
    return {Vector2(local) / half * 0.5f + 0.5f, local.z};
}

Vector3 Camera::Conversions::WorldToScreenPoint(Vector3 world) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    return {_pixels.Min() + Vector2(viewport) * _pixels.Size(), viewport.z};
}

Line Camera::Conversions::ScreenPointToLine(Vector2 screen) const {
    return ViewportPointToLine(_pixels.IsEmpty() ? Vector2() : (screen - _pixels.Min()) / _pixels.Size());
}

Line Camera::Conversions::ViewportPointToLine(Vector2 viewport) const {
    // How far the line moves sideways for each unit of depth. It is zero for an orthographic
    // camera, whose lines all run parallel to its forward axis.
    const Vector2 slope = _orthographic ? Vector2() : (viewport * 2.0f - 1.0f) * HalfViewAt(1);
    const Vector3 near((viewport * 2.0f - 1.0f) * HalfViewAt(_nearClip), _nearClip);
    // The line starts on the near plane. Its direction has a depth of 1 in camera space, so it is
    // generally longer than a unit vector.
    return {_position + _rotation * near, _rotation * Vector3(slope, 1)};
}

void Camera::Render() {
    // Does nothing for a camera without a target texture.
    if (TargetTexture) Graphics::RenderCamera(*this, *TargetTexture);
}

}  // namespace Engine
