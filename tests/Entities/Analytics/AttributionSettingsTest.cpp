#include "Engine/Assets/Assets.h"
#include "Entities/Prelude.h"
#include "Korrin/Analytics/AttributionSettings.h"
#include "Korrin/KorrinTest.h"

namespace Entities {
namespace {

class AttributionSettingsTest : public KorrinTest {
public:
    AttributionSettingsTest() : KorrinTest(true) {}
};

// The phone build patches the messaging activity unless the settings say otherwise, and ours name its source.
TEST_F(AttributionSettingsTest, TheBuildPatchesTheMessagingActivityNamedInTheSettings) {
    const auto game = Assets::Load<Korrin::AttributionSettings>("Attribution/Settings");
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->PatchMessagingActivity());
    EXPECT_EQ(game->ActivityPath(), "Android/Messaging/GameMessagingActivity.java");

    AddContent("Test/Bare", "!AttributionSettings {}");
    AddContent("Test/Off", "!AttributionSettings {PatchMessagingActivity: false}");
    EXPECT_TRUE(Assets::Load<Korrin::AttributionSettings>("Test/Bare")->PatchMessagingActivity());
    EXPECT_FALSE(Assets::Load<Korrin::AttributionSettings>("Test/Off")->PatchMessagingActivity());
}

}  // namespace
}  // namespace Entities
