/*
 * Decides when a preset's notification is due and maps the presets to their stored fields.
 * OnRescheduleRequest is the main path: it merges the preset's own data into the caller's and
 * answers with a ScheduleSetup, or with none for not now. The overrides run the base version first
 * for the data, then take the moment from an authored setup or from running timers. None of them
 * asks IsEnabled, so that check is left to the caller. Times that older content gives in whole
 * seconds are folded into the time spans on loading.
 */
#include "Korrin/Notifications/LocalNotificationPresets.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Clock.h"
#include "Korrin/Conditions/ICondition.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Timer/ITimerManager.h"

namespace Korrin {

REFLECT_STRUCT(ScheduleSetup) {
    // Both hooks run the same migration. A second run finds the seconds already at 0 and changes
    // nothing.
    type.AfterRead(&ScheduleSetup::MigrateSeconds).AfterLoad(&ScheduleSetup::MigrateSeconds);
    FIELD(_Type).Json("Type");
    FIELD(_FirstTriggerAfterTime).Json("FirstTriggerAfterTime");
    FIELD(_FirstTrigger).Json("FirstTrigger");
    FIELD(_FirstTriggerInSeconds).Json("FirstTriggerInSeconds");
}

REFLECT(ALocalNotificationPreset, EnhancedDataAsset) {
    FIELD(_UniqueID).Json("UniqueID");
    FIELD(_ScheduleMode).Json("ScheduleMode");
    FIELD(_NotificationProfile).Json("NotificationProfile");
    FIELD(_TrackingID).Json("TrackingID");
    FIELD(_CustomData);
    FIELD(_Condition);
}

REFLECT(LocalNotificationPreset, ALocalNotificationPreset) {
    FIELD(_TitleTerm).Json("TitleTerm");
    FIELD(_TextTerm).Json("TextTerm");
}

REFLECT(LocalAutoNotificationPreset, LocalNotificationPreset) {
    FIELD(_ScheduleSetup).Json("ScheduleSetup");
    FIELD(_ScheduleCondition);
}

REFLECT(TimerSyncedNotificationPreset, LocalNotificationPreset) {
    FIELD(_MinRemainingTimeThreshold).Json("MinRemainingTimeThreshold");
    FIELD(_ClampMinTime).Json("ClampMinTime");
    FIELD(_ClampMinTimeSpan).Json("ClampMinTimeSpan");
    FIELD(_TimeSelection).Json("TimeSelection");
    FIELD(_TimerIDs).Json("TimerIDs");
}

REFLECT_STRUCT(NotificationProbability) {
    type.AfterRead(&NotificationProbability::MigrateSeconds).AfterLoad(&NotificationProbability::MigrateSeconds);
    FIELD(_Notification).Json("Notification");
    FIELD(_MinTimeFromOtherNotifications).Json("MinTimeFromOtherNotifications");
    FIELD(_ChanceToSkip).Json("ChanceToSkip").Min(0).Max(1);
    FIELD(_MinSecondsFromOtherNotifications).Json("MinSecondsFromOtherNotifications");
}

REFLECT(NotificationSetupDefinition, EnhancedDataAsset) {
    FIELD(_Presets).Alias("_NotificationPresetsByPriority");
}

// Non-zero seconds win over a stored time span: 90 becomes 1m 30s. Resetting the field to 0 keeps
// a later run from overwriting a span that was changed since.
void ScheduleSetup::MigrateSeconds() {
    if (_FirstTriggerInSeconds == 0) return;
    _FirstTriggerAfterTime = TimeSpan::FromSeconds(_FirstTriggerInSeconds);
    _FirstTriggerInSeconds = 0;
}

std::string ScheduleSetup::PrintSchedule() const {
    TimeSpan span;
    switch (_Type) {
        case ScheduleTypes::SingleAfterTime: span = _FirstTriggerAfterTime; break;
        // A date that has passed gives a negative span here, whereas SecondsFromNow stops at 0.
        case ScheduleTypes::SingleByDateTime: span = DateTime(_FirstTrigger) - Clock::Now(); break;
        default: throw std::out_of_range("ScheduleSetup: unknown schedule type");
    }
    return fmt::format("trigger in {}d, {}h, {}m, {}s", span.Days(), span.Hours(), span.Minutes(), span.Seconds());
}

double ScheduleSetup::SecondsFromNow() const {
    if (_Type == ScheduleTypes::SingleAfterTime) return _FirstTriggerAfterTime.TotalSeconds();
    // Only dates are held at 0; a delay is returned above just as it was authored.
    return std::max(0.0, (DateTime(_FirstTrigger) - Clock::Now()).TotalSeconds());
}

void NotificationProbability::MigrateSeconds() {
    if (_MinSecondsFromOtherNotifications == 0) return;
    _MinTimeFromOtherNotifications = TimeSpan::FromSeconds(_MinSecondsFromOtherNotifications);
    _MinSecondsFromOtherNotifications = 0;
}

// An inactive preset answers without evaluating its condition. An exception from the condition
// reaches the caller.
bool ALocalNotificationPreset::IsEnabled() const {
    return _isActive && (!_Condition || _Condition->Evaluate());
}

std::optional<ScheduleSetup> ALocalNotificationPreset::OnRescheduleRequest(NotificationData& customData) {
    // The preset's value replaces one the caller already had under the same key; other keys stay.
    for (const auto& [key, value] : _CustomData) customData[key] = value;
    return std::nullopt;
}

std::optional<ScheduleSetup> LocalAutoNotificationPreset::OnRescheduleRequest(NotificationData& customData) {
    // Called for the data alone, so customData is filled even when the answer below is none.
    ALocalNotificationPreset::OnRescheduleRequest(customData);
    if (!_ScheduleCondition) return _ScheduleSetup;
    try {
        if (!_ScheduleCondition->Evaluate()) return std::nullopt;
    } catch (const std::exception&) {
        // A condition that throws is logged and then counts as met, so the notification is still
        // scheduled.
        Log::WriteException(std::current_exception());
    }
    return _ScheduleSetup;
}

// With 10m, 3h and 1h left and a threshold of 30m, 3h and 1h are kept. Earliest and Last then give
// 1h, Latest and First 3h; a 2h clamp raises the 1h to 2h.
std::optional<ScheduleSetup> TimerSyncedNotificationPreset::OnRescheduleRequest(NotificationData& customData) {
    ALocalNotificationPreset::OnRescheduleRequest(customData);
    const Weak<ITimerManager> timers = AGame::Service<ITimerManager>();
    if (!timers) return std::nullopt;
    std::vector<TimeSpan> kept;
    for (const std::string& id : _TimerIDs) {
        if (!timers->IsTimerRunning(id)) continue;
        const std::optional<TimeSpan> remaining = timers->GetRemainingTimeSpan(id);
        if (remaining && *remaining >= _MinRemainingTimeThreshold) kept.push_back(*remaining);
    }
    // Must come before the selection, since min, max, front and back need at least one element.
    if (kept.empty()) return std::nullopt;
    TimeSpan selected;
    switch (_TimeSelection) {
        case TimeSelectionType::Earliest: selected = std::ranges::min(kept); break;
        case TimeSelectionType::Latest: selected = std::ranges::max(kept); break;
        // First and Last follow the order of _TimerIDs, not the time left.
        case TimeSelectionType::First: selected = kept.front(); break;
        case TimeSelectionType::Last: selected = kept.back(); break;
        default: throw std::out_of_range("type");
    }
    // Applied after the choice, so the clamp moves the moment but never changes which timer was
    // picked.
    if (_ClampMinTime && selected < _ClampMinTimeSpan) selected = _ClampMinTimeSpan;
    return ScheduleSetup(selected);
}

void TimerSyncedNotificationPreset::PopulateDependencies(TypeSet& dependencies) const {
    LocalNotificationPreset::PopulateDependencies(dependencies);
    dependencies.Add<ITimerManager>();
}

// Keeps the list in order of adding, which First and Last depend on, and ignores an id already
// there.
void TimerSyncedNotificationPreset::AddTimerID(const std::string& id) {
    if (std::ranges::find(_TimerIDs, id) == _TimerIDs.end()) _TimerIDs.push_back(id);
}

// Erases the first match only; an unknown id is ignored.
void TimerSyncedNotificationPreset::RemoveTimerID(const std::string& id) {
    if (const auto found = std::ranges::find(_TimerIDs, id); found != _TimerIDs.end()) _TimerIDs.erase(found);
}

void TimerSyncedNotificationPreset::AddTimerIDs(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) AddTimerID(id);
}

void TimerSyncedNotificationPreset::RemoveTimerIDs(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) RemoveTimerID(id);
}

}  // namespace Korrin
