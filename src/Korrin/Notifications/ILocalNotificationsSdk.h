#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Time/DateTime.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// A channel, as the device lists it in its settings.
struct NotificationChannel {
    std::string ID;
    std::string Name;
    std::string Description;
    int Importance = 3;  ///< 0 none, 2 low, 3 default, 4 high.
};

/// A notification as the device keeps it.
struct DeviceNotification {
    int ID = 0;
    std::string Channel;
    std::string Title;
    std::string Text;
    DateTime FireTime;  ///< Local.
    std::optional<TimeSpan> RepeatInterval;
    std::string SmallIcon;
    std::string LargeIcon;
    std::optional<Color> Tint;
    std::string IntentData;  ///< What comes back when it is tapped.
};

/// The device's answer to a permission request, once it has one. Its status is the device's own number: 0 not asked,
/// 1 granted, 2 denied, and perhaps others the game does not know.
class INotificationPermissionRequest : public virtual Object {
public:
    virtual bool IsFinished() const = 0;
    virtual int Status() const = 0;
};

/// The device's local notifications. They are shown while the game is not in front; a tap starts the game, or brings
/// it back, with the notification's intent data.
class ILocalNotificationsSdk : public virtual Object {
public:
    /// The application puts one here before it launches.
    static Ref<ILocalNotificationsSdk>& Installed();

    /// False when the device's notifications cannot be used.
    virtual bool Initialize(int presentationOptions, const NotificationChannel& defaultChannel) = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// The notification whose tap started the game; none for an ordinary start.
    virtual std::optional<DeviceNotification> LaunchIntent() = 0;
    virtual bool PostingAllowed() const = 0;
    /// The player refused once, and the game should say why it asks before asking again.
    virtual bool ShouldShowRationale() const = 0;
    virtual Ref<INotificationPermissionRequest> RequestPermission() = 0;
    /// Replaces one of the same id.
    virtual void Send(const DeviceNotification& notification) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    virtual void OpenSettings() = 0;

    /// One became due while the game was in front.
    Signal<const DeviceNotification&> NotificationReceived;
    /// One was tapped while the game was running, in front or behind.
    Signal<const DeviceNotification&> NotificationTapped;
};

}  // namespace Korrin
