/*
 * Runs rotating offers and sale variants in a booted game, against content written as YAML in the
 * two constants. A fixture adds its content and boots; the tests then load providers by path and
 * buy through the handler that the offer service finds for the current offer. A purchase reports
 * through a callback, so frames are run before its state is read. Counts, balances and badges
 * carry over from one step of a test to the next, which makes the order of the steps part of what
 * is checked.
 */
#include "Entities/Economy/LocalOfferManager.h"
#include "Entities/Economy/OfferDecorators.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Economy/Periodic/PeriodicOfferSelectorDefinitionProvider.h"
#include "Entities/Notifications/GameNotificationPresets.h"
#include "Entities/Rewards/RewardTest.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Timer/ITimerManager.h"

namespace Entities {
namespace {

// Ladder, Endless and Locked all take their steps from _Ladder, so an edit there changes three
// providers. One use of "first" and two of "second" make a whole run three purchases long, a
// number the tests count on. Ladder, Endless and Quick each have a badge holder of their own, so
// that one offer's badge cannot hide the state of another's.
constexpr const char* PERIODIC = R"(assets:
  Tickets: !CurrencyDefinitionRegenInt {AnalyticsID: test_tickets, RegenMax: 3, RegenPerDay: 3, StartingAmount: 3}
  Badge: !GlobalNotificationHolder {}
  FirstTime: !FirstTimePurchaseDecorator {}
  _Ladder:
    Duration: "1.00:00:00"
    Variants:
      - !PeriodicOfferVariant
        VariantID: first
        UsageCountLimit: 1
        PricingData: {PricingType: Free}
        RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 10}]}
      - !PeriodicOfferVariant
        VariantID: second
        UsageCountLimit: 2
        PricingData: {PricingType: Free}
        DoubleFirstPurchase: true
        VisualBundleOverride:
          Decorators: [{Decorator: Shop/Tests/FirstTime, Context: !FirstTimePurchaseDecoratorContext {}}]
        RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 20}]}
  Ladder: !PeriodicOfferSelectorDefinitionProvider {use: Shop/Tests/_Ladder, NotificationHolder: Shop/Tests/Badge}
  QuietBadge: !GlobalNotificationHolder {}
  Endless: !PeriodicOfferSelectorDefinitionProvider
    use: Shop/Tests/_Ladder
    UseInfiniteOffers: true
    NotificationHolder: Shop/Tests/QuietBadge
    NotifyWhenPricingType: [VirtualCurrency]
  QuickBadge: !GlobalNotificationHolder {}
  Quick: !PeriodicOfferSelectorDefinitionProvider
    Duration: "1.00:00:00"
    NotificationHolder: Shop/Tests/QuickBadge
    NotifyWhenPricingType: [VirtualCurrency, Free]
    Variants:
      - !RegenAndEnergyPeriodicOfferVariant
        VariantID: tickets
        LinkedRegenCurrency: Shop/Tests/Tickets
        EnergyCurrency: Currencies/Energy
        RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 50}]}
  Locked: !PeriodicOfferSelectorDefinitionProvider
    use: Shop/Tests/_Ladder
    Requirement: !ConstantBooleanRequirement {ActivationRule: IsFalse}
  Reminder: !PeriodicOfferNotificationPreset {UniqueID: 3, Offer: Shop/Tests/Ladder, CustomData: {act: Shop}}
  Held: !PeriodicOfferNotificationPreset
    UniqueID: 4
    Offer: Shop/Tests/Ladder
    condition: !ConstantBooleanCondition {ActivationRule: IsFalse}
  Unsold: !PeriodicOfferNotificationPreset {UniqueID: 5, Offer: Shop/Tests/Locked}
)";

/// The game with three rotating offers: a ladder of two free steps, the same without an end, and tickets with the
/// stage's energy.
class PeriodicOffersTest : public RewardTest {
public:
    // The content goes in before Boot, so the game starts with these providers already among its
    // assets.
    PeriodicOffersTest() {
        AddContent("Shop/Tests", PERIODIC);
        Boot();
    }

    // Holds while the booted game registers a LocalOfferManager as its OfferManager. The tests
    // also pass this object as the owner of their callbacks.
    static LocalOfferManager& Offers() { return *Cast<LocalOfferManager>(AGame::Service<OfferManager>().Get()); }
    // The tests buy through one load of a name and read the progress through another, so both must
    // see the same state.
    static Ref<PeriodicOfferSelectorDefinitionProvider> Provider(const std::string& name) {
        return Assets::Load<PeriodicOfferSelectorDefinitionProvider>("Shop/Tests/" + name);
    }
    static bool BadgeOn(const std::string& name) {
        return Assets::Load<GlobalNotificationHolder>("Shop/Tests/" + name)->OwnNotificationEnabled();
    }
    static int TicketBalance() {
        return AGame::Service<ICurrencyManager>()
            ->GetCurrencyPocket(Assets::Load<ABaseCurrencyDefinition>("Shop/Tests/Tickets"))
            ->Value();
    }
    // Replaces the balance instead of adding to it: tickets at 2 set to 3 are 3, not 5. The
    // currency is a full asset path, since energy lives outside Shop/Tests.
    static void SetBalance(const std::string& currency, int amount) {
        AGame::Service<ICurrencyManager>()->SetCurrency(
            {Assets::Load<ABaseCurrencyDefinition>(currency), double(amount)});
    }
    /// Buys the provider's current offer through the handler that the service finds.
    PurchaseState Buy(const std::string& name) {
        // Fetched anew on each call, so that a second call buys whatever step the first one moved
        // the provider on to.
        const Ref<IBaseOffer> offer = Provider(name)->GetCurrentBaseOffer();
        const Weak<AOfferHandler<>> handler = Offers().TryGetPurchaseHandler(offer.Get());
        // Undefined means that no handler took the offer, or that none has reported yet. A
        // purchase that a handler took and refused comes back as Failed, and the tests tell the
        // two apart.
        if (!handler) return PurchaseState::Undefined;
        PurchaseState state = PurchaseState::Undefined;
        handler->TryPurchaseOffer(
            offer, New<PurchaseContext>("test"),
            PurchaseCallback(&Offers(), [&](const Ref<PurchaseContext>& c) { state = c->State(); }));
        // The callback writes the local state, so the frames have to run before it is returned.
        Play().RunFrames(2);
        return state;
    }
};

// Walks the same two steps through both kinds of provider: one purchase of "first", then two of
// "second". They part only after the third purchase, where Ladder falls back to its plain id and
// is unavailable, while Endless keeps offering its last step.
TEST_F(PeriodicOffersTest, StepsAreSoldInTurnAsOftenAsTheirUsesAllowUntilThePeriodEnds) {
    struct Case {
        std::string Provider;
        std::string AfterThirdPurchase;  ///< The current offer's id.
        bool AvailableAfterThird;
    };
    for (const Case& c : {Case{"Ladder", "Ladder", false}, Case{"Endless", "Endless_second", true}}) {
        SCOPED_TRACE(c.Provider);
        const Ref<PeriodicOfferSelectorDefinitionProvider> ladder = Provider(c.Provider);
        ASSERT_EQ(ladder->CurrentOfferID(), c.Provider + "_first");
        EXPECT_EQ(ladder->RemainingUsagesForCurrentVariant(), 1);
        EXPECT_EQ(ladder->UsageCountLimitForCurrentVariant(), 1);

        EXPECT_EQ(Buy(c.Provider), PurchaseState::Success);
        EXPECT_EQ(ladder->CurrentOfferID(), c.Provider + "_second");
        EXPECT_EQ(Buy(c.Provider), PurchaseState::Success);
        EXPECT_EQ(ladder->CurrentOfferID(), c.Provider + "_second");
        // One of the second step's two uses is spent, so 2 - 1 = 1 is left. The total of 2 covers
        // the whole ladder, one purchase from each step.
        EXPECT_EQ(ladder->RemainingUsagesForCurrentVariant(), 1) << "the count that the rotation uses";
        EXPECT_EQ(ladder->UsageCountLimitForCurrentVariant(), 2);
        EXPECT_EQ(ladder->CurrentPurchaseCount(), 2);
        EXPECT_EQ(ladder->GetVariantPurchaseCount("first"), 1) << "a step is asked for by its own id";
        EXPECT_EQ(ladder->GetVariantPurchaseCount("second"), 1);

        EXPECT_EQ(Buy(c.Provider), PurchaseState::Success);
        EXPECT_EQ(ladder->CurrentOfferID(), c.AfterThirdPurchase);
        EXPECT_EQ(ladder->GetCurrentBaseOffer()->IsAvailable(), c.AvailableAfterThird);
        EXPECT_EQ(ladder->CurrentPurchaseCount(), 3);
    }
    // With all steps used up the limit reads 0 as well, not the 2 of the last step.
    EXPECT_EQ(Provider("Ladder")->RemainingUsagesForCurrentVariant(), 0);
    EXPECT_EQ(Provider("Ladder")->UsageCountLimitForCurrentVariant(), 0);
    EXPECT_EQ(Buy("Ladder"), PurchaseState::Undefined) << "nothing pays for the used-up offer";

    // 24 * 60 * 60 = 86400 seconds is the whole Duration of "1.00:00:00". The frames after it give
    // the game time to act on the expired timer.
    Play().SkipTime(24 * 60 * 60);
    Play().RunFrames(12);
    for (const std::string name : {"Ladder", "Endless"}) {
        // The endless provider starts over too: its last step repeats only within a period.
        EXPECT_EQ(Provider(name)->CurrentOfferID(), name + "_first");
        EXPECT_EQ(Provider(name)->CurrentPurchaseCount(), 0);
        EXPECT_EQ(Provider(name)->RemainingUsagesForCurrentVariant(), 1);
    }
}

// The reminder of a rotating offer is due when the period's timer runs out, while its condition holds and the offer is
// on sale.
TEST_F(PeriodicOffersTest, AReminderIsDueAtThePeriodsEndWhileItsOfferIsOnSale) {
    const auto reminder = Assets::Load<PeriodicOfferNotificationPreset>("Shop/Tests/Reminder");
    NotificationData data;
    // An empty result means that nothing is to be scheduled; the two refusals further down rely on
    // that.
    const std::optional<ScheduleSetup> due = reminder->OnRescheduleRequest(data);
    ASSERT_TRUE(due);
    EXPECT_EQ(due->_Type, ScheduleTypes::SingleAfterTime);
    // The expected delay is read from the provider's own timer instead of being written as a
    // number. The exact comparison needs no game time to pass between the request and this read.
    const std::optional<TimeSpan> remaining =
        AGame::Service<ITimerManager>()->GetRemainingTimeSpan(Provider("Ladder")->ExpirationTimerID());
    ASSERT_TRUE(remaining);
    EXPECT_GT(remaining->TotalSeconds(), 0);
    EXPECT_EQ(due->_FirstTriggerAfterTime.TotalSeconds(), remaining->TotalSeconds());
    // The request fills the data passed to it, here from CustomData {act: Shop}.
    EXPECT_EQ(data["act"], "Shop") << "the notification carries the preset's data";

    // Held points at the same offer as Reminder, which was just scheduled, so only its condition
    // can be the cause of the refusal.
    NotificationData held;
    EXPECT_FALSE(Assets::Load<PeriodicOfferNotificationPreset>("Shop/Tests/Held")->OnRescheduleRequest(held))
        << "its condition does not hold";

    // Unsold has no condition of its own. Asserting first that Locked is unavailable pins the
    // refusal on the offer.
    ASSERT_FALSE(Provider("Locked")->IsAvailable());
    EXPECT_FALSE(Assets::Load<PeriodicOfferNotificationPreset>("Shop/Tests/Unsold")->OnRescheduleRequest(held))
        << "its offer is not on sale";
}

// Builds the provider directly, so it never passes through the offer service. Setting the count
// then logs an error and changes nothing, and reading it gives 0 instead of failing.
TEST_F(PeriodicOffersTest, AProviderThatTheOfferServiceDidNotStartKeepsNoCount) {
    const auto loose = New<PeriodicOfferSelectorDefinitionProvider>();
    loose->SetCurrentPurchaseCount(2);
    EXPECT_EQ(loose->CurrentPurchaseCount(), 0);
    EXPECT_EQ(loose->GetVariantPurchaseCount("first"), 0);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::StartsWith("Cannot change periodic offer purchase count")));
}

TEST_F(PeriodicOffersTest, TheBadgeShowsAPurchasableStepOnlyOfTheNotifiedPricingTypes) {
    EXPECT_TRUE(BadgeOn("Badge")) << "a free step, and Free is notified by default";
    EXPECT_FALSE(BadgeOn("QuietBadge")) << "purchasable, but free steps are not notified";
    // One use of "first" and two of "second" empty the ladder, and its badge goes out with the
    // last one.
    Buy("Ladder");
    Buy("Ladder");
    Buy("Ladder");
    EXPECT_FALSE(BadgeOn("Badge")) << "nothing left to buy";

    EXPECT_TRUE(BadgeOn("QuickBadge"));
    // The step costs 5 energy here, so 4 and 5 are the two sides of the limit. No frames run in
    // between: the badge has to follow a balance change at once.
    SetBalance("Currencies/Energy", 4);
    EXPECT_FALSE(BadgeOn("QuickBadge")) << "the stage's energy is part of the price";
    SetBalance("Currencies/Energy", 5);
    EXPECT_TRUE(BadgeOn("QuickBadge"));
    // Energy stays at the sufficient 5, so the missing tickets alone turn the badge off.
    SetBalance("Shop/Tests/Tickets", 0);
    EXPECT_FALSE(BadgeOn("QuickBadge")) << "no tickets, no step";
}

// The variant states no UsageCountLimit of its own, and its price has two parts, a ticket and some
// energy. The test follows the uses left, the price and the change signal through a stage change,
// a purchase, a refill and a refused purchase.
TEST_F(PeriodicOffersTest, TheTicketStepCountsItsUsesByTicketsAndFollowsTheStagesEnergy) {
    const Ref<PeriodicOfferSelectorDefinitionProvider> quick = Provider("Quick");
    const Ref<IBaseOffer> offer = quick->GetCurrentBaseOffer();
    ASSERT_EQ(offer->OfferID(), "Quick_tickets");
    // Gives -1 for a currency that is not part of the price, which keeps a missing part apart from
    // a price of 0.
    const auto priceOf = [](const IBaseOffer& shown, const std::string& currency) {
        for (const CurrencyAmount& price : shown.GetPricingData().AllPrices())
            if (price.CurrencyDefinition() == Assets::Load<ABaseCurrencyDefinition>(currency)) return price.Value();
        return -1;
    };
    EXPECT_EQ(priceOf(*offer, "Shop/Tests/Tickets"), 1);
    EXPECT_EQ(priceOf(*offer, "Currencies/Energy"), 5);
    EXPECT_EQ(quick->UsageCountLimitForCurrentVariant(), 3);
    EXPECT_EQ(quick->RemainingUsagesForCurrentVariant(), 3);

    int changes = 0;
    // Kept in a variable because the same action is needed again to remove the listener. It counts
    // into a local, so it must be removed before the test ends.
    const Action<> count(&Offers(), [&] { ++changes; });
    quick->OnStateChangedSignal().AddListener(count);
    const Weak<WorldManager> world = AGame::Service<WorldManager>();
    // Stage 10 raises the energy part from 5 to 6. The offer object fetched earlier must show the
    // new price, since whoever holds it is told by the signal and does not get another object.
    world->SetCurrentStage(*world->GetOrCreateStageInstance(10));
    EXPECT_EQ(quick->GetCurrentBaseOffer(), offer) << "the same offer, priced anew";
    EXPECT_EQ(priceOf(*offer, "Currencies/Energy"), 6);
    EXPECT_EQ(changes, 1);

    // Read after the stage change, so that the differences below come from the purchase alone: 50
    // coins gained, 6 energy and 1 of 3 tickets spent.
    const int coins = Balance("Coins"), energy = Balance("Energy");
    EXPECT_EQ(Buy("Quick"), PurchaseState::Success);
    EXPECT_EQ(Balance("Coins"), coins + 50);
    EXPECT_EQ(Balance("Energy"), energy - 6);
    EXPECT_EQ(TicketBalance(), 2);
    EXPECT_EQ(quick->RemainingUsagesForCurrentVariant(), 2) << "the ticket balance, not the purchase count";
    // One purchase has been made, so a limit of 3 less the purchase count would still give 2.
    // Refilling the tickets brings back all three uses.
    SetBalance("Shop/Tests/Tickets", 3);
    EXPECT_EQ(quick->RemainingUsagesForCurrentVariant(), 3);

    // The three tickets would cover their part of the price. With no energy the purchase fails and
    // must not take a ticket either.
    SetBalance("Currencies/Energy", 0);
    EXPECT_EQ(Buy("Quick"), PurchaseState::Failed);
    EXPECT_EQ(TicketBalance(), 3) << "all or nothing";
    quick->OnStateChangedSignal().RemoveListener(count);
}

TEST_F(PeriodicOffersTest, ADoublingStepGivesItsOwnIdToTheFirstPurchaseBadgeOfItsLook) {
    const Ref<PeriodicOfferSelectorDefinitionProvider> ladder = Provider("Ladder");
    EXPECT_FALSE(Cast<OfferDefinition>(ladder->GetCurrentBaseOffer())->DynamicData()->DoubleFirstPurchase())
        << "a step doubles only when it says so";
    // Uses up the only purchase of "first", which makes the doubling step current.
    Buy("Ladder");
    const auto second = Cast<OfferDefinition>(ladder->GetCurrentBaseOffer());
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->DynamicData()->DoubleFirstPurchase());
    // The step shares the provider's period timer, so a countdown shown on the offer ends together
    // with the rotation.
    EXPECT_EQ(second->DynamicData()->DurationTimerID(), ladder->ExpirationTimerID());
    // The content gives the decorator an empty context, so the id found in it was filled in for
    // this step.
    const auto context = Cast<FirstTimePurchaseDecoratorContext>(second->Decorators().at(0)->Context());
    ASSERT_TRUE(context);
    EXPECT_EQ(context->OfferID(), "Ladder_second");
    const int coins = Balance("Coins");
    Buy("Ladder");
    EXPECT_EQ(Balance("Coins"), coins + 40) << "the first purchase of the step pays double";
}

// Both providers sell the same one-time pack at 20 gems, and a sale changes only the price, to 5.
// The wide date range keeps the sales open, but WeeklySale also has a cooldown, so its test needs
// the game's clock to be within an active stretch.
constexpr const char* SALES = R"(assets:
  _Pack:
    OneTimePurchase: true
    PricingData: {PricingType: VirtualCurrency, Price: {Currency: Currencies/Gems, Amount: 20}}
    RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 500}]}
  OnceOnSale: !OfferDefinitionProvider
    use: Shop/Tests/_Pack
    Variants:
      - !OneTimeSaleVariant {VariantID: launch, StartDate: "2020-01-01T00:00:00", EndDate: "2099-01-01T00:00:00",
                             PricingData: {PricingType: VirtualCurrency, Price: {Currency: Currencies/Gems, Amount: 5}}}
  WeeklySale: !OfferDefinitionProvider
    use: Shop/Tests/_Pack
    Variants:
      - !PeriodicSaleVariant {VariantID: weekend, StartDate: "2020-01-01T00:00:00", EndDate: "2099-01-01T00:00:00",
                              Duration: "7.00:00:00", Cooldown: "7.00:00:00",
                              PricingData: {PricingType: VirtualCurrency, Price: {Currency: Currencies/Gems, Amount: 5}}}
)";

class SaleOffersTest : public RewardTest {
public:
    SaleOffersTest() {
        AddContent("Shop/Tests", SALES);
        Boot();
    }
};

// A sale is sold under an id of its own, the provider's id with the variant's added. One purchase
// must count under both ids, or the one-time pack could be bought once on sale and once more at
// its full price.
TEST_F(SaleOffersTest, ASalePurchaseCountsForItsOneTimeProvider) {
    auto& offers = *Cast<LocalOfferManager>(AGame::Service<OfferManager>().Get());
    struct Case {
        std::string Provider, Sale;
    };
    for (const Case& c : {Case{"OnceOnSale", "launch"}, Case{"WeeklySale", "weekend"}}) {
        SCOPED_TRACE(c.Provider);
        const auto provider = Assets::Load<OfferDefinitionProvider>("Shop/Tests/" + c.Provider);
        const Ref<IBaseOffer> sale = provider->GetCurrentBaseOffer();
        ASSERT_EQ(sale->OfferID(), provider->OfferID() + "_" + c.Sale);
        // Asks about the provider, not the sale, and is kept so that the same condition is
        // evaluated before and after the purchase.
        const auto bought = New<IsOfferPurchasedCondition>(provider);
        EXPECT_FALSE(bought->Evaluate());
        const int gems = Balance("Gems");

        PurchaseState state = PurchaseState::Undefined;
        offers.TryGetPurchaseHandler(sale.Get())
            ->TryPurchaseOffer(sale, New<PurchaseContext>("test"),
                               PurchaseCallback(&offers, [&](const Ref<PurchaseContext>& r) { state = r->State(); }));
        Play().RunFrames(2);
        EXPECT_EQ(state, PurchaseState::Success);
        // The sale's 5 gems are charged, not the pack's 20.
        EXPECT_EQ(Balance("Gems"), gems - 5);
        EXPECT_EQ(offers.OfferPurchasedCount(sale->OfferID()), 1);
        EXPECT_EQ(offers.OfferPurchasedCount(provider->OfferID()), 1);
        EXPECT_TRUE(offers.IsOfferPurchased(provider->OfferID(), true));
        EXPECT_TRUE(bought->Evaluate());
        EXPECT_FALSE(provider->IsAvailable());
        EXPECT_FALSE(sale->IsAvailable()) << "a bought one-time pack is not sold again on sale";
        // The base definition is the pack without its sale, so the full-price way in is closed as
        // well.
        EXPECT_FALSE(provider->BaseDefinition()->IsAvailable());
    }
}

}  // namespace
}  // namespace Entities
