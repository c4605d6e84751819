/*
 * Checks the running version against the rule while the game loads, and keeps the update switch
 * that is stored in the preferences. LoadRoutine builds one context with the three versions and a
 * callback for the store, then takes one of three ways: block, ask once, or finish at once.
 * Blocking is a loop in BlockForRequiredUpdate that opens the update window, waits for it and
 * opens it again, falling back to the error window, and to waiting, when no window can be had.
 * UpdateInProgressCondition lets authored content ask the same service about its update state.
 */
#include "Korrin/ClientUpdates/ClientUpdateManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/GameServices/StartUpWindow.h"
#include "Korrin/Utils/ExternalLinks/ExternalLinks.h"
#include "Korrin/View/Windows/BaseErrorWindowController.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT(ClientUpdateManager, ALoadableServiceManager<>) {
    FIELD(_GameVersion);
    // LoadRoutine reads the rule without a null check, whereas a missing version, link or window
    // each has a fallback.
    FIELD(_ClientUpdateRules).Required();
    FIELD(_StoreLink);
    FIELD(_PopupWindow);
    FIELD(_LogVersionFormat);
    FIELD(_RequiredUpdateMessage);
}

REFLECT(UpdateInProgressCondition, ABoolCondition) {}

bool ClientUpdateManager::DisableVersionCheck() {
    // A missing key reads as 1, so the switch counts as on until SetDisableVersionCheck(false) has
    // stored a 0.
    return Preferences::GetInt(std::string(DISABLE_VERSION_CHECK_PREFS_KEY), 1) != 0;
}

void ClientUpdateManager::SetDisableVersionCheck(bool disable) {
    Preferences::SetInt(std::string(DISABLE_VERSION_CHECK_PREFS_KEY), disable ? 1 : 0);
}

const Version& ClientUpdateManager::CurrentVersion() const {
    return _GameVersion ? _GameVersion->GetVersion() : AGame::Instance()->GetGameVersion().GetVersion();
}

Ref<WindowDetail> ClientUpdateManager::OpenPopup(const Ref<Object>& context) const {
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    if (!windows || !_PopupWindow) return nullptr;
    return windows->OpenWindowOnRoot(_PopupWindow, context);
}

Task<> ClientUpdateManager::LoadRoutine(ProgressCallback) {
    const Version required = _ClientUpdateRules->RequiredVersion();
    const Version recommended = _ClientUpdateRules->RecommendedVersion();
    // The callback holds the link weakly and does not capture the manager, so a press after the
    // link has gone does nothing.
    const Weak<AExternalLink> store = _StoreLink.Get();
    const Ref<Object> context = New<ClientUpdateContext>(CurrentVersion(), required, recommended, [store] {
        if (store) store->Open();
    });
    // The required version is tested first, so a version below both blocks and does not merely
    // ask. With 1.2 required and 1.4 recommended, 1.1 blocks, 1.3 is asked once and 1.4 loads
    // straight on.
    if (CurrentVersion() < required) {
        DebugLite::LogWarning("[Client Version Update] Required: " + required.GetString(_LogVersionFormat));
        co_await BlockForRequiredUpdate(context, required);
        co_return;
    }
    if (CurrentVersion() < recommended) {
        DebugLite::LogWarning("[Client Version Update] Recommended: " + recommended.GetString(_LogVersionFormat));
        const Ref<WindowDetail> popup = OpenPopup(context);
        if (!popup) {
            // Asking is a courtesy: without its window the game goes on as if the player had declined.
            Log::Warning("[Client Version Update] The update window cannot be opened; loading goes on");
            co_return;
        }
        co_await WaitForStartUpWindow(popup, DestroyToken());
    }
}

Task<> ClientUpdateManager::BlockForRequiredUpdate(Ref<Object> context, Version required) {
    // The running version never changes, so this never ends: the game stops here. Whatever closes the window (a back
    // key, a stray button) only brings it back.
    bool popupWorks = static_cast<bool>(_PopupWindow);
    bool reportedNoWindow = false;
    while (CurrentVersion() < required) {
        Ref<WindowDetail> window = popupWorks ? OpenPopup(context) : nullptr;
        if (!window) {
            // Looked up again on each pass, because the window manager may only become available
            // after loading has begun.
            const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
            const std::string message =
                _RequiredUpdateMessage.IsEmpty()
                    ? "Please update the game to version " + required.ToBaseString()
                    : _RequiredUpdateMessage.With("version", required.GetString(3, "", "000")).ToString();
            if (windows) window = windows->OpenErrorWindow(New<BaseErrorWindowContext>(message));
        }
        if (!window) {
            // The loop comes back here after every delay, so the flag keeps the log to a single
            // warning.
            if (!reportedNoWindow) Log::Warning("[Client Version Update] No window can show the required update");
            reportedNoWindow = true;
            co_await Delay(1, DestroyToken());
            continue;
        }
        // A popup that closed without ever opening cannot be shown; the error window says it instead. It is asked
        // now: once the window has closed, its detail may be taken for another window.
        bool opened = window->State() == WindowState::Opened;
        // Catches an opening that comes after this point; one that came before is already in the
        // state read above.
        window->OnOpened.Add({this, [&opened](WindowDetail&) { opened = true; }});
        co_await WaitForStartUpWindow(window, DestroyToken());
        // From the next pass on, the update window is skipped and the error window is opened
        // directly.
        if (popupWorks && !opened) popupWorks = false;
        // Gives up at least one frame per pass, so that a wait which ends at once cannot turn the
        // loop into a freeze.
        co_await NextFrame(DestroyToken());
    }
}

bool UpdateInProgressCondition::GetValue() const {
    const Weak<ClientUpdateManager> service = AGame::TryGetService<ClientUpdateManager>();
    return service && service->IsUpdateInProgress();
}

}  // namespace Korrin
