#pragma once

#include "Engine/Animation/Animator.h"
#include "Engine/Tweens/AnimationCurve.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Waits on animators.
namespace AnimatorExtensions {

/// Ends when the first layer is not in that state, or has played it through, or the animator is gone.
Task<> WaitForAnimationEnd(Weak<Animator> animator, std::string stateName, CancellationToken token = {});

}  // namespace AnimatorExtensions

inline namespace Utils {
inline namespace Animations {
/// Mirrors a curve within the span of its own keys. A curve without keys throws.
namespace AnimationCurveExtensions {

void FlipX(AnimationCurve& curve);
void FlipY(AnimationCurve& curve);
void FlipXY(AnimationCurve& curve);

}  // namespace AnimationCurveExtensions

/// Picks one of several variants for a state machine, by setting a parameter whenever it starts.
class RandomAnimationBehaviour final : public StateMachineBehaviour {
    REFLECTED(RandomAnimationBehaviour);

public:
    void OnStateMachineEnter(Animator& animator) override;
    void OnStateMachineExit(Animator& animator) override {
        StateMachineBehaviour::OnStateMachineExit(animator);
        OnStateExitEvent();
    }

    std::string ParameterName;
    int AnimationsCount = 3;
    /// Older content chose from a list of values; nothing reads it now.
    std::vector<int> Values = {0, 1, 2};
    Action<> OnStateExitEvent;
};
}  // namespace Animations
}  // namespace Utils

}  // namespace Korrin
