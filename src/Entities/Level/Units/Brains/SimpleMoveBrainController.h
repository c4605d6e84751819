#pragma once

#include "Entities/Prelude.h"

namespace Engine {
class Rigidbody;
}

namespace Entities {

class AUnitController;
class BrainBody;
class RangedWeaponController;
class RunInstance;

/// Drives a unit without modules.
class ABrainController : public Component {
    REFLECTED(ABrainController);

public:
    virtual void Initialize(RunInstance& run);
    virtual void EnableBehaviour() = 0;
    virtual void DisableBehaviour() = 0;
    virtual Vector3 GetPositionInTime(float seconds) const = 0;
    /// Null until Initialize.
    RunInstance* GetRunInstance() const { return _run.Get(); }

protected:
    Weak<RunInstance> _run;
};

/// A brain that is one routine.
class ATaskBrainController : public ABrainController {
    REFLECTED(ATaskBrainController);

public:
    /// Whether its routine runs; the component's own Enabled is another matter.
    bool GetEnabled() const { return _behaviourEnabled; }
    void EnableBehaviour() override;
    void DisableBehaviour() override;

protected:
    virtual Task<> BehaviourRoutine(CancellationToken token) = 0;

private:
    CancellationSource _behaviour;
    bool _behaviourEnabled = false;
};

/// Walks a unit up to where its weapon reaches the base, and opens fire.
class SimpleMoveBrainController final : public ATaskBrainController {
    REFLECTED(SimpleMoveBrainController);

public:
    void EnableBehaviour() override;
    void DisableBehaviour() override;
    Vector3 GetPositionInTime(float seconds) const override;

    /// Takes effect at once.
    void SetSpeed(float speed);
    bool WeaponCanBeEnabled() const;

private:
    Task<> BehaviourRoutine(CancellationToken token) override;
    /// The authored body, through its unit when that is an enemy whose body it is.
    BrainBody Body() const;
    void Step();
    float FrontZ() const;
    /// Where the unit's front is when the base comes into range.
    float FiringLineZ() const;

    Weak<Rigidbody> _Rigidbody;
    Weak<RangedWeaponController> _RangedWeapon;  ///< Optional.
    Weak<AUnitController> _UnitController;
    float _Speed = 0;
    float _Acceleration = 1;
    float _MoveDistanceFromPlayerSafeBuffer = 0.05f;  ///< How far inside its range it stops.

    float _finalZPos = 0;
};

}  // namespace Entities
