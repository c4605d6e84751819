#pragma once

#include <vector>

#include "Engine/UI/Layout.h"
#include "Korrin/Tweens/EaseBundle.h"

namespace Korrin {
inline namespace CustomUI {

/// One slice of a radial layout.
class RadialLayoutElement final : public UIComponent {
    REFLECTED(RadialLayoutElement);

public:
    bool IgnoreLayout() const { return _IgnoreLayout; }
    float ElementWeight() const { return _ElementWeight; }

    /// Degrees; the layout writes it.
    float CurrentArc() const { return _CurrentArc; }
    void SetCurrentArc(float arc) { _CurrentArc = arc; }
    float CurrentAngle = 0;  ///< Of its middle, counter-clockwise from straight up.
private:
    void OnEnable() override { MarkLayoutDirty(); }
    void OnDisable() override { MarkLayoutDirty(); }
    void OnParentChanged() override { MarkLayoutDirty(); }
    void MarkLayoutDirty();

    bool _IgnoreLayout = false;
    float _ElementWeight = 1;
    float _CurrentArc = 0;
};

/// Places its children on a circle or an arc, each with a share by its weight. An inactive one leaves a gap.
class EnhancedRadialLayout final : public LayoutController {
    REFLECTED(EnhancedRadialLayout);

public:
    enum class HorizontalAlignment { Left, Center, Right };

    float Radius() const { return _Radius; }
    void SetRadius(float radius) { Change(_Radius, radius); }
    float ArcLength() const { return _ArcLength; }
    void SetArcLength(float degrees) { Change(_ArcLength, degrees); }
    bool ReverseOrder() const { return _ReverseOrder; }
    const std::vector<Weak<RadialLayoutElement>>& Elements() const { return _elements; }
    float AlignmentOffset() const;

    void CalculateRadial();
    /// Null when no slice covers it.
    RadialLayoutElement* GetElementAtAngle(float degrees) const;
    bool TryGetElementAtAngle(float degrees, RadialLayoutElement*& element) const {
        element = GetElementAtAngle(degrees);
        return element != nullptr;
    }
    /// Turns the elements upright, unless the layout rotates them.
    void ResetElementAngle();

    void Arrange(Axis axis) override { CalculateRadial(); }

private:
    void OnEnable() override;
    void OnChildrenChanged() override { SetLayoutDirty(); }
    void Change(float& field, float value);
    void Place(RadialLayoutElement& element, float angle) const;

    HorizontalAlignment _RadialAlignment = HorizontalAlignment::Center;
    float _Radius = 0;
    bool _ReverseOrder = false;
    float _AngleOffset = 0;
    bool _RotateElements = false;  ///< Their tops point away from the middle.
    float _ElementAngleOffset = 0;
    float _ArcLength = 360;

    std::vector<Weak<RadialLayoutElement>> _elements;
};

/// Spins a wheel, and stops it with a chosen slice at the top.
class RadialLayoutRotator final : public Component {
    REFLECTED(RadialLayoutRotator);

public:
    /// Which of its eases a spin takes.
    enum class EaseType { Ease, AnimationCurve };

    // Each gives the spin, or null when there is no such slice.
    Tween* RotateToSegment(int index);
    /// Stops somewhere inside the slice, clear of its edges by the safe zone.
    Tween& RotateToSegment(const RadialLayoutElement& element);
    /// The slice on that component's object.
    Tween* RotateToSegment(const Component& component);
    Tween& RotateToAngle(float degrees);
    void ResetRotation() { _RotatingPart->SetRotation(IDENTITY_ROTATION); }

private:
    Weak<SceneObject> _RotatingPart;
    Weak<EnhancedRadialLayout> _RadialLayout;
    EaseType _RotationEaseType = EaseType::Ease;
    Ease _RotationEase = Ease::OutQuad;
    AnimationCurve _RotationCurve;
    bool _Clockwise = false;
    float _SpinDuration = 2;
    float _SpinRotations = 3;
    float _AngleSafeZone = 2;  ///< It never stops nearer to a slice's edge, in degrees.
    bool _IgnoreTimeScale = true;
};

}  // namespace CustomUI
}  // namespace Korrin
