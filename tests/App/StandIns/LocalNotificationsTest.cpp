/*
 * Takes the local notifications through sending, replacing, cancelling, tapping and launching. The
 * fixture first sets a virtual clock and then installs the device, so fire times are counted from
 * a known moment and a wait of minutes takes no real time. Most checks read the device back
 * through its JSON description.
 */
#include "App/StandIns/LocalNotifications.h"
#include "Engine/Time/Clock.h"
#include "Support/EngineTest.h"

namespace App {
namespace {

using namespace Engine;
using Korrin::DeviceNotification;

class LocalNotificationsTest : public Engine::EngineTest {
protected:
    LocalNotificationsTest() {
        Clock::UseVirtual(DateTime(2030, 1, 7, 12, 0, 0));
        LocalNotifications::Install();
    }

    // Looked up at each call, because a test may run Install again; a reference kept across that
    // could point to the earlier instance.
    static LocalNotifications& Device() { return *LocalNotifications::Current(); }
    static DeviceNotification Notification(int id, std::string title, double inSeconds) {
        return {.ID = id, .Title = std::move(title), .FireTime = Clock::Now() + TimeSpan::FromSeconds(inSeconds)};
    }
    /// Id and title of each scheduled one, in the order they were sent.
    static std::vector<std::string> Scheduled() {
        std::vector<std::string> listed;
        // The ids array gives the order, and the scheduled object, keyed by the id as text, gives
        // the title.
        const Json described = Device().Describe();
        for (const Json& id : described["ids"].Items())
            listed.push_back(
                fmt::format("{} {}", id.AsInt(), described["scheduled"][id.AsString()]["title"].AsString()));
        return listed;
    }
};

TEST_F(LocalNotificationsTest, TheSameIdReplacesAndCancellingTakesOnlyWhatItNames) {
    struct Step {
        std::string Name;
        std::function<void()> Act;
        std::vector<std::string> Scheduled;
    };
    // The steps act on the same schedule, so their order matters: sending 1 again leaves 2 before
    // 1, cancelling 2 leaves 1 alone, and the new Install must still find it.
    const Step steps[] = {
        {"two sent",
         [] { Device().Send(Notification(1, "energy", 600)), Device().Send(Notification(2, "draw", 60)); },
         {"1 energy", "2 draw"}},
        {"the same id again replaces, and goes last",
         [] { Device().Send(Notification(1, "energy again", 900)); },
         {"2 draw", "1 energy again"}},
        {"cancel one", [] { Device().Cancel(2); }, {"1 energy again"}},
        {"cancel one that is not there", [] { Device().Cancel(7); }, {"1 energy again"}},
        {"a new start reads them back", [] { LocalNotifications::Install(); }, {"1 energy again"}},
        {"cancel all", [] { Device().Send(Notification(3, "season", 60)), Device().CancelAll(); }, {}},
    };
    for (const Step& step : steps) {
        step.Act();
        EXPECT_EQ(Scheduled(), step.Scheduled) << step.Name;
    }
}

TEST_F(LocalNotificationsTest, ATapTakesAShownNotificationAndAnswersOnALaterFrame) {
    Device().Send(Notification(5, "energy", 300));
    EXPECT_THROW(Device().Tap(5), Exception) << "not shown yet";
    EXPECT_THROW(Device().Tap(6), Exception) << "never sent";
    std::vector<int> tapped;
    Device().NotificationTapped.AddListener(Self(), [&](const DeviceNotification& each) { tapped.push_back(each.ID); });
    // Exactly the 300 seconds asked for: a notification counts as shown at its fire time, not just
    // after it.
    Clock::Skip(TimeSpan::FromSeconds(300));
    EXPECT_EQ(Device().Describe()["shown"].AsInt(), 1);
    Device().Tap(5);
    EXPECT_TRUE(tapped.empty()) << "never inside the request";
    RunFrames(2);
    EXPECT_EQ(tapped, std::vector{5});
    EXPECT_TRUE(Scheduled().empty()) << "a tapped notification leaves the tray";
}

TEST_F(LocalNotificationsTest, TheLaunchingNotificationIsTheTappedOneOnce) {
    Device().Send(Notification(8, "season", 0));
    LocalNotifications::SetLaunchNotification(8);
    const std::optional<DeviceNotification> launch = Device().LaunchIntent();
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->Title, "season");
    EXPECT_FALSE(Device().LaunchIntent()) << "read once";
    // Id 9 was never sent, so there is no intent to return, and exactly one warning names it.
    LocalNotifications::SetLaunchNotification(9);
    EXPECT_FALSE(Device().LaunchIntent());
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre(testing::HasSubstr("notification 9")));
}

}  // namespace
}  // namespace App
