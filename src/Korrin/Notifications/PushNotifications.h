#pragma once

#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Utils/SerializableDictionary.h"

namespace Korrin {

/// A message that a server sent through the app platform's messaging.
struct PushMessage {
    SerializableDictionary<std::string, std::string> Data;
    /// The player tapped its notification, which started the game or brought it back.
    bool NotificationOpened = false;
};

/// The app platform's messaging. Its events may come on another thread; its requests answer on a later frame.
class IPushMessaging : public virtual Object {
public:
    /// The application puts one here before it launches; null when there is none.
    static Ref<IPushMessaging>& Installed();

    virtual Task<> RequestPermission() = 0;
    virtual Task<std::string> GetToken() = 0;

    Signal<std::string> TokenReceived;
    Signal<const PushMessage&> MessageReceived;
};

/// Connects to the app platform's messaging at start-up: asks for permission, fetches the device's token, and keeps
/// every message of the run. A messaging failure is logged and never stops the start.
class PushNotificationsManager final : public ALoadableServiceManager<PushNotificationsManager> {
    REFLECTED(PushNotificationsManager);

public:
    Task<> GetTokenAsync();

    const std::string& PushToken() const { return _pushToken; }
    void SetPushToken(std::string token) { _pushToken = std::move(token); }
    const std::vector<PushMessage>& ReceivedMessages() const { return _receivedMessages; }

    Signal<std::string> PushTokenReceived;
    Signal<const PushMessage&> MessageReceived;

    /// Subscribes to the platform, asks for permission and fetches the token; a failure is logged and the start goes
    /// on.
    Task<> LoadRoutine(ProgressCallback progress) override;
    /// The loader's, and the app platform's core, which messaging needs.
    void PopulateDependencies(TypeSet& dependencies) const override;

protected:
    void OnDestroy() override;

private:
    static IPushMessaging* Messaging() { return IPushMessaging::Installed().Get(); }
    void OnTokenReceived(std::string token);
    void OnMessageReceived(const PushMessage& message);
    void HandleToken(const std::string& token);
    void HandleMessage(const PushMessage& message);

    std::string _pushToken;
    std::vector<PushMessage> _receivedMessages;
};

}  // namespace Korrin
