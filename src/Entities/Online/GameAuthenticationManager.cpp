/*
 * Signs the player in while the game loads and, if that fails, keeps trying in the background
 * while the game plays on. LoadRoutine awaits one TrySignIn pass, and after a failure starts
 * KeepSigningIn, which repeats the pass until one succeeds. MirrorPlayer then copies the backend's
 * id and name into the local player. The class also deletes the account together with its saves,
 * and offers the platform link within a maximum count and a cooldown.
 */
#include "Entities/Online/GameAuthenticationManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Analytics/UniversalCrashAnalytics.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/GameServices/NetworkConnectivityManager.h"
#include "Korrin/Saving/SavingManager.h"
#include "Korrin/Timer/ITimerManager.h"

namespace Entities {

REFLECT(GameAuthenticationManager, AuthenticationManager) {
    FIELD(_AccountLinkWindowShownCount);
    FIELD(_AccountLinkShowPopupCondition);
    FIELD(_MaxAccountLinkPopupCount);
    FIELD(_PlatformLinkAccountCD);
}

void GameAuthenticationManager::PopulateDependencies(TypeSet& dependencies) const {
    AuthenticationManager::PopulateDependencies(dependencies);
    dependencies.Add<NetworkConnectivityManager>();
}

std::string GameAuthenticationManager::SignInState() const {
    const Ref<IGameServicesSdk> sdk = IGameServicesSdk::Installed();
    if (!sdk || sdk->IsOffline()) return "offline";
    if (IsSignedIn()) return "signed-in";
    // The flag is up only within a pass, so during the wait between two passes of KeepSigningIn
    // the state reads "signed-out".
    return _signingIn ? "signing-in" : "signed-out";
}

Task<> GameAuthenticationManager::LoadRoutine(ProgressCallback progress) {
    const Weak<NetworkConnectivityManager> connectivity = AGame::TryGetService<NetworkConnectivityManager>();
    if (connectivity && !connectivity->IsConnected()) Log::Error("[GameServicesManager] No internet connection.");
    co_await AuthenticationManager::LoadRoutine(std::move(progress));
    // TrySignIn asks HasPlatformAdapter, so the adapter is prepared before the first pass.
    co_await PreparePlatformAdapter();
    // The response is not looked at: the player is mirrored after a failed link as well.
    OnPlatformAccountLinkResponse.AddListener(this, [this](const GameServicesResponse&) { MirrorPlayer(); });

    const Ref<IGameServicesSdk> sdk = IGameServicesSdk::Installed();
    if (!sdk || sdk->IsOffline()) {
        Log::Info("[{}] No backend is configured: the game plays offline", TypeName());
    } else if (!co_await TrySignIn()) {
        // The game plays on meanwhile, as it does with no backend at all.
        KeepSigningIn();
    } else {
        co_await ShowNotifications();
    }
    // Reached before KeepSigningIn has succeeded too, which is why that method mirrors the player
    // again at its end.
    MirrorPlayer();
}

Task<bool> GameAuthenticationManager::TrySignIn() {
    _signingIn = true;
    // Starts as a failure so that, with no stored session, the steps below still run.
    GameServicesResponse response = GameServicesResponse::GetInvalidResponse(std::string("not tried"));
    if (SessionTokenExists()) response = co_await AnonymousSignIn({.CreateAccount = false});
    // A platform sign-in comes next where the build has a platform.
    if (!response.Sucessfull && HasPlatformAdapter()) response = co_await SignInPlatform({.CreateAccount = true});
    // A stored session that the backend refused belongs to a player who is gone: a new one begins. One that could
    // not be checked is kept for the next pass.
    const bool unchecked = response.ErrorCode == GameServicesRequestFailed::NETWORK_ERROR;
    // With a stored session and a network error no account is created, so the session is not
    // replaced. With no stored session a new player is tried even after a network error, as there
    // is nothing to lose. The error code is that of the last attempt, the platform's if it ran.
    if (!response.Sucessfull && !(SessionTokenExists() && unchecked)) {
        response = co_await AnonymousSignIn({.CreateAccount = true});
    }
    _signingIn = false;
    if (response.Sucessfull) co_await RefreshPlayerInfo();
    // Once for each time the backend goes away, not at every pass.
    if (!response.Sucessfull && !std::exchange(_warned, true)) {
        Log::Warning("[{}] Not signed in, trying again every {} s: {}", TypeName(), RETRY_SECONDS,
                     response.FailureReason);
    }
    if (response.Sucessfull) _warned = false;
    co_return response.Sucessfull;
}

Task<> GameAuthenticationManager::KeepSigningIn() {
    do {
        // The wait comes first because LoadRoutine has just made a failed pass.
        co_await DelayRealtime(RETRY_SECONDS, DestroyToken());
    } while (!co_await TrySignIn());
    co_await ShowNotifications();
    MirrorPlayer();
}

Task<bool> GameAuthenticationManager::DeleteAccountWithData() {
    try {
        const Ref<IGameServicesSdk> sdk = IGameServicesSdk::Installed();
        if (!sdk || !sdk->IsSignedIn()) co_return false;
        // The backend goes first: if this throws, the catch returns false while the session and
        // the local saves are still untouched.
        co_await sdk->DeleteAccount();
        sdk->SignOut(true);
        SavingManager::Instance().ClearDataStorages();
        co_return true;
    } catch (const std::exception&) {
        co_return false;
    }
}

bool GameAuthenticationManager::TryToShowAccountLinkPopup(std::function<void()> onCompleted) {
    if (!HasPlatformAdapter() || IsLinkedToPlatform()) return false;
    if (_AccountLinkShowPopupCondition && !_AccountLinkShowPopupCondition->Evaluate()) return false;
    const int shown = _AccountLinkWindowShownCount ? _AccountLinkWindowShownCount->GetValue() : 0;
    // With a maximum of 4, a count of 3 still passes and is stored as 4, and the next call stops
    // here. Without a counter variable the count is 0 at every call, so only the cooldown spaces
    // the offers.
    if (shown >= _MaxAccountLinkPopupCount) return false;
    const Weak<ITimerManager> timers = AGame::TryGetService<ITimerManager>();
    if (!timers) return false;
    if (shown >= 0 && timers->IsTimerRunning(std::string(PLATFORM_LINK_POPUP_CD_ID))) return false;
    // Not awaited, so the count is saved and the cooldown started without waiting for the player's
    // answer.
    ShowAccountLinkPopup(std::move(onCompleted));
    if (_AccountLinkWindowShownCount) {
        _AccountLinkWindowShownCount->SetValue(shown + 1);
        _AccountLinkWindowShownCount->SaveValue();
    }
    timers->CreateTimer(std::string(PLATFORM_LINK_POPUP_CD_ID), TimeSpan(_PlatformLinkAccountCD));
    return true;
}

Task<> GameAuthenticationManager::ShowAccountLinkPopup(std::function<void()> onCompleted) {
    co_await DisplayPlatformSign();
    if (onCompleted) onCompleted();
}

void GameAuthenticationManager::OnDestroy() {
    TerminatePlatformAdapter();
    AuthenticationManager::OnDestroy();
}

void GameAuthenticationManager::MirrorPlayer() {
    SetPlayerID(PlayerId());
    SetPlayerName(BackendPlayerName());
}

void GameAuthenticationManager::SetPlayerID(std::string playerId) {
    // The crash key takes its copy first, because the next line moves the id away.
    UniversalCrashAnalytics::SetCustomKey(std::string(PLAYER_ID_CRASH_KEY), playerId);
    AuthenticationManager::SetPlayerID(std::move(playerId));
}

}  // namespace Entities
