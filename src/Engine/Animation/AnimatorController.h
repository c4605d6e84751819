#pragma once

#include <string>
#include <vector>

#include "Engine/Animation/AnimationClip.h"

namespace Engine {

class Animator;
class ContentCheck;

/// Code that belongs to a layer of a controller, and so is shared by all its animators.
class StateMachineBehaviour : public virtual Object {
    REFLECTED(StateMachineBehaviour);

public:
    /// When an animator starts, or starts over.
    virtual void OnStateMachineEnter(Animator& animator) {}
    /// When its object is deactivated or it gets another controller.
    virtual void OnStateMachineExit(Animator& animator) {}
};

/// A clip with a name in a state machine. Content may give the clip's key alone.
struct AnimatorState {
    REFLECTED_STRUCT(AnimatorState);

    Ref<AnimationClip> Clip;
    float Speed = 1;
    std::string Next;   ///< The state that follows when the clip has played once.
    float Fade = 0.1f;  ///< Seconds of the fade into Next.
};

/// A rule for changing state. The first one that applies is taken, and uses up its triggers.
struct AnimatorTransition {
    REFLECTED_STRUCT(AnimatorTransition);

    std::string From;  ///< Empty: any state.
    std::string To;
    std::vector<std::string> When;  ///< All must hold: `isOpen`, `not isOpen`, `Variant = 2`, or a trigger's name.
    bool AtEnd = false;             ///< Only once the clip has played through.
    float Fade = 0;                 ///< Seconds.
};

/// One state machine, which begins in its first state. It overrides the layers before it, by its weight, in what its
/// clips drive.
struct AnimatorLayer {
    REFLECTED_STRUCT(AnimatorLayer);

    std::string Name = "Base Layer";
    float Weight = 1;
    OrderedMap<std::string, AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;
    std::vector<Ref<StateMachineBehaviour>> Behaviours;
};

enum class AnimatorParameterType { Bool, Trigger, Int };

/// One entry of a transition's When, taken apart.
struct AnimatorCondition {
    std::string_view Parameter;
    int Value = 1;

    static AnimatorCondition Parse(std::string_view text);
};

/// The states and rules that an Animator follows.
class AnimatorController final : public Asset {
    REFLECTED(AnimatorController);

public:
    OrderedMap<std::string, AnimatorParameterType> Parameters;  ///< All begin as false or 0.
    std::vector<AnimatorLayer> Layers;

private:
    void Validate(ContentCheck& check) const;
};

}  // namespace Engine
