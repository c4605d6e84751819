#pragma once

#include <string>
#include <vector>

#include "Engine/Tasks/Task.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// How the game backend's client is started.
struct GameServicesOptions {
    std::string Environment;
    std::vector<std::pair<std::string, bool>> Flags;
};

/// The game backend's client library, behind one seam. The application installs one before it launches; with none
/// installed the backend fails to start and the game plays without it.
class IGameServicesSdk : public virtual Object {
public:
    static Ref<IGameServicesSdk>& Installed();

    /// Fails with an exception when the backend cannot be started.
    virtual Task<> Initialize(GameServicesOptions options) = 0;
    virtual bool IsInitialized() const = 0;
};

}  // namespace Korrin
