#pragma once

#include "Korrin/Core/Services/IService.h"

namespace Korrin {

/// The start-up loader, which is registered for as long as start-up lasts.
class IGameLoader : public virtual IService {
public:
    /// Everything has loaded; the finalizer is about to run.
    virtual Signal<>& LoadCompletedSignal() = 0;
    /// The finalizer has shown the first screen.
    virtual Signal<>& LoadFinalizedSignal() = 0;
};

}  // namespace Korrin
