/*
 * Turns notifications the player opened into deep links and dispatches them through
 * DeepLinkReceived. The local adapter parses the notification's text into pairs, while the push
 * adapter copies pairs the message already holds. On Initialize both also handle what reached the
 * service before them, so a link that launched the game is not lost.
 */
#include "Korrin/Notifications/NotificationDeepLinks.h"

#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Notifications/NotificationsManager.h"
#include "Korrin/Notifications/PushNotifications.h"

namespace Korrin {

REFLECT(NotificationsDeepLinkAdapter, ADeepLinkAdapter) {}
REFLECT(PushNotificationsDeepLinkAdapter, ADeepLinkAdapter) {}

// For example "7?a=1&b=x=y&a=3&flag" gives a=1, b="x=y" and a2=3: a piece is cut at its first "="
// and "flag" is dropped. Text without "?" is read whole.
DeepLinkData NotificationsDeepLinkAdapter::Decode(std::string_view userData) {
    if (const size_t mark = userData.find('?'); mark != userData.npos) userData.remove_prefix(mark + 1);
    DeepLinkData data;
    for (const std::string& piece : Strings::Split(userData, '&')) {
        const size_t equals = piece.find('=');
        if (equals == 0 || equals == piece.npos) continue;
        const std::string name = piece.substr(0, equals);
        std::string key = name;
        // Counts on past names already taken: in "a=1&a2=5&a=3" the last value lands in a3, so
        // nothing is overwritten.
        for (int number = 2; data.contains(key); ++number) key = name + std::to_string(number);
        data[key] = piece.substr(equals + 1);
    }
    return data;
}

void NotificationsDeepLinkAdapter::Initialize(NotificationsManager& service) {
    // The notification that started the game came before the adapter did.
    if (service.ClickedNotification) Handle(*service.ClickedNotification);
    service.NotificationClickedSignal.AddListener(this, &NotificationsDeepLinkAdapter::Handle);
}

void NotificationsDeepLinkAdapter::Terminate(NotificationsManager& service) {
    service.NotificationClickedSignal.RemoveListener(this, &NotificationsDeepLinkAdapter::Handle);
}

void NotificationsDeepLinkAdapter::Handle(const ReceivedNotificationInfo& notification) {
    const DeepLinkData data = Decode(notification.UserData);
    // A payload without a single pair is no link, so such a tap dispatches nothing.
    if (!data.empty()) DeepLinkReceived.Dispatch(data);
}

void PushNotificationsDeepLinkAdapter::Initialize(PushNotificationsManager& service) {
    service.MessageReceived.AddListener(this, &PushNotificationsDeepLinkAdapter::Handle);
    for (const PushMessage& message : service.ReceivedMessages()) Handle(message);
}

void PushNotificationsDeepLinkAdapter::Terminate(PushNotificationsManager& service) {
    service.MessageReceived.RemoveListener(this, &PushNotificationsDeepLinkAdapter::Handle);
}

void PushNotificationsDeepLinkAdapter::Handle(const PushMessage& message) {
    // Messages that merely arrived are skipped, which also filters the earlier ones replayed by
    // Initialize.
    if (!message.NotificationOpened) return;
    DeepLinkData data;
    for (const auto& [key, value] : message.Data) data[key] = value;
    DeepLinkReceived.Dispatch(data);
}

}  // namespace Korrin
