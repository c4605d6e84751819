#pragma once

#include <optional>
#include <span>
#include <vector>

#include "Engine/UI/PointerEvents.h"

/// Turns touches into pointer events at the start of every frame, and keeps the selected object. It is always there:
/// no scene needs to hold anything for it.
namespace Engine::EventSystem {

/// Everything under a point of the screen, topmost first: graphics, then the colliders that a PhysicsRaycaster sees.
std::vector<PointerHit> RaycastAll(Vector2 screenPosition);
/// Whether a tap at that point would click the object or, if it hears no clicks, press it.
bool TapReaches(const SceneObject& object, Vector2 screenPosition);
/// The first of those points at which a tap reaches the object; the canvases are walked once for all of them.
std::optional<Vector2> FirstPointReaching(const SceneObject& object, std::span<const Vector2> screenPositions);

/// Whether a graphic is under the mouse or the oldest finger.
bool IsPointerOverUI();
bool IsPointerOverUI(int fingerId);

/// Something that came over the screen by itself, such as a popup, takes no tap that began before it: such a tap lands
/// on what it was pressed on, as if the cover were not there. Later taps reach the cover as usual.
void LetEarlierTapsThrough(SceneObject& cover);

/// How long something that has just appeared takes no tap, in real seconds.
inline constexpr double TAP_HOLD_SECONDS = 0.5;
/// What a hold keeps taps from.
enum class HoldReach {
    Screen,  ///< Every tap, as long as the object is there: it covers the screen, as a window or a lesson does.
    Object,  ///< Taps that begin on the object.
};
/// Something that has just appeared takes no tap for its first moments, so that a tap meant for what was there
/// before reaches nothing at all: neither the newcomer nor what lies beneath it. A tap that begins within
/// TAP_HOLD_SECONDS is dropped whole (no press, drag or click); one that began earlier goes on as it would.
void HoldTaps(SceneObject& object, HoldReach reach);
/// How much longer, in real seconds, a tap that begins on the object reaches nothing; 0 when it reaches as usual. For
/// null, how long what covers the screen holds every tap.
double TapsHeldFor(const SceneObject* object);

/// A press outside the selected object clears the selection.
SceneObject* SelectedObject();
/// Tells the old object, then the new one; nothing when they are the same.
void SetSelectedObject(SceneObject* object, const PointerEvent* cause = nullptr);

}  // namespace Engine::EventSystem
