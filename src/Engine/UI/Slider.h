#pragma once

#include "Engine/Signals/Signal.h"
#include "Engine/UI/Anchor.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

class Image;
class RectTransform;

/// A value in a range, shown by a partly filled image and by a handle that moves across its parent.
/// Without a handle it is a bar that only shows its value and takes no input.
class Slider : public Selectable, public IDragHandler {
    REFLECTED(Slider);

public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Signal<float> ValueChangedSignal;

    float Value() const { return _Value; }
    /// Clamped to the range; what is not a number counts as the minimum.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    float MinValue() const { return _MinValue; }
    float MaxValue() const { return _MaxValue; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _WholeNumbers; }
    void SetWholeNumbers(bool whole);

    bool IsInteractable() const override;
    void OnPointerDown(const PointerEvent& event) override;
    bool WantsDrag(const PointerEvent& event) const override;
    void OnDrag(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void DoStateTransition(State state, bool instant) override;

private:
    Axis MainAxis() const;
    bool IsReversed() const;
    void Show();

    Weak<Image> _Fill;
    Weak<RectTransform> _Handle;
    Direction _Direction = Direction::LeftToRight;
    float _MinValue = 0;
    float _MaxValue = 1;
    bool _WholeNumbers = false;
    float _Value = 0;
};

}  // namespace Engine
