#include "Korrin/View/Windows/Util/WindowHelpers.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Korrin/Conditions/ICondition.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {
inline namespace View {
inline namespace Window {
inline namespace Util {

REFLECT(ConditionalWindowShow, AViewBehaviour) {
    FIELD(_Condition);
    FIELD(_WindowDefinition);
}

REFLECT(MoveCanvasToWindowCamera, Component) {}
REFLECT(WindowManagerCheats, Component) {}

void ConditionalWindowShow::OnShow() {
    if (!_Condition || !_Condition->Evaluate()) return;
    if (!_WindowDefinition) return Debug::LogError("WindowDefinition is null!", &Owner());
    _WindowDefinition->OpenWindow();
}

// On waking too, or the canvas would be an overlay for one frame.
void MoveCanvasToWindowCamera::Move() {
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    auto* canvas = GetComponent<Canvas>();
    if (!windows || !canvas) return;
    canvas->SetWorldCamera(windows->MainCamera());
    if (Owner().Layer() == Layers::DEFAULT)
        Owner().SetLayer(windows->MainUI().Layer());  // Or the camera would not see it.
}

}  // namespace Util
}  // namespace Window
}  // namespace View
}  // namespace Korrin
