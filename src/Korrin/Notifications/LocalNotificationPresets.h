#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/Data/UDateTime.h"
#include "Korrin/Data/UTimeSpan.h"
#include "Korrin/Loader/ILoadable.h"
#include "Korrin/Utils/SerializableDictionary.h"

// A local notification is authored as a preset: an id, a title and a text, a channel and a rule for when it is due.
// NotificationsManager walks its presets by priority and lets each one name its own moment.

namespace Korrin {

class ICondition;

enum class ScheduleModes { DoNotSchedule, OnGameStart, OnSwitchToBackground };
enum class ScheduleTypes { SingleAfterTime, SingleByDateTime };

using NotificationData = SerializableDictionary<std::string, std::string>;

/// When a notification is due: a delay from the moment it is scheduled, or a local date.
struct ScheduleSetup {
    REFLECTED_STRUCT(ScheduleSetup);

    ScheduleSetup() = default;
    explicit ScheduleSetup(TimeSpan delay) : _Type(ScheduleTypes::SingleAfterTime), _FirstTriggerAfterTime(delay) {}
    explicit ScheduleSetup(double seconds) : ScheduleSetup(TimeSpan::FromSeconds(seconds)) {}
    explicit ScheduleSetup(float seconds) : ScheduleSetup(double{seconds}) {}
    explicit ScheduleSetup(int seconds) : ScheduleSetup(static_cast<double>(seconds)) {}
    explicit ScheduleSetup(DateTime date) : _Type(ScheduleTypes::SingleByDateTime), _FirstTrigger(date) {}

    /// "trigger in 1d, 2h, 3m, 4s".
    std::string PrintSchedule() const;
    /// Seconds from now; a date that has passed is 0.
    double SecondsFromNow() const;

    ScheduleTypes _Type = ScheduleTypes::SingleAfterTime;
    UTimeSpan _FirstTriggerAfterTime;
    UDateTime _FirstTrigger;         ///< Local.
    int _FirstTriggerInSeconds = 0;  ///< Older content; read into _FirstTriggerAfterTime.

private:
    void MigrateSeconds();
};

/// The base of every notification the game sends.
class ALocalNotificationPreset : public EnhancedDataAsset {
    REFLECTED(ALocalNotificationPreset);

public:
    int UniqueID() const { return _UniqueID; }
    ScheduleModes ScheduleMode() const { return _ScheduleMode; }
    /// The channel that the back end sends it on.
    const std::string& NotificationProfile() const { return _NotificationProfile; }
    const std::string& TrackingID() const { return _TrackingID; }
    const NotificationData& CustomData() const { return _CustomData; }

    /// Active, and its condition holds if it has one.
    bool IsEnabled() const;
    /// Notification groups switch their presets with this; it is not saved.
    void SetActive(bool active) { _isActive = active; }

    /// When it should next be shown, filling the notification's data; none: not now.
    virtual std::optional<ScheduleSetup> OnRescheduleRequest(NotificationData& customData);
    virtual void PopulateDependencies(TypeSet& dependencies) const {}
    virtual std::string GetLocalizedTitleString() const = 0;
    virtual std::string GetLocalizedTextString() const = 0;

protected:
    void PlayModeEnded() override { _isActive = true; }

private:
    int _UniqueID = 0;
    ScheduleModes _ScheduleMode = ScheduleModes::OnSwitchToBackground;
    std::string _NotificationProfile;
    std::string _TrackingID;
    NotificationData _CustomData;
    Ref<ICondition> _Condition;
    bool _isActive = true;
};

/// A notification with a localized title and text. On its own a pass never schedules it: features call
/// ScheduleNotification with it, and the kinds below name their moments.
class LocalNotificationPreset : public ALocalNotificationPreset {
    REFLECTED(LocalNotificationPreset);

public:
    std::string GetLocalizedTitleString() const override { return _TitleTerm.ToString(); }
    std::string GetLocalizedTextString() const override { return _TextTerm.ToString(); }

private:
    LocalizedString _TitleTerm;
    LocalizedString _TextTerm;
};

/// Due a fixed while after the game goes to the background, or at a date, while its schedule condition holds.
class LocalAutoNotificationPreset : public LocalNotificationPreset {
    REFLECTED(LocalAutoNotificationPreset);

public:
    const Korrin::ScheduleSetup& GetScheduleSetup() const { return _ScheduleSetup; }
    std::optional<Korrin::ScheduleSetup> OnRescheduleRequest(NotificationData& customData) override;

private:
    Korrin::ScheduleSetup _ScheduleSetup{TimeSpan::FromMinutes(1)};
    Ref<ICondition> _ScheduleCondition;
};

/// Due when one of the timer service's timers runs out.
class TimerSyncedNotificationPreset : public LocalNotificationPreset {
    REFLECTED(TimerSyncedNotificationPreset);

public:
    enum class TimeSelectionType { Earliest, Latest, First, Last };

    std::optional<ScheduleSetup> OnRescheduleRequest(NotificationData& customData) override;
    void PopulateDependencies(TypeSet& dependencies) const override;

    void SetTimerIDs(std::vector<std::string> ids) { _TimerIDs = std::move(ids); }
    void AddTimerID(const std::string& id);
    void RemoveTimerID(const std::string& id);
    void AddTimerIDs(const std::vector<std::string>& ids);
    void RemoveTimerIDs(const std::vector<std::string>& ids);

private:
    UTimeSpan _MinRemainingTimeThreshold;  ///< A timer closer to its end than this is passed over.
    bool _ClampMinTime = false;
    UTimeSpan _ClampMinTimeSpan = TimeSpan::FromHours(2);  ///< With ClampMinTime, never sooner than this.
    TimeSelectionType _TimeSelection = TimeSelectionType::Earliest;
    std::vector<std::string> _TimerIDs;
};

/// One entry of the priority list: a preset, how far it keeps from those scheduled before it, and how often it is
/// left out.
struct NotificationProbability {
    REFLECTED_STRUCT(NotificationProbability);

    NotificationProbability() = default;
    explicit NotificationProbability(Ref<ALocalNotificationPreset> preset) : _Notification(std::move(preset)) {}
    bool operator==(const NotificationProbability& other) const { return _Notification == other._Notification; }

    Ref<ALocalNotificationPreset> _Notification;
    UTimeSpan _MinTimeFromOtherNotifications;   ///< Zero: no check.
    float _ChanceToSkip = 0;                    ///< 0 to 1.
    int _MinSecondsFromOtherNotifications = 0;  ///< Older content; read into _MinTimeFromOtherNotifications.

private:
    void MigrateSeconds();
};

/// The game's notifications in priority order.
class NotificationSetupDefinition final : public EnhancedDataAsset {
    REFLECTED(NotificationSetupDefinition);

public:
    const std::vector<NotificationProbability>& Presets() const { return _Presets; }

private:
    std::vector<NotificationProbability> _Presets;
};

}  // namespace Korrin

/// An entry hashes as its preset, as it compares; one without a preset is 0.
template <>
struct std::hash<Korrin::NotificationProbability> {
    size_t operator()(const Korrin::NotificationProbability& entry) const noexcept {
        return entry._Notification ? std::hash<const void*>()(entry._Notification.Get()) : 0;
    }
};
