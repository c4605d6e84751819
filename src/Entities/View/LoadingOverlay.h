#pragma once

#include "Entities/Prelude.h"
#include "Korrin/View/Overlays/ATweenLoadingOverlay.h"

namespace Entities {

/// Covers everything, and takes every touch, while the game is busy.
class LoadingOverlay final : public ATweenLoadingOverlay<LoadingOverlay> {
    REFLECTED(LoadingOverlay);
};

}  // namespace Entities
