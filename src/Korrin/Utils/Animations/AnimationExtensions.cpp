/*
 * Waits for an animator state to finish, mirrors curves in time or value, and picks a random
 * variant when a state machine is entered. The three are independent; both flips share one routine
 * that rewrites the keys and hands them back to the curve.
 */
#include "Korrin/Utils/Animations/AnimationExtensions.h"

#include <algorithm>

#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"

namespace Korrin {

inline namespace Utils {
inline namespace Animations {

REFLECT(RandomAnimationBehaviour, StateMachineBehaviour) {
    FIELD(ParameterName).Required();
    FIELD(AnimationsCount);
    FIELD(Values).With(Obsolete("Use AnimationsCount instead"));
}

}  // namespace Animations
}  // namespace Utils

Task<> AnimatorExtensions::WaitForAnimationEnd(Weak<Animator> animator, std::string stateName,
                                               CancellationToken token) {
    const auto playing = [animator, stateName] {
        // Checked anew on each poll, since the animator can be destroyed during the wait.
        const AnimatorStateInfo state = animator ? animator->GetCurrentState() : AnimatorStateInfo();
        return state.IsName(stateName) && state.NormalizedTime < 1;
    };
    if (animator && !stateName.empty()) co_await While(playing, token);
}

inline namespace Utils {
inline namespace Animations {
namespace AnimationCurveExtensions {

namespace {

void Mirror(AnimationCurve& curve, float Keyframe::* part) {
    if (curve.IsEmpty()) throw Exception("A curve without keys cannot be flipped");
    std::vector<Keyframe> keys = curve.Keys();
    // Both are copies, so the span holds still while the loop overwrites the keys. Between 2 and
    // 6, a key at 3 moves to 6 - (3 - 2) = 5.
    const auto [lowest, highest] = std::ranges::minmax(keys, {}, part);
    for (Keyframe& key : keys) {
        key.*part = highest.*part - (key.*part - lowest.*part);
        key.InTangent = -key.InTangent;
        key.OutTangent = -key.OutTangent;
    }
    curve.SetKeys(std::move(keys));
}

}  // namespace

void FlipX(AnimationCurve& curve) {
    Mirror(curve, &Keyframe::Time);
}

void FlipY(AnimationCurve& curve) {
    Mirror(curve, &Keyframe::Value);
}

void FlipXY(AnimationCurve& curve) {
    FlipX(curve);
    FlipY(curve);
}

}  // namespace AnimationCurveExtensions

void RandomAnimationBehaviour::OnStateMachineEnter(Animator& animator) {
    // Each entry draws afresh, so a variant can repeat.
    animator.SetInteger(ParameterName, Engine::Random::Range(0, AnimationsCount));
}

}  // namespace Animations
}  // namespace Utils

}  // namespace Korrin
