#pragma once

#include <span>
#include <string>

#include "Engine/Math/Vector.h"

namespace Engine {

/// The keys that the game and its text fields know. Back is Escape on a keyboard.
enum class Key { Back, Enter, Backspace, Delete, Left, Right, Home, End, Copy, Paste };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger in this frame. The mouse, while its primary button is held, is a finger too.
struct Touch {
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vector2 Position;  ///< In screen pixels, from the bottom left.
    Vector2 Delta;     ///< Since the last frame.

    bool IsOver() const { return Phase == TouchPhase::Ended || Phase == TouchPhase::Canceled; }
};

/// What the player does in this frame. Every touch is seen in each of its phases, however short it was.
namespace Input {

inline constexpr int MOUSE_FINGER = 0;

/// Oldest first, with those that end in this frame.
std::span<const Touch> Touches();
/// Some finger is on the screen.
bool IsPointerDown();
bool WasPointerPressed();
bool WasPointerReleased();
/// Unscaled seconds since a finger last touched the screen, down or lifting; very large before the first touch.
double SecondsSinceTouch();
/// Where the mouse, or the oldest finger, was last seen.
Vector2 PointerPosition();
/// A mouse is over the window, pressed or not.
bool IsHovering();
/// Notches of the wheel: +y is away from the player, +x to the right.
Vector2 WheelDelta();

/// While it is off, a finger that comes down beside another is ignored until it is lifted.
bool MultiTouchEnabled();
void SetMultiTouchEnabled(bool enabled);

bool WasKeyPressed(Key key);
bool WasKeyReleased(Key key);
/// While something in front of the game has the keys, such as an ad, the game sees none.
void SetKeysTaken(bool taken);
/// The text entered in this frame, as UTF-8.
const std::string& TypedText();
/// Whether the platform should offer a keyboard.
bool IsTextEntryActive();
void SetTextEntryActive(bool active);

/// For whoever drives the application. Events wait in a queue, and the next frames take them in order.
namespace Driver {
void Press(int finger, Vector2 position);
/// Moving the mouse's finger while it is up is hovering.
void Move(int finger, Vector2 position);
void Release(int finger, Vector2 position);
void LeaveWindow();
/// Takes every finger off the screen without a click, as when the window loses the focus.
void CancelTouches();
void TurnWheel(Vector2 notches);
void PressKey(Key key);
void ReleaseKey(Key key);
void TypeText(std::string text);
}  // namespace Driver

}  // namespace Input

}  // namespace Engine
