#include "Engine/Text/Text.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Notifications/NotificationViews.h"

namespace Korrin {
namespace {

using BadgesTest = KorrinTest;

TEST_F(BadgesTest, ABadgeShowsTheUnseenTotalOfItsTree) {
    AddContent("Badges", R"(
assets:
  Menu: !GlobalNotificationHolder {GlobalChildHolders: [Badges/Chests, Badges/Gifts]}
  Chests: !GlobalNotificationHolder {}
  Gifts: !GlobalNotificationHolder {})");
    SceneObject& dot = Spawn(R"(
components:
  - !NotificationIconsManager {}
  - !NotificationIconDisplay {Holder: Badges/Menu, Content: "#Dot", Number: "#Dot"}
children: [{name: Dot, components: [!Text {}]}])")
                           .Child(0);
    const auto shown = [&] { return dot.ActiveSelf() ? dot.GetComponent<Text>()->GetText() : "hidden"; };
    const auto chests = Assets::Load<GlobalNotificationHolder>("Badges/Chests");
    EXPECT_EQ(shown(), "hidden");

    chests->SetOwnNotificationsCount(3);
    Assets::Load<GlobalNotificationHolder>("Badges/Gifts")->SetOwnNotificationEnabled(true);
    chests->SetOwnNotificationsCount(1);
    EXPECT_EQ(shown(), "4") << "A drop that is not to 0 leaves the number.";

    Spawn("components: [!NotificationModifierViewBehaviour {NotificationHolder: Badges/Gifts}]")
        .GetComponent<AViewBehaviour>()
        ->OnShowView(nullptr);
    chests->SetOwnNotificationsCount(0);
    chests->IsObserved = true;
    chests->SetOwnNotificationsCount(2);
    EXPECT_EQ(shown(), "hidden");
    EXPECT_EQ(Assets::Load<GlobalNotificationHolder>("Badges/Menu")->TotalNotificationsCount(), 2);
}

}  // namespace
}  // namespace Korrin
