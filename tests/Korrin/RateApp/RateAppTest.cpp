/*
 * Drives the rate-app flow from showing the window to recording the answer, on a virtual clock.
 * The fixture builds a star window, the saved flags and a 60-second cooldown, then starts the
 * timer and rating services on top of them. Tests either complete the flow directly on the manager
 * or click the window's buttons, then check the flags, the opened addresses, the events and
 * whether another showing is allowed. Both a showing and a completion start the cooldown, so tests
 * that ask again have to let it pass first.
 */
#include "Korrin/RateApp/RateAppManager.h"

#include "Engine/Device/Device.h"
#include "Engine/Time/Clock.h"
#include "Engine/UI/Button.h"
#include "Korrin/Data/Variables/Variables.h"
#include "Korrin/RateApp/RateAppViews.h"
#include "Korrin/Timer/LocalTimerManager.h"
#include "Korrin/View/Windows/WindowTest.h"

namespace Korrin {
namespace {

class RateAppTest : public WindowTest {
protected:
    // The flag goes into the config as ShowRatingWhenRatingWasFilteredOut. The services come last
    // because their settings name the window and variables defined above them.
    explicit RateAppTest(bool askAgainAfterLowRating = false) {
        // With a virtual clock the cooldown passes by Clock::Skip instead of by waiting.
        Clock::UseVirtual(DateTime(2031, 3, 10, 12, 0, 0));
        Define("Rate",
               "!BaseWindowController {}, !WindowRateAppStarsController {ConfirmButton: '#Rate', DeclineButtons: "
               "['#Later'], Stars: ['#S1', '#S2', '#S3']}",
               "PreloadSetting: LoadAndStore",
               "{name: Rate, components: [!Graphic {}, !Button {}]}, {name: Later, components: [!Graphic {}, !Button "
               "{}]}, " +
                   Star("S1") + ", " + Star("S2") + ", " + Star("S3"));
        AddContent("Rating/Shown", "!IntVariable {}");
        AddContent("Rating/Rated", "!BoolVariable {}");
        AddContent("Rating/Sent", "!BoolVariable {}");
        AddContent("Rating/Config",
                   fmt::format("!RateAppConfig {{PopupCooldown: 60, ShowRatingWhenRatingWasFilteredOut: {}}}",
                               askAgainAfterLowRating));
        Start();
        AddService<LocalTimerManager>();
        AddService<RateAppManager>(
            "{RateAppWindowDefinition: Rate, RateAppConfig: Rating/Config, NumTimesRateAppShownVariable: Rating/Shown, "
            "UserRatedAppVariable: Rating/Rated, UserSentToRateOnStoreVariable: Rating/Sent}");
        // Collects the addresses that the game asks the device to open, so a visit to the store
        // shows up as an entry in the list.
        Device::UrlOpenedSignal().AddListener(Self(), [this](const std::string& url) { opened.push_back(url); });
    }

    static std::string Star(const std::string& name) {
        return "{name: " + name + ", components: [!Graphic {}, !Button {}, !RateStarController {Button: '#'}]}";
    }

    // The cast reaches members of the concrete manager. The service is looked up on each call, so
    // the helper still works after a test has replaced it.
    static RateAppManager& Rating() { return *Cast<RateAppManager>(AGame::Service<IRateAppManager>().Get()); }
    // Neither lookup is checked: the name has to exist in the window and carry a Button, or a null
    // pointer is dereferenced.
    static Button& ButtonIn(WindowDetail& window, const char* name) {
        return *window.RootObject()->Find(name)->GetComponent<Button>();
    }
    // One second more than the configured 60; the frames then let the running services take notice
    // of the skipped time.
    void PassCooldown() {
        Clock::Skip(TimeSpan::FromSeconds(61));
        RunFrames(12);
    }

    std::vector<std::string> opened;
};

TEST_F(RateAppTest, ARatingAtTheMinimumGoesToTheStoreAndAnyRatingEndsTheAsking) {
    struct Case {
        // Empty means that no rating was given, which differs from 0, a confirmation without a
        // star. Failure messages print it as -1.
        std::optional<int> Rating;
        bool Rated, SentToStore, ReadyAfterwards;
    };
    const std::vector<Case> cases = {
        {5, true, true, false},
        {4, true, false, false},
        {0, true, false, false},  // Confirming without a star.
        {std::nullopt, false, false, true},
    };
    for (const Case& test : cases) {
        // Clears the flags left by the previous case; the wait that follows ends the cooldown
        // which that case's completion started.
        Rating().ResetState();
        PassCooldown();
        opened.clear();
        int continued = 0;
        Rating().CompleteRateFlow(test.Rating, [&] { ++continued; });
        EXPECT_EQ(Rating().UserRatedApp(), test.Rated) << test.Rating.value_or(-1);
        EXPECT_EQ(Rating().UserSentToRateOnStore(), test.SentToStore) << test.Rating.value_or(-1);
        EXPECT_EQ(opened.size(), test.SentToStore ? 1u : 0u) << test.Rating.value_or(-1);
        // The continuation runs once whatever the rating, including none.
        EXPECT_EQ(continued, 1);
        EXPECT_FALSE(Rating().IsReadyToShow()) << "the completion restarts the cooldown";
        // With the cooldown out of the way, readiness depends on the flags alone: 5, 4 and 0 have
        // ended the asking, and no rating has not.
        PassCooldown();
        EXPECT_EQ(Rating().IsReadyToShow(), test.ReadyAfterwards) << test.Rating.value_or(-1);
    }
    // The list is cleared for each case, so this looks at the last one, the completion without a
    // rating.
    EXPECT_THAT(opened, testing::IsEmpty());
    EXPECT_TRUE(Rating().GetDependencies().Contains(TypeOf<ITimerManager>())) << "the cooldown is the timers'";
}

TEST_F(RateAppTest, AShowingIsCountedAndAManualStoreLinkTakesThePlaceOfTheStoreAddress) {
    int shown = 0;
    AGame::GlobalEventAggregator().Register(Self(), [&](const EventRateAppShown&) { ++shown; });
    Rating().PrepareRateFlow();
    EXPECT_EQ(Rating().NumTimesRateAppShown(), 1);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(NumTimesRateAppShownCondition().TryGetValue() == std::optional(1));

    Rating().OpenManualRating();
    EXPECT_THAT(opened, testing::ElementsAre(testing::StartsWith("market://details?id=")));
    EXPECT_FALSE(Rating().UserRatedApp() || Rating().UserSentToRateOnStore()) << "a manual rating changes nothing";

    AddContent("Rating/Link", "!SimpleExternalLink {DefaultLink: 'https://store.example/lanternkeep'}");
    // The manual link is part of the service's settings, so the service is rebuilt to receive it.
    // The old one is destroyed and a frame is run before its successor is added.
    Cast<Component>(AGame::Service<IRateAppManager>().Get())->Owner().Destroy();
    RunFrames();
    AddService<RateAppManager>(
        "{RateAppWindowDefinition: Rate, RateAppConfig: Rating/Config, NumTimesRateAppShownVariable: Rating/Shown, "
        "UserRatedAppVariable: Rating/Rated, UserSentToRateOnStoreVariable: Rating/Sent, ManualStoreLink: "
        "Rating/Link}");
    // Drops the market address recorded by the manual rating above, so that the link has to be the
    // single entry.
    opened.clear();
    Rating().CompleteRateFlow(5);
    EXPECT_THAT(opened, testing::ElementsAre("https://store.example/lanternkeep"));
}

TEST_F(RateAppTest, TheConditionsWithoutTheServiceSaySoAndDoNotHold) {
    Cast<Component>(AGame::Service<IRateAppManager>().Get())->Owner().Destroy();
    RunFrames();
    EXPECT_FALSE(HasRatedAppCondition().Evaluate());
    EXPECT_FALSE(NumTimesRateAppShownCondition().Evaluate());
    // Exactly one error from each condition, in the order of evaluation, so a missing service is
    // distinguishable from a plain "no".
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(
                    "Could not evaluate condition of type HasRatedAppCondition - IRateAppManager service not found",
                    "Could not evaluate condition of type NumTimesRateAppShownCondition - IRateAppManager service not "
                    "found"));
}

// Repeats the fixture with the one setting that lets a rating below the minimum be asked for
// again.
class AskAgainRateAppTest : public RateAppTest {
protected:
    AskAgainRateAppTest() : RateAppTest(true) {}
};

TEST_F(AskAgainRateAppTest, ALowRatingIsAskedAgainOnlyWhenSoAuthored) {
    // 4 is below the minimum, so after the cooldown the question may return; the 5 that follows
    // ends it even with this setting.
    Rating().CompleteRateFlow(4);
    PassCooldown();
    EXPECT_TRUE(Rating().IsReadyToShow());
    Rating().CompleteRateFlow(5);
    PassCooldown();
    EXPECT_FALSE(Rating().IsReadyToShow());
}

TEST_F(RateAppTest, TheStarsCloseTheWindowWithTheRatingAndADeclineWithNone) {
    Ref<WindowDetail> window;
    ASSERT_TRUE(Rating().TryShowRateAppWindow(window));
    EXPECT_FALSE(Rating().TryShowRateAppWindow()) << "the showing starts the cooldown";
    Await(window->WaitForOpened());
    // The window is kept, so that its buttons outlive the closing.
    Button& first = ButtonIn(*window, "S1");
    int ownListener = 0;
    first.ClickedSignal.AddListener(Self(), [&] { ++ownListener; });
    // Taken before the clicks, so the wait is already in place when the confirmation closes the
    // window.
    Task<WindowReturnData> closed = window->WaitForClosed();
    // The star only selects; the Rate button confirms. S2 is the second of three stars, hence a
    // rating of 2.
    ButtonIn(*window, "S2").ClickedSignal.Dispatch();
    ButtonIn(*window, "Rate").ClickedSignal.Dispatch();
    WindowReturnData answer = Await(closed);
    EXPECT_EQ(answer.TryCastResult<RateAppWindowResult>()->Rating, 2);
    EXPECT_TRUE(Rating().UserRatedApp());

    // Hiding took off what the view added, and left the other listener of the same button.
    first.ClickedSignal.Dispatch();
    EXPECT_EQ(ownListener, 1);

    // A decline completes no flow: no result is reported and no new cooldown starts.
    int results = 0;
    AGame::GlobalEventAggregator().Register(Self(), [&](const EventRateAppResult&) { ++results; });
    Rating().ResetState();
    PassCooldown();
    ASSERT_TRUE(Rating().TryShowRateAppWindow(window));
    Await(window->WaitForOpened());
    // Puts the decline 30 seconds into the 60-second cooldown that the showing started, so the two
    // possible cooldowns can be told apart below.
    Clock::Skip(TimeSpan::FromSeconds(30));
    RunFrames(12);
    closed = window->WaitForClosed();
    // A star is picked before declining to show that the selection is dropped: the result exists
    // but holds no rating.
    ButtonIn(*window, "S3").ClickedSignal.Dispatch();
    ButtonIn(*window, "Later").ClickedSignal.Dispatch();
    answer = Await(closed);
    ASSERT_TRUE(answer.TryCastResult<RateAppWindowResult>());
    EXPECT_FALSE(answer.TryCastResult<RateAppWindowResult>()->HasRated());
    EXPECT_FALSE(Rating().UserRatedApp());
    EXPECT_THAT(opened, testing::IsEmpty());
    EXPECT_EQ(results, 0);
    EXPECT_FALSE(Rating().IsReadyToShow()) << "the cooldown of the showing still runs";
    // 30 + 31 = 61 seconds since the showing, so its cooldown is over. One started by the decline
    // would still have 29 seconds to run.
    Clock::Skip(TimeSpan::FromSeconds(31));
    RunFrames(12);
    EXPECT_TRUE(Rating().IsReadyToShow()) << "and the decline started none of its own";
}

// The plain choice passes no rating: it records nothing and opens no store, and its listeners decide what follows.
TEST_F(RateAppTest, ThePlainChoiceCompletesWithoutARatingAndItsDeclineOnlyPostpones) {
    // The "~" is a null entry in the list of decline buttons; the controller has to pass over it
    // and still connect Later.
    Define("Simple",
           "!BaseWindowController {}, !RateAppSimpleController {ConfirmButton: '#Rate', DeclineButtons: [~, '#Later']}",
           "PreloadSetting: LoadAndStore",
           "{name: Rate, components: [!Graphic {}, !Button {}]}, {name: Later, components: [!Graphic {}, !Button {}]}");
    std::vector<std::optional<int>> results;
    AGame::GlobalEventAggregator().Register(
        Self(), [&](const EventRateAppResult& result) { results.push_back(result.Rating); });
    // Opened directly rather than through the manager, so no showing is recorded and no cooldown
    // starts. The readiness check after the decline relies on that.
    const Ref<WindowDetail> window = Open("Simple");
    auto* simple = window->RootObject()->GetComponent<RateAppSimpleController>();
    int completed = 0, postponed = 0;
    simple->RatingCompleted.AddListener(Self(), [&] { ++completed; });
    simple->RatingPostponed.AddListener(Self(), [&] { ++postponed; });

    ButtonIn(*window, "Later").ClickedSignal.Dispatch();
    ButtonIn(*window, "Later").ClickedSignal.Dispatch();
    EXPECT_EQ(postponed, 1) << "a decline is handled once";
    EXPECT_THAT(results, testing::IsEmpty());
    EXPECT_TRUE(Rating().IsReadyToShow()) << "a decline starts no cooldown";

    ButtonIn(*window, "Rate").ClickedSignal.Dispatch();
    EXPECT_EQ(completed, 1);
    // The event is sent even without a rating, and carries an empty value instead of a number.
    EXPECT_THAT(results, testing::ElementsAre(std::nullopt));
    EXPECT_FALSE(Rating().UserRatedApp() || Rating().UserSentToRateOnStore());
    EXPECT_THAT(opened, testing::IsEmpty());
    EXPECT_FALSE(Rating().IsReadyToShow()) << "the completion restarts the cooldown";
    // The window is still open after both choices, so the test closes it itself.
    Windows().CloseWindowImmediately(*window);
}

TEST_F(RateAppTest, TheAwaitedShowingEndsAsTheWindowClosesAndAtOnceWhenItMayNotShow) {
    // The call opens the window before it returns its task, which is why the window can be checked
    // without running a frame.
    Task<bool> shown = Rating().TryShowRateAppWindowAsync();
    ASSERT_EQ(Windows().OpenedWindows().size(), 1u);
    const Ref<WindowDetail> window = Windows().OpenedWindows().front();
    Await(window->WaitForOpened());
    EXPECT_FALSE(shown.IsDone());
    ButtonIn(*window, "Later").ClickedSignal.Dispatch();
    // True reports that the window was shown, not that the player rated: here the answer was
    // Later.
    EXPECT_TRUE(Await(shown));

    // A refusal returns a task that is already complete, so a caller that awaits it is not held
    // up.
    const Task<bool> refused = Rating().TryShowRateAppWindowAsync();
    EXPECT_TRUE(refused.IsDone()) << "the cooldown of the first showing runs";
    EXPECT_FALSE(refused.Result());
}

TEST_F(RateAppTest, TheStoreButtonOpensTheListingAndRecordsNothing) {
    // The button is given no settings and needs none, since the rating service is already
    // registered. Its click takes the manual path, which neither counts as a showing nor touches
    // the flags.
    SceneObject& store = Spawn("components: [!Graphic {}, !Button {}, !ManualRateAppButton {}]");
    store.GetComponent<Button>()->ClickedSignal.Dispatch();
    EXPECT_THAT(opened, testing::ElementsAre(testing::StartsWith("market://details?id=")));
    EXPECT_FALSE(Rating().UserRatedApp() || Rating().UserSentToRateOnStore());
    EXPECT_EQ(Rating().NumTimesRateAppShown(), 0);
}

}  // namespace
}  // namespace Korrin
