/*
 * Checks how tower upgrades are priced and paid for, how equipped slots and tower records are
 * saved, and what the playtest state reports about upgrade prices. The pricing tests parse small
 * definitions from text and look only at the sums. The loadout tests share a fixture that boots a
 * game, change towers through LoadoutManager, a reward claimer or the towers' own setters, and
 * read the result back from towers, badge, JSON, event log or playtest field. Towers and currency
 * are shared state within a test, so order matters: a price is granted before an upgrade, and
 * later checks build on what that upgrade left.
 */
#include "App/Playtest/GameState.h"
#include "Entities/GameTest.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Level/Towers/Definitions/RedadCategoryDefinition.h"
#include "Entities/Loadout/LoadoutEvents.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Entities/Loadout/LoadoutSaveData.h"
#include "Entities/Loadout/RedadMaterialRewardInstance.h"
#include "Entities/Loadout/RedadUpgradePricingDefinition.h"
#include "Entities/LoggedEvent.h"
#include "Entities/Talents/TalentManager.h"
#include "Entities/WorldProgress/ScalingDefinitions.h"
#include "Korrin/Core/Events/EventAggregator.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Support/EngineTest.h"

namespace Entities {
namespace {

class LoadoutTest : public GameTest {
public:
    // GoogleTest builds a new fixture object for each test, so booting here gives every
    // LoadoutTest a running game before its first line.
    LoadoutTest() { Boot(); }

    static LoadoutManager& Loadout() { return *AGame::Service<LoadoutManager>(); }
    static ARedadDefinition<>& Tower(const std::string& name) {
        return *Assets::Load<ARedadDefinition<>>("Towers/" + name);
    }
    // The support category is reached through Mortar, which belongs to it. An empty slot and an
    // index past the last slot both give an empty string, so callers compare ids without a null
    // check.
    static std::string InSupportSlot(int index) {
        const auto tower = Loadout().GetRedadInCategory(*Tower("Mortar").Category(), index);
        return tower ? tower->UniqueID() : "";
    }
    static int Badge() {
        return Assets::Load<GlobalNotificationHolder>("Badges/TowerUpgrades")->OwnNotificationsCount();
    }

    // Sets the stock and the coins to exact values instead of adding to them, so whatever was held
    // before is lost. With materialsShort at 0 one upgrade uses up both; at 1 the coins suffice
    // and only the materials fall short. The price follows the tower's current level, so call this
    // again after each upgrade.
    static void GiveThePriceOf(ARedadDefinition<>& tower, int materialsShort = 0) {
        const auto [price, materials] = tower.GetNextUpgradePrice();
        tower.SetMaterialCount(materials.Value() - materialsShort);
        AGame::Service<ICurrencyManager>()->SetCurrency(price);
    }
};

using MaterialPriceTest = EngineTest;

TEST_F(MaterialPriceTest, AMaterialPriceSumsTheIncrementsInForceFromLevelOneInTheAuthoredOrder) {
    const auto pricing = [this](const std::string& levels) {
        return LoadText<RedadUpgradePricingDefinition>("!RedadUpgradePricingDefinition\nMaterialLevelData: " + levels);
    };
    const auto ascending = pricing("[{Level: 1, Increment: 10}, {Level: 5, Increment: 20}]");
    // Levels 1 to 4 add 10 each and later levels add 20, so level 4 costs 40, level 5 costs 60 and
    // level 7 costs 40 + 3 * 20 = 100. Level 0 has nothing to count.
    const int expected[] = {0, 10, 20, 30, 40, 60, 80, 100};
    for (int level = 0; level <= 7; ++level) EXPECT_EQ(ascending->GetMaterialPrice(level), expected[level]) << level;
    EXPECT_EQ(pricing("[]")->GetMaterialPrice(7), 0);
    // The first entry's own level is not read: the materials count from level 1 even where the coins count from 0.
    EXPECT_EQ(pricing("[{Level: 0, Increment: 10}, {Level: 5, Increment: 20}]")->GetMaterialPrice(4), 40);
    // The only entry starts at 3, yet its increment already counts for levels 1 and 2: 2 * 10 =
    // 20.
    EXPECT_EQ(pricing("[{Level: 3, Increment: 10}]")->GetMaterialPrice(2), 20);
    // Out of order, nothing is sorted: the first range ends before it begins, and the second takes every level.
    EXPECT_EQ(pricing("[{Level: 5, Increment: 20}, {Level: 1, Increment: 10}]")->GetMaterialPrice(7), 70);
}

TEST_F(MaterialPriceTest, AScaledValueSortsItsLevelsAndStopsAtTheFirstRangeWithNothingToCount) {
    const auto scaling = [this](const std::string& levels) {
        return LoadText<ScalingValueDefinition>("!ScalingValueDefinition\nLevelData: " + levels);
    };
    const auto rising = scaling("[{Level: 1, Increment: 2}, {Level: 5, Increment: 3}]");
    // Level 5 is 4 * 2 + 3 = 11 and level 7 is 8 + 3 * 3 = 17. These are whole numbers that a
    // float holds exactly, so EXPECT_EQ is enough.
    for (const auto [level, value] : {std::pair{0, 0.f}, {1, 2.f}, {4, 8.f}, {5, 11.f}, {7, 17.f}})
        EXPECT_EQ(rising->GetValue(level), value) << level;
    // Reversed entries still give 17, unlike the material price, where the authored order changes
    // the sum.
    EXPECT_EQ(scaling("[{Level: 5, Increment: 3}, {Level: 1, Increment: 2}]")->GetValue(7), 17);
    // A level below 1 starts the count there.
    EXPECT_EQ(scaling("[{Level: -1, Increment: 2}]")->GetValue(1), 6);
    // A second entry at the same level leaves the one after it no level of its own: the walk ends there.
    EXPECT_EQ(scaling("[{Level: 1, Increment: 2}, {Level: 5, Increment: 3}, {Level: 5, Increment: 4}]")->GetValue(7),
              8);
}

TEST_F(LoadoutTest, SlotsFillThemselvesAndAnEquippedTowerChangesPlaces) {
    EXPECT_EQ(InSupportSlot(0), "Sparkbow");
    EXPECT_EQ(InSupportSlot(1), "Mortar");
    // Mortar already sits in slot 1, so placing it in slot 0 sends Sparkbow to slot 1 instead of
    // listing Mortar twice. There is no slot 99, and that second call must leave the swap as it
    // was, also across the restart.
    Loadout().SetRedadEquipped(0, Tower("Mortar"));
    Loadout().SetRedadEquipped(99, Tower("Mortar"));
    Restart();
    EXPECT_EQ(InSupportSlot(0), "Mortar");
    EXPECT_EQ(InSupportSlot(1), "Sparkbow");
    EXPECT_EQ(InSupportSlot(99), "");
}

TEST_F(LoadoutTest, TheRosterIsSavedByIdsAndAShortSlotListReadsBackGrownWithEmptySlots) {
    JsonSerializer& json = JsonDataStorageUtils::GetJsonSerializer();
    const Json written = json.ToJson(Ref<LoadoutSaveData>(&Loadout().SaveData()));
    const Json& lantern = written["Towers"][Tower("Lantern").SaveID()];
    EXPECT_EQ(lantern["MaterialCount"].AsInt(), 0);
    EXPECT_EQ(lantern["CurrentLevel"].AsInt(), 1);
    EXPECT_EQ(lantern["MaxSeenStage"].AsInt(), 0);
    EXPECT_FALSE(lantern["IsNew"].AsBool());
    const RedadCategoryDefinition& support = *Tower("Mortar").Category();
    const std::vector<Json>& slots = written["EquippedRedadCategories"][support.UniqueID()].Items();
    ASSERT_EQ(slots.size(), 4u);

    // The stored list has two entries, an empty id and the id of slot 0's tower, while the
    // category has four slots. Positions must survive the reading: entry 0 stays null, entry 1 is
    // Sparkbow, and the slots past the stored end are null. The doubled braces are literal braces
    // to fmt.
    const auto stored = New<LoadoutSaveData>();
    json.Populate(Json::Parse(fmt::format(R"({{"EquippedRedadCategories": {{"{}": ["", {}]}}}})", support.UniqueID(),
                                          slots[0].Dump())),
                  *stored);
    const LoadoutSaveData::Towers read = stored->GetEquippedRedadSlotsInCategory(support);
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0], nullptr);
    EXPECT_EQ(read[1], &Tower("Sparkbow"));
    EXPECT_EQ(read[3], nullptr);
}

TEST_F(LoadoutTest, AnUpgradeTakesBothPricesOrNeither) {
    // Read before the upgrade, because afterwards the tower quotes the price of the level that
    // follows.
    const CurrencyAmount price = Tower("Lantern").GetNextUpgradePrice().Price;
    GiveThePriceOf(Tower("Lantern"), 1);
    Loadout().UpgradeRedad(Tower("Lantern"));
    EXPECT_EQ(Tower("Lantern").CurrentLoadoutLevel(), 1);
    EXPECT_EQ(Badge(), 0);

    // The claimed reward brings the one missing material, and that alone lights the badge. The
    // coins are still those granted above, so the upgrade below also proves that the refused one
    // took none.
    const auto missing = New<RedadMaterialRewardInstance>(&Tower("Lantern"), 1);
    EXPECT_TRUE(New<RedadMaterialRewardClaimer>()->TryClaim(*missing));
    EXPECT_EQ(Badge(), 1);
    Loadout().UpgradeRedad(Tower("Lantern"));
    EXPECT_EQ(Tower("Lantern").CurrentLoadoutLevel(), 2);
    EXPECT_EQ(Tower("Lantern").MaterialCount(), 0);
    // Not even one unit of the same currency is left, so the whole price was taken.
    EXPECT_FALSE(AGame::Service<ICurrencyManager>()->HasEnoughCurrency(price.CopyWithValue(1)));
    EXPECT_EQ(Badge(), 0);
    EXPECT_THAT(LoggedEvent(Play(), "loadout_redad_upgraded"), testing::HasSubstr(R"("redad_id":"Lantern","level":2)"));
}

// A material reward pays its tower once, is alike another only with the same tower and count, and copies unclaimed.
TEST_F(LoadoutTest, AMaterialRewardPaysOnceAndIsAlikeOnlyInTowerAndCount) {
    ARedadDefinition<>& lantern = Tower("Lantern");
    lantern.SetMaterialCount(2);
    const auto reward = New<RedadMaterialRewardInstance>(&lantern, 5);
    const auto claimer = New<RedadMaterialRewardClaimer>();
    EXPECT_TRUE(claimer->TryClaim(*reward));
    EXPECT_FALSE(claimer->TryClaim(*reward)) << "already claimed";
    EXPECT_EQ(lantern.MaterialCount(), 7);
    EXPECT_TRUE(reward->IsClaimed());

    // RewardEquals ignores the claimed state: the original is claimed and the copy is not, yet
    // they are alike.
    const Ref<RedadMaterialRewardInstance> copy = Cast<RedadMaterialRewardInstance>(reward->GetCopy());
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->IsClaimed());
    EXPECT_TRUE(copy->RewardEquals(*reward));
    EXPECT_FALSE(New<RedadMaterialRewardInstance>(&lantern, 4)->RewardEquals(*reward));
    EXPECT_FALSE(New<RedadMaterialRewardInstance>(&Tower("Mortar"), 5)->RewardEquals(*reward));
    EXPECT_FALSE(New<EmptyRewardInstance>()->RewardEquals(*reward));

    std::vector<AnalyticsRewardData> data;
    reward->PopulateAnalyticsRewardData(data);
    New<RedadMaterialRewardInstance>(Ref<ARedadDefinition<>>(), 3)->PopulateAnalyticsRewardData(data);
    ASSERT_EQ(data.size(), 1u) << "a reward without a tower reports nothing";
    EXPECT_EQ(data[0].AnalyticsId, lantern.GetAnalyticsID().ToString());
    EXPECT_EQ(data[0].Amount, 5);
}

TEST_F(LoadoutTest, EveryPerkIsAnnouncedOnceOnTheWayToTheLastLevelWhichIsKept) {
    struct Listener : Object {
        void OnPerk(const EventLoadoutPerkUnlocked&) { ++Perks; }
        size_t Perks = 0;
    };
    const int last = Tower("Lantern").MaxLoadoutLevel();
    {
        const auto listener = New<Listener>();
        AGame::GlobalEventAggregator().Register(listener.Get(), &Listener::OnPerk);
        // The tower starts at level 1, so last - 1 purchases reach the last level and the other
        // three attempts find nothing to buy. Those must neither raise the level nor announce a
        // perk again. The price is granted in every round because each purchase uses it up.
        for (int attempt = 0; attempt < last + 2; ++attempt) {
            GiveThePriceOf(Tower("Lantern"));
            Loadout().UpgradeRedad(Tower("Lantern"));
        }
        EXPECT_EQ(listener->Perks, Tower("Lantern").LoadoutLevelOverrides().size());
    }
    Restart();
    EXPECT_EQ(Tower("Lantern").CurrentLoadoutLevel(), last);
    EXPECT_GT(Tower("Lantern").MaterialCount(), 0) << "nothing is taken at the last level";
    EXPECT_EQ(Badge(), 0);
}

// What the balance measure weighs the coins against: the next talent, and each unlocked tower below its last level with
// its next level's price and whether those cards are held.
TEST_F(LoadoutTest, TheUpgradePricesNameTheNextTalentAndEachUnlockedTowersNextLevel) {
    // A lambda, so that each check asks for the field anew and sees the state left by the step
    // before it.
    const auto prices = [] { return App::GameState::Field("upgradePrices"); };
    const auto coins = [](const Json& price) { return price["Coins"].AsInt(); };
    auto& talents = *AGame::Service<TalentManager>();
    EXPECT_EQ(coins(prices()["talent"]), talents.GetCurrentPrice().Value());
    talents.UpgradeTalents();
    EXPECT_EQ(coins(prices()["talent"]), talents.GetCurrentPrice().Value()) << "the price that follows";

    // Comparing vectors also compares order, so the field has to follow UnlockedTowers. Every
    // unlocked tower is listed at this point because none has reached its last level.
    std::vector<std::string> unlocked, listed;
    for (const auto& tower : LoadoutManager::UnlockedTowers()) unlocked.push_back(tower->UniqueID());
    const Json towers = prices()["towers"];
    for (const auto& member : towers.Members()) listed.push_back(member.Name);
    EXPECT_EQ(listed, unlocked);
    EXPECT_LT(unlocked.size(), LoadoutManager::AllTowers().size()) << "a locked tower is not for sale";

    const int price = static_cast<int>(Tower("Lantern").GetNextUpgradePrice().Price.Value());
    EXPECT_EQ(coins(prices()["towers"]["Lantern"]["price"]), price);
    // One short comes first and the exact price last, since the upgrade after the loop spends what
    // the final round leaves.
    for (const int missing : {1, 0}) {
        GiveThePriceOf(Tower("Lantern"), missing);
        EXPECT_EQ(prices()["towers"]["Lantern"]["cards"].AsBool(), missing == 0) << missing << " cards short";
    }
    Loadout().UpgradeRedad(Tower("Lantern"));
    EXPECT_GT(coins(prices()["towers"]["Lantern"]["price"]), price) << "the next level costs more";
    EXPECT_FALSE(prices()["towers"]["Lantern"]["cards"].AsBool()) << "its cards were spent";

    // Setting levels directly skips the purchases. A tower at its last level drops out of the
    // list, whereas the talent entry stays and turns null once every talent is at its maximum.
    Tower("Lantern").SetCurrentLoadoutLevel(Tower("Lantern").MaxLoadoutLevel());
    EXPECT_FALSE(prices()["towers"].Find("Lantern")) << "nothing is left to buy at the last level";
    for (const auto& talent : talents.AllTalents()) talent->SetCurrentLevel(talent->MaxLevel());
    EXPECT_TRUE(prices()["talent"].IsNull());
}

}  // namespace
}  // namespace Entities
