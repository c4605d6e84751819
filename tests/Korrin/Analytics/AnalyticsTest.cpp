/*
 * Runs the analytics stack from its callers down to a platform that merely records: an event
 * logged through IAnalytics waits in the manager until frames run, then passes through a multi
 * back end to the platform implementation and ends as a line of text in Platform->Lines. A test
 * therefore logs, runs frames and compares the lines, while calls made straight on a back end show
 * at once. The fixture installs the platform in its constructor, and Start, which loads the
 * components, has to come after any change to how that platform answers. Crash keys, engagement
 * time and session counting are tested beside it.
 */
#include "Engine/Application/Application.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Time/Clock.h"
#include "Korrin/Analytics/AAnalyticsModule.h"
#include "Korrin/Analytics/AnalyticsImplementations.h"
#include "Korrin/Analytics/BaseAnalyticsManager.h"
#include "Korrin/Analytics/EngagementTime.h"
#include "Korrin/Analytics/SessionsCounterHandler.h"
#include "Korrin/Analytics/UniversalCrashAnalytics.h"
#include "Korrin/AppPlatform/AppPlatformCoreManager.h"
#include "Korrin/Conditions/Conditions.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/RateApp/RateAppManager.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// One object plays both platform interfaces, so Status and Throws steer start-up while Lines shows
// what arrived. An event becomes its name followed by its parameters, as in "first a=5 b=2.5"; a
// user property is joined by a colon, as in "coins:70", which keeps the two apart in one list.
struct RecordingPlatform : IAppPlatform, IAppPlatformAnalytics {
    Task<DependencyStatus> CheckAndFixDependencies() override {
        // This is a plain function and not a coroutine, so the exception leaves the call itself,
        // before there is a task to await.
        if (Throws) throw Exception("no platform here");
        return FromResult(Status);
    }
    void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) override {
        Lines.push_back(eventName);
        for (const auto& parameter : parameters)
            Lines.back() += fmt::format(" {}={}", parameter.ParameterName, parameter.ValueText());
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        Lines.push_back(name + ":" + value);
    }
    // User ids and consent leave no line, so they cannot disturb the exact lists that the tests
    // compare.
    void SetUserId(const std::string&) override {}
    void SetConsent(bool) override {}

    DependencyStatus Status = DependencyStatus::Available;
    bool Throws = false;
    std::vector<std::string> Lines;
};

struct DoorOpened {};

class Beacon;

// Turns DoorOpened into a "door" event and, once Hear has been called, a beacon's numbers into
// "number" events. Both subscriptions go through the base class's helpers, and the tests rely on
// that base to undo them when the module is destroyed.
class DoorAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(DoorAnalyticsModule);

public:
    void Hear(Beacon& beacon);

private:
    void RegisterListeners() override { RegisterEventHandler(&DoorAnalyticsModule::OnOpened); }
    void OnOpened(const DoorOpened&) { LogEvent("door"); }
    void OnNumber(int number) { LogEvent("number").Param(Param("n", number)); }
};

// Measures by Clock, which a test can move with Clock::Skip, and treats the user as eligible
// throughout. Its record is a fresh object per tracker, so nothing carries over between tests.
// OnApplicationPause is made public so that a test can report a resume without a pause.
class WallClockTracker final : public AEngagementTimeTracker {
    REFLECTED(WallClockTracker);

public:
    using AEngagementTimeTracker::OnApplicationPause;
    // Gives the committed seconds; a stretch still running is not in it until a save adds it.
    int64_t Recorded() const { return _data->RecordedTimeSeconds(); }

private:
    bool IsUserEligibleForTracking() const override { return true; }
    int64_t GetCurrentTimestamp() const override { return Clock::UtcNow().ToUnixSeconds(); }
    IEngagementTimeSO* Data() const override { return _data.Get(); }

    Ref<EngagementTimeSO> _data = New<EngagementTimeSO>();
};

/// A manager of the game's own kind, which hears doors and a beacon's numbers.
class ListeningAnalyticsManager final : public BaseAnalyticsManager {
    REFLECTED(ListeningAnalyticsManager);

public:
    // Makes one subscription of each kind, global event and signal. The signal's is tied to
    // `owner`, which may be destroyed before or after the manager.
    void Listen(Object& owner, Signal<int>& numbers) {
        RegisterEventHandler(&ListeningAnalyticsManager::OnOpened);
        RegisterSignalListener(owner, numbers, &ListeningAnalyticsManager::OnNumber);
    }
    std::vector<std::string> Heard;

private:
    void OnOpened(const DoorOpened&) { Heard.push_back("door"); }
    void OnNumber(int number) { Heard.push_back(std::to_string(number)); }
};

class Beacon final : public Component {
    REFLECTED(Beacon);

public:
    Signal<int> Numbers;
};

REFLECT(DoorAnalyticsModule, AAnalyticsModule) {}

// Defined here and not in the class because it reads beacon.Numbers, which needs Beacon to be
// complete; up there it was just a forward declaration.
void DoorAnalyticsModule::Hear(Beacon& beacon) {
    RegisterSignalListener(beacon, beacon.Numbers, &DoorAnalyticsModule::OnNumber);
}
REFLECT(ListeningAnalyticsManager, BaseAnalyticsManager) {}
REFLECT(Beacon, Component) {}
REFLECT(WallClockTracker, AEngagementTimeTracker) {}

class AnalyticsTest : public KorrinTest {
protected:
    // Both slots get the same object, and they are filled before Start loads the components that
    // look for a platform.
    AnalyticsTest() {
        IAppPlatform::Installed() = Platform;
        IAppPlatformAnalytics::Installed() = Platform;
    }

    // Builds manager, multi back end and its two members on one object. Just the first text goes
    // through fmt::format, hence its doubled braces; the second is appended as it stands. The
    // alternative back end does not become ready here, so the platform's status decides whether
    // the service registers, and the result is empty when it does not.
    Weak<IAnalytics> Start(std::string_view manager = "BaseAnalyticsManager") {
        LoadTemplate(fmt::format(R"(
components:
  - !{} {{Implementation: !MultiAnalyticsManager "#"}})",
                                 manager) +
                     R"(
  - !MultiAnalyticsManager {Implementations: [!AltAnalyticsImplementation "#", !AppPlatformAnalyticsImplementation "#"]}
  - !AltAnalyticsImplementation {}
  - !AppPlatformAnalyticsImplementation {}
  - !AppPlatformCoreManager {})");
        return AGame::Service<IAnalytics>();
    }

    Ref<RecordingPlatform> Platform = New<RecordingPlatform>();
};

/// Writes down what the crash reporting service is told.
struct CrashReporterLog final : ICrashReporter {
    void SetCustomKey(const std::string& key, const std::string& value) override { Told.push_back(key + "=" + value); }
    void SetCollectionEnabled(bool enabled) override { Told.push_back(enabled ? "on" : "off"); }

    std::vector<std::string> Told;
};

// Each key reaches the application's own record and the service, where a later write replaces it; a service connected
// late hears what was set before it. Switching collection reaches the service only.
TEST_F(AnalyticsTest, CrashKeysReachBothReportersAndALateServiceHearsTheLatest) {
    UniversalCrashAnalytics::SetCustomKey("Screen", "Menu");
    UniversalCrashAnalytics::SetCustomKey("Screen", "Shop");
    UniversalCrashAnalytics::SetReportEnabled(true);
    const auto service = New<CrashReporterLog>();
    UniversalCrashAnalytics::SetReporter(service);
    // Screen was written twice before the service connected, so it is told of Shop and not of
    // Menu.
    EXPECT_THAT(service->Told, ElementsAre("Screen=Shop", "on"));

    UniversalCrashAnalytics::SetCustomKey("Loading", "false");
    UniversalCrashAnalytics::SetReportEnabled(false);
    EXPECT_THAT(service->Told, ElementsAre("Screen=Shop", "on", "Loading=false", "off"));
    // The keys stand in the order they were first set, not by alphabet, and rewriting Screen did
    // not move it.
    EXPECT_THAT(UniversalCrashAnalytics::CustomKeys().Keys(), ElementsAre("Screen", "Loading"));
    EXPECT_EQ(UniversalCrashAnalytics::CustomKeys().at("Screen"), "Shop");
    // The reporter is static state, so without this it could still be connected when later tests
    // run.
    UniversalCrashAnalytics::SetReporter(nullptr);
}

TEST_F(AnalyticsTest, EventsArriveInOrderWithinTheFrameAndABadOneCostsOnlyItself) {
    const Weak<IAnalytics> analytics = Start();
    // Logging from inside the conversion signal must neither lose the new event nor put it ahead
    // of its cause: "after" follows "bought".
    analytics->OnConversionEvent.AddListener(Self(), [&] { analytics->LogEvent("after"); });

    // The second parameter is a group, which is flattened into its members on the way out: "first
    // a=5 b=2.5".
    analytics->LogEvent("first").Param("a", 5).Param(AnalyticsParameter(AnalyticsParameters{{"b", 2.5}}));
    analytics->LogEvent("unfilled").Param(AnalyticsParameter());
    // A bool is not a supported parameter type. This event is dropped with one error, and those
    // queued behind it still go out.
    analytics->LogEvent("bad").Param({"flag", true});
    analytics->LogConversionEvent("bought");
    analytics->LogEvent("private").SuppressLoggingIntoPrimaryAnalyticsService();
    analytics->SetUserProperty("coins", "70");
    analytics->SetCurrentScreen("Menu", "Main");
    analytics->SetCurrentScreen("Menu", "Main");
    RunFrames();

    // The property and the screen skip the queue, so they come before "first" although they were
    // set after it. Repeating the same screen adds no line, and the suppressed event is absent.
    EXPECT_THAT(Platform->Lines, ElementsAre("coins:70", "screen_view screen_name=Menu screen_class=Main",
                                             "first a=5 b=2.5", "unfilled", "bought value=1", "after"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("parameter type not supported")));
}

TEST_F(AnalyticsTest, EventsTakeTheirParametersWholeOrOneByName) {
    const Weak<IAnalytics> analytics = Start();
    const AnalyticsParameters list{{"a", 1}, {"b", std::string("x")}};
    const AnalyticsParameter array[] = {{"c", 2.5}};
    analytics->LogEvent("int", "n", 5);
    // 2 to the power of 40 does not fit in 32 bits, so the printed 1099511627776 shows that the
    // value is not narrowed.
    analytics->LogEvent("long", "n", int64_t{1} << 40);
    analytics->LogEvent("double", "n", 0.5);
    analytics->LogEvent("string", "n", "five");
    analytics->LogEvent("list", list);
    analytics->LogEvent("array", array);
    analytics->LogEvent("built", AnalyticsParamsBuilder().AddMultiple(AnalyticsParameter{"d", 4}, array[0]), false);
    // A conversion without a value of its own gets value=1, here behind the list's parameters;
    // "priced" brings value=3, which is kept and not doubled.
    analytics->LogConversionEvent("paid", list, false);
    analytics->LogConversionEvent("priced", AnalyticsParameters{{"value", 3}});
    RunFrames();
    EXPECT_THAT(Platform->Lines,
                ElementsAre("int n=5", "long n=1099511627776", "double n=0.5", "string n=five", "list a=1 b=x",
                            "array c=2.5", "built d=4 c=2.5", "paid a=1 b=x value=1", "priced value=3"));
}

TEST_F(AnalyticsTest, AGroupGivesItsMembersToADictionaryAndALaterNameWins) {
    // The last parameter, made empty, has no value and is left out.
    const AnalyticsParameters parameters{{"a", 1}, AnalyticsParameter(AnalyticsParameters{{"b", 2}, {"a", 3}}), {}};
    // Read from left to right, a is 1, then the group sets b to 2 and a to 3, which leaves two
    // entries.
    const auto values = AnalyticsParameterExtensions::ToDictionary(parameters);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values.at("a"), AnalyticsParameter::ValueType(3));
    EXPECT_EQ(values.at("b"), AnalyticsParameter::ValueType(2));
}

// Steady logging makes no event objects: as many exist as were ever waiting at once, and each starts clean.
TEST_F(AnalyticsTest, EventObjectsAreMadeOnceAndUsedAgain) {
    Start();
    const auto manager = AGame::TryGetServiceAndCast<IAnalytics, BaseAnalyticsManager>();
    ASSERT_TRUE(manager);
    for (int frame = 0; frame < 200; ++frame) {
        // Three events wait together in a frame and are released by RunFrames before the next
        // three, so 600 events need three objects. The flag, the callback and the parameters
        // differ between them, so anything left on a reused object would show in the lines.
        manager->LogConversionEvent("hidden").Param("f", frame).SuppressLoggingIntoPrimaryAnalyticsService();
        manager->LogEvent("seen").Param("f", frame).AddCallbackOnLog({Self(), [](const AnalyticsEvent&) {}});
        manager->LogEvent("plain");
        RunFrames(1);
    }
    EXPECT_EQ(manager->CreatedEventCount(), 3u);
    ASSERT_EQ(Platform->Lines.size(), 400u) << "nothing suppressed is carried over to the next event";
    // Two lines arrive per frame, so frame 199 fills indices 398 and 399.
    EXPECT_EQ(Platform->Lines[398], "seen f=199");
    EXPECT_EQ(Platform->Lines[399], "plain");
}

TEST_F(AnalyticsTest, TheManagersOwnSubscriptionsAreUndoneWhenItIsDestroyed) {
    Start("ListeningAnalyticsManager");
    const auto manager = AGame::TryGetServiceAndCast<IAnalytics, ListeningAnalyticsManager>();
    ASSERT_TRUE(manager);
    Beacon& beacon = *Spawn("components: [!Beacon {}]").GetComponent<Beacon>();
    manager->Listen(beacon, beacon.Numbers);
    AGame::GlobalEventAggregator().Trigger(DoorOpened{});
    beacon.Numbers.Dispatch(7);
    EXPECT_THAT(manager->Heard, ElementsAre("door", "7"));
    EXPECT_FALSE(beacon.Numbers.Listener.IsEmpty());
    // Destroy takes effect as frames run, so the listener is checked after RunFrames and not
    // straight away.
    manager->Owner().Destroy();
    RunFrames();
    EXPECT_TRUE(beacon.Numbers.Listener.IsEmpty());

    // A beacon that goes first leaves nothing to undo.
    Start("ListeningAnalyticsManager");
    const auto second = AGame::TryGetServiceAndCast<IAnalytics, ListeningAnalyticsManager>();
    SceneObject& gone = Spawn("components: [!Beacon {}]");
    second->Listen(*gone.GetComponent<Beacon>(), gone.GetComponent<Beacon>()->Numbers);
    // The frames let the beacon go completely before the manager is destroyed. The manager must
    // then pass over the signal it listened to, which no longer exists; this part has no
    // expectation of its own and is passed by getting through it.
    gone.Destroy();
    RunFrames(2);
    second->Owner().Destroy();
    RunFrames();
}

TEST_F(AnalyticsTest, AnEventWithoutParametersGoesToEveryBackEndAndTheUnreadyOneSaysItDroppedIt) {
    const Weak<IAnalytics> analytics = Start();
    ASSERT_TRUE(analytics);
    AAnalyticsImplementation& backEnds = *dynamic_cast<BaseAnalyticsManager&>(*analytics).Implementation();
    backEnds.LogEvent("bare");
    EXPECT_THAT(Platform->Lines, ElementsAre("bare"));

    // Made directly, outside any scene object, so it has not been through start-up and refuses all
    // four calls, naming in its error what was dropped.
    AppPlatformAnalyticsImplementation unready;
    unready.LogEvent("early");
    unready.SetUserProperty("coins", "70");
    unready.SetUserId("u1");
    unready.SetCurrentScreen("Menu", "Main");
    const std::string dropped = "[AppPlatformAnalyticsImplementation] AppPlatform not initialized! ";
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre(dropped + "Event 'early' will not be logged", dropped + "Property 'coins' will not be logged",
                    dropped + "UserId 'u1' will not be logged", dropped + "Screen 'Menu' will not be logged"));
    EXPECT_THAT(Platform->Lines, ElementsAre("bare"));
}

TEST_F(AnalyticsTest, AMultiBackEndIsReadyAsSoonAsOneMemberIsAndFailsWithoutAny) {
    struct Case {
        const char* Members;
        AvailabilityState State;
    };
    const Case cases[] = {
        {R"([!MockAnalyticsImplementation "#", !AltAnalyticsImplementation "#"])", AvailabilityState::Initialized},
        {R"([!AltAnalyticsImplementation "#"])", AvailabilityState::Failed},
        {"[]", AvailabilityState::Failed},
    };
    for (const Case& each : cases) {
        // Both back ends are present in all cases and just the list of references changes, which
        // shows that the multi back end goes by its list and not by its neighbours.
        SceneObject& object = Spawn(fmt::format(
            "components: [!MultiAnalyticsManager {{Implementations: {}}}, !MockAnalyticsImplementation {{}}, "
            "!AltAnalyticsImplementation {{}}]",
            each.Members));
        auto& multi = *object.GetComponent<MultiAnalyticsManager>();
        Await(multi.Initialize());
        EXPECT_EQ(multi.Availability(), each.State) << each.Members;
    }
}

TEST_F(AnalyticsTest, AFailedPlatformLeavesTheServiceUnregisteredAndStartUpUnharmed) {
    Platform->Status = DependencyStatus::UnavailableUpdating;
    EXPECT_FALSE(Start());
    // The platform manager registers even though analytics does not, so callers can still ask why
    // the platform is unavailable.
    EXPECT_EQ(AGame::Service<AppPlatformCoreManager>()->GetDependencyStatus(), DependencyStatus::UnavailableUpdating);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("dependencies: UnavailableUpdating")));
}

TEST_F(AnalyticsTest, APlatformThatThrowsIsInvalidAndStillRegisters) {
    Platform->Throws = true;
    EXPECT_FALSE(Start());
    // The exception is caught during start-up and turned into a status, which leaves two errors:
    // the exception's own text and the dependency report.
    EXPECT_EQ(AGame::Service<AppPlatformCoreManager>()->GetDependencyStatus(), DependencyStatus::UnavailableInvalid);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("no platform here"), HasSubstr("dependencies: UnavailableInvalid")));
}

TEST_F(AnalyticsTest, AModuleListensFromTheServicesArrivalUntilItsOwnEnd) {
    SceneObject& module = Spawn("components: [!DoorAnalyticsModule {}]");
    const auto open = [&] {
        AGame::GlobalEventAggregator().Trigger(DoorOpened{});
        RunFrames();
    };
    // No service exists yet, so this door is lost and not kept for later; the first "door" line
    // comes from the second call.
    open();
    Start();
    open();
    Beacon& beacon = *Spawn("components: [!Beacon {}]").GetComponent<Beacon>();
    module.GetComponent<DoorAnalyticsModule>()->Hear(beacon);
    beacon.Numbers.Dispatch(3);
    // Spawned after the second door, so that one is reported once. The last door is also reported
    // once, since by then the first module is gone.
    SceneObject& other = Spawn("components: [!DoorAnalyticsModule {}]");
    module.DestroyImmediately();
    EXPECT_TRUE(beacon.Numbers.Listener.IsEmpty()) << "its signal listener went with it";
    open();
    EXPECT_THAT(Platform->Lines, ElementsAre("door", "number n=3", "door")) << "the other module still hears doors";
    other.DestroyImmediately();
}

// A flow completed without a rating reports 0.
TEST_F(AnalyticsTest, TheRatingModuleReportsEachShowingAndEachResult) {
    Start();
    SceneObject& module = Spawn("components: [!RateAppAnalyticsModule {}]");
    AGame::GlobalEventAggregator().Trigger(EventRateAppShown{});
    AGame::GlobalEventAggregator().Trigger(EventRateAppResult{4});
    AGame::GlobalEventAggregator().Trigger(EventRateAppResult{});
    RunFrames();
    EXPECT_THAT(Platform->Lines, ElementsAre("rate_app_shown", "rate_app_result result=4", "rate_app_result result=0"));
    module.DestroyImmediately();
}

TEST_F(AnalyticsTest, AnOfferTrackerWithoutAnOfferButtonSaysSoOnce) {
    Start();
    Spawn("components: [!OfferUsedTracking {}]");
    RunFrames();
    EXPECT_THAT(TakeWarnings(), ElementsAre(testing::HasSubstr("[OfferUsedTracking] IOfferConsumer not found")));
}

TEST_F(AnalyticsTest, TimeInGameCountsOnlyTheForeground) {
    const Weak<IAnalytics> analytics = Start();
    AddService<WallClockTracker>();
    RunSeconds(35);
    App().SetPaused(true);
    // The hour passes while the application is paused. 35 s before the pause and 5 s after it give
    // 40; counting the hour would give 3640.
    Clock::Skip(TimeSpan::FromHours(1));
    App().SetPaused(false);
    RunSeconds(5);

    analytics->LogEvent("late");
    analytics->LogEvent("bare", false);
    RunFrames();
    EXPECT_THAT(Platform->Lines, ElementsAre("late time_in_game=40", "bare"));
}

TEST_F(AnalyticsTest, ANewStretchKeepsTheAutoSaveThatRunsAndItsRhythm) {
    Start();
    auto& tracker = AddService<WallClockTracker>();
    RunSeconds(20);
    tracker.OnApplicationPause(false);  // The platform can report a resume with no pause before it.
    RunSeconds(15);
    // The resume at 20 s starts a new stretch, so the save at 30 s commits 10 s. The next save, at
    // 60 s, adds 30 and makes the 40 expected at 65 s.
    EXPECT_EQ(tracker.Recorded(), 10) << "committed 30 s after the first start, not 30 s after the second";
    RunSeconds(30);
    EXPECT_EQ(tracker.Recorded(), 40) << "one auto-save, not two";
}

// Both conditions read the tracker, and have no value, so do not hold, while there is none. Content written before the
// time condition was renamed still reads.
TEST_F(AnalyticsTest, EngagementConditionsCompareTheTrackersTimeAndDays) {
    const auto holds = [this](const std::string& yaml) {
        return LoadText<SharedConditionSO>("!SharedConditionSO {Condition: " + yaml + "}")->Condition->Evaluate();
    };
    EXPECT_FALSE(holds("!TotalEngagementTimeCondition {Time: 0}")) << "no tracker";
    // Day 0 meets this very condition further down, once a tracker exists, so the refusal here can
    // come just from its absence.
    EXPECT_FALSE(holds("!RetentionDaysCondition {ActivationVal: 0}")) << "no tracker";
    AddService<WallClockTracker>();
    RunSeconds(40);
    struct Case {
        const char* Yaml;
        bool Holds;
    };
    // With 40 s recorded, 30 is reached and 60 is not, so the LessThan rule holds for 60. The
    // tracker is on day 0, which meets 0 but not 1.
    for (const Case& each : {Case{"!TotalEngagementTimeCondition {Time: 30}", true},
                             Case{"!TotalEngagementTimeCondition {Time: 60}", false},
                             Case{"!EngagementTimeCondition {Time: 60, ActivationRule: LessThan}", true},
                             Case{"!RetentionDaysCondition {ActivationVal: 0}", true},
                             Case{"!RetentionDaysCondition {ActivationVal: 1}", false}}) {
        EXPECT_EQ(holds(each.Yaml), each.Holds) << each.Yaml;
    }
}

class SessionsTest : public AnalyticsTest {
protected:
    // The session counter lives in Preferences and would otherwise carry over from an earlier
    // test. Counter changes are written into the same list as the platform's events, so their
    // relative order can be checked too.
    SessionsTest() {
        Preferences::DeleteAll();
        AGame::GlobalEventAggregator().Register(Self(), [this](const EventSessionCounterChanged& event) {
            Platform->Lines.push_back(fmt::format("counter {}", event.CurrentSessionNumber));
        });
    }

    // Leaves the application for `away` on the clock, returns for `back` seconds and hands over
    // the lines from that visit, emptying the list for the next one.
    std::vector<std::string> Away(TimeSpan away, double back) {
        App().SetFocused(false);
        Clock::Skip(away);
        App().SetFocused(true);
        RunSeconds(back);
        return std::exchange(Platform->Lines, {});
    }
};

TEST_F(SessionsTest, ASessionIsTenSecondsInFrontAfterHalfAnHourAwayAndCountsBeforeAnalyticsIsThere) {
    Preferences::SetInt(SessionsCounterHandler::SESSIONS_COUNTER_KEY, 1);
    Spawn("components: [!SessionsCounterHandler {}]");
    RunSeconds(10.5);
    EXPECT_THAT(Platform->Lines, ElementsAre("counter 2")) << "the analytics service is not up yet";
    Platform->Lines.clear();
    Start();
    RunFrames(2);
    EXPECT_THAT(Platform->Lines, ElementsAre("user_session_2 value=1")) << "reported once the service binds";
    Platform->Lines.clear();

    struct Case {
        TimeSpan Away;
        double Back;
        std::vector<std::string> Heard;
    };
    // The cases build on one another. The 8 s visit after two hours is not counted, so the third
    // case brings session 3 and not 4.
    for (const Case& each : std::vector<Case>{
             {TimeSpan::FromMinutes(20), 20, {}},                                         // The same session.
             {TimeSpan::FromHours(2), 8, {}},                                             // Too short to count.
             {TimeSpan::FromMinutes(31), 10.5, {"counter 3", "user_session_3 value=1"}},  // A new one.
         }) {
        EXPECT_EQ(Away(each.Away, each.Back), each.Heard) << each.Away.TotalMinutes();
    }
    // Changed under the running handler, which goes on from the stored 5 to 6. The counter event
    // is still sent, but no user_session event follows it.
    Preferences::SetInt(SessionsCounterHandler::SESSIONS_COUNTER_KEY, 5);
    EXPECT_EQ(Away(TimeSpan::FromHours(1), 11), std::vector<std::string>{"counter 6"}) << "the sixth is no conversion";
    EXPECT_EQ(SessionsCounterHandler::SessionsCounter(), 6);
}

}  // namespace
}  // namespace Korrin
