/*
 * Forwards name queries to the sign-in service and, while loading, sends the fallback name for a
 * signed-in player whose name was never changed. The getters share the handle that LoadRoutine
 * takes, so before loading they answer as if there were no service.
 */
#include "Entities/Profile/PublicProfileManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/GameServices/AuthenticationManager.h"

namespace Entities {

REFLECT(PublicProfileManager, ALoadableServiceManager) {}

void PublicProfileManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    // LoadRoutine asks whether the player is signed in, so the sign-in service has to load first.
    dependencies.Add<AuthenticationManager>();
}

Task<> PublicProfileManager::LoadRoutine(ProgressCallback) {
    _authenticationManager = AGame::TryGetService<AuthenticationManager>();
    const Weak<AuthenticationManager> authentication = _authenticationManager;
    // Offline there is nobody to tell, and the attempt would only fail; a later load that finds the player signed in
    // sends it.
    if (!authentication || !authentication->IsSignedIn() || authentication->HasChangedName()) co_return;
    // Awaited, so this load finishes only after the name change has.
    co_await authentication->ChangePlayerName(authentication->FallBackUserName());
}

std::string PublicProfileManager::PlayerName() const {
    return _authenticationManager ? _authenticationManager->PlayerName() : std::string();
}

std::string PublicProfileManager::FallBackUserName() const {
    return _authenticationManager ? _authenticationManager->FallBackUserName() : std::string();
}

Signal<std::string>& PublicProfileManager::NameChangedSignal() {
    return _authenticationManager ? _authenticationManager->NameChangedSignal : _noNameChanges;
}

}  // namespace Entities
