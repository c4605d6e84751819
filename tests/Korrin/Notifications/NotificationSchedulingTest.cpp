/*
 * Tests which local notifications get scheduled, when they are cancelled, and how permission is
 * asked for. The first fixture puts the real NotificationsManager over a back end that records
 * calls, with the clock set to a known moment, so a test writes presets as text, runs a pass and
 * compares ids and seconds. The second puts the real mobile back end over a scripted device, so
 * permission answers, channels, payloads and the order of device calls can be checked. In both,
 * content and settings are added before the template that names them is loaded, because the
 * start-up pass and question run during that load.
 */
#include "Engine/Device/Device.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Clock.h"
#include "Engine/UI/Button.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Notifications/MobileNotifications.h"
#include "Korrin/Notifications/NotificationButtons.h"
#include "Korrin/Notifications/NotificationsManager.h"
#include "Korrin/Notifications/NotificationsSO.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/Timer/LocalTimerManager.h"

namespace Korrin {

/// A back end that only remembers what it was told.
class RecordingNotifications final : public ANotificationsImplementation {
    REFLECTED(RecordingNotifications);

public:
    struct Sent {
        int ID;
        int Seconds;  ///< From now; a date gives its distance, past or not.
        // Lets ElementsAre compare id and seconds together.
        bool operator==(const Sent&) const = default;
    };

    // Reports itself ready before its task ends, as there is no device to wait for; tests can then
    // read Scheduled as soon as Bring returns.
    Task<> Initialize(Ref<INotificationCallbacks> callbacks, bool) override {
        callbacks->OnInitialized();
        co_return;
    }
    void PopulateDependencies(TypeSet&) const override {}
    // Gives back the wanted state as if the player had agreed. Switching off empties Scheduled
    // before the change is dispatched, so a listener already sees the empty list; switching on
    // schedules nothing by itself.
    Task<bool> TrySetEnabled(bool enabled) override {
        Enabled = enabled;
        if (!enabled) Scheduled.clear();
        OnNotificationEnabledChanged.Dispatch(enabled);
        co_return enabled;
    }
    bool IsNotificationsEnabled() const override { return Enabled; }
    void OpenNotificationSettings() override {}
    Task<NotificationPermissionStatus> RequestNotificationPermission() override {
        co_return NotificationPermissionStatus::Granted;
    }
    // Only id and delay are kept; title, text, profile and data are dropped, as the tests over
    // this back end compare timing alone.
    void ScheduleNotification(int seconds, const std::string&, const std::string&, int id, const std::string&,
                              const NotificationData&) override {
        Scheduled.push_back({id, seconds});
    }
    void ScheduleNotification(DateTime date, const std::string&, const std::string&, int id, const std::string&,
                              const NotificationData&) override {
        // A date is turned into its distance from the virtual clock: 11:00 against 12:00 gives
        // -3600. It is not clamped, so a test can see that a past date was passed on.
        Scheduled.push_back({id, Math::RoundToInt((date - Clock::Now()).TotalSeconds())});
    }
    // Only notes the id and leaves Scheduled alone, so a cancelled entry can still be found there
    // and the two lists have to be read separately.
    void CancelNotification(int id) override { Cancelled.push_back(id); }
    // Notes no id in Cancelled, so a cancel-all shows only as an emptied Scheduled.
    void CancelAllNotifications() override { Scheduled.clear(); }

    std::vector<Sent> Scheduled;
    std::vector<int> Cancelled;
    bool Enabled = true;
};

// Registers the type so that template text can create it as !RecordingNotifications.
REFLECT(RecordingNotifications, ANotificationsImplementation) {}

namespace {

using Sent = RecordingNotifications::Sent;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

class NotificationSchedulingTest : public KorrinTest {
protected:
    // A known moment makes the distance to a written date come out exactly.
    NotificationSchedulingTest() { Clock::UseVirtual(DateTime(2030, 1, 7, 12, 0, 0)); }

    /// A service over the recording back end with the given entries; presets are named P1, P2... with ids 1, 2...
    RecordingNotifications& Bring(const std::string& entries, const std::string& presets) {
        // The presets share one content file P, so an entry names its preset as P/P1.
        AddContent("P", "assets:\n" + presets);
        LoadGlobalData();
        // The # points Implementation at the component on the same object, which is how the
        // manager gets the recording back end.
        SceneObject& root = LoadTemplate(R"(
components:
  - !NotificationsManager {Implementation: "#", RegisterForPush: false, NotificationPresetsByPriority: )" +
                                         entries + R"(}
  - !RecordingNotifications {})");
        _manager = root.GetComponent<NotificationsManager>();
        return *root.GetComponent<RecordingNotifications>();
    }
    NotificationsManager& Manager() { return *_manager; }

    /// An auto preset due that many seconds after the game goes to the background.
    static std::string After(int id, int seconds, const std::string& extra = {}) {
        // Doubled braces come out as single ones. The extra text lands after ScheduleSetup has
        // closed and must bring its own leading comma: After(2, 60, ", ScheduleMode: OnGameStart")
        // gives P2 with UniqueID 2, a delay of 60 and that mode.
        return fmt::format(
            "  P{0}: !LocalAutoNotificationPreset {{UniqueID: {0}, ScheduleSetup: {{FirstTriggerAfterTime: "
            "{1}}}{2}}}\n",
            id, seconds, extra);
    }

private:
    // Weak, since the component belongs to its scene object and a test may restart the game while
    // the fixture lives on.
    Weak<NotificationsManager> _manager;
};

// An entry is dropped when it is due closer than its own gap to one already accepted in the pass:
// 5399 - 3600 = 1799 is under 1800, while 5400 - 3600 = 1800 is not. The gap of the entry being
// added counts, not that of the earlier one, so dues of 3600 and 3000 with gaps of 1800 and 0 are
// both kept. In the skip case the third is 1400 from the skipped second but 1800 from the first,
// so it stays.
TEST_F(NotificationSchedulingTest, ALaterEntryKeepsItsGapOnlyFromThoseReallyScheduled) {
    struct Case {
        std::string Name;
        std::vector<int> Due;        ///< Seconds, one preset each.
        std::vector<int> Gap;        ///< Of each entry.
        std::vector<float> Skip;     ///< Chance to skip, of each entry.
        std::vector<int> Scheduled;  ///< The ids that the pass sends.
    };
    // Skip is 0 or 1 throughout, so no case depends on a random draw.
    const Case cases[] = {
        {"same moment, gap of 30 min", {3600, 3600}, {0, 1800}, {0, 0}, {1}},
        {"same moment, no gap", {3600, 3600}, {0, 0}, {0, 0}, {1, 2}},
        {"a difference equal to the gap is not too close", {3600, 5400}, {0, 1800}, {0, 0}, {1, 2}},
        {"one second closer is", {3600, 5399}, {0, 1800}, {0, 0}, {1}},
        {"the first has no gap but is checked against", {3600, 3000}, {1800, 0}, {0, 0}, {1, 2}},
        {"a skipped entry leaves no trace", {3600, 4000, 5400}, {0, 1800, 1800}, {0, 1, 0}, {1, 3}},
        {"a gap-dropped entry leaves no trace", {3600, 4000, 5900}, {0, 1800, 1800}, {0, 0, 0}, {1, 3}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Name);
        std::string entries = "[";
        std::string presets;
        for (size_t i = 0; i < each.Due.size(); ++i) {
            // Ids start at 1 and also form the names P1, P2 and so on, so the expected lists hold
            // positions in Due counted from one.
            const int id = static_cast<int>(i) + 1;
            // The comma left after the last entry is allowed in a YAML flow list.
            entries += fmt::format("{{Notification: P/P{}, MinTimeFromOtherNotifications: {}, ChanceToSkip: {}}}, ", id,
                                   each.Gap[i], each.Skip[i]);
            presets += After(id, each.Due[i]);
        }
        RecordingNotifications& backEnd = Bring(entries + "]", presets);
        // The presets write no ScheduleMode, and their default is the background's, so this pass
        // takes them.
        Manager().RescheduleNotifications(ScheduleModes::OnSwitchToBackground);
        std::vector<int> ids;
        for (const Sent& sent : backEnd.Scheduled) ids.push_back(sent.ID);
        EXPECT_EQ(ids, each.Scheduled);
        // The next case adds P and a manager again, so the game is restarted first; backEnd
        // belongs to this round only.
        Restart();
    }
}

// The loader learns what the presets need, and an empty entry is named by its place in the list.
TEST_F(NotificationSchedulingTest, TheDependenciesAreThePresetsAndAnEmptyEntryIsLogged) {
    // The middle entry names no preset. Indexes count from 0, so it is reported as index 1.
    Bring("[{Notification: P/P1}, {}, {Notification: P/P2}]",
          After(1, 60) + "  P2: !TimerSyncedNotificationPreset {UniqueID: 2}\n");
    // Drops what loading has already logged, so the check below sees only the errors of
    // PopulateDependencies.
    TakeErrors();
    TypeSet dependencies;
    Manager().PopulateDependencies(dependencies);
    // The need for timers comes from P2, which stands after the empty entry, so the walk over the
    // list must not stop there.
    EXPECT_TRUE(dependencies.Contains(TypeOf<ITimerManager>()));
    EXPECT_THAT(TakeErrors(),
                ElementsAre("[NotificationsManager] Notification preset in NotificationPresetsByPriority at index 1 is "
                            "null"));
}

TEST_F(NotificationSchedulingTest, TheBackgroundsPassComesAndGoesWithTheApplication) {
    // P1 waits for the background, P2 for the game's start, P3 has a condition that does not hold,
    // and P4 is set for 11:00, an hour before the fixture's clock.
    RecordingNotifications& backEnd = Bring(
        "[{Notification: P/P1}, {Notification: P/P2}, {Notification: P/P3}, {Notification: P/P4}]",
        After(1, 600) + After(2, 60, ", ScheduleMode: OnGameStart") +
            After(3, 900, ", Condition: !ConstantBooleanCondition {ActivationRule: IsFalse}") +
            "  P4: !LocalAutoNotificationPreset {UniqueID: 4, ScheduleSetup: {Type: SingleByDateTime, FirstTrigger: "
            "\"2030-01-07T11:00:00\"}}\n");
    EXPECT_THAT(backEnd.Scheduled, ElementsAre(Sent{2, 60})) << "the start's pass, after a cancel-all";
    EXPECT_THAT(backEnd.Cancelled, ElementsAre(3)) << "a disabled preset is cancelled whatever its mode";

    backEnd.Cancelled.clear();
    // Pausing runs the background's pass, which adds to what the start scheduled. There is no
    // cancel-all this time, or P2 would be gone from the list.
    App().SetPaused(true);
    EXPECT_THAT(backEnd.Scheduled, ElementsAre(Sent{2, 60}, Sent{1, 600}, Sent{4, -3600}))
        << "a date that has passed goes to the back end as it is";
    App().SetPaused(false);
    // The first 3 comes from the pause, and 1, 3, 4 from the resume in list order. P2 is missing
    // because its mode is the game's start, so its reminder stays scheduled.
    EXPECT_THAT(backEnd.Cancelled, ElementsAre(3, 1, 3, 4)) << "only the background's, and the disabled one again";
}

// An id without a timer is passed over: stopped was never created, so Last gives short with its 30
// s. The threshold removes timers before the choice is made: with 60, short falls out and Earliest
// is b with 600; with 3600 none is left and nothing is scheduled. The clamp raises the chosen time
// to a floor, here the preset's default of 7200, as the case writes none.
TEST_F(NotificationSchedulingTest, ATimerSyncedReminderTakesTheChosenTimerAndItsFloor) {
    LoadGlobalData();
    AddService<LocalTimerManager>();
    const Weak<ITimerManager> timers = AGame::Service<ITimerManager>();
    timers->CreateTimer("a", 1800);
    timers->CreateTimer("b", 600);
    timers->CreateTimer("short", 30);
    struct Case {
        std::string Fields;
        std::optional<int> Seconds;
    };
    const Case cases[] = {
        {"TimeSelection: Earliest, ClampMinTime: true", 7200},
        {"TimeSelection: Earliest, MinRemainingTimeThreshold: 60", 600},
        {"TimeSelection: Latest", 1800},
        {"TimeSelection: First", 1800},
        {"TimeSelection: Last", 30},
        {"MinRemainingTimeThreshold: 3600", std::nullopt},
    };
    int id = 0;
    for (const Case& each : cases) {
        // Every case gets its own content name, T1, T2 and so on, because the game is not
        // restarted between them.
        AddContent(fmt::format("T{}", ++id),
                   fmt::format("!TimerSyncedNotificationPreset {{TimerIDs: [a, b, short, stopped], {}}}", each.Fields));
        NotificationData data;
        const std::optional<ScheduleSetup> schedule =
            Assets::Load<TimerSyncedNotificationPreset>(fmt::format("T{}", id))->OnRescheduleRequest(data);
        // A missing schedule becomes nullopt, so one comparison covers both the seconds and the
        // case where the preset asks for nothing.
        EXPECT_EQ(schedule ? std::optional(Math::RoundToInt(schedule->SecondsFromNow())) : std::nullopt, each.Seconds)
            << each.Fields;
    }
}

// Presets written before the delays and gaps were spans still count their seconds.
TEST_F(NotificationSchedulingTest, OlderSecondsBecomeSpansAndAPresetIsFoundByItsIdAsText) {
    // P2 and P3 use the older FirstTriggerInSeconds and the second entry the older
    // MinSecondsFromOtherNotifications, while P1 uses the newer field, so both forms meet in one
    // list.
    RecordingNotifications& backEnd = Bring(
        "[{Notification: P/P1}, {Notification: P/P2, MinSecondsFromOtherNotifications: 1800}, {Notification: P/P3}]",
        After(1, 3600) +
            "  P2: !LocalAutoNotificationPreset {UniqueID: 2, ScheduleSetup: {FirstTriggerInSeconds: 4000}}\n"
            "  P3: !LocalAutoNotificationPreset {UniqueID: 3, ScheduleSetup: {FirstTriggerInSeconds: 93784}}\n");
    const auto& late = *Assets::Load<LocalAutoNotificationPreset>("P/P3");
    // 93784 = 86400 + 2 * 3600 + 3 * 60 + 4, a number that puts a different digit in each unit of
    // the printed text.
    EXPECT_EQ(late.GetScheduleSetup().SecondsFromNow(), 93784);
    EXPECT_EQ(late.GetScheduleSetup().PrintSchedule(), "trigger in 1d, 2h, 3m, 4s");
    EXPECT_EQ(ScheduleSetup(Clock::Now().AddSeconds(93784)).PrintSchedule(), "trigger in 1d, 2h, 3m, 4s")
        << "a date counts from now";

    Manager().RescheduleNotifications(ScheduleModes::OnSwitchToBackground);
    EXPECT_THAT(backEnd.Scheduled, ElementsAre(Sent{1, 3600}, Sent{3, 93784}))
        << "the second, due 400 s after the first, keeps its older gap of 30 minutes from it";

    // Gives -1 for a null preset, an id that none of the three has.
    const auto found = [&](std::string id) {
        const Ref<ALocalNotificationPreset> preset = Manager().TryGetNotificationPreset({.UniqueID = std::move(id)});
        return preset ? preset->UniqueID() : -1;
    };
    EXPECT_EQ(found("2"), 2);
    EXPECT_EQ(found("02"), -1) << "the id as the preset writes it, and no other way";
    EXPECT_EQ(found("7"), -1);
}

TEST_F(NotificationSchedulingTest, TheToggleFollowsTheBackEndsSwitchOrSaysItIsUnavailable) {
    const std::string toggle = R"(
components:
  - !Button {}
  - !MultiStateObjectBehaviour {CurrentState: Disabled, StatePresets: [{StateID: Enabled}, {StateID: Disabled}, {StateID: Unavailable}]}
  - !NotificationsToggleButton {Button: "#", Toggle: "#"})";
    // Spawned before a NotificationsManager exists, so the press finds nothing to switch.
    SceneObject& alone = Spawn(toggle);
    alone.GetComponent<Button>()->Press();
    EXPECT_EQ(alone.GetComponent<AMultiStateBehaviour>()->CurrentState(), "Unavailable");

    RecordingNotifications& backEnd = Bring("[{Notification: P/P1}]", After(1, 60, ", ScheduleMode: OnGameStart"));
    SceneObject& button = Spawn(toggle);
    // The template starts in Disabled, so Enabled here shows that the button has taken over the
    // back end's state without a press.
    EXPECT_EQ(button.GetComponent<AMultiStateBehaviour>()->CurrentState(), "Enabled");
    button.GetComponent<Button>()->Press();
    // TrySetEnabled is a task, so frames are run to let it finish and the change reach the toggle.
    RunFrames();
    EXPECT_EQ(button.GetComponent<AMultiStateBehaviour>()->CurrentState(), "Disabled");
    EXPECT_THAT(backEnd.Scheduled, IsEmpty()) << "switching off cancels what was scheduled";
}

/// A device whose answers the test sets.
class ScriptedDevice final : public ILocalNotificationsSdk {
public:
    // Already finished when it is handed out, so a caller that waits for the answer has it at the
    // first look. The status is the device's raw number, which ReadStatus turns into a permission.
    class Request final : public INotificationPermissionRequest {
    public:
        explicit Request(int status) : _status(status) {}
        bool IsFinished() const override { return true; }
        int Status() const override { return _status; }

    private:
        int _status;
    };

    bool Initialize(int, const NotificationChannel&) override { return true; }
    void RegisterChannel(const NotificationChannel& channel) override { Channels.push_back(channel.ID); }
    // The read is logged because its place among the sends matters. Launch is not cleared, so a
    // second read would give the same tap again.
    std::optional<DeviceNotification> LaunchIntent() override {
        Calls.push_back("read launch");
        return Launch;
    }
    // Posting is reported as not allowed whatever was answered, so a back end that looks here
    // first still has to ask.
    bool PostingAllowed() const override { return false; }
    bool ShouldShowRationale() const override { return Rationale; }
    Ref<INotificationPermissionRequest> RequestPermission() override {
        ++Requests;
        // The request takes a copy of Answer now, so a later change applies to the next request
        // only.
        return New<Request>(Answer);
    }
    // Keeps the whole notification for checks of its content, and a short line in Calls for checks
    // of order.
    void Send(const DeviceNotification& notification) override {
        Sent.push_back(notification);
        Calls.push_back(fmt::format("send {}", notification.ID));
    }
    void Cancel(int) override {}
    // Leaves Sent as it is; only Calls shows that the cancel happened.
    void CancelAll() override { Calls.push_back("cancel all"); }
    void OpenSettings() override {}

    // Raw status of the next answer: 2 reads as Denied and 1 as Granted, so a test that sets
    // nothing gets a refusal.
    int Answer = 2;
    bool Rationale = false;
    int Requests = 0;
    std::vector<std::string> Channels;
    std::vector<DeviceNotification> Sent;
    std::optional<DeviceNotification> Launch;  ///< The tap that starts the game.
    std::vector<std::string> Calls;            ///< Launch reads, sends and cancels, in order.
};

class MobileNotificationsTest : public KorrinTest {
protected:
    MobileNotificationsTest() {
        _device = New<ScriptedDevice>();
        // The device has to be in place before a test brings up the back end, which reaches it
        // through this static slot.
        ILocalNotificationsSdk::Installed() = _device;
        AddContent("Saves", R"(
assets:
  File: !DataContainerDefinition {UniqueFilePath: notes}
  Data: !NotificationsDataVariable {SaveID: notifications, DataContainerDefinition: Saves/File}
  Opens: !PersistentIntVariable {SaveID: opens, DataContainerDefinition: Saves/File})");
    }
    // The slot is static and would otherwise keep the device beyond the test.
    ~MobileNotificationsTest() override { ILocalNotificationsSdk::Installed() = nullptr; }

    ScriptedDevice& Device() { return *_device; }

    /// The settings, before the back end comes up.
    void Author(const std::string& settings) {
        // Bring refers to this content by the name Settings, so Author has to come first.
        AddContent("Settings", "!NotificationSettings " + settings);
        LoadGlobalData();
    }
    // The manager lists no presets here, so the notifications that reach the device are those a
    // test schedules itself.
    MobileNotificationsImplementation& Bring() {
        return *LoadTemplate(R"(
components:
  - !NotificationsManager {Implementation: "#", RegisterForPush: false}
  - !MobileNotificationsImplementation
    AndroidImplementation: !MobileNotificationsImplementationAndroid
      {Settings: Settings, NotificationsData: Saves/Data, AppOpenCountVariable: Saves/Opens})")
                    .GetComponent<MobileNotificationsImplementation>();
    }

private:
    Ref<ScriptedDevice> _device;
};

TEST_F(MobileNotificationsTest, TheStartUpQuestionIsSpacedByApplicationOpens) {
    // Last asked at 3 opens, once before; 2 opens before the first question and 4 more for each earlier one.
    Author("{FirstRegistrationDelay: 2, PostRejectionCumulativeDelay: 4}");
    const auto data = Assets::Load<NotificationsDataVariable>("Saves/Data");
    data->Data().RecordNumOfRequestedPermissions(std::string(NotificationSettings::APP_OPEN_NOTIFICATION_REQUEST), 1);
    data->Data().RecordLastValueRequestedPermissionAt(std::string(NotificationSettings::APP_OPEN_NOTIFICATION_REQUEST),
                                                      3);
    const auto opens = Assets::Load<PersistentIntVariable>("Saves/Opens");
    opens->SetValue(5);
    Bring();
    EXPECT_EQ(Device().Requests, 0) << "5 < 3 + 2 + 4";

    // 9 is exactly 3 + 2 + 4, so reaching the limit is enough to ask. It is set before the restart
    // and needed after it, so the value has to outlast the restart.
    opens->SetValue(9);
    Restart();
    // A restart needs the preparations of a first start again: the device, the global data, then
    // the back end. The authored content is not added a second time.
    ILocalNotificationsSdk::Installed() = &Device();
    LoadGlobalData();
    Bring();
    EXPECT_EQ(Device().Requests, 1);
    const NotificationsSO& saved = Assets::Load<NotificationsDataVariable>("Saves/Data")->Data();
    // The key is written out, so a change to the constant, which would lose touch with existing
    // saves, fails here. The count goes from 1 to 2 although the device refused, and the 9 opens
    // of this question replace the earlier 3.
    EXPECT_EQ(saved.GetNumOfTimesRequestedPermission("app_open_notification_request"), 2);
    EXPECT_EQ(saved.GetLastValueRequestedPermissionAt("app_open_notification_request"), 9);
}

TEST_F(MobileNotificationsTest, AnUnknownPermissionAnswerFailsTheRequestButNeitherStopsTheStartNorSwitchesOn) {
    // 7 is none of the statuses that ReadStatus knows. It is set before Bring because the default
    // settings ask during start-up.
    Device().Answer = 7;
    Author("{}");
    MobileNotificationsImplementation& backEnd = Bring();
    EXPECT_EQ(Device().Requests, 1);
    EXPECT_TRUE(AGame::Service<NotificationsManager>()) << "the service registered after its load";
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("status"))) << "the start-up request failed";
    // The same failure ends differently by who asked: the start-up logs it and goes on, while a
    // caller of TrySetEnabled gets the exception out of the awaited task.
    EXPECT_THROW(Await(backEnd.TrySetEnabled(true)), std::out_of_range);
    EXPECT_FALSE(backEnd.IsNotificationsEnabled());
    const struct {
        int Status;
        NotificationPermissionStatus Read;
    } statuses[] = {{0, NotificationPermissionStatus::NotDetermined},
                    {1, NotificationPermissionStatus::Granted},
                    {2, NotificationPermissionStatus::Denied}};
    for (const auto& each : statuses) EXPECT_EQ(MobileNotificationsImplementation::ReadStatus(each.Status), each.Read);
    // 3 and -1 lie just outside the known range of 0 to 2.
    for (const int unknown : {3, -1})
        EXPECT_THROW(MobileNotificationsImplementation::ReadStatus(unknown), std::out_of_range);
}

// The start-up question and the settings' switch explain first and answer in a toast; the player's own request goes
// straight to the device.
TEST_F(MobileNotificationsTest, OnlyThePhoneObjectExplainsAndAnswersAndTheComponentAsksDirectly) {
    // With a rationale due, the path that explains first can be told from the one that asks
    // directly.
    Device().Rationale = true;
    Device().Answer = 1;
    AddContent("Strings/en/T",
               "!StringTable {Entries: {Granted: Notification permission granted., Denied: Notification permission "
               "denied.}}");
    // With no start-up question, Requests counts only what the test itself asks for.
    Author("{RequestPermissionOnStart: false, GrantedToast: T/Granted, DeniedToast: T/Denied}");
    // The older field names still read.
    auto& backEnd = *LoadTemplate(R"(
components:
  - !NotificationsManager {Implementation: "#", RegisterForPush: false}
  - !MobileNotificationsImplementation
    androidImplementation: !MobileNotificationsImplementationAndroid {settings: Settings}
    iosImplementation: !MobileNotificationsImplementationIos {})")
                         .GetComponent<MobileNotificationsImplementation>();
    // Shows that the lower-case field name was read; the checks below need the object, so the test
    // stops here without it.
    ASSERT_TRUE(backEnd.AndroidImplementation());
    std::vector<std::string> toasts;
    Engine::Device::ToastSignal().AddListener(Self(), [&](const std::string& text, bool) { toasts.push_back(text); });

    EXPECT_EQ(Await(backEnd.RequestNotificationPermission()), NotificationPermissionStatus::Granted);
    EXPECT_EQ(Device().Requests, 1);
    EXPECT_THAT(toasts, IsEmpty());
    // Taking the errors also empties the log, so the later check sees only what the switch adds.
    EXPECT_THAT(TakeErrors(), IsEmpty()) << "no rationale is looked for";

    std::vector<bool> changes;
    backEnd.OnNotificationEnabledChanged.AddListener(Self(), [&](bool on) { changes.push_back(on); });
    EXPECT_TRUE(Await(backEnd.TrySetEnabled(true)));
    EXPECT_EQ(Device().Requests, 2);
    EXPECT_THAT(toasts, ElementsAre("Notification permission granted.")) << "the phone object says how it went";
    // These settings name no window for the rationale. That is logged, and the device is asked
    // nevertheless, which is why Requests went to 2 and the switch succeeded.
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr(
                                  "[MobileNotificationsImplementationAndroid] PermissionRationaleWindowDefinition")));
    EXPECT_THAT(changes, ElementsAre(true)) << "the phone object's change reaches the component's listeners";
}

TEST_F(MobileNotificationsTest, SettingsWithoutToastTextsStillSayHowThePermissionWent) {
    Device().Answer = 2;
    Author("{RequestPermissionOnStart: false}");
    MobileNotificationsImplementation& backEnd = Bring();
    std::vector<std::string> toasts;
    Engine::Device::ToastSignal().AddListener(Self(), [&](const std::string& text, bool) { toasts.push_back(text); });
    EXPECT_FALSE(Await(backEnd.TrySetEnabled(true)));
    // A refusal is not final here: the next switch on asks the device again and takes the new
    // answer.
    Device().Answer = 1;
    EXPECT_TRUE(Await(backEnd.TrySetEnabled(true)));
    EXPECT_THAT(toasts, ElementsAre("Notification permission denied.", "Notification permission granted."));
    // Only the refusal warns; the grant that follows adds no warning.
    EXPECT_THAT(TakeWarnings(), ElementsAre(testing::HasSubstr("Notification permission not granted")));
}

TEST_F(MobileNotificationsTest, ANotificationGoesOnItsChannelWithItsDataAsQueryText) {
    // Profiles are looked up by ID without regard to case, so SEASON finds season. The profile
    // named missing finds none: it is logged and not sent, which is why three calls leave two
    // notifications in Sent.
    Author("{Presets: [{ID: Default, AndroidSmallIcon: lamp}, {ID: season}]}");
    MobileNotificationsImplementation& backEnd = Bring();
    NotificationData data;
    data["act"] = "shop";
    // The space and the ampersand both have to be escaped: a bare & would split the value into two
    // parts when the link is decoded.
    data["name"] = "a b&c";
    backEnd.ScheduleNotification(60, "T", "X", 5, "", data);
    backEnd.ScheduleNotification(60, "T", "X", 6, "SEASON", {});
    backEnd.ScheduleNotification(60, "T", "X", 7, "missing", {});
    // Asserted, as the lines below index both entries.
    ASSERT_EQ(Device().Sent.size(), 2u);
    EXPECT_EQ(Device().Sent[0].Channel, "default") << "an empty profile finds the default preset in any case";
    EXPECT_EQ(Device().Sent[0].SmallIcon, "lamp");
    EXPECT_EQ(Device().Sent[0].IntentData, "act=shop&name=a%20b%26c");
    EXPECT_EQ(Device().Sent[1].Channel, "SEASON");
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("channel 'missing'")));
    EXPECT_THAT(Device().Channels, ElementsAreArray({"Default", "season"}));
}

// A tapped notification that started the game is reported after the start-up pass has run, one due in front is kept
// as received, and switching off tells and cancels every time, also when it was off already.
TEST_F(MobileNotificationsTest, TheLaunchTapFollowsTheStartUpPassAndSwitchingOffAlwaysCancels) {
    // Due at the game's start, so the pass has something to send and its place in Calls can be
    // seen.
    AddContent("P", "!LocalAutoNotificationPreset {UniqueID: 4, ScheduleMode: OnGameStart}");
    Author("{RequestPermissionOnStart: false, Presets: [{ID: default}, {ID: season}]}");
    // Set before the template is loaded, because the launch tap is read while the back end starts.
    Device().Launch = DeviceNotification{.ID = 9, .Channel = "season", .Title = "T", .IntentData = "act=Pass"};
    SceneObject& root = LoadTemplate(R"(
components:
  - !NotificationsManager {Implementation: "#", RegisterForPush: false, NotificationPresetsByPriority: [{Notification: P}]}
  - !MobileNotificationsImplementation
    AndroidImplementation: !MobileNotificationsImplementationAndroid {Settings: Settings})");
    NotificationsManager& manager = *root.GetComponent<NotificationsManager>();
    MobileNotificationsImplementation& backEnd = *root.GetComponent<MobileNotificationsImplementation>();
    EXPECT_THAT(Device().Calls, ElementsAre("cancel all", "send 4", "read launch"));
    ASSERT_TRUE(manager.ClickedNotification);
    // Ids are numbers on the device and text in the manager, so 9 becomes "9".
    EXPECT_EQ(manager.ClickedNotification->UniqueID, "9");
    EXPECT_EQ(manager.ClickedNotification->NotificationProfile, "season");
    EXPECT_EQ(manager.ClickedNotification->UserData, "act=Pass");

    Device().NotificationReceived.Dispatch(
        DeviceNotification{.ID = 12, .Channel = "season", .Title = "Due", .Text = "Now", .IntentData = "act=Shop"});
    // Asserted first, since front() on an empty vector is undefined.
    ASSERT_EQ(manager.ReceivedNotifications.size(), 1u);
    const ReceivedNotificationInfo& received = manager.ReceivedNotifications.front();
    EXPECT_EQ(received.Title, "Due");
    EXPECT_EQ(received.Text, "Now");
    EXPECT_EQ(received.NotificationProfile, "season");
    EXPECT_EQ(received.UniqueID, "12");
    EXPECT_EQ(received.UserData, "act=Shop");

    std::vector<bool> changes;
    backEnd.OnNotificationEnabledChanged.AddListener(Self(), [&](bool on) { changes.push_back(on); });
    // Drops the start's calls so that only the two switch-offs are counted. Requests is not reset,
    // so its 0 below covers the start as well.
    Device().Calls.clear();
    EXPECT_FALSE(Await(backEnd.TrySetEnabled(false)));
    EXPECT_FALSE(Await(backEnd.TrySetEnabled(false)));
    EXPECT_THAT(changes, ElementsAre(false, false));
    EXPECT_THAT(Device().Calls, ElementsAre("cancel all", "cancel all"));
    EXPECT_EQ(Device().Requests, 0) << "switching off asks nothing";
}

}  // namespace
}  // namespace Korrin
