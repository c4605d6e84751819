#pragma once

#include "Entities/Seasons/SeasonModule.h"
#include "Korrin/Conditions/ConditionBases.h"
#include "Korrin/Notifications/LocalNotificationPresets.h"

namespace Entities {
inline namespace Seasonality {

/// Which season a view or a notification wants.
class ISeasonFilter : public virtual Object {
    REFLECTED(ISeasonFilter);

public:
    virtual bool Filter(const SeasonInstance& season) const = 0;
};

enum class FilterRule { Contains, NotContains };

/// All of its filters pass, or with IsFalse not all of them.
class CompoundSeasonFilter final : public ISeasonFilter {
    REFLECTED(CompoundSeasonFilter);

public:
    bool Filter(const SeasonInstance& season) const override;

private:
    BoolActivationRule _ActivationRule = BoolActivationRule::IsTrue;
    std::vector<Ref<ISeasonFilter>> _Filters;
};

/// The season holds, or lacks, the unique module of that id.
class UniqueModuleSeasonFilter final : public ISeasonFilter {
    REFLECTED(UniqueModuleSeasonFilter);

public:
    UniqueModuleSeasonFilter() = default;
    UniqueModuleSeasonFilter(FilterRule rule, Ref<SeasonModuleID> id)
        : _ActivationRule(rule), _ModuleID(std::move(id)) {}
    bool Filter(const SeasonInstance& season) const override;

private:
    FilterRule _ActivationRule = FilterRule::Contains;
    Ref<SeasonModuleID> _ModuleID;
};

inline namespace Conditions {

/// A season in an active state holds that module, and the module is active.
class IsUniqueSeasonModuleActiveCondition final : public ABoolCondition {
    REFLECTED(IsUniqueSeasonModuleActiveCondition);

public:
    bool GetValue() const override;

private:
    Ref<SeasonModuleID> _ModuleID;
};

}  // namespace Conditions

inline namespace ModuleBundles {
inline namespace BattlePass {
inline namespace Notifications {

/// When a season notification is next due, in local time.
class ASeasonNotificationScheduler : public virtual Object {
    REFLECTED(ASeasonNotificationScheduler);

public:
    virtual std::optional<DateTime> GetNextNotificationTime() const = 0;
};

/// A while before the first season in progress that passes the filter ends; none once that moment has passed.
class EndOfSeasonNotificationScheduler : public ASeasonNotificationScheduler {
    REFLECTED(EndOfSeasonNotificationScheduler);

public:
    std::optional<DateTime> GetNextNotificationTime() const override;
    /// The season is in progress and passes the authored filter, if there is one.
    virtual bool SeasonFilter(const SeasonInstance& season) const;

private:
    Ref<ISeasonFilter> _SeasonFilter;
    UTimeSpan _TimeBeforeEndOfSeason = TimeSpan::FromDays(2);
};

/// The next start of a timed module's frame: the first frame of that module, in a season that is not over, that
/// begins after now.
class TimedSeasonModuleNotificationScheduler final : public ASeasonNotificationScheduler {
    REFLECTED(TimedSeasonModuleNotificationScheduler);

public:
    std::optional<DateTime> GetNextNotificationTime() const override;

private:
    Ref<SeasonModuleID> _TimedSeasonModuleId;
};

/// A local notification about seasons: its moment comes from its scheduler, and a condition may hold it back.
class SeasonalityNotificationPreset final : public LocalNotificationPreset {
    REFLECTED(SeasonalityNotificationPreset);

public:
    /// Local time; none when nothing is due.
    std::optional<DateTime> GetSchedule() const;
    std::optional<ScheduleSetup> OnRescheduleRequest(NotificationData& customData) override;
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    Ref<ASeasonNotificationScheduler> _SeasonNotificationScheduler;
    Ref<ICondition> _ScheduleCondition;
};

}  // namespace Notifications
}  // namespace BattlePass
}  // namespace ModuleBundles

}  // namespace Seasonality
}  // namespace Entities
