#pragma once

#include <filesystem>
#include <functional>

#include "Engine/Rendering/Bitmap.h"
#include "Engine/Rendering/Gpu.h"
#include "Engine/Scene/Layers.h"

namespace Engine {

class Camera;
class Material;
class RenderTexture;

/// One camera's turn to draw, or the overlay's, which comes after every camera.
struct RenderPass {
    const Camera* Viewer = nullptr;  ///< Null for the overlay.
    Matrix4 ViewProjection;          ///< From the world; for the overlay, from screen pixels.
    LayerMask Mask = LayerMask::Everything();
    Vector2 PixelSize;
};

/// Lets a module draw at the end of every pass, over the meshes and effects and with their depth still there.
/// Declare one at file scope: `const DrawHook hook{10, &DrawCanvases};` The lower order draws first.
struct DrawHook {
    DrawHook(int order, void (*draw)(const RenderPass&));

    static void Run(const RenderPass& pass);
};

/// Draws frames. Nothing is drawn, and no context is needed, until the driver of the application asks.
namespace Graphics {

/// For a window, after each new Application: its OpenGL ES 3 context is current, and outlives the application.
/// From now on every frame is drawn to its default framebuffer (which needs no depth or samples), then `present` runs.
void DrawEveryFrame(std::function<void()> present);
/// For a driver without a window that takes screenshots: Camera::Render and Blur, which otherwise do nothing, draw.
void AllowDrawingOnDemand();
bool DrawsOnDemand();

/// Draws the screen as it stands and reads it back, in an offscreen context if there is no other. Throws on failure.
Bitmap Capture();
void SaveScreenshot(const std::filesystem::path& file);
/// What the last frame took.
Gpu::Statistics LastFrame();

/// Draws a camera and its stack; see Camera::Render.
void RenderCamera(const Camera& camera, RenderTexture& target);
/// Blurs in place. Iteration i reaches about `radius` times i + 1 pixels. A material's shader (Shaders/Blur if it has
/// none) draws each one-way pass from `uTexture` with the reach `uReach`, in texture coordinates.
void Blur(RenderTexture& texture, int iterations, float radius, const Material* material = nullptr);

}  // namespace Graphics

}  // namespace Engine
