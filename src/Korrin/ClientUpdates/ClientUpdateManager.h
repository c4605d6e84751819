#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Engine/Signals/Signal.h"
#include "Korrin/ClientUpdates/ClientUpdateRule.h"
#include "Korrin/Conditions/ConditionBases.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {

class AExternalLink;
class GameVersion;
class WindowDefinition;
class WindowDetail;

/// Where an update from the store stands.
enum class UpdateState { None, Downloading, AwaitingInstall };

/// Compares the running version with the update rule at start-up. Below the required version it stops loading at the
/// update window for good; below the recommended one it asks once and goes on when the window closes.
class ClientUpdateManager final : public ALoadableServiceManager<ClientUpdateManager> {
    REFLECTED(ClientUpdateManager);

public:
    static constexpr std::string_view DISABLE_VERSION_CHECK_PREFS_KEY = "ClientUpdate.DisableVersionCheck";
    /// A switch for developers; the check at start-up does not read it.
    static bool DisableVersionCheck();
    static void SetDisableVersionCheck(bool disable);
    static constexpr bool IgnoreVersionCheck = false;

    bool LoadingCompleted() const { return false; }
    Korrin::UpdateState GetUpdateState() const { return _updateState; }
    float UpdateProgress() const { return _updateProgress; }
    bool IsUpdateInProgress() const {
        return _updateState == Korrin::UpdateState::Downloading || _updateState == Korrin::UpdateState::AwaitingInstall;
    }
    Signal<> UpdateStartedSignal;
    Signal<> UpdateDownloadedSignal;

    /// The version check: below the required version it never ends, so loading stops at the update window.
    Task<> LoadRoutine(ProgressCallback progress) override;

private:
    const Version& CurrentVersion() const;
    Ref<WindowDetail> OpenPopup(const Ref<Object>& context) const;
    /// Keeps the required update on the screen for as long as the game runs.
    Task<> BlockForRequiredUpdate(Ref<Object> context, Version required);

    Ref<GameVersion> _GameVersion;  ///< None: the build's own.
    Ref<ClientUpdateRule> _ClientUpdateRules;
    Ref<AExternalLink> _StoreLink;
    Ref<WindowDefinition> _PopupWindow;
    VersionFormat _LogVersionFormat{4, "", "0000"};
    /// Shown in the error window when the update window cannot be; "{version}" is the required one.
    LocalizedString _RequiredUpdateMessage;

    Korrin::UpdateState _updateState = Korrin::UpdateState::None;
    float _updateProgress = 0;
};

/// Whether an update from the store is being downloaded or installed; false before the service is there.
class UpdateInProgressCondition final : public ABoolCondition {
    REFLECTED(UpdateInProgressCondition);

public:
    bool GetValue() const override;
};

}  // namespace Korrin
