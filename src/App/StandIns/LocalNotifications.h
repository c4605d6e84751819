#pragma once

#include <functional>

#include "Engine/Json/Json.h"
#include "Engine/Tasks/Task.h"
#include "Korrin/Notifications/ILocalNotificationsSdk.h"

namespace App {

/// Stands in for the phone's local notifications. What is scheduled is kept in a file beside the saves, so it
/// survives a kill; a notification whose moment has come counts as shown, in front or not, until it is tapped or
/// cancelled. A tap starts the game (`--notification ID`) or brings it back, with the notification's data. The
/// permission, the player's answer to the next question and a failing start can be set; every answer comes on a
/// later frame.
class LocalNotifications final : public Korrin::ILocalNotificationsSdk {
public:
    static constexpr std::string_view FILE_NAME = "notifications.json";

    enum class Permission { Granted, Denied, NotAsked };
    /// How the player answers the device's question; Unknown is a status that the game does not know.
    enum class Reply { Grant, Deny, Unknown };

    static void Install();
    /// The one that is installed, if it is this kind.
    static LocalNotifications* Current();
    /// The notification whose tap starts the game.
    static void SetLaunchNotification(std::optional<int> id);
    /// What the device does to bring a game in the background to the front.
    static std::function<void()>& BringToFront();
    /// playtest's `service notification tap ID | permission granted|denied|not-asked | reply grant|deny|unknown |
    /// fail | ok`.
    static void Steer(const std::vector<std::string>& words, Engine::Json& answer);

    bool Initialize(int presentationOptions, const Korrin::NotificationChannel& defaultChannel) override;
    void RegisterChannel(const Korrin::NotificationChannel& channel) override;
    std::optional<Korrin::DeviceNotification> LaunchIntent() override;
    bool PostingAllowed() const override;
    bool ShouldShowRationale() const override;
    Engine::Ref<Korrin::INotificationPermissionRequest> RequestPermission() override;
    void Send(const Korrin::DeviceNotification& notification) override;
    void Cancel(int id) override;
    void CancelAll() override;
    void OpenSettings() override { ++_settingsOpened; }

    /// The player taps a notification that is shown. Throws when there is none of that id.
    void Tap(int id);
    Engine::Json Describe() const;

private:
    struct State {
        Permission Permission = Permission::NotAsked;
        Reply Reply = Reply::Grant;
        bool FailStart = false;
        std::vector<Korrin::DeviceNotification> Scheduled;
    };

    static State Read();
    static void Write(const State& state);
    static bool IsShown(const Korrin::DeviceNotification& notification);
    /// Takes a shown notification out of the tray.
    static std::optional<Korrin::DeviceNotification> TakeShown(int id);
    Engine::Task<> DeliverTap(Korrin::DeviceNotification notification);
    Engine::Task<> WatchWhileInFront();

    std::vector<Korrin::NotificationChannel> _channels;
    std::vector<int> _announced;
    int _settingsOpened = 0;
    bool _watching = false;
};

}  // namespace App
