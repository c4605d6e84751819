#include "Entities/Online/QuonAuthenticationManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/ScopeExit.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Analytics/UniversalCrashAnalytics.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/GameServices/NetworkConnectivityManager.h"
#include "Korrin/GameServices/StartUpWindow.h"
#include "Korrin/Saving/SavingManager.h"
#include "Korrin/Timer/ITimerManager.h"
#include "Korrin/View/Windows/BaseErrorWindowController.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(QuonAuthenticationManager, AuthenticationManager) {
    FIELD(_AccountLinkWindowShownCount);
    FIELD(_AccountLinkShowPopupCondition);
    FIELD(_MaxAccountLinkPopupCount);
    FIELD(_PlatformLinkAccountCD);
}

void QuonAuthenticationManager::PopulateDependencies(TypeSet& dependencies) const {
    AuthenticationManager::PopulateDependencies(dependencies);
    dependencies.Add<NetworkConnectivityManager>();
}

std::string QuonAuthenticationManager::SignInState() const {
    const Ref<IGameServicesSdk> sdk = IGameServicesSdk::Installed();
    if (!sdk || sdk->IsOffline()) return "offline";
    if (IsSignedIn()) return "signed-in";
    if (IsAccountDeleted()) return "account-deleted";
    return _signingIn ? "signing-in" : "signed-out";
}

Task<> QuonAuthenticationManager::LoadRoutine(ProgressCallback progress) {
    const Weak<NetworkConnectivityManager> connectivity = AGame::TryGetService<NetworkConnectivityManager>();
    if (connectivity && !connectivity->IsConnected()) Log::Error("[GameServicesManager] No internet connection.");
    co_await AuthenticationManager::LoadRoutine(std::move(progress));
    co_await SignInSequence();
    OnPlatformAccountLinkResponse.AddListener(this, [this](const GameServicesResponse<>&) { MirrorPlayer(); });
    MirrorPlayer();
}

Task<> QuonAuthenticationManager::SignInSequence() {
    co_await PreparePlatformAdapter();
    const Ref<IGameServicesSdk> sdk = IGameServicesSdk::Installed();
    if (!sdk || sdk->IsOffline()) {
        Log::Info("[{}] No backend is configured: the game plays offline", FullTypeName());
        co_return;
    }
    _signingIn = true;
    const ScopeExit done([this] { _signingIn = false; });
    while (true) {
        const GameServicesResponse<> response = co_await TrySignIn();
        if (response.Sucessfull) break;
        // No pass signs a deleted account in again: the start goes on with the saves on this phone, and the cloud save
        // tells the player.
        if (IsAccountDeleted()) {
            Log::Info("[{}] The account of this device was deleted: nothing signs in until the player starts again",
                      FullTypeName());
            co_return;
        }
        const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
        if (!windows) continue;
        // The reason goes under the window's own words, which say what to do in the player's language.
        const Ref<WindowDetail> error =
            windows->OpenErrorWindow(New<BaseErrorWindowContext>(std::string(), std::string(), response.FailureReason));
        if (error) co_await WaitForStartUpWindow(error, DestroyToken());
    }
    co_await RefreshPlayerInfo();
    co_await ShowNotifications();
}

Task<GameServicesResponse<>> QuonAuthenticationManager::TrySignIn() {
    // The player deleted this account, on this phone or another: a sign-in would make it again under a new id, with
    // all that this phone holds of it. Only starting again on purpose clears that.
    if (IsAccountDeleted()) {
        co_return GameServicesResponse<>::GetInvalidResponse(std::string("The account was deleted"));
    }
    GameServicesResponse<> response = GameServicesResponse<>::GetInvalidResponse(std::string("not tried"));
    if (SessionTokenExists()) response = co_await AnonymousSignIn({.CreateAccount = false});
    if (response.Sucessfull || IsAccountDeleted()) co_return response;
    // A platform sign-in comes next where the build has a platform.
    if (HasPlatformAdapter()) response = co_await SignInPlatform({.CreateAccount = true});
    if (response.Sucessfull) co_return response;
    // A stored session that the backend could not check is kept for the next pass: a new player would only meet the
    // same silence, and the pass would take one more wait.
    if (SessionTokenExists() && response.ErrorCode == GameServicesRequestFailed::NETWORK_ERROR) co_return response;
    co_return co_await AnonymousSignIn({.CreateAccount = true});
}

Task<bool> QuonAuthenticationManager::DeleteAccountWithData() {
    try {
        const Ref<IGameServicesSdk> sdk = IGameServicesSdk::Installed();
        if (!sdk || !sdk->IsSignedIn()) co_return false;
        co_await sdk->DeleteAccount();
        sdk->SignOut(true);
        SavingManager::Instance().ClearDataStorages();
        co_return true;
    } catch (const std::exception&) {
        co_return false;
    }
}

bool QuonAuthenticationManager::TryToShowAccountLinkPopup(std::function<void()> onCompleted) {
    if (!HasPlatformAdapter() || IsLinkedToPlatform()) return false;
    if (_AccountLinkShowPopupCondition && !_AccountLinkShowPopupCondition->Evaluate()) return false;
    const int shown = _AccountLinkWindowShownCount ? _AccountLinkWindowShownCount->GetValue() : 0;
    if (shown >= _MaxAccountLinkPopupCount) return false;
    const Weak<ITimerManager> timers = AGame::TryGetService<ITimerManager>();
    if (!timers) return false;
    if (shown >= 0 && timers->IsTimerRunning(std::string(PLATFORM_LINK_POPUP_CD_ID))) return false;
    ShowAccountLinkPopup(std::move(onCompleted));
    if (_AccountLinkWindowShownCount) {
        _AccountLinkWindowShownCount->SetValue(shown + 1);
        _AccountLinkWindowShownCount->SaveValue();
    }
    timers->CreateTimer(std::string(PLATFORM_LINK_POPUP_CD_ID), TimeSpan(_PlatformLinkAccountCD));
    return true;
}

Task<> QuonAuthenticationManager::ShowAccountLinkPopup(std::function<void()> onCompleted) {
    co_await DisplayPlatformSign();
    if (onCompleted) onCompleted();
}

void QuonAuthenticationManager::OnDestroy() {
    TerminatePlatformAdapter();
    AuthenticationManager::OnDestroy();
}

void QuonAuthenticationManager::MirrorPlayer() {
    SetPlayerID(PlayerId());
    SetPlayerName(BackendPlayerName());
}

void QuonAuthenticationManager::SetPlayerID(std::string playerId) {
    AuthenticationManager::SetPlayerID(playerId);
    UniversalCrashAnalytics::SetCustomKey(std::string(PLAYER_ID_CRASH_KEY), playerId);
}

}  // namespace Entities
