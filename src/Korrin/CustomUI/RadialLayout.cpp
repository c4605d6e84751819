#include "Korrin/CustomUI/RadialLayout.h"

#include <algorithm>
#include <cmath>

#include "Engine/Math/Math.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/Tweens.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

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
    if (auto* layout = GetComponentInParent<EnhancedRadialLayout>()) layout->SetLayoutDirty();
}

float EnhancedRadialLayout::AlignmentOffset() const {
    const float rest = _ArcLength - (!_elements.empty() && _elements.front() ? _elements.front()->CurrentArc() : 0);
    if (_RadialAlignment == HorizontalAlignment::Center) return _ReverseOrder ? rest / 2 : -rest / 2;
    if (_RadialAlignment == HorizontalAlignment::Left) return _ReverseOrder ? 0 : -rest;
    return _ReverseOrder ? rest : 0;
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
    if (weight <= 0) return;
    for (const Weak<RadialLayoutElement>& element : _elements)
        element->SetCurrentArc(element->ElementWeight() / weight * _ArcLength);

    const float start = _AngleOffset + AlignmentOffset() + STRAIGHT_UP;
    float passed = -_elements.front()->CurrentArc() / 2;
    for (const Weak<RadialLayoutElement>& element : _elements) {
        const float middle = passed + element->CurrentArc() / 2;
        if (element->Owner().ActiveSelf()) Place(*element, _ReverseOrder ? start - middle : start + middle);
        passed += element->CurrentArc();
    }
}

RadialLayoutElement* EnhancedRadialLayout::GetElementAtAngle(float degrees) const {
    if (_ReverseOrder) degrees = -degrees;
    for (const Weak<RadialLayoutElement>& element : _elements) {
        if (!element) continue;
        const float away = std::abs(Math::Repeat(degrees - element->CurrentAngle + 180, 360) - 180);
        if (away <= std::abs(element->CurrentArc()) / 2) return element.Get();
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
    element.CurrentAngle = angle - STRAIGHT_UP;
    if (_RotateElements) object.SetLocalRotation(FromEuler(0, 0, element.CurrentAngle + _ElementAngleOffset));
}

Tween* RadialLayoutRotator::RotateToSegment(int index) {
    if (index >= 0 && index < std::ssize(_RadialLayout->Elements()))
        return &RotateToSegment(*_RadialLayout->Elements()[index]);
    Debug::LogError("Element index out of range!");
    return nullptr;
}

Tween& RadialLayoutRotator::RotateToSegment(const RadialLayoutElement& element) {
    const float leeway = std::max(0.0f, element.CurrentArc() / 2 - _AngleSafeZone);
    return RotateToAngle(Math::Repeat(-TurnOf(element.Owner()), 360) + Random::Range(-leeway, leeway));
}

Tween* RadialLayoutRotator::RotateToSegment(const Component& component) {
    const auto* element = component.GetComponent<RadialLayoutElement>();
    return element ? &RotateToSegment(*element) : nullptr;
}

Tween& RadialLayoutRotator::RotateToAngle(float degrees) {
    SceneObject& part = *_RotatingPart;
    const float end = (_Clockwise ? -360 : 360) * _SpinRotations + degrees;
    Tween& spin = Tweens::Value(&part, TurnOf(part), end, _SpinDuration,
                                [&part](float turn) { part.SetLocalRotation(FromEuler(0, 0, turn)); });
    if (_RotationEaseType == EaseType::Ease) _RotationEase.SetEase(spin);
    if (_RotationEaseType == EaseType::AnimationCurve) spin.SetEase(_RotationCurve);
    return spin.SetUnscaled(_IgnoreTimeScale);
}

}  // namespace Korrin
