#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

struct RebootMember;

/// The base of the framework's and the game's data assets. Run-time state kept on one is set up and dropped in the two
/// play hooks, which a soft reboot runs again.
class EnhancedDataAsset : public Asset {
    REFLECTED(EnhancedDataAsset);

protected:
    virtual void PlayModeStarted() {}
    virtual void PlayModeEnded() {}

    void OnEnable() override { PlayModeStarted(); }
    void OnDisable() override { PlayModeEnded(); }

private:
    /// Ends play for every loaded asset, and a frame later starts it again. The last step of a soft reboot.
    static Task<> OnReboot();
    static const RebootMember restartOnReboot;
};

}  // namespace Korrin
