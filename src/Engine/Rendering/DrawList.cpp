#include "Engine/Rendering/DrawList.h"

#include <algorithm>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Rendering/RenderTexture.h"

namespace Engine {

namespace {

/// The coordinates in which the shader draws its shapes.
constexpr Rect SHAPE_UV{-1, -1, 2, 2};

struct EffectBuffer {
    using enum Gpu::Attribute;
    Gpu::Geometry Geometry{{Float3, Float2, Rgba8, Float3}};
};

EngineLocal<EffectBuffer> effectBuffer;

Vector3 Packed(const EffectStyle& style) {
    return {static_cast<float>(style.Shape), style.Additive, style.Core};
}

/// The box around the part of a decal that is plain to see.
Bounds BulkOf(const MeshDecal& decal) {
    constexpr float SHARE = 0.55f;
    if (decal.Kind == DecalKind::Glow) return {decal.Center, Vector3(Magnitude(decal.Right) * SHARE)};
    return {decal.Center, glm::sqrt(decal.Right * decal.Right + decal.Forward * decal.Forward) * SHARE};
}

}  // namespace

DrawList::DrawList(const Viewpoint& viewpoint)
    : _viewpoint(viewpoint),
      _right(viewpoint.Rotation * Vectors::RIGHT),
      _up(viewpoint.Rotation * Vectors::UP),
      _forward(viewpoint.Rotation * Vectors::FORWARD) {}

Vector3 DrawList::TowardsViewer(const Vector3& from) const {
    return _viewpoint.Orthographic ? -_forward : Normalized(_viewpoint.Position - from);
}

DrawList::Batch& DrawList::BatchFor(const BatchKey& key) {
    // A pass has a few dozen batches at most.
    for (Batch& batch : _batches) {
        if (batch.Key == key) return batch;
    }
    return _batches.emplace_back(key);
}

DrawList::Batch& DrawList::EffectBatch(const EffectStyle& style, Texture* page) {
    const Stage turn = style.Additive > 0.5f ? Stage::Adding : Stage::Covering;
    return BatchFor({.Order = style.Order,
                     .Turn = style.Shape == EffectShape::Shadow ? Stage::Shadow : turn,
                     .Page = page,
                     .Masking = style.Mask});
}

void DrawList::AddMesh(Mesh& mesh, const Material& material, const MeshInstance& instance, int order,
                       std::optional<size_t> part, bool withDecals) {
    if (instance.Opacity() <= 0) return;
    const bool blends = material.Blend != BlendMode::Opaque || instance.Opacity() < 1 || material.Overlay;
    const bool mirrored = glm::determinant(glm::mat3(instance.ToWorld)) < 0;
    const BatchKey key{.Order = blends ? order : std::numeric_limits<int>::min(),
                       .Turn = material.Overlay ? Stage::Overlay
                               : blends         ? Stage::BlendedMesh
                                                : Stage::Solid,
                       .Model = &mesh,
                       .Surface = &material,
                       .Mirrored = mirrored,
                       .Part = part};
    BatchFor(key).Instances.push_back(instance);
    if (!withDecals) return;
    for (const MeshDecal& decal : mesh.Data().Decals) AddDecal(decal, instance, order);
}

void DrawList::AddDecal(const MeshDecal& decal, const MeshInstance& instance, int order) {
    const MeshDecal placed = decal.Transformed(instance.ToWorld);
    const Color color = (decal.Tint * instance.Tint).WithAlpha(decal.Tint.a * instance.Opacity());
    const EffectQuad flat{placed.Center, placed.Right, placed.Forward};
    switch (decal.Kind) {
        case DecalKind::Glow: return AddHalo(placed.Center, 2 * Magnitude(placed.Right), color, {.Order = order});
        case DecalKind::Pool: return AddQuad(flat, color, {.Order = order});
        case DecalKind::Shadow: return AddQuad(flat, color, {EffectShape::Shadow, 0, 0, order});
    }
}

void DrawList::AddQuad(const EffectQuad& quad, Color color, const EffectStyle& style) {
    if (color.a > 0) AppendQuad(EffectBatch(style, nullptr), quad, SHAPE_UV, color, style);
}

void DrawList::AddSprite(const EffectQuad& quad, Color color, const EffectStyle& style, Sprite& sprite) {
    const SpriteRegion& region = sprite.Region();
    const EffectStyle pictured{EffectShape::Picture, style.Additive, 0, style.Order, style.Mask};
    Batch& batch = EffectBatch(pictured, region.Page.Get());
    AppendQuad(batch, quad, region.Uv, color, pictured);
    if (sprite.CornerColors.size() != Sprite::CORNERS) return;
    auto vertex = batch.Vertices.end() - Sprite::CORNERS;
    for (const Color corner : sprite.CornerColors) (vertex++)->Rgba = (color * corner).ToRgba8();
}

void DrawList::AddSpritePart(const EffectQuad& quad, std::span<const Vector2> corners, Color color,
                             const EffectStyle& style, Sprite& sprite) {
    if (corners.empty()) return;
    const SpriteRegion& region = sprite.Region();
    const EffectStyle pictured{EffectShape::Picture, style.Additive, 0, style.Order, style.Mask};
    Batch& batch = EffectBatch(pictured, region.Page.Get());
    for (const Vector2& corner : corners) {
        const Vector3 position = quad.Center + quad.Right * (2 * corner.x - 1) + quad.Up * (2 * corner.y - 1);
        batch.Indices.push_back(batch.Vertices.size());
        batch.Vertices.push_back(
            {position, region.Uv.Min() + corner * region.Uv.Size(), color.ToRgba8(), Packed(pictured)});
    }
}

void DrawList::AddMask(const EffectQuad& quad, Sprite& sprite, float cutoff) {
    const SpriteRegion& region = sprite.Region();
    const EffectStyle pictured{.Shape = EffectShape::Picture, .Additive = 0};
    Batch& batch = BatchFor({.Order = std::numeric_limits<int>::min(),
                             .Turn = Stage::Mask,
                             .Page = region.Page.Get(),
                             .Cutoff = std::max(cutoff, 1e-3f)});
    AppendQuad(batch, quad, region.Uv, Color::WHITE, pictured);
}

void DrawList::AddHalo(const Vector3& center, float size, Color color, const EffectStyle& style) {
    float radius = size / 2;
    const float distance = Distance(center, _viewpoint.Position);
    const float pull = std::min(radius, distance / 2);
    if (!_viewpoint.Orthographic && distance > 0) radius *= 1 - pull / distance;
    AddQuad({center + TowardsViewer(center) * pull, _right * radius, _up * radius}, color, style);
}

void DrawList::AddRibbon(std::span<const RibbonPoint> points, const EffectStyle& style) {
    if (points.size() < 2) return;
    Batch& batch = EffectBatch(style, nullptr);
    const Vector3 packed = Packed(style);
    float widthsAlong = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const RibbonPoint& point = points[i];
        const Vector3& previous = points[i > 0 ? i - 1 : 0].Position;
        const Vector3& next = points[std::min(i + 1, points.size() - 1)].Position;
        const Vector3 side = Normalized(Cross(next - previous, TowardsViewer(point.Position))) * (point.Width / 2);
        if (points[0].Width > 0) widthsAlong += Distance(previous, point.Position) / points[0].Width;
        const uint32_t rgba = point.Tint.ToRgba8();
        batch.Vertices.push_back({point.Position - side, {widthsAlong, -1}, rgba, packed});
        batch.Vertices.push_back({point.Position + side, {widthsAlong, 1}, rgba, packed});
        if (i > 0) JoinLastEdges(batch);
    }
}

void DrawList::AppendQuad(Batch& batch, const EffectQuad& quad, const Rect& uv, Color color, const EffectStyle& style) {
    const uint32_t rgba = color.ToRgba8();
    const Vector3 packed = Packed(style);
    const Vector3 left = quad.Center - quad.Right;
    const Vector3 right = quad.Center + quad.Right;
    batch.Vertices.push_back({left - quad.Up, {uv.x, uv.y}, rgba, packed});
    batch.Vertices.push_back({left + quad.Up, {uv.x, uv.YMax()}, rgba, packed});
    batch.Vertices.push_back({right - quad.Up, {uv.XMax(), uv.y}, rgba, packed});
    batch.Vertices.push_back({right + quad.Up, {uv.XMax(), uv.YMax()}, rgba, packed});
    JoinLastEdges(batch);
}

void DrawList::JoinLastEdges(Batch& batch) {
    const uint32_t first = batch.Vertices.size() - 4;
    batch.Indices.insert(batch.Indices.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
}

std::optional<Bounds> DrawList::MeshBoundsInView() const {
    const Matrix4 toView = glm::mat4_cast(Inverse(_viewpoint.Rotation));
    std::optional<Bounds> bounds;
    const auto include = [&](const Bounds& box) {
        if (!bounds) bounds = box;
        bounds->Encapsulate(box);
    };
    for (const Batch& batch : _batches) {
        for (const MeshInstance& instance : batch.Instances) {
            const Matrix4 matrix = toView * instance.ToWorld;
            const MeshData& mesh = batch.Key.Model->Data();
            for (const Vector3& position : mesh.Positions) include({MultiplyPoint(matrix, position)});
            for (const MeshDecal& decal : mesh.Decals) include(BulkOf(decal.Transformed(matrix)));
        }
    }
    return bounds;
}

void DrawList::Draw(const Matrix4& viewProjection, const Lighting& lighting) const {
    std::vector<const Batch*> sorted;
    for (const Batch& batch : _batches) sorted.push_back(&batch);
    std::ranges::stable_sort(sorted, {},
                             [](const Batch* batch) { return std::pair(batch->Key.Order, batch->Key.Turn); });

    const Shader* prepared = nullptr;
    for (const Batch* batch : sorted) {
        Shader& shader = UseShaderOf(*batch);
        if (std::exchange(prepared, &shader) != &shader) {
            shader.Set("uViewProjection", viewProjection);
            shader.Set("uEye", _viewpoint.Position);
            lighting.Apply(shader);
        }
        Issue(*batch);
    }
}

Bitmap DrawList::Photograph(int pixels, const Matrix4& viewProjection) const {
    const Ref<RenderTexture> target = New<RenderTexture>(Vector2Int(pixels));
    const Gpu::TargetScope smooth(target->SmoothFramebuffer(), target->Area());
    Gpu::ClearColor(Color::CLEAR);
    Gpu::ClearDepth();
    Draw(viewProjection, Lighting::Studio(_viewpoint.Rotation));
    Gpu::TargetScope(target->Framebuffer(), target->Area()).CopyFrom(target->SmoothFramebuffer(), target->Area());
    return target->Read();
}

Gpu::StencilUse DrawList::StencilOf(const BatchKey& key) {
    if (key.Turn == Stage::Mask) return Gpu::StencilUse::Mark;
    switch (key.Masking) {
        case SpriteMaskInteraction::None: return Gpu::StencilUse::Off;
        case SpriteMaskInteraction::VisibleInsideMask: return Gpu::StencilUse::Inside;
        case SpriteMaskInteraction::VisibleOutsideMask: return Gpu::StencilUse::Outside;
    }
    return Gpu::StencilUse::Off;
}

Shader& DrawList::UseShaderOf(const Batch& batch) {
    if (batch.Key.Surface) return batch.Key.Surface->Use();
    Shader& shader = Shader::Use("Shaders/Effect");
    shader.Set("uTexture", batch.Key.Page ? *batch.Key.Page : Texture::White());
    shader.Set("uAlphaCutoff", batch.Key.Cutoff);
    return shader;
}

void DrawList::Issue(const Batch& batch) {
    const BatchKey& key = batch.Key;
    if (!key.Model) {
        effectBuffer->Geometry.Upload(batch.Vertices, batch.Indices);
        const Gpu::DrawState state{
            .Blend = key.Turn != Stage::Mask, .TestDepth = key.Turn != Stage::Mask, .Stencil = StencilOf(key)};
        return effectBuffer->Geometry.Draw(state, 0, batch.Indices.size());
    }
    // A solid mesh that is fading still hides its own far side.
    const Gpu::DrawState state{.Blend = key.Turn != Stage::Solid,
                               .TestDepth = key.Turn != Stage::Overlay,
                               .WriteDepth = key.Surface->Blend == BlendMode::Opaque && key.Turn != Stage::Overlay,
                               .CullBackFaces = !key.Surface->TwoSided && !key.Mirrored};
    key.Model->Draw(state, batch.Instances, key.Part);
}

}  // namespace Engine
