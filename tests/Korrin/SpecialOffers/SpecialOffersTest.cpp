#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Clock.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/SpecialOffers/ASpecialOffersManager.h"
#include "Korrin/SpecialOffers/SpecialOfferDefinition.h"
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
    EXPECT_EQ(Weights(offers), (std::vector<float>{0, 0}));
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
    for (int i = 0; i < DRAWS; ++i) second += offers.ChooseNewActiveOffer()->OfferID() == "step1";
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
    EXPECT_EQ(offers.Flag().DirtyFlagValue(), DirtyFlag::OnEndOfFrame);

    Skip(20);
    EXPECT_FALSE(offers.TryStartOrShowOffer()) << "shown a moment ago";
    EXPECT_EQ(offers.GetActiveOffer()->OfferID(), "step0");

    Skip(20);
    RunFrames(11);
    EXPECT_FALSE(offers.IsOfferActive());
    EXPECT_EQ(offers.Records().GetNumTimesSpecialOfferExpired("step0"), 1);
    ASSERT_TRUE(offers.SpecialOfferCooldownTimer()->IsRunning());
    EXPECT_NEAR(offers.SpecialOfferCooldownTimer()->GetRemainingTime(), 288 - 40, 0.5);

    offers.TryStartOrShowOffer();
    EXPECT_FALSE(offers.IsOfferActive()) << "the cooldown runs";
    Skip(250);
    RunFrames(11);
    EXPECT_TRUE(offers.SpecialOfferCooldownTimer()->IsExpired());
    offers.TryStartOrShowOffer();
    ASSERT_TRUE(offers.IsOfferActive());
    EXPECT_EQ(offers.GetActiveOffer()->OfferID(), "step0") << "the only open step, though it never sold";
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

    offers.PauseTimer();
    Skip(30);
    offers.OnSpecialOfferBought(pack, nullptr);
    RunFrames(11);
    EXPECT_FALSE(offers.IsOfferActive());
    EXPECT_EQ(offers.SpecialOfferTimer()->State(), TimerState::NotRunning);
    EXPECT_EQ(offers.Records().GetNumTimesSpecialOfferExpired("step0"), 0);
    EXPECT_EQ(offers.GetNumTimesSpecialOfferBought("step0"), 1);
    EXPECT_EQ(offers.GetTotalTimesSpecialOfferBought(), 1);
    EXPECT_NEAR(offers.SpecialOfferCooldownTimer()->GetRemainingTime(), 288, 0.5) << "counted from the purchase";

    const auto& bought = dynamic_cast<SpecialOfferRewardPack&>(*pack);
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
    offers.SpecialOfferTimer()->StartTimer(50, std::string("step0"));
    RunFrames(11);
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(testing::ContainsRegex("Cooldown timer still had 99\\.9[0-9]* seconds left")));
    EXPECT_TRUE(offers.SpecialOfferCooldownTimer()->IsExpired());

    // It runs with nothing on sale: the next question lets it run out.
    EXPECT_FALSE(offers.TryStartOrShowOffer());
    RunFrames(11);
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
    EXPECT_EQ(offers.GetOfferSuccessRate(0), 0) << "its three expiries stay";
    EXPECT_EQ(offers.Records().GetNumTimesSpecialOfferExpired("step0"), 3)
        << "the running one was forgotten, not let run out";
}

TEST_F(SpecialOffersTest, TheRecordsAndTheRunningPackAreSavedUnderTheirShortNames) {
    LadderOffers& offers = Offers(1);
    offers.TryStartOffer();
    offers.RegisterSpecialOfferBought("step0");
    const std::string text = JsonDataStorageUtils::Serialize(Ref<Korrin::SpecialOffersSO>(&offers.Records()));
    for (const char* key : {R"("actRew":{"$type":"SpOfRewPack","ID":"step0")", R"("boughtSpOfTS":{"step0":)",
                            R"("spOfBoughtCount":{"step0":1})", R"("shownSpOfTS":{"step0":)", R"("lastShownSpOfT":)"})
        EXPECT_THAT(text, testing::HasSubstr(key));
    const auto read = JsonDataStorageUtils::Deserialize<Ref<Korrin::SpecialOffersSO>>(text);
    EXPECT_EQ(read->ActiveRewardPack()->OfferID(), "step0");
    EXPECT_EQ(read->GetNumTimesSpecialOfferBought("step0"), 1);
    EXPECT_EQ(read->TryGetSpecialOfferLastShownTime("step0"), offers.TryGetSpecialOfferLastShownTime("step0"));
}

}  // namespace
}  // namespace Korrin
