#pragma once

#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector.h"

/// Lines that a developer puts into the world to see where things are, and the switches of the developer console.
/// A build that draws them reads Lines() each frame; nothing in the game depends on them.
namespace Engine::DebugDraw {

struct Line {
    Vector3 Start{};
    Vector3 End{};
    Color Tint = Color::WHITE;
    bool DepthTest = true;  ///< Hidden behind what is nearer.
    double Until = 0;       ///< Unscaled seconds; a line of no duration lasts one frame.
};

void DrawLine(Vector3 start, Vector3 end, Color color = Color::WHITE, float duration = 0, bool depthTest = true);
/// From `start` to `start + direction`.
void DrawRay(Vector3 start, Vector3 direction, Color color = Color::WHITE, float duration = 0, bool depthTest = true);
/// The lines still to be shown; those whose time has passed are dropped.
std::vector<Line> Lines();

/// Whether the developer console, the log's echo on standard error, shows entries.
bool DeveloperConsoleVisible();
void SetDeveloperConsoleVisible(bool visible);
/// Forgets the lines still to be shown, as a console that is cleared starts again.
void ClearDeveloperConsole();
/// Stops in the debugger, when one is attached.
void Break();

}  // namespace Engine::DebugDraw
