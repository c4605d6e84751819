#include "App/Playtest/GameState.h"
#include "Entities/Rarities/RarityDefinition.h"
#include "Entities/Rewards/RewardTest.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/EquipmentItemInstance.h"
#include "Entities/SocketedEquipment/GemRewards.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Entities/SocketedEquipment/SocketedEquipmentSaveData.h"

namespace Entities {
namespace {

using App::GameState::Shows;

// Five more bonuses for the blade, so that its six sockets can be full of different ones.
constexpr const char* MORE_BONUSES = R"(assets:
  B1: !GemBonusDefinition {SupportedEquipmentItemTypes: [Equipment/Definitions/Blade]}
  B2: !GemBonusDefinition {SupportedEquipmentItemTypes: [Equipment/Definitions/Blade]}
  B3: !GemBonusDefinition {SupportedEquipmentItemTypes: [Equipment/Definitions/Blade]}
  B4: !GemBonusDefinition {SupportedEquipmentItemTypes: [Equipment/Definitions/Blade]}
  B5: !GemBonusDefinition {SupportedEquipmentItemTypes: [Equipment/Definitions/Blade]}
)";

class EquipmentWindowsTest : public RewardTest {
public:
    EquipmentWindowsTest() { AddContent("Equipment/More", MORE_BONUSES); }

    static SocketedEquipmentManager& Equipment() { return *AGame::Service<SocketedEquipmentManager>(); }
    static EquipmentItemInstance& Blade() {
        return Equipment().GetEquipmentByType(Assets::Load<EquipmentItemTypeDefinition>("Equipment/Definitions/Blade"));
    }
    static GemInstance& Own(const std::string& bonus) {
        const auto reward =
            New<GemRewardInstance>(Assets::Load<GemBonusDefinition>(bonus),
                                   Assets::Load<EquipmentItemTypeDefinition>("Equipment/Definitions/Blade"),
                                   Assets::Load<RarityDefinition>("Rarities/Common"));
        EXPECT_TRUE(Claimer().TryClaimSilently(*reward).Success);
        return *Equipment().SaveData().AllGems().back();
    }
    static size_t Socketed() { return Blade().GetEquippedGems(Equipment().ActiveEquipmentSet()).size(); }
    void OpenDetails(GemInstance* gem) {
        Equipment().OpenSlotDetailsWindow(Blade(), gem);
        Play().WaitFor("LevelUp/Button", 5);
    }
};

TEST_F(EquipmentWindowsTest, ReplaceModeEndsOnCancelAndNeverOutlivesTheOpeningThatStartedIt) {
    Boot();
    for (const char* bonus : {"Equipment/Definitions/Keen", "Equipment/Definitions/Swift", "Equipment/More/B1",
                              "Equipment/More/B2", "Equipment/More/B3", "Equipment/More/B4"}) {
        GemCompatibilityState state;
        ASSERT_TRUE(Blade().TryEquipGem(Own(bonus), Equipment().ActiveEquipmentSet(), state));
    }
    GemInstance& seventh = Own("Equipment/More/B5");
    ASSERT_EQ(Socketed(), 6u);

    OpenDetails(&seventh);
    Press("Equip");
    ASSERT_TRUE(Shows("Cancel")) << "full sockets and a new bonus: choose a glowstone to swap out";
    EXPECT_FALSE(Shows("Equip"));
    Press("Cancel");
    Play().Wait(0.2);
    EXPECT_FALSE(Shows("Cancel"));
    EXPECT_TRUE(Shows("Equip"));

    Press("Equip");
    ASSERT_TRUE(Shows("Cancel"));
    Press("Close");
    Play().Wait(1);
    OpenDetails(nullptr);
    EXPECT_FALSE(Shows("Cancel")) << "a new opening starts out of replace mode";
    Press("Socket1");
    Play().Wait(0.2);
    EXPECT_EQ(Socketed(), 6u) << "the tap chose the socketed glowstone, and swapped in nothing";
    EXPECT_FALSE(Holds(Blade().GetEquippedGems(Equipment().ActiveEquipmentSet()), Ref<GemInstance>(&seventh)));

    // Once more, to the end: a swap takes the tapped glowstone out and puts the pending one in.
    Press("Close");
    Play().Wait(1);
    OpenDetails(&seventh);
    Press("Equip");
    const Ref<GemInstance> first = Blade().GetEquippedGems(Equipment().ActiveEquipmentSet()).front();
    Press("Socket1");
    Play().Wait(0.2);
    EXPECT_EQ(Socketed(), 6u);
    EXPECT_TRUE(Holds(Blade().GetEquippedGems(Equipment().ActiveEquipmentSet()), Ref<GemInstance>(&seventh)));
    EXPECT_FALSE(Holds(Blade().GetEquippedGems(Equipment().ActiveEquipmentSet()), first));
    EXPECT_FALSE(Shows("Cancel"));
}

}  // namespace
}  // namespace Entities
