#pragma once

#include "Engine/Signals/AuthoredEvent.h"

#include "Engine/UI/Selectable.h"
#include "Korrin/Prelude.h"

namespace Engine {
class Button;
class Canvas;
class Graphic;
class RectTransform;
class Toggle;
}  // namespace Engine

namespace Korrin::inline Debugging::inline Cheats::inline UI {

/// A button of the debug panel.
class CheatBaseButton : public Component {
    REFLECTED(CheatBaseButton);

public:
    const Weak<Button>& GetButton() const { return _Button; }

    ListenerList<CheatBaseButton&> OnButtonClickedEvent;

protected:
    virtual void HandleButtonOnClicked_Internal();
    virtual void HandleButtonOnClicked() {}

    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    Weak<Button> _Button;
};

/// Something of the debug panel that can be picked while the panel is in selection mode.
class CheatsBaseToggle : public Component {
    REFLECTED(CheatsBaseToggle);

public:
    const Weak<Toggle>& SelectionModeToggle() const { return _SelectionModeToggle; }
    bool SelectionModeEnabled() const { return _selectionModeEnabled; }
    void SetSelectionModeEnabled(bool enabled);
    bool IsSelected() const;
    /// Always raises the event; for a new value twice.
    void SetIsSelected(bool selected);

    ListenerList<CheatsBaseToggle&> OnToggleChangeEvent;

protected:
    virtual void HandleSelectionChange(bool selected) {}
    virtual void HandleSelectionModeChange(bool enabled) {}

    void OnWake() override;
    void OnFirstFrame() override;
    void OnEnable() override { UpdateSelectionGraphic(); }
    void OnDestroy() override;

private:
    void HandleSelectionChange_Internal(bool selected);
    void UpdateSelectionGraphic();

    Weak<Toggle> _SelectionModeToggle;
    bool _selectionModeEnabled = false;
};

/// Lets a pointer move a rectangle.
class SimpleDragHandler : public Component, public IDragHandler {
    REFLECTED(SimpleDragHandler);

public:
    const Weak<RectTransform>& MoveTransform() const { return _MoveTransform; }
    bool DragEnabled() const;
    void SetDragEnabled(bool enabled);

    void OnBeginDrag(const PointerEvent&) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { OnDragEnded(); }

    ListenerList<> OnDragEnded;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override { OnDragEnded.Clear(); }

private:
    Weak<RectTransform> _MoveTransform;
    Weak<Graphic> _DragGraphic;

    Vector2 _startPosition;
    Weak<Canvas> _canvasScaler;  ///< Whose scale a drag is undone by; there may be none.
};

/// Turns sideways dragging into steps, which content wires to what they change.
class Spinner : public Selectable, public IDragHandler {
    REFLECTED(Spinner);

public:
    using SpinEvent = AuthoredEvent;

    void OnBeginDrag(const PointerEvent&) override { _dragDelta = 0; }
    void OnDrag(const PointerEvent& event) override;

    const SpinEvent& OnSpinIncrement() const { return _OnSpinIncrement; }
    void SetOnSpinIncrement(SpinEvent event) { _OnSpinIncrement = std::move(event); }
    const SpinEvent& OnSpinDecrement() const { return _OnSpinDecrement; }
    void SetOnSpinDecrement(SpinEvent event) { _OnSpinDecrement = std::move(event); }

private:
    SpinEvent _OnSpinIncrement;  ///< Once a step to the right.
    SpinEvent _OnSpinDecrement;  ///< Once a step to the left.
    float _DragThreshold = 20;   ///< Pixels a step.
    float _dragDelta = 0;
};

/// The way into the debug panel. Players must not have one, so it destroys its object.
class CheatsOpenButton final : public Component {
    REFLECTED(CheatsOpenButton);

    void OnWake() override { Owner().Destroy(); }

    std::string _OpenAt;
};

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI
