#pragma once

#include "Korrin/Data/GlobalData.h"

namespace Korrin {

/// The switches of skip-its, which remote data may override.
class SkipitsConfig final : public AGlobalDataObject<SkipitsConfig> {
    REFLECTED(SkipitsConfig);

public:
    bool EnableSkipits() const { return _EnableSkipits; }
    /// Kept for the configurations that carry it; nothing reads it.
    bool EnablePickingBetweenSkipAndVideo() const { return _EnablePickingBetweenSkipAndVideo; }

private:
    bool _EnableSkipits = false;
    bool _EnablePickingBetweenSkipAndVideo = false;
};

}  // namespace Korrin
