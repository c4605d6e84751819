#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "Engine/Math/Color.h"
#include "Engine/Math/Math.h"
#include "Engine/Math/Vector.h"
#include "Engine/Tweens/SequenceTween.h"

namespace Engine {

class Rigidbody;
class SceneObject;

/// Makes tweens. Each has an owner, the object whose state it changes: it never runs once the owner is gone, so its
/// functions may capture that object by pointer or reference. Durations are in seconds.
namespace Tweens {

/// The general form: `begin`, which may be empty, runs once, and `apply` gets the eased progress.
Tween& Progress(const Object* owner, float duration, std::function<void(float)> apply,
                std::function<void()> begin = {});

/// What lies between two values of the kinds that can be tweened: numbers, vectors, colours and rotations.
template <class T>
T Blend(const T& from, const T& to, float progress) {
    if (progress == 1) return to;
    if constexpr (std::is_same_v<T, Quaternion>) {
        return SlerpUnclamped(from, to, progress);
    } else if constexpr (std::is_integral_v<T>) {
        const double start = static_cast<double>(from);
        return static_cast<T>(Math::RoundToInt64(start + (static_cast<double>(to) - start) * progress));
    } else {
        return from + (to - from) * progress;
    }
}

/// From one value to another: `Value(this, 0, score, 1, [this](int shown) { ... })`.
template <class T, class Setter>
Tween& Value(const Object* owner, std::type_identity_t<T> from, T to, float duration, Setter set) {
    return Progress(owner, duration, [=](float progress) { set(Blend(from, to, progress)); });
}

/// From whatever `get` gives when the tween starts. `get` and `set` are lambdas.
template <class Getter, class Setter, class T = std::remove_cvref_t<std::invoke_result_t<Getter>>>
Tween& To(const Object* owner, Getter get, Setter set, std::type_identity_t<T> end, float duration) {
    const auto start = std::make_shared<T>();
    return Progress(
        owner, duration, [=](float progress) { set(Blend(*start, end, progress)); }, [=] { *start = get(); });
}

/// The same for a property of the owner: `Property(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 0, 0.2f)`.
template <class Owner, class Getter, class Setter>
Tween& Property(Owner& owner, Getter get, Setter set, std::remove_cvref_t<std::invoke_result_t<Getter, Owner&>> end,
                float duration) {
    return To(
        &owner, [&owner, get] { return std::invoke(get, owner); },
        [&owner, set](const auto& value) { std::invoke(set, owner, value); }, end, duration);
}

SequenceTween& Sequence(const Object* owner = nullptr);
/// Calls back after that much game time, unless its receiver is gone by then.
Tween& DelayedCall(float seconds, const Action<>& callback);

Tween& Move(SceneObject& object, Vector3 end, float duration);
Tween& Move(Rigidbody& body, Vector3 end, float duration);
Tween& LocalMove(SceneObject& object, Vector3 end, float duration);
Tween& Scale(SceneObject& object, Vector3 end, float duration);
/// The shortest way.
Tween& Rotate(SceneObject& object, Quaternion end, float duration);
Tween& LocalRotate(SceneObject& object, Quaternion end, float duration);
/// By Euler angles about its own axes, any number of turns.
Tween& Spin(SceneObject& object, Vector3 degrees, float duration);
/// To a world position in `jumps` arcs of that height.
Tween& Jump(SceneObject& object, Vector3 end, float height, int jumps, float duration);

/// How a punch swings.
struct PunchOptions {
    int Vibrato = 10;      ///< Swings a second.
    float Elasticity = 1;  ///< How far it swings to the other side, 0..1.
};

/// How a shake jitters.
struct ShakeOptions {
    int Vibrato = 10;       ///< Jolts a second.
    float Randomness = 90;  ///< How many degrees a jolt may stray from straight back.
    bool FadeOut = true;
};

/// Gives `apply` an offset that leaps to `punch` and swings back to exactly zero.
Tween& Punch(const Object* owner, Vector3 punch, float duration, PunchOptions options,
             std::function<void(Vector3)> apply);
/// Gives `apply` a random offset within `strength` on each axis, which ends at exactly zero.
Tween& Shake(const Object* owner, Vector3 strength, float duration, ShakeOptions options,
             std::function<void(Vector3)> apply);

// These add to the local placement, so any number of them mix. Killed early, they take their offset away.
Tween& PunchPosition(SceneObject& object, Vector3 punch, float duration, PunchOptions options = {});
Tween& PunchScale(SceneObject& object, Vector3 punch, float duration, PunchOptions options = {});
Tween& PunchRotation(SceneObject& object, Vector3 degrees, float duration, PunchOptions options = {});
Tween& ShakePosition(SceneObject& object, Vector3 strength, float duration, ShakeOptions options = {});
Tween& ShakeScale(SceneObject& object, Vector3 strength, float duration, ShakeOptions options = {});
Tween& ShakeRotation(SceneObject& object, Vector3 degrees, float duration, ShakeOptions options = {});

// By owner or target. Tweens inside a sequence answer only to their sequence.
void Kill(const Object* object, bool complete = false);
void Complete(const Object* object, bool withCallbacks = false);
bool IsTweening(const Object* object);
void KillAll();
int ActiveCount();

}  // namespace Tweens

}  // namespace Engine
