/*
 * Tests how taps on local and pushed notifications turn into deep links, and how the push service
 * behaves when its messaging is quick, slow or failing. A tap goes from the notifications or push
 * manager to an adapter, which decodes the payload and dispatches DeepLinkReceived; the test's
 * listener collects the first value of each link. Taps that come before the adapter are held by
 * the manager until Initialize, so the listener is added first. The messaging doubles go into the
 * static IPushMessaging::Installed before the push service is created, since it asks for
 * permission and token while loading.
 */
#include <thread>

#include "Engine/Tasks/CompletionSource.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Notifications/NotificationDeepLinks.h"
#include "Korrin/Notifications/NotificationsManager.h"
#include "Korrin/Notifications/PushNotifications.h"

namespace Korrin {
namespace {

using testing::ElementsAre;

using NotificationDeepLinksTest = KorrinTest;

// Decode takes what follows a '?' if there is one, splits it at '&', and splits each part at its
// first '=', so eq=c=d gives eq the value c=d. A part with no name or no '=' is dropped. A
// repeated name gets its count appended: x=1&x=2 gives x and x2. Escapes stay as they are, so
// a%20b is not turned into a space.
TEST_F(NotificationDeepLinksTest, APayloadBecomesTheLinksParametersAsItWasCarried) {
    struct Case {
        std::string Payload;
        std::vector<std::pair<std::string, std::string>> Parameters;
    };
    const Case cases[] = {
        {"", {}},
        {"=a&=b&plain", {}},
        {"act=Shop&x=1&x=2", {{"act", "Shop"}, {"x", "1"}, {"x2", "2"}}},
        {"lanternkeep://open?act=Shop&act=Pass", {{"act", "Shop"}, {"act2", "Pass"}}},
        {"name=a%20b&eq=c=d", {{"name", "a%20b"}, {"eq", "c=d"}}},
    };
    for (const Case& each : cases) {
        const DeepLinkData data = NotificationsDeepLinkAdapter::Decode(each.Payload);
        // Copying into a vector makes the order count too: name comes before eq, as in the payload
        // and not by alphabet.
        const std::vector<std::pair<std::string, std::string>> decoded(data.begin(), data.end());
        EXPECT_EQ(decoded, each.Parameters) << each.Payload;
    }
}

TEST_F(NotificationDeepLinksTest, TheTapThatStartedTheGameAndLaterOnesBecomeLinks) {
    NotificationsManager& notifications = AddService<NotificationsManager>("{Enabled: false}");
    notifications.OnNotificationClicked(ReceivedNotificationInfo{.UniqueID = "1", .UserData = "act=Pass"});
    const Ref<NotificationsDeepLinkAdapter> adapter = New<NotificationsDeepLinkAdapter>();
    std::vector<std::string> links;
    // The listener reads the first parameter without a check, so it relies on the empty payload
    // below dispatching nothing.
    adapter->DeepLinkReceived.AddListener(Self(),
                                          [&](const DeepLinkData& data) { links.push_back(data.begin()->second); });
    adapter->Initialize();
    notifications.OnNotificationClicked(ReceivedNotificationInfo{.UniqueID = "2", .UserData = ""});
    notifications.OnNotificationClicked(ReceivedNotificationInfo{.UniqueID = "3", .UserData = "act=Shop"});
    EXPECT_THAT(links, ElementsAre("Pass", "Shop")) << "an empty payload gives no link";
    adapter->Terminate();
}

/// Messaging that answers at once, and whose messages the test sends.
class TestMessaging final : public IPushMessaging {
public:
    Task<> RequestPermission() override { co_return; }
    Task<std::string> GetToken() override { co_return "token"; }
};

TEST_F(NotificationDeepLinksTest, OnlyOpenedPushMessagesBecomeLinksAndThoseBeforeTheStartComeInOrder) {
    const Ref<TestMessaging> messaging = New<TestMessaging>();
    IPushMessaging::Installed() = messaging;
    const PushNotificationsManager& push = AddService<PushNotificationsManager>();
    // Neither coroutine of TestMessaging suspends, so the token is already there when AddService
    // returns.
    EXPECT_EQ(push.PushToken(), "token");
    const auto send = [&](std::string act, bool opened) {
        PushMessage message{.NotificationOpened = opened};
        message.Data["act"] = std::move(act);
        messaging->MessageReceived.Dispatch(message);
    };
    // Sent before the adapter exists, so these three can reach it only through what the push
    // service has kept.
    send("Shop", true);
    send("quiet", false);
    send("Pass", true);
    const Ref<PushNotificationsDeepLinkAdapter> adapter = New<PushNotificationsDeepLinkAdapter>();
    std::vector<std::string> links;
    adapter->DeepLinkReceived.AddListener(Self(),
                                          [&](const DeepLinkData& data) { links.push_back(data.begin()->second); });
    adapter->Initialize();
    EXPECT_THAT(links, ElementsAre("Shop", "Pass")) << "those of the start, in their order";
    send("Hero", true);
    EXPECT_THAT(links, ElementsAre("Shop", "Pass", "Hero"));
    EXPECT_EQ(push.ReceivedMessages().size(), 4u) << "a message in front is kept, and gives no link";
    adapter->Terminate();
    IPushMessaging::Installed() = nullptr;
}

/// Messaging whose permission waits for the test, and whose messages come from a thread of the platform's own.
class SlowMessaging final : public IPushMessaging {
public:
    // Suspends until the test completes Granted, which holds the service's load at its permission
    // step.
    Task<> RequestPermission() override { co_await Granted.GetTask(); }
    Task<std::string> GetToken() override { co_return "token"; }

    CompletionSource<> Granted;
};

// The message that opened the game may come from the platform's thread before the service has loaded: it is kept all
// the same, and the token follows once permission is given.
TEST_F(NotificationDeepLinksTest, AMessageFromThePlatformsThreadWhileTheServiceLoadsIsKept) {
    const Ref<SlowMessaging> messaging = New<SlowMessaging>();
    IPushMessaging::Installed() = messaging;
    const Weak<PushNotificationsManager> push =
        Spawn("components: [!PushNotificationsManager {}]").GetComponent<PushNotificationsManager>();
    // Load is called directly and its task kept, so the test can look at the service while the
    // load is still waiting.
    const Task<> loaded = push->Load({});
    // Joining at once keeps the captured locals alive for the thread and ends both dispatches
    // before the frames run.
    std::thread([&] {
        PushMessage message{.NotificationOpened = true};
        message.Data["act"] = "shop";
        messaging->MessageReceived.Dispatch(message);
        messaging->TokenReceived.Dispatch("early");
    }).join();
    RunFrames(2);
    EXPECT_FALSE(loaded.IsDone());
    ASSERT_EQ(push->ReceivedMessages().size(), 1u);
    EXPECT_EQ(push->ReceivedMessages()[0].Data.at("act"), "shop");
    // Permission is still open here, so the token can only be the one that the platform announced.
    EXPECT_EQ(push->PushToken(), "early");

    messaging->Granted.TrySetResult();
    EXPECT_TRUE(RunUntil([&] { return loaded.IsDone(); }, 1));
    // Once permission lets the load go on, the fetched token replaces the announced one.
    EXPECT_EQ(push->PushToken(), "token");
    IPushMessaging::Installed() = nullptr;
}

/// Messaging whose permission or token request fails.
class FailingMessaging final : public IPushMessaging {
public:
    explicit FailingMessaging(bool permissionFails) : _permissionFails(permissionFails) {}
    Task<> RequestPermission() override {
        if (_permissionFails) throw std::runtime_error("no permission");
        co_return;
    }
    Task<std::string> GetToken() override {
        throw std::runtime_error("no token");
        // Not reached after the throw, but it makes the function a coroutine, so the exception
        // goes into the task and not straight out of the call.
        co_return "";
    }

private:
    bool _permissionFails;
};

TEST_F(NotificationDeepLinksTest, AMessagingFailureIsLoggedByTheStepThatFailedAndTheServiceStillStarts) {
    const std::pair<bool, const char*> cases[] = {
        {true, "[PushNotifications] Initialization failed, read later exception."},
        {false, "[PushNotifications] Token fetch failed, read later exception."},
    };
    for (const auto& [permissionFails, expected] : cases) {
        SCOPED_TRACE(expected);
        const Ref<FailingMessaging> messaging = New<FailingMessaging>(permissionFails);
        IPushMessaging::Installed() = messaging;
        PushNotificationsManager& push = AddService<PushNotificationsManager>();
        const std::vector<std::string> errors = TakeErrors();
        ASSERT_GE(errors.size(), 2u) << "the line, then the exception";
        EXPECT_THAT(errors[0], testing::HasSubstr(expected));
        EXPECT_THAT(errors[1], testing::HasSubstr(permissionFails ? "no permission" : "no token"));
        EXPECT_EQ(push.PushToken(), "");
        EXPECT_TRUE(AGame::TryGetService<PushNotificationsManager>());

        // A token that the platform announces later is still taken.
        messaging->TokenReceived.Dispatch("later");
        EXPECT_EQ(push.PushToken(), "later");
        // Each case needs a service of its own, so this one is destroyed and a frame run before
        // the next messaging is installed; push must not be used from here on.
        push.Owner().Destroy();
        RunFrames(1);
        IPushMessaging::Installed() = nullptr;
    }
}

}  // namespace
}  // namespace Korrin
