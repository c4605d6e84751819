#pragma once

#include <span>
#include <vector>

#include "Engine/Rendering/Effect.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/Sprite.h"

namespace Engine {

/// Where a pass is seen from.
struct Viewpoint {
    Vector3 Position;
    Quaternion Rotation;
    bool Orthographic = false;
};

/// One point along a line that faces the viewer.
struct RibbonPoint {
    Vector3 Position;
    float Width = 0;
    Color Tint;
};

/// What the renderers want drawn in one pass, gathered into as few draw calls as their order allows: solid meshes,
/// then by sorting order shadows, meshes that blend, effects that cover, effects that add light, and overlays.
class DrawList {
public:
    explicit DrawList(const Viewpoint& viewpoint);

    const Vector3& ViewRight() const { return _right; }
    const Vector3& ViewUp() const { return _up; }
    /// Of unit length.
    Vector3 TowardsViewer(const Vector3& from) const;

    /// With the glows and shadows that are part of the mesh, unless `withDecals` is false. `part` is one sub-mesh,
    /// drawn alone; without one the whole mesh draws.
    void AddMesh(Mesh& mesh, const Material& material, const MeshInstance& instance, int order,
                 std::optional<size_t> part = std::nullopt, bool withDecals = true);
    void AddQuad(const EffectQuad& quad, Color color, const EffectStyle& style);
    void AddSprite(const EffectQuad& quad, Color color, const EffectStyle& style, Sprite& sprite);
    /// `corners` are those of triangles, 0..1 across the sprite.
    void AddSpritePart(const EffectQuad& quad, std::span<const Vector2> corners, Color color, const EffectStyle& style,
                       Sprite& sprite);
    /// Marks where the sprite's alpha reaches `cutoff`, before anything else of the pass draws, for the sprites that
    /// show only inside masks or only outside them.
    void AddMask(const EffectQuad& quad, Sprite& sprite, float cutoff);
    /// Faces the viewer, from in front of whatever it surrounds.
    void AddHalo(const Vector3& center, float size, Color color, const EffectStyle& style);
    void AddRibbon(std::span<const RibbonPoint> points, const EffectStyle& style);

    /// The box around the meshes and the bulk of their decals, along the viewer's axes; nothing when there are none.
    std::optional<Bounds> MeshBoundsInView() const;
    void Draw(const Matrix4& viewProjection, const Lighting& lighting) const;
    /// Draws onto a clear square, in the studio's light, and reads that back.
    Bitmap Photograph(int pixels, const Matrix4& viewProjection) const;

private:
    enum class Stage { Mask, Solid, Shadow, BlendedMesh, Covering, Adding, Overlay };

    struct EffectVertex {
        Vector3 Position;
        Vector2 Uv;
        uint32_t Rgba;
        Vector3 Style;
    };

    /// What has to be equal for two things to share a draw call.
    struct BatchKey {
        int Order = 0;
        Stage Turn = Stage::Solid;
        Mesh* Model = nullptr;
        const Material* Surface = nullptr;
        bool Mirrored = false;
        Texture* Page = nullptr;
        std::optional<size_t> Part;  ///< Of the model: one sub-mesh, or all.
        SpriteMaskInteraction Masking = SpriteMaskInteraction::None;
        float Cutoff = 0;  ///< Of a mask.

        bool operator==(const BatchKey&) const = default;
    };

    struct Batch {
        BatchKey Key;
        std::vector<MeshInstance> Instances;
        std::vector<EffectVertex> Vertices;
        std::vector<uint32_t> Indices;
    };

    Batch& BatchFor(const BatchKey& key);
    Batch& EffectBatch(const EffectStyle& style, Texture* page);
    void AddDecal(const MeshDecal& decal, const MeshInstance& instance, int order);
    static void AppendQuad(Batch& batch, const EffectQuad& quad, const Rect& uv, Color color, const EffectStyle& style);
    static void JoinLastEdges(Batch& batch);
    static Shader& UseShaderOf(const Batch& batch);
    static Gpu::StencilUse StencilOf(const BatchKey& key);
    static void Issue(const Batch& batch);

    Viewpoint _viewpoint;
    Vector3 _right;
    Vector3 _up;
    Vector3 _forward;
    std::vector<Batch> _batches;
};

}  // namespace Engine
