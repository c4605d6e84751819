/*
 * Keeps the window's size, safe insets and full-screen mode in one engine-local state and works
 * out the picture from them on each call, so a resize leaves nothing stale. The Driver functions
 * write that state, and also convert between window positions and picture positions through the
 * column offset.
 */
#include "Engine/Rendering/Screen.h"

#include <algorithm>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Math/Math.h"

namespace Engine::Screen {

namespace {

struct State {
    Vector2Int WindowSize = DEFAULT_SIZE;
    Vector2 LowInsets;
    Vector2 HighInsets;
    FullScreenMode Mode = FullScreenMode::Windowed;
};

EngineLocal<State> state;

}  // namespace

Vector2Int Size() {
    const Vector2Int window = state->WindowSize;
    // The height is the window's own. A 1920 x 1080 window gives min(1920, 810), so the picture is
    // 810 x 1080 and ColumnOffset is 555.
    return {std::min(window.x, Math::CeilToInt(window.y * WIDEST_ASPECT)), window.y};
}

int Width() {
    return Size().x;
}

int Height() {
    return Size().y;
}

float Dpi() {
    // The baseline is a float, so nothing is lost to integer division: a width of 540 gives 240.
    return BASELINE_DPI * Width() / 360;
}

float Aspect() {
    return static_cast<float>(Width()) / Height();
}

Rect SafeArea() {
    const Vector2 offset(Driver::ColumnOffset(), 0);
    const Vector2 high = Vector2(state->WindowSize) - state->HighInsets;
    // The insets count from the window's edges, so both corners move into picture space first. The
    // intersection then drops whatever falls in the bars beside the column.
    return Rect::FromMinMax(state->LowInsets - offset, high - offset).Intersection(Rect::FromMinMax({}, Size()));
}

void Driver::SetWindowSize(Vector2Int pixels) {
    // At least one pixel each way, which keeps Aspect from dividing by zero.
    state->WindowSize = glm::max(pixels, 1);
}

Vector2Int Driver::WindowSize() {
    return state->WindowSize;
}

void Driver::SetSafeInsets(float left, float bottom, float right, float top) {
    state->LowInsets = {left, bottom};
    state->HighInsets = {right, top};
}

FullScreenMode GetFullScreenMode() {
    return state->Mode;
}

bool IsFullScreen() {
    return state->Mode == FullScreenMode::ExclusiveFullScreen || state->Mode == FullScreenMode::FullScreenWindow;
}

void Driver::SetFullScreenMode(FullScreenMode mode) {
    state->Mode = mode;
}

int Driver::ColumnOffset() {
    return (state->WindowSize.x - Width()) / 2;
}

Vector2 Driver::FromWindow(Vector2 position) {
    return {position.x - ColumnOffset(), Height() - position.y};
}

Vector2 Driver::ToWindow(Vector2 position) {
    return {position.x + ColumnOffset(), Height() - position.y};
}

}  // namespace Engine::Screen
