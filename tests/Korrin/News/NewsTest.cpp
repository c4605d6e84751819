/*
 * Exercises the news service and its views end to end: entries are authored as content text,
 * loaded into a service, and then opened, clicked, timed or filtered. The fixture fixes a virtual
 * clock and a default detail window, and its loader builds the configuration and starts the
 * services in the order they need. Many tests end by comparing the interactions that a recording
 * subclass of the service collected, which shows both what happened and in which order. Time moves
 * by skipping the virtual clock, while windows, timers and tasks progress as frames are run or
 * awaited. Tests that need control expressions or another window definition do the loader's steps
 * themselves.
 */
#include "Korrin/News/NewsManager.h"

#include "Korrin/ControlExpressions/ControlExpressions.h"

#include "Engine/Core/BuildInfo.h"
#include "Engine/Core/ScopeExit.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Files.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Clock.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/VideoPlayer.h"
#include "Korrin/News/NewsComponentDisplays.h"
#include "Korrin/News/NewsInstance.h"
#include "Korrin/News/NewsViews.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Timer/LocalTimerManager.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/Timer/TimerViews.h"
#include "Korrin/View/Windows/WindowTest.h"
#include "Support/LoopbackServer.h"
#include "Support/RecordedAnalytics.h"

namespace Korrin {
namespace {

using testing::ElementsAre;

/// Records the interactions that the game would report to analytics.
class RecordingNews final : public NewsManager {
    REFLECTED(RecordingNews);

public:
    void LogNewsInteraction(const std::string& newsId, const std::string& location, bool actionInvoked) override {
        // The line reads id, location, action, and fmt prints the bool as a word, so a successful
        // gift click becomes "gift newsWindow true". Tests compare these strings whole, so a
        // change of the order or the format touches all of them.
        Interactions.push_back(fmt::format("{} {} {}", newsId, location, actionInvoked));
    }

    std::vector<std::string> Interactions;
};

REFLECT(RecordingNews, NewsManager) {}

/// A direct action that counts its runs and succeeds as authored.
class CountingNewsAction final : public ANewsComponent, public INewsComponentWithDirectAction {
    REFLECTED(CountingNewsAction);

public:
    Signal<>& OnActionInvoked() override { return _invoked; }
    bool InvokeAction(NewsInstance&) override {
        // The run is counted before the outcome is returned, so a failing action counts as well.
        // The signal is not dispatched here; the caller learns the outcome from the return value
        // alone.
        ++Runs;
        return _Succeeds;
    }

    int Runs = 0;

private:
    // Content sets this under the key Succeeds. An action authored as {} keeps the default and
    // fails.
    bool _Succeeds = false;
    Signal<> _invoked;
};

REFLECT(CountingNewsAction, ANewsComponent) {
    FIELD(_Succeeds);
}

// The dates written in the entries are chosen around this moment, so moving it changes what they
// mean. An EndTime of 2031-03-11T12:00:00Z, for example, lies exactly 86400 seconds ahead.
const DateTime NOW(2031, 3, 10, 12, 0, 0);

/// A news entry in content, with its id first and then whatever fields are given.
std::string Entry(const std::string& id, const std::string& fields = "") {
    // The comma is added only when there are fields: Entry("a") gives {ID: a}, and Entry("d",
    // "Priority: 1") gives {ID: d, Priority: 1}.
    return "{ID: " + id + (fields.empty() ? "" : ", " + fields) + "}";
}

class NewsTest : public WindowTest {
protected:
    NewsTest() {
        // Set in the constructor, so that the clock already stands at NOW when a test loads its
        // entries and their intervals are judged.
        Clock::UseVirtual(NOW);
        AddContent("Saves/File", "!DataContainerDefinition {UniqueFilePath: news}");
        AddContent("Saves/News", "!NewsDataVariable {SaveID: history, DataContainerDefinition: Saves/File}");
        // This is the window that Load names in its configuration. Its controller finds the news
        // view by the object name View, so the two names have to agree.
        Define("Detail", "!NewsDetailPopupWindowController {NewsView: '#View'}", "",
               "{name: View, components: [!NewsInstanceView {}]}");
    }

    /// Loads the service over those entries of the configuration and the predefined ones.
    RecordingNews& Load(const std::vector<std::string>& entries, const std::vector<std::string>& predefined = {}) {
        // The entries are pasted in as content text, so a caller may also pass "~" to author an
        // empty slot.
        AddContent("News/Config", "!NewsConfig {WindowDefinition: Detail, News: [" + Join(entries) + "]}");
        Start();
        // The timers come before the news service, because news of limited duration is expected to
        // have its timer handler as soon as Load returns.
        AddService<LocalTimerManager>();
        return AddService<RecordingNews>("{Config: News/Config, NewsData: Saves/News, PredefinedNewsEntries: [" +
                                         Join(predefined) + "]}");
    }

    static std::string Join(const std::vector<std::string>& parts) {
        std::string text;
        // The separator depends on the text gathered so far, not on the position, so parts should
        // not be empty. An empty list gives an empty text, and the configuration then reads News:
        // [].
        for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
        return text;
    }

    static std::vector<std::string> Ids(const std::vector<Ref<NewsInstance>>& news) {
        std::vector<std::string> ids;
        // The order is kept, so a single ElementsAre checks which news are there and how they are
        // sorted. Each reference is dereferenced, so the list must hold no empty ones.
        for (const Ref<NewsInstance>& instance : news) ids.push_back(instance->ID());
        return ids;
    }
};

// Authored news written before the texts had a config of their own read the same way.
TEST_F(NewsTest, TheOlderPlainTextsOfAnAuthoredEntryAreReadIntoItsTextConfig) {
    const RecordingNews& news =
        Load({Entry("old", "Title: Festival, TextContent: Lanterns, ShortTextContent: Tonight")});
    // An ASSERT rather than an EXPECT, since front() on an empty list would be undefined.
    ASSERT_EQ(news.GetNewsCount(), 1);
    const NewsInstance& old = *news.NewsInstances().front();
    EXPECT_EQ(old.GetTitle(), "Festival");
    EXPECT_EQ(old.GetTextContent(), "Lanterns");
    EXPECT_EQ(old.GetShortTextContent(), "Tonight");
}

// Remote news written before the texts had a config of their own still read, and are written in today's form.
TEST_F(NewsTest, TheOlderPlainTextsOfAnEntryAreReadIntoItsTextConfigAndNeverWritten) {
    LoadGlobalData();
    JsonSerializer& json = JsonDataStorageUtils::GetJsonSerializer();
    const auto config = New<NewsConfig>();
    // Populate fills an existing configuration from the JSON, so no service and no authored
    // content take part in this reading.
    json.Populate(Json::Parse(R"({"News": [{"ID": "old", "Title": "Festival", "TextContent": "Lanterns all night",
                                            "ShortTextContent": "Tonight"}]})"),
                  *config);
    ASSERT_EQ(config->News().size(), 1u);
    const NewsEntry& entry = *config->News().front();
    EXPECT_EQ(entry._TextConfig.GetTitle(), "Festival");
    EXPECT_EQ(entry._TextConfig.GetDesc(), "Lanterns all night");
    EXPECT_EQ(entry._TextConfig.GetShortTextDesc(), "Tonight");

    const Json written = json.WriteBody(entry);
    // The old keys are for reading only: once written, the title is found under TextConfig as
    // "title" and no longer at the top of the entry.
    for (const char* legacy : {"Title", "TextContent", "ShortTextContent"})
        EXPECT_FALSE(written.Find(legacy)) << legacy;
    EXPECT_EQ(written.Find("TextConfig")->Find("title")->AsString(), "Festival");
    // What the entry does not give is left out, not written empty or null.
    for (const char* absent : {"ControlText", "ControlExpression", "MainGraphicUrl", "VideoUrl", "UnlockCondition"})
        EXPECT_FALSE(written.Find(absent)) << absent;
    for (const char* absent : {"titleLoc", "descLoc", "shortDescLoc"})
        EXPECT_FALSE(written.Find("TextConfig")->Find(absent)) << absent;
    // A component built with an empty text follows the same rule: neither the text nor its
    // localization key is written, only the expression.
    const Json button = json.WriteBody(*New<ControlExpressionNewsComponent>("OpenWindow*Detail", ""));
    EXPECT_FALSE(button.Find("title"));
    EXPECT_FALSE(button.Find("titleLoc"));
    EXPECT_EQ(button.Find("ControlExpression")->AsString(), "OpenWindow*Detail");
}

TEST_F(NewsTest, ThePlaceInTheConfigurationGivesABonusAndAnEmptySlotStillCounts) {
    // Four slots are authored, the third of them empty. The first gets a bonus of 0.075 and the
    // second 0.05; the last gets none, so d keeps exactly its own priority of 1. Were the empty
    // slot not counted, a and b would stand nearer to the end and the numbers would differ.
    const RecordingNews& news = Load({Entry("a"), Entry("b"), "~", Entry("d", "Priority: 1")});
    ASSERT_THAT(Ids(news.NewsInstances()), ElementsAre("a", "b", "d"));
    EXPECT_FLOAT_EQ(news.NewsInstances()[0]->Priority(), 0.075f);
    EXPECT_FLOAT_EQ(news.NewsInstances()[1]->Priority(), 0.05f);
    EXPECT_FLOAT_EQ(news.NewsInstances()[2]->Priority(), 1.0f);
    EXPECT_EQ(news.GetNewsInstanceOnIndex(0)->ID(), "a");
    // The index runs over the loaded instances, not over the authored slots. With three instances,
    // 3 is already one past the end, and it gives an empty reference, as a negative index does.
    EXPECT_FALSE(news.GetNewsInstanceOnIndex(3));
    EXPECT_FALSE(news.GetNewsInstanceOnIndex(-1));
}

TEST_F(NewsTest, TheDisplayFilterDropsConfiguredEntriesAndPassesPredefinedOnes) {
    // Ended on the first of February, well before NOW.
    const std::string over =
        "TimeConfig: {HasDisplayInterval: true, DisplayIntervalStart: '2031-01-01T00:00:00Z', "
        "DisplayIntervalEnd: '2031-02-01T00:00:00Z'}";
    // Starts in April but ends in March, so no moment lies inside it. This entry is also the one
    // that causes the warning checked below.
    const std::string reversed =
        "TimeConfig: {HasDisplayInterval: true, DisplayIntervalStart: '2031-04-01T00:00:00Z', "
        "DisplayIntervalEnd: '2031-03-01T00:00:00Z'}";
    // Runs from midnight to 13:00 on the day of NOW, so at 12:00 it is inside.
    const std::string running =
        "TimeConfig: {HasDisplayInterval: true, DisplayIntervalStart: '2031-03-10T00:00:00Z', "
        "DisplayIntervalEnd: '2031-03-10T13:00:00Z'}";
    // The same two settings are given once among the configured entries and once among the
    // predefined ones, so the place of the entry is the only thing that can explain the different
    // outcome.
    const RecordingNews& news = Load({Entry("devs", "OnlyForDevs: true"), Entry("over", over),
                                      Entry("reversed", reversed), Entry("running", running)},
                                     {Entry("predefinedDevs", "OnlyForDevs: true"), Entry("predefinedOver", over)});
    // Configured news come first and predefined ones follow, each group in the order it was
    // authored.
    EXPECT_THAT(Ids(news.NewsInstances()), ElementsAre("running", "predefinedDevs", "predefinedOver"));
    EXPECT_THAT(TakeWarnings(), testing::Contains("Start time is after end time!"));
}

TEST_F(NewsTest, ALimitedDurationRunsItsTimerToTheEndAndThenReadsEnded) {
    // The sale started a day before NOW and ends a day after it, hence EndsIn with 86400 seconds
    // left. The instance and its timer handler must agree on that figure.
    RecordingNews& news = Load({Entry("sale",
                                      "TimeConfig: {HasLimitedDuration: true, StartTime: "
                                      "'2031-03-09T12:00:00Z', EndTime: '2031-03-11T12:00:00Z'}"),
                                Entry("plain")});
    const Ref<NewsInstance> sale = news.NewsInstances()[0];
    EXPECT_EQ(sale->GetTimerInfoType(), NewsTimeInfoType::EndsIn);
    EXPECT_NEAR(sale->GetTimeToShow().TotalSeconds(), 86400, 1);
    ASSERT_TRUE(sale->TryGetTimerHandler());
    EXPECT_NEAR(sale->TryGetTimerHandler()->GetRemainingTimeSpan().TotalSeconds(), 86400, 1);
    EXPECT_EQ(news.NewsInstances()[1]->GetTimerInfoType(), NewsTimeInfoType::None);
    EXPECT_FALSE(news.NewsInstances()[1]->TryGetTimerHandler());

    int changes = 0;
    // The listener writes to a local variable by reference. The guard below is declared after that
    // variable and so is destroyed before it, which removes the listener while the variable still
    // exists.
    sale->OnTimerChanged.AddListener(Self(), [&] { ++changes; });
    // The news outlives this body, and its timer tells once more as the service goes.
    const ScopeExit unlisten([&] { sale->OnTimerChanged.RemoveAllListeners(); });
    // One second more than the remaining day, so that the end is passed and not merely touched.
    // The frames afterwards let the timer notice it.
    Clock::Skip(TimeSpan::FromDays(1) + TimeSpan::FromSeconds(1));
    RunFrames(12);
    EXPECT_EQ(sale->GetTimerInfoType(), NewsTimeInfoType::Ended);
    // The remaining time stops at zero and does not turn negative after the end.
    EXPECT_EQ(sale->GetTimeToShow(), TimeSpan());
    // Only a lower bound, because the number of notices the timer sends is not part of what is
    // promised.
    EXPECT_GE(changes, 1);
}

// The timer line says whether its news starts or ends, in the colour of each, keeps its title once the news has ended,
// and is gone for a news without a limited duration.
TEST_F(NewsTest, TheTimerLineTellsWhenItsNewsStartsOrEndsAndLeavesWithoutALimitedDuration) {
    AddContent("Strings/en/Test", R"(!StringTable {Entries: {StartsIn: "Starts in", EndsIn: "Ends in"}})");
    // Seen from NOW, "soon" starts in a day, "sale" has already started and ends in one hour, and
    // "plain" has no time at all, which gives the view one news for each of its states.
    RecordingNews& news = Load({Entry("soon",
                                      "TimeConfig: {HasLimitedDuration: true, StartTime: '2031-03-11T12:00:00Z', "
                                      "EndTime: '2031-03-12T12:00:00Z'}"),
                                Entry("sale",
                                      "TimeConfig: {HasLimitedDuration: true, StartTime: '2031-03-09T12:00:00Z', "
                                      "EndTime: '2031-03-10T13:00:00Z'}"),
                                Entry("plain")});
    // Looks the news up by id, so the test does not depend on their order. An unknown id gives an
    // empty reference.
    const auto byId = [&](const char* id) {
        for (const Ref<NewsInstance>& instance : news.NewsInstances())
            if (instance->ID() == id) return instance;
        return Ref<NewsInstance>();
    };
    // The view and the toggle for the ended state sit on the same object, which is what "#" refers
    // to. Time carries both the text that is coloured and the timer view that fills it, and Over
    // starts switched off so that only the toggle can turn it on.
    SceneObject& line = Spawn(R"(components:
  - !NewsTimerInfoView
    TimerTitleText: "#Title"
    TimerDisplayText: "#Time"
    DefinedTimerEnded: "#"
    NewsDynamicTimer: "#Time"
    GreenNewsTimerColor: '#00ff00'
    YellowNewsTimerColor: '#ffff00'
    RedNewsTimerColor: '#ff0000'
    TimerStartsInLocalization: Test/StartsIn
    TimerEndsInLocalization: Test/EndsIn
  - !ToggleObject {OnObject: "#Over"}
children:
  - {name: Title, components: [!Text {}]}
  - {name: Time, components: [!Text {}, !SimpleTimerView {TimeText: "#"}]}
  - {name: Over, active: false})");
    auto& view = *line.GetComponent<NewsTimerInfoView>();
    const Text& title = *line.Find("Title")->GetComponent<Text>();
    const Text& time = *line.Find("Time")->GetComponent<Text>();
    const auto ended = [&] { return line.Find("Over")->ActiveSelf(); };

    view.SetNews(byId("soon"));
    EXPECT_TRUE(line.ActiveSelf());
    EXPECT_EQ(title.GetText(), "Starts in");
    EXPECT_EQ(time.GetColor(), *Color::Parse("#00ff00"));
    // The timer is found by an id made of "News_" and the id of the news, so the line and the
    // timer must build it alike.
    EXPECT_EQ(line.Find("Time")->GetComponent<SimpleTimerView>()->TimerID(), "News_soon");

    view.SetNews(byId("plain"));
    EXPECT_FALSE(line.ActiveSelf());

    view.SetNews(byId("sale"));
    EXPECT_TRUE(line.ActiveSelf()) << "back for a news with a limited duration";
    EXPECT_EQ(title.GetText(), "Ends in");
    EXPECT_EQ(time.GetColor(), *Color::Parse("#ffff00"));
    EXPECT_FALSE(ended());

    // The sale ends at 13:00 and the clock now stands at 14:00, so setting the same news again
    // must show the ended state.
    Clock::Skip(TimeSpan::FromHours(2));
    RunFrames(12);
    view.SetNews(byId("sale"));
    EXPECT_TRUE(ended());
    EXPECT_EQ(time.GetColor(), *Color::Parse("#ff0000"));
    EXPECT_EQ(title.GetText(), "Ends in") << "the title stays";
}

TEST_F(NewsTest, RemindersMakeAnOpenedNewsNewAgainOnlyWhenTheyFallDue) {
    RecordingNews& news = Load({
        Entry("hourly", "Components: [!NewsReminderComponent {IsPeriodicReminder: true, ReminderCycle: 3600}]"),
        Entry("never", "Components: [!NewsReminderComponent {IsPeriodicReminder: true, ReminderCycle: 0}]"),
        Entry("dated", "Components: [!NewsReminderComponent {Reminders: ['2031-03-10T11:00:00Z']}]"),
        Entry("plain"),
    });
    // Every news is opened at 12:00, which is the moment the reminders are measured from.
    for (const Ref<NewsInstance>& instance : news.NewsInstances()) news.RecordNewsInstanceOpened(instance->ID());
    EXPECT_EQ(news.GetNumberOfNewNews(), 0);  // The dated reminder lies before the opening.

    // At 13:00 exactly the 3600 seconds of the hourly cycle have passed, so a reminder is due once
    // the cycle is reached and need not be exceeded.
    Clock::Skip(TimeSpan::FromHours(1));
    EXPECT_TRUE(!news.NewsInstances()[0]->HasBeenOpened());
    EXPECT_TRUE(news.NewsInstances()[1]->HasBeenOpened());  // A cycle of 0 would otherwise remind for ever.
    EXPECT_EQ(news.GetNumberOfNewNews(), 1);
    // Opening it again starts the cycle afresh from 13:00.
    news.RecordNewsInstanceOpened("hourly");
    EXPECT_EQ(news.GetNumberOfNewNews(), 0);

    // Without a history no news counts as opened, so all four are new, whether they have a
    // reminder or not.
    news.ClearHistory();
    EXPECT_EQ(news.GetNumberOfNewNews(), 4);
}

TEST_F(NewsTest, TheEntrysOwnControlExpressionComesLastAndThePopupSkipsWhatIsOpenOrNoPopup) {
    RecordingNews& news = Load({
        Entry("plain"),
        Entry("first",
              "IsPopup: true, ControlExpression: 'OpenWindow*Detail', ControlText: Go, Components: "
              "[!NewsReminderComponent {}, !NewsImageOnlyWindowComponent {}]"),
        Entry("second", "IsPopup: true"),
    });
    const Ref<NewsInstance> first = news.NewsInstances()[1];
    // Two components are authored in the list, and the entry's own expression is appended as the
    // third. The ASSERT protects the access to index 2 that follows.
    ASSERT_EQ(first->Components().size(), 3u);
    const auto* control = Cast<ControlExpressionNewsComponent>(first->Components()[2].Get());
    ASSERT_TRUE(control);
    EXPECT_EQ(control->GetControlExpressionButtonText(), "Go");

    // "plain" stands first in the list but is no popup, so the search passes over it.
    EXPECT_EQ(news.TryToGetUnopenedPopupNewsInstance(), first);
    news.RecordNewsInstanceOpened("first");
    EXPECT_EQ(news.TryToGetUnopenedPopupNewsInstance()->ID(), "second");
    news.RecordNewsInstanceOpened("second");
    EXPECT_FALSE(news.TryToGetUnopenedPopupNewsInstance());
}

TEST_F(NewsTest, TheListPutsNewNewsFirstThenPriorityAndKeepsTheServicesOrderOnTies) {
    RecordingNews& news = Load({Entry("old", "Priority: 10"), Entry("a"), Entry("b"), Entry("c", "Priority: 0.5")});
    // "old" has by far the highest priority, yet being opened puts it behind the three new ones.
    // Among those, c wins with 0.5, which is more than any bonus for the order.
    news.RecordNewsInstanceOpened("old");
    // The bonus of the configuration's order decides between a and b.
    EXPECT_THAT(Ids(NewsInstancesPreviewsController::Sorted(news.NewsInstances())), ElementsAre("c", "a", "b", "old"));
    // Setting the priority to 0 also removes the bonus, so only the opened state and the service's
    // order are left. With c opened too, the new pair keeps a, b and the opened pair keeps old, c.
    for (const Ref<NewsInstance>& instance : news.NewsInstances()) instance->SetPriority(0);
    news.RecordNewsInstanceOpened("c");
    EXPECT_THAT(Ids(NewsInstancesPreviewsController::Sorted(news.NewsInstances())), ElementsAre("a", "b", "old", "c"));
}

TEST_F(NewsTest, TheListShowsAFewAndEachLoadMoreAddsItsCount) {
    std::vector<std::string> seven;
    for (int i = 0; i < 7; ++i) seven.push_back(Entry(fmt::format("n{}", i)));
    Load(seven);
    AddContent("News/Entry", "components: [!NewsInstancePreviewButtonController {}]");
    // The new entries are placed under the same object that holds the More button, so the button's
    // position among its siblings can be checked as well.
    Define(
        "List", "!BaseWindowController {}", "",
        R"({name: Entries, components: [!NewsInstancesPreviewsController {LoadMoreButton: "#More", NewsPreviewsInstancer: {Template: News/Entry, ParentTransform: "#Entries"}}], children: [{name: More, components: [!Graphic {}, !Button {}]}]})");
    const Ref<WindowDetail> window = Open("List");
    SceneObject& list = *window->RootObject()->Find("Entries");
    auto& previews = *list.GetComponent<NewsInstancesPreviewsController>();
    Button& more = *list.Find("More")->GetComponent<Button>();
    EXPECT_EQ(previews.ShownCount(), 3);
    EXPECT_TRUE(more.Owner().ActiveSelf());
    // With three entries shown, index 3 means the button stands behind them, at the end of the
    // list.
    EXPECT_EQ(more.Owner().SiblingIndex(), 3);
    more.ClickedSignal.Dispatch();
    EXPECT_EQ(previews.ShownCount(), 6);
    more.ClickedSignal.Dispatch();
    // Seven entries are shown as 3, then 6, then 7: the last step adds only what is left, and the
    // button disappears because nothing more can be loaded.
    EXPECT_EQ(previews.ShownCount(), 7);
    EXPECT_FALSE(more.Owner().ActiveSelf());
}

TEST_F(NewsTest, ADirectActionNewsRunsEveryDirectActionAndReportsWhetherAnySucceeded) {
    RecordingNews& news = Load({Entry("gift",
                                      "IsDirectAction: true, Components: [!CountingNewsAction {Succeeds: true}, "
                                      "!CountingNewsAction {}]"),
                                Entry("dud", "IsDirectAction: true, Components: [!CountingNewsAction {}]")});
    SceneObject& entry = Spawn("components: [!Button {}, !NewsInstancePreviewButtonController {Button: '#'}]");
    auto& preview = *entry.GetComponent<NewsInstancePreviewButtonController>();
    // One preview is used for both news in turn. A click must act only for the news set last;
    // otherwise the gift's actions would run a second time and their counts would be 2.
    for (const Ref<NewsInstance>& instance : news.NewsInstances()) {
        preview.InitializeState(true, instance);
        entry.GetComponent<Button>()->ClickedSignal.Dispatch();
    }
    // The first success does not stop the second action; nothing opens a window.
    for (const Ref<ANewsComponent>& component : news.NewsInstances()[0]->Components())
        EXPECT_EQ(Cast<CountingNewsAction>(component.Get())->Runs, 1);
    // The gift reports true though its second action fails, since one success is enough. The dud
    // reports false, but it is reported all the same.
    EXPECT_THAT(news.Interactions, ElementsAre("gift newsWindow true", "dud newsWindow false"));
    EXPECT_TRUE(news.NewsInstances()[0]->HasBeenOpened());
    EXPECT_EQ(Windows().GetTopWindow(), nullptr);
}

TEST_F(NewsTest, TheDetailWindowMarksItsNewsOpenedAndReportsOnlyItsOwnOpeningsAction) {
    // The target window Nowhere is not defined, and it need not be: the expression is never run
    // here, and the action's signal is sent by hand instead.
    RecordingNews& news = Load({Entry("link", "ControlExpression: 'OpenWindow*Nowhere'"), Entry("quiet")});
    const Ref<NewsInstance> link = news.NewsInstances()[0];
    Ref<WindowDetail> window = news.OpenNewsDetailWindow(link, "newsWindow", false);
    Await(window->WaitForOpened());
    EXPECT_TRUE(link->HasBeenOpened());
    link->ActionInvoked.Dispatch();  // As an action component reports a completed action.
    Windows().CloseWindow(*window);
    Await(window->WaitForClosed());

    // The same controller, if kept, must not carry the first news's action over to the second.
    window = news.OpenNewsDetailWindow(news.NewsInstances()[1], "taskQueuePopup", true);
    Await(window->WaitForOpened());
    Windows().CloseWindow(*window);
    Await(window->WaitForClosed());
    // The third argument of the opening call is not the reported action: "quiet" was opened with
    // true and still reports false. The link's action came after its window had opened, so the
    // report cannot be made at the opening.
    EXPECT_THAT(news.Interactions, ElementsAre("link newsWindow true", "quiet taskQueuePopup false"));
    EXPECT_EQ(news.GetNumberOfNewNews(), 0);
}

TEST_F(NewsTest, AnImageOnlyNewsWithoutItsOwnWindowSaysSoAndOpensInTheRegularOne) {
    RecordingNews& news =
        Load({Entry("poster", "Components: [!NewsImageOnlyWindowComponent {ImageURL: 'https://example.org/a.png'}]")});
    // The fixture's configuration names only the regular window, so the request for an image-only
    // window has nothing to open and falls back.
    const Ref<WindowDetail> window = news.OpenNewsDetailWindow(news.NewsInstances()[0], "newsWindow", false);
    ASSERT_TRUE(window);
    Await(window->WaitForOpened());
    EXPECT_TRUE(Windows().IsWindowOpened(*Definition("Detail")));
    EXPECT_THAT(TakeErrors(),
                ElementsAre("[NewsManager] Image only window definition is null, opening as regular window"));
}

TEST_F(NewsTest, ADetailWindowOpenedWithoutANewsClosesAtOnceAndReportsNothing) {
    RecordingNews& news = Load({Entry("quiet")});
    // Two ways to lack a news: no context at all, and a context that was created but never given a
    // news. The controller has to handle both.
    for (const Ref<Object>& context : {Ref<Object>(), Ref<Object>(New<NewsDetailWindowContext>())}) {
        Windows().OpenWindow(Definition("Detail"), nullptr, context);
        RunFrames(5);
        EXPECT_EQ(Windows().GetTopWindow(), nullptr);
    }
    EXPECT_TRUE(news.Interactions.empty());
    EXPECT_FALSE(news.NewsInstances()[0]->HasBeenOpened());
}

TEST_F(NewsTest, TheControlButtonRecordsTheActionOnlyWhenTheLinkOpened) {
    // Action serves both as the parent that is shown or hidden and as the button itself.
    Define("Linked",
           "!NewsDetailPopupWindowController {NewsView: '#View', ControlButtonParent: '#Action', ControlButton: "
           "'#Action'}",
           "",
           "{name: View, components: [!NewsInstanceView {}]}, {name: Action, components: [!Graphic {}, !Button {}]}");
    AddContent("News/Config",
               "!NewsConfig {WindowDefinition: Linked, News: [{ID: web, ControlExpression: "
               "'OpenWebLink*https://example.org/news'}]}");
    Start();
    AddService<LocalTimerManager>();
    // The expression of the entry needs a handler that knows OpenWebLink. Load adds no such
    // service, so the set-up is written out here.
    AddService<ControlExpressionsManager>("{ExpressionHandlers: [!OpenWebLinkControlExpressionsHandler {}]}");
    RecordingNews& news = AddService<RecordingNews>("{Config: News/Config, NewsData: Saves/News}");
    const Ref<WindowDetail> window = news.OpenNewsDetailWindow(news.NewsInstances()[0], "newsWindow", false);
    Await(window->WaitForOpened());
    // Opening the window marks the news as opened, but not its action as completed; the two are
    // recorded separately.
    EXPECT_FALSE(news.HasNewsActionCompleted("web"));
    window->RootObject()->Find("Action")->GetComponent<Button>()->ClickedSignal.Dispatch();
    EXPECT_TRUE(news.HasNewsActionCompleted("web"));
    Windows().CloseWindow(*window);
    Await(window->WaitForClosed());
    EXPECT_THAT(news.Interactions, ElementsAre("web newsWindow true"));
}

// The service itself reports each interaction with its id, whether the action ran, and where it happened.
TEST_F(NewsTest, AnInteractionIsReportedWithItsIdActionAndLocationAndAnUnknownExpressionChangesNothing) {
    const Ref<RecordedAnalytics> platform = New<RecordedAnalytics>();
    // Everything but this event and its three parameters is dropped, so the lines compared at the
    // end do not depend on other reports.
    platform->KeepsEvent = [](const std::string& name) { return name == "news_interaction"; };
    platform->KeepsParameter = [](const std::string& name) {
        return name == "news_id" || name == "action_invoked" || name == "location";
    };
    const auto installed = platform->Install();
    AddContent("News/Config",
               "!NewsConfig {WindowDefinition: Detail, News: [{ID: odd, ControlExpression: 'Nowhere*x'}]}");
    Start();
    LoadTemplate(RecordedAnalytics::SERVICE_TEMPLATE);
    AddService<LocalTimerManager>();
    AddService<ControlExpressionsManager>("{ExpressionHandlers: [!OpenWebLinkControlExpressionsHandler {}]}");
    // The plain service is used on purpose, because RecordingNews overrides LogNewsInteraction and
    // nothing would reach the analytics.
    NewsManager& news = AddService<NewsManager>("{Config: News/Config, NewsData: Saves/News}");
    NewsInstance& odd = *news.NewsInstances()[0];
    int actions = 0;
    odd.ActionInvoked.AddListener(Self(), [&] { ++actions; });
    auto& control = *odd.TryGetComponentOfType<ControlExpressionNewsComponent>();
    // The only handler registered knows web links, so "Nowhere" is refused. A refused action
    // returns false, does not ask for the window to close, records no completion and sends no
    // signal.
    EXPECT_FALSE(control.InvokeAction(odd));
    EXPECT_FALSE(control.ShouldCloseWindowOnInvoke());
    EXPECT_THAT(TakeErrors(), ElementsAre("Invalid control expression"));
    EXPECT_FALSE(news.HasNewsActionCompleted("odd"));
    EXPECT_EQ(actions, 0);
    // The listener refers to a local counter, and the news may outlive this body, so it is removed
    // first.
    odd.ActionInvoked.RemoveAllListeners();

    news.LogNewsInteraction("odd", "newsWindow", true);
    news.LogNewsInteraction("odd", "taskQueuePopup", false);
    RunFrames(2);
    // Analytics receives the bool as 1 or 0, and the action comes before the location, unlike in
    // the strings of RecordingNews.
    EXPECT_THAT(platform->Lines, ElementsAre("news_interaction news_id=odd action_invoked=1 location=newsWindow",
                                             "news_interaction news_id=odd action_invoked=0 location=taskQueuePopup"));
}

// The news's own display of its action lies inside the news view; the window it belongs to hears of the close
// only through the view event that the display sends up.
TEST_F(NewsTest, AnActionDisplayThatOpensAnotherWindowClosesItsDetailWindowAndReportsTheAction) {
    Define("Notice", "!BaseWindowController {}");
    // Link lies below View and is listed among the view's displays, so the window controller has
    // no direct reference to the button.
    Define("Linked", "!NewsDetailPopupWindowController {NewsView: '#View'}", "",
           "{name: View, components: [!NewsInstanceView {Displays: ['#Link']}], children: [{name: Link, components: "
           "[!Graphic {}, !Button {}, !ControlExpressionNewsComponentDisplay {Button: '#'}]}]}");
    AddContent("News/Config",
               "!NewsConfig {WindowDefinition: Linked, News: [{ID: shop, ControlExpression: 'OpenWindow*Notice'}]}");
    Start();
    AddService<LocalTimerManager>();
    AddService<ControlExpressionsManager>("{ExpressionHandlers: [!OpenWindowControlExpressionsHandler {}]}");
    RecordingNews& news = AddService<RecordingNews>("{Config: News/Config, NewsData: Saves/News}");
    const Ref<WindowDetail> window = news.OpenNewsDetailWindow(news.NewsInstances()[0], "newsWindow", false);
    Await(window->WaitForOpened());

    window->RootObject()->Find("View/Link")->GetComponent<Button>()->ClickedSignal.Dispatch();
    // Nothing in the test closes the window, so this wait ends only if the click on the display
    // has led to the close.
    Await(window->WaitForClosed());
    RunFrames(2);
    EXPECT_TRUE(Windows().IsWindowOpened(*Definition("Notice")));
    EXPECT_FALSE(Windows().IsWindowOpened(*Definition("Linked")));
    EXPECT_THAT(news.Interactions, ElementsAre("shop newsWindow true"));
}

TEST_F(NewsTest, AComponentDisplayOfOneKindShowsThatKindAndRefusesTheRest) {
    RecordingNews& news = Load({Entry("web", "ControlExpression: 'OpenWebLink*https://example.org/news'")});
    const Ref<NewsInstance> instance = news.NewsInstances()[0];
    // The entry's own expression is the last component, which makes back() the right one.
    ANewsComponent& control = *instance->Components().back();
    const Ref<NewsImageOnlyWindowComponent> picture = New<NewsImageOnlyWindowComponent>("https://example.org/news.png");

    // Held by the general base type, as a view would hold a mixed list of displays; the kind is
    // then checked while running and not by the compiler.
    ANewsComponentDisplay<>& display =
        SceneObject::Create("Display").AddComponent<ControlExpressionNewsComponentDisplay>();
    EXPECT_TRUE(display.CanDisplayComponent(control));
    EXPECT_FALSE(display.CanDisplayComponent(*picture));

    display.DisplayComponent(control, instance);
    auto& typed = static_cast<ANewsComponentDisplay<ControlExpressionNewsComponent>&>(display);
    EXPECT_EQ(typed.ActiveComponent(), &control);
    EXPECT_EQ(typed.NewsInstance(), instance);

    // The refusal is logged as an error, and the display keeps its earlier component instead of
    // becoming empty.
    display.DisplayComponent(*picture, instance);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Cannot display news component")));
    EXPECT_EQ(typed.ActiveComponent(), &control) << "a component of another kind leaves the display as it was";
}

class NewsVideoTest : public NewsTest, public LoopbackServer {};

TEST_F(NewsVideoTest, AViewPlaysTheVideoOfItsNewsAndMarksItOnceItPlays) {
    RecordingNews& news = Load({Entry("video", "VideoUrl: '" + url + "'"), Entry("still")});
    SceneObject& view = Spawn(R"(components: [!NewsInstanceView {ShowVideoIfPossible: true, VideoPlayer: "#Video",
        IsVideoNewsToggle: "#"}, !ToggleObject {OnObject: "#Badge"}]
children: [{name: Video, components: [!RectTransform {}, !VideoPlayer {}]}, {name: Badge, active: false}])");
    auto& shows = *view.GetComponent<NewsInstanceView>();
    const auto& playing = *view.GetComponent<AToggleableBehaviour>();
    const VideoPlayer& player = *view.Find("Video")->GetComponent<VideoPlayer>();

    // Choosing the news only begins the loading. The toggle must wait until the video really
    // plays, so it is still off right afterwards.
    shows.SetNewsInstance(news.NewsInstances()[0]);
    EXPECT_FALSE(playing.State()) << "not before its first picture";
    // The clip is read from the source tree and the result is dereferenced directly, so the file
    // has to exist there.
    const std::string clip = *Files::Read(BuildInfo::SourceDirectory() / "content/News/Video/Battle.webm");
    Serve(*this, [&] { return playing.State(); }, Answer(200, clip));
    EXPECT_TRUE(player.IsPlaying());

    // The second news has no video, so the same view must both stop the player and turn the mark
    // off.
    shows.SetNewsInstance(news.NewsInstances()[1]);
    EXPECT_FALSE(playing.State());
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(NewsTest, ThePopupTaskOpensEachUnopenedPopupOnceAndStopsWhenCancelled) {
    RecordingNews& news = Load({
        Entry("first", "IsPopup: true"),
        Entry("plain"),
        Entry("second",
              "IsPopup: true, Components: [!NewsReminderComponent {IsPeriodicReminder: true, "
              "ReminderCycle: 0}]"),
    });
    const Ref<TryOpenNewsPopupTask> task = New<TryOpenNewsPopupTask>();
    CancellationSource cancel;
    const Task<> run = task->Execute(cancel.Token());
    // A few frames are enough for the task to open the first popup. It then waits for that window
    // to close before it goes on.
    RunFrames(3);
    ASSERT_TRUE(Windows().IsWindowOpened(*Definition("Detail")));
    Windows().CloseWindow("Detail");
    RunFrames(90);
    Windows().CloseWindow("Detail");
    // After the second close no unopened popup is left, and the task ends by itself. The reminder
    // cycle of 0 must not make "second" new again, or it would be opened once more.
    RunFrames(90);
    EXPECT_TRUE(run.IsDone());
    EXPECT_THAT(news.Interactions, ElementsAre("first taskQueuePopup false", "second taskQueuePopup false"));

    // A second run after a cancel opens nothing, though the second popup is still unopened.
    news.ClearHistory();
    cancel.Cancel();
    // The token is already cancelled when the task starts. It has to finish at once instead of
    // waiting for a window.
    const Task<> cancelled = task->Execute(cancel.Token());
    RunFrames(3);
    EXPECT_TRUE(cancelled.IsDone());
    EXPECT_FALSE(Windows().IsWindowOpened(*Definition("Detail")));
}

}  // namespace
}  // namespace Korrin
