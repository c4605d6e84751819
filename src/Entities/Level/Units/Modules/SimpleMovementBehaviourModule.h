#pragma once

#include "Engine/Math/Vector.h"
#include "Entities/Level/Units/Modules/AUnitBehaviourModule.h"

namespace Entities {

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

/// One enemy's walk.
class SimpleMovementBehaviourModuleInstance final : public AModuleInstanceOf<SimpleMovementBehaviourModule> {
public:
    void Initialize(EnemyController& controller, AUnitBehaviourModule& module,
                    AUnitControllerModuleData* data) override;
    Task<> Behaviour(EnemyController& enemy, const CancellationToken& token) override;

    float TargetSpeed() const { return _targetSpeed; }
    /// Whether its enemy, with its body at depth `z`, has come as far as it will.
    bool HasArrived(float z) const;
    /// The z at which it stops: minus infinity until it has first been enabled.
    float FinalPosition() const { return _finalPosition; }
    Vector3 GetPositionInTime(float time) const;

private:
    void OnBehaviourEnabled() override;
    void SetFinalPosition(const EnemyController& enemy);
    void RefreshSpeed();
    template <class Body>
    void Walk(EnemyController& enemy, Body& body);

    float _targetSpeed = 0;
    float _finalPosition = -std::numeric_limits<float>::infinity();  ///< The z at which it stops.
    /// The target speed times the enemy's movement stat, which a step would otherwise fetch from the stat's own line.
    float _speed = 0;
};

}  // namespace Entities
