/*
 * Checks the rules that decide whether an advert may show: limits for single placements, cooldowns
 * and game counts for interstitials, and the answers given without a configuration. The tests ask
 * the policy, record a use or send the signal of a finished video, move the time on and ask again.
 * Asking does not count as a use; that takes a separate call. Authored content has to be added
 * before Boot, so one fixture leaves booting to its tests, which may add more, while the other
 * boots in its constructor.
 */
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Time/Clock.h"
#include "Entities/GameTest.h"
#include "Entities/Monetization/MonetizationManager.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Conditions/Conditions.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/Timer/ITimerManager.h"

namespace Entities {
namespace {

class PlacementPolicyTest : public GameTest {
protected:
    PlacementPolicyTest() {
        // Each entry is there for the rule it sets, so that a refusal can be traced to it. In
        // capless all three values are negative, which turns the three rules off.
        AddContent("Ads/Policy", R"(
assets:
  Config: !MonetizationConfigData {}
  Placements: !AdPlacementsConfigData
    Entries:
      - {PlacementID: cooled, UsageCooldownInSeconds: 30}
      - {PlacementID: streaky, MaxUseStreak: 2}
      - {PlacementID: never, ChanceToShow: 0}
      - {PlacementID: always, ChanceToShow: -0.5}
      - {PlacementID: capless, MaxUseStreak: -1, UsageCooldownInSeconds: -5, ChanceToShow: -3})");
    }
    static MonetizationManager& Policy() { return *AGame::Service<MonetizationManager>(); }
};

TEST_F(PlacementPolicyTest, CooldownsAndStreaksBlockOnlyWhatTheyShould) {
    Boot();
    EXPECT_TRUE(Policy().CanShowAdPlacement("unconfigured"));
    Policy().RecordAdPlacementUse("unconfigured");
    EXPECT_TRUE(Policy().CanShowAdPlacement("unconfigured")) << "nothing is recorded for it";

    EXPECT_TRUE(Policy().CanShowAdPlacement("cooled")) << "a record that never cooled down is not cooling";
    Policy().RecordAdPlacementUse("cooled");
    // Seconds since the use, and whether the placement may show then. At exactly 30 it is still
    // blocked: the cooldown has to be exceeded, not just reached.
    const std::pair<int, bool> waits[] = {{0, false}, {30, false}, {31, true}};
    int waited = 0;
    for (const auto& [seconds, allowed] : waits) {
        // The clock moves by the difference from the step before, so the skips are 0, 30 and 1
        // seconds.
        Clock::Skip(TimeSpan::FromSeconds(seconds - waited));
        waited = seconds;
        EXPECT_EQ(Policy().CanShowAdPlacement("cooled"), allowed) << seconds << " s after the use";
    }

    // With a longest streak of 2, the questions before the first and second use pass and the one
    // after them is refused.
    for (int use = 0; use < 2; ++use) {
        EXPECT_TRUE(Policy().CanShowAdPlacement("streaky")) << "use " << use + 1;
        Policy().RecordAdPlacementUse("streaky");
    }
    EXPECT_FALSE(Policy().CanShowAdPlacement("streaky"));
    Policy().Data().ResetAllUseStreak();
    EXPECT_TRUE(Policy().CanShowAdPlacement("streaky")) << "no streak blocks until the next recorded use";

    EXPECT_TRUE(Policy().CanShowAdPlacement("always"));
    int shown = 0;
    // The rule is a matter of chance, so one refusal would prove little. Each answer adds 0 or 1,
    // and the sum must stay 0 over fifty questions.
    for (int ask = 0; ask < 50; ++ask) shown += Policy().CanShowAdPlacement("never");
    EXPECT_EQ(shown, 0);

    AdPlacementsUseData* asked = nullptr;
    AdPlacementsUseData* again = nullptr;
    EXPECT_TRUE(Policy().Data().TryGetAdPlacementData("asked", asked)) << "a placement without a record gets one";
    EXPECT_TRUE(Policy().Data().TryGetAdPlacementData("asked", again));
    // Both calls must give the same record; one made anew for each question would lose the uses
    // noted in it.
    EXPECT_TRUE(asked && asked == again);
}

TEST_F(PlacementPolicyTest, NegativeValuesTurnARuleOffAndRemoteDataSetsTheFreePackage) {
    Boot();
    // Three uses in a row with no time between them would run into a streak limit or a cooldown if
    // either were still in force.
    for (int use = 0; use < 3; ++use) {
        EXPECT_TRUE(Policy().CanShowAdPlacement("capless")) << "use " << use + 1;
        Policy().RecordAdPlacementUse("capless");
    }

    EXPECT_EQ(Policy().SkipItFreePackageAtGames(), 6);
    JsonSerializer json;
    json.KeepsWithinLimits = true;
    // Writes into the loaded configuration itself and not into a copy, so the policy gives the new
    // number at once, without another boot.
    json.Populate(Json::Parse(R"({"free_skipits_at_game": 9})"),
                  *Assets::Load<MonetizationConfigData>("Ads/Policy/Config"));
    EXPECT_EQ(Policy().SkipItFreePackageAtGames(), 9);
}

TEST_F(PlacementPolicyTest, SessionConditionsReadTheirAuthoredComparison) {
    // This condition and the next compare the session count with 5 in opposite ways, so in a newly
    // started game exactly one of them holds.
    AddContent("Test/EarlySession",
               "!SharedConditionSO {Condition: !NumberOfSessionsCondition "
               "{ActivationRule: LessThan, ActivationVal: 5}}");
    AddContent("Test/FifthSession",
               "!SharedConditionSO {Condition: !NumberOfSessionsCondition "
               "{ActivationRule: GreaterOrEqualsTo, ActivationVal: 5}}");
    AddContent("Test/LongSession",
               "!SharedConditionSO {Condition: !SecondsFromSessionStartCondition "
               "{ActivationRule: GreaterThan, ActivationVal: 600}}");
    Boot();
    const auto holds = [](const char* path) { return Assets::Load<SharedConditionSO>(path)->Condition->Evaluate(); };
    EXPECT_TRUE(holds("Test/EarlySession"));
    EXPECT_FALSE(holds("Test/FifthSession"));
    EXPECT_FALSE(holds("Test/LongSession"));
}

// Without its configuration the policy still answers: interstitials from the third game on, rewarded videos always,
// banners never, the free skip-its at six games, and a watched video starts no pause.
TEST_F(PlacementPolicyTest, WithoutAConfigurationInterstitialsWaitForTheThirdGameAndNoBannerShows) {
    // Replaces the service's content with one that names no general configuration but keeps the
    // placements, the saved data and both timers, so the answers below come from the policy's own
    // defaults.
    AddContent("Services/Monetization", R"(
components:
  - !MonetizationManager
    AdPlacementsRemoteConfig: Ads/Policy/Placements
    GamesPlayedVariable: Saves/Battle/GamesPlayed
    Data: Saves/Ads/Monetization
    InterstitialsCooldownTimer: "#BetweenInterstitials"
    InterstitialsCooldownAfterRewardedAdTimer: "#AfterRewarded"
children:
  - {name: BetweenInterstitials, components: [!BaseTimerController {TimerID: ads_between_interstitials}]}
  - {name: AfterRewarded, components: [!BaseTimerController {TimerID: ads_after_rewarded}]})");
    Boot();
    const Ref<AVariable<int>> games = Assets::Load<AVariable<int>>("Saves/Battle/GamesPlayed");
    for (const auto& [played, allowed] : {std::pair{0, false}, {2, false}, {3, true}}) {
        // The count is read at each question, so changing the variable is enough and no new boot
        // is needed.
        games->SetValue(played);
        EXPECT_EQ(Policy().CanShowInterstitial(false), allowed) << played << " games played";
    }
    EXPECT_FALSE(Policy().CanShowBanner());
    EXPECT_FALSE(Policy().ShowBannerIfPossible(BannerPosition::Bottom));
    EXPECT_TRUE(Policy().CanShowRewardedAd());
    EXPECT_EQ(Policy().SkipItFreePackageAtGames(), 6);

    // Sends the signal of a completed video directly, without playing one. With no pause length
    // configured, the timer must not start.
    AGame::Service<IAds>()->OnRewardedVideoCompletedSignal.Dispatch("revive", nullptr);
    Play().RunFrames(2);
    EXPECT_FALSE(AGame::Service<ITimerManager>()->IsTimerRunning("ads_after_rewarded"));
}

class InterstitialPolicyTest : public GameTest {
protected:
    InterstitialPolicyTest() {
        // The two lengths differ, 60 and 30 seconds, so the remaining time read below also tells
        // which setting a timer was started with.
        AddContent("Ads/Policy", R"(
assets:
  Config: !MonetizationConfigData {CooldownBetweenInterstitials: 60, InterstitialsCooldownAfterRewardedAd: 30}
  Placements: !AdPlacementsConfigData {})");
        Boot();
    }
    static MonetizationManager& Policy() { return *AGame::Service<MonetizationManager>(); }
    static ITimerManager& Timers() { return *AGame::Service<ITimerManager>(); }
    static double SecondsLeft(const std::string& timer) {
        // A timer without a remaining time reads as 0 seconds.
        return Timers().GetRemainingTimeSpan(timer).value_or(TimeSpan()).TotalSeconds();
    }
};

// Only a running cooldown holds interstitials back; a rewarded video starts its pause but never lengthens it.
TEST_F(InterstitialPolicyTest, RunningCooldownsHoldInterstitialsBackAndARewardedVideoNeverLengthensItsPause) {
    EXPECT_TRUE(Policy().CanShowInterstitial(false));
    Policy().ForceStartInterestCooldown(60);
    Play().RunFrames(2);
    EXPECT_FALSE(Policy().CanShowInterstitial(false));
    // With true as the argument the running cooldown is passed over.
    EXPECT_TRUE(Policy().CanShowInterstitial(true));
    Timers().PauseRunningTimer("ads_between_interstitials");
    Play().RunFrames(2);
    EXPECT_TRUE(Policy().CanShowInterstitial(false)) << "a paused cooldown does not block";
    // Cleared so that the refusal below can come from the rewarded video's pause alone.
    Policy().CancelInterestCooldown();
    Play().RunFrames(2);

    IAds& ads = *AGame::Service<IAds>();
    ads.OnRewardedVideoCompletedSignal.Dispatch("revive", nullptr);
    Play().RunFrames(2);
    EXPECT_FALSE(Policy().CanShowInterstitial(false));
    EXPECT_NEAR(SecondsLeft("ads_after_rewarded"), 30, 0.5);
    Play().SkipTime(20);
    Play().RunFrames(2);
    // 20 of the 30 seconds are gone, so 10 must remain. A second video that restarted the pause
    // would bring it back to 30.
    ads.OnRewardedVideoCompletedSignal.Dispatch("revive", nullptr);
    EXPECT_NEAR(SecondsLeft("ads_after_rewarded"), 10, 0.5);

    EXPECT_EQ(New<SecondsFromMatchStartCondition>()->TryGetValue(), 0) << "no match start was recorded";
    // These 5 seconds lie before the recorded start and must not count: the result below is 7 and
    // not 12.
    Play().SkipTime(5);
    Policy().RecordCurrentMatchStartEpoch();
    Play().SkipTime(7);
    EXPECT_EQ(Policy().GetSecondsFromStartOfCurrentMatch(), 7);
}

// A request's callback runs once its interstitial has closed; a request made before then drops the earlier callback,
// even when it is refused itself.
TEST_F(InterstitialPolicyTest, AShownInterstitialStartsTheCooldownAndOnlyTheLatestRequestIsCalledBack) {
    IAds& ads = *AGame::Service<IAds>();
    int dropped = 0, refused = 0, heard = 0;
    ASSERT_TRUE(Policy().ShowInterstitialIfPossible("Interest_AfterLevel", Action<>(&Policy(), [&] { ++dropped; })));
    Play().Wait(1);
    ASSERT_TRUE(ads.IsInterstitialVisible());
    // A second has been played since the request, so about 59 may be left, which the tolerance of
    // 1.5 allows for.
    EXPECT_NEAR(SecondsLeft("ads_between_interstitials"), 60, 1.5) << "the cooldown starts as the interstitial shows";
    // Refused while the first interstitial is still up, yet it replaces the waiting callback. Its
    // own is not run either, so both counters stay 0 after the close.
    EXPECT_FALSE(Policy().ShowInterstitialIfPossible("Interest_AfterLevel", Action<>(&Policy(), [&] { ++refused; })));
    Play().Wait(4);
    ASSERT_FALSE(ads.IsInterstitialVisible());
    EXPECT_EQ(dropped, 0) << "the later request dropped it";
    EXPECT_EQ(refused, 0);

    // The first interstitial started a cooldown of 60 seconds, which would refuse this request.
    Policy().CancelInterestCooldown();
    Play().RunFrames(2);
    ASSERT_TRUE(Policy().ShowInterstitialIfPossible("Interest_AfterLevel", Action<>(&Policy(), [&] { ++heard; })));
    Play().Wait(5);
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace Entities
