/*
 * Follows a ladder of timed special offers through its life: a step is drawn by weights taken from
 * its sales, runs on one timer, and ends by a purchase, a grant, a reset or the time running out;
 * after a sale or an expiry a cooldown timer holds the next one back. The manager under test keeps
 * its records in memory, and time moves on a virtual clock: a test skips seconds, which refreshes
 * the timers, and then runs frames in which the manager reacts. The later tests add a store of
 * known products and a shop panel, and check that texts, visible objects and the manager's state
 * agree.
 */
#include "Engine/Format/Culture.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Clock.h"
#include "Korrin/CurrencySystem/BaseCurrencyManager.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/Purchasing/Views/PurchaseDisplays.h"
#include "Korrin/Rewards/Claiming/GlobalCurrencyClaimer.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/SpecialOffers/ASpecialOffersManager.h"
#include "Korrin/SpecialOffers/SpecialOfferDefinition.h"
#include "Korrin/SpecialOffers/SpecialOfferDisplays.h"
#include "Korrin/Timer/LocalTimerManager.h"
#include "Korrin/Timer/TimerControllers.h"

namespace Korrin {
namespace {

/// A step that sells a pack of its own, and can be switched off.
class PackOffer final : public SpecialOfferDefinition {
    REFLECTED(PackOffer);

public:
    bool IsAvailable() const override { return Available; }
    Ref<ISpecialOfferRewardPack> CreateSpecialOfferPack() override {
        // Each call makes a new pack, so what one pack counts does not carry over to the next
        // offer of the same step.
        return New<SpecialOfferRewardPack>(OfferID(), OfferName(), HourDuration(), PercentDiscount());
    }

    bool Available = true;
};

/// Keeps its records in memory.
class LadderOffers final : public ASpecialOffersManager {
    REFLECTED(LadderOffers);

public:
    Korrin::SpecialOffersSO& Records() { return *_records; }
    ADirtyFlagOwner& Flag() { return *_flag; }
    PackOffer& Step(int index) { return *Cast<PackOffer>(_Ladder.at(index)); }

protected:
    const std::vector<Ref<ISpecialOfferDefinition>>& SpecialOfferGenerators() const override { return _Ladder; }
    double MinDelayHours() const override { return _Config.MinDelayHours; }
    double MinShowDelayHours() const override { return _Config.MinShowDelayHours; }
    ISpecialOffersSO& SpecialOffersSO() override { return *_records; }
    IDirtyFlag& RootSaveObject() override { return *_flag; }

private:
    std::vector<Ref<ISpecialOfferDefinition>> _Ladder;
    // The template in Offers() leaves this out, so the expected delays rest on the defaults of the
    // shared parameters.
    SpecialOffersConfig::SharedParams _Config;

    Ref<Korrin::SpecialOffersSO> _records = New<Korrin::SpecialOffersSO>();
    Ref<ADirtyFlagOwner> _flag = New<ADirtyFlagOwner>();
};

REFLECT(PackOffer, SpecialOfferDefinition) {
    FIELD(Available);
}
REFLECT(LadderOffers, ASpecialOffersManager) {
    FIELD(_Ladder);
    FIELD(_Config);
}

class SpecialOffersTest : public KorrinTest {
protected:
    SpecialOffersTest() {
        Clock::UseVirtual(DateTime(2031, 2, 7, 12, 0, 0));
        LoadGlobalData();
        AddService<LocalTimerManager>();
    }

    /// Steps of 36 seconds, with 288 seconds from one showing to the next start.
    LadderOffers& Offers(int steps) {
        std::string ladder;
        // 0.01 of an hour is 36 seconds. The separator left after the last step is allowed in a
        // YAML list.
        for (int i = 0; i < steps; ++i)
            ladder += fmt::format("!PackOffer {{offerID: step{}, hourDuration: 0.01}}, ", i);
        SceneObject& root = LoadTemplate(fmt::format(R"(
components: [!LadderOffers {{Ladder: [{}], specialOfferTimer: "#Offer", specialOfferCooldownTimer: "#Cooldown"}}]
children:
  - {{name: Offer, components: [!BaseTimerController {{TimerID: SpecialOffer}}]}}
  - {{name: Cooldown, components: [!BaseTimerController {{TimerID: SpecialOfferCooldown}}]}})",
                                                     ladder));
        RunFrames();
        return *root.GetComponent<LadderOffers>();
    }

    static void Skip(double seconds) {
        // RefreshAll makes the timers take in the new time right away. The manager's own reaction
        // comes later, which is why the tests run frames before they look at the offer.
        Clock::Skip(TimeSpan::FromSeconds(seconds));
        AGame::Service<ITimerManager>()->RefreshAll();
    }
    static std::vector<float> Weights(LadderOffers& offers) {
        std::vector<float> weights;
        offers.GetOfferWeights(weights);
        return weights;
    }
    static void Sold(LadderOffers& offers, int step, int bought, int expired) {
        const std::string id = offers.Step(step).OfferID();
        // Expiries go straight into the records because otherwise the timer brings them about,
        // while showings and purchases take the manager's own path. The step then has bought sales
        // out of bought + expired endings.
        offers.RegisterSpecialOfferShown(id);
        for (int i = 0; i < bought; ++i) offers.RegisterSpecialOfferBought(id);
        for (int i = 0; i < expired; ++i) offers.Records().RegisterSpecialOfferExpired(id);
    }
};

TEST_F(SpecialOffersTest, TheLadderOpensStepByStepAndFavoursHighStepsThatSell) {
    struct Case {
        std::string Name;
        int Steps;
        std::vector<std::tuple<int, int, int>> Sales;  // Step, bought, expired.
        std::vector<float> Weights;
    };
    // The expected weights fit a success rate times the step's place, counted from 1. In the
    // fourth row step0 sold 4 of 5, giving 0.8 x 1, and step1 sold 1 of 2, giving 0.5 x 2 = 1. In
    // the fifth the rates are swapped: step1 weighs 0.8 x 2 = 1.6, and step0 drops to 0 because
    // the step above it sells better. A step stays closed until the one below has sold, and one
    // that was shown but never sold keeps 0.5, so the third row still has something to draw.
    const Case cases[] = {
        {"nothing shown yet", 3, {}, {1, 0, 0}},
        {"the first bought once", 3, {{0, 1, 0}}, {0, 2, 0}},
        {"the first never bought", 3, {{0, 0, 2}}, {0.5f, 0, 0}},
        {"a lower step that sells better", 2, {{0, 4, 1}, {1, 1, 1}}, {0.8f, 1}},
        {"a lower step that sells worse", 2, {{0, 1, 1}, {1, 4, 1}}, {0, 1.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LadderOffers& offers = Offers(c.Steps);
        for (const auto& [step, bought, expired] : c.Sales) Sold(offers, step, bought, expired);
        const std::vector<float> weights = Weights(offers);
        ASSERT_EQ(weights.size(), c.Weights.size());
        for (size_t i = 0; i < weights.size(); ++i) EXPECT_FLOAT_EQ(weights[i], c.Weights[i]) << i;
        offers.Owner().Destroy();
        RunFrames();
    }
}

TEST_F(SpecialOffersTest, AnUnavailableStepWeighsNothingAndAnEmptyDrawStartsNothing) {
    LadderOffers& offers = Offers(2);
    offers.Step(0).Available = false;
    // step1 is closed because step0 has not sold, so switching off step0 leaves no weight at all.
    EXPECT_EQ(Weights(offers), (std::vector<float>{0, 0}));
    // With a total weight of 0 the draw returns null, and a start that gets null must leave timers
    // and records untouched.
    EXPECT_FALSE(offers.ChooseNewActiveOffer());
    EXPECT_FALSE(offers.TryStartOffer());
    EXPECT_FALSE(offers.IsOfferTimerRunning());
    EXPECT_FALSE(offers.GetNextSpecialOfferTime() > Clock::Now()) << "nothing was shown";
}

TEST_F(SpecialOffersTest, TheDrawFollowsTheWeights) {
    LadderOffers& offers = Offers(2);
    Sold(offers, 0, 4, 1);
    Sold(offers, 1, 1, 1);  // Weights 0.8 and 1.
    int second = 0;
    constexpr int DRAWS = 1800;
    // Both weights are above zero, so a draw yields a pack that can be read at once. Choosing must
    // not change the weights either, or the share would drift over the draws.
    for (int i = 0; i < DRAWS; ++i) second += offers.ChooseNewActiveOffer()->OfferID() == "step1";
    // step1 has 1 of a total of 1.8, about 0.556. Over 1800 draws the standard deviation of the
    // share is about 0.012, so 0.04 leaves more than three of them on either side.
    EXPECT_NEAR(static_cast<double>(second) / DRAWS, 1 / 1.8, 0.04);
}

TEST_F(SpecialOffersTest, AnOfferRunsOutThenWaitsForItsCooldownBeforeTheNextStarts) {
    LadderOffers& offers = Offers(3);
    offers.TryStartOffer();
    ASSERT_TRUE(offers.IsOfferActive());
    EXPECT_EQ(offers.GetActiveOffer()->OfferID(), "step0");
    EXPECT_TRUE(offers.IsOfferTimerRunning());
    EXPECT_EQ(offers.SpecialOfferTimer()->TimerParam(), "step0");
    EXPECT_NEAR(offers.SpecialOfferTimer()->GetRemainingTime(), 36, 0.01);
    // Starting an offer asks for a save at the end of the frame, whereas a reset asks for one
    // immediately.
    EXPECT_EQ(offers.Flag().DirtyFlagValue(), DirtyFlag::OnEndOfFrame);

    Skip(20);
    EXPECT_FALSE(offers.TryStartOrShowOffer()) << "shown a moment ago";
    EXPECT_EQ(offers.GetActiveOffer()->OfferID(), "step0");

    Skip(20);
    RunFrames(11);
    EXPECT_FALSE(offers.IsOfferActive());
    EXPECT_EQ(offers.Records().GetNumTimesSpecialOfferExpired("step0"), 1);
    ASSERT_TRUE(offers.SpecialOfferCooldownTimer()->IsRunning());
    // The cooldown counts from the showing and not from the expiry, so the 40 seconds already gone
    // come off the 288. The tolerance covers the little time that the frames take.
    EXPECT_NEAR(offers.SpecialOfferCooldownTimer()->GetRemainingTime(), 288 - 40, 0.5);

    offers.TryStartOrShowOffer();
    EXPECT_FALSE(offers.IsOfferActive()) << "the cooldown runs";
    Skip(250);
    RunFrames(11);
    EXPECT_TRUE(offers.SpecialOfferCooldownTimer()->IsExpired());
    offers.TryStartOrShowOffer();
    ASSERT_TRUE(offers.IsOfferActive());
    EXPECT_EQ(offers.GetActiveOffer()->OfferID(), "step0") << "the only open step, though it never sold";
    // The second offer starts after the cooldown ended by itself, so the complaint about a
    // cooldown cut short must not appear.
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(SpecialOffersTest, ABoughtOfferEndsWithoutRunningOutAndCountsOnlyAfterNinetySeconds) {
    LadderOffers& offers = Offers(3);
    offers.TryStartOffer();
    const Ref<ISpecialOfferRewardPack> pack = offers.GetActiveOffer();
    offers.PauseTimer();
    EXPECT_TRUE(offers.SpecialOfferTimer()->IsPaused());
    EXPECT_FALSE(offers.IsOfferTimerRunning());
    offers.ResumeTimer();
    EXPECT_TRUE(offers.IsOfferTimerRunning());

    // Paused as a click on the card would leave it; the purchase has to end the timer from this
    // state.
    offers.PauseTimer();
    Skip(30);
    offers.OnSpecialOfferBought(pack, nullptr);
    RunFrames(11);
    EXPECT_FALSE(offers.IsOfferActive());
    // NotRunning, not expired: a purchase stops the timer without letting it run out, and so no
    // expiry is counted against the step.
    EXPECT_EQ(offers.SpecialOfferTimer()->State(), TimerState::NotRunning);
    EXPECT_EQ(offers.Records().GetNumTimesSpecialOfferExpired("step0"), 0);
    EXPECT_EQ(offers.GetNumTimesSpecialOfferBought("step0"), 1);
    EXPECT_EQ(offers.GetTotalTimesSpecialOfferBought(), 1);
    // Counted from the showing it would be 288 - 30 = 258 seconds.
    EXPECT_NEAR(offers.SpecialOfferCooldownTimer()->GetRemainingTime(), 288, 0.5) << "counted from the purchase";

    const auto& bought = dynamic_cast<SpecialOfferRewardPack&>(*pack);
    // The records have the purchase already, but the pack itself waits 90 seconds: after 89 it
    // still says 0, and 2 more bring 91 and the count of 1.
    EXPECT_EQ(bought.GetNumTimesBought(), 0);
    Skip(89);
    EXPECT_EQ(bought.GetNumTimesBought(), 0);
    Skip(2);
    EXPECT_EQ(bought.GetNumTimesBought(), 1);
    EXPECT_EQ(Weights(offers), (std::vector<float>{0, 2, 0})) << "the next step has opened";
}

TEST_F(SpecialOffersTest, ANewOfferEndsACooldownThatIsStillRunningAndSaysSo) {
    LadderOffers& offers = Offers(1);
    offers.SpecialOfferCooldownTimer()->StartTimer(100);
    RunFrames();
    // Starting the timer by hand puts a running offer timer beside a running cooldown, which
    // TryStartOrShowOffer would not do. The frame in between is what brings the 100 seconds down
    // to 99.9.
    offers.SpecialOfferTimer()->StartTimer(50, std::string("step0"));
    RunFrames(11);
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(testing::ContainsRegex("Cooldown timer still had 99\\.9[0-9]* seconds left")));
    EXPECT_TRUE(offers.SpecialOfferCooldownTimer()->IsExpired());

    // It runs with nothing on sale: the next question lets it run out.
    EXPECT_FALSE(offers.TryStartOrShowOffer());
    RunFrames(11);
    // Of its 50 seconds hardly any have passed: the manager ended the timer because no pack
    // belongs to it.
    EXPECT_TRUE(offers.SpecialOfferTimer()->IsExpired());
}

TEST_F(SpecialOffersTest, AResetForgetsAllButWhatNeverSold) {
    LadderOffers& offers = Offers(2);
    Sold(offers, 0, 1, 3);
    offers.TryStartOffer();
    offers.ResetAll();
    EXPECT_EQ(offers.Flag().DirtyFlagValue(), DirtyFlag::Immediate);
    RunFrames(11);
    EXPECT_FALSE(offers.IsOfferActive());
    EXPECT_EQ(offers.GetTotalTimesSpecialOfferBought(), 0);
    EXPECT_FALSE(offers.TryGetSpecialOfferLastShownTime("step0"));
    // Before the reset the rate was 1 of 4. The sale is forgotten and the expiries are not, which
    // makes it 0 of 3.
    EXPECT_EQ(offers.GetOfferSuccessRate(0), 0) << "its three expiries stay";
    EXPECT_EQ(offers.Records().GetNumTimesSpecialOfferExpired("step0"), 3)
        << "the running one was forgotten, not let run out";
}

TEST_F(SpecialOffersTest, GrantingClaimsTheRunningPackAndEndsItsTimer) {
    LadderOffers& offers = Offers(1);
    EXPECT_FALSE(offers.GrantActiveOfferRewards()) << "nothing runs";
    offers.TryStartOffer();
    // The manager and the test hold the same pack, so the reward set on it below is the one that
    // the manager grants.
    const auto pack = Cast<SpecialOfferRewardPack>(offers.GetActiveOffer());
    // The pack needs the currency manager, then the claimer, then a reward, and reports the first
    // that is missing. The test adds them one at a time, so a failure here points at a changed
    // order of checks.
    EXPECT_FALSE(pack->GrantContent());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("[SpecialOfferRewardPack] Cannot find Currency manager service"));

    AddContent("Settings", "!Settings {}");
    AddContent("Gems", "!CurrencyDefinitionInt {}");
    LoadGlobalData();
    AddService<BaseCurrencyManager>();
    EXPECT_FALSE(pack->GrantContent());
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre("[SpecialOfferRewardPack] Cannot find IGlobalCurrencyClaimer service"));
    AddService<GlobalCurrencyClaimer>();
    EXPECT_FALSE(pack->GrantContent()) << "it holds nothing";
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("[SpecialOfferRewardPack] Unable to claim entire reward"));

    const CurrencyAmount gems(Assets::Load<ABaseCurrencyDefinition>("Gems"), 80);
    pack->SetRewardInstance(CurrencyRewardsExtensionMethods::ToRewardInstance(gems));
    EXPECT_TRUE(offers.GrantActiveOfferRewards());
    EXPECT_EQ(AGame::Service<ICurrencyManager>()->GetCurrencyPocket(gems.CurrencyDefinition())->Value(), 80);
    RunFrames(11);
    // Granting ends the timer as expired, unlike a purchase, which leaves it not running.
    EXPECT_TRUE(offers.SpecialOfferTimer()->IsExpired());
    EXPECT_FALSE(offers.IsOfferActive());
}

TEST_F(SpecialOffersTest, TheRecordsAndTheRunningPackAreSavedUnderTheirShortNames) {
    LadderOffers& offers = Offers(1);
    offers.TryStartOffer();
    offers.RegisterSpecialOfferBought("step0");
    const std::string text = JsonDataStorageUtils::Serialize(Ref<Korrin::SpecialOffersSO>(&offers.Records()));
    // These keys are the format of the save, and renaming one would leave that part of an existing
    // save unread. The pack also carries a type name, from which the reader knows what to build.
    for (const char* key : {R"("actRew":{"$type":"SpOfRewPack","ID":"step0")", R"("boughtSpOfTS":{"step0":)",
                            R"("spOfBoughtCount":{"step0":1})", R"("shownSpOfTS":{"step0":)", R"("lastShownSpOfT":)"})
        EXPECT_THAT(text, testing::HasSubstr(key));
    const auto read = JsonDataStorageUtils::Deserialize<Ref<Korrin::SpecialOffersSO>>(text);
    EXPECT_EQ(read->ActiveRewardPack()->OfferID(), "step0");
    EXPECT_EQ(read->GetNumTimesSpecialOfferBought("step0"), 1);
    EXPECT_EQ(read->TryGetSpecialOfferLastShownTime("step0"), offers.TryGetSpecialOfferLastShownTime("step0"));
}

/// A store that knows some products and has nothing else to do.
class Shelf final : public AService<IPurchasingManager>, public IPurchasingManager {
    REFLECTED(Shelf);

public:
    void Stock(const std::string& id, double price, const std::string& currency) {
        auto product = New<StoreProduct>();
        product->ID = id;
        product->Metadata.LocalizedPrice = price;
        product->Metadata.IsoCurrencyCode = currency;
        // An id that is stocked again replaces its product, which lets one test change the
        // currency of step0 between cases.
        _products[id] = product;
    }

    bool Initialized() const override { return true; }
    const std::string& CurrentPurchaseID() const override { return _none; }
    bool PurchaseInProgress() const override { return false; }
    void InitializePurchasing() override {}
    Ref<StoreProduct> GetProduct(const ProductID& id) const override { return _products.GetOr(id.ID(), nullptr); }
    std::optional<std::vector<std::string>> GetProductIDs() const override { return _products.Keys(); }
    // No purchase is begun here, so the tests report the result to the card themselves.
    bool InitiatePurchase(const ProductID&) override { return false; }
    bool RestoringTransactions() const override { return false; }
    void RestoreTransactions() override {}
    void RegisterLogger(Ref<IIAPLogger>) override {}
    bool IsProductDeferred(const std::string&) const override { return false; }
    std::string PendingPurchase() const override { return {}; }
    std::string UnavailableTitle() const override { return {}; }
    std::string UnavailableDescription() const override { return {}; }
    std::string UnavailablePrice() const override { return {}; }
    std::string MissingProductTitle() const override { return {}; }
    std::string MissingProductDescription() const override { return {}; }
    std::string MissingProductPrice() const override { return {}; }
    void Log(LogType, std::string_view, LogOption) override {}

private:
    OrderedMap<std::string, Ref<StoreProduct>> _products;
    std::string _none;
};

REFLECT(Shelf, ABaseService<>) {}

/// Keeps the ids of the packs that it is given.
class PackNames final : public ASpecialOfferRewardsDisplay {
    REFLECTED(PackNames);

public:
    // The pack must not be null. Repeated ids are kept, so the length tells how often the display
    // was handed a pack.
    void SetRewardPack(const Ref<ISpecialOfferRewardPack>& pack) override { Names.push_back(pack->OfferID()); }
    std::vector<std::string> Names;
};

REFLECT(PackNames, ASpecialOfferRewardsDisplay) {}

class SpecialOfferDisplaysTest : public SpecialOffersTest {
protected:
    SpecialOfferDisplaysTest() : _shelf(AddService<Shelf>()) {}

    /// A shop panel and its card, shown.
    ShopSpecialOfferDisplay& Panel() {
        // The full price sits inside Struck, so hiding that object takes the struck-out price away
        // with it. The panel and the card start to work when the parent view is shown, which is
        // why OnShowView is called before the panel is returned.
        SceneObject& root = Spawn(R"(
components: [!ParentViewBehaviour {}]
children:
  - name: Panel
    components: [!ShopSpecialOfferDisplay {ActiveOfferObject: "#Active", InactiveOfferObject: "#Inactive", CooldownObject: "#Cooldown", SpecialOfferDisplay: "#Card"}]
    children:
      - name: Active
        children:
          - name: Card
            components: [!SpecialOfferDisplay {OriginalPriceDisplay: "#Full", DiscountedPriceDisplay: "#Paid", DiscountPercentageDisplay: "#Discount", OriginalPriceObject: "#Struck"}]
            children:
              - {name: Paid, components: [!Text {}]}
              - {name: Discount, components: [!Text {}]}
              - {name: Struck, children: [{name: Full, components: [!Text {}]}]}
      - {name: Inactive}
      - {name: Cooldown})");
        root.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
        return *root.GetComponentInChildren<ShopSpecialOfferDisplay>();
    }
    static SpecialOfferDisplay& Card(ShopSpecialOfferDisplay& panel) {
        return *panel.Owner().Find("Active/Card")->GetComponent<SpecialOfferDisplay>();
    }
    /// The text of a part of the card.
    static std::string Shown(ShopSpecialOfferDisplay& panel, const std::string& part) {
        const std::string path = part == "Full" ? "Active/Card/Struck/Full" : "Active/Card/" + part;
        return panel.Owner().Find(path)->GetComponent<Text>()->GetText();
    }
    static bool Active(ShopSpecialOfferDisplay& panel, const std::string& path) {
        return panel.Owner().Find(path)->ActiveSelf();
    }

    Shelf& _shelf;
};

TEST(SpecialOfferPriceTest, TheFullPriceIsTheWholeUndiscountedPriceLessACent) {
    // Prices are in hundredths. 199 after 75% off comes from 199 / 0.25 = 796, which goes to the
    // nearest whole, 800, less 1: 799. The rows without a discount fit halves going to the even
    // whole: 150 and 350 rise to 199 and 399, while 250 would fall to 199, below the price paid,
    // and so stays 250. From 100% on there is no price to divide back to, and the result is empty.
    const std::tuple<int64_t, int, std::optional<int64_t>> cases[] = {
        {199, 75, 799}, {99, 75, 399}, {499, 50, 999},           {250, 0, 250},
        {150, 0, 199},  {350, 0, 399}, {199, 100, std::nullopt}, {199, 120, std::nullopt},
    };
    for (const auto& [price, discount, full] : cases) {
        EXPECT_EQ(SpecialOfferDisplay::FullPrice(price, discount), full) << price << " at " << discount << "%";
    }
    // A currency of a known region is written as that region writes it; the plain form takes the player's separator.
    Culture::SetCurrent(Culture::German());
    EXPECT_EQ(SpecialOfferDisplay::FormatPrice(799, "XYZ"), "7,99 XYZ");
    EXPECT_EQ(SpecialOfferDisplay::FormatPrice(199000, "KRW"), "1990 KRW");
    // The code is matched without regard to case, and the dollar form keeps its own separators
    // although a German player is set.
    EXPECT_EQ(
        SpecialOfferDisplay::FormatPrice(123456, *SpecialOfferDisplay::TryGetNumberFormatByCurrencyISOCode("usd")),
        "$1,234.56");
    Culture::SetCurrent(Culture::English());
    EXPECT_EQ(
        SpecialOfferDisplay::FormatPrice(123456, *SpecialOfferDisplay::TryGetNumberFormatByCurrencyISOCode("EUR")),
        "1.234,56\u00A0€");
    EXPECT_EQ(SpecialOfferDisplay::FormatPrice(19950, *SpecialOfferDisplay::TryGetNumberFormatByCurrencyISOCode("JPY")),
              "¥200");
    Culture::SetCurrent(Culture::Invariant());
    EXPECT_FALSE(SpecialOfferDisplay::TryGetNumberFormatByCurrencyISOCode("XYZ"));
}

TEST_F(SpecialOfferDisplaysTest, TheCardShowsThePriceTheStrikingFullPriceAndTheDiscount) {
    struct Case {
        std::string Currency;
        int Discount;
        std::string Paid;
        std::optional<std::string> Full;
    };
    // To a German player: dollars as Americans write them, euros as Germans do, and an unknown code plainly.
    const Case cases[] = {
        {"USD", 75, "$1.99", "$7.99"},
        {"EUR", 50, "1,99\u00A0€", "3,99\u00A0€"},
        {"XYZ", 75, "1,99 XYZ", "7,99 XYZ"},
        {"USD", 100, "$1.99", std::nullopt},
    };
    Culture::SetCurrent(Culture::German());
    _shelf.Stock("step0", 1.99, "USD");
    LadderOffers& offers = Offers(1);
    offers.TryStartOffer();
    ShopSpecialOfferDisplay& panel = Panel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Currency + " at " + std::to_string(c.Discount));
        // The id stays the same and the currency changes, so the card must read the product afresh
        // at each SetOffer.
        _shelf.Stock("step0", 1.99, c.Currency);
        Card(panel).SetOffer(New<SpecialOfferRewardPack>("step0", LocalizedString(), 1, c.Discount));
        EXPECT_EQ(Shown(panel, "Paid"), c.Paid);
        EXPECT_EQ(Shown(panel, "Discount"), fmt::format("-{}%", c.Discount));
        // At 100% no full price can be worked out, so the struck object is hidden instead of
        // showing an old one.
        EXPECT_EQ(Active(panel, "Active/Card/Struck"), c.Full.has_value());
        if (c.Full) EXPECT_EQ(Shown(panel, "Full"), *c.Full);
    }

    Card(panel).SetOffer(New<SpecialOfferRewardPack>("unknown", LocalizedString(), 1, 75));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Product unknown not found!"));
    EXPECT_FALSE(Active(panel, "Active/Card/Struck"));
    EXPECT_TRUE(offers.TryGetSpecialOfferLastShownTime("unknown")) << "a card that shows an offer counts it as shown";
}

TEST_F(SpecialOfferDisplaysTest, APurchasePausesTheOfferAFailureLetsItRunOnAndASuccessEndsIt) {
    _shelf.Stock("step0", 0.99, "USD");
    LadderOffers& offers = Offers(1);
    offers.TryStartOffer();
    ShopSpecialOfferDisplay& panel = Panel();
    SpecialOfferDisplay& card = Card(panel);
    ASSERT_TRUE(Active(panel, "Active"));
    // 0.99 / 0.25 = 3.96, then 4.00 less a cent. The ladder authors no discount, so the step's
    // default is at work here.
    EXPECT_EQ(card.OriginalPriceDisplay->GetText(), "$3.99");
    EXPECT_EQ(panel.SpecialOfferDisplay.Get(), &card);
    int results = 0;
    card.ResultSignal.AddListener(&card, [&](bool) { ++results; });

    card.OnPurchaseClicked();
    EXPECT_TRUE(offers.SpecialOfferTimer()->IsPaused());
    card.OnPurchaseResult(nullptr, false, PurchaseFailureReason::UserCancelled);
    EXPECT_TRUE(offers.IsOfferTimerRunning());
    EXPECT_TRUE(offers.IsOfferActive());
    EXPECT_EQ(results, 0);

    card.OnPurchaseClicked();
    // 60 seconds exceed the 36 of the offer, so it would have ended here if the click had not
    // paused it.
    Skip(60);
    RunFrames(11);
    EXPECT_TRUE(Active(panel, "Active")) << "a paused offer does not run out under the store's sheet";
    card.OnPurchaseResult(nullptr, true, PurchaseFailureReason::Unknown);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(offers.GetNumTimesSpecialOfferBought("step0"), 1);
    // No frame is run before this check: the panel has to switch over within the call that reports
    // the result.
    EXPECT_FALSE(Active(panel, "Active")) << "the card goes once the purchase is through";
    EXPECT_TRUE(Active(panel, "Inactive"));
}

TEST_F(SpecialOfferDisplaysTest, ThePanelShowsTheCooldownAndStartsTheNextOfferWhenItEnds) {
    _shelf.Stock("step0", 0.99, "USD");
    LadderOffers& offers = Offers(1);
    offers.TryStartOffer();
    ShopSpecialOfferDisplay& panel = Panel();
    Skip(40);
    RunFrames(11);
    EXPECT_TRUE(Active(panel, "Inactive"));
    EXPECT_TRUE(Active(panel, "Cooldown"));
    EXPECT_FALSE(offers.IsOfferActive());

    // 40 seconds have gone since the showing, so 248 are left of the cooldown. Nothing below calls
    // TryStartOffer, so a new offer has to come from the panel.
    Skip(250);
    RunFrames(11);
    EXPECT_FALSE(Active(panel, "Cooldown"));
    EXPECT_TRUE(offers.IsOfferActive()) << "the panel started the next offer";
    EXPECT_TRUE(Active(panel, "Active"));
}

TEST_F(SpecialOfferDisplaysTest, AnOfferButtonShowsTheRunningPackAndItsProductWhileItsParentShowsIt) {
    _shelf.Stock("step0", 0.99, "USD");
    LadderOffers& offers = Offers(1);
    // A bare # refers to the button's own object, where both displays sit beside the button
    // component.
    SceneObject& root = Spawn(R"(
components: [!ParentViewBehaviour {}]
children:
  - name: Button
    components: [!SpecialOfferButton {RewardDisplay: "#", PurchaseDisplay: "#"}, !PackNames {}, !IAPPurchaseDisplay {}]
)");
    SceneObject& button = *root.Find("Button");
    const std::vector<std::string>& packs = button.GetComponent<PackNames>()->Names;
    const auto product = [&] { return button.GetComponent<IAPPurchaseDisplay>()->ProductID(); };
    root.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
    EXPECT_THAT(packs, testing::IsEmpty()) << "no offer runs";

    offers.TryStartOffer();
    EXPECT_THAT(packs, testing::ElementsAre("step0"));
    EXPECT_EQ(product(), "step0");
    offers.PauseTimer();
    EXPECT_THAT(packs, testing::ElementsAre("step0", "step0")) << "a paused offer is still on sale";

    root.GetComponent<ParentViewBehaviour>()->OnHideView(nullptr);
    offers.ResumeTimer();
    EXPECT_EQ(packs.size(), 2u) << "a hidden button hears nothing";
    root.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
    EXPECT_EQ(packs.size(), 3u) << "shown again, it takes up the running offer at once";
}

}  // namespace
}  // namespace Korrin
