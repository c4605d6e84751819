/*
 * Checks how offer generators and the offer manager pick, find and copy offers. The fixture
 * registers two currencies and builds generators from text, so a test states gem amounts and
 * compares the offer IDs that come back. The first tests question a generator directly; later ones
 * load generators as content, list them in a manager service and ask that, where the order of the
 * list decides which generator answers.
 */
#include "Korrin/KorrinTest.h"
#include "Korrin/Offers/BaseOfferManager.h"
#include "Korrin/Offers/OfferGenerators.h"

namespace Korrin {
namespace {

class BasicOffersTest : public KorrinTest {
public:
    BasicOffersTest() {
        AddContent("Gems", "!CurrencyDefinitionInt {}");
        AddContent("Coins", "!CurrencyDefinitionInt {}");
    }

    /// Real-money offers of those gem amounts, named by them; 0 gives coins instead.
    static std::string RealMoney(std::initializer_list<int> gems) {
        std::string offers;
        // The position keeps IDs apart when amounts repeat: {120, 120} gives real120_0 and
        // real120_1. An amount of 0 gives real0_0, which pays 10 Coins.
        int index = 0;
        for (const int amount : gems) {
            offers += fmt::format(
                "\n  - {{OfferID: real{}_{}, RewardDefinition: !CurrencyIntRewardDefinition {{Currency: {}, Value: "
                "{}}}}}",
                amount, index++, amount ? "Gems" : "Coins", amount ? amount : 10);
        }
        return offers;
    }
    // An empty realGems leaves the key RealCurrencyOffers without a value, which the tests expect
    // to load as no offers. The text in virtualOffers is pasted right behind its key, so it is
    // either a list on one line, such as [], or starts with a line break, as a block list does.
    Ref<BasicOfferGenerator> Generator(std::initializer_list<int> realGems, std::string virtualOffers = "[]") {
        return LoadText<BasicOfferGenerator>("!BasicOfferGenerator\nRealCurrencyOffers:" + RealMoney(realGems) +
                                             "\nVirtualCurrencyOffers: " + virtualOffers);
    }
    CurrencyAmount Gems(int amount) {
        return {Assets::Load<ABaseCurrencyDefinition>("Gems"), static_cast<double>(amount)};
    }
    static std::string IdOf(const Ref<IOfferDefinition>& offer) { return offer ? offer->OfferID() : "none"; }
};

TEST_F(BasicOffersTest, TheClosestOfferIsTheSmallestThatCoversTheShortfallOrElseTheLargest) {
    struct Case {
        std::initializer_list<int> Offers;
        int Needed;
        std::string Closest;
    };
    // With 100 needed from {50, 120, 500}, both 120 and 500 cover it and 120 is the smaller. With
    // 1000 needed nothing covers it, so 500, the largest, is the closest.
    const Case cases[] = {
        {{50, 120, 500}, 100, "real120_1"},
        {{50, 120, 500}, 1000, "real500_2"},
        {{500, 120, 50}, 100, "real120_1"},
        {{120, 120}, 100, "real120_0"},  // On equal amounts the earlier stays.
        {{50, 30}, 100, "real50_0"},
        {{0}, 100, "none"},  // An offer of coins never covers gems, even alone.
        {{}, 100, "none"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(fmt::format("{} needed", each.Needed));
        EXPECT_EQ(IdOf(Generator(each.Offers)->GetClosestOfferForCurrency(Gems(each.Needed))), each.Closest);
    }
}

TEST_F(BasicOffersTest, ARealMoneyOfferChallengesTheCurrencyOfferOfABasicGenerator) {
    const std::string exchange = R"(
  - {OfferID: exchange, Price: {Currency: Coins, Amount: 5}, RewardDefinition: !CurrencyIntRewardDefinition {Currency: Gems, Value: 150}})";
    // The exchange offer gives 150 gems for 5 coins. A real offer of 120 also covers 100 and is
    // smaller, so it wins; at 150 the two are equal and the currency offer stays.
    EXPECT_EQ(IdOf(Generator({120}, exchange)->GetClosestOfferForCurrency(Gems(100))), "real120_0");
    EXPECT_EQ(IdOf(Generator({150}, exchange)->GetClosestOfferForCurrency(Gems(100))), "exchange");
    EXPECT_EQ(IdOf(Generator({}, exchange)->GetClosestOfferForCurrency(Gems(100))), "exchange");

    // An exact amount covers: with 150 needed, 200 and the exchange of 150 qualify while 50 is
    // left out. The real-money offer comes first although its amount is larger.
    const Ref<BasicOfferGenerator> both = Generator({50, 200}, exchange);
    std::vector<std::string> covering;
    for (const auto& offer : both->GetOffersForCurrency(Gems(150))) covering.push_back(offer->OfferID());
    EXPECT_THAT(covering, testing::ElementsAre("real200_1", "exchange"));
}

TEST_F(BasicOffersTest, AnEmptyIdFindsNothingAmongRealMoneyOnlyOffers) {
    // Written as generators were before their lists took their present names.
    const auto realMoneyOnly =
        LoadText<IAPOfferGenerator>("!IAPOfferGenerator {realCurrencyOffers: [{OfferID: \"\"}]}");
    const auto basic = LoadText<BasicOfferGenerator>("!BasicOfferGenerator {realCurrencyOffers: [{OfferID: \"\"}]}");
    const auto currency = LoadText<VirtualCurrencyOfferGenerator>(
        "!VirtualCurrencyOfferGenerator {virtualCurrencyOffers: [{OfferID: x}]}");
    EXPECT_NE(currency->GetVirtualCurrencyOffer("x"), nullptr);
    // The same empty ID is looked up in the same authored list, yet the two kinds differ:
    // IAPOfferGenerator gives null, BasicOfferGenerator gives the offer.
    EXPECT_EQ(realMoneyOnly->GetIAPOffer(""), nullptr);
    EXPECT_NE(basic->GetIAPOffer(""), nullptr);
}

TEST_F(BasicOffersTest, TheOfferWindowListsTheClosestOfferOfEachShortfallAndOpensOnlyWithOne) {
    AddContent("Offers", "!BasicOfferGenerator\nRealCurrencyOffers:" + RealMoney({120, 500}));
    BaseOfferManager& offers =
        AddService<BaseOfferManager>("{OfferGenerators: [Offers], CurrencyOfferGenerators: [Offers]}");
    EXPECT_EQ(IdOf(offers.GetClosestOffer(Gems(100))), "real120_0");
    EXPECT_EQ(IdOf(offers.GetRealCurrencyOffer("real500_1")), "real500_1");
    EXPECT_EQ(offers.GetVirtualCurrencyOffer("real500_1"), nullptr);
    // False has two causes here: an empty list of shortfalls yields no offer, while the two
    // shortfalls below have one but no window to show it.
    EXPECT_FALSE(offers.DisplayOffer({})) << "nothing to show";
    EXPECT_FALSE(offers.DisplayOffer({Gems(100), Gems(90)})) << "no window service";

    const Ref<IOfferInstance> instance = offers.GetOffer("real120_0")->CreateOfferInstance();
    EXPECT_EQ(instance->OfferID(), "real120_0");
    const Ref<IRewardInstance> copy = instance->GetCopy(true);
    EXPECT_EQ(Cast<IOfferInstance>(copy)->OfferID(), "real120_0");
    // The copy keeps the offer ID but has a reward instance of its own.
    EXPECT_NE(Cast<IOfferInstance>(copy)->RewardInstance(), instance->RewardInstance());
}

TEST_F(BasicOffersTest, TheTypedRewardAmountReadsOnlyFixedAmountsOfThatType) {
    const Ref<IAPOfferDefinition> offer =
        LoadText<IAPOfferGenerator>(
            "!IAPOfferGenerator {realCurrencyOffers: [{offerID: ruby, rewardDefinition: !CurrencyIntRewardDefinition "
            "{Currency: Gems, Value: 120}}]}")
            ->GetIAPOffer("ruby");
    ASSERT_NE(offer, nullptr);
    const auto& gems = *Assets::Load<ABaseCurrencyDefinition>("Gems");
    EXPECT_EQ(offer->TryGetRewardWithDefinition<int>(gems), 120);
    // The type must match exactly: the reward holds an int, so asking for a double gives nullopt
    // rather than a converted 120.
    EXPECT_EQ(offer->TryGetRewardWithDefinition<double>(gems), std::nullopt);
    EXPECT_EQ(offer->TryGetRewardWithDefinition<int>(*Assets::Load<ABaseCurrencyDefinition>("Coins")), std::nullopt);

    const auto instance = Cast<OfferInstance>(offer->CreateOfferInstance());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetCopy<OfferInstance>()->OfferID(), "ruby");
    EXPECT_EQ(instance->GetCopy<VirtualCurrencyOfferInstance>(), nullptr);
}

TEST_F(BasicOffersTest, GeneratorsAreFoundByTheirKindAndTheFirstOfAKindWins) {
    AddContent("Real", "!IAPOfferGenerator {RealCurrencyOffers: [{OfferID: ruby}]}");
    AddContent("Both", "!BasicOfferGenerator {RealCurrencyOffers: [{OfferID: ruby}]}");
    // This takes over the name Coins, which the constructor gave to a currency, so an offer in
    // this test could no longer pay in coins.
    AddContent("Coins", "!VirtualCurrencyOfferGenerator {}");
    BaseOfferManager& offers = AddService<BaseOfferManager>("{OfferGenerators: [Real, Both, Coins]}");
    const auto nameOf = [](const auto& generator) {
        const auto* asset = Cast<ABaseOfferGenerator>(generator.Get());
        return asset ? asset->AssetName() : std::string("none");
    };
    EXPECT_EQ(nameOf(offers.GetOfferGenerator<AOfferGenerator>()), "Real");
    EXPECT_EQ(nameOf(offers.GetOfferGenerator<AIAPOfferGenerator>()), "Real");
    EXPECT_EQ(nameOf(offers.GetOfferGenerator<IIAPOfferGenerator>()), "Real");
    // Real does not serve virtual currency, so the search passes it and stops at Both, which
    // stands before Coins in the list.
    EXPECT_EQ(nameOf(offers.GetOfferGenerator<IVirtualCurrencyOfferGenerator>()), "Both");
    EXPECT_EQ(nameOf(offers.GetOfferGenerator<ABasicOfferGenerator>()), "Both");
    EXPECT_EQ(nameOf(offers.GetOfferGenerator<AVirtualCurrencyOfferGenerator>()), "Coins");
    EXPECT_EQ(IdOf(offers.GetRealCurrencyOffer("ruby")), "ruby");
}

}  // namespace
}  // namespace Korrin
