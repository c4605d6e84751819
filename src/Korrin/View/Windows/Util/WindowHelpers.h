#pragma once

#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {

class ICondition;
class WindowDefinition;
inline namespace View {
inline namespace Window {
inline namespace Util {

/// Opens a window each time it is shown while its condition holds.
class ConditionalWindowShow final : public AViewBehaviour {
    REFLECTED(ConditionalWindowShow);

    void OnShow() override;

    Ref<ICondition> _Condition;
    Ref<WindowDefinition> _WindowDefinition;
};

/// Has the canvas of its object drawn by the windows' camera: below them, and into their blurred backgrounds.
class MoveCanvasToWindowCamera final : public Component {
    REFLECTED(MoveCanvasToWindowCamera);

    void OnWake() override { Move(); }
    void OnFirstFrame() override { Move(); }
    void Move();
};

/// Marks the window manager's object for the cheat menu.
class WindowManagerCheats final : public Component {
    REFLECTED(WindowManagerCheats);
};

}  // namespace Util
}  // namespace Window
}  // namespace View
}  // namespace Korrin
