/*
 * Buys, resets, decorates and saves shop offers in the running game and checks balances, purchase
 * counts, views and logged errors. The offers and views are authored as content under Shop/Tests.
 * A purchase goes from a provider to its current offer, then to the handler that the offer service
 * finds for it, and ends in a callback. The service's saved counts and resets tie much of this
 * together: they decide whether a one-time offer is still sold, whether a reward is doubled and
 * whether a first-purchase badge shows. Tests that expect an error take it from the log.
 */
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Text/Text.h"
#include "Entities/Economy/GameOfferInstance.h"
#include "Entities/Economy/LocalOfferManager.h"
#include "Entities/Economy/OfferDecoratorViews.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Economy/OfferUtility.h"
#include "Entities/Economy/Purchases/PurchaseRequirements.h"
#include "Entities/Rewards/RewardTest.h"
#include "Korrin/Conditions/ICondition.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Entities {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(OfferDiscountTest, IsTheStoresPriceCutInWholePercentRoundedHalfToEven) {
    struct Case {
        double Original, Current;
        std::optional<int> Percent;
    };
    // The two half cases are needed together: rounding half up would give 26 and 27, rounding half
    // down 25 and 26, and only half to even gives 26 for both. The second case is 3.00 / 9.99 =
    // 30.03, so 30. An original price of zero or less has no percentage at all, which differs from
    // a cut of 0.
    const Case cases[] = {
        {10.00, 7.50, 25},          {9.99, 6.99, 30},
        {10.00, 7.45, 26},                                        // 25.5 goes to the even 26
        {10.00, 7.35, 26},                                        // and so does 26.5
        {10.00, 10.00, 0},          {10.00, 12.00, -20},          // dearer than before
        {0.00, 4.99, std::nullopt}, {-1.00, 4.99, std::nullopt},  // nothing to compare with
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DiscountPercentage(c.Original, c.Current), c.Percent) << c.Original << " against " << c.Current;
    }
}

// Starter costs 20 gems, or 10 in its weekend variant, which gives a price but no reward of its
// own, so the base offer's 500 coins apply. Ribboned lists one decorator twice, first with a
// context of the wrong kind. Doubled is free, so a purchase moves the balances by its reward
// alone. A "#" refers to the object itself and "#Name" to a child, so renaming a child means
// changing these references too.
constexpr const char* OFFERS = R"(assets:
  Starter: !OfferDefinitionProvider
    OneTimePurchase: true
    DoubleFirstPurchase: true
    VisualBundle: {Decorators: [{Decorator: Shop/Tests/Badge, Context: !FirstTimePurchaseDecoratorContext {}}]}
    PricingData: {PricingType: VirtualCurrency, Price: {Currency: Currencies/Gems, Amount: 20}}
    RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 500}]}
    Variants:
      - !PeriodicSaleVariant {VariantID: weekend, StartDate: "2020-01-01T00:00:00", EndDate: "2099-01-01T00:00:00",
                              Duration: "7.00:00:00", Cooldown: "7.00:00:00",
                              PricingData: {PricingType: VirtualCurrency, Price: {Currency: Currencies/Gems, Amount: 10}}}
  Badge: !FirstTimePurchaseDecorator {}
  BadgeView:
    components:
      - !ToggleState {}
      - !FirstTimePurchaseDecoratorApplier {ToggleableBehaviour: "#", SourcePriceDisplay: "#Price", TargetPriceDisplay: "#Twice"}
    children: [{name: Price, components: [!CurrencyDisplay {}]}, {name: Twice, components: [!CurrencyDisplay {}]}]
  Banner: !TextDecorator {}
  RibbonView:
    components: [!Text {}, !TextDecoratorApplier {Text: "#"}]
  Plain: !OfferDecoratorDefinition {}
  SaleView:
    components: [!ProductPriceDisplay {PriceText: "#Was"}, !IAPDiscountDecoratorApplier {OriginalPriceDisplay: "#", DiscountText: "#Percent"}]
    children:
      - {name: Was, components: [!Text {}]}
      - {name: Percent, components: [!Text {}]}
  DressedView:
    components:
      - !OfferDecoratorsController
        DecoratorPresets:
          - {Definition: Shop/Tests/Banner, Toggle: "#Ribbon", Applier: "#Ribbon"}
          - {Definition: Shop/Tests/Plain, Toggle: "#Flag"}
    children:
      - {name: Ribbon, components: [!ToggleState {}, !Text {}, !TextDecoratorApplier {Text: "#"}]}
      - {name: Flag, components: [!ToggleState {}]}
  Ribboned: !OfferDefinitionProvider
    VisualBundle:
      Decorators:
        - {Decorator: Shop/Tests/Banner, Context: !PriceDecoratorContext {}}
        - {Decorator: Shop/Tests/Banner, Context: !TextDecoratorContext {Text: Shop/BestValue}}
    PricingData: {PricingType: Free}
  Doubled: !OfferDefinitionProvider
    DoubleFirstPurchase: true
    VisualBundle: {Decorators: [{Decorator: Shop/Tests/Badge, Context: !FirstTimePurchaseDecoratorContext {}}]}
    PricingData: {PricingType: Free}
    RewardGenerator: !BundleDefinition
      Records:
        - !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 100}
        - !CurrencyRewardPreset {Currency: Currencies/Gems, Amount: 5}
)";

/// The game with two offers of its own.
class GameOffersTest : public RewardTest {
public:
    // The content goes in before the boot, so the game starts with these offers already there.
    GameOffersTest() {
        AddContent("Shop/Tests", OFFERS);
        Boot();
    }

    // The purchase counts and resets belong to the derived manager, so this holds only while the
    // game's own service is registered. The test that swaps in the plain one calls neither this
    // nor Buy until it has swapped back.
    static LocalOfferManager& Offers() { return *Cast<LocalOfferManager>(AGame::Service<OfferManager>().Get()); }
    static Ref<OfferDefinitionProvider> Provider(const std::string& name) {
        return Assets::Load<OfferDefinitionProvider>("Shop/Tests/" + name);
    }
    /// Buys the provider's current offer through the handler that the service finds.
    PurchaseState Buy(const std::string& name) {
        // This is the sale variant while a sale runs and the base offer otherwise, so the price
        // paid depends on the game's time.
        const Ref<IBaseOffer> offer = Provider(name)->GetCurrentBaseOffer();
        const Weak<AOfferHandler<>> handler = Offers().TryGetPurchaseHandler(offer.Get());
        EXPECT_TRUE(handler) << name;
        // A caller that gets Undefined back knows that no callback came within the two frames,
        // which is different from a purchase that was answered with a failure.
        PurchaseState state = PurchaseState::Undefined;
        handler->TryPurchaseOffer(
            offer, New<PurchaseContext>("test"),
            PurchaseCallback(&Offers(), [&](const Ref<PurchaseContext>& c) { state = c->State(); }));
        Play().RunFrames(2);
        return state;
    }
};

// Plain values are freed by the frame, so even these tests run in the game.
Ref<LocalizationParamPreset> Param(std::string key, std::string value) {
    return New<LocalizationParamPreset>(std::move(key), std::move(value));
}

TEST_F(GameOffersTest, AnOverrideAddsTextValuesButTheBaseKeepsItsOwnAndItsDecoratorsOnlyWhenAsked) {
    const auto base = New<OfferVisualBundle>();
    const auto ribbon = New<OfferDecoratorConfig>(), badge = New<OfferDecoratorConfig>();
    base->SetDecorators({ribbon});
    base->SetLocalizationParameters({Param("title", "A")});
    const auto change = New<SimpleOfferVisualBundleOverride>();
    change->SetLocalizationParameters({Param("title", "B"), Param("count", "3")});

    const Ref<OfferVisualBundle> replaced = base->GetOverridenBundle(change.Get());
    // The base wins where both give a key: "title" stays A and the override's B is dropped, while
    // "count" is new and added. The order is checked too, with the base's values first.
    EXPECT_THAT(OfferUtility::ToStringDictionary(replaced->LocalizationParameters()),
                ElementsAre(Pair("title", "A"), Pair("count", "3")));
    EXPECT_TRUE(replaced->Decorators().empty()) << "without the parent's decorators the override's empty list holds";

    change->SetUseParentDecorators(true);
    // The ribbon is in both lists. Merging puts the parent's decorators first and skips what is
    // already there, so {ribbon} with {badge, ribbon} gives {ribbon, badge} and not three entries.
    change->SetDecorators({badge, ribbon});
    EXPECT_THAT(base->GetOverridenBundle(change.Get())->Decorators(), ElementsAre(ribbon, badge));
    EXPECT_THAT(base->Decorators(), ElementsAre(ribbon)) << "the inputs stay as they were";

    base->SetDecorators({ribbon, ribbon});
    EXPECT_THAT(base->GetOverridenBundle(change.Get())->Decorators(), ElementsAre(ribbon, badge))
        << "a decorator the base gives twice is kept once too";

    change->SetUseParentDecorators(false);
    // Repeats are dropped only when two lists are merged. Here nothing is merged, so the same
    // badge given twice stays twice.
    change->SetDecorators({badge, badge});
    EXPECT_THAT(base->GetOverridenBundle(change.Get())->Decorators(), ElementsAre(badge, badge))
        << "without the parent's list the override's stands as it was authored";
}

TEST_F(GameOffersTest, AProviderShowsWhatItsBundleHoldsAndHasNoTimerOfItsOwn) {
    const Ref<OfferDefinitionProvider> ribboned = Provider("Ribboned");
    EXPECT_EQ(ribboned->Decorators().size(), 2u);
    EXPECT_TRUE(ribboned->NameLocalized() == LocalizedString::UNDEFINED) << "the bundle names nothing";
    EXPECT_EQ(ribboned->DurationTimerID(), "");
    // A provider made in code has no visual bundle set, and each of these getters must still
    // answer with an empty or undefined value.
    const auto bare = New<OfferDefinitionProvider>();
    EXPECT_TRUE(bare->Decorators().empty());
    EXPECT_TRUE(bare->LocalizationParameters().empty());
    EXPECT_FALSE(bare->Icon());
    EXPECT_TRUE(bare->DescriptionLocalized() == LocalizedString::UNDEFINED);
    // Equality looks at the key and ignores the value, so the hash has to do the same, or equal
    // presets would land in different buckets of a hash container. An empty key hashes to 0.
    EXPECT_TRUE(*Param("title", "A") == *Param("title", "B")) << "presets with one key name one parameter";
    EXPECT_EQ(Param("title", "A")->GetHashCode(), Param("title", "B")->GetHashCode());
    EXPECT_NE(Param("title", "A")->GetHashCode(), Param("count", "A")->GetHashCode());
    EXPECT_EQ(Param("", "A")->GetHashCode(), 0u);
}

TEST_F(GameOffersTest, TextValuesWithARepeatedOrMissingKeyAreLeftOutAndLogged) {
    // Of four entries one survives. The first "n" is kept with 1, the empty key is logged and
    // skipped, the second "n" is logged and its 2 does not replace the 1, and the null entry is
    // reported like one without a key. The errors come in the order of the input.
    const std::vector<std::pair<std::string, std::string>> values =
        OfferUtility::ToStringDictionary({Param("n", "1"), Param("", "x"), Param("n", "2"), nullptr});
    EXPECT_THAT(values, ElementsAre(Pair("n", "1")));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("without a key"), testing::HasSubstr("'n' is given twice"),
                                          testing::HasSubstr("without a key")));
}

TEST_F(GameOffersTest, AOneTimeOfferBoughtOnSaleIsBoughtForItsProviderAndEveryoneWhoAsks) {
    const Ref<OfferDefinitionProvider> starter = Provider("Starter");
    // A variant's offer id is the provider's id, an underscore and the VariantID. The test stops
    // here if the sale is not running, since the price expected below is the sale's 10 and not the
    // base's 20.
    ASSERT_EQ(starter->CurrentOfferID(), starter->OfferID() + "_weekend");
    const int gems = Balance("Gems"), coins = Balance("Coins");
    EXPECT_FALSE(New<IsOfferPurchasedCondition>(starter)->Evaluate());

    EXPECT_EQ(Buy("Starter"), PurchaseState::Success);
    EXPECT_EQ(Balance("Gems"), gems - 10) << "the sale's price";
    EXPECT_EQ(Balance("Coins"), coins + 1000) << "the base offer's reward, doubled the first time";
    // One purchase is counted under two ids, the variant's and the provider's. The count under the
    // provider's id is what lets the base offer, the condition and any other variant know that the
    // pack is gone.
    EXPECT_EQ(Offers().OfferPurchasedCount(starter->OfferID() + "_weekend"), 1);
    EXPECT_EQ(Offers().OfferPurchasedCount(starter->OfferID()), 1);
    EXPECT_FALSE(starter->IsAvailable());
    EXPECT_FALSE(starter->GetCurrentBaseOffer()->IsAvailable()) << "the sale no longer sells a bought pack";
    EXPECT_TRUE(New<IsOfferPurchasedCondition>(starter)->Evaluate());

    // The provider is loaded anew after the restart, so its answer comes from the save. The
    // unchanged coins show that the reward is not paid a second time on loading.
    Restart();
    EXPECT_FALSE(Provider("Starter")->IsAvailable()) << "the count is saved";
    EXPECT_EQ(Balance("Coins"), coins + 1000);
}

TEST_F(GameOffersTest, AResetMakesAOneTimeOfferBuyableUntilItIsBoughtAgain) {
    const std::string id = Provider("Starter")->OfferID();
    // With true as the second argument a later reset cancels the purchase, with false only the
    // count matters. After one purchase and a reset the two answers are therefore false and true.
    EXPECT_FALSE(Offers().IsOfferPurchased(id, true));
    Offers().ResetOfferPurchased(id);
    EXPECT_FALSE(Offers().IsOfferPurchased(id, true)) << "a reset alone buys nothing";

    Offers().RegisterOfferPurchased(id);
    Offers().ResetOfferPurchased(id);
    EXPECT_FALSE(Offers().IsOfferPurchased(id, true)) << "a reset at the purchase's own time wins";
    EXPECT_TRUE(Offers().IsOfferPurchased(id, false));

    // The hour separates the times, as a purchase must be later than the last reset to count.
    // Bought an hour after the reset the offer is taken, and reset another hour later it is free
    // again.
    Play().SkipTime(60 * 60);
    Offers().RegisterOfferPurchased(id);
    EXPECT_TRUE(Offers().IsOfferPurchased(id, true));
    Play().SkipTime(60 * 60);
    Offers().ResetOfferPurchased(id);
    EXPECT_FALSE(Offers().IsOfferPurchased(id, true));
    EXPECT_TRUE(Provider("Starter")->IsAvailable());

    // Clearing works on the count itself, so unlike a reset it also changes the answer that
    // ignores resets.
    Offers().ClearOfferPurchasedCount(id);
    EXPECT_FALSE(Offers().IsOfferPurchased(id, false)) << "a cleared count is not bought";
}

TEST_F(GameOffersTest, EachOfferHasOneCountAndOneResetEntryUpdatedInPlaceWhereItStands) {
    const auto counter = Assets::Load<PurchasedOfferCounterVariable>("Saves/Offers/Purchased");
    const auto resets = Assets::Load<OfferPurchaseResetVariable>("Saves/Offers/Resets");
    // Taken before anything is registered. With the minute skipped below, the second purchase and
    // the second reset are strictly later than this, which an entry left at its first time would
    // not be.
    const UDateTime first = TimerUtils::UtcNow();
    Offers().RegisterOfferPurchased("a");
    Offers().RegisterOfferPurchased("b");
    Offers().ResetOfferPurchased("b");
    Play().SkipTime(60);
    Offers().RegisterOfferPurchased("a");
    Offers().ResetOfferPurchased("b");

    int a = -1, b = -1;
    const std::optional<PurchasedOfferCounter> entry = counter->TryGetOfferEntry("a", &a);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->PurchaseCount, 2);
    EXPECT_GT(entry->LastPurchaseTimeStamp.UTC(), first.UTC()) << "the second purchase moves the time";
    ASSERT_TRUE(counter->TryGetOfferEntry("b", &b));
    // The positions are compared with each other, so it does not matter what the list held before.
    // Had the second purchase of "a" removed and appended its entry, "a" would now stand after
    // "b".
    EXPECT_EQ(b, a + 1) << "a known offer is counted where it stands, a new one appended";
    EXPECT_EQ(counter->List()[a].PurchaseCount, 2);

    int reset = -1;
    const std::optional<PurchaseResetInfo> resetEntry = resets->TryGetOfferEntry("b", &reset);
    ASSERT_TRUE(resetEntry);
    EXPECT_GT(resetEntry->ResetTS.UTC(), first.UTC()) << "the later reset replaces the first";
    EXPECT_EQ(std::ranges::count(resets->List(), std::string("b"), &PurchaseResetInfo::OfferID), 1);

    // The entry stays in the list after clearing, or the lookup on the next line would have
    // nothing to return.
    Offers().ClearOfferPurchasedCount("a");
    EXPECT_EQ(counter->TryGetOfferEntry("a")->LastPurchaseTimeStamp, entry->LastPurchaseTimeStamp)
        << "clearing keeps the last purchase's time";
    EXPECT_FALSE(counter->TryGetOfferEntry("never"));
    EXPECT_FALSE(resets->TryGetOfferEntry("a"));
}

// The purchase counts are the game's offer service's own: under the framework's plain one nothing counts as bought, so
// nothing pays double either, and a one-time offer is not sold at all.
TEST_F(GameOffersTest, UnderThePlainOfferServiceNothingIsBoughtNothingDoublesAndNoOneTimeOfferSells) {
    const Ref<OfferDefinitionProvider> starter = Provider("Starter");
    ASSERT_EQ(Buy("Starter"), PurchaseState::Success);
    // The purchase followed by a reset is the one state in which the condition, the requirement
    // and the availability are all true. Each can then be seen to turn false, and nothing but the
    // exchanged service can be the cause.
    Offers().ResetOfferPurchased(starter->OfferID());
    const auto bought = New<IsOfferPurchasedCondition>(starter);
    const auto requirement = New<OfferPurchasedRequirement>(starter);
    ASSERT_TRUE(bought->Evaluate());
    ASSERT_TRUE(requirement->Evaluate());
    ASSERT_TRUE(starter->IsAvailable()) << "bought before its reset";

    // Holds on to the game's manager while it is not registered, so that the same one, with its
    // counts, can be put back at the end.
    const Ref<OfferManager> local(AGame::Service<OfferManager>().Get());
    ASSERT_TRUE(AGame::UnregisterService<OfferManager>(local.Get()));
    SceneObject& plain = SceneObject::Create("PlainOffers");
    AGame::RegisterService<OfferManager>(&plain.AddComponent<OfferManager>());
    EXPECT_FALSE(bought->Evaluate());
    EXPECT_FALSE(requirement->Evaluate());
    EXPECT_FALSE(starter->IsAvailable());
    const int coins = Balance("Coins");
    // The reward is claimed directly, without Buy, because Buy needs the game's own manager.
    // Doubled was never bought in this test, so the game's service would have paid 200 coins, and
    // the plain one pays 100.
    EXPECT_TRUE(OfferUtility::TryClaimReward(*Provider("Doubled")->BaseDefinition(), New<PurchaseContext>("test")));
    EXPECT_EQ(Balance("Coins"), coins + 100) << "a first purchase that only the game's service can tell";

    // The plain manager is unregistered before its object is destroyed, so the service never
    // refers to a destroyed component, and the game's own is back for whatever runs after the
    // test.
    AGame::UnregisterService<OfferManager>(AGame::Service<OfferManager>().Get());
    AGame::RegisterService<OfferManager>(local.Get());
    plain.Destroy();
}

TEST_F(GameOffersTest, TheFirstPurchaseOfADoublingOfferPaysTwiceEveryCurrencyAndTheSecondPaysPlain) {
    const int coins = Balance("Coins"), gems = Balance("Gems");
    EXPECT_EQ(Buy("Doubled"), PurchaseState::Success);
    // Each currency of the bundle is doubled, not just the first: 100 coins and 5 gems become 200
    // and 10. The second purchase adds the plain 100 and 5, which makes 300 and 15 in all.
    EXPECT_EQ(Balance("Coins"), coins + 200);
    EXPECT_EQ(Balance("Gems"), gems + 10);
    EXPECT_EQ(Buy("Doubled"), PurchaseState::Success);
    EXPECT_EQ(Balance("Coins"), coins + 300);
    EXPECT_EQ(Balance("Gems"), gems + 15);
}

TEST_F(GameOffersTest, AFirstPurchaseBadgeFollowsTheOfferItWasLastGivenAndGoesWhenThatOneIsBought) {
    SceneObject& view = Instantiate(*Assets::Load<SceneObject>("Shop/Tests/BadgeView"));
    auto& badge = *view.GetComponent<FirstTimePurchaseDecoratorApplier>();
    const auto& toggle = *view.GetComponent<AToggleableBehaviour>();
    auto& price = *view.Child(0).GetComponent<CurrencyDisplay>();
    const auto& twice = *view.Child(1).GetComponent<CurrencyDisplay>();
    const auto contextOf = [](const std::string& name) {
        return Provider(name)->BaseDefinition()->Decorators().at(0)->Context();
    };
    // The authored context is empty, so the id found here was filled in from the offer that holds
    // it. The badge needs it to know whose purchase to wait for.
    ASSERT_EQ(Cast<FirstTimePurchaseDecoratorContext>(contextOf("Doubled"))->OfferID(), Provider("Doubled")->OfferID());

    badge.ApplyContext(contextOf("Starter"));
    EXPECT_TRUE(toggle.State());
    // The second context replaces the first on the same badge without a reset in between. If the
    // badge still listened for Starter, the purchase of Starter further down would switch it off.
    badge.ApplyContext(contextOf("Doubled"));
    EXPECT_TRUE(toggle.State());
    price.SetAmount({Currency("Gems"), 20});
    EXPECT_EQ(twice.CurrentAmount(), CurrencyAmount(Currency("Gems"), 20)) << "the badge repeats the card's amount";
    Buy("Starter");
    EXPECT_TRUE(toggle.State()) << "another offer's purchase leaves the badge";
    price.SetAmount({Currency("Gems"), 25});
    EXPECT_EQ(twice.CurrentAmount().GetValue<double>(), 25);
    Buy("Doubled");
    EXPECT_FALSE(toggle.State());
    // The badge has let go of the price display by now: the source goes to 30 and the target keeps
    // the 25 from before the purchase.
    price.SetAmount({Currency("Gems"), 30});
    EXPECT_EQ(twice.CurrentAmount().GetValue<double>(), 25) << "a bought offer's badge stops following";
    badge.ApplyContext(contextOf("Starter"));
    EXPECT_FALSE(toggle.State()) << "an offer bought earlier shows none";
    view.Destroy();
}

TEST_F(GameOffersTest, ASavedDecoratorNamesItsKindByIdAndAnUnknownKindComesBackAsAnInvalidOne) {
    JsonSerializer& json = JsonDataStorageUtils::GetJsonSerializer();
    const Ref<OfferDecoratorConfig> badge = Provider("Starter")->BaseDefinition()->Decorators().at(0);
    const Json saved = json.ToJson(badge);
    EXPECT_EQ(saved.Find("dec")->AsString(), badge->Decorator()->SaveID());
    // Loading gives back the very same definition object, not a copy, since only its id is in the
    // save.
    EXPECT_EQ(json.FromJson<Ref<OfferDecoratorConfig>>(saved)->Decorator(), badge->Decorator());

    const auto gone = json.FromJson<Ref<OfferDecoratorConfig>>(Json::Parse(R"({"dec": "RetiredRibbon"})"));
    ASSERT_TRUE(gone->Decorator());
    EXPECT_FALSE(gone->Decorator()->IsValid());
    EXPECT_EQ(gone->Decorator()->SaveID(), "RetiredRibbon") << "and is saved under it again";
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("'RetiredRibbon' not found")));
}

TEST_F(GameOffersTest, EachDecoratorKindNamesItsContextAndStartsAConfigurationWithAFreshOne) {
    const std::pair<Ref<OfferDecoratorWithContext<>>, std::string> kinds[] = {
        {New<IAPDiscountDecorator>(), "IAPDiscountDecoratorContext"},
        {New<FirstTimePurchaseDecorator>(), "FirstTimePurchaseDecoratorContext"},
        {New<TextDecorator>(), "TextDecoratorContext"},
        {New<UniversalVisualDecorator>(), "UniversalVisualDecoratorContext"},
        {New<PriceDecorator>(), "PriceDecoratorContext"}};
    for (const auto& [decorator, context] : kinds) {
        EXPECT_EQ(decorator->ContextType().Name(), context);
        const Ref<ADecoratorContext> first = decorator->GetDefaultContext();
        ASSERT_TRUE(first) << context;
        EXPECT_EQ(first->TypeName(), context);
        // Two calls must give two objects. With a shared default, editing the context of one
        // configuration would change the others as well.
        EXPECT_NE(first, decorator->GetDefaultContext()) << context << ": each configuration has its own";
    }
}

TEST_F(GameOffersTest, AnApplierNamesTheContextItTakesAndRefusesAnotherKind) {
    SceneObject& view = Instantiate(*Assets::Load<SceneObject>("Shop/Tests/RibbonView"));
    // Held by its base type, which accepts a context of whatever kind, so that the check at run
    // time is what gets tested and not the compiler's.
    AOfferDecoratorWithContextApplier<>& ribbon = *view.GetComponent<TextDecoratorApplier>();
    const auto& text = *view.GetComponent<Text>();
    EXPECT_EQ(ribbon.ContextType().Name(), "TextDecoratorContext");
    EXPECT_EQ(view.AddComponent<IAPDiscountDecoratorApplier>().ContextType().Name(), "IAPDiscountDecoratorContext");
    const OfferDecoratorList& decorators = Provider("Ribboned")->BaseDefinition()->Decorators();

    // The first entry carries a price context. It is refused with one logged error and the text is
    // not touched, and the applier still takes the right kind afterwards.
    ribbon.ApplyContext(decorators.at(0)->Context());
    EXPECT_THAT(TakeErrors(), ElementsAre("Trying to apply invalid decorator context type"));
    EXPECT_EQ(text.GetText(), "");
    ribbon.ApplyContext(decorators.at(1)->Context());
    EXPECT_EQ(text.GetString().Key(), "BestValue") << "the ribbon's words as authored";
    view.Destroy();
}

TEST_F(GameOffersTest, ASaleShowsTheOriginalPriceAndHowMuchLessTheCurrentOneIs) {
    SceneObject& view = Instantiate(*Assets::Load<SceneObject>("Shop/Tests/SaleView"));
    AOfferDecoratorWithContextApplier<>& sale = *view.GetComponent<IAPDiscountDecoratorApplier>();
    Text& was = *view.Find("Was")->GetComponent<Text>();
    Text& percent = *view.Find("Percent")->GetComponent<Text>();
    const Weak<IPurchasingManager> store = AGame::Service<IPurchasingManager>();
    // The prices below come from the store's products, so they are there only once it has been
    // initialized and has answered, which takes some frames.
    store->InitializePurchasing();
    Play().RunFrames(3);  // The store answers with its products.
    ASSERT_TRUE(store->Initialized());
    JsonSerializer& json = JsonDataStorageUtils::GetJsonSerializer();
    // Builds the context from JSON under the names used in saves, so the same helper serves the
    // check of the saved form below. The doubled braces are how the format string writes a literal
    // one.
    const auto context = [&json](const char* original, const char* current) {
        return json.FromJson<Ref<IAPDiscountDecoratorContext>>(
            Json::Parse(fmt::format(R"({{"origProduct": "{}", "currentProduct": "{}"}})", original, current)));
    };
    struct Case {
        const char* Original;
        const char* Current;
        const char* Was;
        const char* Percent;
    };
    // A current product that is dearer gives a negative cut: -707% means that it costs about 8.07
    // times the original. In the last case the original price is still shown, although the
    // percentage cannot be worked out.
    const Case cases[] = {
        {"gems_1200", "gems_550", "€9.99", "50%"},
        {"gems_100", "vip_premium", "€0.99", "-707%"},
        {"gems_1200", "no_such_product", "€9.99", "-"},  // The store does not know it: the text stays.
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Current);
        // Written anew for each case, so that a "-" afterwards proves that nothing was set.
        // Without it the last case would show the -707% of the one before.
        percent.SetText("-");
        sale.ApplyContext(context(c.Original, c.Current));
        Play().RunFrames(1);
        EXPECT_EQ(was.GetText(), c.Was);
        EXPECT_EQ(percent.GetText(), c.Percent);
    }
    const Json saved = json.ToJson(context("gems_1200", "gems_550"));
    EXPECT_EQ(saved.Find("origProduct")->AsString(), "gems_1200") << "a product is saved as its id";
    EXPECT_EQ(saved.Find("currentProduct")->AsString(), "gems_550");
    const auto second = json.FromJson<Ref<PriceDecoratorContext>>(Json::Parse(R"({"price": "gems_100"})"));
    EXPECT_EQ(second->Product().ID(), "gems_100");
    EXPECT_EQ(json.ToJson(second).Find("price")->AsString(), "gems_100");
    // Any product field, whatever its name, and an older save that wrote the product as an empty object.
    const auto bundle = json.FromJson<Ref<OfferVisualBundle>>(Json::Parse(R"({"SaleProd": "gems_550"})"));
    EXPECT_EQ(bundle->AdditionalProductID().ID(), "gems_550");
    EXPECT_EQ(json.ToJson(bundle).Find("SaleProd")->AsString(), "gems_550");
    EXPECT_TRUE(json.FromJson<Ref<PriceDecoratorContext>>(Json::Parse(R"({"price": {}})"))->Product().IsEmpty());
    // Takes whatever was logged on the way without looking at it, as this test checks texts and
    // saved names only.
    TakeErrors();
    view.Destroy();
}

TEST_F(GameOffersTest, AViewShowsTheKindsItsOfferListsEachWithItsLastContextAndHidesTheRest) {
    SceneObject& view = Instantiate(*Assets::Load<SceneObject>("Shop/Tests/DressedView"));
    const auto& controller = *view.GetComponent<OfferDecoratorsController>();
    const auto& ribbon = *view.Find("Ribbon")->GetComponent<AToggleableBehaviour>();
    const auto& text = *view.Find("Ribbon")->GetComponent<Text>();
    const auto& flag = *view.Find("Flag")->GetComponent<AToggleableBehaviour>();

    // The banner is listed twice: a context of the wrong kind, then its words.
    controller.SetDecorators(Provider("Ribboned")->BaseDefinition()->Decorators());
    EXPECT_THAT(TakeErrors(), ElementsAre("Trying to apply invalid decorator context type"));
    EXPECT_TRUE(ribbon.State());
    EXPECT_EQ(text.GetString().Key(), "BestValue");
    EXPECT_FALSE(flag.State());

    // This kind has a toggle but no applier among the view's presets, and its configuration has no
    // context. That must pass without an error, as the empty log below confirms.
    const auto plain = New<OfferDecoratorConfig>(Assets::Load<AOfferDecoratorDefinition>("Shop/Tests/Plain"), nullptr);
    controller.SetDecorators({plain});
    EXPECT_FALSE(ribbon.State()) << "a kind that the offer does not list is switched off";
    EXPECT_TRUE(flag.State()) << "a kind without a context is only switched on";
    // Switching a decorator off leaves its content alone, so the hidden ribbon keeps its last
    // words. It is the toggle, not the text, that tells whether it is shown.
    EXPECT_EQ(text.GetString().Key(), "BestValue");
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());

    controller.SetDecorators({});
    EXPECT_FALSE(ribbon.State());
    EXPECT_FALSE(flag.State());
    view.Destroy();
}

TEST_F(GameOffersTest, AKeptRewardIsPaidAsKeptAndAFailedDoublingIsTakenBack) {
    const auto instance = Economy::OfferInstance::CreateInstance(Provider("Doubled")->BaseDefinition(), true);
    ASSERT_TRUE(instance);
    // Both calls return the same object, so the instance keeps one reward whatever the first
    // argument is, and a change made to it stays for the next claim.
    EXPECT_EQ(instance->GenerateReward(true, nullptr), instance->GenerateReward(false, nullptr));

    // Without a claimer nothing can be paid: the kept reward must come back undoubled for the retry.
    const Ref<IRewardInstance> kept = instance->RewardInstance();
    const auto amounts = [&] {
        // Read afresh from the kept reward at each call, so that calling this before and after the
        // claim shows whether the amounts were changed for good.
        std::vector<int> values;
        for (const auto& currency : Korrin::CurrencyRewardsExtensionMethods::ExtractCurrencyRewards(kept))
            values.push_back(currency->Amount());
        return values;
    };
    const std::vector<int> before = amounts();
    // The claimer goes together with its object, and the frames let the destruction take effect
    // before the claim is tried.
    AGame::Service<GlobalRewardClaimer>()->Owner().Destroy();
    Play().RunFrames(2);
    bool answered = false;
    EXPECT_FALSE(OfferUtility::TryClaimReward(*instance, New<PurchaseContext>("test"),
                                              PurchaseCallback(&Offers(), [&](const Ref<PurchaseContext>& c) {
                                                  answered = true;
                                                  EXPECT_FALSE(c);
                                              })));
    // The check inside the callback would pass unnoticed if the callback never ran, so this one
    // shows that a failed claim is answered too, with a null context.
    EXPECT_TRUE(answered);
    // Doubled has not been bought here, so the claim is a first one and doubles the reward before
    // it fails. Left at 200, the 100 coins would become 400 at the next try.
    EXPECT_EQ(amounts(), before);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("GlobalRewardClaimer is null")));
}

}  // namespace
}  // namespace Entities
