#pragma once

#include "Entities/Prelude.h"

namespace Engine {
class Rigidbody;
}

namespace Entities {

class ANavigationBrainModule;
class BrainController;
class EnemyController;
class IUnit;
class RunInstance;

/// The body that a brain moves: through its unit's row in the enemy table when it is that enemy's own body
/// (`EnemyController::BodyPosition`), as on an enemy's template, and by itself otherwise. The same sums either way.
class BrainBody {
public:
    BrainBody(Rigidbody& body, IUnit* unit);
    Vector3 Position() const;
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    void MovePosition(const Vector3& position);

private:
    Rigidbody& _body;
    EnemyController* _enemy = nullptr;  ///< Whose own body it is, if any.
};

/// One skill of a brain.
class ABrainModule : public virtual Object {
    REFLECTED(ABrainModule);

public:
    void Initialize(BrainController& brain);
    virtual void OnModuleEnabled() {}
    virtual void OnModuleDisabled() {}

    BrainController& Brain() const { return *_brain; }
    /// That of the brain's enemy.
    RunInstance& GetRunInstance() const;

private:
    Weak<BrainController> _brain;
};

/// A module that acts every frame.
class AExecutableBrainModule : public ABrainModule {
    REFLECTED(AExecutableBrainModule);

public:
    bool Enabled() const { return _enabled; }
    void OnModuleEnabled() override { _enabled = true; }
    void OnModuleDisabled() override { _enabled = false; }
    /// One frame's step, which the brain starts and does not wait for; what it starts that takes longer ends with
    /// `token`.
    virtual Task<> Execute(CancellationToken token) = 0;

private:
    bool _enabled = false;
};

/// Drives an enemy by modules that are authored on its template, in place of those of its definition. No enemy of the
/// game has one; whoever gives it one calls Initialize, and then EnableBehaviour.
class BrainController : public Component {
    REFLECTED(BrainController);

public:
    virtual void Initialize(EnemyController& enemy);
    void EnableBehaviour();
    void DisableBehaviour();

    EnemyController& GetEnemyController() const { return *_enemy; }
    /// The enemy's run.
    RunInstance& GetRunInstance() const;
    /// That of its own object.
    BrainBody Body() const;
    /// In the next physics step, on top of the other moves since the last one.
    void MoveBodyBy(Vector3 offset);

    /// By the navigation module picked as it was last enabled, after its modules; without one, where it is.
    Vector3 GetPositionInTime(float seconds) const;
    /// The z of the base's front.
    float TargetZ() const;
    float GetAbsoluteDistanceFromTarget() const { return Owner().Position().z - TargetZ(); }
    /// As a share of the arena.
    float GetRelativeDistanceFromTarget() const;

    /// The first of that class, or null.
    template <class T>
    T* GetBrainModule() const {
        for (const Ref<ABrainModule>& module : _BrainModules) {
            if (T* match = Cast<T>(module.Get())) return match;
        }
        return nullptr;
    }
    /// The same, with whether there is one.
    template <class T>
    bool TryGetBrainModule(T*& module) const {
        module = GetBrainModule<T>();
        return module != nullptr;
    }

    void RequestAnimation(const std::string& name) { AnimationRequested.Dispatch(name); }

    Signal<std::string> AnimationRequested;

protected:
    virtual Task<> BehaviourRoutine(CancellationToken token);

private:
    std::vector<Ref<ABrainModule>> _BrainModules;

    Weak<EnemyController> _enemy;
    ANavigationBrainModule* _navigationBrainModule = nullptr;  ///< One of the modules, which the brain owns.
    CancellationSource _behaviour;
    Vector3 _movingFrom;
    Vector3 _plannedMove;
};

}  // namespace Entities
