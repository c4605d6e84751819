/*
 * Decides which seasons match a rule and when a local notification about them is due. A reschedule
 * request reaches the preset, whose GetSchedule first asks the optional condition and then its
 * scheduler for a moment. The schedulers look up SeasonalityManager on each call and read its
 * seasons, keeping no state of their own between calls. An empty optional means that nothing is to
 * be scheduled, and it passes unchanged from scheduler to preset to caller.
 */
#include "Entities/Seasons/SeasonFilters.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Seasons/SeasonalityManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Entities {
inline namespace Seasonality {

REFLECT(ISeasonFilter, Object) {}

REFLECT(CompoundSeasonFilter, ISeasonFilter) {
    FIELD(_ActivationRule);
    FIELD(_Filters);
}

REFLECT(UniqueModuleSeasonFilter, ISeasonFilter) {
    FIELD(_ActivationRule);
    FIELD(_ModuleID);
}

REFLECT(IsUniqueSeasonModuleActiveCondition, ABoolCondition) {
    // JSON knows the type by this string, which differs from the class name, so changing it breaks
    // the match with data already written.
    type.JsonName("IsUniqueSeasonActiveCond");
    FIELD(_ModuleID);
}

REFLECT(ASeasonNotificationScheduler, Object) {}

REFLECT(EndOfSeasonNotificationScheduler, ASeasonNotificationScheduler) {
    FIELD(_SeasonFilter);
    FIELD(_TimeBeforeEndOfSeason);
}

REFLECT(TimedSeasonModuleNotificationScheduler, ASeasonNotificationScheduler) {
    FIELD(_TimedSeasonModuleId);
}

REFLECT(SeasonalityNotificationPreset, LocalNotificationPreset) {
    type.With(AssetMenu("Korrin/Notifications/Season Notification Preset", "SeasonalityNotificationPreset"));
    FIELD(_SeasonNotificationScheduler).Required();
    FIELD(_ScheduleCondition);
}

// A null entry counts as passed. An empty list therefore passes with IsTrue and fails with
// IsFalse.
bool CompoundSeasonFilter::Filter(const SeasonInstance& season) const {
    const bool all = std::ranges::all_of(
        _Filters, [&](const Ref<ISeasonFilter>& filter) { return !filter || filter->Filter(season); });
    return all != (_ActivationRule == BoolActivationRule::IsFalse);
}

// Without an id nothing is held, so Contains rejects every season and NotContains accepts every
// one. The lookup sees the modules that SeasonInstance::Initialize has created, not those merely
// listed in a definition.
bool UniqueModuleSeasonFilter::Filter(const SeasonInstance& season) const {
    const bool holds = _ModuleID && season.TryGetModule<UniqueSeasonModule>(*_ModuleID) != nullptr;
    return holds != (_ActivationRule == FilterRule::NotContains);
}

bool IsUniqueSeasonModuleActiveCondition::GetValue() const {
    const Weak<SeasonalityManager> seasons = AGame::Service<SeasonalityManager>();
    return seasons && _ModuleID && seasons->TryGetActiveUniqueModule<UniqueSeasonModule>(*_ModuleID);
}

std::optional<DateTime> EndOfSeasonNotificationScheduler::GetNextNotificationTime() const {
    const Weak<SeasonalityManager> seasons = AGame::Service<SeasonalityManager>();
    if (!seasons) return std::nullopt;
    const SeasonInstance* season =
        seasons->TryGetSeason([this](const SeasonInstance& each) { return SeasonFilter(each); });
    if (!season) return std::nullopt;
    // The end is converted to local time before the subtraction because the next check compares
    // with the local clock. With an end on 10 June at 12:00 and two days of lead, the moment is 8
    // June at 12:00; on 9 June the result is empty.
    const DateTime moment = Clock::ToLocal(season->EndDate()) - _TimeBeforeEndOfSeason;
    if (moment < TimerUtils::Now()) return std::nullopt;
    return moment;
}

bool EndOfSeasonNotificationScheduler::SeasonFilter(const SeasonInstance& season) const {
    return season.CurrentState() == SeasonState::InProgress && (!_SeasonFilter || _SeasonFilter->Filter(season));
}

std::optional<DateTime> TimedSeasonModuleNotificationScheduler::GetNextNotificationTime() const {
    const Weak<SeasonalityManager> seasons = AGame::Service<SeasonalityManager>();
    if (!_TimedSeasonModuleId || !seasons) return std::nullopt;
    const DateTime now = TimerUtils::UtcNow();
    std::optional<DateTime> next;
    // Takes the minimum over all matching seasons, so their order does not matter. Comparisons
    // stay in UTC and only the result becomes local. A frame that starts exactly now is already
    // too late.
    for (SeasonInstance* season : seasons->GetSeasons([](const SeasonInstance& each) {
             return each.CurrentState() != SeasonState::Ended && each.IsValid() && each.IsEnabled();
         })) {
        const TimedSeasonModule* module = season->TryGetModule<TimedSeasonModule>(*_TimedSeasonModuleId);
        if (!module) continue;
        const DateTime start = module->ResolveTimeFrame(*season).first;
        if (start > now && (!next || start < *next)) next = start;
    }
    if (!next) return std::nullopt;
    return Clock::ToLocal(*next);
}

std::optional<DateTime> SeasonalityNotificationPreset::GetSchedule() const {
    if (_ScheduleCondition) {
        try {
            if (!_ScheduleCondition->Evaluate()) return std::nullopt;
        } catch (const std::exception&) {
            // A broken condition holds no notification back.
            Debug::LogException(std::current_exception(), this);
        }
    }
    return _SeasonNotificationScheduler ? _SeasonNotificationScheduler->GetNextNotificationTime() : std::nullopt;
}

std::optional<ScheduleSetup> SeasonalityNotificationPreset::OnRescheduleRequest(NotificationData& customData) {
    // The base call's return value is dropped: only GetSchedule decides whether and when to
    // schedule.
    LocalNotificationPreset::OnRescheduleRequest(customData);
    const std::optional<DateTime> moment = GetSchedule();
    if (!moment) return std::nullopt;
    return ScheduleSetup(*moment);
}

void SeasonalityNotificationPreset::PopulateDependencies(TypeSet& dependencies) const {
    LocalNotificationPreset::PopulateDependencies(dependencies);
    dependencies.Add<SeasonalityManager>();
}

}  // namespace Seasonality
}  // namespace Entities
