/*
 * Boots the game and checks that the in-game adverts loader is running, that its pause and resume
 * callbacks can be called in turn, and that looking up each placement gives the key of its own
 * entry.
 */
#include "Entities/GameTest.h"
#include "Korrin/Adverts/InGameAds/InGameAds.h"

namespace Entities {
namespace {

using InGameAdsTest = GameTest;

TEST_F(InGameAdsTest, TheGameStartsTheLoaderAndKnowsAKeyForEachPlacement) {
    Boot();
    const auto loader = AGame::TryGetService<InGameAdsManagerLoader>();
    ASSERT_TRUE(loader);
    loader->CallbackPauseGame();
    loader->CallbackResumeGame();
    const auto& keys = *InGameAdsGlobalData::Instance()->PlacementsDictionary();
    // With no entries the loop below would pass without checking anything.
    ASSERT_FALSE(keys.Entries().empty());
    for (const auto& entry : keys.Entries()) {
        EXPECT_EQ(keys.TryGetPlacementKey(entry->Placement().Get()), entry->PlacementKey());
        EXPECT_FALSE(entry->PlacementKey().empty()) << entry->Placement()->UniqueID();
    }
}

}  // namespace
}  // namespace Entities
