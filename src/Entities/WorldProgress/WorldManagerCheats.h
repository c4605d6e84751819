#pragma once

#include "Entities/Prelude.h"

namespace Entities {

class WorldManager;

/// The developer tools' hook on the world service. It waits for the service and offers no cheats in this build.
class WorldManagerCheats final : public Component {
    REFLECTED(WorldManagerCheats);

public:
    /// Null until the world service has registered.
    WorldManager* World() const { return _worldManager.Get(); }

    void RegisterCheats() {}
    void UnregisterCheats() {}

private:
    void OnWake() override;
    void OnWorldManager(const Weak<WorldManager>& world);

    Weak<WorldManager> _worldManager;
};

}  // namespace Entities
