#pragma once

#include "Engine/UI/PointerEvents.h"
#include "Entities/Level/Attachments/AWeaponController.h"

namespace Entities {

class RangeVisualizer;

/// What guns and beams share: a reach that shows while the tower is selected, a reload, and hit modifiers.
class AWeaponWithRangeController : public AWeaponController<AWeaponWithRangeConfig>,
                                   public IWeaponAttachmentWithRange,
                                   public IWeaponWithCooldown,
                                   public ISelectHandler,
                                   public IDeselectHandler {
    REFLECTED(AWeaponWithRangeController);

public:
    static constexpr float FIND_TARGET_INTERVAL = 0.1f;

    float GetCooldown() override { return Cooldown(); }
    float GetCurrentCooldown() const override { return CurrentCooldown(); }
    void ResetCooldown() override { _cooldown.Start(0); }

    float CurrentRelativeRange() const override { return _relativeRange; }
    void SetCurrentRelativeRange(float relativeRange) { OverrideRange(relativeRange); }
    /// The reach now, which the boost ability stretches for a while.
    void OverrideRange(float relativeRange) override;
    float CurrentRelativeMinimalRange() const { return _relativeMinimalRange; }
    void SetCurrentRelativeMinimalRange(float relativeRange);
    /// The shape that the range shows in; the range test always takes the config's.
    WeaponRangeAreaType CurrentRangeMode() const { return _rangeMode; }
    void SetCurrentRangeMode(WeaponRangeAreaType mode);
    /// The config's shape, reach and inner reach, in that order.
    void ResetRange() override;
    float CalculateRealRange(float relativeRange) const;
    Vector3 GetRangeRoot();
    bool IsTargetInRange(IUnit& target);

    void OnParentSlotChanged() override { UpdateRangeVisualizer(); }
    void OnSelect(const PointerEvent* cause) override;
    void OnDeselect(const PointerEvent* cause) override;
    /// Moves the range to where it is measured from, and gives it the reach and shape of now.
    void UpdateRangeVisualizer();
    void TrySetRangeVisualizerActive(bool active);
    /// Hides the range after `delay` seconds of game time, unless cancelled first.
    Task<> DeselectAfterDelay(float delay, CancellationToken token);

protected:
    /// The range test with everything that does not depend on the target worked out.
    struct Reach {
        bool Contains(IUnit& target) const;

        LayerMask Mask;
        WeaponRangeAreaType Area = WeaponRangeAreaType::Radius;
        Vector3 Root;
        float Min = 0;
        float Max = 0;
    };

    void OnInitialized() override;
    Reach CurrentReach();
    void ShowReload();

private:
    Weak<RangeVisualizer> _RangeVisualizer;

    CancellationSource _hidingRange;
    float _relativeRange = 0;
    float _relativeMinimalRange = 0;
    WeaponRangeAreaType _rangeMode = WeaponRangeAreaType::Radius;
};

}  // namespace Entities
