/*
 * Keeps a number within a range and mirrors it in a fill image and a handle. Every change ends in
 * SetValueWithoutNotify, which rounds, clamps and redraws; SetValue adds the signal. A drag is
 * measured along the handle's parent, becomes a fraction, and reaches SetValue through
 * SetNormalizedValue.
 */
#include "Engine/UI/Slider.h"

#include <cmath>

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Image.h"

namespace Engine {

REFLECT(Slider, Selectable) {
    FIELD(_Fill);
    FIELD(_Handle);
    FIELD(_Direction);
    FIELD(_MinValue);
    FIELD(_MaxValue);
    FIELD(_WholeNumbers);
    FIELD(_Value);
}

void Slider::SetValue(float value) {
    const float before = _Value;
    SetValueWithoutNotify(value);
    // Compared after rounding and clamping, so a drag that stays on one whole number or runs past
    // an end dispatches nothing.
    if (_Value != before) ValueChangedSignal.Dispatch(float{_Value});
}

void Slider::SetValueWithoutNotify(float value) {
    if (_WholeNumbers) value = Math::Round(value);
    // NaN is tested by itself because its comparisons are all false, so a clamp cannot be relied
    // on to catch it.
    _Value = std::isnan(value) ? _MinValue : Math::Clamp(value, _MinValue, _MaxValue);
    Show();
}

float Slider::NormalizedValue() const {
    return Math::InverseLerp(_MinValue, _MaxValue, _Value);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(Math::Lerp(_MinValue, _MaxValue, fraction));
}

void Slider::SetRange(float min, float max) {
    _MinValue = min;
    _MaxValue = max;
    // Clamps the held value to the new range and redraws it: 8 in a range cut to 0 to 5 becomes 5
    // and is signalled.
    SetValue(_Value);
}

void Slider::SetWholeNumbers(bool whole) {
    _WholeNumbers = whole;
    SetValue(_Value);
}

bool Slider::IsInteractable() const {
    return _Handle && Selectable::IsInteractable();
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    // A press alone already moves the handle to the pointer.
    OnDrag(event);
}

bool Slider::WantsDrag(const PointerEvent&) const {
    return IsInteractable();
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!IsInteractable()) return;
    // The handle must have a parent rectangle, since that is the track it is measured against.
    RectTransform& track = *_Handle->ParentRect();
    const std::optional<Vector2> point = track.ScreenToLocal(event.Position);
    if (!point) return;
    const Rect rect = track.GetRect();
    const Axis axis = MainAxis();
    const float fraction = Math::InverseLerp(rect.Min()[axis], rect.Max()[axis], (*point)[axis]);
    SetNormalizedValue(IsReversed() ? 1 - fraction : fraction);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // In the usual direction the image keeps its own way of filling, which may be radial.
    if (_Fill && _Direction != Direction::LeftToRight) {
        _Fill->SetFill(MainAxis() == HORIZONTAL ? FillMethod::Horizontal : FillMethod::Vertical, IsReversed());
    }
    // Brings the authored value into the range and onto the screen without a signal.
    SetValueWithoutNotify(_Value);
}

void Slider::DoStateTransition(State state, bool instant) {
    if (_Handle) Selectable::DoStateTransition(state, instant);
}

Axis Slider::MainAxis() const {
    return _Direction == Direction::LeftToRight || _Direction == Direction::RightToLeft ? HORIZONTAL : VERTICAL;
}

bool Slider::IsReversed() const {
    return _Direction == Direction::RightToLeft || _Direction == Direction::TopToBottom;
}

void Slider::Show() {
    const float fraction = NormalizedValue();
    // Not reversed here, as OnEnable has given the image its direction.
    if (_Fill) _Fill->SetFillAmount(fraction);
    if (!_Handle) return;
    Vector2 min = _Handle->AnchorMin();
    Vector2 max = _Handle->AnchorMax();
    // Both anchors meet at one point on the main axis and keep the other axis; from top to bottom,
    // 0.25 lands at 0.75.
    min[MainAxis()] = max[MainAxis()] = IsReversed() ? 1 - fraction : fraction;
    _Handle->SetAnchors(min, max);
}

}  // namespace Engine
