/*
 * Gives UI tests one shared canvas, made by the first Show, and lays each template out at once, so
 * that rectangles can be read without running a frame. OnScreen and IsRect then compare screen
 * rectangles.
 */
#pragma once

#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Support/EngineTest.h"

namespace Engine {

/// Puts templates on an overlay canvas of 540 x 960.
class CanvasFixture : public EngineTest {
public:
    using EngineTest::EngineTest;

    SceneObject& Show(const std::string& yaml) {
        if (!_canvas) _canvas = &Spawn("components: [!Canvas {}]");
        SceneObject& object = Spawn(yaml, _canvas.Get());
        Canvas::ForceUpdate();
        return object;
    }

    static Rect OnScreen(SceneObject& object) { return RectTransform::Of(object).ScreenRect(); }

private:
    // Held weakly, so Show makes a new canvas if the old one was destroyed.
    Weak<SceneObject> _canvas;
};

MATCHER_P4(IsRect, x, y, width, height, "") {
    *result_listener << "which is " << arg.x << ", " << arg.y << ", " << arg.width << ", " << arg.height;
    // Corner and size may each be off by less than 0.01, which absorbs rounding.
    return Distance(arg.Min(), Vector2(x, y)) < 0.01f && Distance(arg.Size(), Vector2(width, height)) < 0.01f;
}

}  // namespace Engine
