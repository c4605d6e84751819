/*
 * Turns input events into a state that stays steady for a frame. The Driver methods only queue
 * closures; BeginFrame clears what belonged to the last frame and then applies events from the
 * front of the queue until one answers false. That event and all behind it wait for the next
 * frame, which keeps their order and lets short events be seen. The query functions read the
 * resulting state, while the setters change their flags at once, without the queue.
 */
#include "Engine/Input/Input.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "Engine/Application/FrameStep.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Time/Time.h"

namespace Engine::Input {

namespace {

/// Applies one event, or answers false when the frame has no room for it: it would hide an earlier one.
using Event = std::function<bool()>;

// Touches stay in the order of their presses, and the first one leads the pointer. LastTouch is
// empty until there has been a touch.
struct State {
    std::deque<Event> Queue;
    std::vector<Touch> Touches;
    Vector2 Pointer;
    Vector2 Wheel;
    std::vector<Key> PressedKeys;
    std::vector<Key> ReleasedKeys;
    bool KeysTaken = false;
    std::string Typed;
    bool Hovering = false;
    bool MultiTouch = true;
    bool TextEntry = false;
    std::optional<double> LastTouch;
};
EngineLocal<State> state;

// The pointer leads into the vector, so adding or erasing a touch can invalidate it. Null means
// that the finger is not down.
Touch* FindTouch(int finger) {
    const auto found = std::ranges::find(state->Touches, finger, &Touch::FingerId);
    return found != state->Touches.end() ? &*found : nullptr;
}

bool AnyTouchBeganOrEnded() {
    return WasPointerPressed() || WasPointerReleased();
}

void Track(int finger, Vector2 position) {
    // With several fingers down only the oldest moves the pointer, so a second finger cannot make
    // it jump.
    if (state->Touches.empty() || state->Touches.front().FingerId == finger) state->Pointer = position;
    if (finger == MOUSE_FINGER) state->Hovering = true;
}

bool ApplyPress(int finger, Vector2 position) {
    // One press or release a frame, so that two fingers never click two buttons before either can react.
    if (AnyTouchBeganOrEnded()) return false;
    // Answering true drops the event. This happens to a repeated press of a finger and, without
    // multi-touch, to any further finger while one is down.
    if (FindTouch(finger) || (!state->MultiTouch && IsPointerDown())) return true;
    Track(finger, position);
    state->Touches.push_back({.FingerId = finger, .Position = position});
    return true;
}

bool ApplyMove(int finger, Vector2 position) {
    Touch* touch = FindTouch(finger);
    // A move would overwrite the phase Began before the frame has shown it, so it waits.
    if (touch && (touch->Phase == TouchPhase::Began || touch->IsOver())) return false;
    Track(finger, position);
    if (!touch || touch->Position == position) return true;
    // Moves within a frame add up: from 10 to 12 and then to 15 leaves a delta of 5.
    touch->Delta += position - touch->Position;
    touch->Position = position;
    touch->Phase = TouchPhase::Moved;
    return true;
}

bool ApplyRelease(int finger, Vector2 position) {
    if (AnyTouchBeganOrEnded()) return false;
    // Takes in the last stretch of the way before the touch ends. The result can be ignored, since
    // the check above has ruled out the phases in which a move must wait.
    ApplyMove(finger, position);
    if (Touch* touch = FindTouch(finger)) touch->Phase = TouchPhase::Ended;
    return true;
}

bool ApplyCancel() {
    // Waits like a press, because the new phase would hide a touch that began or ended in this
    // frame.
    if (AnyTouchBeganOrEnded()) return false;
    for (Touch& touch : state->Touches) touch.Phase = TouchPhase::Canceled;
    return true;
}

void BeginFrame() {
    // Finished touches stay listed for the frame in which they end and go only here. All this
    // clearing must come before the queue runs, or it would wipe out the new events. A press and a
    // release queued together are applied in two successive frames.
    std::erase_if(state->Touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : state->Touches) {
        touch.Phase = TouchPhase::Stationary;
        touch.Delta = {};
    }
    state->Wheel = {};
    state->PressedKeys.clear();
    state->ReleasedKeys.clear();
    state->Typed.clear();
    while (!state->Queue.empty() && state->Queue.front()()) state->Queue.pop_front();
    // Renewed in every frame with a touch, so a finger held still does not count as idle time.
    if (!state->Touches.empty()) state->LastTouch = Time::UnscaledTime();
}

const FrameStep step{Phase::Input, 40, &BeginFrame};

}  // namespace

std::span<const Touch> Touches() {
    // The view is good only until the touches change, at the latest in the next BeginFrame.
    return state->Touches;
}

bool IsPointerDown() {
    // False without touches, since all_of holds for an empty list. A finger that ended in this
    // frame no longer counts as down.
    return !std::ranges::all_of(state->Touches, &Touch::IsOver);
}

bool WasPointerPressed() {
    return std::ranges::count(state->Touches, TouchPhase::Began, &Touch::Phase) > 0;
}

bool WasPointerReleased() {
    return std::ranges::any_of(state->Touches, &Touch::IsOver);
}

double SecondsSinceTouch() {
    // Before the first touch the answer is the largest double, which exceeds any idle limit.
    return state->LastTouch ? Time::UnscaledTime() - *state->LastTouch : std::numeric_limits<double>::max();
}

Vector2 PointerPosition() {
    return state->Pointer;
}

bool IsHovering() {
    return state->Hovering;
}

Vector2 WheelDelta() {
    return state->Wheel;
}

bool MultiTouchEnabled() {
    return state->MultiTouch;
}

void SetMultiTouchEnabled(bool enabled) {
    state->MultiTouch = enabled;
}

void SetKeysTaken(bool taken) {
    state->KeysTaken = taken;
}

bool WasKeyPressed(Key key) {
    return std::ranges::count(state->PressedKeys, key) > 0;
}

bool WasKeyReleased(Key key) {
    return std::ranges::count(state->ReleasedKeys, key) > 0;
}

const std::string& TypedText() {
    return state->Typed;
}

bool IsTextEntryActive() {
    return state->TextEntry;
}

void SetTextEntryActive(bool active) {
    state->TextEntry = active;
}

void Driver::Press(int finger, Vector2 position) {
    state->Queue.push_back([=] { return ApplyPress(finger, position); });
}

void Driver::Move(int finger, Vector2 position) {
    state->Queue.push_back([=] { return ApplyMove(finger, position); });
}

void Driver::Release(int finger, Vector2 position) {
    state->Queue.push_back([=] { return ApplyRelease(finger, position); });
}

void Driver::LeaveWindow() {
    // Goes through the queue so that mouse moves queued earlier, which turn hovering on, cannot
    // undo it.
    state->Queue.push_back([] {
        state->Hovering = false;
        return true;
    });
}

void Driver::CancelTouches() {
    state->Queue.push_back(&ApplyCancel);
}

void Driver::TurnWheel(Vector2 notches) {
    state->Queue.push_back([=] {
        state->Wheel += notches;
        return true;
    });
}

// A frame holds either one key press or some text, so that an editor sees them in the order of typing.

void Driver::PressKey(Key key) {
    state->Queue.push_back([=] {
        // Text "ab", then Enter, then "c" take three frames. Two key presses never share one
        // either.
        if (!state->PressedKeys.empty() || !state->Typed.empty()) return false;
        state->PressedKeys.push_back(key);
        return true;
    });
}

void Driver::ReleaseKey(Key key) {
    state->Queue.push_back([=] {
        // Only a second release of the same key waits. Different keys may be released in one
        // frame, also together with a press.
        if (WasKeyReleased(key)) return false;
        state->ReleasedKeys.push_back(key);
        return true;
    });
}

void Driver::TypeText(std::string text) {
    state->Queue.push_back([text = std::move(text)] {
        if (!state->PressedKeys.empty()) return false;
        // Pieces of text that follow each other directly are joined within the frame.
        state->Typed += text;
        return true;
    });
}

}  // namespace Engine::Input
