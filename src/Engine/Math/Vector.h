#pragma once

#ifndef GLM_FORCE_CTOR_INIT
#error "The build must define GLM_FORCE_CTOR_INIT: vectors start at zero, rotations and matrices at identity."
#endif

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The world is left-handed: +x right, +y up, +z forward. Angles are in degrees.
namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// The world's directions and other common vectors.
namespace Vectors {
inline constexpr Vector3 ZERO{0, 0, 0};
inline constexpr Vector3 ONE{1, 1, 1};
inline constexpr Vector3 RIGHT{1, 0, 0};
inline constexpr Vector3 LEFT{-1, 0, 0};
inline constexpr Vector3 UP{0, 1, 0};
inline constexpr Vector3 DOWN{0, -1, 0};
inline constexpr Vector3 FORWARD{0, 0, 1};
inline constexpr Vector3 BACK{0, 0, -1};
}  // namespace Vectors

inline constexpr Quaternion IDENTITY_ROTATION{1, 0, 0, 0};

inline float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vector3 Cross(Vector3 a, Vector3 b) {
    return glm::cross(a, b);
}
inline float SqrMagnitude(Vector2 v) {
    return Dot(v, v);
}
inline float SqrMagnitude(Vector3 v) {
    return Dot(v, v);
}
float Magnitude(Vector2 v);
float Magnitude(Vector3 v);
float Distance(Vector2 a, Vector2 b);
float Distance(Vector3 a, Vector3 b);
/// Closer than 0.00001.
bool Approximately(Vector2 a, Vector2 b);
bool Approximately(Vector3 a, Vector3 b);

/// Zero for a vector too short to have a direction.
Vector2 Normalized(Vector2 v);
Vector3 Normalized(Vector3 v);
Vector2 ClampMagnitude(Vector2 v, float maxLength);
Vector3 ClampMagnitude(Vector3 v, float maxLength);
Vector3 Project(Vector3 v, Vector3 onto);
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
Vector3 Reflect(Vector3 direction, Vector3 normal);

Vector2 Lerp(Vector2 from, Vector2 to, float t);
Vector3 Lerp(Vector3 from, Vector3 to, float t);
Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t);
Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t);
/// Turns the direction evenly and blends the length.
Vector3 Slerp(Vector3 from, Vector3 to, float t);
Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
/// Turns `current` towards `target` and keeps its length.
Vector3 RotateTowards(Vector3 current, Vector3 target, float maxDegrees);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime);

/// 0..180; 0 when either vector is zero.
float Angle(Vector2 from, Vector2 to);
float Angle(Vector3 from, Vector3 to);
/// Positive counter-clockwise.
float SignedAngle(Vector2 from, Vector2 to);
/// Positive clockwise, looking down from the tip of `axis`: forward to right about up is +90.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

/// Turns about z, then x, then y.
Quaternion FromEuler(Vector3 degrees);
Quaternion FromEuler(float x, float y, float z);
/// Each angle in [0, 360).
Vector3 ToEuler(Quaternion rotation);
Quaternion AngleAxis(float degrees, Vector3 axis);
/// Points +z along `forward`; the identity when that is zero.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vectors::UP);
Quaternion FromToRotation(Vector3 from, Vector3 to);
Quaternion Inverse(Quaternion rotation);
Quaternion Normalized(Quaternion rotation);
float Angle(Quaternion from, Quaternion to);
Quaternion Lerp(Quaternion from, Quaternion to, float t);
Quaternion Slerp(Quaternion from, Quaternion to, float t);
Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t);
Quaternion RotateTowards(Quaternion current, Quaternion target, float maxDegrees);

/// Scales, then rotates, then moves.
inline Matrix4 ComposeMatrix(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4 matrix = glm::mat4_cast(rotation);
    for (int axis = 0; axis < 3; ++axis) matrix[axis] *= scale[axis];
    matrix[3] = Vector4(position, 1);
    return matrix;
}
/// For affine matrices: there is no perspective divide.
Vector3 MultiplyPoint(const Matrix4& matrix, Vector3 point);
Vector3 MultiplyVector(const Matrix4& matrix, Vector3 vector);

}  // namespace Engine
