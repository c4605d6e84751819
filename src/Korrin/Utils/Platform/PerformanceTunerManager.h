#pragma once

#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Stands for the platform's performance tuning, which needs no setting up.
class PerformanceTunerManager final : public ALoadableServiceManager<PerformanceTunerManager> {
    REFLECTED(PerformanceTunerManager);

    Task<> LoadRoutine(ProgressCallback) override { co_return; }
};

}  // namespace Korrin
