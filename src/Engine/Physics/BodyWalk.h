#pragma once

#include "Engine/Math/Vector.h"

namespace Engine {

/// A walk along a straight way, which the world can step for the owner of a body (PhysicsWorld::HandWalk) and which an
/// owner that steps its body itself steers with the same arithmetic: in each step the velocity moves towards
/// `Direction * Speed` by at most `Change`, for as long as the body has not reached the walk's end, the plane across
/// the way at `Until` metres along `Direction`. Places and distances are in metres (the world's units), velocities in
/// metres per second, and one step lasts `Time::FIXED_DELTA_TIME` seconds.
struct BodyWalk {
    /// Where it walks, of unit length: the speed and the end are measured along it.
    Vector3 Direction = Vectors::FORWARD;
    float Speed = 0;   ///< Metres per second: the velocity that the walk steers towards.
    float Change = 0;  ///< Metres per second: the most that one step changes the velocity by, in length.
    /// Metres along `Direction` from the world's origin (`Progress`): the walk has reached its end at or
    /// beyond this, and goes on while short of it.
    float Until = 0;

    /// Along `direction`, which is made of unit length, until `until` metres along it.
    static BodyWalk Along(Vector3 direction, float speed, float change, float until) {
        return {Normalized(direction), speed, change, until};
    }
    /// Straight from `from` towards `target`, ending `within` metres short of it: the end is the plane across the way
    /// there. A target at `from` gives a walk that has already ended.
    static BodyWalk Towards(Vector3 from, Vector3 target, float speed, float change, float within) {
        const Vector3 direction = Normalized(target - from);
        if (direction == Vectors::ZERO)
            return {Vectors::FORWARD, speed, change, -std::numeric_limits<float>::infinity()};
        return {direction, speed, change, Dot(target, direction) - within};
    }

    /// The velocity after one step of the walk.
    Vector3 Steer(const Vector3& velocity) const { return MoveTowards(velocity, Direction * Speed, Change); }
    /// Metres along the way from the world's origin.
    float Progress(const Vector3& position) const { return Dot(position, Direction); }
    /// A body there has reached the walk's end, or stands where no place along the way can be told (not a number).
    bool Reached(const Vector3& position) const { return !(Progress(position) < Until); }
};

}  // namespace Engine
