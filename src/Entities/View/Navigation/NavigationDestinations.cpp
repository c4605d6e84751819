/*
 * Sends the player to a screen or a window, as a task that callers can await. Both kinds accept
 * that the place is already open and then do not open it again.
 */
#include "Entities/View/Navigation/NavigationDestinations.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/View/Navigation/NavigationScreenDefinition.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(ScreenNavigationDestination, Object) {
    FIELD(_Screen);
}

REFLECT(WindowNavigationDestination, Object) {
    FIELD(_Window);
}

bool ScreenNavigationDestination::IsValid() const {
    // The cast gives null for a screen that cannot be locked and for no screen at all; the first
    // is valid, the second is not.
    const auto* lockable = Cast<NavigationScreenDefinition>(_Screen.Get());
    return lockable ? lockable->IsUnlocked() : static_cast<bool>(_Screen);
}

Task<> ScreenNavigationDestination::Navigate() {
    // Windows are closed even when the screen is already the current one, since they would cover
    // it.
    AGame::Service<WindowManager>()->CloseAllWindows();
    const Weak<ScreenManager> screens = AGame::Service<ScreenManager>();
    if (screens->CurrentScreenID() != _Screen->ID()) co_await screens->ChangeScreenAsync(_Screen);
}

Task<> WindowNavigationDestination::Navigate() {
    const Ref<WindowDetail> open = AGame::Service<WindowManager>()->GetOpenedWindow(*_Window);
    return (open ? open : _Window->OpenWindow())->WaitForOpened();
}

}  // namespace Entities
