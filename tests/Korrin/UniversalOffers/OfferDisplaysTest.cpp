/*
 * Drives offer displays and offer controllers and checks what they show, charge and report. The
 * fixture spawns a template with two displays; a test sets an offer on one, presses its button or
 * dispatches the offer's signal, then reads prices, toggle, wallet and recorded results. The
 * handlers, the wallet and the lists of failures and errors come from the OfferTest base. A press
 * is answered before it returns, so expectations follow it directly. Errors that a step provokes
 * are collected with TakeErrors, which leaves the next call with just the newer ones.
 */
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/UniversalOffers/OfferGlobalData.h"
#include "Korrin/UniversalOffers/OfferTest.h"
#include "Korrin/UniversalOffers/Views/OfferDisplays.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {

// The using-declaration makes the inherited Handler() public here, because a test compares the
// display's handler before and after an offer that nothing can pay for.
class TestOfferDisplay final : public AOfferDisplay<TestOffer> {
    REFLECTED(TestOfferDisplay);

public:
    using AOfferDisplay<TestOffer>::Handler;
};

REFLECT(TestOfferDisplay, AOfferDisplay<>) {}

/// Feeds a display with the offers of the plain packs only, or with those of any provider of plain offers.
class TestPackController final : public ABaseOfferController<TestPack, TestOffer> {
    REFLECTED(TestPackController);
};
class TestAnyController final : public ABaseOfferController<TestOffer> {
    REFLECTED(TestAnyController);
};

REFLECT(TestPackController, ABaseOfferController<>) {}
REFLECT(TestAnyController, ABaseOfferController<>) {}

/// What a display's authored success event calls.
class PurchaseCount final : public Component {
    REFLECTED(PurchaseCount);

public:
    void Count() { ++Succeeded; }
    int Succeeded = 0;
};
REFLECT(PurchaseCount, Component) {
    // Events authored in a template name their method as text, so Count has to be registered under
    // the same name that the success event's `Method: Count` uses.
    METHOD(Count);
}

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// An offer of another kind than the display takes.
class StrangeOffer final : public ABaseOfferDefinition {
public:
    using ABaseOfferDefinition::ABaseOfferDefinition;
};

class OfferDisplaysTest : public OfferTest {
protected:
    // A path such as "#Buy" points at a child of the object that carries the component, and a bare
    // "#" at that object itself, as the product price does with the Text beside it. Both displays
    // list Coins before Gems; they differ in PairCurrencyPriceDisplays, so one offer can be shown
    // on both and compared.
    OfferDisplaysTest() {
        root = &Spawn(R"(
components: [!ParentViewBehaviour {}]
children:
  - name: Display
    components:
      - !TestOfferDisplay {LocationID: shop, PurchaseButton: "#Buy", AvailableToggle: "#Open",
                           CurrencyPriceDisplays: ["#Coins", "#Gems"], AdvertPriceDisplay: "#Videos",
                           ProductPriceDisplay: "#Product"}
    children:
      - {name: Buy, components: [!Button {}]}
      - {name: Open, components: [!ToggleObject {}]}
      - {name: Coins, components: [!CurrencyDisplay {Currency: Money/Coins}]}
      - {name: Gems, components: [!CurrencyDisplay {Currency: Money/Gems}]}
      - name: Videos
        components: [!AdvertDisplay {AdCountText: "#Count"}]
        children: [{name: Count, components: [!Text {}]}]
      - {name: Product, components: [!ProductPriceDisplay {PriceText: "#"}, !Text {}]}
  - name: Unpaired
    components: [!TestOfferDisplay {PairCurrencyPriceDisplays: false, CurrencyPriceDisplays: ["#Coins", "#Gems"]}]
    children:
      - {name: Coins, components: [!CurrencyDisplay {Currency: Money/Coins}]}
      - {name: Gems, components: [!CurrencyDisplay {Currency: Money/Gems}]}
)");
        // Showing is done by hand through the parent behaviour, with no view to pass. The
        // standalone display of a later test has no such parent and gets the call directly.
        root->GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
        display = root->GetComponentInChildren<TestOfferDisplay>();
    }

    // Reads the amount on a child of the chosen display, where 0 stands for a price element that
    // has nothing to show. The parameter hides the field of the same name: it is an object's name
    // in the path, not the component.
    double Shown(const std::string& name, const std::string& display = "Display") const {
        return root->Find(display + "/" + name)->GetComponent<CurrencyDisplay>()->CurrentAmount().GetValue<double>();
    }
    bool Open() const { return root->Find("Display/Open")->GetComponent<AToggleableBehaviour>()->State(); }
    Button& BuyButton() const { return *root->Find("Display/Buy")->GetComponent<Button>(); }

    SceneObject* root = nullptr;
    Weak<TestOfferDisplay> display;
};

TEST_F(OfferDisplaysTest, PricesGoToTheElementOfTheirCurrencyAndAvailabilityToTheButton) {
    // The wallet holds 10 gems, so the price of 50 still shows and the offer still counts as
    // available; the shortfall turns up when the button is pressed.
    display->SetInstance(New<TestOffer>("Gems", PricingData(std::vector{Of("Gems", 50)})));
    EXPECT_EQ(Shown("Coins"), 0);
    EXPECT_EQ(Shown("Gems"), 50);
    root->Find("Unpaired")
        ->GetComponent<TestOfferDisplay>()
        ->SetInstance(New<TestOffer>("Gems", PricingData(std::vector{Of("Gems", 50)})));
    EXPECT_EQ(Shown("Coins", "Unpaired"), 50) << "unpaired, the first element shows the first price";
    EXPECT_EQ(Shown("Gems", "Unpaired"), 0);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(BuyButton().Interactable());
    BuyButton().Press();
    EXPECT_EQ(Held("Gems"), 10) << "50 gems are more than the wallet holds";
    EXPECT_THAT(failed, ElementsAre("Gems:InsufficientFunds"));

    bool open = true;
    const Ref<TestOffer> closed =
        New<TestOffer>("Closed", PricingData(std::vector{Of("Coins", 5)}), [&open] { return open; });
    display->SetInstance(closed);
    // Changing the flag tells nobody. The display follows when the offer's own signal is
    // dispatched, and it then closes the toggle and the button while the price stays.
    open = false;
    closed->OnStateChangedSignal().Dispatch();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(BuyButton().Interactable());
    EXPECT_EQ(Shown("Coins"), 5) << "the price still shows";
}

TEST_F(OfferDisplaysTest, NoOfferClearsTheDisplayAndAnOfferOfAnotherKindIsRefused) {
    const Ref<TestOffer> gift = New<TestOffer>("Gift", PricingData(PricingType::Free));
    display->SetInstance(gift);
    // StrangeOffer derives from the common definition base but not from TestOffer, so the typed
    // display reports it and keeps the gift it already had.
    display->SetInstance(New<StrangeOffer>("Strange", PricingData(PricingType::Free)));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Cannot set Instance of type 'StrangeOffer'")));
    EXPECT_TRUE(display->BaseOffer() == gift);

    display->SetInstance(nullptr);
    EXPECT_FALSE(display->BaseOffer());
    EXPECT_FALSE(BuyButton().Interactable());
    BuyButton().Press();
    EXPECT_EQ(free->Log.Claims, 0) << "nothing stays on sale";
}

TEST_F(OfferDisplaysTest, AnOfferNoHandlerPaysForKeepsThePreviousHandlerAndSaysWhere) {
    display->SetInstance(New<TestOffer>("Gift", PricingData(PricingType::Free)));
    const Weak<AOfferHandler<TestOffer>> handler = display->Handler();
    ASSERT_TRUE(handler);
    EXPECT_TRUE(dynamic_cast<TestFreeHandler*>(handler.Get()) != nullptr);

    // Destroyed at once, because the handler must be gone before SetInstance looks for one that
    // takes a Variable price.
    variable->Owner().DestroyImmediately();
    display->SetInstance(New<TestOffer>("Mixed", PricingData(PricingType::Variable)));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("[Offer Display] Cannot find purchase handler for offer 'Mixed' on '" +
                                      display->Owner().Path() + "'")));
    EXPECT_EQ(display->BaseOffer()->OfferID(), "Mixed") << "the offer still shows";
    EXPECT_TRUE(display->Handler() == handler);
}

TEST_F(OfferDisplaysTest, AControllerTakesProvidersOfItsKindAndOfItsKindOfOffer) {
    SceneObject& controllers = Spawn("components: [!TestPackController {}, !TestAnyController {}]");
    const Ref<TestLadder> ladder = New<TestLadder>();
    // A ladder also provides TestOffers, but this controller names TestPack as its provider type,
    // so the kind of offer alone is not enough; the other controller accepts the same ladder
    // below.
    controllers.GetComponent<TestPackController>()->SetDefinition(ladder);
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre(HasSubstr("Cannot set Definition of type 'TestLadder' to controller requiring type 'TestPack'")));
    EXPECT_FALSE(controllers.GetComponent<TestPackController>()->OfferDefinition());

    controllers.GetComponent<TestAnyController>()->SetDefinition(New<InvalidatedOfferDefinitionProvider>());
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Cannot set Definition of type 'InvalidatedOfferDefinitionProvider' "
                                      "to controller requiring type 'ABaseOfferDefinitionProvider<")))
        << "its offers are not TestOffers";
    controllers.GetComponent<TestAnyController>()->SetDefinition(ladder);
    TakeErrors();  // no display is authored
    EXPECT_TRUE(controllers.GetComponent<TestAnyController>()->OfferDefinition() == ladder);
    // The ladder was made with New and has no steps, so its current offer is the template that
    // stands in when nothing is on sale.
    const Ref<TestOffer> current = controllers.GetComponent<TestAnyController>()->CurrentOffer();
    ASSERT_TRUE(current) << "the current offer reads as the controller's kind";
    EXPECT_FALSE(current->IsAvailable()) << "with no step on sale, the ladder's unavailable template";
}

TEST_F(OfferDisplaysTest, TheButtonBuysWithTheDisplaysLocationAndTheVideoCountShows) {
    std::vector<std::string> results;
    display->SignalPurchaseResult.AddListener(Self(), [&](const Ref<PurchaseContext>& context) {
        results.push_back(context->LocationID() + ":" + EnumName(context->State()));
        EXPECT_TRUE(context->OfferDisplay() == display);
    });
    PricingData three(PricingType::Advert);
    three.SetAdvertCount(3);
    // The watched count is kept under the offer's id, so it must be stored as "Bundle". With 1 of
    // 3 videos watched the text reads 1/3, and it still does after the press, because a started
    // video is Pending and has not been counted.
    OfferGlobalData::Instance()->OfferAdWatchedCache()->SetWatchedCount("Bundle", 1);
    display->SetInstance(New<TestOffer>("Bundle", three));
    BuyButton().Press();
    EXPECT_THAT(results, ElementsAre("shop:Pending"));
    EXPECT_THAT(videos->Shown, ElementsAre("shop"));
    EXPECT_EQ(root->Find("Display/Videos/Count")->GetComponent<Text>()->GetText(), "1/3");
}

TEST_F(OfferDisplaysTest, TheAuthoredSuccessEventRunsForEveryPurchaseThatDidNotFail) {
    SceneObject& object = Spawn(R"(
components:
  - !PurchaseCount {}
  - !TestOfferDisplay {LocationID: shop, PurchaseButton: "#", OnPurchaseSucceeded: [{Target: !PurchaseCount "#", Method: Count}]}
  - !Button {})");
    auto& shown = *object.GetComponent<TestOfferDisplay>();
    shown.OnShowView(nullptr);
    Button& buy = *object.GetComponent<Button>();
    // Held by reference so that the later expectations read the live count instead of the value
    // from before the first press.
    const int& succeeded = object.GetComponent<PurchaseCount>()->Succeeded;

    shown.SetInstance(New<TestOffer>("Gems", PricingData(std::vector{Of("Gems", 50)})));
    buy.Press();
    EXPECT_EQ(succeeded, 0) << "50 gems are more than the wallet holds";
    shown.SetInstance(New<TestOffer>("Gift", PricingData(PricingType::Free)));
    buy.Press();
    EXPECT_EQ(succeeded, 1);
    shown.SetInstance(New<TestOffer>("Video", PricingData(PricingType::Advert)));
    buy.Press();
    EXPECT_EQ(succeeded, 2) << "a video that starts has not failed";
}

TEST_F(OfferDisplaysTest, AStorePriceShowsTheStoresTextOrWhyThereIsNone) {
    const auto& price = *root->Find("Display/Product")->GetComponent<ProductPriceDisplay>();
    const auto text = [&] { return root->Find("Display/Product")->GetComponent<Text>()->GetText(); };
    display->SetInstance(New<TestOffer>("Pack", PricingData(ProductID("pack"))));
    EXPECT_EQ(text(), "$0.99");
    EXPECT_EQ(price.CurrentPriceState(), ProductPriceState::Initialized);
    display->SetInstance(New<TestOffer>("Blank", PricingData(ProductID(" "))));
    EXPECT_EQ(text(), "Unavailable");
    EXPECT_EQ(price.CurrentPriceState(), ProductPriceState::Unavailable);
}

}  // namespace
}  // namespace Korrin
