/*
 * Turns touches, the mouse and the wheel into calls on the handlers of scene objects. Each frame
 * Process hands every touch to the Pointer kept for its finger, which raycasts, updates what it
 * has entered, and then presses, drags or releases. Objects are held weakly and handlers are
 * looked up for each send, because a handler may change the scene. Two shared lists alter taps:
 * holds keep a press from reaching anything, and late covers are passed over when a release looks
 * for what it ends on.
 */
#include "Engine/UI/EventSystem.h"

#include <algorithm>
#include <map>

#include "Engine/Application/FrameStep.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/PhysicsRaycaster.h"

namespace Engine::EventSystem {

namespace {

/// How far a pointer moves before it drags, as a share of the screen's height.
constexpr float DRAG_THRESHOLD = 0.01f;

// Lists the active handlers on this one object, without climbing. The list is separate from the
// object's own, so handlers can add or remove components while Send goes through it. A null object
// gives an empty list.
template <class Handler>
std::vector<Weak<Component>> HandlersOn(const SceneObject* object) {
    std::vector<Weak<Component>> handlers;
    if (!object) return handlers;
    for (const Ref<Component>& component : object->Components()) {
        if (component->IsActiveAndEnabled() && Cast<Handler>(component.Get())) handlers.push_back(component);
    }
    return handlers;
}

template <class Handler>
SceneObject* NearestWith(SceneObject* object) {
    while (object && HandlersOn<Handler>(object).empty()) object = object->Parent();
    // The object itself counts, and null gives null, so callers can pass an empty hit straight in.
    return object;
}

// Calls each matching handler on this one object; finding the right object is the caller's part.
// The argument's type is taken from the member pointer alone, so the value passed may convert to
// it.
template <class Handler, class Argument>
void Send(const SceneObject* object, void (Handler::*hear)(Argument), std::type_identity_t<Argument> argument) {
    for (const Weak<Component>& component : HandlersOn<Handler>(object)) {
        // Checked again, because an earlier handler in the list may have destroyed or disabled
        // this one.
        if (!component || !component->IsActiveAndEnabled()) continue;
        Guarded([&] { (Cast<Handler>(component.Get())->*hear)(argument); }, component.Get());
    }
}

/// The nearest object that wants a drag in this direction, else the nearest that takes drags at all.
SceneObject* DragTarget(const PointerEvent& event) {
    // Starts from the press, since the finger may be over something else by the time it counts as
    // a drag. A horizontal carousel inside a vertical one declines an upward drag, and the outer
    // one gets it.
    SceneObject* const nearest = NearestWith<IDragHandler>(event.PressHit.Target.Get());
    for (SceneObject* object = nearest; object; object = NearestWith<IDragHandler>(object->Parent())) {
        for (const Weak<Component>& handler : HandlersOn<IDragHandler>(object)) {
            if (Cast<IDragHandler>(handler)->WantsDrag(event)) return object;
        }
    }
    return nearest;
}

/// What came over the screen by itself, and in which frame.
struct LateCover {
    Weak<SceneObject> Cover;
    int64_t Frame = 0;
};
EngineLocal<std::vector<LateCover>> lateCovers;

/// What has just appeared, and until when on the unscaled clock it takes no tap.
struct Hold {
    Weak<SceneObject> Object;
    HoldReach Reach = HoldReach::Screen;
    double Until = 0;
};
EngineLocal<std::vector<Hold>> holds;

/// A hold ends early with its object: a window that closes at once leaves the screen free.
double HeldFor(const SceneObject* hit) {
    double longest = 0;
    // Holds overlap and do not add up: 0.2 and 0.5 seconds left give 0.5. One that has run out
    // gives a negative rest, which the starting 0 outweighs.
    for (const Hold& hold : *holds) {
        if (!hold.Object || !hold.Object->ActiveInHierarchy()) continue;
        if (hold.Reach == HoldReach::Screen || (hit && hit->IsChildOf(*hold.Object)))
            longest = std::max(longest, hold.Until - Time::UnscaledTime());
    }
    return longest;
}

/// One finger, or the mouse, and the objects that it is busy with.
class Pointer {
public:
    void Follow(const Touch& touch);
    void Hover(Vector2 position);
    void Scroll(Vector2 notches);
    void Leave() { Enter(nullptr); }

private:
    void MoveTo(Vector2 position, Vector2 delta);
    void Enter(SceneObject* object);
    void Press();
    void Drag();
    void BeginDrag();
    void Release(bool canceled);
    bool EndsOn(const SceneObject& object) const;
    SceneObject* HitUnderLateCovers() const;

    // Kept between frames, so that drags and releases still carry where the press began and what
    // it hit.
    PointerEvent _event;
    std::vector<PointerHit> _hits;
    std::vector<PointerHit> _pressHits;
    // The hit object and its ancestors as of the last move, from which the next move works out
    // exits and enters.
    std::vector<Weak<SceneObject>> _entered;
    // What gets the pointer-up, even if the pointer has left it by then.
    Weak<SceneObject> _pressed;
    Weak<SceneObject> _clickable;
    Weak<SceneObject> _dragged;
    // Set on passing the drag threshold, and kept until the next press even if the pointer comes
    // back.
    bool _strayed = false;
    bool _held = false;  ///< The press came while something new held taps: it reaches nothing until it ends.
    int64_t _pressFrame = 0;
};

void Pointer::Follow(const Touch& touch) {
    _event.PointerId = touch.FingerId;
    // The move comes first, so that the press, drag and release all work with this frame's hits.
    MoveTo(touch.Position, touch.Delta);
    if (touch.Phase == TouchPhase::Began) Press();
    if (touch.Delta != Vector2{}) Drag();
    if (touch.IsOver()) Release(touch.Phase == TouchPhase::Canceled);
}

void Pointer::Hover(Vector2 position) {
    MoveTo(position, position - _event.Position);
}

void Pointer::Scroll(Vector2 notches) {
    // A copy, so that the scroll delta does not linger in the events of later moves and presses.
    PointerEvent event = _event;
    event.ScrollDelta = notches;
    Send(NearestWith<IScrollHandler>(event.Hit.Target.Get()), &IScrollHandler::OnScroll, event);
}

void Pointer::MoveTo(Vector2 position, Vector2 delta) {
    _hits = RaycastAll(position);
    _event.Position = position;
    _event.Delta = delta;
    _event.Hit = _hits.empty() ? PointerHit{} : _hits.front();
    Enter(_event.Hit.Target.Get());
}

void Pointer::Enter(SceneObject* object) {
    std::vector<Weak<SceneObject>> entered;
    for (; object; object = object->Parent()) entered.push_back(object);
    // Only the difference between the two chains is told: going from one sibling to another exits
    // the first and enters the second, and their parent hears nothing. A null object exits
    // everything.
    const std::vector<Weak<SceneObject>> before = std::exchange(_entered, entered);
    for (const Weak<SceneObject>& old : before) {
        if (std::ranges::count(entered, old) == 0) Send(old.Get(), &IPointerExitHandler::OnPointerExit, _event);
    }
    for (const Weak<SceneObject>& now : entered) {
        if (std::ranges::count(before, now) == 0) Send(now.Get(), &IPointerEnterHandler::OnPointerEnter, _event);
    }
}

void Pointer::Press() {
    _event.PressPosition = _event.Position;
    _event.PressHit = _event.Hit;
    _pressHits = _hits;
    _strayed = false;
    _pressFrame = Time::FrameCount();
    _held = HeldFor(_event.Hit.Target.Get()) > 0;
    // No target is chosen for a held press, and Drag and Release ignore the rest of it.
    if (_held) return;

    SceneObject* const hit = _event.Hit.Target.Get();
    // Pressing outside the selected object deselects it. This precedes the pointer-down, so what a
    // handler selects there stays selected.
    if (SelectedObject() && !(hit && hit->IsChildOf(*SelectedObject()))) SetSelectedObject(nullptr, &_event);

    SceneObject* const down = NearestWith<IPointerDownHandler>(hit);
    // An object that hears only pointer-up still gets it when nothing on the way up hears
    // pointer-down.
    _pressed = down ? down : NearestWith<IPointerUpHandler>(hit);
    _clickable = NearestWith<IPointerClickHandler>(hit);
    // The whole chain is told, not just the nearest handler, because the drag's target is not
    // chosen until the threshold is passed.
    for (const Weak<SceneObject>& object : _entered) {
        Send(object.Get(), &IPotentialDragHandler::OnPotentialDrag, _event);
    }
    Send(down, &IPointerDownHandler::OnPointerDown, _event);
}

void Pointer::Drag() {
    if (_held) return;
    // On a screen 1920 high, the pointer must move more than 19.2 from the press.
    const float threshold = DRAG_THRESHOLD * static_cast<float>(Screen::Height());
    if (!_strayed && Distance(_event.Position, _event.PressPosition) > threshold) {
        _strayed = true;
        BeginDrag();
    }
    // The frame that begins a drag also sends its first OnDrag. Without a dragged object this
    // reaches nobody.
    Send(_dragged.Get(), &IDragHandler::OnDrag, _event);
}

void Pointer::BeginDrag() {
    _dragged = DragTarget(_event);
    if (!_dragged) return;
    _event.IsDragging = true;
    // A drag takes the click and the press away from other objects. If the dragged object is also
    // the pressed one, its pointer-up waits for the release.
    if (_clickable != _dragged) _clickable = nullptr;
    if (_pressed != _dragged) Send(std::exchange(_pressed, {}).Get(), &IPointerUpHandler::OnPointerUp, _event);
    Send(_dragged.Get(), &IDragHandler::OnBeginDrag, _event);
}

void Pointer::Release(bool canceled) {
    // Ends the hold on this pointer, so that its next press is judged afresh.
    if (std::exchange(_held, false)) return;
    const Weak<SceneObject> clickable = std::exchange(_clickable, {});
    // Decided before the pointer-up is sent, because its handlers may change the scene that EndsOn
    // looks at.
    const bool clicks = !canceled && clickable && EndsOn(*clickable);
    Send(std::exchange(_pressed, {}).Get(), &IPointerUpHandler::OnPointerUp, _event);
    if (clicks) Send(clickable.Get(), &IPointerClickHandler::OnPointerClick, _event);
    // A canceled touch loses only its click; the pointer-up and the end of the drag are still
    // sent. IsDragging is cleared afterwards, so OnEndDrag still sees it set.
    Send(std::exchange(_dragged, {}).Get(), &IDragHandler::OnEndDrag, _event);
    _event.IsDragging = false;
}

bool Pointer::EndsOn(const SceneObject& object) const {
    SceneObject* const hit = HitUnderLateCovers();
    // Compares click handlers rather than hits, so a tap may begin on one child of a button and
    // end on another. This holds even for a pointer that has strayed.
    if (NearestWith<IPointerClickHandler>(hit) == &object) return true;
    // A button that squashes can shrink away from a finger on its rim. That is still a tap, unless something new has
    // come over the spot.
    return !_strayed && (!hit || std::ranges::count(_pressHits, hit, &PointerHit::Target) > 0);
}

/// The topmost hit, passing over what came by itself since the press, in the frame of the press too: the press was
/// taken before anything that the frame's hooks opened.
SceneObject* Pointer::HitUnderLateCovers() const {
    const auto covered = [this](const PointerHit& hit) {
        return std::ranges::any_of(*lateCovers, [&](const LateCover& late) {
            // A cover from frame 10 is passed over for a press of frame 10 or before, but counts
            // for one of frame 11.
            return late.Frame >= _pressFrame && late.Cover && hit.Target && hit.Target->IsChildOf(*late.Cover);
        });
    };
    const auto first = std::ranges::find_if_not(_hits, covered);
    return first != _hits.end() ? first->Target.Get() : nullptr;
}

struct State {
    // Entries stay when a finger lifts, and a map keeps references to them valid while others are
    // added.
    std::map<int, Pointer> Pointers;
    Weak<SceneObject> Selected;
};
EngineLocal<State> state;

void Process() {
    // A press from now on begins after every cover there is.
    if (Input::Touches().empty()) lateCovers->clear();
    // Covers that were destroyed and holds that ended are dropped before the touches below consult
    // the lists.
    std::erase_if(*lateCovers, [](const LateCover& late) { return !late.Cover; });
    std::erase_if(*holds, [](const Hold& hold) { return !hold.Object || hold.Until <= Time::UnscaledTime(); });
    for (const Touch& touch : Input::Touches()) state->Pointers[touch.FingerId].Follow(touch);

    Pointer& mouse = state->Pointers[Input::MOUSE_FINGER];
    if (Input::IsHovering() && Input::Touches().empty()) mouse.Hover(Input::PointerPosition());
    // Goes to what the mouse's last move hit, so hovering is brought up to date first.
    if (Input::WheelDelta() != Vector2{}) mouse.Scroll(Input::WheelDelta());

    // Runs after the touches are followed, so a lifted finger's exits come after its release.
    // Repeating it in later frames sends nothing, because the entered list is then empty.
    for (auto& [finger, pointer] : state->Pointers) {
        const auto isDown = [&](const Touch& touch) { return touch.FingerId == finger && !touch.IsOver(); };
        const bool hovers = &pointer == &mouse && Input::IsHovering();
        if (!hovers && std::ranges::none_of(Input::Touches(), isDown)) pointer.Leave();
    }
}

const FrameStep step{Phase::Input, 50, &Process};

}  // namespace

std::vector<PointerHit> RaycastAll(Vector2 screenPosition) {
    std::vector<PointerHit> hits;
    // Graphics are listed ahead of colliders, so the first hit is a graphic wherever there is one.
    for (Graphic* graphic : Canvases::Raycast(screenPosition)) {
        hits.push_back({&graphic->Owner(), graphic->GetCanvas()->EventCamera(), true});
    }
    PhysicsRaycaster::RaycastAll(screenPosition, hits);
    return hits;
}

// Tells only what lies in the way; holds are not considered here, and TapsHeldFor answers for
// them.
bool TapReaches(const SceneObject& object, Vector2 screenPosition) {
    return FirstPointReaching(object, std::span(&screenPosition, 1)).has_value();
}

std::optional<Vector2> FirstPointReaching(const SceneObject& object, std::span<const Vector2> screenPositions) {
    // An object that does not hear clicks is judged by pointer-down instead.
    const bool hearsClicks = !HandlersOn<IPointerClickHandler>(&object).empty();
    // All the points are cast in one call, then tried in the order given.
    const std::vector<std::vector<Graphic*>> graphics = Canvases::Raycast(screenPositions);
    for (size_t i = 0; i < screenPositions.size(); ++i) {
        // As RaycastAll: the topmost graphic, or else the nearest collider.
        SceneObject* hit = graphics[i].empty() ? nullptr : &graphics[i].front()->Owner();
        if (!hit) {
            std::vector<PointerHit> colliders;
            PhysicsRaycaster::RaycastAll(screenPositions[i], colliders);
            if (colliders.empty()) continue;
            hit = colliders.front().Target.Get();
        }
        // A hit on a child counts if this object has the nearest handler; a child with its own
        // handler takes the tap.
        const SceneObject* reached =
            hearsClicks ? NearestWith<IPointerClickHandler>(hit) : NearestWith<IPointerDownHandler>(hit);
        if (reached == &object) return screenPositions[i];
    }
    return std::nullopt;
}

bool IsPointerOverUI() {
    // Without a hovering mouse or a touch the answer is false and no ray is cast. Colliders do not
    // count as UI.
    const bool present = Input::IsHovering() || !Input::Touches().empty();
    return present && !Canvases::Raycast(Input::PointerPosition()).empty();
}

bool IsPointerOverUI(int fingerId) {
    const std::span<const Touch> touches = Input::Touches();
    const auto touch = std::ranges::find(touches, fingerId, &Touch::FingerId);
    // A finger that is not among the current touches gives false.
    return touch != touches.end() && !Canvases::Raycast(touch->Position).empty();
}

void LetEarlierTapsThrough(SceneObject& cover) {
    // The frame is noted to compare with that of each press; the entry lasts until the cover is
    // destroyed or a frame has no touches.
    lateCovers->push_back({&cover, Time::FrameCount()});
}

void HoldTaps(SceneObject& object, HoldReach reach) {
    // Holding the same object again adds another entry, and the one that ends last decides.
    holds->push_back({&object, reach, Time::UnscaledTime() + TAP_HOLD_SECONDS});
}

double TapsHeldFor(const SceneObject* object) {
    return HeldFor(object);
}

SceneObject* SelectedObject() {
    return state->Selected.Get();
}

void SetSelectedObject(SceneObject* object, const PointerEvent* cause) {
    if (object == SelectedObject()) return;
    // The selection changes before OnDeselect is sent, so its handlers already see the new object
    // and may replace it. Such a nested change sends its own OnSelect.
    Send(std::exchange(state->Selected, object).Get(), &IDeselectHandler::OnDeselect, cause);
    // The old object may have answered by selecting something else.
    if (object == SelectedObject()) Send(object, &ISelectHandler::OnSelect, cause);
}

}  // namespace Engine::EventSystem
