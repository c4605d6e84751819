#pragma once

#include "Entities/Prelude.h"
#include "Korrin/View/Screens/BaseScreenController.h"

namespace Korrin {
inline namespace View {
inline namespace Window {
inline namespace Util {
class ConfirmationWindowSetup;
}  // namespace Util
}  // namespace Window
}  // namespace View
class ScreenDefinition;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

/// The base of the game's screens. It says whether the top panel shows over it, and what the back key does.
class ScreenController : public BaseScreenController {
    REFLECTED(ScreenController);

public:
    bool HidesTopPanel() const { return _HideTopPanel; }
    void HandleBackKeyPress() override;

private:
    Task<> AskToQuit();

    bool _HideTopPanel = false;
    Ref<ScreenDefinition> _BackScreen;
    // For a screen that has nothing behind it.
    Ref<WindowDefinition> _QuitWindow;
    Ref<ConfirmationWindowSetup> _QuitQuestion;
};

}  // namespace Entities
