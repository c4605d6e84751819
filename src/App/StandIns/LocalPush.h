#pragma once

#include "Engine/Json/Json.h"
#include "Korrin/Notifications/PushNotifications.h"

namespace App {

/// Stands in for the app platform's messaging. The device's token is made once and kept in a file beside the saves;
/// a playtest sends messages, opened from their notification or not, and can make the permission and token requests
/// fail. Every answer comes on a later frame.
class LocalPush final : public Korrin::IPushMessaging {
public:
    static constexpr std::string_view FILE_NAME = "push.json";

    static void Install();
    /// The one that is installed, if it is this kind.
    static LocalPush* Current();
    /// playtest's `service push MESSAGE-JSON | fail | ok`, where the message is one word of JSON such as
    /// {"data":{"act":"shop"},"opened":true}.
    static void Steer(const std::vector<std::string>& words, Engine::Json& answer);

    Engine::Task<> RequestPermission() override;
    Engine::Task<std::string> GetToken() override;

    /// As the platform does when a message arrives.
    void Deliver(Korrin::PushMessage message);
    Engine::Json Describe() const;

private:
    static bool IsFailing();
    Engine::Task<> Announce(Korrin::PushMessage message);

    int _delivered = 0;
};

}  // namespace App
