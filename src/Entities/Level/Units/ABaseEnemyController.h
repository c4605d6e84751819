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
    LayerMaskList TargetCollisionMask() const override;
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

    /// Owner(), for a module's step, from the line that the step reads anyway.
    SceneObject& StepObject() const { return *_object; }
    /// The z of its root as the root's parent places it, for a step: asking the root itself would work out its whole
    /// placement, which the step's walk moves again before anything else reads it.
    float StepDepth() const;

    std::vector<HitValueRecord> HitValueRecords;

protected:
    /// Once in each physics step while its behaviour is enabled.
    virtual void Behaviour() = 0;
    /// The token of the step's run, for a module's step that takes it: it lies beyond the step's line, which a step
    /// that lends it to no module never reads.
    const CancellationToken& StepToken() { return _behaviour.CurrentToken(); }
    /// For the rows ahead of a step: the first round asks for the step's line, the second for the object's placement.
    static void FetchStepLine(const ABaseEnemyController& enemy, int round);
    void OnWake() override;
    void OnDie() override;
    void OnTerminate() override;

private:
    /// Makes it targetable once it is below its bound.
    friend class EnemyTable;

    Weak<SceneObject> _VisualParent;
    Weak<SceneObject> _HealthBarPosition;
    Weak<TweenAnimationController> _SpawnAnimation;
    Weak<AnimationController> _AnimationController;
    Ref<EnemyDefinition> _definition;
    Ref<EnemyClassDefinition> _spawnRank;
    Weak<UnitAnimator> _Animator;
    Weak<SceneObject> _FrontPosition;
    /// Read by a weapon's step only once the enemy may be in range (EnemyController), so not in the line below.
    Weak<RunInstance> _runInstance;
    CancellationSource _behaviour;
    /// The table keeps a copy in the enemy's row, which is what its walk over the watched reads.
    float _targetableBound = 0;

    // What every physics step reads of the enemy starts a cache line, which the enemy's own fields fill, so that the
    // table's steps fetch that line alone of the enemy: its object and the walk's animation.
    alignas(64) SceneObject* _object = nullptr;  ///< That of Owner(), which the component's first line holds.
    static constexpr int8_t NOT_WALKING = -1;
    int8_t _walking = NOT_WALKING;  ///< The UnitAnimation that the walk last asked for.
    bool _isTargetable = false;
};

}  // namespace Entities
