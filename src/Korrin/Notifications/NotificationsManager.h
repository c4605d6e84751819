#pragma once

#include "Korrin/Core/Handlers.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Notifications/LocalNotificationPresets.h"

namespace Korrin {

enum class NotificationPermissionStatus { NotDetermined, Granted, Denied };

/// A notification as the device handed it back, tapped or received.
struct ReceivedNotificationInfo {
    std::string Title;
    std::string Text;
    std::string NotificationProfile;  ///< The channel.
    std::string UniqueID;             ///< The id in decimal.
    std::string UserData;             ///< The payload, as query text.
};

/// What a back end tells the notifications service.
class INotificationCallbacks : public virtual Object {
public:
    virtual void OnInitialized() = 0;
    virtual void OnNotificationClicked(const std::optional<ReceivedNotificationInfo>& info) = 0;
    virtual void OnReceivedNotifications(const std::vector<ReceivedNotificationInfo>& notifications) = 0;
};

/// The device's side of local notifications: channels, sending, cancelling, the player's switch and the permission.
class INotificationsImplementation : public virtual Object {
public:
    virtual Task<> Initialize(Ref<INotificationCallbacks> callbacks, bool registerForPush) = 0;
    virtual void PopulateDependencies(TypeSet& dependencies) const = 0;
    /// The switch as it stands afterwards.
    virtual Task<bool> TrySetEnabled(bool enabled) = 0;
    virtual bool IsNotificationsEnabled() const = 0;
    virtual void OpenNotificationSettings() = 0;
    virtual Task<NotificationPermissionStatus> RequestNotificationPermission() = 0;
    virtual void ScheduleNotification(int triggerInSeconds, const std::string& title, const std::string& text, int id,
                                      const std::string& notificationProfile, const NotificationData& customData) = 0;
    virtual void ScheduleNotification(DateTime triggerDateTime, const std::string& title, const std::string& text,
                                      int id, const std::string& notificationProfile,
                                      const NotificationData& customData) = 0;
    virtual void CancelNotification(int uniqueID) = 0;
    virtual void CancelAllNotifications() = 0;

    /// The player's switch changed, or was set again.
    Signal<bool> OnNotificationEnabledChanged;
};

/// A back end that sits in the scene, as the notifications service's implementation.
class ANotificationsImplementation : public Component, public INotificationsImplementation {
    REFLECTED(ANotificationsImplementation);
};

/// Schedules the game's local notifications: those of mode OnGameStart once the back end is up, those of mode
/// OnSwitchToBackground whenever the game goes to the background, cancelled again when it comes back. It keeps the
/// notification that the player tapped, for the deep links.
class NotificationsManager : public ALoadableServiceManager<NotificationsManager>,
                             public INotificationCallbacks,
                             public IApplicationPauseHandler {
    REFLECTED(NotificationsManager);

public:
    /// The setup definition's list when one is assigned, else the service's own.
    const std::vector<NotificationProbability>& NotificationPresetsByPriority() const;

    /// One scheduling pass: by priority, each enabled preset of that mode names its moment; some are left out by
    /// chance, and some for being too close to one scheduled before them.
    virtual void RescheduleNotifications(ScheduleModes mode);
    void CancelNotificationInMode(ScheduleModes mode);

    void ScheduleNotification(ALocalNotificationPreset& preset, const ScheduleSetup& schedule,
                              const NotificationData& customData);
    void ScheduleNotification(ALocalNotificationPreset& preset, int triggerInSeconds,
                              const NotificationData& customData);
    void ScheduleNotification(ALocalNotificationPreset& preset, DateTime triggerDateTime,
                              const NotificationData& customData);
    void ScheduleNotification(int triggerInSeconds, const std::string& title, const std::string& text, int id,
                              const std::string& profile, const NotificationData& customData = {});
    /// By its own schedule; its schedule condition is not asked.
    void ScheduleNotification(LocalAutoNotificationPreset& preset, const NotificationData& customData);

    Task<bool> TrySetEnabled(bool enabled);
    bool IsNotificationsEnabled() const;
    void OpenNotificationSettings();
    Task<NotificationPermissionStatus> RequestNotificationPermission();
    /// The back end's switch changed.
    Signal<bool> OnNotificationEnabledChanged;

    /// The preset whose id the notification carries.
    Ref<ALocalNotificationPreset> TryGetNotificationPreset(const ReceivedNotificationInfo& info) const;

    std::optional<ReceivedNotificationInfo> ClickedNotification;
    std::vector<ReceivedNotificationInfo> ReceivedNotifications;
    Signal<const ReceivedNotificationInfo&> NotificationClickedSignal;

    void OnInitialized() override;
    void OnNotificationClicked(const std::optional<ReceivedNotificationInfo>& info) override;
    void OnReceivedNotifications(const std::vector<ReceivedNotificationInfo>& notifications) override;
    void OnAppPause(bool paused) override;

    bool IsInitialized() const { return _initialized; }
    /// The loader's, the back end's, then every preset's.
    void PopulateDependencies(TypeSet& dependencies) const override;
    /// Starts the back end, unless notifications are switched off.
    Task<> LoadRoutine(ProgressCallback progress) override;

protected:
    void OnWake() override;

private:
    void RelayEnabledChanged(bool enabled) { OnNotificationEnabledChanged.Dispatch(enabled); }

    bool _Enabled = true;
    bool _RegisterForPush = true;
    Weak<ANotificationsImplementation> _Implementation;
    Ref<NotificationSetupDefinition> _SetupDefinition;
    std::vector<NotificationProbability> _NotificationPresetsByPriority;
    bool _initialized = false;
};

}  // namespace Korrin
