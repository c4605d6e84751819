/*
 * Checks controllers that choose between several offers, and the texts that count the uses of
 * rotating ones. The fixture's constructor registers the content, boots the game and shows the
 * shelf, so tests start with everything on screen. They then change balances or raise purchase
 * signals and read back the offer ID or text of a named child. Some controllers choose again on a
 * purchase, but after a balance change the tests make them choose by setting alternatives or
 * calling UpdateOffers.
 */
#include "Engine/Scene/Instantiate.h"
#include "Engine/Text/Text.h"
#include "Entities/Economy/LocalOfferManager.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Economy/Periodic/PeriodicOfferViews.h"
#include "Entities/Rewards/RewardTest.h"

namespace Entities {
namespace {

using testing::ElementsAre;

// Ladder has two steps, 3 uses of a and then 2 of b, so totals over the ladder are 5 while a
// single step counts 3 or 2. Spare has 9 uses and so outlasts it. The _Uses template supplies
// display, controller and text to the children that use it; they add or override only what
// differs, such as UsesDisplayMode.
constexpr const char* VIEWS = R"(assets:
  Pack: !OfferDefinitionProvider
    PricingData: {PricingType: VirtualCurrency, Price: {Currency: Currencies/Gems, Amount: 50}}
    RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 500}]}
  Cheap: !OfferDefinitionProvider
    PricingData: {PricingType: Free}
  Cheaper: !OfferDefinitionProvider
    PricingData: {PricingType: Free}
  Gone: !OfferDefinitionProvider
    OneTimePurchase: true
    PricingData: {PricingType: Free}
  Ladder: !PeriodicOfferSelectorDefinitionProvider
    Duration: "1.00:00:00"
    Variants:
      - !PeriodicOfferVariant {VariantID: a, UsageCountLimit: 3, PricingData: {PricingType: Free}}
      - !PeriodicOfferVariant {VariantID: b, UsageCountLimit: 2, PricingData: {PricingType: Free}}
  Spare: !PeriodicOfferSelectorDefinitionProvider
    Duration: "1.00:00:00"
    Variants: [!PeriodicOfferVariant {VariantID: a, UsageCountLimit: 9, PricingData: {PricingType: Free}}]
  Energy: !PeriodicOfferSelectorDefinitionProvider
    Duration: "1.00:00:00"
    Variants: [!RegenAndEnergyPeriodicOfferVariant {VariantID: run, EnergyCurrency: Currencies/Energy}]
  Lone:
    components: [!MultiOfferController {}, !MultiOfferPeriodicSetter {BaseOffer: Tests/Views/Ladder}]
  _Uses:
    components:
      - !OfferDisplay {}
      - !PeriodicOfferController {Display: "#", UsesText: "#"}
      - !Text {}
  Shelf:
    layer: UI
    components: [!Canvas {Mode: Camera, SortingOrder: 900}, !MoveCanvasToWindowCamera {}, !ParentViewBehaviour {}]
    children:
      - name: Multi
        components:
          - !OfferDisplay {}
          - !MultiOfferController
            Display: "#"
            AltOffers: [{Priority: 5, OfferDefinition: Tests/Views/Cheap}, {Priority: 1, OfferDefinition: Tests/Views/Cheaper},
                        {Priority: 0, OfferDefinition: Tests/Views/Gone}, {Priority: 3, OfferDefinition: Tests/Views/Ladder}]
      - {name: Remaining, use: Tests/Views/_Uses, components: [!PeriodicOfferController {UsesDisplayMode: Remaining}]}
      - {name: RemainingAndTotal, use: Tests/Views/_Uses}
      - {name: TotalAndRemaining, use: Tests/Views/_Uses, components: [!PeriodicOfferController {UsesDisplayMode: TotalAndRemaining, DividerOverride: " of "}]}
      - name: Variant
        use: Tests/Views/_Uses
        components:
          - !PeriodicOfferController
            ShowVariantUses: true
            CurrentOfferCountPresets: [{Text: "#Count", ShowTotal: true, Prefix: x}, {Text: "#Plain", Prefix: x}]
        children: [{name: Count, components: [!Text {}]}, {name: Plain, components: [!Text {}]}]
      - name: Periodic
        use: Tests/Views/_Uses
        components: [!MultiOfferPeriodicSetter {BaseOffer: Tests/Views/Ladder, OfferController: "#", AltOffers: [{OfferDefinition: Tests/Views/Spare}]}]
      - name: Quick
        use: Tests/Views/_Uses
        components: [!MultiOfferPeriodicSetter {BaseOffer: Tests/Views/Energy, OfferController: "#", AltOffers: [{OfferDefinition: Tests/Views/Spare}]}]
)";

/// Offer views of several offers and of rotating offers, on the screen.
class PeriodicOfferViewsTest : public RewardTest {
public:
    // Content has to be added before Boot. OnShowView is called by hand because the shelf is
    // instantiated directly here, and the frames let the views settle before the first check.
    PeriodicOfferViewsTest() {
        AddContent("Tests/Views", VIEWS);
        Boot();
        SceneObject& shelf = Instantiate(*Assets::Load<SceneObject>("Tests/Views/Shelf"));
        _shelf = &shelf;
        shelf.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
        Play().RunFrames(2);
    }
    // Runs before the RewardTest part is torn down, so the shelf's views go while the base fixture
    // still exists.
    ~PeriodicOfferViewsTest() override {
        if (_shelf) _shelf->Destroy();
    }

    // The tests need the concrete manager for RegisterOfferPurchased and the OfferPurchased
    // signal. A service of another type would make the dereference invalid.
    static LocalOfferManager& Offers() { return *Cast<LocalOfferManager>(AGame::Service<OfferManager>().Get()); }
    // T picks the type the asset is loaded as, so one helper serves plain offers, rotating offers
    // and their common base.
    template <class T = OfferDefinitionProvider>
    static Ref<T> Provider(const std::string& name) {
        return Assets::Load<T>("Tests/Views/" + name);
    }
    // Accepts a path such as "Variant/Count" as well as a plain name. A missing child throws with
    // its name, so a typo fails clearly instead of dereferencing null.
    SceneObject& Child(const std::string& name) const {
        SceneObject* child = _shelf->Find(name);
        if (!child) throw std::runtime_error("no " + name);
        return *child;
    }
    // Gives the ID of the offer the display holds, or "none" when it holds no offer, so tests can
    // compare plain strings.
    std::string Shown(const std::string& name) const {
        const Ref<IBaseOffer>& offer = Child(name).GetComponent<OfferDisplay<>>()->BaseOffer();
        return offer ? offer->OfferID() : "none";
    }
    std::string TextOf(const std::string& name) const { return Child(name).GetComponent<Text>()->PlainText(); }
    // Sets the balance outright instead of adding to it, so a test need not know what the player
    // started with.
    static void SetBalance(const std::string& currency, int amount) {
        AGame::Service<ICurrencyManager>()->SetCurrency(
            {Assets::Load<ABaseCurrencyDefinition>(currency), double(amount)});
    }
    /// One purchase of the provider's current offer, counted as the handlers count it.
    static void Bought(const ABaseOfferDefinitionProvider<>& provider) {
        // Raises the signal directly, with no tap on a button. The current offer is looked up at
        // each call, so once a step is used up the next call counts towards the following one.
        Offers().OfferPurchased.Dispatch(provider.GetCurrentBaseOffer(), New<PurchaseContext>("test"));
    }
    // Covers the four children that use the counting template without a periodic setter; Periodic
    // and Quick get their offer from their own setters.
    void ShowAll(const std::string& ladder) {
        for (const std::string name : {"Remaining", "RemainingAndTotal", "TotalAndRemaining", "Variant"})
            Child(name).GetComponent<PeriodicOfferController>()->SetDefinition(
                Provider<ABaseOfferDefinitionProvider<>>(ladder));
    }

private:
    // Stays null until the constructor has instantiated the shelf, hence the check in the
    // destructor.
    SceneObject* _shelf = nullptr;
};

TEST_F(PeriodicOfferViewsTest, AMainOfferThePlayerCannotPayGivesWayToTheAvailableAlternativeOfLowestPriority) {
    auto& multi = *Child("Multi").GetComponent<MultiOfferController>();
    // A copy, so the original four can be put back through SetAltOffers later in the test.
    const std::vector<AlternativeOfferVariant> alternatives = multi.AltOffers();
    // Any provider of the game's offers stands in as an alternative, the rotating offer as well as a single one.
    static_assert(std::is_base_of_v<ABaseOfferDefinitionProvider<Economy::IOfferDefinition>, OfferDefinitionProvider> &&
                  std::is_base_of_v<ABaseOfferDefinitionProvider<Economy::IOfferDefinition>,
                                    PeriodicOfferSelectorDefinitionProvider>);
    ASSERT_EQ(alternatives.size(), 4u);
    EXPECT_TRUE(alternatives[3].OfferDefinition == Provider<PeriodicOfferSelectorDefinitionProvider>("Ladder"));
    Offers().RegisterOfferPurchased(Provider("Gone")->OfferID());  // Of priority 0, and no longer to be had.
    // One Gem short of Pack's price of 50, so the main offer has to give way.
    SetBalance("Currencies/Gems", 49);
    multi.SetDefinition(Provider("Pack"));
    // Sorted by priority the alternatives are Gone (0), Cheaper (1), Ladder (3) and Cheap (5).
    // Gone is already bought, so Cheaper is the lowest one left.
    EXPECT_EQ(Shown("Multi"), "Cheaper");

    SetBalance("Currencies/Gems", 50);
    // Setting the alternatives makes the controller choose again, now with exactly enough Gems for
    // Pack.
    multi.SetAltOffers(alternatives);
    EXPECT_EQ(Shown("Multi"), "Pack");

    SetBalance("Currencies/Gems", 0);
    multi.SetAltOffers({{0, Provider("Gone")}});
    EXPECT_EQ(Shown("Multi"), "Pack") << "with no alternative to be had the main offer stays";
}

// Lone has a controller without a display and a setter without a controller; both calls must
// report that and return instead of failing on the missing object.
TEST_F(PeriodicOfferViewsTest, AViewWithoutItsDisplayOrControllerNamesItselfAndShowsNothing) {
    SceneObject& lone = Instantiate(*Assets::Load<SceneObject>("Tests/Views/Lone"));
    // The messages quote the object's name, so it is fixed here to match the expected texts.
    lone.SetName("Lone");
    lone.GetComponent<MultiOfferController>()->SetDefinition(Provider<ABaseOfferDefinitionProvider<>>("Pack"));
    lone.GetComponent<MultiOfferPeriodicSetter>()->UpdateOffers();
    // The content reader already names the missing controller; a view whose controller is gone still says so.
    EXPECT_THAT(TakeErrors(),
                ElementsAre(testing::HasSubstr("needs the field 'OfferController'"),
                            "Missing offer display at controller 'Lone'!", "Missing offer controller 'Lone'!"));
    lone.Destroy();
}

// After one purchase the ladder has 4 of 5 uses left and its current step 2 of 3; each child shows
// these numbers in a different format.
TEST_F(PeriodicOfferViewsTest, TheUsesTextsCountEveryStepOrTheCurrentOne) {
    Bought(*Provider<PeriodicOfferSelectorDefinitionProvider>("Ladder"));
    ShowAll("Ladder");
    EXPECT_EQ(TextOf("Remaining"), "4");
    EXPECT_EQ(TextOf("RemainingAndTotal"), "4/5");
    // Total first, then remaining, joined by DividerOverride instead of the slash.
    EXPECT_EQ(TextOf("TotalAndRemaining"), "5 of 4");
    EXPECT_EQ(TextOf("Variant"), "2/3");
    // Both presets add the prefix x; only the one with ShowTotal appends the step's total.
    EXPECT_EQ(TextOf("Variant/Count"), "x2/3");
    EXPECT_EQ(TextOf("Variant/Plain"), "x2");

    // ShowAll is not called again, so the new numbers, 5 - 2 = 3 and 3 - 2 = 1, can only come from
    // the views following the purchase signal.
    Bought(*Provider<PeriodicOfferSelectorDefinitionProvider>("Ladder"));
    EXPECT_EQ(TextOf("RemainingAndTotal"), "3/5") << "a purchase refreshes the views";
    EXPECT_EQ(TextOf("Variant/Plain"), "x1");
}

TEST_F(PeriodicOfferViewsTest, ARotatingOfferThatCannotBeUsedGivesItsControllerTheAlternative) {
    const auto ladder = Provider<PeriodicOfferSelectorDefinitionProvider>("Ladder");
    // The ID joins the provider's name and the variant's, so it tells which step is current.
    EXPECT_EQ(Shown("Periodic"), "Ladder_a");
    // Three uses of a and two of b spend the whole ladder, and the setter moves to Spare without
    // being told to update.
    for (int i = 0; i < 5; ++i) Bought(*ladder);
    EXPECT_EQ(Shown("Periodic"), "Spare_a") << "every use spent";

    // A step of energy has a price list and no single price; without the energy it gives way too.
    EXPECT_EQ(Shown("Quick"), "Energy_run");
    // 4 Energy is not enough for the run and 5 is, so the two checks sit on either side of the
    // limit. UpdateOffers is called after each change to make the setter choose again.
    SetBalance("Currencies/Energy", 4);
    Child("Quick").GetComponent<MultiOfferPeriodicSetter>()->UpdateOffers();
    EXPECT_EQ(Shown("Quick"), "Spare_a");
    SetBalance("Currencies/Energy", 5);
    Child("Quick").GetComponent<MultiOfferPeriodicSetter>()->UpdateOffers();
    EXPECT_EQ(Shown("Quick"), "Energy_run");
}

}  // namespace
}  // namespace Entities
