#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

class WindowDetail;

/// Waits until a window that start-up opened has closed. Meanwhile the loading screen, which lies over every window,
/// steps aside if it can.
Task<> WaitForStartUpWindow(Ref<WindowDetail> window, CancellationToken token);
/// The same for a window whose closed callback sets a flag: `closed` reads it, once a frame.
Task<> WaitForStartUpWindow(std::function<bool()> closed, CancellationToken token);

}  // namespace Korrin
