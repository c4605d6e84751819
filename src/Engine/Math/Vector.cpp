/*
 * Implements vector and rotation arithmetic on glm types, without state. Unit turns a vector too
 * short to have a direction into zero, and AngleAxis and LookRotation test for that zero to fall
 * back. Turning one direction to another takes the amount from Angle and the axis from
 * TurningAxis, and AngleAxis joins them into a quaternion. Rotations are expected to have unit
 * length, and the blends normalise their results to keep it.
 */
#include "Engine/Math/Vector.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "Engine/Math/Math.h"

namespace Engine {

namespace {

constexpr float EPSILON = 1e-5f;

template <class Vector>
Vector Unit(Vector v) {
    const float length = Magnitude(v);
    return length > EPSILON ? v / length : Vector();
}

template <class Vector>
Vector Shorten(Vector v, float maxLength) {
    // Comparing squares spares the root for vectors that are already short enough.
    return SqrMagnitude(v) > maxLength * maxLength ? Unit(v) * maxLength : v;
}

template <class Vector>
Vector Step(Vector current, Vector target, float maxDistance) {
    const float distance = Distance(current, target);
    // The test for zero matters when `maxDistance` is negative: without it, equal points would
    // divide by zero.
    if (distance == 0 || distance <= maxDistance) return target;
    return current + (target - current) / distance * maxDistance;
}

/// Opposite directions have no axis of their own; turning about the vertical suits things that stand on the ground.
Vector3 TurningAxis(Vector3 from, Vector3 to) {
    // Unit inputs make the cross product's length the sine of the angle, whatever the vectors'
    // lengths. The second candidate is the part of up perpendicular to `from`; it vanishes when
    // `from` is vertical, and then right is perpendicular. The axis is not normalised here, as
    // AngleAxis does that.
    for (const Vector3& candidate : {Cross(Unit(from), Unit(to)), ProjectOnPlane(Vectors::UP, from)})
        if (Magnitude(candidate) > EPSILON) return candidate;
    return Vectors::RIGHT;
}

// Takes an arc tangent's -pi..pi, so one added turn is enough: -90 reads as 270.
float WrapDegrees(double radians) {
    const auto degrees = static_cast<float>(radians * 180 / std::numbers::pi);
    // Rounding noise just below zero would otherwise read as a full turn.
    return degrees < -1e-4f ? degrees + 360 : std::max(0.0f, degrees);
}

}  // namespace

float Magnitude(Vector2 v) {
    return std::sqrt(SqrMagnitude(v));
}
float Magnitude(Vector3 v) {
    return std::sqrt(SqrMagnitude(v));
}
float Distance(Vector2 a, Vector2 b) {
    return Magnitude(a - b);
}
float Distance(Vector3 a, Vector3 b) {
    return Magnitude(a - b);
}
bool Approximately(Vector2 a, Vector2 b) {
    return SqrMagnitude(a - b) < EPSILON * EPSILON;
}
bool Approximately(Vector3 a, Vector3 b) {
    return SqrMagnitude(a - b) < EPSILON * EPSILON;
}

Vector2 Normalized(Vector2 v) {
    return Unit(v);
}
Vector3 Normalized(Vector3 v) {
    return Unit(v);
}
Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    return Shorten(v, maxLength);
}
Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    return Shorten(v, maxLength);
}

Vector3 Project(Vector3 v, Vector3 onto) {
    const float sqrLength = SqrMagnitude(onto);
    // Dividing by the squared length lets `onto` have any length. When it is too short the
    // projection is zero, so ProjectOnPlane and Reflect return their input unchanged.
    return sqrLength > EPSILON * EPSILON ? onto * (Dot(v, onto) / sqrLength) : Vectors::ZERO;
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
    return v - Project(v, normal);
}
Vector3 Reflect(Vector3 direction, Vector3 normal) {
    return direction - 2.0f * Project(direction, normal);
}

Vector2 Lerp(Vector2 from, Vector2 to, float t) {
    return LerpUnclamped(from, to, Math::Clamp01(t));
}
Vector3 Lerp(Vector3 from, Vector3 to, float t) {
    return LerpUnclamped(from, to, Math::Clamp01(t));
}
Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t) {
    return from + (to - from) * t;
}
Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t) {
    return from + (to - from) * t;
}

Vector3 Slerp(Vector3 from, Vector3 to, float t) {
    // Without two directions there is no angle to turn through, so blend in a straight line.
    if (Magnitude(from) <= EPSILON || Magnitude(to) <= EPSILON) return Lerp(from, to, t);
    const Vector3 direction = RotateTowards(Unit(from), to, Angle(from, to) * Math::Clamp01(t));
    // Halfway from (2, 0, 0) to (0, 0, 4) this is a 45 degree turn with length 3.
    return direction * Math::Lerp(Magnitude(from), Magnitude(to), t);
}

Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    return Step(current, target, maxDistance);
}
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    return Step(current, target, maxDistance);
}

Vector3 RotateTowards(Vector3 current, Vector3 target, float maxDegrees) {
    if (Magnitude(target) <= EPSILON) return current;
    // Ends exactly on the target's direction instead of turning past it. A zero `current` has
    // angle 0 and stays zero for any limit from 0 up.
    if (Angle(current, target) <= maxDegrees) return Unit(target) * Magnitude(current);
    return AngleAxis(maxDegrees, TurningAxis(current, target)) * current;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime) {
    // Each axis is its own spring with its own speed, so one axis may reach its target and stop
    // before the others.
    for (int axis = 0; axis < 3; ++axis)
        current[axis] = Math::SmoothDamp(current[axis], target[axis], velocity[axis], smoothTime, deltaTime);
    return current;
}

float Angle(Vector2 from, Vector2 to) {
    return Angle(Vector3(from, 0), Vector3(to, 0));
}

float Angle(Vector3 from, Vector3 to) {
    if (SqrMagnitude(from) == 0 || SqrMagnitude(to) == 0) return 0;
    // The arc tangent stays accurate for nearly parallel vectors, where an arc cosine does not.
    return std::atan2(Magnitude(Cross(from, to)), Dot(from, to)) * Math::RAD_TO_DEG;
}

float SignedAngle(Vector2 from, Vector2 to) {
    return SignedAngle(Vector3(from, 0), Vector3(to, 0), Vectors::FORWARD);
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The axis only chooses the sign; the angle is not measured around it. Opposite vectors have
    // no clear side, and a product of exactly zero counts as positive.
    return Angle(from, to) * Math::Sign(Dot(axis, Cross(from, to)));
}

Quaternion FromEuler(Vector3 degrees) {
    return FromEuler(degrees.x, degrees.y, degrees.z);
}

Quaternion FromEuler(float x, float y, float z) {
    // The rightmost factor acts first. ToEuler relies on this order, so the two must change
    // together.
    return AngleAxis(y, Vectors::UP) * AngleAxis(x, Vectors::RIGHT) * AngleAxis(z, Vectors::FORWARD);
}

Vector3 ToEuler(Quaternion rotation) {
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // The matrix columns are where the rotation takes the world's axes.
    const glm::dvec3 right = axes[0], up = axes[1], forward = axes[2];
    // The cosine of the pitch, never negative, so pitch comes out within 90 degrees of level. The
    // same rotation can thus read back differently: (100, 0, 0) returns as about (80, 180, 180).
    const double level = std::hypot(forward.x, forward.z);
    const float pitch = WrapDegrees(std::atan2(-forward.y, level));
    // Looking straight up or down, yaw and roll are the same turn: call it yaw.
    if (level < EPSILON) return {pitch, WrapDegrees(std::atan2(-right.z, right.x)), 0};
    return {pitch, WrapDegrees(std::atan2(forward.x, forward.z)), WrapDegrees(std::atan2(right.y, up.y))};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    axis = Unit(axis);
    // The quaternion is of unit length only if the axis is, and a missing axis means no turn.
    return axis == Vectors::ZERO ? IDENTITY_ROTATION : glm::angleAxis(degrees * Math::DEG_TO_RAD, axis);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    forward = Unit(forward);
    if (forward == Vectors::ZERO) return IDENTITY_ROTATION;
    const Vector3 right = Unit(Cross(up, forward));
    // `up` is zero or parallel to `forward` and fixes no roll, so take the direct turn from +z.
    if (right == Vectors::ZERO) return FromToRotation(Vectors::FORWARD, forward);
    // The up column is rebuilt from the other two, so a tilted `up` still gives perpendicular
    // axes.
    return Normalized(glm::quat_cast(glm::mat3(right, Cross(forward, right), forward)));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    // Equal directions, or a zero vector, give angle 0 and so the identity, whichever axis is
    // picked.
    return AngleAxis(Angle(from, to), TurningAxis(from, to));
}
Quaternion Inverse(Quaternion rotation) {
    // The conjugate is the inverse only for a rotation of unit length.
    return glm::conjugate(rotation);
}
Quaternion Normalized(Quaternion rotation) {
    return glm::normalize(rotation);
}

float Angle(Quaternion from, Quaternion to) {
    const Quaternion turn = Inverse(from) * to;
    // A quaternion and its negative are the same rotation; the absolute w picks the shorter turn,
    // so the result stays in 0..180.
    return 2 * std::atan2(Magnitude(Vector3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * Math::RAD_TO_DEG;
}

Quaternion Lerp(Quaternion from, Quaternion to, float t) {
    t = Math::Clamp01(t);
    // Flipping `to` when the dot product is negative blends the short way round. The sum is
    // shorter than unit length, hence the normalising.
    return Normalized(from * (1 - t) + to * (t * Math::Sign(glm::dot(from, to))));
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
    return SlerpUnclamped(from, to, Math::Clamp01(t));
}
Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t) {
    return Normalized(glm::slerp(from, to, t));
}

Quaternion RotateTowards(Quaternion current, Quaternion target, float maxDegrees) {
    const float angle = Angle(current, target);
    // The limit becomes a share of the whole turn: 30 of 90 degrees is a third. An angle of 0 must
    // return first, or a negative limit would divide by it.
    return angle == 0 || angle <= maxDegrees ? target : SlerpUnclamped(current, target, maxDegrees / angle);
}

Vector3 MultiplyPoint(const Matrix4& matrix, Vector3 point) {
    // With w = 1 the matrix's translation applies; MultiplyVector passes 0 to leave it out.
    return matrix * Vector4(point, 1);
}
Vector3 MultiplyVector(const Matrix4& matrix, Vector3 vector) {
    return matrix * Vector4(vector, 0);
}

}  // namespace Engine
