/*
 * Shares an arc among an object's children by weight, and spins a wheel until a chosen slice is at
 * the top. CalculateRadial rebuilds the element list, gives each one its arc and hands the active
 * ones to Place, which writes position, rotation and CurrentAngle. GetElementAtAngle and the
 * rotator work from these results, so they see the layout as it was last computed. Angles are in
 * degrees and grow counter-clockwise.
 */
#include "Korrin/CustomUI/RadialLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Math/Math.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/Tweens.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {
inline namespace CustomUI {

REFLECT(RadialLayoutElement, UIComponent) {
    FIELD(_IgnoreLayout);
    FIELD(_ElementWeight);
    FIELD(_CurrentArc);
}

REFLECT(EnhancedRadialLayout, LayoutController) {
    FIELD(_RadialAlignment);
    FIELD(_Radius);
    FIELD(_ReverseOrder);
    FIELD(_AngleOffset).Min(-180).Max(180);
    FIELD(_RotateElements);
    FIELD(_ElementAngleOffset).Min(-180).Max(180);
    FIELD(_ArcLength).Min(0).Max(360);
}

REFLECT(RadialLayoutRotator, Component) {
    FIELD(_RotatingPart).Required();
    FIELD(_RadialLayout).Required();
    FIELD(_RotationEaseType);
    FIELD(_RotationEase);
    FIELD(_RotationCurve);
    FIELD(_Clockwise);
    FIELD(_SpinDuration);
    FIELD(_SpinRotations);
    FIELD(_AngleSafeZone).Min(0).Max(180);
    FIELD(_IgnoreTimeScale);
}

namespace {

constexpr float STRAIGHT_UP = 90;

float TurnOf(const SceneObject& object) {
    return Math::Repeat(ToEuler(object.LocalRotation()).z, 360);
}

}  // namespace

void RadialLayoutElement::MarkLayoutDirty() {
    if (!IsActiveAndEnabled()) return;
    if (auto* layout = GetComponentInParent<EnhancedRadialLayout>()) layout->SetLayoutDirty();
}

float EnhancedRadialLayout::AlignmentOffset() const {
    // What the first slice leaves of the arc. Four equal slices of a full circle leave 270, the
    // way from the first middle to the last, so Center starts at -135. Both orders cover the same
    // range: for Left the plain one runs from -270 to 0, the reversed one from 0 to -270.
    const float rest = _ArcLength - (!_elements.empty() && _elements.front() ? _elements.front()->CurrentArc() : 0);
    switch (_RadialAlignment) {
        case HorizontalAlignment::Left: return _ReverseOrder ? 0 : -rest;
        case HorizontalAlignment::Center: return _ReverseOrder ? rest / 2 : -rest / 2;
        case HorizontalAlignment::Right: return _ReverseOrder ? rest : 0;
    }
    return 0;
}

void EnhancedRadialLayout::CalculateRadial() {
    _elements.clear();
    float weight = 0;
    for (const Ref<SceneObject>& child : Owner().Children()) {
        auto& element = child->GetOrAddComponent<RadialLayoutElement>();
        if (element.IgnoreLayout()) continue;
        _elements.push_back(&element);
        weight += element.ElementWeight();
    }
    // The division below needs a sum above zero. Past this line the list has at least one element,
    // so front() is valid; on an early return arcs and positions stay as they were.
    if (weight < std::numeric_limits<float>::denorm_min()) return;
    // The alignment takes the first slice as the last computation left it, so that the layout's second pass of a
    // frame settles what its first began.
    const float start = _AngleOffset + AlignmentOffset() + STRAIGHT_UP;
    for (const Weak<RadialLayoutElement>& element : _elements)
        element->SetCurrentArc(element->ElementWeight() / weight * _ArcLength);
    // Starting half a slice back puts the first middle at start itself. Arcs of 90, 90 and 180
    // give middles at 0, 90 and 225.
    float passed = -_elements.front()->CurrentArc() / 2;
    for (const Weak<RadialLayoutElement>& element : _elements) {
        const float middle = passed + element->CurrentArc() / 2;
        if (element->Owner().ActiveSelf()) Place(*element, _ReverseOrder ? start - middle : start + middle);
        passed += element->CurrentArc();
    }
}

RadialLayoutElement* EnhancedRadialLayout::GetElementAtAngle(float degrees) const {
    const float angle = Math::Repeat(_ReverseOrder ? -degrees : degrees, 360);
    for (const Weak<RadialLayoutElement>& element : _elements) {
        if (!element) continue;
        const float middle = Math::Repeat(element->CurrentAngle, 360);
        const float half = std::abs(element->CurrentArc()) / 2;
        // A slice of the whole circle has both its edges at one angle, and holds every angle.
        if (half >= 180) return element.Get();
        const float low = Math::Repeat(middle - half, 360);
        const float high = Math::Repeat(middle + half, 360);
        // A slice across the top wraps: with its middle at 0 and an arc of 90 it runs from 315 to
        // 45, so passing one test is enough. Edges count as inside, and a shared edge goes to the
        // earlier element.
        if (low <= high ? angle >= low && angle <= high : angle >= low || angle <= high) return element.Get();
    }
    return nullptr;
}

void EnhancedRadialLayout::ResetElementAngle() {
    if (_RotateElements) return;
    _ElementAngleOffset = 0;
    for (const Weak<RadialLayoutElement>& element : _elements) {
        if (element) element->Owner().SetLocalRotation(IDENTITY_ROTATION);
    }
}

void EnhancedRadialLayout::OnEnable() {
    LayoutController::OnEnable();
    CalculateRadial();
}

void EnhancedRadialLayout::Change(float& field, float value) {
    if (Math::Approximately(field, value)) return;
    field = value;
    CalculateRadial();
}

void EnhancedRadialLayout::Place(RadialLayoutElement& element, float angle) const {
    SceneObject& object = element.Owner();
    const float radians = glm::radians(angle);
    object.SetLocalPosition({_Radius * std::cos(radians), _Radius * std::sin(radians), 0});
    // Written before the rotation, which may read it. An element that the layout does not rotate
    // keeps its z turn, but loses any tilt about the other axes.
    element.CurrentAngle = angle - STRAIGHT_UP;
    object.SetLocalRotation(
        FromEuler(0, 0, _RotateElements ? element.CurrentAngle + _ElementAngleOffset : TurnOf(object)));
}

Tween* RadialLayoutRotator::RotateToSegment(int index) {
    if (index >= 0 && index < std::ssize(_RadialLayout->Elements()))
        return &RotateToSegment(*_RadialLayout->Elements()[index]);
    Debug::LogError("Element index out of range!");
    return nullptr;
}

Tween& RadialLayoutRotator::RotateToSegment(const RadialLayoutElement& element) {
    // The wheel has to undo the slice's own turn, which is read from its object and not from
    // CurrentAngle. A slice turned by 90 with an arc of 60 and a safe zone of 2 stops between 242
    // and 298.
    const float top = Math::Repeat(360 - TurnOf(element.Owner()), 360);
    const float half = element.CurrentArc() / 2;
    return RotateToAngle(Engine::Random::Range(top - half + _AngleSafeZone, top + half - _AngleSafeZone));
}

Tween* RadialLayoutRotator::RotateToSegment(const Component& component) {
    const auto* element = component.GetComponent<RadialLayoutElement>();
    return element ? &RotateToSegment(*element) : nullptr;
}

Tween& RadialLayoutRotator::RotateToAngle(float degrees) {
    SceneObject& part = *_RotatingPart;
    // Whole rotations do not change where it stops: 3 of them and 270 degrees end at 1350, or at
    // -810 when clockwise, and both show as 270. A fraction of a rotation would move the stop.
    const float end = (_Clockwise ? -360 : 360) * _SpinRotations + degrees;
    Tween& spin = Tweens::Value(&part, TurnOf(part), end, _SpinDuration,
                                [&part](float turn) { part.SetLocalRotation(FromEuler(0, 0, turn)); });
    if (_RotationEaseType == EaseType::Ease) spin.SetEase(_RotationEase);
    if (_RotationEaseType == EaseType::AnimationCurve) spin.SetEase(_RotationCurve);
    return spin.SetUnscaled(_IgnoreTimeScale);
}

}  // namespace CustomUI
}  // namespace Korrin
