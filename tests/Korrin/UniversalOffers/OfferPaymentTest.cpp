/*
 * Checks prices and payment: which handler a pricing gets, how pricing is stored and read, and
 * when money leaves the wallet. A purchase runs through the offer's handler, which checks
 * availability and funds, asks for the claim, and takes the price if the claim was granted. Tests
 * follow that path through the returned PurchaseContext, the handlers' logs of claims, and the
 * purchased and failed lists of the OfferTest base. At the start the wallet holds 100 coins and 10
 * gems, and the ticket variable is at 2.
 */
#include "Engine/Json/Json.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/Skipits/AAdvertWithSkipHandler.h"
#include "Korrin/UniversalOffers/OfferTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Every handler is a handler of its offer kind, whichever flow it pays with, so that a typed lookup finds it; the
// skip-it handler of a kind is also that kind's advert handler.
static_assert(std::is_base_of_v<AOfferHandler<TestOffer>, TestFreeHandler> &&
              std::is_base_of_v<AOfferHandler<TestOffer>, TestVariableHandler> &&
              std::is_base_of_v<AOfferHandler<TestOffer>, TestCurrencyHandler> &&
              std::is_base_of_v<AOfferHandler<TestOffer>, TestAdvertHandler> &&
              std::is_base_of_v<AOfferHandler<TestOffer>, TestStoreHandler> &&
              std::is_base_of_v<AAdvertOfferHandler<TestOffer>, AAdvertWithSkipHandler<TestOffer>>);

class OfferPaymentTest : public OfferTest {
protected:
    static Ref<TestOffer> Offer(const std::string& id, PricingData pricing) {
        return New<TestOffer>(id, std::move(pricing));
    }
    // Tickets are a shared asset, not wallet money: repeated calls yield the same variable, so a
    // value set through one call is read through the next.
    static Ref<AVariable<int>> Tickets() { return Assets::Load<PersistentIntVariable>("Money/Tickets"); }
    static std::string ToJson(const PricingData& pricing) {
        return JsonDataStorageUtils::GetJsonSerializer().ToJson(pricing).Dump();
    }
};

TEST_F(OfferPaymentTest, ATypedLookupFindsTheHandlerOfEachPricingAmongThoseOfItsKind) {
    // The expected handlers are untyped references, so the typed result is compared with them as
    // objects and not as handlers of one type.
    const struct {
        PricingData Pricing;
        Weak<AOfferHandler<>> Handler;
    } cases[] = {
        {PricingData(PricingType::Free), free},
        {PricingData(Of("Coins", 5)), currency},
        {PricingData(PricingType::Advert), advert},
        {PricingData(ProductID("pack")), storeHandler},
    };
    for (const auto& c : cases) {
        const Ref<TestOffer> offer = Offer("Offer", c.Pricing);
        const Weak<AOfferHandler<TestOffer>> typed = offers->TryGetPurchaseHandler(offer.Get());
        EXPECT_EQ(typed.AsObject(), c.Handler.AsObject()) << EnumName(c.Pricing.GetPricingType());
    }
}

TEST_F(OfferPaymentTest, PricingIsStoredWithWhatItsTypeReads) {
    const std::vector<CurrencyAmount> list{Of("Gems", 5)};
    PricingData advert(PricingType::Advert);
    advert.SetAdvertCount(3);
    PricingData both(PricingType::AdvertVirtualCurrency, {}, Of("Coins", 20), list);
    both.SetAdvertCount(2);
    // The text holds what the type reads: a store price writes Product but no Price or AdCount,
    // while the mixed type 6 writes the single price, the list and the count. The Prices list is
    // written even when it is empty.
    const struct {
        PricingData Pricing;
        const char* Json;
    } cases[] = {
        {PricingData(ProductID("gems_100")), R"({"Type":2,"Product":"gems_100","Prices":[]})"},
        {PricingData(Of("Coins", 30)), R"({"Type":1,"Price":{"Currency":"Coins","Amount":30.0},"Prices":[]})"},
        {advert, R"({"Type":3,"Prices":[],"AdCount":3})"},
        {both, R"({"Type":6,"Price":{"Currency":"Coins","Amount":20.0},"Prices":[{"Currency":"Gems","Amount":5.0}],)"
               R"("AdCount":2})"},
    };
    for (const auto& [pricing, json] : cases) {
        EXPECT_EQ(ToJson(pricing), json);
        // Reading back and writing again must give the same text, so a field that is lost or
        // filled with a default on the way shows up here.
        const PricingData read = JsonDataStorageUtils::GetJsonSerializer().FromJson<PricingData>(Json::Parse(json));
        EXPECT_EQ(ToJson(read), json) << "read back";
        for (const bool deep : {false, true}) EXPECT_EQ(ToJson(pricing.GetCopy(deep)), json) << "a copy keeps all";
    }
    std::vector<std::string> keys;
    const Json stored = Json::Parse(ToJson(PricingData(Tickets(), 2)));
    for (const auto& [key, value] : stored.Members()) keys.push_back(key);
    EXPECT_THAT(keys, ElementsAre("Type", "Prices", "Variable", "VariablePrice"));
    // Even a deep copy points at the same ticket variable rather than a duplicate, since a payment
    // has to reach the shared value.
    const PricingData copy = PricingData(Tickets(), 2).GetCopy(true);
    EXPECT_TRUE(copy.Variable() == Tickets());
    EXPECT_EQ(copy.VariablePrice(), 2);
    EXPECT_EQ(copy.GetPricingType(), PricingType::Variable);
    // Stored data without AdCount reads as one video, not as zero.
    EXPECT_EQ(
        JsonDataStorageUtils::GetJsonSerializer().FromJson<PricingData>(Json::Parse(R"({"Type":3})")).AdvertCount(), 1);
}

TEST_F(OfferPaymentTest, PricingAnswersForWhatItHas) {
    const PricingData none;
    EXPECT_FALSE(none.Price());
    EXPECT_THAT(none.Prices(), IsEmpty());
    // Blanks around an id are dropped. The id alone is not enough, though: the same product id
    // under a currency price is not found as a product.
    EXPECT_TRUE(PricingData(ProductID(" gems ")).IsProduct("gems"));
    EXPECT_FALSE(
        PricingData(PricingType::VirtualCurrency, ProductID("gems"), std::vector<CurrencyAmount>{}).IsProduct("gems"))
        << "only a store price names a product";
    // Fields are kept as given, amounts are made into fields; either way the prices read alike.
    const std::vector<CurrencyAmountField> fields{CurrencyAmountField(Of("Coins", 3))};
    const PricingData byFields(PricingType::AdvertVirtualCurrency, ProductID(), CurrencyAmountField(Of("Coins", 2)),
                               fields);
    EXPECT_EQ(byFields.Price(), Of("Coins", 2));
    EXPECT_THAT(byFields.Prices(), ElementsAre(Of("Coins", 3)));
    EXPECT_THAT(PricingData(PricingType::VirtualCurrency, ProductID(), fields).Prices(), ElementsAre(Of("Coins", 3)));
    const Ref<TestOffer> unpriced = New<TestOffer>("Gift");
    EXPECT_EQ(unpriced->GetPricingType(), PricingType::Undefined);
    EXPECT_TRUE(unpriced->IsAvailable());
    const Ref<PurchaseContext> context = PurchaseContext::GetDefaultContext();
    EXPECT_EQ(context->LocationID(), "Undefined");
    EXPECT_EQ(context->State(), PurchaseState::Undefined);
    EXPECT_EQ(context->FailureReason(), OfferPurchaseFailureReason::None);
}

TEST_F(OfferPaymentTest, EachHandlerPaysOnlyAfterAGrantedClaim) {
    const Ref<TestOffer> gift = Offer("Gift", PricingData(PricingType::Free));
    const Ref<TestOffer> raffle = Offer("Raffle", PricingData(Tickets(), 2));
    const Ref<TestOffer> sword = Offer("Sword", PricingData(Of("Coins", 40)));
    std::vector<std::string> seen;
    // The listener notes the state at the moment of the announcement. It reads Pending for the
    // three purchases although the callers get Success, so a listener must not wait for the final
    // state in this signal.
    offers->OfferPurchased.AddListener(Self(), [&](const Ref<IBaseOffer>&, const Ref<PurchaseContext>& context) {
        seen.push_back(EnumName(context->State()));
    });

    EXPECT_EQ(Buy(gift)->State(), PurchaseState::Success);
    EXPECT_EQ(Buy(raffle)->State(), PurchaseState::Success);
    EXPECT_EQ(Tickets()->GetValue(), 0) << "exactly the price";
    EXPECT_EQ(Buy(sword)->State(), PurchaseState::Success);
    EXPECT_EQ(Held("Coins"), 60);
    EXPECT_THAT(seen, ElementsAre("Pending", "Pending", "Pending")) << "listeners run before the final state";
    EXPECT_THAT(purchased, ElementsAre("Gift:Pending", "Raffle:Pending", "Sword:Pending"));

    // Both handlers now refuse the claim. Tickets are refilled to 5 and 60 coins are left, so both
    // offers are affordable, and the unchanged balances show that payment comes after the claim.
    currency->Log.Refuse = variable->Log.Refuse = true;
    Tickets()->SetValue(5);
    EXPECT_TRUE(Buy(sword)->HasFailed());
    EXPECT_TRUE(Buy(raffle)->HasFailed());
    EXPECT_EQ(Held("Coins"), 60);
    EXPECT_EQ(Tickets()->GetValue(), 5);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Unable to Apply reward for 'Sword'"),
                                          HasSubstr("Unable to Apply reward for 'Raffle'")));
    EXPECT_EQ(purchased.size(), 3u) << "nothing more was granted";
}

TEST_F(OfferPaymentTest, APriceWithoutACurrencyIsSkippedWithAnError) {
    // The first price has no currency. It is reported and passed over, and the 40 coins are still
    // taken: 100 - 40 = 60.
    const Ref<TestOffer> sword = Offer("Sword", PricingData({CurrencyAmount(), Of("Coins", 40)}));
    EXPECT_EQ(Buy(sword)->State(), PurchaseState::Success);
    EXPECT_EQ(Held("Coins"), 60);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("] InvokeOfferPurchased() - Price in Prices is null!")));
}

TEST_F(OfferPaymentTest, AttemptsThatCannotBePaidFailBeforeTheClaim) {
    const Ref<TestOffer> closed = New<TestOffer>("Closed", PricingData(PricingType::Free), [] { return false; });
    EXPECT_EQ(Buy(closed)->FailureReason(), OfferPurchaseFailureReason::Unknown);

    const Ref<PurchaseContext> wrongKind = New<PurchaseContext>("shop");
    // The handler is called directly, past the lookup that would have chosen another one for a
    // Free price. It is given no context, so the callback receives one whose location is
    // "Undefined".
    variable->TryPurchaseOffer(Offer("Gift", PricingData(PricingType::Free)), nullptr,
                               PurchaseCallback(Self(), [&](const Ref<PurchaseContext>& context) {
                                   EXPECT_EQ(context->LocationID(), "Undefined");
                                   EXPECT_EQ(context->FailureReason(), OfferPurchaseFailureReason::Unknown);
                               }));
    EXPECT_EQ(Buy(Offer("Raffle", PricingData(Tickets(), 3)))->FailureReason(),
              OfferPurchaseFailureReason::InsufficientFunds);
    // Any balance would cover a price of 0, so this shows that a missing variable fails on its own
    // account.
    EXPECT_EQ(Buy(Offer("Loose", PricingData(Ref<AVariable<int>>(), 0)))->FailureReason(),
              OfferPurchaseFailureReason::InsufficientFunds)
        << "no variable to pay from";
    EXPECT_EQ(free->Log.Claims + variable->Log.Claims, 0);
    EXPECT_THAT(failed, IsEmpty()) << "only a currency shortfall is worth telling";
}

TEST_F(OfferPaymentTest, CurrencyPricesAreCheckedByTheirTotals) {
    // 60 and 60 coins are each affordable with 100, but not together.
    const Ref<TestOffer> both =
        Offer("Both", PricingData(PricingType::VirtualCurrency, {}, std::optional(Of("Coins", 60)), {Of("Coins", 60)}));
    // Prices in one currency add up: the 50 coins are covered by 100, but 6 + 5 = 11 gems exceed
    // the 10 held, though either entry alone would pass.
    const Ref<TestOffer> listed = Offer("Listed", PricingData({Of("Coins", 50), Of("Gems", 6), Of("Gems", 5)}));
    std::vector<std::string> order;
    offers->OfferFailed.AddListener(Self(), [&] { order.push_back("OfferFailed"); });
    const Weak<AOfferHandler<>> handler = offers->TryGetPurchaseHandler(both.Get());
    // The caller's callback comes before the manager's signal; both push into the same list so
    // that the order can be read.
    handler->TryPurchaseOffer(both, New<PurchaseContext>("shop"),
                              PurchaseCallback(Self(), [&](const Ref<PurchaseContext>& context) {
                                  EXPECT_EQ(context->FailureReason(), OfferPurchaseFailureReason::InsufficientFunds);
                                  order.push_back("caller");
                              }));
    EXPECT_THAT(order, ElementsAre("caller", "OfferFailed"));
    EXPECT_EQ(Buy(listed)->FailureReason(), OfferPurchaseFailureReason::InsufficientFunds);
    EXPECT_THAT(failed, ElementsAre("Both:InsufficientFunds", "Listed:InsufficientFunds"));
    EXPECT_EQ(currency->Log.Claims, 0);
    EXPECT_EQ(Held("Coins"), 100);
    EXPECT_EQ(Held("Gems"), 10);

    // With 20 more the wallet holds 120 coins, exactly 60 + 60, so a total equal to the balance is
    // enough.
    Wallet().AddCurrency(Of("Coins", 20));
    EXPECT_EQ(Buy(both)->State(), PurchaseState::Success);
    EXPECT_EQ(Held("Coins"), 0) << "the single price and the list are both taken";
}

}  // namespace
}  // namespace Korrin
