#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Loader/ILoadable.h"

namespace Entities {

/// Ends start-up in the unfinished run, if there is one and the player wants it.
class ContinueUnfinishedLevelLoadFinalizer final : public ILoadFinalizer {
    REFLECTED(ContinueUnfinishedLevelLoadFinalizer);

public:
    Task<bool> TryFinalizeLoad() override;
};

}  // namespace Entities
