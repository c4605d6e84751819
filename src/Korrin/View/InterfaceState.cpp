/*
 * Answers from the game's services whether the interface is at rest and whether a window is open.
 * A missing manager counts as nothing changing and nothing open, but IsSettled still needs the
 * game to be loaded.
 */
#include "Korrin/View/InterfaceState.h"

#include "Korrin/Core/AGame.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

bool InterfaceState::IsSettled() {
    const Weak<ScreenManager> screens = AGame::TryGetService<ScreenManager>();
    return AGame::IsLoaded() && !(screens && screens->IsChanging());
}

bool InterfaceState::IsAnyWindowOpen() {
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    return windows && !windows->OpenedWindows().empty();
}

}  // namespace Korrin
