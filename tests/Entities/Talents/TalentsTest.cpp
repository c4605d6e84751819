/*
 * Buys talents through the talent service and checks which talent rises, what is logged, what is
 * saved and which battle stat moves. Two helpers look up the service and the talent definitions
 * afresh on each call, and levels are read and set on those definitions, so tests share one set of
 * levels between the service, the screen and the save. A boot has to come before any lookup, and
 * content that replaces the service has to be added before that boot.
 */
#include "App/Playtest/GameState.h"
#include "Entities/Level/Towers/TowerTest.h"
#include "Entities/LoggedEvent.h"
#include "Entities/Profile/LocalProfileManager.h"
#include "Entities/Rewards/RewardTest.h"
#include "Entities/Talents/TalentManager.h"
#include "Entities/Talents/TalentsSaveData.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Entities {
namespace {

TalentManager& Talents() {
    return *AGame::Service<TalentManager>();
}

TalentDefinition& Talent(const std::string& name) {
    return *Assets::Load<TalentDefinition>("Talents/Definitions/" + name);
}

class TalentsTest : public RewardTest {
public:
    void OpenTalents() {
        // The level-up is marked claimed at the same level the profile is set to, and both happen
        // before the press, so that the screen opens on a settled profile.
        Boot();
        LocalProfileManager::Find()->Data().SetProfileLevel(2);
        LocalProfileManager::Find()->SetLvlUpClaimed(2);
        Press("Talents");
        Play().WaitFor("Kindle");
    }
    static bool HasBadge() {
        return Assets::Load<GlobalNotificationHolder>("Badges/Talents")->OwnNotificationEnabled();
    }
};

TEST_F(TalentsTest, PurchasesFollowTheFixedOrderAndThenFillEveryTalentEvenly) {
    Boot();
    // The returned talent is compared by address with the loaded definition, so both lookups must
    // yield the same object.
    for (const char* name : {"Might", "Masonry", "Precision"}) EXPECT_EQ(Talents().UpgradeTalents(), &Talent(name));
    EXPECT_EQ(Talents().GetCurrentPrice().Value(), 190);
    // The total counts levels over all talents: Might, Masonry and Precision at one level each
    // give 3.
    EXPECT_THAT(LoggedEvent(Play(), "talent_upgraded"),
                testing::HasSubstr(R"("talent_id":"Precision","talent_level":1,"talent_total_level":3)"));

    while (Talents().AnyUpgradableTalents()) {
        // Read before the purchase, because the purchase itself may raise the lowest level.
        const int lowest = *Talents().MinLevel();
        const Ref<TalentDefinition> raised = Talents().UpgradeTalents();
        ASSERT_LE(raised->CurrentLevel(), raised->MaxLevel());
        // A talent three levels above the lowest has no weight, so with the lowest at 2 a talent
        // at 4 may still rise to 5, but one at 5 may not rise to 6. The limit is not checked later
        // on: a talent at its top can hold the lowest level down, and the draw then falls to the
        // first in the list however far ahead it is.
        if (lowest < 5) ASSERT_LE(raised->CurrentLevel(), lowest + 3);
    }
    EXPECT_FALSE(Talents().UpgradeTalents());
    // Exactly one error is expected, the one from the purchase just above, so the whole loop must
    // have run without any.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("No talent for upgrade selected!")));
}

TEST_F(TalentsTest, TheRollFavoursTheLaggardsAndFallsToTheFirstWhenNoneHasWeight) {
    Boot();
    // Equal base weights, one to four levels above the lowest.
    const std::vector<std::pair<const char*, int>> levels = {
        {"Might", 2}, {"Masonry", 3}, {"Haste", 4}, {"Tailwind", 5}};
    // Levels are set directly, without purchases, so the draw has no part in this half of the
    // test.
    for (const auto& [name, level] : levels) Talent(name).SetCurrentLevel(level);
    const float weight = Talent("Might").RollWeight();
    EXPECT_FLOAT_EQ(Talent("Might").CalculateRollWeight(2), weight);
    // Called with 2, the weight is full at level 2, about two thirds at 3, one third at 4 and
    // nothing at 5. The tolerance scales with the weight: for a weight of 100, anything from 66.46
    // to 66.66 passes here.
    EXPECT_NEAR(Talent("Masonry").CalculateRollWeight(2), 0.6656f * weight, 1e-3f * weight);
    EXPECT_NEAR(Talent("Haste").CalculateRollWeight(2), 0.3311f * weight, 1e-3f * weight);
    EXPECT_EQ(Talent("Tailwind").CalculateRollWeight(2), 0);

    // Every talent at its top but two, which are three levels above the lowest top: neither has any weight left,
    // so the first of them in the list is raised, every time.
    for (const auto& talent : Talents().AllTalents()) talent->SetCurrentLevel(talent->MaxLevel());
    // With every talent at its top, the lowest level is the lowest top. Raising these two above it
    // leaves it unchanged as long as another talent stands there.
    Talent("Might").SetCurrentLevel(*Talents().MinLevel() + 3);
    Talent("Masonry").SetCurrentLevel(*Talents().MinLevel() + 3);
    // Were Masonry at its top, Might would be the only candidate and the order in the list would
    // not be tested.
    ASSERT_FALSE(Talent("Masonry").IsMaxLevel());
    // Repeated because a single draw could give Might by luck.
    for (int draw = 0; draw < 5; ++draw) EXPECT_EQ(Talents().GetTalentForUpgrade(), &Talent("Might"));
}

TEST_F(TalentsTest, AServiceAuthoredWithoutItsAnalyticsModuleStillReportsItsPurchases) {
    // Only Might is active, so the purchase has one possible result and the total level equals
    // Might's own. The content must be in place before the boot that brings the service up.
    AddContent("Services/Talents", R"(components:
  - !TalentManager
    SaveData: Saves/Progress/Talents
    PricingDefinition: Talents/Pricing
    TalentRarityVisualConfig: Talents/Rarities/Looks
    ActiveTalents: [Talents/Definitions/Might]
)");
    Boot();
    EXPECT_EQ(Talents().UpgradeTalents(), &Talent("Might"));
    EXPECT_THAT(LoggedEvent(Play(), "talent_upgraded"),
                testing::HasSubstr(R"("talent_id":"Might","talent_level":1,"talent_total_level":1)"));
}

// Each talent helps, so each card reads as a gain: a shorter reload, slower, frailer or weaker creatures too,
// which are cuts.
TEST_F(TalentsTest, EveryTalentReadsAsAGain) {
    Boot();
    while (Talents().AnyUpgradableTalents() && *Talents().MinLevel() < 2) Talents().UpgradeTalents();
    for (const char* name : {"Might", "Haste", "Mire", "Veil", "FirstLight", "Warding"}) {
        const std::vector<std::string> values = Talent(name).GetModifiersFormated();
        // Stops the test here, as the next check reads the first element.
        ASSERT_EQ(values.size(), 1u) << name;
        // The expression has to match the whole text, so a value such as "-4%" fails.
        EXPECT_THAT(values[0], testing::MatchesRegex("\\+[0-9]+%")) << name;
    }
    // Haste gives 2 percent per level, so at level 3 it reads "+6%".
    EXPECT_EQ(Talent("Haste").GetModifiersFormated(),
              std::vector<std::string>{fmt::format("+{}%", 2 * Talent("Haste").CurrentLevel())});
}

TEST_F(TalentsTest, ATalentRisesWhenItIsPaidForThoughThePlayerLeavesAtOnce) {
    OpenTalents();
    EXPECT_TRUE(HasBadge());
    Press("Kindle");
    EXPECT_FALSE(HasBadge());
    EXPECT_FALSE(App::GameState::Shows("Kindle"));
    EXPECT_THAT(LoggedEvent(Play(), "talent_upgraded"),
                testing::HasSubstr(R"("talent_id":"Might","talent_level":1,"talent_total_level":1)"));
    Restart();
    // Read after the restart, so the level and the spent coins must both have reached the save,
    // though nothing waited after the press.
    EXPECT_EQ(Talent("Might").CurrentLevel(), 1);
    EXPECT_EQ(Balance("Coins"), 0);
}

TEST_F(TalentsTest, TheLastPurchaseTakesTheButtonAway) {
    OpenTalents();
    for (const auto& talent : Talents().AllTalents()) talent->SetCurrentLevel(talent->MaxLevel());
    // Veil is left one level short while the others are at their tops, so the last purchase can
    // only go to it.
    Talent("Veil").SetCurrentLevel(7);
    Press("Kindle");
    Play().WaitForText("mastered");
    EXPECT_TRUE(Talent("Veil").IsMaxLevel());
    EXPECT_FALSE(App::GameState::Shows("Kindle"));
}

// Saved as {"Talents": {id: {"Lv": level}}}; the level of a talent that has left the game stays in the save.
TEST_F(TalentsTest, TheSaveNamesEachTalentsLevelByIdAndKeepsThoseOfTalentsNoLongerInPlay) {
    Boot();
    const auto saved = [] {
        // Loaded again on each call, so the call after the restart reads the data as it is then.
        const auto variable = Assets::Load<TalentsSaveDataVariable>("Saves/Progress/Talents");
        return JsonDataStorageUtils::GetJsonSerializer().ToJson(variable->Data());
    };
    // Kept in a variable because the pointers taken below lead into it.
    const Json first = saved();
    const Json* talents = first.Find("Talents");
    ASSERT_TRUE(talents);
    EXPECT_EQ(talents->Members().size(), Talents().AllTalents().size());
    for (const auto& talent : Talents().AllTalents()) {
        const Json* node = talents->Find(talent->SaveID());
        ASSERT_TRUE(node && node->Find("Lv")) << talent->SaveID();
        EXPECT_EQ(node->Find("Lv")->AsInt(), 0);
    }

    Talent("Might").Upgrade();
    // No talent has this id, so the entry stands for one that has left the game.
    Assets::Load<TalentsSaveDataVariable>("Saves/Progress/Talents")
        ->Data()
        .GetOrCreateTalentData("Retired")
        .SetLevel(4);
    Restart();
    EXPECT_EQ(Talent("Might").CurrentLevel(), 1);
    // Only Might counts; if the retired entry's 4 levels were added, this would be 5.
    EXPECT_EQ(Talents().TotalLevel(), 1);
    const Json written = saved();
    EXPECT_EQ(written.Find("Talents")->Find(Talent("Might").SaveID())->Find("Lv")->AsInt(), 1);
    ASSERT_TRUE(written.Find("Talents")->Find("Retired"));
    EXPECT_EQ(written.Find("Talents")->Find("Retired")->Find("Lv")->AsInt(), 4);
}

using TalentsInBattleTest = TowerTest;

// Raises every talent once for each stat and collects those whose raise changed its value.
TEST_F(TalentsInBattleTest, EveryTalentMovesItsOwnStatAndNoOther) {
    const auto hero =
        Cast<RangedWeaponController>(Wall().Owner().GetComponentInChildren<RedadController>()->Attachment());
    const auto support = Build(*Assets::Load<ARedadDefinition<>>("Towers/Sparkbow"));
    EnemyController& enemy = *Spawn("Spitter");
    PlayerController& wall = Player();
    const std::vector<std::pair<FloatModifiableVariable*, std::set<std::string>>> stats = {
        {&hero->BaseDamage(), {"Might", "Radiance"}},
        {&support->BaseDamage(), {"Might", "Command"}},
        {&hero->Cooldown(), {"Haste"}},
        {&hero->ProjectileSpeed(), {"Tailwind"}},
        {&hero->CriticalChance(), {"Precision"}},
        {&hero->CriticalMultiplier(), {"Ferocity"}},
        {&wall.MaxHealth(), {"Masonry"}},
        {&wall.DodgeChance(), {"Veil"}},
        {&enemy.MaxHealth(), {"FirstLight"}},
        {&enemy.MovementSpeed(), {"Mire"}},
        {&enemy.Owner().GetComponentInChildren<AWeaponController<>>()->BaseDamage(), {"Warding"}},
    };
    for (const auto& [stat, expected] : stats) {
        std::set<std::string> moving;
        for (const auto& talent : Talents().AllTalents()) {
            // Levels pile up from one stat to the next and are never reset, so the value is read
            // just before each raise and only that raise is measured.
            const float before = stat->CurrentValue();
            talent->Upgrade();
            if (stat->CurrentValue() != before) moving.insert(talent->UniqueID());
        }
        // The sets are compared whole: a talent that fails to move its stat and one that moves a
        // stranger's both fail.
        EXPECT_EQ(moving, expected);
    }
}

}  // namespace
}  // namespace Entities
