#pragma once

#include <cmath>

#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector.h"

// A pointer event goes to the nearest object, at or above the one that was hit, that has an enabled component with the
// event's interface; every such component of that object hears it. Enter and exit reach all the objects above as well.
namespace Engine {

class Camera;
class SceneObject;

/// Something under a point of the screen: a graphic or a collider.
struct PointerHit {
    Weak<SceneObject> Target;
    Weak<Camera> EventCamera;  ///< The camera that shows it; none for an overlay canvas.
    bool IsUI = false;
};

/// A finger counts as the primary button.
enum class PointerButton { Primary, Secondary, Middle };

/// The state of one finger, or of the mouse. Positions are in screen pixels, from the bottom left.
struct PointerEvent {
    int PointerId = 0;
    PointerButton Button = PointerButton::Primary;
    Vector2 Position;
    Vector2 Delta;  ///< Since the last frame.
    Vector2 PressPosition;
    Vector2 ScrollDelta;  ///< Notches of the wheel.
    PointerHit Hit;       ///< What is under the pointer now.
    PointerHit PressHit;  ///< What was under it when it went down.
    bool IsDragging = false;

    /// 0 if the pointer has moved mostly sideways since it went down, else 1.
    int MainAxis() const {
        return std::abs(Position.x - PressPosition.x) > std::abs(Position.y - PressPosition.y) ? 0 : 1;
    }
};

/// Hears a pointer go down.
class IPointerDownHandler : public virtual Object {
public:
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

/// Hears the end of a press that began on it: the pointer was lifted, anywhere, or another object began to drag.
class IPointerUpHandler : public virtual Object {
public:
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

/// Hears a press that both began and ended on it.
class IPointerClickHandler : public virtual Object {
public:
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

/// Hears a pointer come over it or over one of its descendants.
class IPointerEnterHandler : public virtual Object {
public:
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
};

/// Hears a pointer leave it and all its descendants.
class IPointerExitHandler : public virtual Object {
public:
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};

/// Hears a pointer go down on it or on any of its descendants, before it is known whether a drag will follow.
class IPotentialDragHandler : public virtual Object {
public:
    virtual void OnPotentialDrag(const PointerEvent& event) = 0;
};

/// Follows a pointer that has moved a little way from where it went down.
class IDragHandler : public virtual Object {
public:
    /// False offers the drag to the handlers above first, as a row that scrolls sideways does inside a page.
    virtual bool WantsDrag(const PointerEvent& event) const { return true; }
    virtual void OnBeginDrag(const PointerEvent& event) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) {}
};

/// Hears the mouse wheel.
class IScrollHandler : public virtual Object {
public:
    virtual void OnScroll(const PointerEvent& event) = 0;
};

/// Hears its own object become the selected one. `cause` is null when no pointer did it.
class ISelectHandler : public virtual Object {
public:
    virtual void OnSelect(const PointerEvent* cause) = 0;
};

/// Hears the selection move away from its own object. `cause` is null when no pointer did it.
class IDeselectHandler : public virtual Object {
public:
    virtual void OnDeselect(const PointerEvent* cause) = 0;
};

}  // namespace Engine
