#pragma once

#include "Engine/Input/Input.h"
#include "Support/EngineTest.h"

namespace Engine {

/// A canvas whose units are the screen's pixels, and a finger. The middle of the screen is (270, 480).
class TouchTest : public EngineTest {
protected:
    static constexpr int FINGER = 1;
    static constexpr Vector2 MIDDLE{270, 480};

    /// `children` is a YAML list.
    void Show(const std::string& children) {
        _canvas = &Spawn("components: [!Canvas {}]\nchildren:\n" + children);
        RunFrames();
    }
    template <class T>
    T& Get(std::string_view path) {
        return *Weak<T>(Weak<SceneObject>(_canvas->Find(path))->GetComponent<T>());
    }

    void Press(Vector2 point) {
        Input::Driver::Press(FINGER, _finger = point);
        RunFrames();
    }
    void MoveBy(Vector2 distance, int frames = 10) {
        for (int frame = 0; frame < frames; ++frame) {
            Input::Driver::Move(FINGER, _finger += distance / static_cast<float>(frames));
            RunFrames();
        }
    }
    void Release() {
        Input::Driver::Release(FINGER, _finger);
        RunFrames();
    }
    void Tap(Vector2 point = MIDDLE) {
        Press(point);
        Release();
    }

private:
    Weak<SceneObject> _canvas;
    Vector2 _finger;
};

}  // namespace Engine
