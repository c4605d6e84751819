#include "Entities/Notifications/NotificationGroups.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Notifications/LocalNotificationPresets.h"
#include "Korrin/Notifications/NotificationsSO.h"

namespace Entities {
namespace {

class NotificationGroupsTest : public KorrinTest {
protected:
    NotificationGroupsTest() {
        AddContent("Saves", R"(
assets:
  File: !DataContainerDefinition {UniqueFilePath: notes}
  Data: !NotificationsDataVariable {SaveID: notifications, DataContainerDefinition: Saves/File})");
        AddContent("Groups", R"(
assets:
  Defaults: !NotificationGroupDefinition {DefaultState: false, NotificationPresets: [Groups/Reminder]}
  Later: !NotificationGroupDefinition {DefaultState: false, FirstDisplayDelay: 2}
  On: !NotificationGroupDefinition {DefaultState: true}
  Reminder: !LocalNotificationPreset {UniqueID: 1}
  Invite: !WindowDefinition {TemplateReference: Groups/Invite})");
        LoadGlobalData();
        _groups = &AddService<NotificationGroupsManager>(
            "{NotificationsDataVariable: Saves/Data, EnableNotificationsWindowDefinition: Groups/Invite}");
    }

    NotificationGroupsManager& Groups() { return *_groups; }
    static NotificationsSO& Data() { return Assets::Load<NotificationsDataVariable>("Saves/Data")->Data(); }
    static Ref<NotificationGroupDefinition> Group(const std::string& name) {
        return Assets::Load<NotificationGroupDefinition>("Groups/" + name);
    }

    /// The invitations counted after each of that many interactions.
    std::vector<int> InvitationsAfterEach(const std::string& name, int interactions) {
        std::vector<int> invitations;
        for (int i = 0; i < interactions; ++i) {
            Groups().TrackNotificationGroupInteraction(Group(name));
            RunSeconds(0.3);
            invitations.push_back(Data().GetNumOfTimesRequestedPermission(Group(name)->UniqueID()));
        }
        return invitations;
    }

private:
    Weak<NotificationGroupsManager> _groups;
};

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
    for (const Case& each : cases) {
        EXPECT_EQ(InvitationsAfterEach(each.Group, static_cast<int>(each.Invitations.size())), each.Invitations)
            << each.Group;
        EXPECT_EQ(Data().GetLastValueRequestedPermissionAt(Group(each.Group)->UniqueID()), each.Last) << each.Group;
    }
    EXPECT_EQ(Data().GetNumOfInteractions(Group("On")->UniqueID()), 0);
}

TEST_F(NotificationGroupsTest, AGroupsSwitchIsSavedAndSetsItsPresets) {
    const auto reminder = Assets::Load<LocalNotificationPreset>("Groups/Reminder");
    EXPECT_FALSE(reminder->IsEnabled()) << "the authored default, stored at load";
    EXPECT_EQ(Data().TryGetNotificationGroupState(Group("Defaults")->UniqueID()), false);
    EXPECT_TRUE(Groups().IsNotificationGroupEnabled(Group("On")->UniqueID()));

    Groups().SetNotificationGroupState(*Group("Defaults"), true);
    EXPECT_TRUE(reminder->IsEnabled());
    EXPECT_TRUE(Groups().IsNotificationGroupEnabled(Group("Defaults")->UniqueID()));
    EXPECT_EQ(InvitationsAfterEach("Defaults", 2), (std::vector{0, 0})) << "switched on, it stops counting";
}

}  // namespace
}  // namespace Entities
