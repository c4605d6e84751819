/*
 * Enters a service component in the root's registry and takes it out again, and applies a
 * manager's choice of how it outlives its scene. Both directions check first that the object is an
 * instance of the key's type; otherwise they log an error and leave the root alone. A manager may
 * be moved when it wakes, and is registered from OnLoaded.
 */
#include "Korrin/Core/Services/AService.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Scene.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin::inline Core::inline GlobalManager {

REFLECT(ABaseService<>, Component) {}

REFLECT(ABaseServiceManager<>, ABaseService<>) {
    FIELD(_RegInGlobalManager).Alias("regInGlobalManager").Alias("RegInGlobalManager");
    FIELD(_DestroyProtectionType).Alias("destroyProtectionType").Alias("onLoadAction").Alias("awakeAction");
}

void ABaseService<>::RegisterService() {
    RegisterUnder(RegistrationKey());
}

void ABaseService<>::UnregisterService() {
    UnregisterFrom(RegistrationKey());
}

void ABaseService<>::RegisterUnder(ServiceKey key) {
    if (key.KeyType->IsInstance(this)) return AGame::RegisterService(key, this);
    Debug::LogErrorFormat(this, "Service cannot be registered as '{}'", key.KeyType->FullName());
}

// OnDestroy leads here even for a manager that was authored not to register, so the root can be
// asked to remove a service it was never given.
void ABaseService<>::UnregisterFrom(ServiceKey key) {
    if (key.KeyType->IsInstance(this)) {
        AGame::UnregisterService(key, this);
    } else {
        Debug::LogErrorFormat(this, "Service cannot be unregistered as '{}'", key.KeyType->FullName());
    }
}

void ABaseServiceManager<>::OnWake() {
    if (ApplyDestroyProtectionOnWake()) ApplyDestroyProtectionType();
}

void ABaseServiceManager<>::OnLoaded() {
    // A load that a reboot overtook must not register its dead manager with the new root.
    if (_RegInGlobalManager && !IsDestroyed()) RegisterService();
}

void ABaseServiceManager<>::ApplyDestroyProtectionType() {
    switch (_DestroyProtectionType) {
        case DestroyProtectionType::None: return;
        case DestroyProtectionType::MoveUnderGlobalManager: return Owner().SetParent(&AGame::Instance()->Owner());
        case DestroyProtectionType::KeepAcrossSceneLoads: return Owner().MoveToScene(Scene::Persistent());
    }
    // Reached only by a number outside the enum, such as 3.
    throw std::out_of_range("_DestroyProtectionType " + std::to_string(static_cast<int>(_DestroyProtectionType)));
}

}  // namespace Korrin::inline Core::inline GlobalManager
