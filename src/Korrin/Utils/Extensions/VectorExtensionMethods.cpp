/*
 * Holds the vector and rectangle helpers that are more than a one-line pick or replacement of
 * components. They keep no state and work on their arguments alone, except for Random, which draws
 * from the engine's random source.
 */
#include "Korrin/Utils/Extensions/VectorExtensionMethods.h"

#include "Engine/Math/Random.h"

namespace Korrin {

inline namespace Core {
inline namespace ExtensionMethods {
namespace VectorExtensionMethods {

Vector3 ScaledToOne(Vector3 v) {
    const auto sign = [](float component) { return component < 0 ? -1.0f : 1.0f; };
    return {sign(v.x), sign(v.y), sign(v.z)};
}

float MinAbsComponent(Vector3 v) {
    return std::min({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

Vector2 Random(Vector2, float min, float max) {
    // Braces evaluate from left to right, which fixes the draw order; a plain function call would
    // not.
    return {Engine::Random::Range(min, max), Engine::Random::Range(min, max)};
}

Vector3 Random(Vector3, float min, float max) {
    return {Random(Vector2(), min, max), Engine::Random::Range(min, max)};
}

Vector3 MultiplyElementWise(Vector3 a, Vector3 b) {
    return a * b;
}

Vector3 MultiplyElementWise(Vector2 a, Vector2 b) {
    return {a * b, 0};
}

Vector3 DivideElementWise(Vector3 a, Vector3 b) {
    return a / b;
}

// z is set to 0 directly, which avoids dividing 0 by 0.
Vector3 DivideElementWise(Vector2 a, Vector2 b) {
    return {a / b, 0};
}

Vector3 Towards(Vector3 from, Vector3 to, float distance) {
    return LerpUnclamped(from, to, distance);
}

Vector3 InBetween(Vector3 a, Vector3 b) {
    return Towards(a, b, 0.5f);
}

// Pass isNormalized only for a direction of length 1. With (2, 0, 0) taken as it is, the point (3,
// 0, 0) would give (12, 0, 0).
Vector3 NearestPointOnAxis(Vector3 axisDirection, Vector3 point, bool isNormalized) {
    const Vector3 direction = isNormalized ? axisDirection : Normalized(axisDirection);
    return direction * Dot(point, direction);
}

Vector3 NearestPointOnLine(Vector3 lineDirection, Vector3 point, Vector3 pointOnLine, bool isNormalized) {
    return pointOnLine + NearestPointOnAxis(lineDirection, point - pointOnLine, isNormalized);
}

// Dividing by the squared length lets onNormal have any length but zero: (3, 4) on (2, 0) gives 6
// / 4 = 1.5 times it, (3, 0).
Vector2 ProjectOn(Vector2 v, Vector2 onNormal) {
    return onNormal * (Dot(v, onNormal) / Dot(onNormal, onNormal));
}

// s, t and area share one scale, twice the signed area. For corners (0, 0), (1, 0), (0, 1) and p
// (0.25, 0.25), s and t are 0.25 and area is 1, so p is inside.
bool PointInTriangle2D(Vector2 p, Vector2 t0, Vector2 t1, Vector2 t3) {
    const float s = t0.y * t3.x - t0.x * t3.y + (t3.y - t0.y) * p.x + (t0.x - t3.x) * p.y;
    const float t = t0.x * t1.y - t0.y * t1.x + (t0.y - t1.y) * p.x + (t1.x - t0.x) * p.y;
    if ((s < 0) != (t < 0)) return false;
    const float area = -t1.y * t3.x + t0.y * (t3.x - t1.x) + t0.x * (t1.y - t3.y) + t1.x * t3.y;
    return area < 0 ? s <= 0 && s + t >= area : s >= 0 && s + t <= area;
}

}  // namespace VectorExtensionMethods

Vector2 RectExtensions::Clamp(const Rect& rect, Vector2 position) {
    return {Math::Clamp(position.x, rect.x, rect.XMax()), Math::Clamp(position.y, rect.y, rect.YMax())};
}

}  // namespace ExtensionMethods
}  // namespace Core

}  // namespace Korrin
