/*
 * Works out how many whole days have passed since the player registered, stores the highest count
 * reached and announces each rise by a signal, a global event and, on chosen days, a conversion
 * event. Loading and later focus gains both go through UpdateOnFocus, which runs UpdateRetention
 * and turns a failed backend request into a warning. The registration date comes from the player's
 * info, or else from a date kept in the preferences. ReachedRetentionRequirement reads the stored
 * count from the service and follows its signal.
 */
#include "Korrin/Analytics/RetentionManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Time/Clock.h"
#include "Korrin/Analytics/IAnalytics.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/GameServices/AuthenticationManager.h"
#include "Korrin/GameServices/CloudSave/CloudSaveManager.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"

namespace Korrin {

REFLECT(RetentionManager, ALoadableServiceManager<>) {
    FIELD(_ReportedRetentionVariable);
}

REFLECT(ReachedRetentionRequirement, AIntRequirement) {}

int RetentionManager::RetentionDays(DateTime registration, DateTime now) {
    // 47 hours give day 1; a clock set behind the registration gives a negative span, which
    // becomes 0.
    return std::max(0, (now - registration).Days());
}

int RetentionManager::LastReportedRetention() const {
    if (_ReportedRetentionVariable) return _ReportedRetentionVariable->Value();
    return Preferences::GetInt(RETENTION_COUNTER_KEY);
}

DateTime RetentionManager::StoredRegistrationDate() {
    // Text that does not parse counts as no date: the present time is then saved in its place, so
    // later calls measure from this one.
    if (const std::optional<int64_t> stored = Strings::ParseInt64(Preferences::GetString(REGISTRATION_DATE_KEY))) {
        return DateTime::FromUnixSeconds(*stored);
    }
    const DateTime now = Clock::UtcNow();
    Preferences::SetString(REGISTRATION_DATE_KEY, std::to_string(now.ToUnixSeconds()));
    Preferences::Save();
    return now;
}

Task<DateTime> RetentionManager::GetRegistrationDate() {
    if (const Weak<AuthenticationManager> authentication = AGame::TryGetService<AuthenticationManager>()) {
        std::optional<GameServicesPlayerInfo> info = authentication->PlayerInfo();
        // Signed out there is nobody to ask. A request that fails fails the update: nothing is stored or reported.
        if (!info && authentication->IsSignedIn()) info = co_await authentication->GetPlayerInfo();
        // The backend's time is in milliseconds, the stored one in seconds. Zero or less counts as
        // missing and falls through to the stored date.
        if (info && info->CreatedAt > 0) co_return DateTime::FromUnixMilliseconds(info->CreatedAt);
        if (info) Log::Error("Player info createdAt is null");
    }
    co_return StoredRegistrationDate();
}

Task<> RetentionManager::UpdateRetention() {
    const DateTime registration = co_await GetRegistrationDate();
    const int days = RetentionDays(registration, Clock::UtcNow());
    // With 3 stored, a result of 3 or 2 ends here. Skipped days are not made up for: a player who
    // goes from day 1 to day 6 is stored as 6, and no conversion is sent for 3 or 5.
    if (days <= LastReportedRetention()) co_return;
    // Comes before the signal and the event, so that listeners who read LastReportedRetention
    // already see the new day.
    Store(days);
    RetentionChanged.Dispatch();
    if (AGame::HasInstance()) AGame::GlobalEventAggregator().Trigger(EventRetentionCounterChanged{days});
    if (std::ranges::find(_reportingEligibleValues, days) == _reportingEligibleValues.end()) co_return;
    if (const Weak<IAnalytics> analytics = AGame::TryGetService<IAnalytics>())
        analytics->LogConversionEvent(fmt::format("{0}{1}", RETENTION_EVENT_PREFIX, days));
}

void RetentionManager::Store(int days) {
    // Has to write to the place LastReportedRetention reads from, or the same day would pass for a
    // rise at each update.
    if (_ReportedRetentionVariable)
        return SetValueAndDirty<int>(*_ReportedRetentionVariable, days, DirtyFlag::OnEndOfFrame);
    Preferences::SetInt(RETENTION_COUNTER_KEY, days);
    Preferences::Save();
}

Task<> RetentionManager::LoadRoutine(ProgressCallback progress) {
    // A backend that cannot tell the account's age holds up no start: nothing is stored, and the next focus asks again.
    co_await UpdateOnFocus();
    // Reached after a failed request too, since UpdateOnFocus catches it. Until then focus gains
    // are ignored, which keeps them from starting an update beside the one that loading awaits.
    _loaded = true;
}

void RetentionManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<AuthenticationManager, ICloudSaveData, IAnalytics>();
}

void RetentionManager::OnApplicationFocus(bool focused) {
    // Nobody awaits this task, so a failed request has to be caught inside UpdateOnFocus.
    if (focused && _loaded) UpdateOnFocus();
}

Task<> RetentionManager::UpdateOnFocus() {
    try {
        co_await UpdateRetention();
    } catch (const GameServicesRequestFailed& failure) {
        // The next focus gain asks again.
        Log::Warning("[Retention] Player info could not be read: {}", failure.what());
    }
}

// The requirement.

void ReachedRetentionRequirement::RegisterListeners() {
    _listening = true;
    AGame::OnServiceWeak<RetentionManager>({this, &ReachedRetentionRequirement::OnService});
}

void ReachedRetentionRequirement::OnService(const Weak<RetentionManager>& service) {
    // The flag guards against a service that is handed over after UnregisterListeners: no listener
    // is added then.
    if (service && _listening)
        service->RetentionChanged.AddListener(this, &ReachedRetentionRequirement::OnRetentionChanged);
}

void ReachedRetentionRequirement::UnregisterListeners() {
    _listening = false;
    // The service may not have come yet, so the waiting request is cancelled as well as the
    // listener removed.
    AGame::CancelOnServiceWeak<RetentionManager>({this, &ReachedRetentionRequirement::OnService});
    if (const Weak<RetentionManager> service = AGame::TryGetService<RetentionManager>())
        service->RetentionChanged.RemoveListener(this, &ReachedRetentionRequirement::OnRetentionChanged);
}

std::optional<int> ReachedRetentionRequirement::TryGetValue() const {
    const Weak<RetentionManager> service = AGame::TryGetService<RetentionManager>();
    // No service gives no value, which stays distinct from a real day 0.
    return service ? std::optional(service->LastReportedRetention()) : std::nullopt;
}

}  // namespace Korrin
