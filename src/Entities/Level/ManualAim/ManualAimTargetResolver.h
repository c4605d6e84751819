#pragma once

#include "Entities/Level/TargetResolvers/ITargetResolver.h"

namespace Entities {

class ManualAimInputDetection;
class ManualAimTarget;
class RangedWeaponController;

/// Points a projectile weapon where the player touches, until the first shot after the finger has lifted. Otherwise it
/// leaves the choice to another resolver.
class ManualAimTargetResolver final : public ATargetResolver {
    REFLECTED(ManualAimTargetResolver);

public:
    /// From the weapon to its dummy, however near or far the touch.
    static constexpr float AIM_POINT_DISTANCE = 30;

    /// Falls back on the nearest enemy unless it is authored otherwise.
    ManualAimTargetResolver();

    /// Throws unless the owner is a projectile weapon.
    void Initialize(RunInstance& run, AAttachmentController<>& owner) override;
    void Terminate() override;
    IUnit* GetTargetByFilter(RunInstance& run, AAttachmentController<>& owner, const TargetFilter& filter) override;
    void HandleTargetFiredAt(RunInstance& run, AAttachmentController<>& owner, IUnit& target) override;
    bool IsReadyToDisplayAimPreview() const override { return _isAimPointSet; }
    bool ShouldRotateTowardsTargetInstantly() const override { return _isAimPointSet; }

private:
    void OnAimPointUpdated(Vector3 point);

    Ref<ITargetResolver> _FallbackTargetResolver;  ///< Authored; the nearest enemy by default.

    Weak<RangedWeaponController> _owner;
    Weak<ManualAimInputDetection> _input;
    Weak<ManualAimTarget> _aimTarget;
    bool _isAimPointSet = false;
};

}  // namespace Entities
