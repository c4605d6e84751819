/*
 * Feeds the game content that breaks its rules and checks that it reports the mistake, falls back
 * to something playable and goes on. Errors are collected while the game runs, and TakeErrors()
 * hands them over and empties the list, so a second call that finds nothing shows that a mistake
 * was told once. The cases cover a stage without waves, an absurdly large group, tower attributes
 * outside their limits and a window whose template lacks its controller.
 */
#include "App/Playtest/GameState.h"
#include "Engine/Core/BuildInfo.h"
#include "Engine/Storage/Files.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Attachments/RangedWeaponController.h"
#include "Entities/Level/BattleTest.h"
#include "Entities/Skills/SkillChoiceWindowContext.h"
#include "Entities/Skills/SkillManager.h"
#include "Entities/WorldProgress/WorldManager.h"

namespace Entities {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Content that the checker refuses still reaches a player whose files are damaged or modded. The game says so once,
// as it loads, and then refuses to play what is broken.
class BrokenContentTest : public BattleTest {
public:
    /// The keep as the game has it, with some of its text changed.
    void ChangeLantern(const std::vector<std::pair<std::string, std::string>>& changes) {
        std::string text = Files::Read(BuildInfo::SourceDirectory() / "content/Towers/Lantern.yaml").value();
        // Changes are made in order, each to the first match in the text as it then is. A phrase
        // that the tower's file no longer holds makes replace() throw std::out_of_range, so an
        // outdated test fails loudly.
        for (const auto& [from, to] : changes) text.replace(text.find(from), from.size(), to);
        AddContent("Towers/Lantern", text);
    }
};

TEST_F(BrokenContentTest, AStageWithoutWavesIsNotStartedAndCostsNothing) {
    AddContent("Stages/WhisperingPines", R"(!CampaignStageDefinition
use: Stages/_Stage
Visual: {Name: Battle/WhisperingPines, Arena: Arenas/Pines}
UnitPresets: [{EnemyID: Roles/Walker}]
Flow: {WavePresets: []})");
    Boot();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("WhisperingPines.yaml:5: ClassicLevelFlowDefinition.WavePresets "
                                                    "must not be empty")));
    // Read after booting and before Play is tapped, so that a charge for the refused start would
    // show.
    const int energy = Balance(CurrencyGlobalData::Instance()->Energy);

    Play().Tap("Play");
    Play().WaitForText("This stage cannot be played");
    Play().Wait(3);

    // Nothing may be left of the attempt: no run, no other screen, no energy spent and no stage
    // counted as completed.
    EXPECT_EQ(Levels().CurrentRunInstance(), nullptr);
    EXPECT_TRUE(App::GameState::Shows("MainMenu"));
    EXPECT_EQ(Balance(CurrencyGlobalData::Instance()->Energy), energy);
    EXPECT_EQ(AGame::Service<WorldManager>()->HighestStageIndexCompleted(), -1);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "the mistake is told once, as the stage loads";
}

TEST_F(BrokenContentTest, AGroupOfTwoBillionSendsNoMoreThanTheGameCanHold) {
    StartBattle("[{Duration: 600, Enemies: [{EnemyType: Roles/Walker, Count: 2000000000, Range: [0, 1000000000]}]}]");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("EnemyDispersion.Range must be from 0 to 600"),
                                          HasSubstr("EnemyDispersion.Count must be from 0 to 2000")));

    // At 2,000 / 601, about 3.3 a second, some ten walkers are out after three seconds. The bounds
    // below are wide enough for a tick more or less.
    Play().Wait(3);
    // 2,000 over the 601 ticks of ten minutes: three or four a second.
    EXPECT_GT(CurrentRun().Enemies().size(), 3u);
    EXPECT_LT(CurrentRun().Enemies().size(), 30u);
}

TEST_F(BrokenContentTest, ATowerKeepsItsDefaultForAnAttributeOutsideItsLimits) {
    // A negative damage breaks the lower limit. 1e308 still fits a double but not a float, so it
    // must be refused before it is narrowed to one.
    ChangeLantern({{"Damage: [11,", "Damage: [-11,"}, {"ProjectileSpeed: 22", "ProjectileSpeed: 1e308"}});
    StartBattle();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Lantern.yaml:9: RangedWeaponRedadDefinition.AttributeSet: Damage "
                                                    "must be at least 0"),
                                          HasSubstr("Lantern.yaml:11: RangedWeaponRedadDefinition.AttributeSet: "
                                                    "ProjectileSpeed must be from 1 to 1000")));

    const auto& weapon = *Level().Owner().Root().GetComponentInChildren<RangedWeaponController>();
    EXPECT_GT(const_cast<RangedWeaponController&>(weapon).BaseDamage().CurrentValue(), 0) << "a hit never heals";
    // Neither the authored 22 nor the nearest limit of 1000: a refused value leaves the default
    // standing.
    EXPECT_EQ(const_cast<RangedWeaponController&>(weapon).ProjectileSpeed().CurrentValue(), 10);

    EnemyController& gloom = Spawn("Enemies/Gloom", {0, 0, 12});
    const float health = gloom.CurrentHealth();
    EXPECT_TRUE(Play().RunUntil([&] { return !gloom.IsAlive() || gloom.CurrentHealth() < health; }, 10))
        << "its shots still land";
}

TEST_F(BrokenContentTest, AWindowWithoutItsControllerIsToldOnceAndTheBattleGoesOn) {
    // The template loads well enough but holds no WindowController, so opening the window is what
    // fails.
    AddContent("Skills/Windows/SkillChoice", "!WindowDefinition {TemplateReference: Ui/Dot}");
    StartBattle();

    // Two windows are opened and one error is expected at the end, so the second failure must stay
    // quiet.
    for (int level = 0; level < 2; ++level) {
        AGame::Service<SkillManager>()->OpenSkillChoiceWindow(
            New<SkillChoiceWindowContext>(SkillChoiceType::DefaultOnLevelUp, 3, 1, 1));
        EXPECT_TRUE(Play().RunUntil([] { return AGame::Service<SkillManager>()->IsSkillChoiceInProgress(); }, 2));
        // The choice must end by itself, with nobody there to choose, and time must run at full
        // speed again; a battle left slowed or paused would fail here.
        EXPECT_TRUE(Play().RunUntil(
            [] { return !AGame::Service<SkillManager>()->IsSkillChoiceInProgress() && Time::TimeScale() >= 1; }, 10));
    }
    EXPECT_EQ(State(), LevelStateType::Battle);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr(R"("SkillChoice" template "Dot" does not contain WindowController)")));
}

}  // namespace
}  // namespace Entities
