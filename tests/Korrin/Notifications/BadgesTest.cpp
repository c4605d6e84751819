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
  - !NotificationIconsManager {GlobalNotificationHolders: [Badges/Menu], RequireAllHolders: false}
  - !NotificationIconDisplay {GlobalHolder: Badges/Menu, Content: "#Dot", Number: "#Dot"}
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

TEST_F(BadgesTest, ABadgeFollowsItsGlobalHolderBeforeItsDynamicOne) {
    AddContent("Badges", "assets: {Shop: !GlobalNotificationHolder {}}");
    SceneObject& root = Spawn(R"(
name: Item
components: [!DynamicNotificationHolder {}]
children:
  - {name: OnlyDynamic, components: [!NotificationIconDisplay {DynamicHolder: "#Item", Content: "#Dot"}],
     children: [{name: Dot}]}
  - {name: Both, components: [!NotificationIconDisplay {GlobalHolder: Badges/Shop, DynamicHolder: "#Item", Content: "#Dot"}],
     children: [{name: Dot}]})");
    auto* dynamic = root.GetComponent<DynamicNotificationHolder>();
    const auto* onlyDynamic = root.Child(0).GetComponent<NotificationIconDisplay>();
    const auto* both = root.Child(1).GetComponent<NotificationIconDisplay>();
    EXPECT_EQ(onlyDynamic->Notification(), dynamic);
    EXPECT_EQ(both->Notification(), Assets::Load<GlobalNotificationHolder>("Badges/Shop").Get());

    dynamic->SetOwnUnseenCount(2);
    dynamic->SetOwnNotificationsCount(2);
    EXPECT_TRUE(root.Child(0).Child(0).ActiveSelf());
    EXPECT_FALSE(root.Child(1).Child(0).ActiveSelf()) << "The shop's holder has nothing, whatever the object holds.";
    EXPECT_TRUE(onlyDynamic->HasNotifications());
    EXPECT_FALSE(both->HasNotifications());
}

// A holder with children left out of the manager's list would go unwired (one without needs no wiring); a setter
// must name a holder to set.
TEST_F(BadgesTest, TheCheckerRefusesASetterWithoutAHolderAndAManagerThatLacksAHolder) {
    AddContent("Setters/Lost", "components: [!NotificationEnabledSetter {}]");
    AddContent("Setters/Found",
               "components: [!DynamicNotificationHolder {}, !NotificationEnabledSetter {DynamicHolder: '#'}]");
    AddContent("Badges", R"(
assets:
  Shop: !GlobalNotificationHolder {GlobalChildHolders: [Badges/Deals]}
  Mail: !GlobalNotificationHolder {GlobalChildHolders: [Badges/Deals]}
  Deals: !GlobalNotificationHolder {})");
    AddContent("Managers/Short", "components: [!NotificationIconsManager {GlobalNotificationHolders: [Badges/Shop]}]");
    AddContent("Managers/Whole",
               "components: [!NotificationIconsManager {GlobalNotificationHolders: [Badges/Mail, Badges/Shop]}]");
    AddContent("Managers/Lenient", "components: [!NotificationIconsManager {RequireAllHolders: false}]");
    using testing::AllOf, testing::HasSubstr;
    EXPECT_THAT(Assets::CheckAll(),
                testing::UnorderedElementsAre(
                    AllOf(HasSubstr("Setters/Lost"), HasSubstr("It sets no holder")),
                    AllOf(HasSubstr("Managers/Short"), HasSubstr("GlobalNotificationHolders lacks Badges/Mail"))));
    TakeErrors();
}

}  // namespace
}  // namespace Korrin
