#pragma once

#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector.h"

/// The game's picture: the window, or its centred column when the window is wider than 3:4.
/// Screen positions are pixels from that picture's bottom left.
namespace Engine::Screen {

inline constexpr Vector2Int DEFAULT_SIZE{540, 960};
inline constexpr float WIDEST_ASPECT = 0.75f;
/// At this density a pixel is a density-independent pixel.
inline constexpr float BASELINE_DPI = 160;

Vector2Int Size();
int Width();
int Height();
/// Width over height.
float Aspect();
/// The picture stands for a phone that is 360 density-independent pixels wide.
float Dpi();
/// The part that no notch or system bar covers.
Rect SafeArea();

/// How the window takes the display. Without a window, Windowed.
enum class FullScreenMode { ExclusiveFullScreen, FullScreenWindow, MaximizedWindow, Windowed };
FullScreenMode GetFullScreenMode();
/// In either full-screen mode.
bool IsFullScreen();

/// For whoever owns the window. Window positions are pixels from its top left. A new Application starts at the default.
namespace Driver {
void SetWindowSize(Vector2Int pixels);
void SetFullScreenMode(FullScreenMode mode);
Vector2Int WindowSize();
void SetSafeInsets(float left, float bottom, float right, float top);
/// Pixels between the window's left edge and the picture's.
int ColumnOffset();
Vector2 FromWindow(Vector2 position);
Vector2 ToWindow(Vector2 position);
}  // namespace Driver

}  // namespace Engine::Screen
