#include "Korrin/GameServices/StartUpWindow.h"

#include "Engine/Core/ScopeExit.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Loader/LoaderDisplay.h"
#include "Korrin/View/Windows/WindowDetail.h"

namespace Korrin {

namespace {

/// The loading screen lies over every window: it steps aside until the result is destroyed.
auto StepLoaderAside() {
    const Weak<LoaderDisplayHider> hider = AGame::TryGetService<LoaderDisplayHider>();
    if (hider) hider->SetVisible(false);
    return ScopeExit([hider] {
        if (hider) hider->SetVisible(true);
    });
}

}  // namespace

Task<> WaitForStartUpWindow(Ref<WindowDetail> window, CancellationToken token) {
    const auto aside = StepLoaderAside();
    co_await WithCancellation(window->WaitForClosed(), token);
}

Task<> WaitForStartUpWindow(std::function<bool()> closed, CancellationToken token) {
    const auto aside = StepLoaderAside();
    co_await Until(std::move(closed), token);
}

}  // namespace Korrin
