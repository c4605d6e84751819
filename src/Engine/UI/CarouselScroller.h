#pragma once

#include <optional>

#include "Engine/Scene/Component.h"
#include "Engine/Signals/Signal.h"
#include "Engine/UI/PointerEvents.h"

namespace Engine {

/// Turns drags over its rectangle into a position counted in items, which settles on a whole one in unscaled time.
class CarouselScroller final : public Component, public IDragHandler, public IScrollHandler {
    REFLECTED(CarouselScroller);

public:
    Signal<float> ValueChangedSignal;

    /// Item i is centred at position i.
    float Position() const { return _position; }
    /// Stops any settling, and raises the signal. The position is not clamped.
    void SetPosition(float position);
    int TotalCount() const { return _totalCount; }
    void SetTotalCount(int count) { _totalCount = count; }

    bool WantsDrag(const PointerEvent& event) const override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

protected:
    void OnDisable() override;

private:
    void OnFrameUpdate() override;
    float ItemsAt(const PointerEvent& event) const;
    float LastPosition() const;
    void SettleNear(float position);
    void MoveTo(float position);

    bool _Vertical = false;
    float _DragPerItem = 300;  ///< How far a finger moves, in the rectangle's units, to pass one item.
    float _SnapTime = 0.12f;

    int _totalCount = 0;
    float _position = 0;
    float _lastPosition = 0;
    float _velocity = 0;
    float _dragAnchor = 0;
    std::optional<int> _dragPointer;
    std::optional<float> _settlingOn;
};

}  // namespace Engine
