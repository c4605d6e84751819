/*
 * Runs providers of offers, and the services around them, against a simulated clock and store. The
 * fixtures hand asset text to the OfferTest base; tests load those assets under "Offers/" and ask
 * for the current offer after purchases, skipped days or a restart. The clock starts at noon on
 * Monday, 3 February 2031, and the dates in the assets are chosen around that, so moving one
 * changes what is live. Later fixtures cover store delivery, cached instances, analytics,
 * requirements and the edges of sales and ladders. The last test builds a preset provider by hand,
 * without the game.
 */
#include "Engine/Json/Json.h"
#include "Korrin/Analytics/BaseAnalyticsManager.h"
#include "Korrin/AppPlatform/AppPlatformCoreManager.h"
#include "Korrin/Conditions/RequirementBases.h"
#include "Korrin/Conditions/Requirements.h"
#include "Korrin/Rewards/RewardInstance.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/Timer/ITimerManager.h"
#include "Korrin/UniversalOffers/OfferGlobalData.h"
#include "Korrin/UniversalOffers/OfferInstance.h"
#include "Korrin/UniversalOffers/OfferRollTable.h"
#include "Korrin/UniversalOffers/OfferTest.h"
#include "Korrin/Utils/Random/IRandom.h"
#include "Support/RecordedAnalytics.h"

namespace Korrin {

/// A plain offer frozen with a reward.
class TestOfferInstance final : public AOfferInstance<TestOffer> {
    REFLECTED(TestOfferInstance);

public:
    using AOfferInstance<TestOffer>::AOfferInstance;
};

REFLECT(TestOfferInstance, AOfferInstance<TestOffer>) {}

/// A requirement that the test switches.
class TestSwitchRequirement final : public ABoolRequirement {
    REFLECTED(TestSwitchRequirement);

public:
    // The two calls are counted against each other, so Listening is the number of registrations
    // still open.
    void RegisterListeners() override { ++Listening; }
    void UnregisterListeners() override { --Listening; }
    void Switch(bool on) {
        // The value is stored before the signal goes out, because listeners ask for it again while
        // they are being told.
        On = on;
        StateChangedSignal().Dispatch();
    }

    bool On = false;
    int Listening = 0;

private:
    bool GetValue() const override { return On; }
};

REFLECT(TestSwitchRequirement, ABoolRequirement) {}

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Monday noon is inside the once sale, and on day 3 of the weekly sale's cycle.
constexpr const char* OFFERS = R"(assets:
  Ladder: !TestLadder
    Duration: "1.00:00:00"
    Variants:
      - !TestStep {VariantID: a, UsageCountLimit: 1, PricingData: {PricingType: Free}}
      - !TestStep {VariantID: b, UsageCountLimit: 2, PricingData: {PricingType: Free}}
      - !TestStep {VariantID: c, UsageCountLimit: 1, PricingData: {PricingType: Free}}
  Refill: !TestLadder
    Duration: "1.00:00:00"
    UseCyclicalExpiration: false
    Variants:
      - !TestStep {VariantID: a, UsageCountLimit: 1, PricingData: {PricingType: Free}}
      - !TestStep {VariantID: b, UsageCountLimit: 1, PricingData: {PricingType: Free}}
  Pack: !TestPack
    PricingData: {PricingType: RealCurrency, ProductID: {ID: pack}}
    Variants:
      - !TestOnceSale {VariantID: once, StartDate: "2031-02-03T00:00:00", EndDate: "2031-02-05T12:00:00",
                       PricingData: {PricingType: RealCurrency, ProductID: {ID: pack_once}}}
      - !TestPeriodicSale {VariantID: weekly, StartDate: "2031-01-31T12:00:00", EndDate: "2031-12-31T00:00:00"}
      - !TestTriggeredSale {Trigger: Offers/Event}
  Other: !TestPack
    Variants: [!TestTriggeredSale {Trigger: Offers/Event}]
  Event: !SaleTriggerDefinition {}
  Table: !OfferRollTableDefinition {Records: [{Offer: Offers/Ladder, Frequency: 1}, {Frequency: 5},
                                              {Offer: Offers/Pack, Frequency: 3}]}
)";

class OfferProvidersTest : public OfferTest {
protected:
    OfferProvidersTest() : OfferTest(OFFERS) {}

    // Without a template argument the provider comes back under its untyped base, which is enough
    // for ids and purchases; name a type to reach members such as the ladder's counts.
    template <class T = ABaseOfferDefinitionProvider<>>
    static Ref<T> Provider(const std::string& name) {
        return Assets::Load<T>("Offers/" + name);
    }
    static std::string Current(const std::string& name) { return Provider(name)->CurrentOfferID(); }
    /// Buys what the provider has on sale now.
    void BuyCurrent(const std::string& name) { Buy(Provider(name)->GetCurrentBaseOffer()); }
};

// The steps allow 1, 2 and 1 purchases, 4 in all. With 0 bought step a is on sale, with 1 and 2
// step b, with 3 step c, and after the fourth the ladder shows its unavailable offer.
TEST_F(OfferProvidersTest, ACyclicalLadderClimbsWithPurchasesAndStartsOverAtTheCycleEnd) {
    std::vector<std::string> steps;
    for (int purchase = 0; purchase < 4; ++purchase) {
        steps.push_back(Current("Ladder"));
        BuyCurrent("Ladder");
    }
    steps.push_back(Current("Ladder"));
    EXPECT_THAT(steps, ElementsAre("Ladder_a", "Ladder_b", "Ladder_b", "Ladder_c", "Ladder_Unavailable"));
    EXPECT_FALSE(Provider("Ladder")->GetCurrentBaseOffer()->IsAvailable());
    EXPECT_EQ(Provider<TestLadder>("Ladder")->RemainingUsagesCountLimit(), 0);
    EXPECT_EQ(Provider<TestLadder>("Ladder")->TotalUsagesCountLimit(), 4);

    RestartGame();
    EXPECT_EQ(Current("Ladder"), "Ladder_Unavailable") << "counts and the period survive a restart";
    // Half a day from Monday noon is midnight. The cycle ends there although a full day has not
    // passed since the purchases, because a cyclical ladder runs on fixed periods and not from a
    // purchase.
    SkipDays(0.5);
    EXPECT_EQ(Current("Ladder"), "Ladder_a") << "the cycle ended at midnight";
    EXPECT_EQ(Provider<TestLadder>("Ladder")->CurrentPurchaseCount(), 0);
}

TEST_F(OfferProvidersTest, ACooldownLadderKeepsItsLimitsUntilADayAfterTheLastPurchase) {
    BuyCurrent("Refill");
    EXPECT_EQ(Current("Refill"), "Refill_b") << "the purchase that restarts the cooldown still counts";
    // A purchase starts the 24 hours anew. The second falls 18 hours after the first, on Tuesday
    // at 06:00, so the limits return on Wednesday at 06:00 and not on Tuesday noon.
    SkipDays(0.75);
    BuyCurrent("Refill");
    EXPECT_EQ(Current("Refill"), "Refill_Unavailable");
    SkipDays(0.75);
    EXPECT_EQ(Current("Refill"), "Refill_Unavailable") << "the cooldown runs from the last purchase";
    // It is now midnight before Wednesday, 36 hours after the first purchase and 18 after the
    // second, which leaves 6 hours; the skip of 0.3 days, 7.2 hours, then passes the end.
    const std::optional<TimeSpan> left = AGame::Service<ITimerManager>()->GetRemainingTimeSpan("Refill_Expiration");
    ASSERT_TRUE(left);
    EXPECT_NEAR(left->TotalHours(), 6, 0.01);
    SkipDays(0.3);
    EXPECT_EQ(Current("Refill"), "Refill_a");
    EXPECT_THAT(purchased, ElementsAre("Refill_a:Pending", "Refill_b:Pending"));
}

TEST_F(OfferProvidersTest, SalesFollowTheirDatesOnTheTimerService) {
    const Ref<TestPack> pack = Provider<TestPack>("Pack");
    int changes = 0;
    pack->OnStateChangedSignal().AddListener(Self(), [&] { ++changes; });
    EXPECT_EQ(pack->CurrentOfferID(), "Pack_once");
    EXPECT_NEAR(AGame::Service<ITimerManager>()->GetRemainingTimeSpan("Pack_once_Duration")->TotalHours(), 48, 0.01)
        << "the once sale ends exactly at its end date";

    // Wednesday noon is the once sale's end to the minute, so the end itself is no longer part of
    // the sale. The weekly sale began its cycle on Friday noon and went off on Sunday noon, before
    // the game's start.
    SkipDays(2);
    EXPECT_EQ(pack->CurrentOfferID(), "Pack") << "neither sale is live on Wednesday noon";
    EXPECT_GT(changes, 0);
    SkipDays(2);
    EXPECT_EQ(pack->CurrentOfferID(), "Pack_weekly") << "the weekly sale's cycle began again on Friday noon";
    // Friday noon plus 1.9 days is Sunday morning, inside the two days; another 0.2 days gives
    // Sunday 14:24, past them.
    SkipDays(1.9);
    EXPECT_EQ(pack->CurrentOfferID(), "Pack_weekly");
    SkipDays(0.2);
    EXPECT_EQ(pack->CurrentOfferID(), "Pack") << "it lasts two days of each week";

    EXPECT_TRUE(pack->ContainsProduct("pack_once")) << "a sale is found by its product while it is not live";
    EXPECT_TRUE(pack->TryGetOfferByProductID<TestOffer>("pack_once"));
    EXPECT_EQ(pack->GetPricingData().GetProductID().ID(), "pack") << "the provider prices as its base offer";
}

TEST_F(OfferProvidersTest, TypedProvidersAndVariantsReadTheirOffersAsTheirOwnKind) {
    const Ref<TestPack> pack = Provider<TestPack>("Pack");
    std::vector<std::string> ids;
    for (const Ref<IBaseSaleVariant<TestOffer>>& sale : pack->Variants()) {
        const Ref<TestOffer> offer = sale->OfferDefinition();
        ids.push_back(offer ? offer->OfferID() : "none");
    }
    EXPECT_THAT(ids, testing::ElementsAre("Pack_once", "Pack_weekly", "Pack_Event"));
    EXPECT_TRUE(pack->GetCurrentOffer() == pack->GetCurrentBaseOffer());

    // The typed kinds of variant stand on each other as the untyped ones do: the dated sales are sales with an
    // authored id, the triggered sale a variant whose id is its trigger's, and each reads its offer through every
    // level.
    static_assert(std::is_base_of_v<ABaseOfferVariant<TestOffer>, AOfferVariant<TestOffer>> &&
                  std::is_base_of_v<AOfferVariant<TestOffer>, ASaleVariant<TestOffer>> &&
                  std::is_base_of_v<ASaleVariant<TestOffer>, AOneTimeSaleVariant<TestOffer>> &&
                  std::is_base_of_v<ASaleVariant<TestOffer>, APeriodicSaleVariant<TestOffer>> &&
                  std::is_base_of_v<ABaseOfferVariant<TestOffer>, TriggeredSaleOfferVariant<TestOffer>> &&
                  std::is_base_of_v<AOfferVariant<TestOffer>, ABasePeriodicOfferVariant<TestOffer>> &&
                  std::is_base_of_v<ASaleVariant<>, AOneTimeSaleVariant<TestOffer>>);
    std::vector<std::string> levels;
    for (const Ref<IBaseSaleVariant<TestOffer>>& sale : pack->Variants()) {
        const Ref<ABaseOfferVariant<TestOffer>> variant = Cast<ABaseOfferVariant<TestOffer>>(sale);
        ASSERT_TRUE(variant) << sale->OfferID();
        EXPECT_TRUE(variant->OfferDefinition() == sale->OfferDefinition());
        // A variant counts as authored when both the typed and the untyped cast succeed. The
        // triggered sale passes neither this test nor the sale cast, so its label is its bare id.
        const bool authored = Cast<AOfferVariant<TestOffer>>(sale) && Cast<AOfferVariant<>>(sale);
        levels.push_back(sale->VariantID() + (authored ? " authored" : "") +
                         (Cast<ASaleVariant<TestOffer>>(sale) ? " sale" : ""));
    }
    EXPECT_THAT(levels, testing::ElementsAre("once authored sale", "weekly authored sale", "Event"));
    EXPECT_EQ(pack->BaseOfferDefinition()->OfferID(), "Pack");

    const Ref<TestLadder> ladder = Provider<TestLadder>("Ladder");
    const TestStep* step = ladder->TryGetCurrentVariant();
    ASSERT_TRUE(step);
    EXPECT_TRUE(step->OfferDefinition() == ladder->GetCurrentOffer());

    // Every kind of provider of plain offers is a typed provider of them, and answers as its own kind through it.
    static_assert(std::is_base_of_v<APresetOfferDefinitionProvider<TestOffer, IBaseSaleVariant<TestOffer>>, TestPack> &&
                  std::is_base_of_v<APresetOfferDefinitionProvider<TestOffer, TestStep>, TestLadder>);
    std::vector<std::string> typed;
    // The service is asked for the typed base, which finds packs and ladders alike. Providers
    // other than the two named below are in the list too, so the expectations look for members and
    // not for an exact list.
    for (const Ref<ABaseOfferDefinitionProvider<TestOffer>>& provider :
         AGame::Service<OfferManager>()->GetDefinitionProviders<ABaseOfferDefinitionProvider<TestOffer>>()) {
        EXPECT_TRUE(provider->GetCurrentOffer() == provider->GetCurrentBaseOffer()) << provider->OfferID();
        typed.push_back(provider->OfferID());
    }
    EXPECT_THAT(typed, testing::Contains("Pack"));
    EXPECT_THAT(typed, testing::Contains("Ladder"));
}

TEST_F(OfferProvidersTest, ATriggeredSaleIsLiveWhileAnyOwnerHoldsItForItsOwnProvider) {
    const Ref<SaleTriggerDefinition> event = Provider<SaleTriggerDefinition>("Event");
    // Moves to Wednesday noon, when neither dated sale is live. Earlier, the once sale stands
    // before the triggered one in the list and would hide it.
    SkipDays(2);
    const Ref<TestTriggerOwner> first = New<TestTriggerOwner>(), second = New<TestTriggerOwner>();
    int dispatches = 0;
    event->StateChanged.AddListener(Self(), [&] { ++dispatches; });
    // Set with true adds the owner and with false removes it, and like Add and Remove it answers
    // whether anything changed. Owners are held per provider, so the two packs that share this
    // trigger are switched apart.
    EXPECT_TRUE(event->Set(*Provider("Pack"), {first}, true));
    EXPECT_FALSE(event->Add(*Provider("Pack"), {first})) << "one entry per owner";
    EXPECT_FALSE(event->Remove(*Provider("Other"), {first})) << "a provider without a record";
    // Three calls so far, of which one changed something: the signal count follows the answers,
    // not the calls.
    EXPECT_EQ(dispatches, 1) << "an answer of false signals nothing";
    EXPECT_EQ(SaleTriggerMetadata{first}.GetHashCode(), SaleTriggerMetadata{first}.GetHashCode());
    EXPECT_NE(SaleTriggerMetadata{first}.GetHashCode(), SaleTriggerMetadata{second}.GetHashCode());
    EXPECT_EQ(SaleTriggerMetadata{}.GetHashCode(), 0u);
    EXPECT_TRUE(event->Add(*Provider("Pack"), {second}));
    EXPECT_EQ(Current("Pack"), "Pack_Event");
    EXPECT_EQ(Current("Other"), "Other") << "another provider of the same trigger is not switched on";
    EXPECT_TRUE(event->Remove(*Provider("Pack"), {first}));
    EXPECT_EQ(Current("Pack"), "Pack_Event");
    EXPECT_TRUE(event->Set(*Provider("Pack"), {second}, false));
    EXPECT_FALSE(event->Remove(*Provider("Pack"), {second}));
    // With the last owner gone the provider's record is dropped too, so asking for it gives
    // nothing.
    EXPECT_FALSE(event->TryGet(*Provider("Pack")));
    EXPECT_EQ(Current("Pack"), "Pack");
    // The adds and removes since the first check have raised the count, so it starts again to
    // isolate the signal of Clear.
    dispatches = 0;
    event->Clear();
    EXPECT_EQ(dispatches, 1) << "clearing an empty trigger still signals";

    // The triggered sale stands last in the pack's list, so back() depends on the order of the
    // variants in OFFERS.
    const auto sale = Cast<TriggeredSaleOfferVariant<>>(Provider<TestPack>("Pack")->Variants().back());
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->GetSummary(), "Event - Triggered");
    EXPECT_EQ(sale->DurationTimerID(), "") << "a triggered sale has no timer";

    // The sale is switched on just before the restart. It is still Wednesday noon afterwards, with
    // no dated sale live, so falling back to the base offer can be put down to the trigger.
    event->Add(*Provider("Pack"), {first});
    RestartGame();
    EXPECT_EQ(Current("Pack"), "Pack") << "loading the offer service clears every trigger";
}

TEST_F(OfferProvidersTest, LookupsWalkTheProvidersInOrder) {
    const Weak<OfferDefinitionsTranslator> translator = OfferDefinitionsTranslator::Instance();
    // An offer id leads back to the provider that holds it, whether or not that offer is on sale:
    // the ladder's current step is a, and b is found all the same.
    EXPECT_TRUE(translator->TryGetOfferProvider("Ladder_b") == Provider("Ladder"));
    EXPECT_TRUE(translator->TryGetOfferDefinition<TestOffer>("Pack_weekly"));
    EXPECT_FALSE(translator->TryGetOfferDefinition("Ladder_Unavailable")) << "the unavailable step is never found";
    EXPECT_TRUE(translator->TryGetOfferByProductID("pack") == Provider<TestPack>("Pack")->BaseOfferDefinition());
    EXPECT_FALSE(translator->TryGetOfferByProductID("nothing"));
    std::vector<std::string> ids;
    for (const Ref<IBaseOffer>& offer : offers->GetDefinitions()) ids.push_back(offer->OfferID());
    EXPECT_THAT(ids, testing::IsSupersetOf({"Ladder_a", "Ladder_c", "Refill_b", "Pack", "Pack_once", "Other_Event"}));
    std::vector<std::string> ladder;
    const auto onTheLadder = [](const TestOffer& offer) { return offer.OfferID().starts_with("Ladder_"); };
    for (const Ref<TestOffer>& offer : offers->GetDefinitions<TestOffer>(onTheLadder))
        ladder.push_back(offer->OfferID());
    EXPECT_THAT(ladder, testing::IsSupersetOf({"Ladder_a", "Ladder_c"}));
    EXPECT_THAT(ladder, testing::Each(testing::StartsWith("Ladder_")));
    EXPECT_EQ(translator->GetOfferDefinitions<TestOffer>(onTheLadder).size(), ladder.size());

    const Ref<OfferRollTableDefinition> table = Provider<OfferRollTableDefinition>("Table");
    // The kind is checked before the draw, so the random number does not matter: Pack is the one
    // candidate left.
    EXPECT_TRUE(table->TryGenerateOffer<TestPack>() == Provider("Pack")) << "only the pack is of that kind";
    EXPECT_FALSE(table->TryGenerateOffer([](const ABaseOfferDefinitionProvider<>&) { return false; }));
}

// An offer made without pricing is not for sale, and its maker's callback alone decides whether it can be had. A saved
// provider id that no asset bears stands for a provider that holds nothing.
TEST_F(OfferProvidersTest, AnOfferWithoutPricingIsNotForSaleAndAProviderThatIsGoneHoldsNothing) {
    bool open = true;
    const auto bare = New<TestOffer>("Bare", std::nullopt, [&] { return open; });
    // The offer still answers questions about its price with usable defaults: an empty product id,
    // no currency, no prices, and a count of 1 for videos and for the variable price.
    EXPECT_EQ(bare->GetPricingType(), PricingType::Undefined);
    EXPECT_TRUE(bare->GetProductID().IsEmpty());
    EXPECT_FALSE(bare->GetPricingData().Price().CurrencyDefinition());
    EXPECT_THAT(bare->Prices(), IsEmpty());
    EXPECT_EQ(bare->GetPricingData().AdvertCount(), 1);
    EXPECT_EQ(bare->GetPricingData().VariablePrice(), 1);
    EXPECT_TRUE(bare->IsAvailable());
    open = false;
    EXPECT_FALSE(bare->IsAvailable());
    bare->BaseAvailabilityFunc = nullptr;
    EXPECT_TRUE(bare->IsAvailable());

    const auto gone = New<InvalidatedOfferDefinitionProvider>();
    EXPECT_FALSE(gone->ContainsOffer("Pack"));
    EXPECT_FALSE(gone->ContainsProduct("pack"));
    EXPECT_FALSE(gone->TryGetOffer<IBaseOffer>("Pack"));
    EXPECT_FALSE(gone->TryGetOfferByProductID<IBaseOffer>("pack"));
    std::vector<Ref<IBaseOffer>> all;
    gone->PopulateAllOffers<IBaseOffer>(all);
    EXPECT_THAT(all, IsEmpty());
    EXPECT_FALSE(gone->GetCurrentBaseOffer());
    EXPECT_EQ(gone->CurrentOfferID(), "None");
    EXPECT_TRUE(gone->IsAvailable()) << "it has no requirement";
}

/// Draws the numbers it is given, in order.
class ScriptedDraws final : public IRandom {
public:
    // Hands out one scripted number per NextFloat call, while NextInt returns its lower bound
    // without using one up. Asking for more numbers than were given makes at() throw, so an extra
    // draw does not go unnoticed.
    explicit ScriptedDraws(std::vector<float> draws) : _draws(std::move(draws)) {}
    int NextInt(int min, int) override { return min; }
    float NextFloat() override { return _draws.at(_taken++); }

private:
    std::vector<float> _draws;
    size_t _taken = 0;
};

TEST_F(OfferProvidersTest, ARollTableDrawsByFrequencyAndPassesOverRecordsWithoutAProvider) {
    const Ref<OfferRollTableDefinition> table = Provider<OfferRollTableDefinition>("Table");
    // Ladder weighs 1 and Pack 3: the record of weight 5 without a provider has no share of the total of 4.
    const auto draws = New<ScriptedDraws>(std::vector<float>{0.2f, 0.25f, 0.3f, 0.99f});
    std::vector<std::string> drawn;
    // Taken as shares of the total of 4, 0.2 gives 0.8 and 0.25 gives exactly 1, both still the
    // Ladder's; 0.3 gives 1.2 and 0.99 gives 3.96, in Pack's part. A draw on the border belongs to
    // the earlier record.
    for (int i = 0; i < 4; ++i) drawn.push_back(table->TryGenerateOffer(nullptr, draws)->OfferID());
    EXPECT_THAT(drawn, ElementsAre("Ladder", "Ladder", "Pack", "Pack"));

    std::vector<std::string> seen;
    const auto notTheLadder = [&](const ABaseOfferDefinitionProvider<>& provider) {
        seen.push_back(provider.OfferID());
        return provider.OfferID() != "Ladder";
    };
    // A draw of 0 picks the first candidate, which would be the Ladder had the filter not removed
    // it.
    EXPECT_TRUE(table->TryGenerateOffer(notTheLadder, New<ScriptedDraws>(std::vector<float>{0})) == Provider("Pack"));
    EXPECT_THAT(seen, ElementsAre("Ladder", "Pack")) << "each candidate once, in list order, before the draw";
}

TEST_F(OfferProvidersTest, RemoteDataSeesProvidersUnderTheirStoredNames) {
    JsonSerializer& serializer = JsonDataStorageUtils::GetJsonSerializer();
    // The export uses stored names that differ from those in the asset text: VariantID becomes ID,
    // PricingData becomes Pricing and UsageCountLimit becomes UseCount. Renaming one would no
    // longer match remote data written with the old name.
    const std::string exported = OfferDefinitionsTranslator::Instance()->ExportDefinitions(serializer).Dump();
    EXPECT_THAT(
        exported,
        HasSubstr(
            R"("Ladder":{"$type":"TestLadder","Variants":[{"$type":"TestStep","ID":"a","Pricing":{"Type":4,"Prices":[]},)"
            R"("UseCount":1})"));
    EXPECT_THAT(exported, HasSubstr(R"("Duration":{"TimeSpan":"1.00:00:00"},"start_date":)"));
    EXPECT_THAT(exported, HasSubstr(R"({"$type":"TestOnceSale","ID":"once","Pricing":{"Type":2,"Product":"pack_once",)"
                                    R"("Prices":[]},"Start":)"));

    // Remote data uses the same stored names. The list of three steps becomes the single step z,
    // whose UseCount of 3 is then the ladder's total.
    const Json changed = Json::Parse(R"({"Ladder":{"Variants":[{"$type":"TestStep","ID":"z","UseCount":3}]}})");
    OfferDefinitionsTranslator::Instance()->PopulateDefinitions(changed, serializer);
    EXPECT_EQ(Provider<TestLadder>("Ladder")->Variants().size(), 1u) << "the list is replaced, not added to";
    EXPECT_EQ(Provider<TestLadder>("Ladder")->TotalUsagesCountLimit(), 3);

    // Remote data that writes the list as null leaves a provider without variants, which says so when asked.
    OfferDefinitionsTranslator::Instance()->PopulateDefinitions(Json::Parse(R"({"Ladder":{"Variants":null}})"),
                                                                serializer);
    EXPECT_THAT(Provider<TestLadder>("Ladder")->Variants(), IsEmpty());
    EXPECT_FALSE(Provider<TestLadder>("Ladder")->ContainsOffer("Ladder_z"));
    EXPECT_THAT(TakeErrors(), ElementsAre("Offer with ID: Ladder_z has null variant"));
}

TEST_F(OfferProvidersTest, AnOfferInstanceInTheCacheOutlivesTheSession) {
    const Ref<TestOffer> step = offers->TryGetDefinition<TestOffer>("Ladder_b");
    // The instance pairs the offer with a reward of its own and is stored under the offer's id,
    // since that is the key later lookups use.
    const Ref<TestOfferInstance> frozen = New<TestOfferInstance>(step, New<MultiRewardInstance>());
    OfferGlobalData::Instance()->OfferInstanceCache()->SetInstance("Ladder_b", frozen);
    RestartGame();
    const Weak<IOfferInstanceCache> cache = OfferGlobalData::Instance()->OfferInstanceCache();
    // After the restart the instance has to find its provider and definition again, so both are
    // compared with what is loaded now.
    const Ref<TestOfferInstance> read = cache->TryGetInstance<TestOfferInstance>("Ladder_b");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->OfferReference().Provider() == Provider("Ladder"));
    EXPECT_TRUE(read->BaseOfferDefinition() == offers->TryGetDefinition("Ladder_b"));
    EXPECT_EQ(read->OfferID(), "Ladder_b");
    EXPECT_TRUE(read->IsAvailable());
    // The instance was available although b is not the ladder's current step; claiming its reward
    // is what ends that.
    read->RewardInstance()->SetClaimed(true);
    EXPECT_FALSE(read->IsAvailable()) << "a claimed reward is not on sale again";
    EXPECT_FALSE(cache->TryGetInstance<TestOfferInstance>("Ladder_a"));
    cache->ClearInstance("Ladder_b");
    EXPECT_FALSE(cache->TryGetInstance("Ladder_b"));

    // A reference to an unknown id can still be made. It has no provider and converts to an empty
    // offer, so the result of the conversion has to be checked before use.
    const auto lost = OfferDefinitionReference<TestOffer>::GenerateReference("Gone_a");
    EXPECT_FALSE(lost.Provider()) << "no provider holds the offer";
    EXPECT_FALSE(Ref<TestOffer>(lost));
    const auto found = OfferDefinitionReference<TestOffer>::GenerateReference("Ladder_a");
    EXPECT_TRUE(Ref<TestOffer>(found) == offers->TryGetDefinition("Ladder_a"));
}

}  // namespace
}  // namespace Korrin

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class StoreOfferTest : public OfferTest {
protected:
    StoreOfferTest()
        : OfferTest(R"(assets:
  Pack: !TestPack {PricingData: {PricingType: RealCurrency, ProductID: {ID: pack}}}
  Gift: !TestPack {PricingData: {PricingType: Free}})") {}

    static Ref<IBaseOffer> Pack() { return Assets::Load<TestPack>("Offers/Pack")->GetCurrentBaseOffer(); }
};

TEST_F(StoreOfferTest, AStorePurchaseIsGrantedAndAnnouncedOnceWhenTheStoreDelivers) {
    // Success for a store price means that the store accepted the start. The grant and the
    // announcement come with the delivery, and until then the purchase is kept as ongoing under
    // its product id.
    EXPECT_EQ(Buy(Pack())->State(), PurchaseState::Success) << "the caller hears of the start";
    EXPECT_EQ(store->Started, "pack");
    const Ref<TestOffer> ongoing = storeHandler->TryGetOngoingPurchase("pack");
    EXPECT_EQ(Ref<IBaseOffer>(ongoing), Pack());
    EXPECT_EQ(AGame::Service<OfferManager>()->TryGetOngoingOfferPurchase<TestOffer>("pack"), ongoing);
    EXPECT_EQ(Buy(Pack())->FailureReason(), OfferPurchaseFailureReason::ExistingPurchasePending);
    EXPECT_THAT(purchased, IsEmpty());

    // The listener refuses the grant once. The purchase must not be announced or lost, so that the
    // same delivery can be made again and be granted.
    storeListener->Refuse = true;
    store->Deliver(TestStore::Product("pack"), *storeListener);
    EXPECT_THAT(purchased, IsEmpty()) << "a purchase that was not granted stays with the store";
    storeListener->Refuse = false;
    store->Deliver(TestStore::Product("pack"), *storeListener);
    EXPECT_THAT(storeListener->Granted, ElementsAre("Pack"));
    EXPECT_THAT(purchased, ElementsAre("Pack:Success"));
    EXPECT_FALSE(storeHandler->TryGetOngoingPurchase("pack"));

    Buy(Pack());
    // A failure in the store closes the ongoing purchase, which lets the next attempt on the
    // product begin; with the store down that attempt fails by itself and leaves no ongoing entry
    // behind.
    store->Fail("pack");
    EXPECT_FALSE(storeHandler->TryGetOngoingPurchase("pack"));
    store->Down = true;
    EXPECT_EQ(Buy(Pack())->FailureReason(), OfferPurchaseFailureReason::Unknown);
    EXPECT_FALSE(storeHandler->TryGetOngoingPurchase("pack"));
    EXPECT_THAT(purchased, ElementsAre("Pack:Success"));
}

/// A kind of offer that both a provider's offers and their frozen instances are, as a game's offers are.
class ISellable : public virtual IBaseOffer {};

// Shares ISellable with the instance type below. The listener asks for ISellable, so it can be
// given a provider's offer or a frozen instance of it.
class SellableOffer final : public ABaseOfferDefinition, public ISellable {
public:
    using ABaseOfferDefinition::ABaseOfferDefinition;
};

class SellableInstance final : public AOfferInstance<SellableOffer>, public ISellable {
    REFLECTED(SellableInstance);

public:
    using AOfferInstance<SellableOffer>::AOfferInstance;
};

REFLECT(SellableInstance, AOfferInstance<SellableOffer>) {}

class SellablePack final : public AOfferDefinitionProvider<SellableOffer, IBaseSaleVariant<SellableOffer>> {
    REFLECTED(SellablePack);

protected:
    // The base offer takes the provider's own id and pricing, so buying it asks the store for the
    // product authored on the provider.
    Ref<SellableOffer> CreateBaseDefinition() override { return New<SellableOffer>(OfferID(), GetPricingData()); }
};

REFLECT(SellablePack, AOfferDefinitionProvider<>) {}

/// Grants store purchases of sellable offers, keeping what it was given.
class SellableStoreListener final : public AOfferCollectionPurchaseListener<ISellable> {
    REFLECTED(SellableStoreListener);

public:
    std::vector<Ref<ISellable>> Granted;

protected:
    // Answering true accepts the grant. The offer is kept as received, so a test can tell the
    // frozen instance from the provider's offer.
    bool ApplyPurchase(const Ref<ISellable>& offer) override {
        Granted.push_back(offer);
        return true;
    }
};

REFLECT(SellableStoreListener, ABaseOfferCollectionPurchaseListener) {}

class CachedStoreOfferTest : public OfferTest {
protected:
    CachedStoreOfferTest()
        : OfferTest(R"(assets:
  Pack: !TestPack {PricingData: {PricingType: RealCurrency, ProductID: {ID: pack}}}
  Sellable: !SellablePack {PricingData: {PricingType: RealCurrency, ProductID: {ID: sellable}}})") {
        // This listener takes sellable offers and the base's storeListener takes plain ones. A
        // test names the one that a delivery goes to.
        listener = LoadTemplate("components: [!SellableStoreListener {}]").GetComponent<SellableStoreListener>();
    }
    static Ref<IBaseOffer> Current(const std::string& name) {
        return Assets::Load<ABaseOfferDefinitionProvider<>>("Offers/" + name)->GetCurrentBaseOffer();
    }
    // Puts an instance in the shared cache under the id that the delivery will look up. An entry
    // of a kind that the listener does not take can be stored as well, which the test relies on.
    static void Keep(const std::string& offerID, const Ref<IBaseOfferInstance>& instance) {
        OfferGlobalData::Instance()->OfferInstanceCache()->SetInstance(offerID, instance);
    }

    Weak<SellableStoreListener> listener;
};

TEST_F(CachedStoreOfferTest, ADeliveredOfferIsGrantedAsTheCachedInstanceOfItsIdWhenThatIsOfTheListenersKind) {
    const Ref<SellableInstance> frozen =
        New<SellableInstance>(Cast<SellableOffer>(Current("Sellable")), New<MultiRewardInstance>());
    Keep("Sellable", frozen);
    Buy(Current("Sellable"));
    // The product leads to the ongoing offer, and that offer's id, "Sellable", to the cached
    // instance, which is granted in place of the offer. Nothing is logged on this way.
    store->Deliver(TestStore::Product("sellable"), *listener);
    ASSERT_EQ(listener->Granted.size(), 1u);
    EXPECT_TRUE(Ref<IBaseOffer>(listener->Granted[0]) == Ref<IBaseOffer>(frozen))
        << "the instance, not the provider's offer";
    EXPECT_THAT(store->Lines, IsEmpty());

    // A kept instance of another kind is passed over, and that is said.
    Keep("Pack", New<TestOfferInstance>(Cast<TestOffer>(Current("Pack")), New<MultiRewardInstance>()));
    Buy(Current("Pack"));
    store->Deliver(TestStore::Product("pack"), *storeListener);
    EXPECT_THAT(storeListener->Granted, ElementsAre("Pack"));
    EXPECT_THAT(store->Lines,
                ElementsAre("Log: [TestStoreListener] Product 'pack' does not have a valid offer instance in cache"));
    store->Lines.clear();

    // A product whose offer is of another kind is not this listener's to grant.
    Buy(Current("Pack"));
    // ProcessPurchase is called directly to read its answer: Pending leaves the purchase open,
    // with two warnings and nothing added to Granted.
    EXPECT_EQ(listener->ProcessPurchase(TestStore::Product("pack")), PurchaseProcessingResult::Pending);
    EXPECT_THAT(store->Lines,
                ElementsAre("Warning: [SellableStoreListener] Unable to retrieve ongoing offer purchase for 'pack'",
                            "Warning: [SellableStoreListener] Product 'pack' does not have a valid offer instance"));
    EXPECT_EQ(listener->Granted.size(), 1u);
}

TEST_F(StoreOfferTest, AnalyticsReportsEachGrantWithTheTransactionInTwoParts) {
    const Ref<RecordedAnalytics> platform = New<RecordedAnalytics>();
    // Keeps one event and, of its parameters, those for the offer and the transaction, so that the
    // expected lines do not depend on what else analytics sends.
    platform->KeepsEvent = [](const std::string& name) {
        return name == OffersAnalyticsModule::EVENT_OFFER_PURCHASE_COMPLETED;
    };
    platform->KeepsParameter = [](const std::string& name) {
        return name.starts_with("offer") || name.starts_with("transaction");
    };
    const auto installed = platform->Install();
    LoadTemplate(RecordedAnalytics::SERVICE_TEMPLATE);
    RunFrames(2);
    // The id is split after 100 characters. At length 100 the closing z is still in the first part
    // and the second is empty; at 101 the first part is a hundred times a and the z moves over.
    for (const size_t length : {100, 101}) {
        Buy(Pack());
        store->Deliver(TestStore::Product("pack", std::string(length - 1, 'a') + "z"), *storeListener);
    }
    // The free gift is reported with the same event, but without product or transaction
    // parameters, since no store was involved.
    Buy(Assets::Load<TestPack>("Offers/Gift")->GetCurrentBaseOffer());
    RunFrames(2);
    const std::string id99(99, 'a');
    const std::string bought =
        "offer_purchase_completed offer_id=Pack offer_price_type_id=RealCurrency "
        "offer_product_id=pack transaction_id_pt1=";
    EXPECT_THAT(platform->Lines, ElementsAre(bought + id99 + "z transaction_id_pt2=",
                                             bought + std::string(100, 'a') + " transaction_id_pt2=z",
                                             "offer_purchase_completed offer_id=Gift offer_price_type_id=Free"));
}

TEST_F(StoreOfferTest, AProductDeliveredWithoutAPurchaseHereIsStillAnnounced) {
    Ref<PurchaseContext> announced;
    offers->OfferPurchased.AddListener(
        Self(), [&](const Ref<IBaseOffer>&, const Ref<PurchaseContext>& context) { announced = context; });
    const std::string transaction(101, 'x');
    // No Buy came before, so there is no ongoing purchase to take a location from: the
    // announcement carries an empty location, while the product arrives with its transaction id
    // whole.
    store->Deliver(TestStore::Product("pack", transaction), *storeListener);
    ASSERT_TRUE(announced);
    EXPECT_EQ(announced->LocationID(), "");
    EXPECT_EQ(announced->Product()->TransactionID, transaction);
    EXPECT_THAT(storeListener->Granted, ElementsAre("Pack"));
    EXPECT_FALSE(storeListener->IsListeningToId("nothing"));
    store->Deliver(TestStore::Product("nothing"), *storeListener);
    EXPECT_EQ(purchased.size(), 1u);
}

}  // namespace
}  // namespace Korrin

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class GatedOffersTest : public OfferTest {
protected:
    // Gated hangs on the switch, Open has no requirement, and Both asks whether the two providers
    // are available together, so its answer turns with the switch alone.
    GatedOffersTest()
        : OfferTest(R"(assets:
  Gated: !TestPack {PricingData: {PricingType: Free}, Requirement: !TestSwitchRequirement {}}
  Open: !TestPack {PricingData: {PricingType: Free}}
  Both: !SharedRequirementDefinition
    Requirement: !ConditionAsRequirement
      Condition: !OfferProviderAvailabilityCondition {OfferProviders: [Offers/Gated, Offers/Open]})") {}
};

TEST_F(GatedOffersTest, AProviderIsAvailableWhileItsRequirementHolds) {
    const Ref<TestPack> gated = Assets::Load<TestPack>("Offers/Gated");
    auto& requirement = dynamic_cast<TestSwitchRequirement&>(*gated->Requirement());
    const Ref<IRequirement> both = Assets::Load<SharedRequirementDefinition>("Offers/Both")->Requirement();
    std::vector<std::string> heard;
    gated->OnStateChangedSignal().AddListener(Self(), [&] { heard.push_back(gated->IsAvailable() ? "on" : "off"); });
    // The provider registers with its requirement once, which is how a change there reaches the
    // provider's own state signal.
    EXPECT_EQ(requirement.Listening, 1);
    EXPECT_FALSE(gated->IsAvailable());
    EXPECT_TRUE(Assets::Load<TestPack>("Offers/Open")->IsAvailable());
    EXPECT_FALSE(both->Evaluate());
    // A closed gate is reported as Unknown, not as a shortfall, and throwing the switch is enough
    // to make the same offer buyable.
    EXPECT_EQ(Buy(gated->GetCurrentBaseOffer())->FailureReason(), OfferPurchaseFailureReason::Unknown);

    requirement.Switch(true);
    EXPECT_THAT(heard, ElementsAre("on"));
    EXPECT_TRUE(both->Evaluate());
    EXPECT_EQ(Buy(gated->GetCurrentBaseOffer())->State(), PurchaseState::Success);
}

class UntimedOffersTest : public OfferTest {
protected:
    // Ladder gives no Duration and the sale has a Cooldown of zero, so neither has a period to run
    // by.
    UntimedOffersTest()
        : OfferTest(R"(assets:
  Ladder: !TestLadder {Variants: [!TestStep {VariantID: a, PricingData: {PricingType: Free}}]}
  Pack: !TestPack {PricingData: {PricingType: Free}, Variants: [!TestPeriodicSale {VariantID: weekly,
                   StartDate: "2031-01-01T00:00:00", EndDate: "2031-12-31T00:00:00", Cooldown: "00:00:00"}]})") {}
};

TEST_F(UntimedOffersTest, PeriodsOfNoLengthAreReportedAndTheOffersStillSell) {
    // One error is expected, for the ladder. The sale's zero cooldown is not reported; the sale
    // just stays off, although its dates span the year.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("'Ladder' has no period")));
    EXPECT_EQ(Assets::Load<TestLadder>("Offers/Ladder")->CurrentOfferID(), "Ladder_a");
    EXPECT_EQ(Assets::Load<TestPack>("Offers/Pack")->CurrentOfferID(), "Pack") << "a sale without cycles is never live";
    Buy(Assets::Load<TestLadder>("Offers/Ladder")->GetCurrentBaseOffer());
    EXPECT_THAT(purchased, ElementsAre("Ladder_a:Pending"));
}

class SaleWindowTest : public OfferTest {
protected:
    // The two sales overlap at the start. Once ends on Monday at 18:00, and weekly has an end date
    // one day after its start, sooner than its two-day window runs out. Plain has a product id
    // together with a price in gems, which the lookup by product must pass over.
    SaleWindowTest()
        : OfferTest(R"(assets:
  Pack: !TestPack
    PricingData: {PricingType: Free}
    Variants:
      - !TestOnceSale {VariantID: once, StartDate: "2031-02-03T00:00:00", EndDate: "2031-02-03T18:00:00"}
      - !TestPeriodicSale {VariantID: weekly, StartDate: "2031-02-03T00:00:00", EndDate: "2031-02-04T00:00:00"}
  Plain: !TestPack
    PricingData: {PricingType: VirtualCurrency, ProductID: {ID: plain}, Price: {Currency: Money/Gems, Amount: 5}}
)") {}
};

// Both sales are live on Monday noon; the weekly one began at Monday's midnight and ends on Tuesday's, inside its
// first two-day window.
TEST_F(SaleWindowTest, TheFirstLiveSaleIsShownAndAWindowBegunBeforeTheEndDateRunsToItsOwnEnd) {
    const Ref<TestPack> pack = Assets::Load<TestPack>("Offers/Pack");
    int changes = 0;
    pack->OnStateChangedSignal().AddListener(Self(), [&] { ++changes; });
    EXPECT_EQ(pack->CurrentOfferID(), "Pack_once") << "the earlier in the list";
    // Tuesday 00:00: once ended at 18:00, and weekly is exactly at its end date but has one more
    // day of its window, until Wednesday 00:00. The later steps land on Tuesday noon and on
    // Wednesday at 02:24.
    SkipDays(0.5);
    EXPECT_EQ(pack->CurrentOfferID(), "Pack_weekly");
    EXPECT_GT(changes, 0);
    SkipDays(0.5);
    EXPECT_EQ(pack->CurrentOfferID(), "Pack_weekly") << "past its end date, on Tuesday noon";
    SkipDays(0.6);
    EXPECT_EQ(pack->CurrentOfferID(), "Pack") << "the window ended at Wednesday's midnight";
    SkipDays(7);
    EXPECT_EQ(pack->CurrentOfferID(), "Pack") << "no cycle begins after the end date";
    // A further cycle waiting to begin would keep this timer running, so its absence shows that
    // the sale is finished.
    EXPECT_FALSE(AGame::Service<ITimerManager>()->IsTimerRunning("Pack_weekly_Cooldown"));

    struct Case {
        std::string VariantID, Summary;
    };
    // The summary prints day, month and year without the time, so a sale that starts and ends on
    // one day shows the same date twice.
    const Case cases[] = {{"once", "once - Once (03.02.2031 - 03.02.2031)"},
                          {"weekly", "weekly - Periodic (03.02.2031 - 04.02.2031)"}};
    const auto sales = pack->Variants();
    ASSERT_EQ(sales.size(), std::size(cases));
    for (size_t i = 0; i < sales.size(); ++i) {
        EXPECT_EQ(sales[i]->VariantID(), cases[i].VariantID);
        EXPECT_EQ(sales[i]->GetSummary(), cases[i].Summary);
    }
}

TEST_F(SaleWindowTest, AProviderWithoutSalesIsItsBaseOfferAndOnlyAStorePriceIsFoundByProduct) {
    const Ref<TestPack> plain = Assets::Load<TestPack>("Offers/Plain");
    EXPECT_EQ(plain->GetCurrentBaseOffer(), plain->BaseOfferDefinition());
    EXPECT_TRUE(plain->ContainsOffer("Plain"));
    EXPECT_FALSE(plain->ContainsOffer("Plain_once"));
    EXPECT_FALSE(plain->ContainsProduct("plain")) << "a price in gems names no product of the store";
    EXPECT_FALSE(plain->TryGetOfferByProductID<TestOffer>("plain"));
}

class LadderEdgesTest : public OfferTest {
protected:
    // Ladder begins with a step that is paid from a variable and ends with one that
    // UseInfiniteOffers keeps on sale. Other serves for a purchase made elsewhere, and Empty has
    // no steps at all.
    LadderEdgesTest()
        : OfferTest(R"(assets:
  Ladder: !TestLadder
    Duration: "1.00:00:00"
    UseInfiniteOffers: true
    Variants:
      - !TestStep {VariantID: tickets, PricingData: {PricingType: Variable, Variable: Money/Tickets}}
      - !TestStep {VariantID: last, UsageCountLimit: 2, PricingData: {PricingType: Free}}
  Other: !TestLadder {Duration: "1.00:00:00", Variants: [!TestStep {VariantID: a, PricingData: {PricingType: Free}}]}
  Empty: !TestLadder {Duration: "1.00:00:00"}
)") {}
    static Ref<TestLadder> Ladder(const std::string& name) { return Assets::Load<TestLadder>("Offers/" + name); }
    static IPeriodicOfferCache& Cache() { return *OfferGlobalData::Instance()->PeriodicOfferCache(); }
};

TEST_F(LadderEdgesTest, AVariableStepLastsWhileItsVariableDoesAndAnEndlessLastStepHasNoLimit) {
    const Ref<TestLadder> ladder = Ladder("Ladder");
    Cache().SetOfferPurchasedCount("Ladder_tickets", 5, DirtyFlag::OnEndOfFrame);
    EXPECT_EQ(ladder->CurrentOfferID(), "Ladder_tickets") << "its two tickets count, not its purchases";
    Assets::Load<PersistentIntVariable>("Money/Tickets")->SetValue(0);
    EXPECT_EQ(ladder->CurrentOfferID(), "Ladder_last");
    // This reaches the last step's limit of 2. The step stays on sale, and its usages read 2 used
    // with INT_MAX remaining and in total, so adding to those two values would overflow.
    Cache().SetOfferPurchasedCount("Ladder_last", 2, DirtyFlag::OnEndOfFrame);
    EXPECT_EQ(ladder->CurrentOfferID(), "Ladder_last") << "the last step stays on sale";
    const std::optional<PeriodicOfferUsages> usages = ladder->TryGetCurrentVariantUsages();
    ASSERT_TRUE(usages);
    EXPECT_EQ(std::tuple(usages->Current, usages->Remaining, usages->Total), std::tuple(2, INT_MAX, INT_MAX));

    int changes = 0;
    ladder->OnStateChangedSignal().AddListener(Self(), [&] { ++changes; });
    Buy(Ladder("Other")->GetCurrentBaseOffer());
    EXPECT_EQ(changes, 0) << "another provider's purchase";
    // Still 0 although the cache holds 5 and 2 for the two steps: writing a step's count does not
    // move the ladder's own count.
    EXPECT_EQ(ladder->CurrentPurchaseCount(), 0);

    // Without steps the limits are 0 and there are no usages, but a current offer still exists,
    // the unavailable one, so it can be asked for its availability.
    const Ref<TestLadder> empty = Ladder("Empty");
    EXPECT_EQ(std::tuple(empty->TotalUsagesCountLimit(), empty->RemainingUsagesCountLimit()), std::tuple(0, 0));
    EXPECT_FALSE(empty->TryGetCurrentVariantUsages());
    EXPECT_FALSE(empty->GetCurrentBaseOffer()->IsAvailable());
}

/// An offer of a second kind, which typed lookups for plain offers pass over.
class TestOtherOffer final : public ABaseOfferDefinition {
public:
    using ABaseOfferDefinition::ABaseOfferDefinition;
};

/// A variant with a given id that builds an offer of either kind.
class TestKindVariant final : public ABaseOfferVariant<> {
public:
    TestKindVariant(std::string id, bool other) : _id(std::move(id)), _other(other) {}
    std::string VariantID() const override { return _id; }

protected:
    // Builds the kind chosen in the constructor and ignores the template it is given. OfferID()
    // becomes the new offer's id, so the variant must already belong to its provider when this
    // runs.
    Ref<IBaseOffer> CreateOfferDefinition(const Ref<IBaseOffer>&) override {
        if (_other) return New<TestOtherOffer>(OfferID());
        return New<TestOffer>(OfferID());
    }

private:
    std::string _id;
    bool _other;
};

/// A preset provider that counts the templates it is asked for.
class TestPreset final : public APresetOfferDefinitionProvider<> {
public:
    bool ContainsProduct(const std::string&) const override { return false; }
    Ref<IBaseOffer> TryGetOfferByProductID(const std::string&, const OfferFilter&) const override { return nullptr; }
    Ref<IBaseOffer> GetCurrentBaseOffer() const override { return nullptr; }

    int Templates = 0;

protected:
    Ref<IBaseOffer> GetBaseOfferTemplate() override {
        ++Templates;
        return New<TestOffer>(OfferID());
    }
};

TEST(PresetProviderTest, LookupsTakeTheFirstVariantOfTheAskedKindInListOrder) {
    const auto preset = New<TestPreset>();
    // The id is set before Initialize, because the variants' offer ids carry it as their prefix:
    // Preset and a give Preset_a.
    preset->SetSaveID("Preset");
    const auto otherA = New<TestKindVariant>("a", true), plainA = New<TestKindVariant>("a", false),
               plainB = New<TestKindVariant>("b", false);
    // List order decides the lookups below: two variants share the id a, the first of the other
    // kind and the second plain.
    preset->SetVariants({otherA, plainA, plainB});
    preset->Initialize(nullptr);
    EXPECT_EQ(preset->Templates, 3) << "a template is asked for each variant";
    EXPECT_EQ(otherA->OfferID(), "Preset_a");
    EXPECT_EQ(plainA->OfferID(), "Preset_a") << "two variants of one id share the offer id";
    EXPECT_TRUE(preset->ContainsOffer("Preset_b"));
    EXPECT_FALSE(preset->ContainsOffer("b"));

    EXPECT_TRUE(preset->TryGetOffer<IBaseOffer>("Preset_a") == otherA->GetBaseOffer()) << "the first in list order";
    EXPECT_TRUE(preset->TryGetOffer<TestOffer>("Preset_a") == plainA->GetBaseOffer())
        << "a variant of another kind is passed over and a later one of the same id answers";
    EXPECT_FALSE(preset->TryGetOffer<TestOtherOffer>("Preset_b"));

    std::vector<Ref<TestOffer>> plain;
    preset->PopulateAllOffers<TestOffer>(plain);
    EXPECT_THAT(plain, ElementsAre(plainA->OfferDefinitionAs<TestOffer>(), plainB->OfferDefinitionAs<TestOffer>()));
    // The list starts with one entry to show that populating adds to what is there and does not
    // clear it.
    std::vector<Ref<IBaseOffer>> all{otherA->GetBaseOffer()};
    preset->PopulateAllOffers(all, [](const IBaseOffer&) { return false; });
    EXPECT_THAT(all, ElementsAre(otherA->GetBaseOffer())) << "a filter that passes nothing adds nothing";
    preset->Disable();
}

}  // namespace
}  // namespace Korrin
