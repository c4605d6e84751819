/*
 * Checks that the user id is made once per installation, kept in the preferences and read back on
 * later starts. The tests ask for it through the provider service, and compare it with the stored
 * preference.
 */
#include "Engine/Format/Strings.h"
#include "Engine/Storage/Preferences.h"
#include "Entities/GameTest.h"
#include "Entities/Identity/UserIdProviders.h"

namespace Entities {
namespace {

using UserIdTest = GameTest;

std::string UserId() {
    return AGame::Service<IBrindleUserIDProvider>()->GetBrindleUserID();
}

TEST_F(UserIdTest, AnInstallationKeepsItsIdUntilItsPreferenceIsRemoved) {
    Boot();
    const std::string first = UserId();
    EXPECT_THAT(first, testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
    Restart();
    EXPECT_EQ(UserId(), first);

    // With the stored id gone, the next start must make another one and store it, which the last
    // check confirms.
    Preferences::Delete(OfflineBrindleUserIDProvider::USER_ID_PLAYER_PREFS_KEY);
    Restart();
    EXPECT_NE(UserId(), first);
    EXPECT_EQ(UserId(), Preferences::GetString(OfflineBrindleUserIDProvider::USER_ID_PLAYER_PREFS_KEY));
}

TEST_F(UserIdTest, AnOfflineProviderWithoutItsVariableStillKeepsTheInstallationsIdAndAnswersEmpty) {
    // Replaces the platform services with a provider whose id variable is not set. The id is still
    // written to the preferences, but the service answers with an empty string and logs one error.
    AddContent("Services/AppPlatform", R"(components:
  - !AppPlatformCoreManager {}
  - !OfflineBrindleUserIDProvider {}
  - !EngagementTimeTracker
    EngagementTimeSecondsVariable: Saves/Analytics/SecondsInGame
    TrackingStartTimestampVariable: Saves/Analytics/TrackingStart)");
    Boot();
    EXPECT_FALSE(Strings::IsBlank(Preferences::GetString(OfflineBrindleUserIDProvider::USER_ID_PLAYER_PREFS_KEY)));
    EXPECT_EQ(UserId(), "");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("User id variable missing")));
}

}  // namespace
}  // namespace Entities
