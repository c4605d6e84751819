#pragma once

#include "Korrin/Notifications/ILocalNotificationsSdk.h"
#include "Korrin/Notifications/NotificationsManager.h"
#include "Korrin/Utils/ToggleableField.h"

namespace Korrin {

class NotificationsDataVariable;
class PersistentIntVariable;
class PlayerPrefsBoolVariable;
class WindowDefinition;

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

/// One channel of the device's notification settings.
struct NotificationChannelPreset {
    REFLECTED_STRUCT(NotificationChannelPreset);

    std::string _ID;
    std::string _AndroidChannelName;
    std::string _AndroidChannelDescription;
    NotificationImportance _Importance = NotificationImportance::Default;
    std::string _AndroidSmallIcon;
    std::string _AndroidLargeIcon;
    std::string _AndroidIcon5Plus;  ///< Not used.
    ToggleableField<Color> _Color;
};

/// The channels, and how and when the player is asked for permission.
class NotificationSettings final : public EnhancedDataAsset {
    REFLECTED(NotificationSettings);

public:
    static constexpr std::string_view APP_OPEN_NOTIFICATION_REQUEST = "app_open_notification_request";

    /// No channel, or the default one.
    static bool IsDefault(std::string_view id);
    const std::vector<NotificationChannelPreset>& Presets() const { return _Presets; }
    const NotificationChannelPreset* TryGetPresetByChannelId(std::string_view channelId) const;

    int PresentationOptions() const { return _PresentationOptions; }
    bool RequestPermissionOnStart() const { return _RequestPermissionOnStart; }
    int FirstRegistrationDelay() const { return _FirstRegistrationDelay; }
    int PostRejectionCumulativeDelay() const { return _PostRejectionCumulativeDelay; }
    const Ref<WindowDefinition>& PermissionRationaleWindowDefinition() const {
        return _PermissionRationaleWindowDefinition;
    }
    const std::string& DefaultChannelID() const { return _DefaultChannelID; }
    const std::string& DefaultChannelName() const { return _DefaultChannelName; }
    const std::string& DefaultChannelDescription() const { return _DefaultChannelDescription; }
    const LocalizedString& GrantedToast() const { return _GrantedToast; }
    const LocalizedString& DeniedToast() const { return _DeniedToast; }

private:
    std::vector<NotificationChannelPreset> _Presets;
    int _PresentationOptions = 6;
    bool _RequestPermissionOnStart = true;
    int _FirstRegistrationDelay = 0;        ///< Application opens before the first request at start-up.
    int _PostRejectionCumulativeDelay = 0;  ///< Further opens for each earlier request.
    Ref<WindowDefinition> _PermissionRationaleWindowDefinition;
    std::string _DefaultChannelID = "default";
    std::string _DefaultChannelName = "Default";
    std::string _DefaultChannelDescription = "General gameplay notifications";
    /// Said in a toast after the device's question.
    LocalizedString _GrantedToast;
    LocalizedString _DeniedToast;
};

/// The phone's own side: it registers the channels, sends under the preset's id with the custom data as query text,
/// keeps the player's switch and asks for permission, after a rationale window where the device wants one, and at
/// start-up no more often than the settings' spacing allows.
class MobileNotificationsImplementationAndroid final : public INotificationsImplementation {
    REFLECTED(MobileNotificationsImplementationAndroid);

public:
    Task<> Initialize(Ref<INotificationCallbacks> callbacks, bool registerForPush) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    Task<bool> TrySetEnabled(bool enabled) override;
    bool IsNotificationsEnabled() const override;
    void OpenNotificationSettings() override;
    Task<NotificationPermissionStatus> RequestNotificationPermission() override;
    void ScheduleNotification(int triggerInSeconds, const std::string& title, const std::string& text, int id,
                              const std::string& notificationProfile, const NotificationData& customData) override;
    void ScheduleNotification(DateTime triggerDateTime, const std::string& title, const std::string& text, int id,
                              const std::string& notificationProfile, const NotificationData& customData) override;
    void ScheduleNotificationRepeating(int firstTriggerInSeconds, int intervalSeconds, const std::string& title,
                                       const std::string& text, int id, const std::string& notificationProfile,
                                       const NotificationData& customData);
    void ScheduleNotificationRepeating(DateTime firstTrigger, int intervalSeconds, const std::string& title,
                                       const std::string& text, int id, const std::string& notificationProfile,
                                       const NotificationData& customData);
    void CancelNotification(int uniqueID) override;
    void CancelAllNotifications() override;

private:
    void OnDeviceReceived(const DeviceNotification& notification);
    void OnDeviceTapped(const DeviceNotification& notification);
    Task<> RequestPermissionOnStart();
    void Send(DateTime fireTime, std::optional<TimeSpan> repeat, const std::string& title, const std::string& text,
              int id, const std::string& notificationProfile, const NotificationData& customData);

    Ref<NotificationSettings> _Settings;
    Ref<PlayerPrefsBoolVariable> _IsEnabledVariable;
    Ref<NotificationsDataVariable> _NotificationsData;
    Ref<PersistentIntVariable> _AppOpenCountVariable;

    Weak<INotificationCallbacks> _callbacks;
    bool _initialized = false;
};

/// The other phone's side, which this build never chooses: it answers every question with nothing.
class MobileNotificationsImplementationIos final : public INotificationsImplementation {
    REFLECTED(MobileNotificationsImplementationIos);

public:
    Task<> Initialize(Ref<INotificationCallbacks>, bool) override { return {}; }
    void PopulateDependencies(TypeSet&) const override {}
    Task<bool> TrySetEnabled(bool) override;
    bool IsNotificationsEnabled() const override { return false; }
    void OpenNotificationSettings() override {}
    Task<NotificationPermissionStatus> RequestNotificationPermission() override;
    void ScheduleNotification(int, const std::string&, const std::string&, int, const std::string&,
                              const NotificationData&) override {}
    void ScheduleNotification(DateTime, const std::string&, const std::string&, int, const std::string&,
                              const NotificationData&) override {}
    void ScheduleNotificationRepeating(int, int, const std::string&, const std::string&, int, const std::string&,
                                       const NotificationData&) {}
    void ScheduleNotificationRepeating(DateTime, int, const std::string&, const std::string&, int, const std::string&,
                                       const NotificationData&) {}
    void CancelNotification(int) override {}
    void CancelAllNotifications() override {}

private:
    Ref<NotificationSettings> _Settings;
    Ref<PlayerPrefsBoolVariable> _IsEnabledVariable;
    Ref<NotificationsDataVariable> _NotificationsData;
    Ref<PersistentIntVariable> _AppOpenCountVariable;
};

/// The back end over the device's local notifications. It always works through the phone object that this build
/// runs on; the player's own request for permission goes to the device at once, with no window and no toast.
class MobileNotificationsImplementation final : public ANotificationsImplementation {
    REFLECTED(MobileNotificationsImplementation);

public:
    Task<> Initialize(Ref<INotificationCallbacks> callbacks, bool registerForPush) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    Task<bool> TrySetEnabled(bool enabled) override;
    bool IsNotificationsEnabled() const override;
    void OpenNotificationSettings() override;
    Task<NotificationPermissionStatus> RequestNotificationPermission() override;
    void ScheduleNotification(int triggerInSeconds, const std::string& title, const std::string& text, int id,
                              const std::string& notificationProfile, const NotificationData& customData) override;
    void ScheduleNotification(DateTime triggerDateTime, const std::string& title, const std::string& text, int id,
                              const std::string& notificationProfile, const NotificationData& customData) override;
    void CancelNotification(int uniqueID) override;
    void CancelAllNotifications() override;

    const Ref<MobileNotificationsImplementationAndroid>& AndroidImplementation() const {
        return _AndroidImplementation;
    }

    /// The device's status number; one it does not know is a mistake of ours, and fails the caller's request.
    static NotificationPermissionStatus ReadStatus(int status);
    /// Asks the device, and waits for its answer.
    static Task<NotificationPermissionStatus> AwaitDeviceRequest();

private:
    void RelayEnabledChanged(bool enabled) { OnNotificationEnabledChanged.Dispatch(enabled); }

    Ref<MobileNotificationsImplementationAndroid> _AndroidImplementation =
        New<MobileNotificationsImplementationAndroid>();
    Ref<MobileNotificationsImplementationIos> _IOSImplementation = New<MobileNotificationsImplementationIos>();

    Ref<INotificationsImplementation> _platform;  ///< None until Initialize.
};

}  // namespace Korrin
