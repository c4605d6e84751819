/*
 * Lays out the scene parts that show a weapon's range. The setters for type and range store their
 * values and call Redraw, which works out the switcher, the disc and the band afresh from what is
 * stored, so they can be called in any order. Placement and visibility don't touch that state.
 */
#include "Entities/Level/Attachments/RangeVisualizer.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/Extensions/VectorExtensionMethods.h"

namespace Entities {

REFLECT(RangeVisualizer, Component) {
    FIELD(_ActiveToggle).Required();
    FIELD(_RangeTypeSwitcher).Required();
    FIELD(_RangeDisc).Required();
    FIELD(_RangeRect).Required();
    FIELD(_RangeRectMin).Required();
    FIELD(_RangeRectMax).Required();
    FIELD(_RangeRectFill).Required();
}

namespace {

void SetLocalZ(SceneObject& object, float z) {
    object.SetLocalPosition(VectorExtensionMethods::WithZ(object.LocalPosition(), z));
}

}  // namespace

bool RangeVisualizer::IsActive() const {
    return _ActiveToggle->State();
}

void RangeVisualizer::SetActive(bool active) {
    _ActiveToggle->SetState(active);
}

void RangeVisualizer::SetRoot(Vector3 worldPosition) {
    const SceneObject* parent = Owner().Parent();
    const Vector3 inherited = parent ? parent->WorldScale() : Vectors::ONE;
    // A parent flattened on one axis has no inverse scale, so position and scale both stay as they
    // were.
    if (inherited.x * inherited.y * inherited.z == 0) return;
    Owner().SetPosition(worldPosition);
    // Cancels the parent's scale: under (2, 2, 4) the local scale becomes (0.5, 0.5, 0.25).
    Owner().SetLocalScale(Vectors::ONE / inherited);
}

void RangeVisualizer::SetRangeType(WeaponRangeAreaType rangeType) {
    _rangeType = rangeType;
    Redraw();
}

void RangeVisualizer::SetRange(float minRange, float maxRange) {
    _range = {minRange, maxRange};
    Redraw();
}

void RangeVisualizer::UpdateVisual(WeaponRangeAreaType rangeType, Vector2 range) {
    _rangeType = rangeType;
    _range = range;
    Redraw();
}

void RangeVisualizer::Redraw() {
    const float minRange = _range.x, maxRange = _range.y;
    const float depth = maxRange - minRange;
    _RangeTypeSwitcher->ApplyState(_rangeType);
    // The range is a radius, so a maximum of 6 needs a scale of 12. The minimum doesn't affect the
    // disc.
    _RangeDisc->SetLocalScale(Vector3(2 * maxRange));
    // For a range of (2, 6) the band is centred at 4, its ends sit at -2 and 2, and the fill is
    // stretched to 4.
    SetLocalZ(*_RangeRect, (minRange + maxRange) / 2);
    SetLocalZ(*_RangeRectMin, -depth / 2);
    SetLocalZ(*_RangeRectMax, depth / 2);
    _RangeRectFill->SetLocalScale({1, 1, depth});
}

}  // namespace Entities
