#pragma once

#include "Engine/Math/Vector.h"
#include "Entities/Level/Units/Modules/AUnitBehaviourModule.h"

namespace Entities {

class WeaponBehaviourModuleInstance;

/// Walks straight down the road, as far as the wall or until a projectile weapon is in range.
class SimpleMovementBehaviourModule final : public AUnitBehaviourModule {
    REFLECTED(SimpleMovementBehaviourModule);

public:
    /// Ignores the override.
    CreatedInstances CreateInstances(std::optional<bool> overrideStartEnabled) override;

private:
    friend class SimpleMovementBehaviourModuleInstance;

    bool _UseDynamicSpeed = true;  ///< Crosses the arena in a random time between the two below, whatever its size.
    float _Speed = 0;
    float _MinTimeToReachPlayer = 30;
    float _MaxTimeToReachPlayer = 40;
    float _Acceleration = 0;  ///< Without any it never starts.
    float _MoveDistanceFromPlayerSafeBuffer = 0.05f;
};

/// All that a walk's step reads of the walk. Its enemy keeps a copy in the line that its steps read anyway, for a walk
/// among its first steps, and takes that walk's step from the copy.
struct WalkStep {
    /// A body nearer its end than this stands still in its animation.
    static constexpr float STOPS_WALKING_WITHIN = 0.2f;
    float End = -std::numeric_limits<float>::infinity();  ///< The z at which it stops.
    /// The target speed times the enemy's movement stat, which a step would otherwise fetch from the stat's own line.
    float Speed = 0;
    float Change = 0;  ///< The most that a step changes the velocity by.

    /// The crowd walks down the road, towards the wall: a depth is a z, which falls as an enemy comes nearer.
    static constexpr Vector3 TOWARDS_WALL = Vectors::BACK;
    /// The velocity after one step of walking: towards the speed down the road, by at most the change.
    Vector3 Steer(const Vector3& velocity) const { return MoveTowards(velocity, TOWARDS_WALL * Speed, Change); }

    /// Steers the body of `enemy` as `walk` says, through its row's record of the body while it has one, else through
    /// the body's own accessors: the same sums either way (`EnemyController::BodyPosition`).
    static void Take(EnemyController& enemy, const WalkStep& walk);

private:
    template <class Body>
    static void Take(EnemyController& enemy, Body& body, const WalkStep& walk);
};

/// One enemy's walk.
class SimpleMovementBehaviourModuleInstance final : public AUnitBehaviourModuleInstance<SimpleMovementBehaviourModule> {
public:
    void Initialize(EnemyController& controller, AUnitBehaviourModule& module,
                    AUnitControllerModuleData<>* data) override;
    Task<> Behaviour(EnemyController& enemy, const CancellationToken& token) override;

    float TargetSpeed() const { return _targetSpeed; }
    /// The enemy's weapon modules whose weapon fires projectiles, read when asked: the walk stops where the
    /// shortest of them reaches.
    std::vector<WeaponBehaviourModuleInstance*> RangedWeapons() const;
    /// Whether its enemy, with its body at depth `z`, has come as far as it will.
    bool HasArrived(float z) const;
    /// The z at which it stops: minus infinity until it has first been enabled.
    float FinalPosition() const { return _step.End; }
    const WalkStep& Step() const { return _step; }
    Vector3 GetPositionInTime(float time) const;

private:
    void OnBehaviourEnabled() override;
    void OnBehaviourDisabled() override;
    void SetFinalPosition(const EnemyController& enemy);
    void RefreshSpeed();

    float _targetSpeed = 0;
    WalkStep _step;
};

}  // namespace Entities
