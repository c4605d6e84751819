/*
 * Fits a rectangle to the safe area of the screen by moving its anchors. Each frame update
 * compares the area and the screen size with those of the last Refresh, and recomputes only on a
 * difference.
 */
#include "Korrin/View/Responsive/SafeAreaController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

namespace Korrin {
inline namespace View {

REFLECT(SafeAreaController, Component) {
    FIELD(_Left).Alias("Left");
    FIELD(_Right).Alias("Right");
    FIELD(_Top).Alias("Top");
    FIELD(_Bottom).Alias("Bottom");
}

RectTransform& SafeAreaController::TargetRect() const {
    return RectTransform::Of(Owner());
}

Rect SafeAreaController::GetSafeArea() const {
    return Screen::SafeArea();
}

bool SafeAreaController::CheckSafeAreaChange() const {
    return _currentSafeArea != GetSafeArea() || _currentScreenSize != Screen::Size();
}

void SafeAreaController::OnFrameUpdate() {
    if (CheckSafeAreaChange()) Refresh();
}

Vector2 SafeAreaController::ReferenceSize() const {
    Canvas* canvas = Canvas::RootOf(Owner());
    const Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    // At least 1 on each axis, because Refresh divides by it.
    return glm::max(camera ? camera->PixelRect().Size() : Vector2(Screen::Size()), 1.0f);
}

void SafeAreaController::Refresh() {
    _currentSafeArea = GetSafeArea();
    _currentScreenSize = Screen::Size();
    const Vector2 min = _currentSafeArea.Min() / ReferenceSize();
    const Vector2 max = _currentSafeArea.Max() / ReferenceSize();
    // Anchors are fractions of the reference size. With a height of 2000 and a safe area from 100
    // to 1900, they are 0.05 and 0.95; a side that is switched off keeps the full edge, 0 or 1.
    TargetRect().SetAnchors({_Left ? min.x : 0, _Bottom ? min.y : 0}, {_Right ? max.x : 1, _Top ? max.y : 1});
}

}  // namespace View
}  // namespace Korrin
