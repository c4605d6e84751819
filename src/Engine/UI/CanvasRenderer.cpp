// Draws the canvases of a pass. Every kind of graphic shares one shader, so a batch ends only when it runs out of
// texture units or meets a material. A frozen overlay is one picture.

#include <algorithm>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Graphics.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/RenderTexture.h"
#include "Engine/Rendering/Texture.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/CanvasWalk.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

namespace {

constexpr std::string_view SHADER = "Shaders/Interface";
constexpr size_t TEXTURE_UNITS = 4;
/// How far a glow, a shadow or an outline may reach beyond its graphic's rectangle and still be drawn under a mask.
constexpr float OVERHANG = 48;

/// The inputs of the shader.
struct GpuVertex {
    Vector3 Position;
    uint32_t Tint;
    uint32_t Fade;
    Vector2 Uv;
    Vector4 Channel1;
    Vector4 Channel2;
    Vector4 Channel3;
    Vector4 Clip;  ///< The vertex from the middle of the mask, and the mask's half size: 0 without one.
    Vector3 Mode;  ///< The shading, the texture unit or -1, and the radius of the mask's corners.
};

/// Triangles that take one draw call.
struct Batch {
    Material* Custom = nullptr;
    bool TestDepth = false;
    std::vector<Texture*> Textures;
    size_t FirstIndex = 0;
    size_t IndexCount = 0;
};

class CanvasRenderer {
public:
    void Draw(const std::vector<CanvasItem>& items, const RenderPass& pass) {
        if (!pass.Viewer) {
            std::vector<Canvas*> unpictured;
            for (const CanvasItem& item : items) {
                if (item.Root->IsFrozen() && !PictureOf(*item.Root, pass) && !std::ranges::count(unpictured, item.Root))
                    unpictured.push_back(item.Root);
            }
            for (Canvas* root : unpictured) TakePicture(*root, items, pass);
        }
        DrawItems(items, pass, true);
    }

private:
    /// What stands for a frozen overlay on a screen of the pass's size; null until it is drawn.
    static Texture* PictureOf(Canvas& root, const RenderPass& pass) {
        const Ref<RenderTexture>& picture = root.FrozenPicture();
        if (!root.IsFrozen() || root.Mode() != CanvasMode::Overlay || !picture) return nullptr;
        return Vector2(picture->Size()) == pass.PixelSize ? picture.Get() : nullptr;
    }

    /// The alpha of a group on the root's own object, which fades its picture.
    static float OwnAlpha(const Canvas& root) {
        const auto* group = root.Owner().GetComponent<CanvasGroup>();
        return group && group->IsActiveAndEnabled() ? group->Alpha() : 1;
    }

    /// Draws the overlay's graphics, as they would be without its own fade, into a picture of the screen's size.
    void TakePicture(Canvas& root, const std::vector<CanvasItem>& items, const RenderPass& pass) {
        // Fully faded, it shows nothing, and the picture waits until it shows again.
        const float alpha = OwnAlpha(root);
        if (root.Mode() != CanvasMode::Overlay || alpha <= 0) return;
        std::vector<CanvasItem> own;
        for (const CanvasItem& item : items) {
            if (item.Root != &root) continue;
            own.push_back(item);
            own.back().Alpha /= alpha;
        }
        const auto picture = New<RenderTexture>(Vector2Int(pass.PixelSize));
        {
            const Gpu::TargetScope scope(picture->Framebuffer(), picture->Area());
            Gpu::ClearColor(Color::CLEAR);
            DrawItems(own, pass, false);
        }
        root.FrozenPicture() = picture;
    }

    void DrawItems(const std::vector<CanvasItem>& items, const RenderPass& pass, bool frozenAsPictures) {
        _vertices.clear();
        _indices.clear();
        _batches.clear();
        std::vector<const Canvas*> pictured;
        for (const CanvasItem& item : items) {
            if (!pass.Mask.Contains(item.Layer)) continue;
            if (Texture* picture = frozenAsPictures ? PictureOf(*item.Root, pass) : nullptr) {
                if (std::ranges::count(pictured, item.Root) == 0) {
                    AddPicture(*item.Root, *picture, pass);
                    pictured.push_back(item.Root);
                }
            } else if (item.Alpha > 0 && item.SurvivesClip(OVERHANG)) {
                Add(item);
            }
        }
        if (_indices.empty()) return;
        _geometry.Upload(_vertices, _indices);
        for (const Batch& batch : _batches) Submit(batch, pass);
    }

    /// One quad over the whole screen, where the frozen overlay's first graphic would have been drawn.
    void AddPicture(const Canvas& root, Texture& picture, const RenderPass& pass) {
        const float alpha = OwnAlpha(root);
        if (alpha <= 0) return;
        const Matrix4 fromScreen = glm::inverse(pass.ViewProjection);
        const uint32_t fade = Color::WHITE.WithAlpha(alpha).ToRgba8();
        const Vector3 mode(static_cast<float>(UIShading::Picture), JoinBatch(nullptr, false, &picture), 0);
        const auto base = static_cast<uint32_t>(_vertices.size());
        for (const Vector2& corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
            const Vector4 at = fromScreen * Vector4(corner * 2.0f - 1.0f, 0, 1);
            _vertices.push_back({Vector3(at) / at.w, Color::WHITE.ToRgba8(), fade, corner, {}, {}, {}, {}, mode});
        }
        for (const uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(base + corner);
        _batches.back().IndexCount = _indices.size() - _batches.back().FirstIndex;
    }

    void Add(const CanvasItem& item) {
        const UIMesh& mesh = item.Shown->GetMesh();
        if (std::ranges::none_of(mesh.Vertices, [](const UIVertex& vertex) { return vertex.Tint.a > 0; })) return;

        const auto base = static_cast<uint32_t>(_vertices.size());
        AddVertices(item, mesh);
        auto index = mesh.Indices.begin();
        for (size_t i = 0; i < mesh.Sections.size(); ++i) {
            const UIMesh::Section& section = mesh.Sections[i];
            const size_t end = i + 1 < mesh.Sections.size() ? mesh.Sections[i + 1].FirstVertex : mesh.Vertices.size();
            const Vector3 mode(section.Shading, JoinBatch(item, section.Picture), item.Clip ? item.Clip->Radius : 0);
            for (size_t vertex = section.FirstVertex; vertex < end; ++vertex) _vertices[base + vertex].Mode = mode;
            for (; index != mesh.Indices.end() && *index < end; ++index) _indices.push_back(base + *index);
            _batches.back().IndexCount = _indices.size() - _batches.back().FirstIndex;
        }
    }

    void AddVertices(const CanvasItem& item, const UIMesh& mesh) {
        const Matrix4& toWorld = item.Shown->Owner().LocalToWorld();
        const Matrix4 toCanvas = item.Clip ? glm::inverse(item.Root->Owner().LocalToWorld()) * toWorld : Matrix4();
        const Color tint = item.Shown->Tint();
        const uint32_t fade = tint.WithAlpha(tint.a * item.Alpha).ToRgba8();
        for (const UIVertex& vertex : mesh.Vertices) {
            const Vector4 local(vertex.Position, 0, 1);
            Vector4 clip;
            if (item.Clip) clip = {Vector2(toCanvas * local) - item.Clip->Area.Center(), item.Clip->Area.Size() / 2.0f};
            _vertices.push_back({toWorld * local,
                                 vertex.Tint.ToRgba8(),
                                 fade,
                                 vertex.Uv,
                                 vertex.Channel1,
                                 vertex.Channel2,
                                 vertex.Channel3,
                                 clip,
                                 {}});
        }
    }

    /// Makes the last batch one that can draw the item, and gives the texture's unit in it.
    int JoinBatch(const CanvasItem& item, Texture* texture) {
        // Models may stand in front of a camera's canvas, but nothing hides a health bar.
        const bool testDepth = item.Root->Mode() == CanvasMode::Camera && item.Root->WorldCamera();
        return JoinBatch(item.Shown->GetMaterial().Get(), testDepth, texture);
    }

    int JoinBatch(Material* custom, bool testDepth, Texture* texture) {
        const auto suits = [&](const Batch& batch) {
            return batch.Custom == custom && batch.TestDepth == testDepth &&
                   (!texture || batch.Textures.size() < TEXTURE_UNITS || std::ranges::count(batch.Textures, texture));
        };
        if (_batches.empty() || !suits(_batches.back())) _batches.push_back({custom, testDepth, {}, _indices.size()});
        if (!texture) return -1;

        std::vector<Texture*>& textures = _batches.back().Textures;
        const auto unit = static_cast<size_t>(std::ranges::find(textures, texture) - textures.begin());
        if (unit == textures.size()) textures.push_back(texture);
        return static_cast<int>(unit);
    }

    void Submit(const Batch& batch, const RenderPass& pass) {
        const Material* custom = batch.Custom;
        Shader& shader = custom ? custom->Use(SHADER) : Shader::Use(SHADER);
        shader.Set("uViewProjection", pass.ViewProjection);
        shader.Set("uTint", custom ? custom->Tint : Color::WHITE);
        shader.Set("Saturation", custom ? custom->Floats.GetOr("Saturation", 1) : 1.0f);
        shader.Set("uAdditive", custom && custom->Blend == BlendMode::Additive ? 1.0f : 0.0f);
        for (size_t unit = 0; unit < TEXTURE_UNITS; ++unit) {
            Texture& texture = unit < batch.Textures.size() ? *batch.Textures[unit] : Texture::White();
            shader.Set(fmt::format("uTexture{}", unit), texture, static_cast<int>(unit));
        }
        _geometry.Draw({.TestDepth = batch.TestDepth}, batch.FirstIndex, batch.IndexCount);
    }

    using enum Gpu::Attribute;
    Gpu::Geometry _geometry{{Float3, Rgba8, Rgba8, Float2, Float4, Float4, Float4, Float4, Float3}};
    std::vector<GpuVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Batch> _batches;
};

EngineLocal<CanvasRenderer> renderer;

/// The world canvases that a camera sees, the furthest first.
std::vector<Canvas*> WorldCanvases(const RenderPass& pass) {
    std::vector<Canvas*> seen;
    for (Canvas* root : Canvas::Roots()) {
        if (root->Mode() == CanvasMode::World && pass.Mask.Contains(root->Owner().Layer())) seen.push_back(root);
    }
    const Vector3 forward = pass.Viewer->Owner().Forward();
    std::ranges::stable_sort(seen, {}, [&](Canvas* root) { return -Dot(root->Owner().Position(), forward); });
    return seen;
}

void DrawCanvases(const RenderPass& pass) {
    if (Canvas::Roots().empty()) return;
    if (pass.Viewer) renderer->Draw(CanvasWalk::Collect(WorldCanvases(pass)), pass);

    std::vector<Canvas*> onScreen;
    for (Canvas* root : Canvas::Roots()) {
        if (root->Mode() != CanvasMode::World && root->EventCamera() == pass.Viewer) onScreen.push_back(root);
    }
    renderer->Draw(CanvasWalk::Collect(onScreen), pass);
}

const DrawHook drawHook{50, &DrawCanvases};

}  // namespace

}  // namespace Engine
