#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

/// Switches its object off on the platforms where it has no place.
class PlatformObjectDisabler final : public Component {
    REFLECTED(PlatformObjectDisabler);

public:
    bool IsDisabledOnCurrentPlatform() const;

private:
    void OnEnable() override { Apply(); }
    void OnFirstFrame() override { Apply(); }
    void Apply() { Owner().SetActive(!IsDisabledOnCurrentPlatform()); }

    bool _DisableInIos = false;
    bool _DisableInAndroid = false;
    bool _DisableInWebGL = false;
    bool _DisableInRelease = false;
};

}  // namespace Korrin
