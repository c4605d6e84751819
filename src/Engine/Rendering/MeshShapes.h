#pragma once

#include <vector>

#include "Engine/Math/Vector.h"

/// The primitives of models, each as three corners a triangle, clockwise from outside.
namespace Engine::MeshShapes {

using Corners = std::vector<Vector3>;

/// [radius, height] from bottom to top, turned about y and closed at both ends. A flat side faces +z.
Corners Turned(std::vector<Vector2> profile, int sides);
/// A simple polygon in x and y, either way round, one unit thick along z.
Corners Extruded(std::vector<Vector2> outline);
Corners Ball(int subdivisions);
Corners Sphere(int sides);
Corners Dome(int sides);
Corners Torus(int sides, float thickness);
Corners Plane(int cells);

}  // namespace Engine::MeshShapes
