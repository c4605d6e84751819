#pragma once

#include "Entities/Level/Attachments/ALaserWeaponController.h"

namespace Entities {

/// A beam that follows one enemy and leaps on from it to the nearest others. Each tick deals the whole damage to
/// everything on its way.
class TrackingLaserWeaponController final : public ALaserWeaponController<TrackingLaserWeaponConfig>,
                                            public virtual ILaserBounceCountVariableOwner {
    REFLECTED(TrackingLaserWeaponController);

public:
    IntModifiableVariable& LaserBounceCount() override { return _laserBounceCount; }
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override;

    /// Takes up to `attackTargets` out of `enemies`, each the nearest to the one before.
    static std::vector<IUnit*> GetTargetsForBounce(std::vector<IUnit*>& enemies, int attackTargets,
                                                   const IUnit& lastTarget);
    /// One beam on `target`, which it holds from now on.
    Task<> LaserActivatedRoutine(CancellationToken token, IUnit& target);
    using ALaserWeaponController<>::LaserActivatedRoutine;

private:
    void OnInitialized() override;
    Task<> Aim(CancellationToken token) override;
    bool CanKeepFiring() const override { return HasLiveTarget() && CurrentRun(); }
    void UpdateBeam() override;

    std::vector<Vector3> BeamPoints(Vector3 aimPoint) const;
    void Draw(std::span<const Vector3> points);
    std::vector<IDamageable*> UnitsAlong(std::span<const Vector3> points);

    IntModifiableVariable _laserBounceCount;
};

}  // namespace Entities
