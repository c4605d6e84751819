/*
 * Checks how notification counts travel from holders to the badges that show them. Holders are
 * content assets or scene components; writing to one updates its own count and unseen count and
 * signals the badges, and a parent holder adds up its children. The tests drive this from several
 * sides: direct writes, view behaviours that change a holder when shown, and markers that keep a
 * holder enabled. The last test covers the content checker, which refuses incomplete set-ups.
 */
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
    // Joins both facts in one text: "hidden" when the dot is switched off, otherwise the number it
    // shows.
    const auto shown = [&] { return dot.ActiveSelf() ? dot.GetComponent<Text>()->GetText() : "hidden"; };
    const auto chests = Assets::Load<GlobalNotificationHolder>("Badges/Chests");
    EXPECT_EQ(shown(), "hidden");

    chests->SetOwnNotificationsCount(3);
    Assets::Load<GlobalNotificationHolder>("Badges/Gifts")->SetOwnNotificationEnabled(true);
    // Chests had 3 unseen and Gifts 1. Lowering the chests to 1 does not lower their unseen count,
    // so the badge keeps showing 3 + 1 = 4.
    chests->SetOwnNotificationsCount(1);
    EXPECT_EQ(shown(), "4") << "A drop that is not to 0 leaves the number.";

    // Showing this behaviour clears the gifts, so only the chests can still contribute to the
    // total.
    Spawn("components: [!NotificationModifierViewBehaviour {NotificationHolder: Badges/Gifts}]")
        .GetComponent<AViewBehaviour>()
        ->OnShowView(nullptr);
    // Only a write of 0 takes the unseen count away. While the holder is observed, the following
    // rise to 2 counts towards the total but not as unseen, which is why the badge stays hidden
    // although Menu has 2.
    chests->SetOwnNotificationsCount(0);
    chests->IsObserved = true;
    chests->SetOwnNotificationsCount(2);
    EXPECT_EQ(shown(), "hidden");
    EXPECT_EQ(Assets::Load<GlobalNotificationHolder>("Badges/Menu")->TotalNotificationsCount(), 2);
}

TEST_F(BadgesTest, ABadgeFollowsItsGlobalHolderBeforeItsDynamicOne) {
    AddContent("Badges", "assets: {Shop: !GlobalNotificationHolder {}}");
    // Both badges name the same dynamic holder, and the second also names a global one, so any
    // difference between them comes from that global holder.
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

// A write that does not raise the count always tells the badges, and a rise only when the unseen count moves.
TEST_F(BadgesTest, AHoldersWritesTellTheBadgesAsTheCountMoves) {
    AddContent("Badges", "assets: {Quests: !GlobalNotificationHolder {}}");
    const auto quests = Assets::Load<GlobalNotificationHolder>("Badges/Quests");
    int told = 0;
    quests->StateUpdatedSignal.AddListener(Self(), [&] { ++told; });
    struct Case {
        int Count;
        int Told;
        int Unseen;
    };
    // Each case starts from where the last one ended. The first 3 raises the unseen count to 3; 1
    // signals but leaves it; going back to 3 is a rise that moves nothing unseen and stays silent;
    // writing 3 again is no rise and signals; 0 clears it.
    for (const Case& each : {Case{3, 1, 3}, Case{1, 1, 3}, Case{3, 0, 3}, Case{3, 1, 3}, Case{0, 1, 0}}) {
        const float rose = quests->OwnEnabledTimestamp();
        const int before = quests->OwnNotificationsCount();
        // A frame passes before the write, and the counter is reset only afterwards, so it holds
        // just the signals of this one write.
        RunFrames(1);
        told = 0;
        quests->SetOwnNotificationsCount(each.Count);
        EXPECT_EQ(told, each.Told) << each.Count;
        EXPECT_EQ(quests->OwnUnseenCount(), each.Unseen) << each.Count;
        if (each.Count <= before) EXPECT_EQ(quests->OwnEnabledTimestamp(), rose) << "only a rise takes the time";
    }

    Spawn(
        "components: [!NotificationModifierViewBehaviour {NotificationHolder: Badges/Quests, ModifierType: Decrement}]")
        .GetComponent<AViewBehaviour>()
        ->OnShowView(nullptr);
    // The 1 is left from the last case, the write of 0. A signal from the decrement would have
    // made it 2.
    EXPECT_EQ(told, 1) << "a decrement at 0 changes nothing";
}

TEST_F(BadgesTest, AnEnabledSetterStaysOnWhileAnyMarkerIsEnabled) {
    AddContent("Badges", "assets: {Gifts: !GlobalNotificationHolder {}}");
    SceneObject& root = Spawn(R"(
components: [!NotificationEnabledSetter {GlobalHolder: Badges/Gifts, EnableDispatchers: ["#A", "#B", "#C"]}]
children:
  - {name: A, components: [!EnabledSignalDispatcher {}]}
  - {name: B, components: [!EnabledSignalDispatcher {}]}
  - {name: C, components: [!EnabledSignalDispatcher {}]})");
    const auto gifts = Assets::Load<GlobalNotificationHolder>("Badges/Gifts");
    const auto marker = [&](int index) { return root.Child(index).GetComponent<EnabledSignalDispatcher>(); };
    // The marker is switched off and on again so that it sends its signal, which makes the setter
    // look at all its markers.
    marker(0)->SetEnabled(false);
    marker(0)->SetEnabled(true);
    // The count is 1 however many markers are enabled: the setter knows only on and off and does
    // not add them up.
    EXPECT_EQ(gifts->OwnNotificationsCount(), 1);
    marker(1)->SetEnabled(false);
    EXPECT_EQ(gifts->OwnNotificationsCount(), 1);
    // B is already off, so with A and C off as well no marker is left and the holder is cleared.
    marker(0)->SetEnabled(false);
    marker(2)->SetEnabled(false);
    EXPECT_EQ(gifts->OwnNotificationsCount(), 0);
    // A marker whose object is switched off no longer shows, though its component stays enabled.
    marker(1)->SetEnabled(true);
    EXPECT_EQ(gifts->OwnNotificationsCount(), 1);
    root.Child(1).SetActive(false);
    EXPECT_EQ(gifts->OwnNotificationsCount(), 0);
}

// A holder with children left out of the manager's list would go unwired (one without needs no wiring); a setter
// must name a holder to set.
TEST_F(BadgesTest, TheCheckerRefusesASetterWithoutAHolderAndAManagerThatLacksAHolder) {
    AddContent("Setters/Lost", "components: [!NotificationEnabledSetter {}]");
    AddContent("Setters/Found",
               "components: [!DynamicNotificationHolder {}, !NotificationEnabledSetter {DynamicHolder: '#'}]");
    // Shop and Mail both have a child and must therefore be listed by a manager. Deals has none,
    // so its absence from the lists is accepted.
    AddContent("Badges", R"(
assets:
  Shop: !GlobalNotificationHolder {GlobalChildHolders: [Badges/Deals]}
  Mail: !GlobalNotificationHolder {GlobalChildHolders: [Badges/Deals]}
  Deals: !GlobalNotificationHolder {})");
    AddContent("Managers/Short", "components: [!NotificationIconsManager {GlobalNotificationHolders: [Badges/Shop]}]");
    AddContent("Managers/Whole",
               "components: [!NotificationIconsManager {GlobalNotificationHolders: [Badges/Mail, Badges/Shop]}]");
    // This manager lists nothing at all, but with RequireAllHolders off the checker does not
    // report it.
    AddContent("Managers/Lenient", "components: [!NotificationIconsManager {RequireAllHolders: false}]");
    using testing::AllOf, testing::HasSubstr;
    // The match is exact in number, so it also proves that Found, Whole and Lenient pass without a
    // message.
    EXPECT_THAT(Assets::CheckAll(),
                testing::UnorderedElementsAre(
                    AllOf(HasSubstr("Setters/Lost"), HasSubstr("It sets no holder")),
                    AllOf(HasSubstr("Managers/Short"), HasSubstr("GlobalNotificationHolders lacks Badges/Mail"))));
    TakeErrors();
}

}  // namespace
}  // namespace Korrin
