#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"

namespace Engine {

class Texture;

/// A corner of a graphic, in the graphic's own space.
struct UIVertex {
    Vector2 Position;
    Color Tint = Color::WHITE;
    Vector2 Uv;
    // Panels and glyphs describe themselves here; a picture leaves them to mesh effects and its material.
    Vector4 Channel1;
    Vector4 Channel2;
    Vector4 Channel3;
};

/// How the interface's shader colours a triangle.
enum class UIShading { Picture, Panel, Glow, Glyph };

/// The triangles of one graphic.
class UIMesh {
public:
    /// A stretch of the mesh that is shaded alike. Its triangles use its own vertices only.
    struct Section {
        UIShading Shading;
        Texture* Picture;  ///< The graphic keeps it alive. Null: plain white.
        size_t FirstVertex;
    };

    void Clear();
    /// Applies to what is added next.
    void Use(UIShading shading, Texture* picture = nullptr);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// The corners are `pattern` but for their position and texture coordinates.
    void AddQuad(const Rect& rect, const Rect& uv, const UIVertex& pattern);

    /// Keeps what lies on the side of a line that `normal` points to. For meshes of one section, like KeepSector.
    void KeepSide(Vector2 point, Vector2 normal);
    /// Keeps what a ray from `center` sweeps, counter-clockwise from +x; in degrees.
    void KeepSector(Vector2 center, float from, float sweep);

    std::vector<UIVertex> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<Section> Sections = std::vector<Section>(1);  ///< Never empty.
};

}  // namespace Engine
