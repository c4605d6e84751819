#pragma once

#include <functional>
#include "Entities/Prelude.h"

#include "Korrin/Conditions/ICondition.h"
#include "Korrin/Data/UTimeSpan.h"
#include "Korrin/GameServices/AuthenticationManager.h"
#include "Korrin/Saving/Preferences/PlayerPrefsVariables.h"

namespace Entities {

/// The game's sign-in: while it loads it resumes the player of the stored session, signs in through the platform or
/// makes a new anonymous player. With a backend configured the start waits until one of them succeeds, behind the
/// error window that the player closes to try again; with none the game plays offline.
class QuonAuthenticationManager final : public AuthenticationManager {
    REFLECTED(QuonAuthenticationManager);

public:
    static constexpr std::string_view PLAYER_ID_CRASH_KEY = "PlayerID";

    /// "offline" (no backend is configured), "signing-in" (also behind the error window), "signed-in", "signed-out" or
    /// "account-deleted" (the player deleted the account, and nothing signs in until they start again).
    std::string SignInState() const;
    /// Deletes the player on the backend, forgets the session, so that the next start makes a new player, and writes
    /// the defaults over every save; the caller reboots. False, with nothing logged, when the backend refused.
    Task<bool> DeleteAccountWithData();
    /// Offers to link the platform account, at most `_MaxAccountLinkPopupCount` times and never twice within the
    /// cooldown; false, showing nothing, when it is not the moment. `onCompleted` follows once the window has closed.
    bool TryToShowAccountLinkPopup(std::function<void()> onCompleted);

    static constexpr std::string_view PLATFORM_LINK_POPUP_CD_ID = "PlatformLinkPopupCD";

    /// Logs a missing connection, signs in as above and mirrors the backend's player after every link attempt.
    Task<> LoadRoutine(ProgressCallback progress) override;
    /// The base's, and the connectivity service.
    void PopulateDependencies(TypeSet& dependencies) const override;
    /// Also into the crash reports' "PlayerID".
    void SetPlayerID(std::string playerId) override;

protected:
    void OnDestroy() override;

private:
    /// Passes until one signs in, each failed one answered by the error window.
    Task<> SignInSequence();
    /// One pass: the stored session, the platform, then a new player; the last response.
    Task<GameServicesResponse<>> TrySignIn();
    void MirrorPlayer();

    Task<> ShowAccountLinkPopup(std::function<void()> onCompleted);

    Ref<Korrin::PlayerPrefsIntVariable> _AccountLinkWindowShownCount;
    Ref<Korrin::ICondition> _AccountLinkShowPopupCondition;
    int _MaxAccountLinkPopupCount = 4;
    UTimeSpan _PlatformLinkAccountCD = TimeSpan::FromDays(1);
    bool _signingIn = false;
};

}  // namespace Entities
