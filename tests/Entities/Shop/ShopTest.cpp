/*
 * Runs the shop through the booted game: finding and unlocking sections, opening and scrolling the
 * window, sending a player short of gems to the gem packs, and showing first-purchase marks, tabs
 * and the offer carousel. Test content is added before Boot, which is why the fixture itself
 * doesn't boot. Windows are reached through ViewExtensions and WindowManager, while loose views
 * are instantiated from the test's own assets and told by hand that they are shown. Changes to
 * views are checked after some frames or a wait, except where the answer must be there at once.
 */
#include "Engine/Scene/Instantiate.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ListView.h"
#include "Engine/UI/ScrollView.h"
#include "Entities/Economy/LocalOfferManager.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Economy/Views/OfferDisplays.h"
#include "Entities/Rewards/RewardTest.h"
#include "Entities/Shop/ShopManager.h"
#include "Entities/Shop/ShopPanel.h"
#include "Entities/Shop/ShopViews.h"
#include "Entities/View/ViewExtensions.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/RemoteData/RemoteDataManager.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/UniversalOffers/OfferManager.h"
#include "Korrin/UniversalOffers/PurchaseContext.h"
#include "Korrin/UniversalOffers/Views/OfferDisplays.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {
namespace {

using testing::HasSubstr;

// The section assets without their Config. A test appends a Config of its own, which is why the
// text ends with a line break and keeps the two-space level of the assets.
constexpr const char* SECTIONS = R"(assets:
  All: !ShopSections
    Collection: [Shop/Sections/Daily, Shop/Sections/Gems, Shop/Sections/Coins, Shop/Sections/Energy]
    CurrencySectionMap: [{Currency: Currencies/Gems, Section: Shop/Sections/Gems}]
  Daily: !ShopSectionID {}
  Gems: !ShopSectionID {}
  Coins: !ShopSectionID {}
  Energy: !ShopSectionID {}
)";

// Pack is free and doubles its first purchase, so it can be bought without preparation. The two
// dear offers cost 100000, which is meant to be more than the player holds, and differ only in the
// currency that runs short. The tabs Shown and Hidden are set up alike, so a difference between
// them comes from showing and hiding alone.
constexpr const char* PACKS = R"(assets:
  Nowhere: !ShopSectionID {}
  Coins: !ShopRewardTypeFlag {}
  Pack: !OfferDefinitionProvider
    DoubleFirstPurchase: true
    PricingData: {PricingType: Free}
    RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Gems, Amount: 50}]}
  DearInGems: !OfferDefinitionProvider
    PricingData: {PricingType: VirtualCurrency, Price: {Currency: Currencies/Gems, Amount: 100000}}
    RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Gems, Amount: 50}]}
  DearInCoins: !OfferDefinitionProvider
    PricingData: {PricingType: VirtualCurrency, Price: {Currency: Currencies/Coins, Amount: 100000}}
    RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Gems, Amount: 50}]}
  Cell:
    components: [!RectTransform {Size: [150, 0]}, !OfferScrollCellView {Display: "#"}, !OfferController {Display: "#Card"}]
    children: [{name: Card, use: Shop/Cards/_Card}]
  Carousel:
    layer: UI
    components: [!Canvas {Mode: Camera, SortingOrder: 900}, !MoveCanvasToWindowCamera {}, !ParentViewBehaviour {}]
    children:
      - name: List
        components:
          - !RectTransform {Size: [300, 240]}
          - !Graphic {}
          - !ListView {Content: "#Cells", Horizontal: true}
          - !OfferScrollerController {Scroller: "#", CellTemplate: Shop/Tests/Cell, LeftButton: "#Left", RightButton: "#Right"}
        children:
          - {name: Cells, components: [!RectTransform {}]}
          - {name: Left, components: [!RectTransform {Anchor: Left, Size: [56, 56]}, !Graphic {}, !Button {}]}
          - {name: Right, components: [!RectTransform {Anchor: Right, Size: [56, 56]}, !Graphic {}, !Button {}]}
  Tabs:
    layer: UI
    components: [!Canvas {Mode: Camera, SortingOrder: 900}, !MoveCanvasToWindowCamera {}, !ParentViewBehaviour {}]
    children:
      - name: Shown
        components:
          - !ShopTabController {Condition: !IsOfferPurchasedCondition {OfferProvider: Shop/Tests/Pack}, IsAvailableToggle: "#"}
          - !ToggleObject {}
      - name: Hidden
        components:
          - !ShopTabController {Condition: !IsOfferPurchasedCondition {OfferProvider: Shop/Tests/Pack}, IsAvailableToggle: "#"}
          - !ToggleObject {}
      - name: Open
        components: [!ShopTabController {IsAvailableToggle: "#"}, !ToggleObject {}]
  Shelf:
    layer: UI
    components: [!Canvas {Mode: Camera, SortingOrder: 900}, !MoveCanvasToWindowCamera {}, !ParentViewBehaviour {}]
    children:
      - name: Card
        use: Shop/Cards/GemCard
        with: {Offer: Shop/Tests/Pack}
)";

/// The game's shop, and a gem card of its own whose pack is free.
class ShopTest : public RewardTest {
public:
    // Only adds the content; each test calls Boot when its own additions are in place.
    ShopTest() { AddContent("Shop/Tests", PACKS); }

    static ViewExtensions& Views() { return *AGame::Service<ViewExtensions>(); }
    static ShopPanelController& WindowPanel() {
        // Needs the window named "Shop" to be open, since the result of the lookup is used without
        // a check.
        auto* window =
            Cast<ShopWindowController>(AGame::Service<WindowManager>()->GetOpenedWindow("Shop")->GetWindowController());
        return *window->Owner().GetComponentInChildren<ShopPanelController>();
    }
    /// Opens the shop window with that context, and lets it settle.
    ShopPanelController& OpenShop(const Ref<AShopOpenContext>& context) {
        // Closing first makes each call a new opening with its own context. A panel returned by an
        // earlier call must not be used after this one.
        if (AGame::Service<WindowManager>()->GetOpenedWindow("Shop"))
            AGame::Service<WindowManager>()->CloseWindowImmediately("Shop");
        EXPECT_TRUE(Views().TryOpenShopWindow(context));
        Play().Wait(1);
        return WindowPanel();
    }
    /// The shelf with the gem card, as a screen would show it.
    static SceneObject& Show() {
        // The caller owns the shelf and destroys it; two left standing would both have a
        // "Card/Buy" to tap.
        SceneObject& shelf = Instantiate(*Assets::Load<SceneObject>("Shop/Tests/Shelf"));
        shelf.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
        return shelf;
    }
    /// Tries to buy a test offer, as that display would, and tells whether the shop window at the gem packs opened.
    bool BuyOpensGemPacks(const std::string& name, const Ref<AOfferDisplay<>>& display = nullptr) {
        const Ref<IBaseOffer> offer =
            Assets::Load<OfferDefinitionProvider>("Shop/Tests/" + name)->GetCurrentBaseOffer();
        // Goes through the handler registered for the offer, as a real purchase does, so the
        // answer to missing currency is the game's own. The context carries the display, which
        // tells a purchase inside the shop from one outside; null counts as outside.
        AGame::Service<OfferManager>()
            ->TryGetPurchaseHandler(offer.Get())
            ->TryPurchaseOffer(offer, New<PurchaseContext>("test", display), {});
        Play().Wait(1);
        // The gem packs open as a window named "Gems", separate from "Shop", so an open shop
        // doesn't make this true.
        return static_cast<bool>(AGame::Service<WindowManager>()->GetOpenedWindow("Gems"));
    }
    // A smaller value is further down, so the tests compare it with the value of a window opened
    // without a context, which stands at the top.
    static float Scrolled(const ShopPanelController& panel) {
        return panel.Owner().GetComponent<ScrollView>()->NormalizedPosition().y;
    }
};

TEST_F(ShopTest, SectionsAreFoundInAnyCaseButTheirHandlersOnlyByTheExactName) {
    Boot();
    // Compared with the loaded asset itself, so the lookup must return the same section and not an
    // equal one.
    EXPECT_EQ(ShopSections::TryGetSectionByID("eNeRgY"), Assets::Load<ShopSectionID>("Shop/Sections/Energy"));
    EXPECT_FALSE(ShopSections::TryGetSectionByID("Lanterns"));
    // Coins is not in the currency map of the sections as the other test here writes them, whereas
    // a currency that no section sells gives null.
    EXPECT_EQ(ShopSections::TryGetSectionByCurrency(*Currency("Coins")),
              Assets::Load<ShopSectionID>("Shop/Sections/Coins"));
    EXPECT_FALSE(ShopSections::TryGetSectionByCurrency(*Currency("Rerolls")));
    // Remote data may rewrite the handlers, so the service reads them only after it.
    EXPECT_TRUE(AGame::Service<ShopManager>()->GetDependencies().Contains(TypeOf<RemoteDataManager>()));

    // Pairs the name asked for with the answer expected.
    struct Case {
        std::string Name;
        bool Unlocked;
    };
    auto& config = *Assets::Load<ShopConfig>("Shop/Sections/Config");
    // Replaces the handlers in the loaded config, which is why the list's const is cast away.
    // "Gems" stands twice with opposite values to show that the first match decides.
    const_cast<std::vector<ShopSectionHandler>&>(config.ShopSectionsList()) = {{"Gems", false}, {"Gems", true}};
    // "Gems" finds the first handler and is locked. "gems" matches neither by exact case and
    // "Coins" has none, and a section without a handler counts as unlocked.
    for (const Case& c : {Case{"Gems", false}, Case{"gems", true}, Case{"Coins", true}}) {
        EXPECT_EQ(AGame::Service<ShopManager>()->IsSectionUnlocked(c.Name), c.Unlocked) << c.Name;
    }
}

TEST_F(ShopTest, TheShopLocksWithItsRequirementAndTellsWhoeverWaitsOnIt) {
    // Open while adverts are shown: an input that a test can change.
    AddContent("Shop/Sections",
               std::string(SECTIONS) +
                   "  Config: !ShopConfig {UnlockRequirement: !HasRemoveAdsRequirement {ActivationRule: IsFalse}}\n");
    // The content must be in place before this, since the shop takes its requirement from the
    // config at launch.
    Boot();
    const auto requirement = New<ShopUnlockedRequirement>();
    int changes = 0;
    // Kept in a variable because the same action is handed to StopListening at the end.
    const Action<> count(AGame::Service<ShopManager>(), [&] { ++changes; });
    requirement->StartListening(count);
    EXPECT_TRUE(requirement->Evaluate());
    EXPECT_TRUE(Views().IsShopAvailable());

    // Turns the inverted condition false and so locks the shop. The change must be told exactly
    // once.
    AGame::Service<IAds>()->SetHasRemoveAds(true);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(requirement->Evaluate());
    EXPECT_FALSE(Views().IsShopAvailable());
    EXPECT_FALSE(Views().TryOpenHardCurrencyShop()) << "a locked shop opens nowhere";
    EXPECT_FALSE(BuyOpensGemPacks("DearInGems")) << "nor sends anyone to its gem packs";
    // The action refers to a local counter, so it is taken off before the test returns.
    requirement->StopListening(count);
}

TEST_F(ShopTest, TheWindowScrollsToTheSectionItIsOpenedForAndElseToTheTop) {
    Boot();
    // A null context asks for no section; this position is the measure for the openings that
    // follow.
    const float top = Scrolled(OpenShop(nullptr));
    const ShopPanelController& energy =
        OpenShop(New<ShopOpenSectionContext>(Assets::Load<ShopSectionID>("Shop/Sections/Energy")));
    EXPECT_LT(Scrolled(energy), top) << "scrolled down to the energy packs";

    // Nowhere is a valid section id from the test content that no section of the panel carries, so
    // the search for it fails and the scroll stays at the top.
    ShopPanelController& nowhere =
        OpenShop(New<ShopOpenSectionContext>(Assets::Load<ShopSectionID>("Shop/Tests/Nowhere")));
    EXPECT_EQ(Scrolled(nowhere), top) << "a section that the panel does not show";

    // Sections are never hidden by a context, even one that asks to hide the others.
    nowhere.Sections().back()->SetEnabled(false);
    // The flag asks to hide the other sections. The last section was switched off just above, so
    // the loop below also shows that this opening brings each one back.
    ShopPanelController& coins =
        OpenShop(New<ShopOpenRewardTypeContext>(Assets::Load<ShopRewardTypeFlag>("Shop/Tests/Coins"), true));
    EXPECT_EQ(Scrolled(coins), top);
    for (const Weak<ShopSectionController>& section : coins.Sections()) EXPECT_TRUE(section->Owner().ActiveSelf());

    // Closes the shop so that the calls below decide for themselves whether to open it.
    AGame::Service<WindowManager>()->CloseWindowImmediately("Shop");
    Play().RunFrames(2);
    EXPECT_FALSE(Views().TryOpenShopWindowForCurrency(Currency("Rerolls"))) << "the shop sells no rerolls";
    EXPECT_TRUE(Views().TryOpenShopWindowForCurrency(Currency("Coins")));
}

TEST_F(ShopTest, APlayerShortOfGemsOutsideTheShopIsSentToTheGemPacksAndInsideItTheShopAnswers) {
    Boot();
    const float top = Scrolled(OpenShop(nullptr));
    // Inactive objects are searched too, so a display is found even when its card is not active at
    // that moment.
    const Ref<AOfferDisplay<>> inShop =
        WindowPanel().Owner().GetComponentInChildren<AOfferDisplay<>>(Inactive::Include);
    // Stops here on null, because a null display would be taken for a purchase outside the shop
    // and the next check would test the wrong case.
    ASSERT_TRUE(inShop);
    EXPECT_FALSE(BuyOpensGemPacks("DearInGems", inShop)) << "the shop's own panel shows the way";
    // The closed window needs a few frames to go before a purchase is made from outside the shop.
    AGame::Service<WindowManager>()->CloseWindowImmediately("Shop");
    Play().RunFrames(2);

    EXPECT_FALSE(BuyOpensGemPacks("DearInCoins")) << "another currency";
    // An assertion that ends the test, since the lines after it use the opened window.
    ASSERT_TRUE(BuyOpensGemPacks("DearInGems"));
    const auto* gems =
        Cast<ShopWindowController>(AGame::Service<WindowManager>()->GetOpenedWindow("Gems")->GetWindowController());
    // The gem window has a panel of its own, so its scroll is read from there and compared with
    // the top measured in the shop.
    EXPECT_LT(Scrolled(*gems->Owner().GetComponentInChildren<ShopPanelController>()), top) << "at the gem packs";
    AGame::Service<WindowManager>()->CloseWindowImmediately("Gems");
}

TEST_F(ShopTest, AFirstPurchaseMarkShowsUntilThePackIsBoughtAndTheOfferItselfPaysItTwice) {
    Boot();
    SceneObject& shelf = Show();
    SceneObject& card = shelf.Child(0);
    // Belongs to the card and is gone once the shelf is destroyed; later cards have to look up
    // their own mark.
    const auto& mark = *card.Find("DoubleFlag")->GetComponent<AToggleableBehaviour>();
    Play().RunFrames(2);
    ASSERT_TRUE(mark.State());

    // A purchase that the card only hears of, as one that the store delivers at a later start: the mark goes, and
    // the card pays nothing of its own.
    const int gems = Balance("Gems");
    const Ref<IOffer> offer = card.GetComponent<OfferDisplay<>>()->Offer();
    // Builds a context that already says Success and dispatches the event directly. No purchase
    // handler runs, so nothing is paid or recorded, and only the listeners react.
    auto context = New<PurchaseContext>("test");
    context->SetState(PurchaseState::Success);
    AGame::Service<OfferManager>()->OfferPurchased.Dispatch(offer, context);
    Play().RunFrames(2);
    EXPECT_EQ(Balance("Gems"), gems);
    EXPECT_FALSE(mark.State());

    shelf.Destroy();
    Play().RunFrames(2);
    // A second card starts from what is recorded about the pack. The event above recorded nothing,
    // so the mark is back.
    SceneObject& again = Show();
    Play().RunFrames(2);
    ASSERT_TRUE(again.Child(0).Find("DoubleFlag")->GetComponent<AToggleableBehaviour>()->State()) << "not bought yet";
    // A real purchase through the button: 50 gems doubled give 100.
    Play().Tap("Card/Buy");
    Play().RunFrames(2);
    EXPECT_EQ(Balance("Gems"), gems + 100) << "the first purchase pays the pack twice, in one reward";
    EXPECT_FALSE(again.Child(0).Find("DoubleFlag")->GetComponent<AToggleableBehaviour>()->State());
    // The second purchase pays the plain 50, which makes 150 over the starting balance.
    Play().Tap("Card/Buy");
    Play().RunFrames(2);
    EXPECT_EQ(Balance("Gems"), gems + 150);
    again.Destroy();

    // Built after the purchases, so here the mark is decided when the card is shown and not by an
    // event.
    SceneObject& bought = Show();
    Play().RunFrames(2);
    EXPECT_FALSE(bought.Child(0).Find("DoubleFlag")->GetComponent<AToggleableBehaviour>()->State()) << "bought before";
    bought.Destroy();
}

TEST_F(ShopTest, ATabFollowsItsConditionThroughEveryPurchaseWhileItIsShown) {
    Boot();
    SceneObject& tabs = Instantiate(*Assets::Load<SceneObject>("Shop/Tests/Tabs"));
    tabs.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
    // Reads the toggle that the tab drives, found by the name of the tab's object.
    const auto available = [&](const char* tab) {
        return tabs.Find(tab)->GetComponent<AToggleableBehaviour>()->State();
    };
    // The tabs were shown with the root, so this one is hidden again on its own, which must stop
    // it from following purchases.
    tabs.Find("Hidden")->GetComponent<ShopTabController>()->OnHideView(nullptr);
    Play().RunFrames(2);
    // Both conditions ask for the pack to be purchased, and it has not been yet.
    EXPECT_FALSE(available("Shown"));
    EXPECT_FALSE(available("Hidden"));
    EXPECT_TRUE(available("Open")) << "a tab without a condition is always there";

    const Ref<IBaseOffer> pack = Assets::Load<OfferDefinitionProvider>("Shop/Tests/Pack")->GetCurrentBaseOffer();
    // Passes no context at all; the purchase must still go through and be told to the tabs.
    AGame::Service<OfferManager>()->TryGetPurchaseHandler(pack.Get())->TryPurchaseOffer(pack, nullptr, {});
    Play().RunFrames(2);
    EXPECT_TRUE(available("Shown")) << "the purchase is heard";
    EXPECT_FALSE(available("Hidden")) << "a hidden tab hears nothing";
    // No frame runs before the check, so showing the tab must evaluate the condition at once.
    tabs.Find("Hidden")->GetComponent<ShopTabController>()->OnShowView(nullptr);
    EXPECT_TRUE(available("Hidden")) << "and looks again when it is shown";
    tabs.Destroy();
}

TEST_F(ShopTest, TheCarouselShowsOneCellForEachOfferAndItsArrowsGoAsFarAsThereAreOffers) {
    Boot();
    SceneObject& carousel = Instantiate(*Assets::Load<SceneObject>("Shop/Tests/Carousel"));
    carousel.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
    auto& scroller = *carousel.GetComponentInChildren<OfferScrollerController>();
    const Button& left = *carousel.Find("List/Left")->GetComponent<Button>();
    const Button& right = *carousel.Find("List/Right")->GetComponent<Button>();
    const auto pack = Assets::Load<OfferDefinitionProvider>("Shop/Tests/Pack");
    const auto coins = Assets::Load<OfferDefinitionProvider>("Shop/Offers/CoinsPouch");
    const auto energy = Assets::Load<OfferDefinitionProvider>("Shop/Offers/EnergyRefill");
    // Reads the offers from the live cells in the list's order. An active cell without an offer
    // would fail here, as its offer is used without a check.
    const auto shown = [&] {
        std::vector<std::string> ids;
        for (const ListCell* cell : carousel.GetComponentInChildren<ListView>()->ActiveCells())
            ids.push_back(cell->GetComponent<OfferController>()->CurrentOffer()->OfferID());
        return ids;
    };

    // A single offer is the edge case for the arrows: they stay visible but can't be used.
    scroller.SetOffers({pack});
    Play().RunFrames(3);
    EXPECT_THAT(shown(), testing::ElementsAre(pack->OfferID()));
    EXPECT_TRUE(left.Owner().ActiveSelf() && right.Owner().ActiveSelf()) << "both shown for a single offer";
    EXPECT_FALSE(left.Interactable() || right.Interactable()) << "with nowhere to go";

    // The index counts from 0, so 2 is the last of three offers: there is a way to the left but
    // none to the right.
    scroller.SetOffers({pack, coins, energy}, 2);
    Play().RunFrames(3);
    EXPECT_EQ(scroller.CurrentIndex(), 2) << "it goes to the offer it is given";
    EXPECT_TRUE(left.Interactable());
    EXPECT_FALSE(right.Interactable());
    // One tap moves by one offer, from 2 to 1, and the wait gives the scroll time to arrive. In
    // the middle both arrows work.
    Play().Tap("List/Left");
    Play().Wait(0.5);
    EXPECT_EQ(scroller.CurrentIndex(), 1);
    EXPECT_TRUE(left.Interactable() && right.Interactable());

    // An empty list must hide the arrows themselves, not just disable them as for one offer.
    scroller.SetOffers({});
    Play().RunFrames(3);
    EXPECT_FALSE(left.Owner().ActiveSelf() || right.Owner().ActiveSelf()) << "no offers, no arrows";
    carousel.Destroy();
}

TEST_F(ShopTest, ABuildThatSellsNothingForMoneyLeavesTheShopButtonsDeaf) {
    // Boots twice in one test. The defines are written to the same path before each launch, and
    // Quit ends one game before the next begins.
    for (const bool removed : {false, true}) {
        AddContent("Tests/Defines", removed ? "!GlobalRuntimeDefines {CurrentDefines: [REMOVE_IAPS]}"
                                            : "!GlobalRuntimeDefines {CurrentDefines: []}");
        Boot();
        Play().Tap("Gems");
        Play().Wait(1);
        // The same tap on the gem counter opens the shop in the first round and nothing in the
        // second, so the full build proves that the tap reaches its button.
        EXPECT_EQ(AGame::Service<WindowManager>()->GetOpenedWindow("Shop") != nullptr, !removed)
            << (removed ? "REMOVE_IAPS" : "a full build");
        Quit();
    }
}

TEST_F(ShopTest, TheCheckerRefusesAFirstPurchaseMarkOnAnOfferThatDoesNotDoubleItself) {
    // SinglePack leaves DoubleFirstPurchase out, while the gem card it is given to has a
    // first-purchase mark. The card would thus promise a doubling that the offer doesn't make.
    AddContent("Shop/Single", R"(assets:
  SinglePack: !OfferDefinitionProvider
    PricingData: {PricingType: Free}
    RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Gems, Amount: 50}]}
  Card: {use: Shop/Cards/GemCard, with: {Offer: Shop/Single/SinglePack}}
)");
    Boot();
    // Loading alone brings the report; the card is neither instantiated nor shown.
    Assets::Load<SceneObject>("Shop/Single/Card");
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("whose first purchase would pay once")));
}

}  // namespace
}  // namespace Entities
