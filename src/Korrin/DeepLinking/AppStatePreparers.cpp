#include "Korrin/DeepLinking/AppStatePreparers.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {
inline namespace DeepLinking {

REFLECT(AppLoadedPreparer, AAppStatePreparer) {
    FIELD(_RequireLoading);
}

REFLECT(CloseAllWindowsPreparer, AAppStatePreparer) {
    FIELD(_Immediately);
    FIELD(_WaitForCloseAnimation);
}

Task<bool> AppLoadedPreparer::TryPrepareState() {
    if (AGame::IsLoaded()) co_return !_RequireLoading;
    co_await Until(&AGame::IsLoaded);
    co_return true;
}

Task<bool> CloseAllWindowsPreparer::TryPrepareState() {
    co_await CloseAll(AGame::Service<WindowManager>(), _Immediately, _WaitForCloseAnimation);
    co_return true;
}

Task<> CloseAllWindowsPreparer::CloseAll(Weak<WindowManager> windows, bool immediately, bool waitForClosed) {
    const std::vector<Ref<WindowDetail>> open = windows->OpenedWindows();
    if (immediately) {
        windows->CloseAllWindowsImmediately();
        co_return;
    }
    windows->CloseAllWindows();
    for (const Ref<WindowDetail>& window : open) {
        if (!window->IsClosingOrClosed() && windows->IsWindowOpened(*window)) windows->CloseWindowImmediately(*window);
    }
    if (!waitForClosed) co_return;
    // A window that has closed already ends its wait at once.
    for (const Ref<WindowDetail>& window : open) co_await window->WaitForClosed();
}

}  // namespace DeepLinking
}  // namespace Korrin
