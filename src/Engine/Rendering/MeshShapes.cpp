/*
 * Builds basic shapes as plain lists of corners, three to a triangle, mostly within a unit cube
 * around the origin. Most round shapes are a profile made by Arc and swept around the y axis by
 * Turned; Extruded gives a polygon walls and caps, and Ball splits an icosahedron. Corners are
 * repeated rather than shared, and some triangles at tips and poles have no area, so callers must
 * cope with those.
 */
#include "Engine/Rendering/MeshShapes.h"

#include <algorithm>

#include "Engine/Math/Math.h"

namespace Engine::MeshShapes {

namespace {

constexpr int MOST_SUBDIVISIONS = 4;

void AddQuad(Corners& corners, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    corners.insert(corners.end(), {a, b, c, a, c, d});
}

/// Points on a circle around `center`, with angles measured up from the horizontal.
std::vector<Vector2> Arc(Vector2 center, Vector2 radii, float fromDegrees, float toDegrees, int steps) {
    std::vector<Vector2> points;
    for (int i = 0; i <= steps; ++i) {
        // Both ends are included: -90 to 90 in 4 steps gives 5 points, 45 degrees apart.
        const float angle = Math::Lerp(fromDegrees, toDegrees, static_cast<float>(i) / steps) * Math::DEG_TO_RAD;
        points.push_back(center + radii * Vector2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

/// Positive when the way from a over b to c turns counter-clockwise.
float Turning(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool IsEar(const std::vector<Vector2>& polygon, Vector2 a, Vector2 b, Vector2 c) {
    // A straight corner counts as an ear too, so surplus points along an edge get cut away. Points
    // are compared by value, so a duplicate of a, b or c does not block the cut.
    return Turning(a, b, c) >= 0 && std::ranges::none_of(polygon, [&](Vector2 p) {
               return p != a && p != b && p != c && Turning(a, b, p) >= 0 && Turning(b, c, p) >= 0 &&
                      Turning(c, a, p) >= 0;
           });
}

/// Cuts a counter-clockwise polygon into triangles, for both ends of its prism.
void AddCaps(Corners& corners, std::vector<Vector2> polygon) {
    // Each cut removes one point and starts again from the first, since it may have made ears of
    // corners that were passed over. A round without an ear ends the loop, so an outline that
    // crosses itself cannot hang it.
    for (size_t i = 0; polygon.size() >= 3 && i < polygon.size();) {
        const size_t count = polygon.size();
        const Vector2 a = polygon[(i + count - 1) % count], b = polygon[i], c = polygon[(i + 1) % count];
        if (!IsEar(polygon, a, b, c)) {
            ++i;
            continue;
        }
        // The second triangle runs in reverse order, so that the far end faces the other way.
        corners.insert(corners.end(), {{a, 0.5f}, {b, 0.5f}, {c, 0.5f}, {c, -0.5f}, {b, -0.5f}, {a, -0.5f}});
        polygon.erase(polygon.begin() + std::exchange(i, 0));
    }
}

Corners Icosahedron() {
    const auto ring = [](int i) {
        // Ten points, 36 degrees apart, zigzag between an upper and a lower ring. The modulo makes
        // point 10 exactly point 0. Dividing by twice the root of 5 puts each at 0.5 from the
        // centre, as far as the two poles.
        const float angle = i % 10 * Math::PI / 5;
        return Vector3(2 * std::sin(angle), i % 2 ? -1 : 1, 2 * std::cos(angle)) / (2 * std::sqrt(5.0f));
    };
    Corners corners;
    for (int i = 0; i < 10; i += 2) {
        AddQuad(corners, ring(i), ring(i + 1), ring(i + 2), Vectors::UP / 2.0f);
        AddQuad(corners, ring(i + 1), Vectors::DOWN / 2.0f, ring(i + 3), ring(i + 2));
    }
    return corners;
}

}  // namespace

Corners Turned(std::vector<Vector2> profile, int sides) {
    if (profile.empty()) return {};
    // An open profile is closed by running both ends to the axis: the cylinder's two points become
    // four, giving a bottom, a wall and a top. A single point becomes a disc with two faces. A
    // profile that ends where it began, like a torus's, needs no caps.
    if (!Approximately(profile.front(), profile.back()) || profile.size() == 1) {
        profile.insert(profile.begin(), {0, profile.front().y});
        profile.emplace_back(0, profile.back().y);
    }
    sides = std::max(sides, 3);
    const auto at = [sides](Vector2 point, int side) {
        // The half step turns flat sides towards the axes: 4 sides have corners at 45, 135, 225
        // and 315 degrees. The radius reaches to the corners, so the flats lie nearer, at about
        // 0.35 for a radius of 0.5.
        const float angle = (side % sides + 0.5f) * 2 * Math::PI / sides;
        return Vector3(point.x * std::sin(angle), point.y, point.x * std::cos(angle));
    };
    Corners corners;
    for (size_t i = 1; i < profile.size(); ++i) {
        const Vector2 low = profile[i - 1], high = profile[i];
        for (int side = 0; side < sides; ++side) {
            AddQuad(corners, at(low, side), at(low, side + 1), at(high, side + 1), at(high, side));
        }
    }
    return corners;
}

Corners Extruded(std::vector<Vector2> outline) {
    float area = 0;
    // Sums a fan of signed triangles, which also holds for concave outlines. A negative sum means
    // clockwise, and the walls and AddCaps need the opposite.
    for (size_t i = 2; i < outline.size(); ++i) area += Turning(outline[0], outline[i - 1], outline[i]);
    if (area < 0) std::ranges::reverse(outline);

    Corners corners;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        AddQuad(corners, {a, -0.5f}, {b, -0.5f}, {b, 0.5f}, {a, 0.5f});
    }
    AddCaps(corners, std::move(outline));
    return corners;
}

Corners Ball(int subdivisions) {
    const auto between = [](Vector3 a, Vector3 b) { return Normalized(a + b) / 2.0f; };
    Corners corners = Icosahedron();
    // Each level splits a triangle into four and pushes the new points out to radius 0.5. The
    // limit keeps a ball to 20 * 4^4 = 5120 faces.
    for (int level = 0; level < std::min(subdivisions, MOST_SUBDIVISIONS); ++level) {
        Corners finer;
        for (size_t i = 0; i < corners.size(); i += 3) {
            const Vector3 a = corners[i], b = corners[i + 1], c = corners[i + 2];
            const Vector3 ab = between(a, b), bc = between(b, c), ca = between(c, a);
            finer.insert(finer.end(), {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca});
        }
        corners = std::move(finer);
    }
    return corners;
}

Corners Sphere(int sides) {
    return Turned(Arc({0, 0}, {0.5f, 0.5f}, -90, 90, std::max(sides / 2, 2)), sides);
}

Corners Dome(int sides) {
    // A quarter of an ellipse, from the rim at height -0.5 to the tip at 0.5; Turned adds the flat
    // base.
    return Turned(Arc({0, -0.5f}, {0.5f, 1}, 0, 90, std::max(sides / 3, 2)), sides);
}

Corners Torus(int sides, float thickness) {
    // The tube's middle is set in by half its thickness, so the outer edge stays at 0.5: a
    // thickness of 0.15 spans radii from 0.35 to 0.5.
    return Turned(Arc({0.5f - thickness / 2, 0}, Vector2(thickness / 2), 0, 360, 6), sides);
}

Corners Plane(int cells) {
    cells = std::max(cells, 1);
    const auto at = [cells](float x, float z) { return Vector3(x / cells - 0.5f, 0, z / cells - 0.5f); };
    Corners corners;
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // Neighbouring cells are split along opposite diagonals, so the creases do not all run
            // one way.
            const Vector3 a = at(x, z), b = at(x, z + 1), c = at(x + 1, z + 1), d = at(x + 1, z);
            (x + z) % 2 ? AddQuad(corners, a, b, c, d) : AddQuad(corners, b, c, d, a);
        }
    }
    return corners;
}

}  // namespace Engine::MeshShapes
