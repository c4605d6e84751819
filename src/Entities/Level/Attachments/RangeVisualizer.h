#pragma once

#include "Entities/Level/Attachments/AttachmentConfig.h"

namespace Korrin {
class AMultiStateBehaviour;
class AToggleableBehaviour;
}  // namespace Korrin

namespace Entities {

/// Draws a weapon's reach on the ground, as a disc or as a band. Its parts are one unit across.
class RangeVisualizer final : public Component {
    REFLECTED(RangeVisualizer);

public:
    bool IsActive() const;
    void SetActive(bool active);
    /// Goes there, at a world scale of 1 whatever its parents'.
    void SetRoot(Vector3 worldPosition);
    WeaponRangeAreaType RangeType() const { return _rangeType; }
    void SetRangeType(WeaponRangeAreaType rangeType);
    /// (min, max) in world units.
    Vector2 Range() const { return _range; }
    void SetRange(float minRange, float maxRange);
    /// `range` is (min, max).
    void UpdateVisual(WeaponRangeAreaType rangeType, Vector2 range);

private:
    void Redraw();

    Weak<AToggleableBehaviour> _ActiveToggle;
    Weak<AMultiStateBehaviour> _RangeTypeSwitcher;
    Weak<SceneObject> _RangeDisc;
    Weak<SceneObject> _RangeRect;
    Weak<SceneObject> _RangeRectMin;
    Weak<SceneObject> _RangeRectMax;
    Weak<SceneObject> _RangeRectFill;

    Vector2 _range{0, 0};
    WeaponRangeAreaType _rangeType = WeaponRangeAreaType::Radius;
};

}  // namespace Entities
