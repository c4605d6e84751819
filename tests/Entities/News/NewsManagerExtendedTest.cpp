/*
 * Drives the news service through a small configuration of three news, two of them popups, and
 * checks the badge count, the record of opened news and the task that opens a popup. The fixture
 * supplies the save data, the badge, the window and the clock that the service works with. Opening
 * news, by a direct call or through the task's window, marks it as opened and lowers the badge.
 */
#include "Entities/News/NewsManagerExtended.h"

#include "Engine/Time/Clock.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Timer/LocalTimerManager.h"
#include "Korrin/View/Windows/WindowTest.h"

namespace Entities {
namespace {

class NewsManagerExtendedTest : public WindowTest {
protected:
    // The order matters: the content is registered before the news service is added, because the
    // service's settings name it by key.
    NewsManagerExtendedTest() {
        Clock::UseVirtual(DateTime(2031, 3, 10, 12, 0, 0));
        AddContent("Saves/File", "!DataContainerDefinition {UniqueFilePath: news}");
        AddContent("Saves/News", "!NewsDataVariable {SaveID: history, DataContainerDefinition: Saves/File}");
        AddContent("News/Badge", "!GlobalNotificationHolder {}");
        Define("Detail", "!NewsDetailPopupWindowController {NewsView: '#View'}", "",
               "{name: View, components: [!NewsInstanceView {}]}");
        AddContent("News/Config",
                   "!NewsConfig {WindowDefinition: Detail, News: [{ID: first, IsPopup: true}, "
                   "{ID: second, IsPopup: true}, {ID: third}]}");
        Start();
        AddService<LocalTimerManager>();
        news = &AddService<NewsManagerExtended>(
            "{Config: News/Config, NewsData: Saves/News, NewNewsNotifHolder: News/Badge}");
    }

    static GlobalNotificationHolder& Badge() { return *Assets::Load<GlobalNotificationHolder>("News/Badge"); }

    // Set at the end of the constructor; the object belongs to the services, not to the fixture.
    NewsManagerExtended* news = nullptr;
};

TEST_F(NewsManagerExtendedTest, TheBadgeCountsUnopenedNewsAndThePopupTaskOpensTheFirstUnopenedPopup) {
    // News that is no popup counts as well, hence 3 and not 2.
    EXPECT_EQ(Badge().OwnNotificationsCount(), 3);
    news->RecordNewsInstanceOpened("first");
    EXPECT_EQ(Badge().OwnNotificationsCount(), 2);

    // Without a window of its own it opens the news in the one the news service names.
    const Ref<TryOpenNewsPopup> task = New<TryOpenNewsPopup>();
    const Task<> run = task->Execute({});
    RunFrames(3);
    ASSERT_TRUE(Windows().IsWindowOpened(*Definition("Detail")));
    EXPECT_TRUE(news->HasNewsInstanceBeenOpened("second")) << "the second popup, the first being opened";
    EXPECT_FALSE(news->HasNewsInstanceBeenOpened("third"));
    EXPECT_EQ(Badge().OwnNotificationsCount(), 1);
    Windows().CloseWindow("Detail");
    // Gives the closing window and the task time to finish before the check.
    RunFrames(90);
    EXPECT_TRUE(run.IsDone());

    // Every popup opened: the task opens nothing.
    const Task<> again = task->Execute({});
    RunFrames(3);
    EXPECT_TRUE(again.IsDone());
    EXPECT_FALSE(Windows().IsWindowOpened(*Definition("Detail")));
}

}  // namespace
}  // namespace Entities
