#pragma once

#include "Korrin/View/Overlays/ATweenLoadingOverlay.h"

namespace Korrin {

/// Covers the screen, and takes every touch, while an online operation runs, such as linking the account.
class NetworkLoadingOverlay final : public ATweenLoadingOverlay<NetworkLoadingOverlay> {
    REFLECTED(NetworkLoadingOverlay);
};

}  // namespace Korrin
