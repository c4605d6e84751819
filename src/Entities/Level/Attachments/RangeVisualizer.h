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
    void UpdateVisual(WeaponRangeAreaType rangeType, float minRange, float maxRange);

private:
    Weak<AToggleableBehaviour> _ActiveToggle;
    Weak<AMultiStateBehaviour> _RangeTypeSwitcher;
    Weak<SceneObject> _RangeDisc;
    Weak<SceneObject> _RangeRect;
    Weak<SceneObject> _RangeRectMin;
    Weak<SceneObject> _RangeRectMax;
    Weak<SceneObject> _RangeRectFill;
};

}  // namespace Entities
