#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Loader/BaseLoaderController.h"

namespace Entities {

/// Loading has ended for the very first time on this device.
struct EventFirstAppOpen {};

/// Everything has loaded, and the first screen is about to open.
struct EventLoadCompleted {
    int LoadingTime = 0;  ///< Milliseconds.
};

/// The game's start-up.
class LoaderController final : public BaseLoaderController {
    REFLECTED(LoaderController);

public:
    static constexpr int DEFAULT_FRAME_RATE = 60;

private:
    Task<> OnLoadEnding() override;
    void OnLoadCompleted() override;
    Ref<ILoadFinalizer> ResolveLoadFinalizer() override;
};

}  // namespace Entities
