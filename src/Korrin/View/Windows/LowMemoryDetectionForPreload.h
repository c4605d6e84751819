#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

/// Stops keeping windows and screens loaded, for good, once the device has run short of memory.
class LowMemoryDetectionForPreload final : public Component {
    REFLECTED(LowMemoryDetectionForPreload);

public:
    /// Whether the player's own choice stands whatever the memory.
    static bool PreloadUserOverride();
    static void SetPreloadUserOverride(bool overrides);

private:
    void OnFirstFrame() override;
    void OnLowMemory();
};

}  // namespace Korrin
