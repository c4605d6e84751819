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
    EXPECT_EQ(Serialize(preset), R"({"$type":"RemoveAdsRewPres"})");
}

}  // namespace
}  // namespace Korrin
