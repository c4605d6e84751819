/*
 * Checks the settings of the content delivery config, and that its provider can be loaded beside
 * the remote data manager without supplying any data.
 */
#include "Korrin/GameServices/CloudCode.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/RemoteData/RemoteDataManager.h"

namespace Korrin {
namespace {

class CloudCodeTest : public KorrinTest {};

TEST_F(CloudCodeTest, TheReleaseBadgeAndOverridesHoldOnlyWhenSwitchedOn) {
    struct Case {
        std::string Yaml;
        std::string Badge;
        bool Overridden;
    };
    // A badge override without its switch leaves "latest" in force, and with the switch "beta" is
    // used. An entry override needs no switch: listing "towers" is enough, and the badge stays as
    // it was.
    for (const Case& each : {Case{"{ReleaseBadgeOverride: beta}", "latest", false},
                             Case{"{OverrideReleaseBadge: true, ReleaseBadgeOverride: beta}", "beta", false},
                             Case{"{EntryOverrides: [towers]}", "latest", true}}) {
        const auto config = LoadText<ContentDeliveryRemoteDataConfig>("!ContentDeliveryRemoteDataConfig " + each.Yaml);
        EXPECT_EQ(config->ReleaseBadge(), each.Badge) << each.Yaml;
        EXPECT_EQ(config->IsOverrideActive("towers"), each.Overridden) << each.Yaml;
    }
}

// An authored remote-data setup that includes the content delivery loads, and takes nothing from it.
TEST_F(CloudCodeTest, TheContentDeliveryProviderLoadsAndDeliversNothing) {
    LoadGlobalData();
    SceneObject& object =
        LoadTemplate("components:\n  - !RemoteDataManager {}\n  - !ContentDeliveryRemoteDataProvider {}");
    const auto* provider = object.GetComponent<ContentDeliveryRemoteDataProvider>();
    ASSERT_TRUE(provider);
    // The provider stays in the fetching state, so code that waits for it to load would go on
    // waiting. The manager is registered all the same.
    EXPECT_EQ(provider->GetFetchState(), Korrin::FetchState::Fetching);
    EXPECT_FALSE(provider->IsLoaded());
    EXPECT_FALSE(provider->GetRemoteDataBundle());
    EXPECT_TRUE(AGame::IsServiceRegistered<RemoteDataManager>());
}

}  // namespace
}  // namespace Korrin
