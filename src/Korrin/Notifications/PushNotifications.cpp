#include "Korrin/Notifications/PushNotifications.h"

#include "Engine/Application/Application.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/AppPlatform/AppPlatformCoreManager.h"

namespace Korrin {

REFLECT(PushNotificationsManager, ALoadableServiceManager<>) {}

Ref<IPushMessaging>& IPushMessaging::Installed() {
    static EngineLocal<Ref<IPushMessaging>> messaging;
    return *messaging;
}

namespace {

/// The service that listens to the platform. A handler that the platform calls from a thread of its own finds it here
/// once it runs on the main thread, also while the service still loads and is not yet registered.
Weak<PushNotificationsManager>& Listening() {
    static EngineLocal<Weak<PushNotificationsManager>> listening;
    return *listening;
}

}  // namespace

Task<> PushNotificationsManager::LoadRoutine(ProgressCallback) {
    IPushMessaging* messaging = Messaging();
    if (!messaging) co_return;
    Listening() = Weak<PushNotificationsManager>(this);
    messaging->TokenReceived.AddListener(this, &PushNotificationsManager::OnTokenReceived);
    messaging->MessageReceived.AddListener(this, &PushNotificationsManager::OnMessageReceived);
    try {
        co_await messaging->RequestPermission();
        co_await GetTokenAsync();
    } catch (const std::exception&) {
        Log::Error("[PushNotifications] Initialization failed, read later exception.");
        Log::WriteException(std::current_exception(), this);
    }
}

Task<> PushNotificationsManager::GetTokenAsync() {
    IPushMessaging* messaging = Messaging();
    if (!messaging) co_return;
    try {
        HandleToken(co_await messaging->GetToken());
    } catch (const std::exception&) {
        Log::Error("[PushNotifications] Token fetch failed, read later exception.");
        Log::WriteException(std::current_exception(), this);
    }
}

void PushNotificationsManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<AppPlatformCoreManager>();
}

void PushNotificationsManager::OnDestroy() {
    ALoadableServiceManager::OnDestroy();
    if (Listening().Get() == this) Listening() = nullptr;
    if (IPushMessaging* messaging = Messaging()) {
        messaging->TokenReceived.RemoveListener(this, &PushNotificationsManager::OnTokenReceived);
        messaging->MessageReceived.RemoveListener(this, &PushNotificationsManager::OnMessageReceived);
    }
}

// The platform may speak from a thread of its own; the list and the signals live on the main one.
void PushNotificationsManager::OnTokenReceived(std::string token) {
    if (Application::IsMainThread()) return HandleToken(token);
    Application::Post([token] {
        if (const Weak<PushNotificationsManager> self = Listening()) self->HandleToken(token);
    });
}

void PushNotificationsManager::OnMessageReceived(const PushMessage& message) {
    if (Application::IsMainThread()) return HandleMessage(message);
    Application::Post([message] {
        if (const Weak<PushNotificationsManager> self = Listening()) self->HandleMessage(message);
    });
}

void PushNotificationsManager::HandleToken(const std::string& token) {
    _pushToken = token;
    PushTokenReceived.Dispatch(token);
}

void PushNotificationsManager::HandleMessage(const PushMessage& message) {
    _receivedMessages.push_back(message);
    MessageReceived.Dispatch(message);
}

}  // namespace Korrin
