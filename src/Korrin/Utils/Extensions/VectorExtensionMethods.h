#pragma once

#include "Engine/Math/Math.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector.h"
#include "Korrin/Prelude.h"

namespace Korrin {

inline namespace Core {
inline namespace Utils {
/// One component of a vector.
enum class Dimension { x, y, z };
}  // namespace Utils
}  // namespace Core

/// Vectors with some of their components picked, replaced, shifted or limited, and a little geometry.
inline namespace Core {
inline namespace ExtensionMethods {
namespace VectorExtensionMethods {

// clang-format off
inline Vector2 xy(Vector3 v) { return {v.x, v.y}; }
inline Vector2 xz(Vector3 v) { return {v.x, v.z}; }
inline Vector2 yz(Vector3 v) { return {v.y, v.z}; }
inline Vector2 yx(Vector3 v) { return {v.y, v.x}; }
inline Vector2 zx(Vector3 v) { return {v.z, v.x}; }
inline Vector2 zy(Vector3 v) { return {v.z, v.y}; }

inline Vector3 WithX(Vector3 v, float x) { return {x, v.y, v.z}; }
inline Vector3 WithY(Vector3 v, float y) { return {v.x, y, v.z}; }
inline Vector3 WithZ(Vector3 v, float z) { return {v.x, v.y, z}; }
inline Vector3 WithXY(Vector3 v, float x, float y) { return {x, y, v.z}; }
inline Vector3 WithXZ(Vector3 v, float x, float z) { return {x, v.y, z}; }
inline Vector3 WithYZ(Vector3 v, float y, float z) { return {v.x, y, z}; }
inline Vector2 WithX(Vector2 v, float x) { return {x, v.y}; }
inline Vector2 WithY(Vector2 v, float y) { return {v.x, y}; }
inline Vector3 WithZ(Vector2 v, float z) { return {v, z}; }
inline Vector4 WithX(Vector4 v, float x) { return {x, v.y, v.z, v.w}; }
inline Vector4 WithY(Vector4 v, float y) { return {v.x, y, v.z, v.w}; }
inline Vector4 WithZ(Vector4 v, float z) { return {v.x, v.y, z, v.w}; }
inline Vector4 WithW(Vector4 v, float w) { return {v.x, v.y, v.z, w}; }

inline Vector3 OnlyX(Vector3 v) { return {v.x, 0, 0}; }
inline Vector3 OnlyY(Vector3 v) { return {0, v.y, 0}; }
inline Vector3 OnlyZ(Vector3 v) { return {0, 0, v.z}; }
inline Vector2 OnlyX(Vector2 v) { return {v.x, 0}; }
inline Vector2 OnlyY(Vector2 v) { return {0, v.y}; }

inline Vector3 WithAddX(Vector3 v, float x) { return {v.x + x, v.y, v.z}; }
inline Vector3 WithAddY(Vector3 v, float y) { return {v.x, v.y + y, v.z}; }
inline Vector3 WithAddZ(Vector3 v, float z) { return {v.x, v.y, v.z + z}; }
inline Vector3 WithAddXY(Vector3 v, float x, float y) { return {v.x + x, v.y + y, v.z}; }
inline Vector3 WithAddXZ(Vector3 v, float x, float z) { return {v.x + x, v.y, v.z + z}; }
inline Vector3 WithAddYZ(Vector3 v, float y, float z) { return {v.x, v.y + y, v.z + z}; }
inline Vector3 WithAddAll(Vector3 v, float x, float y, float z) { return {v.x + x, v.y + y, v.z + z}; }
inline Vector3 WithAddAll(Vector3 v, float amount) { return v + amount; }
inline Vector2 WithAddX(Vector2 v, float x) { return {v.x + x, v.y}; }
inline Vector2 WithAddY(Vector2 v, float y) { return {v.x, v.y + y}; }
inline Vector2 WithAddAll(Vector2 v, float x, float y) { return {v.x + x, v.y + y}; }
inline Vector2 WithAddAll(Vector2 v, float amount) { return v + amount; }

inline Vector3 WithMultX(Vector3 v, float x) { return {v.x * x, v.y, v.z}; }
inline Vector3 WithMultY(Vector3 v, float y) { return {v.x, v.y * y, v.z}; }
inline Vector3 WithMultZ(Vector3 v, float z) { return {v.x, v.y, v.z * z}; }
inline Vector3 WithMultXY(Vector3 v, float x, float y) { return {v.x * x, v.y * y, v.z}; }
inline Vector3 WithMultXZ(Vector3 v, float x, float z) { return {v.x * x, v.y, v.z * z}; }
inline Vector3 WithMultYZ(Vector3 v, float y, float z) { return {v.x, v.y * y, v.z * z}; }
inline Vector3 WithMultAll(Vector3 v, float x, float y, float z) { return {v.x * x, v.y * y, v.z * z}; }
inline Vector2 WithMultX(Vector2 v, float x) { return {v.x * x, v.y}; }
inline Vector2 WithMultY(Vector2 v, float y) { return {v.x, v.y * y}; }
inline Vector2 WithMultAll(Vector2 v, float x, float y) { return {v.x * x, v.y * y}; }

// Limits given as a Vector2 are (minimum, maximum).
inline Vector3 ClampX(Vector3 v, float min, float max) { return WithX(v, Math::Clamp(v.x, min, max)); }
inline Vector3 ClampX(Vector3 v, Vector2 limits) { return ClampX(v, limits.x, limits.y); }
inline Vector3 ClampY(Vector3 v, float min, float max) { return WithY(v, Math::Clamp(v.y, min, max)); }
inline Vector3 ClampY(Vector3 v, Vector2 limits) { return ClampY(v, limits.x, limits.y); }
inline Vector3 ClampZ(Vector3 v, float min, float max) { return WithZ(v, Math::Clamp(v.z, min, max)); }
inline Vector3 ClampZ(Vector3 v, Vector2 limits) { return ClampZ(v, limits.x, limits.y); }
inline Vector3 ClampXY(Vector3 v, Vector2 x, Vector2 y) { return ClampY(ClampX(v, x), y); }
inline Vector3 ClampXY(Vector3 v, float minX, float maxX, float minY, float maxY) { return ClampXY(v, {minX, maxX}, {minY, maxY}); }
inline Vector3 ClampXZ(Vector3 v, Vector2 x, Vector2 z) { return ClampZ(ClampX(v, x), z); }
inline Vector3 ClampXZ(Vector3 v, float minX, float maxX, float minZ, float maxZ) { return ClampXZ(v, {minX, maxX}, {minZ, maxZ}); }
inline Vector3 ClampYZ(Vector3 v, Vector2 y, Vector2 z) { return ClampZ(ClampY(v, y), z); }
inline Vector3 ClampYZ(Vector3 v, float minY, float maxY, float minZ, float maxZ) { return ClampYZ(v, {minY, maxY}, {minZ, maxZ}); }
inline Vector3 ClampAll(Vector3 v, Vector2 x, Vector2 y, Vector2 z) { return ClampZ(ClampY(ClampX(v, x), y), z); }
inline Vector3 ClampAll(Vector3 v, float minX, float maxX, float minY, float maxY, float minZ, float maxZ) { return ClampAll(v, {minX, maxX}, {minY, maxY}, {minZ, maxZ}); }
inline Vector3 ClampAll(Vector3 v, Vector2 limits) { return ClampAll(v, limits, limits, limits); }
// clang-format on

// A dimension that the vector lacks reads as 0, and changing it does nothing.
template <class Vector>
float Get(const Vector& v, Dimension dimension) {
    const int index = static_cast<int>(dimension);
    return index >= 0 && index < v.length() ? v[index] : 0;
}
template <class Vector>
void Set(Vector& v, Dimension dimension, float value) {
    const int index = static_cast<int>(dimension);
    if (index >= 0 && index < v.length()) v[index] = value;
}
template <class Vector>
void Add(Vector& v, Dimension dimension, float amount) {
    Set(v, dimension, Get(v, dimension) + amount);
}
template <class Vector>
void Multiply(Vector& v, Dimension dimension, float factor) {
    Set(v, dimension, Get(v, dimension) * factor);
}

/// -1 for each negative component, 1 for the others (zero and NaN among them).
Vector3 ScaledToOne(Vector3 v);
float MinAbsComponent(Vector3 v);
/// A vector of the same kind, each component drawn from the game's shared source, x first. The given vector only
/// picks the kind; its components are not read.
Vector2 Random(Vector2 kind, float min = -1, float max = 1);
Vector3 Random(Vector3 kind, float min = -1, float max = 1);

Vector3 MultiplyElementWise(Vector3 a, Vector3 b);
Vector3 MultiplyElementWise(Vector2 a, Vector2 b);
Vector3 DivideElementWise(Vector3 a, Vector3 b);
Vector3 DivideElementWise(Vector2 a, Vector2 b);

/// `distance` is a share of the way, and is not limited.
Vector3 Towards(Vector3 from, Vector3 to, float distance);
Vector3 InBetween(Vector3 a, Vector3 b);

Vector3 NearestPointOnAxis(Vector3 axisDirection, Vector3 point, bool isNormalized = false);
Vector3 NearestPointOnLine(Vector3 lineDirection, Vector3 point, Vector3 pointOnLine, bool isNormalized = false);
/// Not a number when `onNormal` is zero.
Vector2 ProjectOn(Vector2 v, Vector2 onNormal);
/// The corners may wind either way.
bool PointInTriangle2D(Vector2 p, Vector2 t0, Vector2 t1, Vector2 t3);

}  // namespace VectorExtensionMethods
}  // namespace ExtensionMethods
}  // namespace Core

/// Helpers for plain rectangles.
inline namespace Core {
inline namespace ExtensionMethods {
namespace RectExtensions {

/// The point of the rectangle that is nearest to `position`.
Vector2 Clamp(const Rect& rect, Vector2 position);

}  // namespace RectExtensions
}  // namespace ExtensionMethods
}  // namespace Core

}  // namespace Korrin
