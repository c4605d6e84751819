/*
 * Runs the notification group manager against authored groups and checks when it invites the
 * player to turn a group on, what it saves and how its windows behave. The first fixture calls the
 * manager directly and reads the saved counts. The second opens windows, presses their buttons and
 * listens for the reported result, with a back end standing in for the phone. In both, content is
 * added first and the manager last, because the manager's own settings name that content by path.
 * Time has to run after an interaction or a press before its effect is read.
 */
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Entities/Notifications/NotificationGroups.h"
#include "Entities/Notifications/NotificationWindows.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Notifications/LocalNotificationPresets.h"
#include "Korrin/Notifications/NotificationsManager.h"
#include "Korrin/Notifications/NotificationsSO.h"
#include "Korrin/StateControls/Toggles.h"
#include "Korrin/View/Windows/WindowTest.h"

namespace Entities {

/// A back end whose switch turns on when asked, as a phone does once the player allows it.
class ObligingNotifications final : public ANotificationsImplementation {
    REFLECTED(ObligingNotifications);

public:
    Task<> Initialize(Ref<INotificationCallbacks>, bool) override { co_return; }
    void PopulateDependencies(TypeSet&) const override {}
    // The new state is stored before the event goes out, so a listener that asks
    // IsNotificationsEnabled from its handler already gets the new answer. The returned value is
    // the resulting state, not success: a request to turn off returns false.
    Task<bool> TrySetEnabled(bool enabled) override {
        ++Asked;
        _enabled = enabled;
        OnNotificationEnabledChanged.Dispatch(enabled);
        co_return enabled;
    }
    bool IsNotificationsEnabled() const override { return _enabled; }
    void OpenNotificationSettings() override {}
    Task<NotificationPermissionStatus> RequestNotificationPermission() override {
        co_return NotificationPermissionStatus::Granted;
    }
    void ScheduleNotification(int, const std::string&, const std::string&, int, const std::string&,
                              const NotificationData&) override {}
    void ScheduleNotification(DateTime, const std::string&, const std::string&, int, const std::string&,
                              const NotificationData&) override {}
    void CancelNotification(int) override {}
    void CancelAllNotifications() override {}

    // Counts requests in both directions, so a test can tell that the switch was asked for and not
    // merely read.
    int Asked = 0;

private:
    bool _enabled = false;
};

// Registers the class under its name, which lets the template in InvitationTest create it as a
// component with !ObligingNotifications.
REFLECT(ObligingNotifications, ANotificationsImplementation) {}

namespace {

// Works without opening a window: an invitation is observed through the count that the manager
// saves for the group.
class NotificationGroupsTest : public KorrinTest {
protected:
    NotificationGroupsTest() {
        AddContent("Saves", R"(
assets:
  File: !DataContainerDefinition {UniqueFilePath: notes}
  Data: !NotificationsDataVariable {SaveID: notifications, DataContainerDefinition: Saves/File})");
        // Defaults leaves out FirstDisplayDelay and owns the Reminder preset, Later must wait for
        // two interactions first, and On starts switched on. The three cover the branches that the
        // interval test goes through.
        AddContent("Groups", R"(
assets:
  Defaults: !NotificationGroupDefinition {DefaultState: false, NotificationPresets: [Groups/Reminder]}
  Later: !NotificationGroupDefinition {DefaultState: false, FirstDisplayDelay: 2}
  On: !NotificationGroupDefinition {DefaultState: true}
  Reminder: !LocalNotificationPreset {UniqueID: 1}
  Invite: !WindowDefinition {TemplateReference: Groups/Invite})");
        LoadGlobalData();
        // Comes after the global data is loaded, since the settings refer to the save variable and
        // the window by their content paths.
        _groups = &AddService<NotificationGroupsManager>(
            "{NotificationsDataVariable: Saves/Data, EnableNotificationsWindowDefinition: Groups/Invite}");
    }

    NotificationGroupsManager& Groups() { return *_groups; }
    // Loads the variable by the path that the manager was given, so the tests read the same record
    // that the manager writes.
    static NotificationsSO& Data() { return Assets::Load<NotificationsDataVariable>("Saves/Data")->Data(); }
    static Ref<NotificationGroupDefinition> Group(const std::string& name) {
        return Assets::Load<NotificationGroupDefinition>("Groups/" + name);
    }

    /// The invitations counted after each of that many interactions.
    std::vector<int> InvitationsAfterEach(const std::string& name, int interactions) {
        std::vector<int> invitations;
        for (int i = 0; i < interactions; ++i) {
            Groups().TrackNotificationGroupInteraction(Group(name));
            // Time runs before the count is read, so that an invitation is counted against the
            // interaction that caused it and not the next one.
            RunSeconds(0.3);
            invitations.push_back(Data().GetNumOfTimesRequestedPermission(Group(name)->UniqueID()));
        }
        return invitations;
    }

private:
    // Weak, because the service belongs to the game and the fixture must not keep it alive.
    Weak<NotificationGroupsManager> _groups;
};

// An invitation comes when the interaction count exceeds the count at the last invitation, plus
// the group's first delay, plus two for each invitation so far. Defaults is invited at 1, 4 and 9;
// a fourth would need more than 9 + 0 + 3 x 2 = 15, so the tenth interaction leaves the count at
// 3.
TEST_F(NotificationGroupsTest, InvitationsComeFurtherApartAfterEachOne) {
    struct Case {
        std::string Group;
        std::vector<int> Invitations;  ///< After each interaction.
        int Last;                      ///< The interaction count at the last invitation.
    };
    const Case cases[] = {
        // The first above 0; the next above 1 + 0 + 1 x 2 = 3; the next above 4 + 0 + 2 x 2 = 8.
        {"Defaults", {1, 1, 1, 2, 2, 2, 2, 2, 3, 3}, 9},
        // Above 0 + 2 first, then above 3 + 2 + 2.
        {"Later", {0, 0, 1, 1, 1, 1, 1, 2}, 8},
        // A group that is on counts nothing and never invites.
        {"On", {0, 0, 0}, 0},
    };
    // The cases share one save without disturbing each other, because counts are kept under each
    // group's own ID.
    for (const Case& each : cases) {
        EXPECT_EQ(InvitationsAfterEach(each.Group, static_cast<int>(each.Invitations.size())), each.Invitations)
            << each.Group;
        EXPECT_EQ(Data().GetLastValueRequestedPermissionAt(Group(each.Group)->UniqueID()), each.Last) << each.Group;
    }
    // The zero invitations above could also come from a long interval; this shows that the
    // interactions themselves were not recorded.
    EXPECT_EQ(Data().GetNumOfInteractions(Group("On")->UniqueID()), 0);
}

TEST_F(NotificationGroupsTest, AGroupsSwitchIsSavedAndSetsItsPresets) {
    const auto reminder = Assets::Load<LocalNotificationPreset>("Groups/Reminder");
    EXPECT_FALSE(reminder->IsEnabled()) << "the authored default, stored at load";
    EXPECT_EQ(Data().TryGetNotificationGroupState(Group("Defaults")->UniqueID()), false);
    EXPECT_TRUE(Groups().IsNotificationGroupEnabled(Group("On")->UniqueID()));

    // The manager is given the group, and the preset listed in that group follows. The preset is
    // read through the reference taken before the change, so the switch reaches the loaded asset
    // itself.
    Groups().SetNotificationGroupState(*Group("Defaults"), true);
    EXPECT_TRUE(reminder->IsEnabled());
    EXPECT_TRUE(Groups().IsNotificationGroupEnabled(Group("Defaults")->UniqueID()));
    // While the group was off, its first interaction would have invited at once, since 1 is above
    // 0. Two zeros therefore show that the switch stopped it.
    EXPECT_EQ(InvitationsAfterEach("Defaults", 2), (std::vector{0, 0})) << "switched on, it stops counting";
}

// Opens real windows over a back end whose switch starts off. Reminders is the group that starts
// off and can invite; Alerts starts on and gives the settings a second row.
class InvitationTest : public WindowTest {
protected:
    InvitationTest() {
        AddContent("Saves", R"(
assets:
  File: !DataContainerDefinition {UniqueFilePath: notes}
  Data: !NotificationsDataVariable {SaveID: notifications, DataContainerDefinition: Saves/File})");
        AddContent("Reminders", "!NotificationGroupDefinition {DefaultState: false}");
        Define("Invite", "!EnableNotificationsGroupWindowController {EnableButton: '#Enable', CloseButton: '#Later'}",
               "", "{name: Enable, components: [!Button {}]}, {name: Later, components: [!Button {}]}");
        Define("Busy", "!BaseWindowController {}");
        AddContent("Alerts", "!NotificationGroupDefinition {DefaultState: true}");
        // The '#' references point at the entry's own object, so the button and the toggle must
        // sit beside the controller.
        AddContent("Entry",
                   "components: [!NotificationGroupEntryController {Button: '#', EnabledToggleState: '#'}, !Button {}, "
                   "!ToggleObject {}]");
        // The Stale child is there to be removed: it has no entry controller, so a list that keeps
        // it fails the row check.
        Define("Settings",
               "!NotificationsSettingsWindow {NotificationGroupEntryTemplate: Entry, Content: '#Groups', "
               "NotificationsEnabledButton: '#All', NotificationsEnabledToggleState: '#All'}",
               "",
               "{name: Groups, children: [{name: Stale}]}, {name: All, components: [!Button {}, !ToggleObject {}]}");
        Start();
        // The manager and its back end share one object. The '#' reference depends on that, and so
        // does BackEnd(), which looks for the component on the manager's owner.
        LoadTemplate(
            "components: [!NotificationsManager {Implementation: '#', RegisterForPush: false}, "
            "!ObligingNotifications {}]");
        AddService<NotificationGroupsManager>(
            "{NotificationsDataVariable: Saves/Data, EnableNotificationsWindowDefinition: Invite, "
            "PriorityDisplayWindows: [Busy]}");
        // Results are kept as text, the group's ID and then the outcome: \"Reminders 1\" after
        // enabling, \"Reminders 0\" after Later.
        AGame::GlobalEventAggregator().Register(Self(), [this](const NotificationPopUpResult& result) {
            Reported.push_back(fmt::format("{} {}", result.NotificationId, result.Result));
        });
    }

    static Ref<NotificationGroupDefinition> Reminders() {
        return Assets::Load<NotificationGroupDefinition>("Reminders");
    }
    static bool RemindersOn() {
        return AGame::Service<NotificationGroupsManager>()->IsNotificationGroupEnabled(Reminders()->UniqueID());
    }
    static ObligingNotifications& BackEnd() {
        return *AGame::Service<NotificationsManager>()->Owner().GetComponent<ObligingNotifications>();
    }
    WindowDetail* Invitation() { return Windows().GetOpenedWindow(*Definition("Invite")); }
    // The invitation must be open, since its pointer is used directly; the tests assert that
    // before their first press. The half second afterwards lets the window react or close.
    void Press(const std::string& button) {
        Invitation()->GetWindowController()->Owner().Find(button)->GetComponent<Button>()->Press();
        RunSeconds(0.5);
    }
    // Reminders has no first delay, so a single interaction is enough to bring the invitation.
    void Interact() {
        AGame::Service<NotificationGroupsManager>()->TrackNotificationGroupInteraction(Reminders());
        RunSeconds(0.5);
    }

    std::vector<std::string> Reported;
};

TEST_F(InvitationTest, EnableAsksForNotificationsFirstAndThenSwitchesTheGroupOn) {
    Interact();
    ASSERT_TRUE(Invitation());
    Press("Enable");
    EXPECT_EQ(BackEnd().Asked, 1);
    EXPECT_TRUE(Invitation()) << "it waits for the player to press again";
    EXPECT_FALSE(RemindersOn());
    // The back end now reports its switch as on, so the same button goes on to the group and
    // closes the window. Two presses yield a single report.
    Press("Enable");
    EXPECT_FALSE(Invitation());
    EXPECT_TRUE(RemindersOn());
    EXPECT_THAT(Reported, testing::ElementsAre("Reminders 1"));
}

TEST_F(InvitationTest, LaterLeavesTheGroupOffAndAPriorityWindowGoesFirst) {
    const Ref<WindowDetail> busy = Open("Busy");
    Interact();
    EXPECT_FALSE(Invitation()) << "not over another window that matters more";
    // No further interaction follows, so the invitation that appears next is the one that was held
    // back while Busy was open.
    busy->GetWindowController()->CloseWindowImmediately();
    RunSeconds(0.5);
    ASSERT_TRUE(Invitation());
    Press("Later");
    EXPECT_FALSE(Invitation());
    EXPECT_FALSE(RemindersOn());
    EXPECT_THAT(Reported, testing::ElementsAre("Reminders 0"));
}

// The settings list every group with its stored switch, in place of whatever the list held; a row switches its group,
// and the master switch shows what the back end says after asking it.
TEST_F(InvitationTest, TheSettingsShowEveryGroupsSwitchAndTheMasterSwitch) {
    const Ref<WindowDetail> settings = Open("Settings");
    SceneObject& window = settings->GetWindowController()->Owner();
    // Expected states are built in the order of the definitions, so the comparison checks the
    // order of the rows as well without assuming which group comes first.
    std::vector<bool> expected;
    for (const Ref<NotificationGroupDefinition>& group : NotificationGroupTranslator::Instance()->Definitions())
        expected.push_back(group->UniqueID() == "Alerts");
    std::vector<bool> shown;
    SceneObject* reminders = nullptr;
    for (const Ref<SceneObject>& row : window.Find("Groups")->Children()) {
        ASSERT_TRUE(row->GetComponent<NotificationGroupEntryController>()) << "the stale child is gone";
        shown.push_back(row->GetComponent<ToggleObject>()->State());
        // The row is recognised by its toggle being off, which works because Reminders is the one
        // group here that starts off.
        if (!row->GetComponent<ToggleObject>()->State()) reminders = row.Get();
    }
    EXPECT_EQ(shown, expected);
    ASSERT_TRUE(reminders);

    reminders->GetComponent<Button>()->Press();
    RunSeconds(0.1);
    EXPECT_TRUE(RemindersOn());
    EXPECT_TRUE(reminders->GetComponent<ToggleObject>()->State());
    EXPECT_EQ(BackEnd().Asked, 0) << "a group's row leaves the master switch alone";

    ToggleObject& master = *window.Find("All")->GetComponent<ToggleObject>();
    EXPECT_FALSE(master.State());
    window.Find("All")->GetComponent<Button>()->Press();
    RunSeconds(0.1);
    EXPECT_EQ(BackEnd().Asked, 1);
    EXPECT_TRUE(master.State());
    // The second press asks for the opposite state; the back end answers false and the toggle
    // follows that answer.
    window.Find("All")->GetComponent<Button>()->Press();
    RunSeconds(0.1);
    EXPECT_FALSE(master.State());
}

}  // namespace
}  // namespace Entities
