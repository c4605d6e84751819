#pragma once

#include "Entities/Level/Units/Brains/BrainController.h"
#include "Entities/Prelude.h"

namespace Entities {

/// Moves a brain's enemy towards the base, more slowly as it nears its stop line.
class ANavigationBrainModule : public AExecutableBrainModule {
    REFLECTED(ANavigationBrainModule);

public:
    void OnModuleEnabled() override;
    virtual Vector3 GetPositionInTime(float seconds) const = 0;

protected:
    /// 0 before the slowdown zone, 1 at the stop line.
    float SlowdownFactor() const;
    float SlowedDown(float speed) const;
    void SteerVisual(Vector3 direction) const;
    /// The position, but no nearer to the base than enemies come.
    Vector3 KeptOffTarget(Vector3 position) const;

    float _Speed = 0;

private:
    float _targetOffset = 0;  ///< So that a crowd does not stop on one line.
};

/// Weaves from side to side.
class BasicNavigationModule final : public ANavigationBrainModule {
    REFLECTED(BasicNavigationModule);

    void OnModuleEnabled() override;
    Task<> Execute(CancellationToken token) override;
    Vector3 GetPositionInTime(float seconds) const override;
    Vector3 HeadingIn(float seconds) const;

    float _SineAmplitude = 0;
    float _SineFrequency = 0;
    float _timeOffset = 0;
};

/// Sets off away from the base, and curves round.
class SteeringNavigationBrainModule final : public ANavigationBrainModule {
    REFLECTED(SteeringNavigationBrainModule);

    void OnModuleEnabled() override;
    Task<> Execute(CancellationToken token) override;
    Vector3 GetPositionInTime(float seconds) const override;

    float _RadiansPerSecond = 0;
    Vector3 _direction;
};

/// Walks straight ahead.
class StraigthNavigationBrainModule final : public ANavigationBrainModule {
    REFLECTED(StraigthNavigationBrainModule);

    Task<> Execute(CancellationToken token) override;
    Vector3 GetPositionInTime(float seconds) const override;

    bool _IgnoreSlowdown = false;
};

}  // namespace Entities
