#pragma once

#include "Entities/Level/Units/AUnitController.h"
#include "Entities/Level/Units/UnitAnimator.h"

namespace Korrin {
class TweenAnimationController;
}

namespace Entities {

class AnimationController;
class EnemyClassDefinition;
class EnemyDefinition;
class RedadController;
class RunInstance;

/// One hit that counts towards a tower's multi-hit bonus.
struct HitValueRecord {
    float ExpireTime = 0;  ///< In game time.
    Weak<RedadController> AttackRedad;
};

/// An enemy, apart from how it behaves: its numbers, its animations, and what its death pays.
class ABaseEnemyController : public AUnitController, public IUnitAnimatorProvider {
    REFLECTED(ABaseEnemyController);

public:
    static constexpr const char* SPAWN_ANIMATION = "Spawn";

    /// Once, before EnableBehaviour. Without a rank it gets the default class.
    virtual void InitializeEnemy(EnemyDefinition& definition, RunInstance& run, float targetableBound,
                                 EnemyClassDefinition* spawnRank, bool playSpawnAnimation);
    void EnableBehaviour() override;
    void DisableBehaviour() override;
    void ToggleStun(bool isStunned) override { isStunned ? DisableBehaviour() : EnableBehaviour(); }

    const Ref<EnemyDefinition>& Definition() const { return _definition; }
    const Ref<EnemyClassDefinition>& SpawnRank() const { return _spawnRank; }
    const Weak<RunInstance>& GetRunInstance() const { return _runInstance; }
    /// From when its z is first below the bound, for good.
    bool IsTargetable() const { return _isTargetable; }
    float TargetableBound() const { return _targetableBound; }

    // These two may be null.
    SceneObject* VisualParent() const { return _VisualParent.Get(); }
    SceneObject* HealthBarPosition() const { return _HealthBarPosition.Get(); }
    HealthbarBehaviour GetHealthbarBehaviour() const override;
    LayerMask TargetCollisionMask() const override;
    Vector3 GetFrontPosition() const final { return _FrontPosition->Position(); }
    Vector3 GetRandomTargetPosition(std::optional<Vector3>) const final { return Position(); }
    Vector3 GetRandomTargetPositionInTime(std::optional<Vector3>, float time) const final {
        return GetPositionInTime(time);
    }

    UnitAnimator* GetAnimator() const override { return _Animator.Get(); }
    void TryPlayAnimation(const std::string& key);
    void PlayWalkingAnimation(bool isMoving);
    std::optional<UnitAnimation> CurrentWalkingAnimation() const {
        return _walking == NOT_WALKING ? std::nullopt : std::optional(static_cast<UnitAnimation>(_walking));
    }

    std::vector<HitValueRecord> HitValueRecords;

protected:
    /// Once in each physics step while its behaviour is enabled.
    virtual void Behaviour(const CancellationToken& token) = 0;
    /// In the first round, asks for the enemy's object and for the line of the enemy that its step and update read.
    void FetchAhead(FrameHook hook, int round) const override;
    void OnWake() override;
    void OnDie() override;
    void OnTerminate() override;

private:
    /// The physics step runs only while the behaviour is enabled.
    void FollowBehaviourState();
    void OnPhysicsStep() override;
    void OnFrameUpdate() override;

    Weak<SceneObject> _VisualParent;
    Weak<SceneObject> _HealthBarPosition;
    Weak<TweenAnimationController> _SpawnAnimation;
    Weak<AnimationController> _AnimationController;
    Ref<EnemyDefinition> _definition;
    Ref<EnemyClassDefinition> _spawnRank;
    Weak<UnitAnimator> _Animator;
    Weak<SceneObject> _FrontPosition;

    // What every physics step and frame update reads of the enemy starts a cache line, which the enemy's own fields
    // fill, so that a crowd's steps and updates fetch one line of each beside the component's first: the run, which
    // a weapon's step measures the way to the wall in, the bound of the frame update and the walk's animation.
    alignas(64) CancellationSource _behaviour;
    Weak<RunInstance> _runInstance;
    float _targetableBound = 0;
    static constexpr int8_t NOT_WALKING = -1;
    int8_t _walking = NOT_WALKING;  ///< The UnitAnimation that the walk last asked for.
    bool _isTargetable = false;
};

}  // namespace Entities
