#pragma once

#include "Korrin/DeepLinking/DeepLinkAdapters.h"

namespace Korrin {

class NotificationsManager;
class PushNotificationsManager;
struct PushMessage;
struct ReceivedNotificationInfo;

/// A tapped local notification's custom data, as a link. The values stay as the notification carried them, escaped.
class NotificationsDeepLinkAdapter final : public AServiceDeepLinkAdapter<NotificationsManager> {
    REFLECTED(NotificationsDeepLinkAdapter);

public:
    using AServiceDeepLinkAdapter::Initialize;
    using AServiceDeepLinkAdapter::Terminate;
    std::string GetDisplayName() const override { return "Notification User Data"; }
    /// The pairs of a payload: what follows the first "?", pieces without "=" or a name left out, a repeated name
    /// numbered from 2.
    static DeepLinkData Decode(std::string_view userData);
    void Initialize(NotificationsManager& service) override;
    void Terminate(NotificationsManager& service) override;

private:
    void Handle(const ReceivedNotificationInfo& notification);
};

/// The data of a push message that the player opened from its notification, as a link.
class PushNotificationsDeepLinkAdapter final : public AServiceDeepLinkAdapter<PushNotificationsManager> {
    REFLECTED(PushNotificationsDeepLinkAdapter);

public:
    using AServiceDeepLinkAdapter::Initialize;
    using AServiceDeepLinkAdapter::Terminate;
    std::string GetDisplayName() const override { return "Push Notification Parameters"; }
    void Initialize(PushNotificationsManager& service) override;
    void Terminate(PushNotificationsManager& service) override;

private:
    void Handle(const PushMessage& message);
};

}  // namespace Korrin
