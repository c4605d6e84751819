/*
 * Checks the remove-ads reward from its JSON form to its claim. A preset generates the reward, and
 * the claimer grants it through the ads service and then marks it as claimed, which bars a second
 * claim.
 */
#include "Korrin/Adverts/Managers/MultiSourceAdsManager.h"
#include "Korrin/Adverts/NoAdsReward/RemoveAdsReward.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Korrin {
namespace {

using RemoveAdsRewardTest = KorrinTest;

TEST_F(RemoveAdsRewardTest, TheRemoveAdsPresetIsReadAndWrittenUnderItsShortName) {
    LoadGlobalData();
    using namespace JsonDataStorageUtils;
    const auto preset = Deserialize<Ref<ARewardPreset>>(R"({"$type":"RemoveAdsRewPres"})");
    ASSERT_TRUE(preset);
    EXPECT_TRUE(Cast<RemoveAdsRewardInstance>(preset->TryGenerateReward(true, nullptr)));
    // Must match the input exactly, since saved data refers to the preset by this name.
    EXPECT_EQ(Serialize(preset), R"({"$type":"RemoveAdsRewPres"})");
}

TEST_F(RemoveAdsRewardTest, TheClaimerWaitsForTheAdsServiceAndClaimsEachRewardOnce) {
    RemoveAdsRewardClaimer claimer;
    const auto reward = New<RemoveAdsRewardInstance>();
    // Claimable describes the reward alone; it holds even while the missing service makes the
    // claim itself fail.
    EXPECT_TRUE(claimer.IsFullyClaimable(*reward));
    EXPECT_FALSE(claimer.TryClaim(*reward)) << "no ads service yet";
    EXPECT_FALSE(reward->IsClaimed()) << "so it can be claimed later";

    auto& ads = AddService<MultiSourceAdsManager>();
    ads.SetHasRemoveAds(true);
    EXPECT_TRUE(claimer.TryClaim(*reward)) << "remove-ads already on is granted again";
    EXPECT_TRUE(reward->IsClaimed());
    EXPECT_TRUE(ads.HasRemoveAds());

    // The copy carries the claimed mark with it; otherwise copying a reward would allow it to be
    // claimed again.
    const Ref<IRewardInstance> copy = reward->GetCopy();
    EXPECT_TRUE(copy->IsClaimed());
    EXPECT_FALSE(claimer.TryClaim(*copy));
    EXPECT_FALSE(claimer.TryClaim(*reward));

    std::vector<AnalyticsRewardData> data;
    reward->PopulateAnalyticsRewardData(data);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].AnalyticsId, "RemoveAds");
    EXPECT_EQ(data[0].Amount, 1);
}

}  // namespace
}  // namespace Korrin
