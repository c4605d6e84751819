/*
 * Handles the back key for a screen: it goes to the screen behind, or else asks whether to quit.
 * With neither a back screen nor a quit window set, the key does nothing.
 */
#include "Entities/View/ScreenController.h"

#include "Engine/Application/Application.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/Util/ConfirmationWindowController.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {

REFLECT(ScreenController, BaseScreenController) {
    FIELD(_HideTopPanel);
    FIELD(_BackScreen);
    FIELD(_QuitWindow);
    FIELD(_QuitQuestion);
}

void ScreenController::HandleBackKeyPress() {
    const Weak<ScreenManager> screens = AGame::Service<ScreenManager>();
    // A second press during a change must not start another one.
    if (screens->IsChanging()) return;
    if (_BackScreen) {
        screens->ChangeScreen(_BackScreen);
    } else if (_QuitWindow) {
        AskToQuit();
    }
}

Task<> ScreenController::AskToQuit() {
    const WindowReturnData answer = co_await _QuitWindow->OpenWindow(_QuitQuestion)->WaitForClosed();
    // A window that closes without a bool for an answer counts as a no.
    if (answer.TryCastResult<bool>().value_or(false)) Application::RequestQuit();
}

}  // namespace Entities
