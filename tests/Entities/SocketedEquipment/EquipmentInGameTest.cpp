/*
 * Boots the game, claims a bundle of five ring gems, sockets one and restarts, to see that the
 * socketing comes back from the save. A generated reward goes through the global claimer into the
 * save data, and from there a gem leads by its item type to the item that takes it. The gem is
 * recognised after the restart by its instance ID, not by reference.
 */
#include "Entities/GameTest.h"
#include "Entities/HeroSkins/HeroDefinition.h"
#include "Entities/HeroSkins/HeroSkinsManager.h"
#include "Entities/Rarities/RarityDefinition.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/EquipmentItemInstance.h"
#include "Entities/SocketedEquipment/GemMergeManager.h"
#include "Entities/SocketedEquipment/GemRewards.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Entities/SocketedEquipment/SocketedEquipmentSaveData.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"

namespace Entities {
namespace {

class EquipmentInGameTest : public GameTest {
public:
    static SocketedEquipmentManager& Equipment() { return *AGame::Service<SocketedEquipmentManager>(); }
};

TEST_F(EquipmentInGameTest, TheGameStartsWithItsHeroAndItemsAndKeepsAClaimedGemInItsSocket) {
    AddContent("Reward",
               "!BundleDefinition {Records: [!GemRewardPreset {Amount: 5, SpecificEquipmentItemType: "
               "Equipment/Definitions/Ring}]}");
    Boot();
    EXPECT_EQ(AGame::Service<HeroSkinsManager>()->CurrentHero()->UniqueID(), "Warden");
    EXPECT_EQ(Equipment().SaveData().GetAllEquipmentInstances().size(), 4u);

    const Ref<IRewardInstance> reward = Assets::Load<ARewardGenerator>("Reward")->GenerateReward(false);
    ASSERT_TRUE(reward);
    ASSERT_TRUE(AGame::Service<IGlobalRewardClaimer>()->TryClaimSilently(*reward).Success);
    ASSERT_EQ(Equipment().SaveData().AllGems().size(), 5u);
    Play().RunFrames();
    // The preset names no rarity, so the expected number of groups is worked out from the first
    // gem: one below sort index 3, none from 3 up.
    EXPECT_EQ(AGame::Service<GemMergeManager>()->MergeableGems().size(),
              Equipment().SaveData().AllGems().front()->Rarity()->SortIndex() < 3 ? 1u : 0u);

    // Only the ID leaves the block below. The gem and ring references end before Restart, and
    // everything is fetched anew after it.
    int id = 0;
    {
        GemInstance& gem = *Equipment().SaveData().AllGems().front();
        id = gem.InstanceID();
        GemCompatibilityState state;
        EquipmentItemInstance& ring = Equipment().GetEquipmentByType(gem.ItemType());
        ASSERT_TRUE(ring.TryEquipGem(gem, Equipment().ActiveEquipmentSet(), state));
        EXPECT_FALSE(ring.GetCurrentModifiers().empty());
    }

    Restart();
    const auto ringType = Assets::Load<EquipmentItemTypeDefinition>("Equipment/Definitions/Ring");
    const auto socketed = Equipment().GetEquipmentByType(ringType).GetEquippedGems(Equipment().ActiveEquipmentSet());
    ASSERT_EQ(socketed.size(), 1u);
    EXPECT_EQ(socketed[0]->InstanceID(), id);
    // Socketing takes no gem out of the list, so the socketed one still counts among the five.
    EXPECT_EQ(Equipment().SaveData().AllGems().size(), 5u);
}

}  // namespace
}  // namespace Entities
