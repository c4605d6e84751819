#pragma once

#include "Entities/Level/Attachments/ALaserWeaponController.h"

namespace Entities {

/// A straight beam that stands still, sweeps, or stays where its target was when it began. Each tick deals the share of
/// the damage that its time is of the beam's duration.
class DirectionalLaserWeaponController final : public ALaserWeaponController<DirectionalLaserWeaponConfig>,
                                               public virtual ILaserDurationVariableOwner {
    REFLECTED(DirectionalLaserWeaponController);

public:
    static constexpr float HIT_CAST_SIZE_MULTIPLIER = 0.3f;

    FloatModifiableVariable& LaserDuration() override { return _laserDuration; }
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override;
    bool IsTargetingLaser() const {
        return Config().LaserType() == DirectionalLaserWeaponConfig::Type::TargetingStatic;
    }

private:
    void OnInitialized() override;
    Task<> Aim(CancellationToken token) override { return IsTargetingLaser() ? FollowTarget(token) : SwingBack(token); }
    void OnBeamStarted() override;
    void UpdateBeam() override;

    Task<> FollowTarget(CancellationToken token);
    Task<> SwingBack(CancellationToken token);
    void AdvanceAndTurn();
    bool IsSweeping() const { return Config().LaserType() == DirectionalLaserWeaponConfig::Type::Sweeping; }
    float HalfSweep() const { return Config().SweepingAngleRange / 2; }
    float BeamLength();

    FloatModifiableVariable _laserDuration;
    Vector3 _laserTargetingPos;
};

}  // namespace Entities
