/*
 * Draws the cameras into their textures or an offscreen frame of the screen's size, then copies
 * that frame to the window. A frame step calls DrawToWindow, which does nothing until
 * DrawEveryFrame has supplied a present function; Capture also goes through DrawFrame but reads
 * the frame back. For each camera, renderers fill a draw list, the list is drawn with the camera's
 * lighting, and the registered hooks draw over it. One last run of the hooks serves the overlay.
 */
#include "Engine/Rendering/Graphics.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "Engine/Application/FrameStep.h"
#include "Engine/Assets/Settings.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Rendering/GraphicsSettings.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/RenderTexture.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Time/Time.h"

namespace Engine {

REFLECT(GraphicsSettings, Object) {
    FIELD(Samples);
    FIELD(Backdrop);
}

namespace {

constexpr size_t MOST_SKY_COLORS = 8;

struct State {
    std::function<void()> Present;
    bool OnDemand = false;
    Ref<RenderTexture> Frame;
    Gpu::Statistics LastFrame;
};

EngineLocal<State> state;

// A local static is built on first use, so a DrawHook at file scope elsewhere can register before
// this file's own statics exist. Hooks of equal order run as they registered.
std::multimap<int, void (*)(const RenderPass&)>& Hooks() {
    static std::multimap<int, void (*)(const RenderPass&)> hooks;
    return hooks;
}

void DrawBackground(const Camera& camera) {
    Gpu::ClearColor(camera.Background);
    if (camera.Sky.empty()) return;
    std::vector<Vector4> colors;
    for (const Color color : camera.Sky) colors.emplace_back(color.r, color.g, color.b, color.a);
    colors.resize(std::min(colors.size(), MOST_SKY_COLORS));

    Shader& shader = Shader::Use("Shaders/Sky");
    shader.Set("uColors", colors);
    shader.Set("uLastColor", colors.size() - 1.0f);
    shader.Set("uStars", camera.Stars);
    shader.Set("uAspect", camera.Aspect());
    shader.Set("uTime", static_cast<float>(Time::UnscaledTime()));
    Gpu::DrawFullscreen({.Blend = false});
}

void DrawPass(const Camera& camera, const Rect& viewport) {
    // Read from the right: into the camera's space, then shifted against ViewOffset, then
    // projected. So the offset runs along the camera's own axes, not the world's.
    const Matrix4 viewProjection =
        camera.ProjectionMatrix() * glm::translate(Matrix4(1), -camera.ViewOffset) * camera.ViewMatrix();
    DrawList list({camera.Owner().Position(), camera.Owner().Rotation(), camera.Orthographic});
    for (const Renderer* renderer : Renderer::All()) {
        if (!camera.CullingMask.Contains(renderer->Owner().Layer())) continue;
        Guarded([&] { renderer->Submit(list); }, renderer);
    }
    list.Draw(viewProjection, Lighting::Of(camera));
    DrawHook::Run({&camera, viewProjection, camera.CullingMask, viewport.Size()});
}

void DrawCamera(const Camera& camera, RenderTexture& target) {
    const Vector2 size = target.Size();
    // The camera's viewport is a fraction of the target: 0.5 to 1 across 1080 pixels becomes 540
    // to 1080.
    const Rect viewport = Rect::FromMinMax(camera.Viewport.Min() * size, camera.Viewport.Max() * size);
    if (viewport.IsEmpty()) return;

    const Gpu::TargetScope picture(target.Framebuffer(), viewport);
    if (camera.Clear == CameraClear::Background) {
        {
            const Gpu::TargetScope smooth(target.SmoothFramebuffer(), viewport);
            Gpu::ClearDepth();
            DrawBackground(camera);
            DrawPass(camera, viewport);
        }
        picture.CopyFrom(target.SmoothFramebuffer(), viewport);
        // The smooth scope has closed, so this clears the picture's own depth; a later camera that
        // keeps the depth then starts without any.
        Gpu::ClearDepth();
    } else {
        if (camera.Clear == CameraClear::Depth) Gpu::ClearDepth();
        DrawPass(camera, viewport);
    }

    // These draw in stack order inside this camera's viewport, whatever their own. Clearing the
    // depth first lets each cover all that came before it.
    for (const Weak<Camera>& overlay : camera.Stack) {
        if (!overlay || !overlay->IsActiveAndEnabled()) continue;
        Gpu::ClearDepth();
        DrawPass(*overlay, viewport);
    }
}

RenderTexture& DrawFrame() {
    Gpu::Stats() = {};
    if (!state->Frame || state->Frame->Size() != Screen::Size()) state->Frame = New<RenderTexture>(Screen::Size());
    RenderTexture& frame = *state->Frame;
    const Gpu::TargetScope scope(frame.Framebuffer(), frame.Area());
    Gpu::ClearColor(Settings::Get<GraphicsSettings>().Backdrop);

    // Textures come first, since the screen may show them.
    std::vector<Camera*> cameras = Camera::All();
    std::ranges::stable_partition(cameras, [](const Camera* camera) { return bool(camera->TargetTexture); });
    for (const Camera* camera : cameras) {
        if (!camera->IsOverlay) DrawCamera(*camera, camera->TargetTexture ? *camera->TargetTexture : frame);
    }

    const Vector2 size = frame.Size();
    Gpu::ClearDepth();
    // Maps pixels, counted from the lower left: on a frame of 1080 by 1920 the point (540, 960)
    // lands at the centre. Viewer stays null, which marks the overlay.
    DrawHook::Run({.ViewProjection = glm::orthoLH_NO(0.0f, size.x, 0.0f, size.y, -size.y, size.y), .PixelSize = size});
    state->LastFrame = Gpu::Stats();
    return frame;
}

void DrawToWindow() {
    if (!state->Present) return;
    Guarded([] {
        RenderTexture& frame = DrawFrame();
        const Gpu::TargetScope window(0, Rect::FromMinMax({}, Screen::Driver::WindowSize()));
        Gpu::ClearColor(Settings::Get<GraphicsSettings>().Backdrop);
        Rect area = frame.Area();
        // Only x moves; the size stays the frame's, so the copy is not scaled and the backdrop
        // cleared above shows beside it.
        area.x = Screen::Driver::ColumnOffset();
        Gpu::TargetScope(0, area).CopyFrom(frame.Framebuffer(), frame.Area());
    });
    state->Present();
}

const FrameStep drawStep{Phase::Draw, 100, &DrawToWindow};

// The two textures must differ, as OpenGL leaves reading the texture being drawn to undefined.
// Dividing by the size gives texture coordinates: 6 pixels across a width of 1080 become 6 / 1080.
void BlurAlong(Vector2 pixels, RenderTexture& from, RenderTexture& to, const Material* material) {
    const Gpu::TargetScope scope(to.Framebuffer(), to.Area());
    Shader& shader = material ? material->Use("Shaders/Blur") : Shader::Use("Shaders/Blur");
    shader.Set("uTexture", from);
    shader.Set("uReach", pixels / Vector2(from.Size()));
    Gpu::DrawFullscreen({.Blend = false});
}

}  // namespace

DrawHook::DrawHook(int order, void (*draw)(const RenderPass&)) {
    Hooks().emplace(order, draw);
}

void DrawHook::Run(const RenderPass& pass) {
    for (const auto& [order, draw] : Hooks()) Guarded([&] { draw(pass); });
}

void Graphics::DrawEveryFrame(std::function<void()> present) {
    Gpu::AdoptCurrentContext();
    state->Present = std::move(present);
    AllowDrawingOnDemand();
}

void Graphics::AllowDrawingOnDemand() {
    state->OnDemand = true;
}

bool Graphics::DrawsOnDemand() {
    return state->OnDemand;
}

// Draws a new frame instead of reading the last one, and does so even where drawing on demand was
// never allowed.
Bitmap Graphics::Capture() {
    return DrawFrame().Read();
}

void Graphics::SaveScreenshot(const std::filesystem::path& file) {
    Capture().SavePng(file);
}

Gpu::Statistics Graphics::LastFrame() {
    return state->LastFrame;
}

void Graphics::RenderCamera(const Camera& camera, RenderTexture& target) {
    if (DrawsOnDemand()) DrawCamera(camera, target);
}

void Graphics::Blur(RenderTexture& texture, int iterations, float radius, const Material* material) {
    if (!DrawsOnDemand()) return;
    const Ref<RenderTexture> between = New<RenderTexture>(texture.Size());
    // Counting from 1 gives the first iteration a reach: a radius of 2 makes 2, 4, then 6 pixels.
    // Each goes across into the spare texture and back along the other axis, so the result ends in
    // the caller's texture.
    for (int i = 1; i <= iterations; ++i) {
        BlurAlong({radius * i, 0}, texture, *between, material);
        BlurAlong({0, radius * i}, *between, texture, material);
    }
}

}  // namespace Engine
