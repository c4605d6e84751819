#pragma once

#include "Korrin/DeepLinking/DeepLinkAction.h"

namespace Korrin {

class WindowManager;

inline namespace DeepLinking {

/// Waits until the game has loaded. With RequireLoading it lets through only links that came while it loaded.
class AppLoadedPreparer final : public AAppStatePreparer {
    REFLECTED(AppLoadedPreparer);

public:
    Task<bool> TryPrepareState() override;

private:
    bool _RequireLoading = false;
};

/// Closes every window, topmost first. Never answers false.
class CloseAllWindowsPreparer final : public AAppStatePreparer {
    REFLECTED(CloseAllWindowsPreparer);

public:
    Task<bool> TryPrepareState() override;

    /// Closes every open window; with `waitForClosed`, ends once each has closed. A window that is still opening
    /// cannot be closed with an animation, and would otherwise stay, so it goes at once.
    static Task<> CloseAll(Weak<WindowManager> windows, bool immediately, bool waitForClosed);

private:
    bool _Immediately = false;
    bool _WaitForCloseAnimation = false;  ///< Not with Immediately, which has none.
};

}  // namespace DeepLinking
}  // namespace Korrin
