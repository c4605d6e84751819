#include "Korrin/GameServices/StartUpWindow.h"

#include "Engine/Core/ScopeExit.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Loader/LoaderDisplay.h"
#include "Korrin/View/Windows/WindowDetail.h"

namespace Korrin {

Task<> WaitForStartUpWindow(Ref<WindowDetail> window, CancellationToken token) {
    const Weak<LoaderDisplayHider> hider = AGame::TryGetService<LoaderDisplayHider>();
    if (hider) hider->SetVisible(false);
    const ScopeExit show([hider] {
        if (hider) hider->SetVisible(true);
    });
    co_await WithCancellation(window->WaitForClosed(), token);
}

}  // namespace Korrin
