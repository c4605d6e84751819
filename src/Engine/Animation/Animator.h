#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/AAnimationPlayer.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Animation/LineAllocator.h"

namespace Engine {

/// Where a layer of an animator stands. The names are good until the animator gets another controller.
struct AnimatorStateInfo {
    std::string_view LayerName;
    std::string_view Name;
    float NormalizedTime = 0;  ///< 1 when the clip has played once; it counts on from there.
    float Length = 0;          ///< Seconds.

    /// "anim_walk" or "Base Layer.anim_walk".
    bool IsName(std::string_view name) const;
};

/// Plays the layered state machines of a controller. Disabling it pauses it; deactivating its object starts it over.
/// A state that has played through stays for one more frame, so that a waiting task sees it end.
class Animator final : public AAnimationPlayer {
    REFLECTED(Animator);

public:
    const Ref<AnimatorController>& Controller() const { return _Controller; }
    void SetController(Ref<AnimatorController> controller);

    int LayerCount() const { return _Controller ? static_cast<int>(_Controller->Layers.size()) : 0; }
    const std::string& GetLayerName(int layer) const { return _Controller->Layers.at(layer).Name; }
    float GetLayerWeight(int layer);
    void SetLayerWeight(int layer, float weight);
    /// Takes the layer's weight to `weight` over that many seconds of game time, as a tween owned by the animator that
    /// sets it in each frame would, from the next frame's animation on: the same values in the same frames, worked
    /// out when the weight is read, so that a fade costs nothing in the frames between. A later fade of the layer
    /// takes its place; SetLayerWeight holds until the next frame's animation, where the fade goes on.
    void FadeLayerWeight(int layer, float weight, float seconds, Ease ease);
    /// For the frame, before the tweens: the weight fades' tick, and now and then the working out of those that nothing
    /// has read for a while.
    static void TickWeightFades();

    // A state is named with or without its layer, as for IsName. An unknown one logs a warning.
    bool HasState(std::string_view state, int layer = 0) const;
    /// Jumps to the state, also when it is the current one.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    /// Makes the state the current one at once and blends into it, over that share of its length. Does nothing when
    /// it is the current one already.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = 0);
    /// Empty for a layer that does not exist.
    AnimatorStateInfo GetCurrentState(int layer = 0);
    bool IsInTransition(int layer = 0) const {
        CatchUp();
        return _mixer.IsFading(layer);
    }

    // Setting an unknown parameter logs a warning.
    bool HasParameter(const std::string& name) const { return _Controller && _Controller->Parameters.contains(name); }
    void SetBool(const std::string& name, bool value) { SetInteger(name, value); }
    bool GetBool(const std::string& name) const { return GetInteger(name) != 0; }
    /// Stays set until a transition uses it.
    void SetTrigger(const std::string& name) { SetInteger(name, 1); }
    void ResetTrigger(const std::string& name) { SetInteger(name, 0); }
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const {
        CatchUp();
        return _parameters.GetOr(name);
    }

private:
    static constexpr int NO_STATE = -1;

    struct RunningLayer {
        int State = NO_STATE;
        Playhead Head;
        // Of the state, read as it is entered: a controller does not change while it plays.
        float Speed = 1;
        bool Ruled = false;  ///< Its layer has rules, or the state a follower: a step must look at them.
    };

    void OnDisable() override;
    void Step(float seconds) override;
    /// When it has started, and no running layer has rules to follow or a clip with events: the layers do not meet
    /// on the way, and each moves through all the frames in turn.
    size_t StepQuietly(std::span<const float> seconds) override;
    /// Starts the animator if need be, and tells whether the layer exists and has a state.
    bool IsRunning(int layer);
    void EnsureStarted();
    void Stop();
    void TellBehaviours(void (StateMachineBehaviour::*hook)(Animator&));
    int FindState(std::string_view state, int layer) const;
    int FindStateOrWarn(std::string_view state, int layer);
    void Enter(int layer, int state, float fadeSeconds);
    void FollowTransitions(int layer);
    /// Whether its conditions hold; if they do, uses up its triggers.
    bool TryTake(const AnimatorTransition& transition, bool needsTrigger);
    bool IsTrigger(const std::string& name) const;
    /// A fade goes on through a stop, and at its next tick starts the animator again, as setting a weight does.
    void ResumeFadesAfterStop();

    // In the order in which a step reads them, after the mixer's layers.
    Ref<AnimatorController> _Controller;
    bool _entered = false;
    /// Never shrinks: an event's listener may stop the animator in mid-step. Every step reads each layer, and two fill
    /// two lines when they start one.
    std::deque<RunningLayer, LineAllocator<RunningLayer>> _layers;
    OrderedMap<std::string, int> _parameters;
    bool _fadesListed = false;    ///< Among those whose weight fades the ticks work out.
    bool _stoppedInFade = false;  ///< Stopped with a fade on its way, and so listed for the next tick.
};

}  // namespace Engine
