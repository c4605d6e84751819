#pragma once

#include <optional>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflected.h"
#include "Engine/Rendering/MeshData.h"

namespace Engine {

class Mesh;

/// Each fills a unit cube around the origin, with its axis along y; the flat ones face up.
enum class PartShape { None, Box, Ball, Sphere, Dome, Cylinder, Cone, Gem, Torus, Disc, Plane, Glow, Pool, Shadow };

enum class MirrorAxis { None, X, Y, Z };

/// One line of a model's recipe. Its steps apply in the order of the fields; docs/drawing.md has examples.
struct MeshPart {
    REFLECTED_STRUCT(MeshPart);

    // What it is: any of these.
    PartShape Shape = PartShape::None;
    std::vector<Vector2> Profile;  ///< [radius, height] from bottom to top, turned about y.
    std::vector<Vector2> Outline;  ///< [x, y] around a polygon, one unit thick along z.
    Ref<Mesh> Model;
    std::vector<MeshPart> Parts;
    int Sides = 8;            ///< Of anything turned.
    int Detail = 1;           ///< A ball has 20 faces at 0, 80 at 1, 320 at 2; a plane has this many cells a side.
    float Thickness = 0.15f;  ///< Of a torus.
    float Taper = 1;          ///< The top's width over the bottom's.

    // Its paint. Colours multiply those of a model or of parts.
    std::optional<Engine::Color> Color;
    std::optional<Engine::Color> Top;  ///< Blends from Color at the bottom to this.
    float Emission = 0;
    float Mottle = 0;  ///< How much each face's brightness strays.

    // Its place.
    Vector3 Size{1};
    Vector3 Jitter;  ///< How far each corner strays.
    Quaternion Turn;
    Vector3 At;

    // Its copies.
    int Repeat = 1;
    Vector3 Step;    ///< From one copy to the next.
    int Radial = 1;  ///< Copies around the y axis.
    MirrorAxis Mirror = MirrorAxis::None;
    Vector3 Scatter;  ///< How far each copy strays.
    float Vary = 0;   ///< How much each copy's size strays, as a fraction.
    float Spin = 0;   ///< How far each copy turns about y, either way.
    int Seed = 0;
};

/// Flat-shaded triangles, the same every time.
MeshData ComposeMesh(const std::vector<MeshPart>& parts);

}  // namespace Engine
