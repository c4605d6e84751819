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
    if (immediately) {
        windows->CloseAllWindowsImmediately();
        co_return;
    }
    // The waits are asked first: a closed window's detail may at once be taken for another window.
    const std::vector<Ref<WindowDetail>> open = windows->OpenedWindows();
    std::vector<Task<WindowReturnData>> closed;
    for (const Ref<WindowDetail>& window : open) closed.push_back(window->WaitForClosed());
    windows->CloseAllWindows();
    // Those that are still opening refuse to close with an animation, and close at once.
    for (size_t i = 0; i < open.size(); ++i) {
        if (!closed[i].IsDone() && !open[i]->IsClosingOrClosed() && windows->IsWindowOpened(*open[i]))
            windows->CloseWindowImmediately(*open[i]);
    }
    if (!waitForClosed) co_return;
    for (const Task<WindowReturnData>& window : closed) co_await window;
}

}  // namespace DeepLinking
}  // namespace Korrin
