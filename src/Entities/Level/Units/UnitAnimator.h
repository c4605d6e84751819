#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Signals/Signal.h"
#include "Engine/Tasks/Task.h"
#include "Entities/Prelude.h"

namespace Engine {
class Animator;
}

namespace Entities {

/// What a unit or a tower can be asked to play.
enum class UnitAnimation { Idle, IdleRotate, Walk, Landing, Victory, PreAttack, PostAttack, Attack };

/// The index of an animator's layer.
enum class UnitAnimationLayer { Default, LowerBody };

inline namespace UnitAnimationExtensions {
/// The name of its state, such as "anim_walk"; empty for a value that is none of them.
std::string_view GetAnimationName(UnitAnimation animation);
}  // namespace UnitAnimationExtensions

/// Plays the game's animations on an animator, and relays the moment in a clip at which an attack lands.
class UnitAnimator final : public Component {
    REFLECTED(UnitAnimator);

public:
    /// What clips call that moment.
    static constexpr std::string_view ATTACK_EVENT = "Attack";

    /// How to play an animation.
    struct AnimationConfig {
        UnitAnimationLayer Layer = UnitAnimationLayer::Default;
        float LayerWeight = 1;
        float CrossFadeTime = 0.05f;  ///< A share of the state's length.
        float AnimSpeed = 1;          ///< Carried along; the states set their own speeds.
        bool ForceReplay = true;

        static AnimationConfig Default() { return {}; }
    };

    Animator* GetAnimator() const { return _Animator.Get(); }
    /// Whether weapons play PreAttack and PostAttack in place of Attack.
    bool SplitAttackAnimation() const { return _SplitAttackAnimation; }

    /// Ends when the state has played through once; a later request on the layer cancels it. What the animator lacks
    /// is warned of, and ends at once.
    Task<> PlayAnimation(UnitAnimation anim, std::optional<AnimationConfig> config = {}, CancellationToken token = {});
    /// The same for a caller that does not wait, at less cost. False when there was nothing to play.
    bool StartAnimation(UnitAnimation animation, const AnimationConfig& config);
    /// The last one that was restarted on the layer.
    std::optional<UnitAnimation> GetCurrentAnimation(UnitAnimationLayer layer) const;

    void AttackAnimationEvent() { AttackAnimationEventSignal.Dispatch(); }
    Signal<> AttackAnimationEventSignal;

private:
    struct LayerState {
        CancellationSource Request;
        std::optional<UnitAnimation> Recorded;
        std::optional<float> TargetWeight;
    };

    void OnWake() override;
    void OnClipEvent(const std::string& name);
    bool HasLayer(UnitAnimationLayer layer) const;
    void BlendLayer(int layer, float weight);

    Weak<Animator> _Animator;
    bool _SplitAttackAnimation = false;

    std::array<LayerState, 2> _layers;
};

/// Something with a UnitAnimator: an enemy or a tower.
class IUnitAnimatorProvider : public virtual Object {
public:
    /// May be null.
    virtual UnitAnimator* GetAnimator() const = 0;
};

}  // namespace Entities
