/*
 * Makes tweens and plays them. Progress and Sequence go to TweenRunner::Start, which keeps a Ref
 * in `running`; the other factories build on Progress, Property or Sequence. TweenRunner::Update,
 * registered as a frame step, advances the list and then drops what was killed or taken into a
 * sequence. Spin and Jump share a start value between two closures, filled by `begin` before the
 * first `apply`. Punches and shakes add an offset to the object's placement instead of setting it
 * outright.
 */
#include "Engine/Tweens/Tweens.h"

#include <cmath>

#include "Engine/Application/FrameStep.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Math/Random.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Time/Time.h"

namespace Engine {

namespace {
EngineLocal<std::vector<Ref<Tween>>> running;
}

/// Owns the tweens that are in no sequence, and plays them in the order of their making.
class TweenRunner {
public:
    template <class T, class... Args>
    static T& Start(Args&&... args) {
        const Ref<T> tween = New<T>(std::forward<Args>(args)...);
        running->push_back(tween);
        return *tween;
    }

    // A nested tween is advanced by its sequence, which holds its own Ref, so leaving `running`
    // does not end it.
    static bool Runs(const Ref<Tween>& tween) { return !tween->_killed && !tween->_nested; }

    // Gives a copy, so callers may complete or kill what they get while listeners start new
    // tweens. A null object finds nothing.
    static std::vector<Ref<Tween>> Of(const Object* object) {
        std::vector<Ref<Tween>> found;
        for (const Ref<Tween>& tween : *running) {
            if (object && Runs(tween) && tween->BelongsTo(object->Identity())) found.push_back(tween);
        }
        return found;
    }

    static void Update() {
        // Tweens that callbacks make wait for the next frame.
        const size_t count = running->size();
        // By index, since a callback may start a tween and so move the vector's storage. Nothing
        // is erased until the loop is over, so the indices hold.
        for (size_t i = 0; i < count; ++i) {
            if (Runs((*running)[i])) Play(*(*running)[i]);
        }
        std::erase_if(*running, std::not_fn(&Runs));
    }

private:
    static void Play(Tween& tween) {
        // Comes before the test for playing, so that a paused tween also goes when its owner does.
        if (tween.IsUnwanted()) return tween.Kill();
        if (!tween._playing) return;
        const float seconds = tween._unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        if (!Guarded([&] { tween.Advance(seconds); }, &tween)) tween.Kill();
    }
};

namespace {

const FrameStep step{Phase::Animation, 10, &TweenRunner::Update};

class FunctionTween final : public Tween {
public:
    FunctionTween(const Object* owner, float duration, std::function<void(float)> apply, std::function<void()> begin)
        : Tween(owner, duration), _apply(std::move(apply)), _begin(std::move(begin)) {}

private:
    void Begin() override {
        // Runs once the delay is over, so a start value read here is the current one.
        if (_begin) _begin();
    }
    void Apply(float progress, bool) override { _apply(progress); }

    std::function<void(float)> _apply;
    std::function<void()> _begin;
};

/// Swings through the waypoints, evenly in time, from zero and back to zero.
Tween& Swing(const Object* owner, std::vector<Vector3> waypoints, float duration, std::function<void(Vector3)> apply) {
    waypoints.insert(waypoints.begin(), Vectors::ZERO);
    waypoints.push_back(Vectors::ZERO);
    auto follow = [waypoints = std::move(waypoints), apply = std::move(apply)](float progress) {
        const int legs = static_cast<int>(waypoints.size()) - 1;
        const float way = Math::Clamp01(progress) * static_cast<float>(legs);
        // Two waypoints between the zeros make 3 legs: progress 0.5 gives way 1.5, the middle of
        // leg 1. At progress 1 the way is 3, which is held to the end of leg 2.
        const int leg = std::min(Math::FloorToInt(way), legs - 1);
        const Ease ease = leg == 0 ? Ease::OutQuad : Ease::InOutSine;
        apply(Tweens::Blend(waypoints[leg], waypoints[leg + 1], EvaluateEase(ease, way - static_cast<float>(leg))));
    };
    // The legs are eased one by one, so the whole runs linearly.
    return Tweens::Progress(owner, duration, std::move(follow)).SetEase(Ease::Linear);
}

int SwingCount(int vibrato, float duration) {
    // The last leg leads back to zero, so there is one waypoint fewer than legs: 10 a second for
    // 0.5 seconds give 5 legs and 4 waypoints. At least one waypoint remains, however short the
    // duration.
    return Math::Clamp(Math::FloorToInt(static_cast<float>(vibrato) * duration) - 1, 1, 1000);
}

/// Changes one part of an object's placement from having one offset to having another.
using Nudge = void (*)(SceneObject& object, Vector3 from, Vector3 to);

void NudgePosition(SceneObject& object, Vector3 from, Vector3 to) {
    // Only the change of the offset is applied, so other movement is kept: at 5, going from offset
    // 1 to 3 gives 7.
    object.SetLocalPosition(object.LocalPosition() - from + to);
}

void NudgeScale(SceneObject& object, Vector3 from, Vector3 to) {
    object.SetLocalScale(object.LocalScale() - from + to);
}

void NudgeRotation(SceneObject& object, Vector3 from, Vector3 to) {
    // The old offset is undone on the right, where it was applied, before the new one follows.
    // Normalizing keeps rounding from adding up over many frames.
    object.SetLocalRotation(Normalized(object.LocalRotation() * Inverse(FromEuler(from)) * FromEuler(to)));
}

/// `swing` is Punch or Shake.
template <class Options, class Swinger>
Tween& Offset(Swinger swing, Nudge nudge, SceneObject& object, Vector3 amount, float duration, Options options) {
    // The copies of this function, for `apply` and for OnKill, share `applied`, so the kill knows
    // what offset is still on the object.
    const auto setOffset = [&object, nudge, applied = std::make_shared<Vector3>()](Vector3 offset) {
        if (offset != *applied) nudge(object, std::exchange(*applied, offset), offset);
    };
    // Killed halfway, the tween takes its remaining offset off again.
    return swing(&object, amount, duration, options, setOffset).OnKill(&object, [setOffset] {
        setOffset(Vectors::ZERO);
    });
}

}  // namespace

namespace Tweens {

Tween& Progress(const Object* owner, float duration, std::function<void(float)> apply, std::function<void()> begin) {
    return TweenRunner::Start<FunctionTween>(owner, duration, std::move(apply), std::move(begin));
}

SequenceTween& Sequence(const Object* owner) {
    return TweenRunner::Start<SequenceTween>(owner);
}

Tween& DelayedCall(float seconds, const Action<>& callback) {
    // The sequence holds nothing but the wait. The receiver, if there is one, owns it, so the call
    // is dropped when the receiver is destroyed.
    return Sequence(callback.Receiver().Find()).AppendInterval(seconds).OnComplete(callback);
}

Tween& Move(SceneObject& object, Vector3 end, float duration) {
    return Property(object, &SceneObject::Position, &SceneObject::SetPosition, end, duration);
}

Tween& Move(Rigidbody& body, Vector3 end, float duration) {
    return Property(body, &Rigidbody::Position, &Rigidbody::MovePosition, end, duration);
}

Tween& LocalMove(SceneObject& object, Vector3 end, float duration) {
    return Property(object, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, end, duration);
}

Tween& Scale(SceneObject& object, Vector3 end, float duration) {
    return Property(object, &SceneObject::LocalScale, &SceneObject::SetLocalScale, end, duration);
}

Tween& Rotate(SceneObject& object, Quaternion end, float duration) {
    return Property(object, &SceneObject::Rotation, &SceneObject::SetRotation, end, duration);
}

Tween& LocalRotate(SceneObject& object, Quaternion end, float duration) {
    return Property(object, &SceneObject::LocalRotation, &SceneObject::SetLocalRotation, end, duration);
}

// Scales the angles rather than blending two rotations, in which a full turn of 360 degrees would
// vanish.
Tween& Spin(SceneObject& object, Vector3 degrees, float duration) {
    const auto start = std::make_shared<Quaternion>();
    return Progress(
        &object, duration,
        [=, &object](float progress) { object.SetLocalRotation(*start * FromEuler(degrees * progress)); },
        [=, &object] { *start = object.LocalRotation(); });
}

Tween& Jump(SceneObject& object, Vector3 end, float height, int jumps, float duration) {
    const auto start = std::make_shared<Vector3>();
    const auto fly = [=, &object](float progress) {
        // With 2 jumps, progress 0.25 gives arc 0.5, the top: 4 * 0.5 * 0.5 is 1, the full height.
        // At either end of an arc the height is 0.
        const float arc = Math::Repeat(progress * static_cast<float>(std::max(jumps, 1)), 1);
        object.SetPosition(Blend(*start, end, progress) + Vectors::UP * (4 * height * arc * (1 - arc)));
    };
    return Progress(&object, duration, fly, [=, &object] { *start = object.Position(); }).SetEase(Ease::Linear);
}

Tween& Punch(const Object* owner, Vector3 punch, float duration, PunchOptions options,
             std::function<void(Vector3)> apply) {
    const int count = SwingCount(options.Vibrato, duration);
    std::vector<Vector3> waypoints;
    for (int i = 0; i < count; ++i) {
        // A count of 4 with elasticity 0.5 gives the shares 1, -0.375, 0.5 and -0.125 of the
        // punch.
        const float side = i % 2 == 0 ? 1 : -Math::Clamp01(options.Elasticity);
        waypoints.push_back(punch * (side * static_cast<float>(count - i) / static_cast<float>(count)));
    }
    return Swing(owner, std::move(waypoints), duration, std::move(apply));
}

Tween& Shake(const Object* owner, Vector3 strength, float duration, ShakeOptions options,
             std::function<void(Vector3)> apply) {
    RandomGenerator& random = Random::Cosmetic();
    const int count = SwingCount(options.Vibrato, duration);
    std::vector<Vector3> waypoints;
    Vector3 direction = random.OnUnitSphere();
    for (int i = 0; i < count; ++i) {
        // Fading over 4 swings gives 1, 0.75, 0.5 and 0.25.
        const float fade = options.FadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1;
        waypoints.push_back(direction * strength * fade);
        const float stray = random.Range(0.0f, options.Randomness);
        // Each swing crosses to the other side, turned by at most Randomness towards a random
        // direction. With 0 the shake stays on one line.
        direction = RotateTowards(-direction, random.OnUnitSphere(), stray);
    }
    return Swing(owner, std::move(waypoints), duration, std::move(apply));
}

Tween& PunchPosition(SceneObject& object, Vector3 punch, float duration, PunchOptions options) {
    return Offset(&Punch, &NudgePosition, object, punch, duration, options);
}

Tween& PunchScale(SceneObject& object, Vector3 punch, float duration, PunchOptions options) {
    return Offset(&Punch, &NudgeScale, object, punch, duration, options);
}

Tween& PunchRotation(SceneObject& object, Vector3 degrees, float duration, PunchOptions options) {
    return Offset(&Punch, &NudgeRotation, object, degrees, duration, options);
}

Tween& ShakePosition(SceneObject& object, Vector3 strength, float duration, ShakeOptions options) {
    return Offset(&Shake, &NudgePosition, object, strength, duration, options);
}

Tween& ShakeScale(SceneObject& object, Vector3 strength, float duration, ShakeOptions options) {
    return Offset(&Shake, &NudgeScale, object, strength, duration, options);
}

Tween& ShakeRotation(SceneObject& object, Vector3 degrees, float duration, ShakeOptions options) {
    return Offset(&Shake, &NudgeRotation, object, degrees, duration, options);
}

void Kill(const Object* object, bool complete) {
    for (const Ref<Tween>& tween : TweenRunner::Of(object)) tween->Kill(complete);
}

void KillAll() {
    // Goes through a copy, as OnKill listeners may start tweens; those live on. Runs is asked at
    // each step, since one kill can bring about another.
    for (const Ref<Tween>& tween : std::vector(*running)) {
        if (TweenRunner::Runs(tween)) tween->Kill();
    }
}

void Complete(const Object* object, bool withCallbacks) {
    for (const Ref<Tween>& tween : TweenRunner::Of(object)) tween->Complete(withCallbacks);
}

bool IsTweening(const Object* object) {
    // A paused tween does not count; one in its delay does.
    return std::ranges::any_of(TweenRunner::Of(object), [](const Ref<Tween>& tween) { return tween->IsPlaying(); });
}

int ActiveCount() {
    // Killed tweens stay in the list until the next Update, so its size would be too high.
    return static_cast<int>(std::ranges::count_if(*running, &TweenRunner::Runs));
}

}  // namespace Tweens

}  // namespace Engine
