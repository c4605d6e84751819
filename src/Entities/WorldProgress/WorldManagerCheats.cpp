/*
 * Asks for the world service on waking and keeps a weak handle to it from the callback, so waking
 * does not depend on the service being there.
 */
#include "Entities/WorldProgress/WorldManagerCheats.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(WorldManagerCheats, Component) {}

void WorldManagerCheats::OnWake() {
    AGame::AddOnServiceCallback<WorldManager>({this, &WorldManagerCheats::OnWorldManager});
}

void WorldManagerCheats::OnWorldManager(const Weak<WorldManager>& world) {
    _worldManager = world;
}

}  // namespace Entities
