#pragma once

#include <string>

#include "Entities/Prelude.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {
class AuthenticationManager;
}  // namespace Korrin

namespace Entities {

/// The player's public name, the one on the backend. At load it gives a signed-in player who has none the fallback
/// name, so that every board and screen shows the same name; a name the player already has is never touched.
class PublicProfileManager final : public ALoadableServiceManager<PublicProfileManager> {
    REFLECTED(PublicProfileManager);

public:
    /// The backend's name without its "#1234"; empty without the sign-in service.
    std::string PlayerName() const;
    /// "Player_" and the first six characters of the player's id; empty without the sign-in service.
    std::string FallBackUserName() const;
    /// The sign-in service's, with the new name; one that never fires without that service.
    Signal<std::string>& NameChangedSignal();

private:
    void PopulateDependencies(TypeSet& dependencies) const override;
    Task<> LoadRoutine(ProgressCallback progress) override;

    Weak<AuthenticationManager> _authenticationManager;
    Signal<std::string> _noNameChanges;
};

}  // namespace Entities
