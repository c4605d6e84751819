#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Loader/ILoadable.h"

namespace Entities {

/// Goes straight into a battle on the current stage, in the normal mode. It costs no energy.
class StartCurrentStageLoadFinalizer final : public ILoadFinalizer {
    REFLECTED(StartCurrentStageLoadFinalizer);

public:
    Task<bool> TryFinalizeLoad() override;
};

}  // namespace Entities
