/*
 * Collects a graphic's triangles in sections and can cut them down to a half-plane or a sector.
 * Use opens a section, and what is added next belongs to it. The cuts rebuild the vertices and
 * indices but leave Sections alone, so they come after the mesh is filled.
 */
#include "Engine/UI/UIMesh.h"

#include <cmath>

#include "Engine/Math/Math.h"

namespace Engine {

namespace {

UIVertex Between(const UIVertex& a, const UIVertex& b, float t) {
    return {glm::mix(a.Position, b.Position, t),
            Lerp(a.Tint, b.Tint, t),
            glm::mix(a.Uv, b.Uv, t),
            glm::mix(a.Channel1, b.Channel1, t),
            glm::mix(a.Channel2, b.Channel2, t),
            glm::mix(a.Channel3, b.Channel3, t)};
}

/// Points counter-clockwise from a ray at that angle.
Vector2 LeftOf(float degrees) {
    return {-std::sin(degrees * Math::DEG_TO_RAD), std::cos(degrees * Math::DEG_TO_RAD)};
}

}  // namespace

void UIMesh::Clear() {
    Vertices.clear();
    Indices.clear();
    Sections.assign(1, {});
}

void UIMesh::Use(UIShading shading, Texture* picture) {
    if (Sections.back().Shading == shading && Sections.back().Picture == picture) return;
    // A section that got no vertices is replaced, so switching twice in a row leaves no empty one.
    if (Sections.back().FirstVertex == Vertices.size()) Sections.pop_back();
    Sections.push_back({shading, picture, Vertices.size()});
}

void UIMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    Indices.insert(Indices.end(), {a, b, c});
}

void UIMesh::AddQuad(const Rect& rect, const Rect& uv, const UIVertex& pattern) {
    const auto first = static_cast<uint32_t>(Vertices.size());
    // Going around the rectangle in this order lets both triangles share the diagonal from the
    // first corner to the third.
    for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        UIVertex& vertex = Vertices.emplace_back(pattern);
        vertex.Position = rect.Min() + rect.Size() * corner;
        vertex.Uv = uv.Min() + uv.Size() * corner;
    }
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

// Clips each triangle by itself, so the results share no vertices with one another.
void UIMesh::KeepSide(Vector2 point, Vector2 normal) {
    const std::vector<UIVertex> vertices = std::exchange(Vertices, {});
    const std::vector<uint32_t> indices = std::exchange(Indices, {});
    for (size_t triangle = 0; triangle < indices.size(); triangle += 3) {
        const auto first = static_cast<uint32_t>(Vertices.size());
        for (size_t edge = 0; edge < 3; ++edge) {
            const UIVertex& from = vertices[indices[triangle + edge]];
            const UIVertex& to = vertices[indices[triangle + (edge + 1) % 3]];
            const float fromSide = Dot(from.Position - point, normal);
            const float toSide = Dot(to.Position - point, normal);
            if (fromSide > 0) Vertices.push_back(from);
            // The sides differ here, so the divisor is never zero. Distances of 3 and -1 put the
            // new corner 3/4 of the way along.
            if ((fromSide > 0) != (toSide > 0)) Vertices.push_back(Between(from, to, fromSide / (fromSide - toSide)));
        }
        // A cut triangle has three or four corners, and four make a fan of two. With nothing left
        // the loop adds none.
        for (uint32_t last = first + 2; last < Vertices.size(); ++last) AddTriangle(first, last - 1, last);
    }
}

void UIMesh::KeepSector(Vector2 center, float from, float sweep) {
    // Two lines cut out no more than half a turn, so a wider sector is the first half and the rest.
    UIMesh rest;
    // Copied before this mesh is cut. For 270 degrees from 0, the copy keeps 180 to 270 and this
    // mesh 0 to 180.
    if (sweep > 180) {
        rest = *this;
        rest.KeepSector(center, from + 180, sweep - 180);
    }
    KeepSide(center, LeftOf(from));
    if (sweep < 180) KeepSide(center, -LeftOf(from + sweep));

    // Shifted by the vertices already here, so the indices must be added before the vertices are.
    for (const uint32_t index : rest.Indices) Indices.push_back(index + static_cast<uint32_t>(Vertices.size()));
    Vertices.insert(Vertices.end(), rest.Vertices.begin(), rest.Vertices.end());
}

}  // namespace Engine
