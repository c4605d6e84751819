/*
 * Boots the game and checks how remove-ads changes what the monetization rules and the adverts
 * service allow, and how a finished rewarded video passes from a network's thread to the main one.
 * Ownership goes in through a claimed reward or a setter and is read back through both services,
 * then read again after a restart to tell saved state from session state. Content has to be in
 * place before Boot, so the fixture adds it in its constructor.
 */
#include <thread>

#include "Entities/Adverts/AdsManager.h"
#include "Entities/GameTest.h"
#include "Entities/Monetization/MonetizationManager.h"
#include "Korrin/Adverts/NoAdsReward/RemoveAdsReward.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"

namespace Entities {
namespace {

class RemoveAdsTest : public GameTest {
protected:
    // Three games bring the starter pack's popup, which would cover the menu after a restart.
    RemoveAdsTest() { AddContent("Services/SpecialOffers", "components: [!SpecialOfferManager {}]"); }

    // Looked up at each call, so it follows a restart to the new service, where a kept reference
    // could outlive its object. The result is dereferenced unchecked, so an AdsManager has to be
    // registered.
    static AdsManager& Ads() { return *AGame::TryGetServiceAndCast<IAds, AdsManager>(); }
    static MonetizationManager& Policy() { return *AGame::Service<MonetizationManager>(); }
    static void FinishGames(int count) { Assets::Load<AVariable<int>>("Saves/Battle/GamesPlayed")->SetValue(count); }
};

TEST_F(RemoveAdsTest, OwnedRemoveAdsStopsTheInterstitialAndTheBannerAndSurvivesARestart) {
    Boot();
    FinishGames(3);
    // Both kinds must be allowed at this point, or the refusals after the claim would prove
    // nothing.
    EXPECT_TRUE(Policy().CanShowInterstitial(true)) << "from the third game on";
    EXPECT_TRUE(Policy().CanShowBanner());

    int announced = 0;
    AGame::GlobalEventAggregator().Register<AdsRemovedEvent>(&Ads(), [&] { ++announced; });
    const auto reward = New<RemoveAdsRewardInstance>();
    EXPECT_TRUE(AGame::Service<IGlobalRewardClaimer>()->TryClaimSilently(*reward).Success);
    EXPECT_FALSE(RemoveAdsRewardClaimer().TryClaim(*reward)) << "a claimed reward is claimed once";
    Ads().SetHasRemoveAds(true);
    // The claim, the refused second claim and the setter together raise a single event: setting a
    // flag that is already true stays quiet.
    EXPECT_EQ(announced, 1) << "announced the first time only";

    EXPECT_FALSE(Policy().CanShowInterstitial(true));
    EXPECT_FALSE(Policy().ShowInterstitialIfPossible("Interest_AfterLevel"));
    EXPECT_FALSE(Policy().CanShowBanner());
    EXPECT_FALSE(Ads().ShowBannerIfReady(BannerPosition::Bottom, BannerSize::Normal));
    EXPECT_EQ(Ads().InterstitialsShown(), 0);

    Restart();
    EXPECT_TRUE(Ads().OwnsRemoveAds());
    EXPECT_FALSE(Ads().ForceRemoveAds()) << "only the owned flag is saved";
    EXPECT_FALSE(Policy().ShowInterstitialIfPossible("Interest_AfterLevel"));
}

TEST_F(RemoveAdsTest, AForcedFlagIsNotOwnedRemoveAdsAndLastsTheSessionOnly) {
    Boot();
    const auto owned = New<HasRemoveAdsRequirement>();
    int changes = 0;
    const Action<> count(&Ads(), [&] { ++changes; });
    owned->StartListening(count);
    Ads().SetForceRemoveAds(true);
    EXPECT_TRUE(Ads().ForceRemoveAds());
    EXPECT_FALSE(Ads().HasRemoveAds());
    EXPECT_FALSE(owned->Evaluate()) << "only a bought or granted remove-ads meets it";

    Ads().SetHasRemoveAds(true);
    EXPECT_TRUE(owned->Evaluate());
    EXPECT_EQ(changes, 1);
    // The action captures a local by reference and a restart follows, so it is taken off first, by
    // handing over the same action that StartListening got.
    owned->StopListening(count);
    Restart();
    EXPECT_FALSE(Ads().ForceRemoveAds()) << "the forced flag is not saved";
}

TEST_F(RemoveAdsTest, WithoutAnAdsServiceRemoveAdsIsNotOwned) {
    Boot();
    AGame::UnregisterService<IAds>();
    const auto owned = New<HasRemoveAdsRequirement>();
    EXPECT_FALSE(owned->GetValue());
    EXPECT_FALSE(owned->Evaluate());
}

TEST_F(RemoveAdsTest, AVideoWatchedOnANetworksThreadIsCountedOnTheMainThreadBeforeItIsPassedOn) {
    Boot();
    const auto watched = Assets::Load<PersistentIntVariable>("Saves/Analytics/VideosWatched");
    const int before = watched->Value();
    std::vector<int> countWhenHeard;
    // Reading the counter inside the listener records the order: with 4 videos before, a listener
    // called after the count stores 5, and one called too early would store 4.
    Ads().OnRewardedVideoCompletedSignal.AddListener(
        &Ads(), [&](const std::string&, const Ref<IAdInfo>&) { countWhenHeard.push_back(watched->Value()); });
    std::thread([&] { Ads().OnRewardedVideoCompleted("chest", nullptr); }).join();
    EXPECT_EQ(watched->Value(), before) << "nothing is touched on the network's thread";
    Play().Wait(0.1);
    EXPECT_EQ(watched->Value(), before + 1);
    EXPECT_EQ(countWhenHeard, std::vector{before + 1}) << "counted before the completion is heard";
}

}  // namespace
}  // namespace Entities
