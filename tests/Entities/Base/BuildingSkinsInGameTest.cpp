/*
 * Plays battles in the booted game and checks that what the base grants reaches them: hero power
 * raises tower damage, the wall's skin and talents set the base's health, and kills light the
 * bestiary's badge. Each test boots, then enters and leaves battles through the fixture's helpers,
 * which look the services up on each call. Skins, wall levels and talents are changed in the
 * middle of a battle, and a few frames are run before the totals that follow them are read. Two of
 * the tests end with a restart and read the saved state back.
 */
#include "Entities/Base/Bestiary/BestiaryManager.h"
#include "Entities/Base/MapBuildingManager.h"
#include "Entities/Base/Modules/UpgradingModule.h"
#include "Entities/Base/Skins/BuildingSkinManager.h"
#include "Entities/Base/Skins/BuildingSkinRewards.h"
#include "Entities/Base/Skins/MainBuildingSkinModule.h"
#include "Entities/Base/Skins/WallSkinModule.h"
#include "Entities/GameTest.h"
#include "Entities/Level/Attachments/AWeaponController.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/StageLevelContext.h"
#include "Entities/Level/States/LevelStateController.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Level/Units/PlayerController.h"
#include "Entities/Level/Units/UnitEvents.h"
#include "Entities/ModBehaviours/ModBehaviourManager.h"
#include "Entities/Skills/SkillScene.h"
#include "Entities/SocketedEquipment/EquipmentItemInstance.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Entities/SocketedEquipment/SocketedEquipmentSaveData.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"

namespace Entities {
namespace {

/// The base's skins and bestiary in the running game.
class BuildingSkinsInGameTest : public GameTest {
public:
    // Returns once the battle state is running. The assertion inside leaves this helper alone, not
    // the test that called it, so after a failure here the test still runs on.
    void StartBattle() {
        Level().StartLevel(
            New<StageLevelContext>(AGame::Service<WorldManager>()->GetCurrentStage(), StageDiffMode::Normal));
        ASSERT_TRUE(Play().RunUntil([] {
            // The condition is polled while the level loads, so the controller may still be null.
            // A level that rests in its initial state is pushed into battle.
            const auto states = Level().LevelStates();
            if (states && states->CurrentStateType() == LevelStateType::Initial)
                states->SetState(LevelStateType::Battle, true);
            // The state is read again after the push, so a switch that takes effect at once ends
            // the wait in the same pass.
            return states && states->CurrentStateType() == LevelStateType::Battle;
        }));
        Play().Wait(0.5);
    }
    // The wait after closing makes sure that what a test does next happens outside the battle.
    void LeaveBattle() {
        Level().CloseLevel();
        Play().WaitFor("Play");
    }

    static LevelManager& Level() { return *AGame::Service<LevelManager>(); }
    static SocketedEquipmentManager& Equipment() { return *AGame::Service<SocketedEquipmentManager>(); }
    static BuildingSkinManager& Skins() { return *AGame::Service<BuildingSkinManager>(); }
    static float HeroPower() { return Equipment().HeroPower().CurrentValue(); }
    // Each item is counted at the level it has now, so the tests can take HeroPower() less this
    // total as the share of the hall's skin.
    static float EquipmentPower() {
        return Equipment().GetHeroPowerTotal([](const EquipmentItemInstance& item) { return item.Level(); });
    }
    /// The first tower's damage over what it would be without any modifier.
    static float TowerDamageFactor() {
        // Needs a running battle with at least one tower: neither the grid nor the tower list is
        // checked before it is used.
        AWeaponController<>& weapon = *SkillScene::TryGetGrid()->CurrentTowers().front()->Weapon();
        // The ratio hides which tower stands first and how strong it is: a base of 200 raised to
        // 202.2 gives 1.011.
        return weapon.BaseDamage().CurrentValue() / weapon.BaseDamage().BaseValue();
    }
    static int Coins() {
        return AGame::Service<ICurrencyManager>()
            ->GetCurrencyPocket(Assets::Load<ABaseCurrencyDefinition>("Currencies/Coins"))
            ->Value();
    }
    // Usable only while a level runs, since the run instance and its player are dereferenced
    // unchecked.
    static PlayerController& Base() { return *Level().CurrentRunInstance()->Player(); }
    static Ref<ABaseSkinDefinition> Skin(const std::string& name) {
        return Assets::Load<ABaseSkinDefinition>("Base/Skins/" + name);
    }
    // Goes through the game's reward claimer instead of unlocking on the module, so the route from
    // a reward to the right module is covered too. A refused claim comes back as false.
    static bool Claim(const Ref<ABaseSkinDefinition>& skin) {
        const auto reward = New<BuildingSkinRewardInstance>(skin);
        return AGame::Service<IGlobalRewardClaimer>()->TryClaimSilently(*reward).Success;
    }
};

// Follows one number, hero power, through a skin change, an item's level-up and a restart, and
// compares the tower damage with it in both battles.
TEST_F(BuildingSkinsInGameTest, ABattlesTowerDamageFollowsHeroPowerWithTheHallsSkin) {
    Boot();
    MainBuildingSkinModule& hall = *Skins().TryGetModule<MainBuildingSkinModule>();
    ASSERT_EQ(hall.SelectedSkin(), Skin("LanternHall"));
    EXPECT_FALSE(hall.ShouldDisplayEquipNotification(Skin("LanternHall").Get())) << "the default skin counts as worn";
    EXPECT_FLOAT_EQ(HeroPower(), EquipmentPower() + 100) << "the lantern hall's hero power";

    // A hundredth of hero power, as a percentage, on every tower.
    StartBattle();
    const float before = HeroPower();
    // With 110 hero power, a hundredth is 1.1 percent, so the factor should be 1 + 110 / 10000 =
    // 1.011.
    EXPECT_NEAR(TowerDamageFactor(), 1 + before / 10000, 1e-5);

    // The ember hall arrives in the middle of the battle, and its 150 hero power takes the lantern hall's 100's place.
    ASSERT_TRUE(Claim(Skin("EmberHall")));
    EXPECT_TRUE(hall.ShouldDisplayEquipNotification(Skin("EmberHall").Get()));
    hall.SetSelectedSkin(Skin("EmberHall"));
    // The damage is brought up to date at the end of a frame, so reading it straight after the
    // selection could still show the old skin's bonus.
    Play().RunFrames(2);
    // 150 in place of 100 is a gain of 50. If the two skins added up, the gain would be 150.
    EXPECT_FLOAT_EQ(HeroPower(), before + 50);
    EXPECT_NEAR(TowerDamageFactor(), 1 + HeroPower() / 10000, 1e-5) << "the damage follows at the end of the frame";
    EXPECT_FALSE(hall.ShouldDisplayEquipNotification(Skin("EmberHall").Get()));

    // An item's level-up raises hero power, and the next battle fights with it.
    LeaveBattle();
    EquipmentItemInstance& item = *Equipment().SaveData().GetAllEquipmentInstances().front();
    // Setting a currency replaces its balance, so the player holds just the price in each currency
    // that the level-up asks for.
    for (const CurrencyAmount& price : Equipment().GetLevelUpPricing(item))
        AGame::Service<ICurrencyManager>()->SetCurrency(price);
    auto prices = Equipment().GetLevelUpPricing(item);
    ASSERT_TRUE(Equipment().TryLevelUp(item, prices));
    Play().RunFrames(2);
    const float raised = HeroPower();
    // The ember hall is still worn, so anything above before + 50 comes from the item.
    EXPECT_GT(raised, before + 50);
    // The bonus has to be picked up by a battle that starts after the change, not only by one that
    // is running when it happens.
    StartBattle();
    EXPECT_NEAR(TowerDamageFactor(), 1 + raised / 10000, 1e-5);
    LeaveBattle();

    // The selection and the unlock outlive a restart.
    Restart();
    // The module is fetched again, because the reference taken before the restart belongs to the
    // earlier run.
    EXPECT_EQ(Skins().TryGetModule<MainBuildingSkinModule>()->SelectedSkin(), Skin("EmberHall"));
    // The equipment total is computed anew and includes the raised item, so the remainder is the
    // ember hall's 150 alone.
    EXPECT_FLOAT_EQ(HeroPower(), EquipmentPower() + 150);
}

// Raises the wall and then one of its talents during a battle, and checks both the health that the
// talents' modifiers give and the list of behaviours that the battle runs for the wall.
TEST_F(BuildingSkinsInGameTest, TheWallsSkinAndLevelSetTheBasesHealthAndItsBehaviourTalentsJoinOnlyABattle) {
    Boot();
    WallSkinModule& wall = *Skins().TryGetModule<WallSkinModule>();
    ASSERT_EQ(wall.SelectedSkin(), Skin("StoneWall"));
    EXPECT_EQ(wall.BuildingLevel(), 1);
    // Collects ids in the module's own order. Later steps pick talents by index, so that order
    // matters to them as well.
    const auto activeTalents = [&] {
        std::vector<std::string> ids;
        for (const auto& talent : wall.GetActiveTalents()) ids.push_back(talent->UniqueID());
        return ids;
    };
    // Defiance belongs to this skin too, but it is not active before the wall reaches level 3.
    EXPECT_THAT(activeTalents(), testing::ElementsAre("Stonework"));

    StartBattle();
    // 500, the stone wall's 40 at wall level 1 and stonework's 25 at talent level 1.
    EXPECT_FLOAT_EQ(Base().MaxHealth().CurrentValue(), 565);

    // The wall rises to level 3 in the middle of the battle: defiance unlocks and runs at once.
    auto& upgrading = *AGame::Service<MapBuildingManager>()->Buildings()[1]->TryGetBuildingModule<UpgradingModule>();
    // The building was picked by its place in the list. This check ties it to the wall, so a
    // reordered list fails here and does not upgrade some other building.
    ASSERT_EQ(&upgrading, wall.AssociatedBuilding()->TryGetBuildingModule<UpgradingModule>());
    // Two rounds, from level 1 to 2 and from 2 to 3. The skip cost is read after the upgrade has
    // started, and the balance is set to just that amount.
    for (int level = 2; level <= 3; ++level) {
        ASSERT_TRUE(upgrading.TryStartUpgrade(false));
        AGame::Service<ICurrencyManager>()->SetCurrency(upgrading.CurrentSkipCost());
        ASSERT_TRUE(upgrading.TrySkipUpgrade());
        Play().RunFrames(1);
    }
    ASSERT_EQ(wall.BuildingLevel(), 3);
    Play().RunFrames(2);
    EXPECT_THAT(activeTalents(), testing::ElementsAre("Stonework", "Defiance"));
    // The wall's share has gone from 40 to 120 with its level, while stonework is still at talent
    // level 1 and gives the same 25: 645 in all.
    EXPECT_FLOAT_EQ(Base().MaxHealth().CurrentValue(), 500 + 120 + 25);
    // Of the two active talents, only defiance brings a behaviour; stonework works through
    // modifiers.
    ASSERT_EQ(wall.ActiveModBehaviours().size(), 1u);
    // Kept so that the behaviour running after the upgrade can be told apart from this one.
    const Ref<IModBehaviourInstance> first = wall.ActiveModBehaviours().front();

    // A talent raised mid-battle swaps the running behaviour; the wall asks for it once, whatever it swapped.
    AGame::Service<ICurrencyManager>()->SetCurrency(*wall.TryGetUpgradeCost(*wall.GetActiveTalents()[1]));
    // Index 1 is defiance, by the order checked above.
    ASSERT_TRUE(wall.TryUpgradeTalent(*wall.GetActiveTalents()[1]));
    EXPECT_EQ(wall.GetTalentLevel(*wall.GetActiveTalents()[1]), 2);
    EXPECT_NE(wall.ActiveModBehaviours().front(), first);
    auto& behaviours = *AGame::Service<ModBehaviourManager>();
    // Add and Remove report whether they changed anything, which lets the test probe the list: a
    // refused Add means that the wall's request moved over to the new behaviour.
    EXPECT_FALSE(behaviours.Add(wall.ActiveModBehaviours().front(), &wall)) << "the wall is listed already";
    EXPECT_TRUE(behaviours.Remove(wall.ActiveModBehaviours().front(), &wall));
    EXPECT_FALSE(behaviours.Remove(wall.ActiveModBehaviours().front(), &wall)) << "and only once";
    // Put back after the probing. Without it, the last check of this test would pass even if
    // leaving the battle withdrew nothing.
    behaviours.Add(wall.ActiveModBehaviours().front(), &wall);

    LeaveBattle();
    EXPECT_FALSE(behaviours.Remove(wall.ActiveModBehaviours().front(), &wall)) << "the battle's end handed it back";
}

// Counts each change of the badge, not only its state, so a badge that flickers or announces the
// same state twice is caught as well.
TEST_F(BuildingSkinsInGameTest, KillsInABattleLightTheBestiarysBadgeAndATierPaysOnce) {
    Boot();
    auto& bestiary = *AGame::Service<BestiaryManager>();
    const auto& map = *AGame::Service<MapBuildingManager>();
    const Ref<BuildingDefinition> building = map.Buildings().back();
    // The building is taken from the end of the list, so its id is checked before anything relies
    // on it.
    ASSERT_EQ(building->UniqueID(), "Bestiary");
    auto& module = *building->TryGetBuildingModule<BestiaryModule>();
    EXPECT_FALSE(module.IsNotificationEnabled());
    int changes = 0;
    // Stands as the owner of the listener, since the test itself is no Object.
    const auto counter = New<Object>();
    module.NotificationStateChanged.AddListener(counter, [&] { ++changes; });

    // The first stage's creatures are listed first.
    const Ref<EnemyDefinition> enemy = bestiary.SortedEnemies().front();
    const BestiaryGroupConfig* group = bestiary.GetEnemyGroup(*enemy);
    ASSERT_TRUE(group);
    // Tier indexes start at 0, so this is the number of kills that the first reward takes.
    const int needed = group->GetTotalKillsRequiredForReward(0);
    StartBattle();
    // The deaths are announced on the global event bus and no creature has to be fought, which
    // makes the count exact. It stops one short of the tier.
    for (int kill = 0; kill < needed - 1; ++kill) AGame::GlobalEventAggregator().Trigger(EventEnemyDied{enemy});
    Play().RunFrames(2);
    EXPECT_EQ(changes, 0) << "one kill short";
    AGame::GlobalEventAggregator().Trigger(EventEnemyDied{enemy});
    Play().RunFrames(2);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(module.IsNotificationEnabled());
    LeaveBattle();

    const int before = Coins();
    // Claimed after the battle, so that the coins compared here are not mixed with what a battle
    // may pay.
    bestiary.TryClaimReward(enemy, nullptr);
    Play().RunFrames(2);
    // This is a count of claimed tiers, so 1 means that tier 0 has been paid.
    EXPECT_EQ(bestiary.GetClaimedTiers(*enemy), 1);
    EXPECT_GT(Coins(), before);
    const int paid = Coins();
    EXPECT_FALSE(module.IsNotificationEnabled());
    // One change when the tier was reached and one when it was claimed.
    EXPECT_EQ(changes, 2);

    bestiary.TryClaimReward(enemy, nullptr);
    EXPECT_EQ(Coins(), paid) << "the next tier needs more kills";
    EXPECT_EQ(bestiary.GetClaimedTiers(*enemy), 1);
    // The claim refused just above must pass quietly: too few kills are no error.
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());

    Restart();
    // Claiming does not spend kills, so the saved total is still the full threshold.
    EXPECT_EQ(AGame::Service<BestiaryManager>()->GetTotalKills(*enemy), needed);
    EXPECT_EQ(AGame::Service<BestiaryManager>()->GetClaimedTiers(*enemy), 1);
}

}  // namespace
}  // namespace Entities
