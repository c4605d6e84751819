#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Math/Vector.h"

// A button is any object that hears clicks or presses. It is reachable when it takes input and the real hit test finds
// it at some point of the screen.
namespace App {

/// A button that a finger could press now.
struct ReachableButton {
    std::string Name;       ///< Its object's; the second of that name is "Name[2]".
    Engine::Vector2 Point;  ///< In screen pixels, from the bottom left.
};

/// In the order of the scenes' trees, with those that take no tap for a moment after something came up.
std::vector<ReachableButton> ReachableButtons();

/// Where to tap a button: "Name", "Ancestor/Name", or either with "[2]" for the second that is reachable.
std::optional<Engine::Vector2> FindButton(std::string_view name);

/// Where a finger would land on a greyed-out button of that name, were it not greyed: none for one that is enabled,
/// covered or off the screen.
std::optional<Engine::Vector2> FindGreyedButton(std::string_view name);

/// Where a finger would land on a button of that name in the moment after something appeared, while taps reach
/// nothing: none for one that takes taps now, or that is greyed, covered or off the screen.
std::optional<Engine::Vector2> FindHeldButton(std::string_view name);

/// Why FindButton finds nothing.
std::string ExplainUnreachable(std::string_view name);

}  // namespace App
