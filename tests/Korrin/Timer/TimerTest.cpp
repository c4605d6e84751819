/*
 * Runs the local timer service on a virtual clock and checks what handlers, controllers, views,
 * consumers and requirements make of its timers. The service owns the timer records and saves
 * them, and the others follow a record by its id and announce or show its state. The fixture
 * collects the service's events and the state changes of a follower in two lists, which the tests
 * take and compare. Skipping time only moves the clock: a due timer is announced by the service's
 * refresh, which needs ten frames, so most tests skip first and then run eleven. The last part
 * checks the calendar arithmetic with fixed dates and without a clock.
 */
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Korrin/Conditions/Requirements.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/Saving/SavingManager.h"
#include "Korrin/Saving/SavingTest.h"
#include "Korrin/Timer/ConsumeTimerListeners.h"
#include "Korrin/Timer/LocalTimerManager.h"
#include "Korrin/Timer/TimerControllers.h"
#include "Korrin/Timer/TimerRequirements.h"
#include "Korrin/Timer/TimerUtils.h"
#include "Korrin/Timer/TimerViews.h"
#include "Korrin/Timer/UniqueLoginDaysHandler.h"

namespace Korrin {

// Listens for the expiry of the one timer whose id is set in the base class and counts how often
// it was handed over.
class HarvestCollector final : public AConsumeSpecificTimerListener {
    REFLECTED(HarvestCollector);

public:
    int Collected = 0;

private:
    void OnConsume(ITimerInfo& timer) override {
        ++Collected;
        // The service hands out ITimerInfo, but the consumed flag is set on the concrete record.
        // The listener marks the timer as consumed itself, which is what tells a collected timer
        // from one that is still waiting.
        Cast<TimerInfoSO>(&timer)->SetConsumed(true);
    }
};

// Registering the type lets scenes name it as "!HarvestCollector". It adds no fields, because
// timerID belongs to the base.
REFLECT(HarvestCollector, AConsumeSpecificTimerListener) {}

// Listens to all timers instead of one. The ids are strung together, so both the order and any
// double delivery show in the text.
class TimerSweeper final : public AConsumeTimersListener {
    REFLECTED(TimerSweeper);

public:
    std::string Swept;

private:
    void OnConsume(ITimerInfo& timer) override {
        Swept += timer.ID();
        Cast<TimerInfoSO>(&timer)->SetConsumed(true);
    }
};

REFLECT(TimerSweeper, AConsumeTimersListener) {}

/// Counts the calls that content wires to it.
class RefreshCount final : public Component {
    REFLECTED(RefreshCount);

public:
    void Count() { ++Calls; }
    int Calls = 0;
};

REFLECT(RefreshCount, Component) {
    // Registers Count by name, which is how a content event with "Method: Count" can call it.
    METHOD(Count);
}

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using enum TimerState;

const DateTime FRIDAY_NOON(2031, 2, 7, 12, 0, 0, DateTimeKind::Utc);

class TimerTest : public SavingTest {
public:
    TimerTest() {
        // The order matters: the clock is replaced before anything can read the real time, and the
        // save is loaded before the service that keeps its timers in it is added.
        Clock::UseVirtual(FRIDAY_NOON);
        LoadGlobalData();
        timers = &AddService<LocalTimerManager>();
        // GlobalRefresh comes without a timer and is written with "-". The lambda uses the
        // fixture's own list, so whatever sends this signal must have stopped before the fixture
        // goes.
        timers->OnRefreshSignal.AddListener(Self(), [this](TimerRefreshEvent event, ITimerInfo* timer) {
            events.push_back(fmt::format("{} {}", EnumName(event), timer ? timer->ID() : "-"));
        });
    }

    // All recorded followers write to the same list, so a test that records more than one could
    // not tell them apart.
    void Record(ITimerListener& follower) {
        follower.SignalOnTimerStateChange.AddListener(Self(), [this](TimerState state) { states.push_back(state); });
    }
    Ref<IRequirement> LoadRequirement(const std::string& yaml) {
        // A requirement cannot be loaded by itself, so the text is wrapped in a definition asset
        // and the requirement is taken out of it.
        return LoadText<SharedRequirementDefinition>("!SharedRequirementDefinition\nRequirement: " + yaml)
            ->Requirement();
    }
    // The list is handed out and left empty, so each check covers only what happened since the
    // last one.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }
    std::vector<TimerState> TakeStates() { return std::exchange(states, {}); }
    // For a timer without a remaining time the optional is empty, and value() throws, which fails
    // the test instead of giving a misleading number.
    double SecondsLeft(const std::string& id) { return timers->GetRemainingTimeSpan(id).value().TotalSeconds(); }
    static void Skip(double seconds) { Clock::Skip(TimeSpan::FromSeconds(seconds)); }
    void SkipDays(double days) {
        Clock::Skip(TimeSpan::FromDays(days));
        // Ten frames are needed for the refresh, and the eleventh leaves a margin.
        RunFrames(11);
    }

    // The service is not owned here. Tests restart it or destroy it, and a test that restarts has
    // to assign the new one.
    Weak<LocalTimerManager> timers;
    std::vector<std::string> events;
    std::vector<TimerState> states;
};

TEST_F(TimerTest, DueTimersExpireEarliestFirstAtTheNextRefresh) {
    for (const auto& [id, seconds] : {std::pair{"Late", 9.0f}, {"First", 5.0f}, {"Tied", 5.0f}, {"Far", 99.0f}}) {
        timers->CreateTimer(id, seconds);
    }
    timers->AddExpiredTimerListener("First", {Self(), [&] { events.push_back("callback"); }});
    // Drops the events of creating the timers, so that only those of the refresh are compared.
    TakeEvents();
    Skip(10);
    RunFrames(9);
    // The timers have been due since the skip, yet after nine frames nothing was announced. The
    // tenth brings the refresh.
    EXPECT_THAT(events, IsEmpty());
    RunFrames();
    // Expiry goes by due time and not by order of creation: First and Tied at 5 seconds, then Late
    // at 9, while Far at 99 is still running. Equal times keep the order in which they were made.
    // The callback of a timer follows directly on its event, and GlobalRefresh closes the round.
    EXPECT_THAT(TakeEvents(),
                ElementsAre("Expired First", "callback", "Expired Tied", "Expired Late", "GlobalRefresh -"));
    EXPECT_THAT(Written("casy.dat"), HasSubstr(R"({"ExpiredTimers":[{"ID":"First","Param":null,"Duration":5)"));

    const Ref<ITimerInfo> first = timers->GetExpiredTimerInfo("First");
    Cast<TimerInfoSO>(first.Get())->SetConsumed(true);
    // Creating a timer under an expired id takes the same record again and clears its consumed
    // flag, so a listener can collect it once more.
    EXPECT_TRUE(timers->CreateTimer("First", 1.0f) == first);
    EXPECT_FALSE(first->IsConsumed());
    EXPECT_TRUE(timers->RemoveExpiredTimer("Tied"));
    // The second removal finds nothing, returns false and raises no event.
    EXPECT_FALSE(timers->RemoveExpiredTimer("Tied"));
    EXPECT_THAT(TakeEvents(), ElementsAre("Added First", "Disposed Tied"));
    // The running timers come first, by the time they have left: First with 1 second before Far
    // with 89. The expired one, Late, follows.
    EXPECT_THAT(timers->GetAllTimerIDs(), ElementsAre("First", "Far", "Late"));

    // Far has 89 seconds left, so taking away 95 puts its end in the past. It counts as expired at
    // once, without waiting for a refresh.
    EXPECT_TRUE(timers->DecreaseActiveTimer("Far", 95.0f));
    EXPECT_TRUE(timers->IsTimerExpired("Far"));
    EXPECT_FALSE(timers->CreateTimer("", 1.0f));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("'empty string' timerID")));
}

TEST_F(TimerTest, ATimerIsMadeOnlyWithAnIdAndASave) {
    EXPECT_EQ(timers->CreateTimer("", 5.0f), nullptr);
    // This manager is created but never added as a service, so it has no save to put a timer in
    // and must refuse with null and an error.
    const Ref<LocalTimerManager> unstarted = New<LocalTimerManager>();
    EXPECT_EQ(unstarted->CreateTimer("Brew", 5.0f), nullptr);
    EXPECT_THAT(TakeErrors(),
                ElementsAre("[LocalTimerManager] Trying to create timer with 'null' or 'empty string' timerID",
                            "[LocalTimerManager] Trying to create timer with 'null' instances of objects"));
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(TimerTest, NoTimerHasMoreLeftThanItsDurationWhateverTheClockOrTheSaveSays) {
    // Started while the clock was a year ahead, then the clock was put right.
    Clock::Skip(TimeSpan::FromDays(366));
    // The end is stored for a year ahead plus one hour. Once the clock is put back, more than 366
    // days would remain, so the time left is limited to the duration of 3600.
    timers->CreateTimer("Wheel", 3600.0f);
    Clock::Skip(TimeSpan::FromDays(-366));
    EXPECT_EQ(SecondsLeft("Wheel"), 3600);
    RunFrames(11);
    // The expiry below shows that the limit was written into the timer by the refresh. If only the
    // reading were limited, it would show 3600 again after this hour and never run out.
    Skip(3600);
    RunFrames(11);
    EXPECT_TRUE(timers->IsTimerExpired("Wheel"));

    // A save from a device whose clock was seventy years ahead.
    const int64_t future = (FRIDAY_NOON + TimeSpan::FromDays(25559)).Ticks();
    timers->Save();
    Restart();
    // The file is written after the restart and before the service is added, because the service
    // reads it on starting. Both timers end about seventy years from now, and Brew was also paused
    // at the present moment.
    PutOnDisk("casy.dat", fmt::format(R"({{"RunningTimers":[{{"ID":"Daily","Duration":86400,"ExpireTicks":{0}}}],)"
                                      R"("PausedTimers":[{{"ID":"Brew","Duration":600,"ExpireTicks":{0},)"
                                      R"("PauseTicks":{1}}}]}})",
                                      future, FRIDAY_NOON.Ticks()));
    timers = &AddService<LocalTimerManager>();
    EXPECT_EQ(SecondsLeft("Daily"), 86400);
    EXPECT_EQ(SecondsLeft("Brew"), 600);
    // The corrected ends have been saved as well, so the far date is gone from the file.
    EXPECT_THAT(Written("casy.dat"), Not(HasSubstr(std::to_string(future))));

    // Brew is still paused, so these 300 seconds cost it nothing, and it resumes with the full
    // 600.
    Skip(300);
    timers->UnpauseTimer("Brew");
    EXPECT_EQ(SecondsLeft("Brew"), 600);
    Skip(86400);
    RunFrames(11);
    EXPECT_TRUE(timers->IsTimerExpired("Daily"));
    EXPECT_TRUE(timers->IsTimerExpired("Brew"));
}

TEST_F(TimerTest, APausedTimerLosesAndGainsNoTime) {
    timers->CreateTimer("Brew", 600.0f);
    timers->PauseRunningTimer("Brew");
    // The pause is longer than the whole duration, so a timer that went on counting would have run
    // out.
    Skip(900);
    EXPECT_TRUE(timers->IsTimerPaused("Brew"));
    timers->UnpauseTimer("Brew");
    EXPECT_EQ(SecondsLeft("Brew"), 600);

    timers->PauseRunningTimer("Brew");
    Skip(300);
    // A new duration given during a pause also becomes the time left: Brew resumes with 60, and
    // the 300 seconds that passed before are not taken off.
    timers->ChangeActiveTimerDuration("Brew", 60);
    timers->UnpauseTimer("Brew");
    EXPECT_EQ(SecondsLeft("Brew"), 60);

    timers->PauseRunningTimer("Brew");
    // Ending a paused timer does not lift the pause. It is found to be expired only once it is
    // unpaused.
    timers->ExpireActiveTimer("Brew", false);
    EXPECT_TRUE(timers->IsTimerPaused("Brew"));
    timers->UnpauseTimer("Brew");
    EXPECT_TRUE(timers->IsTimerExpired("Brew"));
    EXPECT_FALSE(timers->GetRemainingTicks("Brew"));
}

TEST_F(TimerTest, ARecordThatTheServiceDoesNotKeepHasNoTimeLeftAndNeverExpiresThere) {
    timers->CreateTimer("Brew", -1.0f);
    // The stranger has the id of a kept timer and an end one tick in the past, but it is another
    // object. The service goes by the record and not by its id, so it gives no time for it and
    // does not expire it.
    const auto stranger = New<TimerInfoSO>();
    stranger->SetID("Brew");
    stranger->SetDuration(600);
    stranger->SetExpireTicks(timers->GetCurrentLocalTicks() - 1);
    EXPECT_FALSE(timers->GetRemainingTimeSpan(stranger.Get()));
    EXPECT_FALSE(timers->RefreshTimerInfo(stranger.Get()));
    EXPECT_FALSE(stranger->IsExpired());
    EXPECT_FALSE(timers->GetRemainingTicks("Nothing"));

    // The service's own record, once expired, tells how long ago it ran out.
    EXPECT_TRUE(timers->IsTimerExpired("Brew"));
    // Created with -1 second and no time skipped since, the timer ran out exactly one second ago.
    // This query still answers for an expired timer, while GetRemainingTicks gives nothing for
    // one.
    EXPECT_EQ(timers->GetRemainingTimeSpan(timers->GetTimerInfo("Brew").Get())->TotalSeconds(), -1);
}

TEST_F(TimerTest, AReplacedOrClearedSaveIsFollowed) {
    // The last storage in the list is the one the timers are kept in. The tests below change it
    // from outside, behind the service's back.
    const auto storage = SavingManager::Instance().DataStorages().back();
    timers->CreateTimer("Cloud", 50.0f);
    const std::string cloud = storage->ExternalSaveData();
    // Loading must replace the timers with either value of the flag: Local, made just before, has
    // to vanish and Cloud has to return with its full 50 seconds, as the clock does not move.
    for (const bool inPlace : {true, false}) {
        timers->Clear();
        timers->CreateTimer("Local", 50.0f);
        ASSERT_TRUE(storage->ExternalLoadData(cloud, inPlace));
        EXPECT_FALSE(timers->IsTimerDefined("Local"));
        EXPECT_EQ(SecondsLeft("Cloud"), 50);
    }
    // The service keeps no copy of its own, so clearing the storage removes the timers too.
    storage->Clear();
    EXPECT_FALSE(timers->IsTimerDefined("Cloud"));
}

TEST_F(TimerTest, AHandlerFollowsItsTimer) {
    const auto handler = New<TimerHandler>();
    Record(*handler);
    handler->Enable();
    // Without an id the handler can start nothing. It logs the error and reports a remaining time
    // of 0.
    handler->StartTimer(5.0f);
    EXPECT_THAT(TakeErrors(), ElementsAre("Invalid Timer ID"));
    EXPECT_EQ(handler->GetRemainingTime(), 0);

    handler->Enable("Brew");
    // With an id but no such timer the answer is the largest double instead, so a caller must be
    // ready for both values.
    EXPECT_EQ(handler->GetRemainingTime(), std::numeric_limits<double>::max());
    handler->Enable();
    // Enabling with an id but no timer announces NotRunning each time. The first enabling, which
    // had no id, announced nothing.
    EXPECT_THAT(TakeStates(), ElementsAre(NotRunning, NotRunning)) << "each enabling announces";
    handler->StartTimer(5.0f, "tea");
    handler->AddTime(TimeSpan::FromSeconds(2));
    EXPECT_EQ(handler->GetRemainingTime(), 7);
    EXPECT_TRUE(handler->TogglePauseTimer());
    handler->ExpireTimer();
    handler->RemoveTimer();
    // Starting and adding time each announce Running. Expiring a paused timer lifts the pause
    // first, which is why another Running stands between Paused and Expired.
    EXPECT_THAT(TakeStates(), ElementsAre(Running, Running, Paused, Running, Expired, NotRunning));

    timers->CreateTimer("Other", 5.0f);
    handler->SetTimerID("Other");
    handler->Dispose();
    timers->RemoveTimer("Other");
    // Changing to the id of a running timer announces Running. The removal of Other is not heard
    // any more, because the handler was disposed of before.
    EXPECT_THAT(TakeStates(), ElementsAre(Running));

    // Before the service is there, a handler stays disabled and controls nothing.
    timers->DestroyComponentImmediately();
    const auto early = New<TimerHandler>("Brew");
    early->Enable();
    EXPECT_THAT(TakeErrors(), ElementsAre("Timer manager is not ready yet!"));
    EXPECT_FALSE(early->Enabled());
    EXPECT_FALSE(early->PauseTimer());
    EXPECT_EQ(early->GetRemainingTimeSpan(), TimeSpan::ZERO);
}

TEST_F(TimerTest, AHandlerKeepsNoTimerThatWasRemovedAsItExpired) {
    const auto owner = New<TimerHandler>("Brew"), onlooker = New<TimerHandler>("Brew");
    // The owner removes the timer from within the announcement that it expired, while the service
    // is still telling its followers. The onlooker has to end at NotRunning and may not be left
    // with a timer that no longer exists.
    owner->SignalOnTimerStateChange.AddListener(Self(), [&](TimerState state) {
        if (state == Expired) owner->RemoveTimer();
    });
    owner->Enable();
    onlooker->Enable();
    owner->StartTimer(5.0f);
    owner->ExpireTimer();
    EXPECT_EQ(onlooker->State(), NotRunning);
}

TEST_F(TimerTest, AControllerAnnouncesLateAtFirstAndAConsumerHearsOnce) {
    SceneObject& object = Spawn(R"(
components:
  - !PresetTimerController {timerPreset: {TimerID: Harvest, Duration: 30}}
  - !HarvestCollector {timerID: Harvest})");
    auto& controller = *object.GetComponent<PresetTimerController>();
    Record(controller);
    EXPECT_TRUE(controller.StartTimerFromPreset());
    // Starting the timer is not announced at once. The controller first needs frames to begin
    // following, and anything recorded here would have come too early.
    EXPECT_THAT(states, IsEmpty());
    RunFrames(2);
    ASSERT_THAT(states, testing::Not(IsEmpty()));
    EXPECT_EQ(TakeStates().back(), Running);

    object.SetActive(false);
    SkipDays(1);
    // The timer expired while the object was inactive, and an inactive collector does not collect.
    EXPECT_EQ(object.GetComponent<HarvestCollector>()->Collected, 0);
    object.SetActive(true);
    // Undefined comes from the deactivation. Being active again, the controller reads its timer
    // twice and announces Expired each time, but the collector counts it once.
    EXPECT_THAT(TakeStates(), ElementsAre(Undefined, Expired, Expired));
    timers->RemoveTimer("Harvest");
    EXPECT_EQ(object.GetComponent<HarvestCollector>()->Collected, 1);
    // A parameter alone keeps the preset's duration.
    EXPECT_TRUE(controller.StartTimerFromPreset(TimerParameter("Golden")));
    EXPECT_EQ(timers->GetTimerInfo("Harvest")->Param(), "Golden");
    EXPECT_EQ(SecondsLeft("Harvest"), 30);
    object.DestroyImmediately();  // It announces as it goes, which must be while the fixture still listens.
}

TEST_F(TimerTest, AControllerEnabledAgainReadsItsTimerTwiceAlsoWhenThereIsNone) {
    SceneObject& object = Spawn("components: [!BaseTimerController {TimerID: Brew}]");
    auto& controller = *object.GetComponent<BaseTimerController>();
    Record(controller);
    RunFrames(2);
    // The first start reads the timer twice as well, and with no timer the answer is NotRunning
    // both times.
    EXPECT_THAT(TakeStates(), ElementsAre(NotRunning, NotRunning));

    object.SetActive(false);
    object.SetActive(true);
    EXPECT_THAT(TakeStates(), ElementsAre(Undefined, NotRunning, NotRunning));
    controller.StartTimer(30);
    object.SetActive(false);
    object.SetActive(true);
    // The first Running belongs to StartTimer. Then follow the deactivation with Undefined and the
    // two readings of the running timer.
    EXPECT_THAT(TakeStates(), ElementsAre(Running, Undefined, Running, Running));
    // It announces once more as it goes: while the fixture that records it is still there.
    object.DestroyImmediately();
}

TEST_F(TimerTest, AConsumerGivenAnIdChecksItsTimerAndAnEmptyIdStopsIt) {
    auto& collector = *Spawn("components: [!HarvestCollector {}]").GetComponent<HarvestCollector>();
    RunFrames();
    timers->CreateTimer("Harvest", 10);
    Clock::Skip(TimeSpan::FromSeconds(20));
    // No frame has run since the skip, so the collector itself must look up the timer when it gets
    // the id, and it finds it expired.
    collector.SetTimerID("Harvest");
    EXPECT_EQ(collector.Collected, 1);

    // With an empty id the collector follows nothing, so the second Harvest timer expires unheard.
    // It stays unconsumed, which is why setting the id again brings the count to 2.
    collector.SetTimerID("");
    timers->RemoveTimer("Harvest");
    timers->CreateTimer("Harvest", 10);
    SkipDays(1);
    EXPECT_EQ(collector.Collected, 1);
    collector.SetTimerID("Harvest");
    EXPECT_EQ(collector.Collected, 2);
}

TEST_F(TimerTest, AViewCountsDownWhileItIsShown) {
    SceneObject& object = Spawn(R"(
components:
  - !Text {}
  - !SimpleTimerView
    TimeText: "#"
    LegacyDisplayFormat: Digital
    IdleStatePreset: [{Target: "#", ValuePresets: [!GraphicColorPreset "#0000ff"]}]
    ExpiredStatePreset: [{Target: "#", ValuePresets: [!GraphicColorPreset "#ff0000"]}])");
    auto& view = *object.GetComponent<SimpleTimerView>();
    const Text& text = *object.GetComponent<Text>();
    view.OnShowView(nullptr);
    // The view follows no timer yet, so it applies the idle preset, which is blue.
    EXPECT_EQ(text.GetColor().b, 1);
    EXPECT_EQ(text.GetColor().r, 0);

    timers->CreateTimer("Brew", 90.9f);
    view.SetTimerID("Brew");
    RunSeconds(5.5);
    // 90.9 - 5.5 = 85.4 seconds are left, and the fraction is cut off, which gives "01:25". The
    // remaining 0.4 keeps small differences in frame time from changing the second.
    EXPECT_EQ(text.GetText(), "01:25");
    view.OnHideView(nullptr);
    RunSeconds(5);
    EXPECT_EQ(text.GetText(), "01:25");
    view.OnShowView(nullptr);
    // The text stood still while hidden, but the timer ran on to 80.4. Showing the view writes the
    // current time without waiting for a frame.
    EXPECT_EQ(text.GetText(), "01:20");
    SkipDays(1);
    EXPECT_EQ(text.GetText(), "00:00");
    EXPECT_EQ(text.GetColor().r, 1);
}

TEST_F(TimerTest, AViewAuthoredUnderOlderNamesShowsWhatItsCurrentNamesWould) {
    timers->CreateTimer("Brew", 3725.0f);
    // The first four describe the same view under different field names and must show the same
    // text. The last two differ on purpose, which proves that format, divider and frequency are
    // really read: otherwise all six would be equal by ignoring them.
    const std::vector<std::string> views{
        "Timer: Brew, TimeText: '#', LegacyDisplayFormat: Full, OptionalDivider: '|', UpdateFrequency: 1",
        "timerListener: Brew, timeText: '#', displayFormat: Full, optionalDivider: '|', updateFrequency: 1",
        "Timer: Brew, TimeText: '#', _DisplayFormat: Full, OptionalDivider: '|', UpdateFrequency: 1",
        "Timer: Brew, TimeText: '#', DisplayFormat: Full, OptionalDivider: '|', UpdateFrequency: 1",
        // Only what differs from the first: the defaults, and a refresh that has not come yet.
        "Timer: Brew, TimeText: '#', UpdateFrequency: 1",
        "Timer: Brew, TimeText: '#', LegacyDisplayFormat: Full, OptionalDivider: '|', updateFrequency: 60",
    };
    std::vector<const Text*> texts;
    for (const std::string& fields : views) {
        SceneObject& object = Spawn("components: [!Text {}, !SimpleTimerView {" + fields + "}]");
        object.GetComponent<SimpleTimerView>()->OnShowView(nullptr);
        texts.push_back(object.GetComponent<Text>());
    }
    // All views are made before time passes, so their texts belong to the same moment. After 2.5
    // seconds those with a frequency of 1 have been refreshed, but not the last one, whose refresh
    // comes after 60.
    RunSeconds(2.5);
    for (size_t older = 1; older < 4; ++older) EXPECT_EQ(texts[older]->GetText(), texts[0]->GetText()) << views[older];
    EXPECT_NE(texts[4]->GetText(), texts[0]->GetText());
    EXPECT_NE(texts[5]->GetText(), texts[0]->GetText());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(TimerTest, EachLocalDayIsCountedOnce) {
    AddContent("Player", "!DataContainerDefinition {UniqueFilePath: player}");
    AddContent("Start", "!PersistentIntVariable {SaveID: start, DataContainerDefinition: Player, DefaultValue: -1}");
    const auto requirement =
        LoadRequirement("!UniqueLoginDaysRequirement {ActivationVal: 2, RelativeToStartValue: Start}");
    // Somebody who restarts the shared timer as it expires must not hide the new day.
    const auto eager = New<TimerHandler>("MidnightLocal");
    // The restart happens inside the Expired announcement, so a counter that looked at the timer's
    // state afterwards would find it running again.
    eager->SignalOnTimerStateChange.AddListener(Self(), [&](TimerState state) {
        if (state == Expired) eager->StartTimer(TimerUtils::GetExpirationDurationForLocalTimeOfDay(0, 0, 0));
    });
    eager->Enable();
    EXPECT_EQ(UniqueLoginDaysHandler::LoginDaysCounter(), 0);
    // Nothing is counted before the game is loaded, and loading counts the present day as the
    // first.
    AGame::SetIsLoaded(true);
    EXPECT_EQ(UniqueLoginDaysHandler::LoginDaysCounter(), 1);

    int changes = 0;
    requirement->StartListening({Self(), [&] { ++changes; }});
    Assets::Load<PersistentIntVariable>("Start")->SetValue(1);
    // From Friday noon: 18:00 is still day 1, and Saturday 06:00 makes 2. Setting the clock back
    // to Friday adds nothing, and neither does the same Saturday again. Five days at once add only
    // one, which makes 3. With a start value of 1 the requirement of 2 is met just then.
    for (const auto& [days, count] : {std::pair{0.25, 1}, {0.5, 2}, {-1, 2}, {1, 2}, {5, 3}}) {
        EXPECT_FALSE(requirement->Evaluate());
        SkipDays(days);
        EXPECT_EQ(UniqueLoginDaysHandler::LoginDaysCounter(), count);
    }
    EXPECT_TRUE(requirement->Evaluate());
    EXPECT_EQ(changes, 3);
}

TEST_F(TimerTest, AWeekdayRequirementChangesAtEachMidnight) {
    const auto weekend = LoadRequirement("!DayOfWeekRequirement {AllowedWeekdays: [Saturday, Sunday]}");
    std::vector<bool> met;
    weekend->StartListening({Self(), [&] { met.push_back(weekend->Evaluate()); }});
    // The three midnights lead to Saturday, Sunday and Monday: true, true, false. The fourth skip
    // comes after unregistering and may add no entry.
    for (int day = 0; day < 3; ++day) SkipDays(1);
    weekend->UnregisterListeners();
    SkipDays(1);
    EXPECT_THAT(met, ElementsAre(true, true, false));
}

TEST(TimerUtilsTest, TimesOfDayAndCycles) {
    using namespace TimerUtils;
    const DateTime monday(2031, 2, 3);
    // Asked at midnight for midnight, the answer is zero and not a whole day. Hour 24 is accepted
    // and means the end of the day.
    EXPECT_EQ(GetExpirationDurationForTimeOfDay(monday, 0, 0, 0), TimeSpan::ZERO);
    EXPECT_EQ(GetExpirationDurationForHour(monday, 24), TimeSpan(24, 0, 0));
    // Each part is limited to its range: 25 hours become 23, -3 minutes 0 and 70 seconds 59.
    EXPECT_EQ(GetExpirationDurationForTimeOfDay(monday, 25, -3, 70), TimeSpan(23, 0, 59));
    // At 08:00 on Monday the 07:30 of that day is over, so the next one is a week away less half
    // an hour. An hour earlier it is still ahead on the same day.
    EXPECT_EQ(GetExpirationDurationForTimeOfDay(monday.AddHours(8), DayOfWeek::Monday, 7, 30, 0),
              TimeSpan(6, 23, 30, 0));
    EXPECT_EQ(GetExpirationDurationForTimeOfDay(monday.AddHours(7), DayOfWeek::Monday, 7, 30, 0), TimeSpan(0, 30, 0));

    const TimeSpan day = TimeSpan::FromDays(1);
    EXPECT_EQ(GetNextCycleExpiration(DateTime(1970, 1, 3, 10), day), DateTime(1970, 1, 4));
    int64_t passed = 0;
    // Without a given origin, cycles are counted from the start of 1970, so two whole days have
    // passed on the morning of 3 January.
    EXPECT_EQ(GetLastCycleExpiration(DateTime(1970, 1, 3, 10), day, passed), DateTime(1970, 1, 3));
    EXPECT_EQ(passed, 2);
    // Cleared first, so the -1 must come from the next call. An hour before the origin lies in the
    // cycle before it, and that cycle ends at the origin itself.
    passed = 0;
    EXPECT_EQ(GetNextCycleExpiration(monday.AddHours(-1), day, passed, monday), monday);
    EXPECT_EQ(passed, -1);
    EXPECT_EQ(GetPassedCycles(monday.AddHours(-1), day, monday), -1);
    // A moment exactly on a boundary is its own last expiration.
    EXPECT_EQ(GetLastCycleExpiration(monday - day, day, monday), monday - day);
}

TEST_F(TimerTest, AConsumerOfAllTimersGetsEachOnceWheneverItRanOut) {
    for (const auto& [id, seconds] : {std::pair("A", 1), {"B", 100}}) timers->CreateTimer(id, seconds);
    // A is due before the sweeper exists and B only later. A must still be delivered, and the
    // second round may not bring it again.
    Skip(10);
    const auto& sweeper = *Spawn("components: [!TimerSweeper {}]").GetComponent<TimerSweeper>();
    RunFrames();
    EXPECT_EQ(sweeper.Swept, "A");
    SkipDays(1);
    EXPECT_EQ(sweeper.Swept, "AB");
}

TEST_F(TimerTest, AControllersViewStandsStillWhileItsTimerIsPaused) {
    SceneObject& object = Spawn(R"(components: [!Text {}, !BaseTimerController {TimerID: Brew},
        !TimerView {BaseTimerController: "#", TimeText: "#", DisplayFormat: Digital},
        !TimeSpanDisplay {TimeText: "#", LegacyDisplayFormat: Digital}])");
    auto& controller = *object.GetComponent<BaseTimerController>();
    const auto textAfter = [&](double seconds) {
        RunSeconds(seconds);
        return object.GetComponent<Text>()->GetText();
    };
    object.GetComponent<TimerView>()->OnShowView(nullptr);
    controller.StartTimer(60.9);
    EXPECT_EQ(textAfter(5.5), "00:55");
    controller.TogglePause();
    // The timer is paused with 55.4 seconds left, so five seconds later the text is the same.
    // After the pause it goes on from there to 50.4.
    EXPECT_EQ(textAfter(5), "00:55");
    controller.TogglePause();
    EXPECT_EQ(textAfter(5), "00:50");
    // The view and the display write to the same text. The view is hidden first, since it would
    // otherwise replace "01:01" with its own time.
    object.GetComponent<TimerView>()->OnHideView(nullptr);
    object.GetComponent<TimeSpanDisplay>()->UpdateTime(TimeSpan::FromSeconds(61));
    EXPECT_EQ(textAfter(1), "01:01");
}

TEST_F(TimerTest, AViewToldAgainThatItsTimerRunsKeepsThePaceOfItsRefresh) {
    SceneObject& object = Spawn(R"(components: [!Text {}, !BaseTimerController {TimerID: Brew},
        !TimerView {BaseTimerController: "#", TimeText: "#", DisplayFormat: Digital, UpdateFrequency: 10}])");
    auto& view = *object.GetComponent<TimerView>();
    auto& controller = *object.GetComponent<BaseTimerController>();
    const auto textAfter = [&](double seconds) {
        RunSeconds(seconds);
        return object.GetComponent<Text>()->GetText();
    };
    view.OnShowView(nullptr);
    controller.StartTimer(60.9);
    // The text is written at the start and then every ten seconds, so after 6 seconds it still
    // shows 60.9 cut to "01:00", although 54.9 are left.
    EXPECT_EQ(textAfter(6), "01:00");
    // Following the same controller again announces that it runs, and writes the time at once.
    view.SetBaseTimerController(&controller);
    EXPECT_EQ(object.GetComponent<Text>()->GetText(), "00:54");
    // The refresh due ten seconds after the start still takes place and shows 50.9 as "00:50". Had
    // the second announcement restarted the wait, the text would still be "00:54".
    EXPECT_EQ(textAfter(4.5), "00:50");
}

TEST_F(TimerTest, AControllersViewMakesTheCallsOfContentBeforeEachWritingOfTheTime) {
    SceneObject& object = Spawn(R"(components: [!Text {}, !BaseTimerController {TimerID: Brew}, !RefreshCount {},
        !TimerView {BaseTimerController: "#", TimeText: "#", DisplayFormat: Digital,
                    TimeUpdateEvent: [{Target: !RefreshCount "#", Method: Count}]}])");
    auto& view = *object.GetComponent<TimerView>();
    // A reference to the live counter, so later reads see its growth. The count to compare with is
    // copied into whileRunning.
    const int& calls = object.GetComponent<RefreshCount>()->Calls;
    view.OnShowView(nullptr);
    object.GetComponent<BaseTimerController>()->StartTimer(60);
    RunSeconds(2);
    const int whileRunning = calls;
    EXPECT_GT(whileRunning, 0) << "each refresh of a running timer makes them";
    // A direct call makes the content's call exactly once. With the controller taken away the
    // update stops before it gets there.
    view.DoTimeUpdate();
    EXPECT_EQ(calls, whileRunning + 1);
    view.SetBaseTimerController(nullptr);
    view.DoTimeUpdate();
    EXPECT_EQ(calls, whileRunning + 1) << "without a controller there is no time to write";
}

TEST_F(TimerTest, TheTimeUntilATimeOfDayAndTheCurrentCycleComeFromTheCalendar) {
    using namespace TimerUtils;
    const DateTime monday(2027, 1, 4);
    const struct {
        TimeSpan Got, Expected;
    } cases[] = {
        {GetExpirationDurationForTimeOfDay(monday + TimeSpan(23, 0, 0), 0, 0, 0), TimeSpan(1, 0, 0)},
        {GetExpirationDurationForTimeOfDay(monday, 0, 0, 0), TimeSpan::ZERO},
        {GetExpirationDurationForHour(monday, 0), TimeSpan::ZERO},
        {GetExpirationDurationForHour(monday, 24), TimeSpan::FromDays(1)},
        {GetExpirationDurationForTimeOfDay(monday, 25, -3, 70), TimeSpan(23, 0, 59)},
        {GetExpirationDurationForTimeOfDay(monday + TimeSpan(8, 0, 0), DayOfWeek::Monday, 7, 30, 0),
         TimeSpan(6, 23, 30, 0)},
        {GetExpirationDurationForTimeOfDay(monday + TimeSpan(7, 0, 0), DayOfWeek::Monday, 7, 30, 0),
         TimeSpan(0, 30, 0)},
    };
    // The index in the message tells which row failed, since all rows share this one check.
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].Got, cases[i].Expected) << "case " << i;

    const TimeSpan day = TimeSpan::FromDays(1);
    int64_t passed = 0;
    EXPECT_EQ(GetLastCycleExpiration(DateTime(1970, 1, 3, 10), day, passed), DateTime(1970, 1, 3));
    EXPECT_EQ(passed, 2);
    EXPECT_EQ(GetNextCycleExpiration(DateTime(1970, 1, 3, 10), day), DateTime(1970, 1, 4));
    // Noon on the third is half a cycle before the origin. Rounding towards zero would give 0, but
    // the cycle in progress is the one before, so the result is -1 and that cycle began at
    // midnight on the third.
    EXPECT_EQ(GetPassedCycles(DateTime(2027, 1, 3, 12), day, DateTime(2027, 1, 4)), -1) << "rounded down";
    EXPECT_EQ(GetLastExpiration(DateTime(2027, 1, 3, 12), day, DateTime(2027, 1, 4)), DateTime(2027, 1, 3));

    EXPECT_FALSE(
        DayOfWeekFlagsExtensions::Contains(DayOfWeekFlags::Monday | DayOfWeekFlags::Friday, DayOfWeek::Sunday));
    EXPECT_TRUE(
        DayOfWeekFlagsExtensions::Contains(DayOfWeekFlags::Saturday | DayOfWeekFlags::Sunday, DayOfWeek::Sunday));
    // The weekdays run from 0 to 6, so 7 is none of them. It gives the empty flag and an error
    // instead of throwing.
    EXPECT_EQ(DayOfWeekFlagsExtensions::AsFlag(static_cast<DayOfWeek>(7)), DayOfWeekFlags::None);
    EXPECT_THAT(TakeErrors(), ElementsAre("Invalid DayOfWeek value: 7"));
}

}  // namespace
}  // namespace Korrin
