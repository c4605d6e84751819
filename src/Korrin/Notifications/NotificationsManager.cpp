/*
 * Decides which configured presets become device notifications and when, and leaves the sending
 * and cancelling to the back end in _Implementation. LoadRoutine starts the back end with this
 * service as its callbacks. OnInitialized then runs the start-up pass, while OnAppPause runs the
 * background pass and takes it back on return. Both passes go through RescheduleNotifications,
 * whose results reach the back end by way of the ScheduleNotification overloads. Without a back
 * end, scheduling and cancelling do nothing, while the switch and permission calls log an error.
 */
#include "Korrin/Notifications/NotificationsManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Math/Math.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(ANotificationsImplementation, Component) {}

REFLECT(NotificationsManager, ALoadableServiceManager<>) {
    FIELD(_Enabled).Json("Enabled");
    FIELD(_RegisterForPush).Json("RegisterForPush");
    FIELD(_Implementation).Json("Implementation");
    FIELD(_SetupDefinition);
    FIELD(_NotificationPresetsByPriority).Json("NotificationPresetsByPriority");
}

// An assigned definition replaces the service's own list entirely, even when the definition's list
// is empty; the two are never merged. The order matters, as RescheduleNotifications lets earlier
// entries take their moments first.
const std::vector<NotificationProbability>& NotificationsManager::NotificationPresetsByPriority() const {
    return _SetupDefinition ? _SetupDefinition->Presets() : _NotificationPresetsByPriority;
}

// The back end's signal is passed on through the service's own, so listeners can subscribe here
// without knowing the back end.
void NotificationsManager::OnWake() {
    ALoadableServiceManager::OnWake();
    if (_Implementation)
        _Implementation->OnNotificationEnabledChanged.AddListener(this, &NotificationsManager::RelayEnabledChanged);
}

Task<> NotificationsManager::LoadRoutine(ProgressCallback) {
    // Leaving here keeps _initialized false, which is what lets a later TrySetEnabled(true) start
    // the back end.
    if (!_Enabled) co_return;
    if (_Implementation) co_await _Implementation->Initialize(Ref<INotificationCallbacks>(this), _RegisterForPush);
    // Reached once Initialize has finished, and also when there is no back end to start. An
    // exception from Initialize leaves it false.
    _initialized = true;
}

void NotificationsManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    if (_Implementation) _Implementation->PopulateDependencies(dependencies);
    // Affects only the wording of the error, so that it names the list holding the null entry.
    // Such an entry is reported with its index and otherwise tolerated: the loops below skip it
    // too.
    const bool fromDefinition = _SetupDefinition != nullptr;
    const std::vector<NotificationProbability>& presets = NotificationPresetsByPriority();
    for (size_t i = 0; i < presets.size(); ++i) {
        if (presets[i]._Notification) {
            presets[i]._Notification->PopulateDependencies(dependencies);
        } else if (fromDefinition) {
            Log::Error("[{0}] Notification preset in SetupDefinition at index {1} is null", TypeName(), i);
        } else {
            Log::Error("[{0}] Notification preset in NotificationPresetsByPriority at index {1} is null", TypeName(),
                       i);
        }
    }
}

void NotificationsManager::OnAppPause(bool paused) {
    if (paused) {
        RescheduleNotifications(ScheduleModes::OnSwitchToBackground);
    } else {
        // Cancelling goes by the preset's mode and not by a record of what was sent, so presets
        // that the pass left out are cancelled as well.
        CancelNotificationInMode(ScheduleModes::OnSwitchToBackground);
    }
}

void NotificationsManager::RescheduleNotifications(ScheduleModes mode) {
    const std::vector<NotificationProbability>& entries = NotificationPresetsByPriority();
    if (entries.empty()) return;
    std::vector<int> scheduled;  // Whole seconds from now, of this pass.
    for (const NotificationProbability& entry : entries) {
        ALocalNotificationPreset* preset = entry._Notification.Get();
        if (!preset) continue;
        // Because this stands before the mode check, a disabled preset is cancelled in a pass of
        // any mode. That withdraws what was scheduled while it was still enabled.
        if (!preset->IsEnabled()) {
            if (_Implementation) _Implementation->CancelNotification(preset->UniqueID());
            continue;
        }
        if (preset->ScheduleMode() != mode) continue;
        // Off the game's own source: going to the background must not change what the next roll of the game gives.
        if (entry._ChanceToSkip > 0 && Engine::Random::Cosmetic().Value() < entry._ChanceToSkip) continue;
        NotificationData data;
        // The preset gets data first, and the same object then goes to the back end with the
        // notification. A preset that returns no schedule is left out of this pass and takes no
        // place in the gap check.
        const std::optional<ScheduleSetup> schedule = preset->OnRescheduleRequest(data);
        if (!schedule) continue;
        const double seconds = schedule->SecondsFromNow();
        const double gap = entry._MinTimeFromOtherNotifications.TotalSeconds();
        // The gap that counts is the later entry's own. With a gap of 3600 and an earlier entry at
        // 7200, a moment of 9000 is dropped, being 1800 away, but 10800 is kept, since exactly the
        // gap is enough. An entry with no gap is scheduled however close it falls, and still
        // counts for those after it.
        if (gap > 0 && std::ranges::any_of(scheduled, [&](int other) { return std::abs(other - seconds) < gap; }))
            continue;
        // Recorded only after the checks, so an entry that was dropped does not keep later ones
        // away.
        scheduled.push_back(Math::TruncateToInt(seconds));
        ScheduleNotification(*preset, *schedule, data);
    }
}

void NotificationsManager::CancelNotificationInMode(ScheduleModes mode) {
    if (!_Implementation) return;
    for (const NotificationProbability& entry : NotificationPresetsByPriority()) {
        if (entry._Notification && entry._Notification->ScheduleMode() == mode)
            _Implementation->CancelNotification(entry._Notification->UniqueID());
    }
}

void NotificationsManager::ScheduleNotification(ALocalNotificationPreset& preset, const ScheduleSetup& schedule,
                                                const NotificationData& customData) {
    // The argument's type picks the overload: a DateTime reaches the back end as a moment, an int
    // as a delay in whole seconds, so 90.9 becomes 90. A type without a case throws, so a new
    // schedule type needs its own case here.
    switch (schedule._Type) {
        case ScheduleTypes::SingleByDateTime:
            return ScheduleNotification(preset, DateTime(schedule._FirstTrigger), customData);
        case ScheduleTypes::SingleAfterTime:
            return ScheduleNotification(preset, Math::TruncateToInt(schedule._FirstTriggerAfterTime.TotalSeconds()),
                                        customData);
        default: throw std::out_of_range("ScheduleSetup: unknown schedule type");
    }
}

void NotificationsManager::ScheduleNotification(ALocalNotificationPreset& preset, int triggerInSeconds,
                                                const NotificationData& customData) {
    if (!_Implementation) return;
    _Implementation->ScheduleNotification(triggerInSeconds, preset.GetLocalizedTitleString(),
                                          preset.GetLocalizedTextString(), preset.UniqueID(),
                                          preset.NotificationProfile(), customData);
}

void NotificationsManager::ScheduleNotification(ALocalNotificationPreset& preset, DateTime triggerDateTime,
                                                const NotificationData& customData) {
    if (!_Implementation) return;
    _Implementation->ScheduleNotification(triggerDateTime, preset.GetLocalizedTitleString(),
                                          preset.GetLocalizedTextString(), preset.UniqueID(),
                                          preset.NotificationProfile(), customData);
}

void NotificationsManager::ScheduleNotification(int triggerInSeconds, const std::string& title, const std::string& text,
                                                int id, const std::string& profile,
                                                const NotificationData& customData) {
    if (_Implementation) _Implementation->ScheduleNotification(triggerInSeconds, title, text, id, profile, customData);
}

void NotificationsManager::ScheduleNotification(LocalAutoNotificationPreset& preset,
                                                const NotificationData& customData) {
    // The enabled check, the chance to skip and the gap belong to RescheduleNotifications and are
    // not applied on this path.
    ScheduleNotification(preset, preset.GetScheduleSetup(), customData);
}

Task<bool> NotificationsManager::TrySetEnabled(bool enabled) {
    if (!_Implementation) {
        Log::Error("[NotificationsManager] TrySetEnabled called, but implementation is not set!");
        co_return false;
    }
    // Covers the case where LoadRoutine returned early because _Enabled is off. Switching off does
    // not start the back end.
    if (enabled && !_initialized) {
        // The back end comes up on its own; asking for the switch need not wait for it.
        _Implementation->Initialize(Ref<INotificationCallbacks>(this), _RegisterForPush);
    }
    // The answer is the back end's, not an echo of the argument: false after asking for true means
    // that the switch stayed off.
    co_return co_await _Implementation->TrySetEnabled(enabled);
}

bool NotificationsManager::IsNotificationsEnabled() const {
    if (!_Implementation) {
        Log::Error("[NotificationsManager] IsNotificationsEnabled called, but implementation is not set!");
        return false;
    }
    return _Implementation->IsNotificationsEnabled();
}

void NotificationsManager::OpenNotificationSettings() {
    if (!_Implementation)
        return Log::Error("[NotificationsManager] OpenNotificationSettings called, but implementation is not set!");
    _Implementation->OpenNotificationSettings();
}

Task<NotificationPermissionStatus> NotificationsManager::RequestNotificationPermission() {
    if (!_Implementation) {
        Log::Error("[NotificationsManager] RequestNotificationPermission called, but implementation is not set!");
        // Neither granted nor denied, as the player was not asked.
        co_return NotificationPermissionStatus::NotDetermined;
    }
    co_return co_await _Implementation->RequestNotificationPermission();
}

Ref<ALocalNotificationPreset> NotificationsManager::TryGetNotificationPreset(
    const ReceivedNotificationInfo& info) const {
    for (const NotificationProbability& entry : NotificationPresetsByPriority()) {
        // Compared as text, so an id that is not a number fails to match instead of throwing. An
        // id of 42 matches the text 42 but not 042.
        if (entry._Notification && std::to_string(entry._Notification->UniqueID()) == info.UniqueID)
            return entry._Notification;
    }
    return nullptr;
}

void NotificationsManager::OnInitialized() {
    // Has to come before the pass, or it would wipe what the pass has just scheduled. It also
    // covers notifications still pending from an earlier run.
    if (_Implementation) _Implementation->CancelAllNotifications();
    RescheduleNotifications(ScheduleModes::OnGameStart);
}

void NotificationsManager::OnNotificationClicked(const std::optional<ReceivedNotificationInfo>& info) {
    // Stored before the signal goes out, so a listener that reads ClickedNotification sees the
    // same tap. An empty info clears the earlier tap and sends no signal.
    ClickedNotification = info;
    if (info) NotificationClickedSignal.Dispatch(*info);
}

void NotificationsManager::OnReceivedNotifications(const std::vector<ReceivedNotificationInfo>& notifications) {
    ReceivedNotifications = notifications;
}

}  // namespace Korrin
