// What joins a run beside the fight itself: mutators, statistics, analytics, conditions and the magic button.

#include "App/Playtest/GameState.h"
#include "App/Playtest/Reachable.h"
#include "Engine/Animation/ClipPlayer.h"
#include "Engine/Format/Format.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Slider.h"
#include "Entities/Intro/IntroAnimationController.h"
#include "Entities/Level/Attachments/AAttachmentController.h"
#include "Entities/Level/Attachments/AWeaponController.h"
#include "Entities/Level/Attachments/AttackInfo.h"
#include "Entities/Level/BattleTest.h"
#include "Entities/Level/ChallengeLevelContext.h"
#include "Entities/Level/CurrencyController.h"
#include "Entities/Level/FigureContent.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/Mutators/LevelMutatorManager.h"
#include "Entities/Level/Mutators/LevelMutators.h"
#include "Entities/Level/Mutators/MutatorViews.h"
#include "Entities/Level/RunConditions.h"
#include "Entities/Level/StageLevelContext.h"
#include "Entities/Level/Statistics/DamageMeterPanel.h"
#include "Entities/Level/Statistics/LevelAnalyticsController.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Towers/TowersManager.h"
#include "Entities/Level/Views/ALevelViewBehaviour.h"
#include "Entities/Level/Views/AttributeDisplays.h"
#include "Entities/Level/Views/MagicButtonController.h"
#include "Entities/Level/Views/RunDisplays.h"
#include "Entities/LoggedEvent.h"
#include "Entities/Seasonality/Challenge/ChallengeLevelModule.h"
#include "Entities/Seasonality/Challenge/ChallengeViews.h"
#include "Entities/Seasons/SeasonControllers.h"
#include "Entities/Seasons/SeasonModule.h"
#include "Entities/Seasons/SeasonalityManager.h"
#include "Entities/Skills/ASkillDefinition.h"
#include "Entities/Skills/SkillInstances.h"
#include "Entities/Skills/SkillManager.h"
#include "Entities/Skills/Views/CurrentSkillsController.h"
#include "Entities/Skills/Views/SkillDisplay.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Conditions/Conditions.h"
#include "Korrin/Conditions/Requirements.h"
#include "Korrin/CurrencySystem/CurrencyPocket.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/CustomUI/AtomicDisplay.h"
#include "Korrin/Rewards/Claiming/ClaimResultContext.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/Toggles.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

class RunExtrasTest : public BattleTest {
public:
    // The first tower on the grid is the one that the run begins with, the Lantern in these tests.
    // A level must be open, as each step of the way there is dereferenced.
    static RedadController& Hero() { return *Level().GetGridController()->CurrentTowers().front(); }
    // The spawned tower is dereferenced at once, so a test may ask only for a tower that the level
    // can place at that moment.
    static RedadController& Build(const std::string& tower) {
        return *Level().GetTowersManager()->TrySpawnRedad(*Assets::Load<ARedadDefinition<>>("Towers/" + tower));
    }
    // The skill is bound to the tower's definition and not to the one tower on the field, and it
    // goes through the SkillManager, so the run counts it among its taken skills.
    static void Upgrade(const RedadController& tower, const std::string& skill) {
        AGame::Service<SkillManager>()->AddSkill(New<UpgradeRedadSkillInstance>(
            Assets::Load<ASkillDefinition>("Skills/" + skill), &tower.Definition(), nullptr));
    }
    /// The magic button's settings, set to come for sure in the run's second wave.
    static MagicButtonConfig& CertainMagicButton() {
        // The loaded asset itself is changed, so the settings count only for a draw made
        // afterwards: call the controller's Initialize once this has returned. Waves are counted
        // from zero and the range stops before its maximum, so 1 to 2 leaves wave 1, the second.
        MagicButtonConfig& config = *Assets::Load<MagicButtonConfig>("Battle/MagicButton/Config");
        config.ChanceToDisplay = 1;
        config.MinWaveToSpawnIn = 1;
        config.MaxWaveToSpawnIn = 2;
        return config;
    }
    // The attack names the tower's attachment as its source, which is how the meter credits the
    // damage to that tower. Tests can thus deal exact amounts without waiting for a shot.
    static void Hit(const RedadController& tower, EnemyController& enemy, float damage) {
        AttackInfo attack;
        attack.BaseDamage = damage;
        attack.Source = tower.Attachment();
        Levels().InitiateAttack(nullptr, enemy, attack);
    }

    /// A challenge of calm floors of one wave each, on its fifth floor.
    const SeasonModuleID& BootChallenge(const std::string& waveDuration) {
        // The start lies in the past and the duration is very long, so the season is running on
        // whatever day the test is run.
        AddContent("Seasons/Generator", R"(!SeasonGenerator
Records:
  - !UniqueSeasonGeneratorRecord
    Definition: Seasons/Frostfall
    Presets: [!UniqueSeasonPreset {ID: frost, StartDate: "2020-01-01T00:00:00Z", Duration: 1000000000}])");
        // The same calm floor is listed once and also loops, which is what gives the attempt a
        // fifth and a sixth floor from a single definition.
        std::string floors = R"(assets:
  Calm: !ChallengeStageDefinition
    Visual: {Name: Challenges/Tower, Arena: Arenas/Frost}
    Flow: {WavePresets: [{Duration: SECONDS}]}
  Group: !StageGroup
    UniqueID: FrostTowerFloors
    Stages: [Seasons/Challenge/Floors/Calm]
    LoopingStages: [Seasons/Challenge/Floors/Calm])";
        // The 7 is the length of the word SECONDS, which gives way to the wanted duration. Both
        // pieces of content go in before Boot, as content does in every test here.
        AddContent("Seasons/Challenge/Floors", floors.replace(floors.find("SECONDS"), 7, waveDuration));
        Boot();
        const SeasonModuleID& id = *Assets::Load<SeasonModuleID>("Seasons/Challenge/Ids/Tower");
        // Stages are counted from zero, so index 4 is the fifth floor, which the analytics report
        // as stage_number 5.
        AGame::Service<SeasonalityManager>()->TryGetActiveUniqueModule<ChallengeLevelModule>(id)->TrySetCurrentStage(4);
        return id;
    }
    /// The same challenge, started.
    void StartChallenge(const std::string& waveDuration) {
        const SeasonModuleID& tower = BootChallenge(waveDuration);
        // ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper
        // alone: the test that called it carries on.
        ASSERT_TRUE(Levels().TryStartChallengeLevel(tower));
        Play().WaitFor("Fight");
    }
};

// A campaign stage brings no mutators in either mode, whatever its definition lists. Those that a run was given end
// with it.
TEST_F(RunExtrasTest, ACampaignStageBringsNoMutatorsAndARunsMutatorsEndWithIt) {
    // A wave of 600 keeps the fight going while the test looks at health, badges and healing.
    AddContent("Stages/WhisperingPines", R"(!CampaignStageDefinition
use: Stages/_Stage
Visual: {Name: Battle/WhisperingPines, Arena: Arenas/Pines}
Flow: {WavePresets: [{Duration: 600}]})");
    Boot();
    LevelMutatorManager& mutators = *AGame::Service<LevelMutatorManager>();
    const auto start = [&](StageDiffMode mode) {
        Levels().StartLevel(New<StageLevelContext>(AGame::Service<WorldManager>()->GetCurrentStage(), mode));
        Play().WaitFor("Fight");
    };
    // Tells whether an enemy mends itself. The hero is stopped first, since its hits would hide
    // the healing; then the enemy loses 20, and its health after a second and a half is compared
    // with what that blow left it.
    const auto heals = [&] {
        Play().WaitFor("Boost");
        Hero().DisableBehaviour();
        const Weak<EnemyController> enemy = &Spawn("Enemies/Boulder", {0, 0, 23.5f});
        enemy->TakeDamage(20);
        const float hurt = enemy->CurrentHealth();
        Play().Wait(1.5);
        return enemy->CurrentHealth() > hurt;
    };

    start(StageDiffMode::Normal);
    // Read before any mutator is added, to serve as the measure for both runs.
    const float full = Base().MaxHealth();
    for (const char* mutator : {"Mutators/DeepDusk", "Mutators/CrumblingWall", "Mutators/Undying"}) {
        mutators.AddMutator(Assets::Load<ALevelMutator>(mutator));
    }
    // The wall keeps three quarters of its health, which agrees with the -25% that the badge
    // announces.
    EXPECT_FLOAT_EQ(Base().MaxHealth(), full * 0.75f);
    EXPECT_THAT(App::GameState::VisibleTexts(), IsSupersetOf({"Deep Dusk", "Wall health -25%", "Undying"}));
    EXPECT_TRUE(heals());
    // Badges are counted from one in the order of adding, so the second belongs to CrumblingWall,
    // and the tap has to bring up that mutator's text.
    Play().Tap("Mutators/Badge[2]");
    Play().WaitForText("Wall health -25%");

    Levels().CloseLevel();
    WaitForMenu();
    // The second run is started without clearing the mutators by hand, so an empty list, a full
    // wall and an enemy that stays hurt all come from the end of the first run. Hard mode is used
    // here, so that both modes are covered.
    start(StageDiffMode::Hard);
    EXPECT_TRUE(mutators.GetCurrentModifiers().empty());
    EXPECT_FLOAT_EQ(Base().MaxHealth(), full);
    EXPECT_FALSE(heals());
}

TEST_F(RunExtrasTest, AClearedMutatorLeavesTheStatsAndItsBadgeComesBackWithIt) {
    StartBattle();
    LevelMutatorManager& mutators = *AGame::Service<LevelMutatorManager>();
    // Read while no mutator is at work, so both the raised and the restored cooldown can be
    // measured against it.
    const float cooldown = Hero().Attachment()->Cooldown();
    // Asked by itself, a mutator names no provider; the manager gives its own.
    const Ref<ALevelMutator> damp = Assets::Load<ALevelMutator>("Mutators/DampWicks");
    for (const auto& modifier : damp->GetModifiers()) {
        EXPECT_EQ(modifier->ID(), damp->UniqueID());
        EXPECT_FALSE(modifier->Provider());
    }
    // Two rounds are needed: the second shows that clearing leaves nothing behind that would stack
    // a further 15% on the cooldown, keep the badge away or show it twice.
    for (int round = 0; round < 2; ++round) {
        mutators.AddMutator(Assets::Load<ALevelMutator>("Mutators/DampWicks"));
        EXPECT_FLOAT_EQ(Hero().Attachment()->Cooldown(), cooldown * 1.15f);
        for (const auto& modifier : mutators.GetCurrentModifiers()) EXPECT_EQ(modifier->Provider(), &mutators);
        EXPECT_EQ(Level().Owner().GetComponentsInChildren<MutatorDisplay>().size(), 1u);
        mutators.ClearMutators();
        EXPECT_FLOAT_EQ(Hero().Attachment()->Cooldown(), cooldown);
        EXPECT_TRUE(Level().Owner().GetComponentsInChildren<MutatorDisplay>().empty());
    }
}

TEST_F(RunExtrasTest, TheMeterRanksTheTowersByWaveAndByRun) {
    StartBattle();
    const Weak<RedadController> mortar = &Build("Mortar");
    // Both towers are stopped, so the Hit calls are the only damage that they deal and the figures
    // can be exact.
    mortar->DisableBehaviour();
    Hero().DisableBehaviour();
    const Weak<EnemyController> enemy = &Spawn("Enemies/DuskKing", {0, 0, 19});
    // Gives each row as its damage and the value of its bar, such as "30 0.75". The wait lets the
    // meter bring its rows up to date before they are read.
    const auto rows = [&] {
        Play().Wait(0.7);
        std::vector<std::string> shown;
        for (const auto* row : Level().Owner().GetComponentsInChildren<DamageMeterItemDisplay>()) {
            shown.push_back(fmt::format("{} {:.2f}", row->GetComponentInChildren<Text>()->GetText(),
                                        row->GetComponentInChildren<Slider>()->Value()));
        }
        return shown;
    };

    Hit(Hero(), *enemy, 10);
    Play().Wait(1);  // The first wave is announced again meanwhile.
    Play().Tap("Meter");
    EXPECT_THAT(rows(), ElementsAre("10 1.00"));
    Hit(*mortar, *enemy, 30);
    // A bar shows the tower's share of all damage and not its ratio to the best tower: 30 of 40 is
    // 0.75 and 10 of 40 is 0.25. The larger figure comes first, though the hero struck first.
    EXPECT_THAT(rows(), ElementsAre("30 0.75", "10 0.25"));

    LevelAnalyticsController& analytics = *Level().GetLevelAnalyticsController();
    EXPECT_EQ(analytics.GetLevelAggregativeStats().LastWaveStats(), nullptr);
    // The end of one wave and the start of the next are signalled by hand, so the meter reacts as
    // to a new wave while the run itself stays in its first.
    CurrentRun().SetWaveResult(WaveResultType::AllUnitsSpawned);
    CurrentRun().WaveStarted.Dispatch(1);
    // The next wave's start clears the rows, and the current wave goes on gathering since the battle began.
    EXPECT_TRUE(Level().Owner().GetComponentsInChildren<DamageMeterItemDisplay>().empty());
    Hit(Hero(), *enemy, 60);
    // The hero's 10 and 60 make 70 of 100 in all, which also puts it back above the mortar.
    EXPECT_THAT(rows(), ElementsAre("70 0.70", "30 0.30"));
    // The whole run gives the same rows as the wave, since all the damage so far was gathered in
    // one wave.
    Play().Tap("WholeRun");
    EXPECT_THAT(rows(), ElementsAre("70 0.70", "30 0.30"));
    CurrentRun().WaveStarted.Dispatch(1);
    EXPECT_TRUE(Level().Owner().GetComponentsInChildren<DamageMeterItemDisplay>().empty()) << "on either tab";
    EXPECT_THAT(rows(), ElementsAre("70 0.70", "30 0.30"));

    // There was no last wave until a result was set. Now it is the very object that still gathers
    // the current wave, so it holds the hit of 60 that came after the result: 10, 30 and 60 make
    // 100.
    const Ref<WaveAgregativeStats> first = analytics.GetLevelAggregativeStats().LastWaveStats();
    EXPECT_EQ(first, &analytics.CurrentWaveStats());
    EXPECT_EQ(first->TotalDamageDealt(), 100);
    EXPECT_EQ(first->EquippedTowers.size(), 2u);
    CurrentRun().SetWaveResult(WaveResultType::AllUnitsSpawned);
    // Setting a result again for the same wave leaves the same record in place as the last one.
    EXPECT_EQ(analytics.GetLevelAggregativeStats().LastWaveStats(), first);
}

TEST_F(RunExtrasTest, TheMeterAddsUpToTheHealthThatEnemiesLost) {
    StartBattle();
    Build("Sparkbow").EnableBehaviour();
    Build("Mortar").EnableBehaviour();
    float health = 0;
    // Health is summed before anyone is hurt. The total may count only what the enemies really
    // lost: a blow of 10 on an enemy with 3 left has to add 3, or the sums would differ.
    for (const float x : {-1.0f, 0.0f, 1.0f}) {
        EnemyController& enemy = Spawn("Enemies/Gloom", {x, 0, 14});
        health += enemy.CurrentHealth();
    }
    ASSERT_TRUE(Play().RunUntil([] { return CurrentRun().Enemies().empty(); }));
    // The tolerance allows for rounding when many fractions of damage are added up.
    EXPECT_NEAR(Level().GetLevelAnalyticsController()->GetLevelAggregativeStats().TotalDamageDealt(), health, 0.01);
}

TEST_F(RunExtrasTest, ReportsTheStartAndTheEndOfARun) {
    // A single wave of 2 lets the run be won soon, so that its end is reported as well.
    StartBattle("[{Duration: 2}]");
    const std::string id = CurrentRun().ID();
    RedadController& mortar = Build("Mortar");
    // The mixed order is deliberate input for the report: it groups skills by tower, in the order
    // in which each tower first got one, giving "Mortar:Brighter,Quicken;Lantern:Quicken".
    Upgrade(mortar, "Brighter");
    Upgrade(Hero(), "Quicken");
    Upgrade(mortar, "Quicken");
    Play().WaitFor("AfterLevel");

    // The loadout's text is left open after "Lantern:1", without its closing quote, so the check
    // holds whatever else the loadout lists. The run's own ID is put in, which ties both events to
    // this one run.
    const std::string run = R"("run_uid":")" + id + R"(","run_number":1,"game_mode":"campaign_normal",)" +
                            R"("stage_group":"Campaign","loadout":"Lantern:1)";
    EXPECT_THAT(LoggedEvent(Play(), "run_started"), testing::HasSubstr(run));
    // The time in the game differs from one test run to the next, so a pattern accepts any whole
    // number there.
    EXPECT_THAT(LoggedEvent(Play(), "run_started"),
                testing::ContainsRegex(R"("time_in_game":[0-9]+,"stage_number":1)"));
    const std::string ended = LoggedEvent(Play(), "run_ended");
    EXPECT_THAT(ended, testing::HasSubstr(run));
    EXPECT_THAT(ended, testing::HasSubstr(R"("towers_spawned":"Lantern:1,Mortar:2",)"
                                          R"("skills":"Mortar:Brighter,Quicken;Lantern:Quicken","result":1,)"
                                          R"("skillchoice_takeall":"","bonus_bs":"","rewards":)"));
    // The pattern takes a full wall written either as 1 or as 1.0.
    EXPECT_THAT(ended, testing::ContainsRegex(R"("revive":"","stars":3,"health_fraction":1(\.0)?,"max_wave_started":3,)"
                                              R"("time_in_game":[0-9]+,"stage_number":1)"));
    // Both events are joined into one text, so a single check shows that a campaign run leaves out
    // the field that belongs to challenges.
    EXPECT_THAT(LoggedEvent(Play(), "run_started") + ended, testing::Not(testing::HasSubstr("attempt_stage_index")));
}

// A challenge's runs also say which floor of the attempt they are, and so does the end of a floor that the attempt
// climbs on from.
TEST_F(RunExtrasTest, AChallengesRunsNameTheirFloorWithinTheAttempt) {
    // The short wave lets the fifth floor be cleared quickly, so that the attempt climbs on.
    StartChallenge("1");
    EXPECT_THAT(LoggedEvent(Play(), "run_started"), testing::HasSubstr(R"("stage_number":5,"attempt_stage_index":0)"));

    // A challenge starts at the faster speed, at which the opening moves on by itself before a tap would come.
    ASSERT_TRUE(Play().RunUntil([] { return State() == LevelStateType::Battle; }));
    // The run is checked before its context is read, as there may be none between two floors. An
    // open choice of skills also counts as not yet fighting, because it still has to be answered.
    const auto fightsOnTheSecondFloor = [] {
        const auto run = Levels().CurrentRunInstance();
        return run && Cast<ChallengeLevelContext>(run->LevelContext())->CurrentStageIndexWithinAttempt() == 1 &&
               State() == LevelStateType::Battle && !App::GameState::Shows("MultiSkillChoice");
    };
    // The limit of 120 steps, each with a wait of half a second, ends the loop if the second floor
    // is not reached; the assertion after it then reports the failure.
    for (int step = 0; step < 120 && !fightsOnTheSecondFloor(); ++step) {
        // Each floor begins with a choice of skills.
        for (const char* card : {"Left", "Middle", "Right"}) {
            if (App::FindButton(card)) {
                Play().Tap(card);
                // One tap a step is enough: the first card answers the choice, and the other cards
                // may be gone by then.
                break;
            }
        }
        Play().Wait(0.5);
    }
    ASSERT_TRUE(fightsOnTheSecondFloor());
    const auto views = Level().Owner().GetComponentsInChildren<ALevelViewBehaviour>();
    // With no views the loop below would check nothing and still pass.
    ASSERT_FALSE(views.empty());
    for (const ALevelViewBehaviour* view : views) {
        EXPECT_EQ(view->GetLevelManager(), &Levels());
        EXPECT_EQ(view->CurrentRunInstance(), &CurrentRun()) << "the next floor's run is linked";
    }
    // The latest event of each name is read here: the end of floor five belongs to index 0 of the
    // attempt, and the start of floor six to index 1.
    EXPECT_THAT(LoggedEvent(Play(), "run_ended"), testing::HasSubstr(R"("stage_number":5,"attempt_stage_index":0)"));
    EXPECT_THAT(LoggedEvent(Play(), "run_started"), testing::HasSubstr(R"("stage_number":6,"attempt_stage_index":1)"));
    // Giving up ends the attempt on its second floor, so the last report has to name floor six and
    // not the one where the attempt began.
    CurrentRun().Surrender();
    Play().WaitFor("AfterLevel");
    EXPECT_THAT(LoggedEvent(Play(), "run_ended"), testing::HasSubstr(R"("stage_number":6,"attempt_stage_index":1)"));
}

// A badge that tells a campaign stage from a challenge follows the level service even when shown on its own.
TEST_F(RunExtrasTest, ALevelBadgeNamesTheKindOfContextPlayedAndNoneOutsideARun) {
    // The badge begins in a state called Unset, so that None must have been chosen by the
    // component and cannot be mistaken for the state it started with.
    AddContent("Tests/Views", R"(
components:
  - !MultiStateObjectBehaviour
    CurrentState: Unset
    StatePresets:
      - {StateID: Unset, Targets: []}
      - {StateID: None, Targets: []}
      - {StateID: StageLevelContext, Targets: []}
  - !SwitchByLevelContextType {MultiState: "#"})");
    // Each call makes a new badge and shows it by hand with no data, so nothing carries over from
    // the check during the run to the one after it.
    const auto shownState = [] {
        SceneObject& badge = Instantiate(*Assets::Load<SceneObject>("Tests/Views"));
        badge.GetComponent<SwitchByLevelContextType>()->OnShowView(nullptr);
        return badge.GetComponent<AMultiStateBehaviour>()->CurrentState();
    };
    OpenLevel(QUIET);
    // The state bears the name of the context's type, which is how the badge's presets are matched
    // to the kind of level.
    EXPECT_EQ(shownState(), "StageLevelContext");
    Levels().CloseLevel();
    WaitForMenu();
    EXPECT_EQ(shownState(), "None");
}

// A challenge's floors are played without revives: a fallen wall ends the attempt at once.
TEST_F(RunExtrasTest, AChallengeOffersNoRevive) {
    StartChallenge("600");
    ASSERT_TRUE(Play().RunUntil([] { return State() == LevelStateType::Battle; }));
    // A single blow far beyond the wall's health fells it, and the long wave makes sure that the
    // attempt does not end by being won.
    Base().TakeDamage(1e6f);
    Play().WaitFor("AfterLevel");
    EXPECT_FALSE(App::FindButton("Rebuild"));
    // The run still records a revive result when no revive is offered, so the count is checked
    // separately to show that none took place.
    EXPECT_EQ(CurrentRun().ReviveResult(), "1:0");
    EXPECT_EQ(CurrentRun().ReviveCount(), 0);
}

TEST_F(RunExtrasTest, TheMagicButtonComesInItsWaveAndTradesAVideoForAChoice) {
    // The first wave is short and the second long, so the button's wave comes soon and lasts while
    // the button is looked for and tapped.
    StartBattle("[{Duration: 2}, {Duration: 600}]");
    CertainMagicButton();
    // The draw is repeated by hand, because the settings were changed after the battle had
    // started.
    Level().GetMagicButtonController()->Initialize(CurrentRun());
    Play().Wait(1);
    EXPECT_FALSE(App::FindButton("Gift"));
    EXPECT_EQ(CurrentRun().MagicButtonResult(), "");

    Play().WaitFor("Gift");
    // The first number is the button's wave, counted from zero. The last one is 0 while the button
    // is merely shown and turns to 1 once it has been taken.
    EXPECT_EQ(CurrentRun().MagicButtonResult(), "MagicButton:1:0");
    Play().Tap("Gift");
    Play().WaitFor("EliteSkillChoice");
    EXPECT_EQ(CurrentRun().MagicButtonResult(), "MagicButton:1:1");
    // The button puts its own object away after use, so it cannot be tapped a second time.
    EXPECT_FALSE(Level().GetMagicButtonController()->Owner().ActiveSelf());
}

// A draw that gives the run no button leaves nothing of an earlier draw for the same run behind.
TEST_F(RunExtrasTest, AMagicButtonDrawnAgainWithoutLuckNeverComes) {
    StartBattle("[{Duration: 2}, {Duration: 600}]");
    MagicButtonConfig& config = CertainMagicButton();
    // The first draw is certain to give the run a button in wave 1. The second, with the button
    // disabled, has to take that back, or the gift would still appear when the wave comes.
    Level().GetMagicButtonController()->Initialize(CurrentRun());
    config.Enabled = false;
    Level().GetMagicButtonController()->Initialize(CurrentRun());
    // The check waits for the very wave that the first draw had chosen and then a little longer,
    // so a button left over from it would have time to show itself.
    ASSERT_TRUE(Play().RunUntil([] { return CurrentRun().WaveIndex() == 1; }));
    Play().Wait(1);
    EXPECT_FALSE(App::FindButton("Gift"));
    EXPECT_EQ(CurrentRun().MagicButtonResult(), "");
}

// Whatever its settings, a challenge's floor never offers the button.
TEST_F(RunExtrasTest, AChallengeNeverShowsTheMagicButton) {
    StartChallenge("600");
    CertainMagicButton();
    Level().GetMagicButtonController()->Initialize(CurrentRun());
    // The first wave lasts too long to wait for the second, so the start of wave 1, the one that
    // the settings ask for, is signalled by hand.
    CurrentRun().WaveStarted.Dispatch(1);
    Play().RunFrames(2);
    EXPECT_FALSE(App::FindButton("Gift"));
    EXPECT_EQ(CurrentRun().MagicButtonResult(), "");
}

// The plain play button starts its challenge as it stands, with no price, and only while it is on screen.
TEST_F(RunExtrasTest, ThePlainPlayButtonStartsItsChallengeForNothingOnlyWhileShown) {
    AddContent("Tests/PlayTower", R"(
components:
  - !Button {}
  - !PlayChallengeLevelButton {PlayButton: "#", ChallengeModuleID: Seasons/Challenge/Ids/Tower})");
    const SeasonModuleID& tower = BootChallenge("600");
    SceneObject& view = Instantiate(*Assets::Load<SceneObject>("Tests/PlayTower"));
    auto& play = *view.GetComponent<PlayChallengeLevelButton>();
    Button& button = *view.GetComponent<Button>();
    // The price of an attempt is needed only to find the purse that it would be paid from. What
    // that purse holds is noted before any click.
    const CurrencyAmount& price =
        AGame::Service<SeasonalityManager>()->TryGetActiveUniqueModule<ChallengeLevelModule>(tower)->PricePerAttempt();
    const Weak<CurrencyPocket> wallet =
        AGame::Service<ICurrencyManager>()->GetCurrencyPocket(price.CurrencyDefinition());
    const auto held = wallet->Value();

    // Shown and hidden again, the button must have let go of its click. The signal is sent
    // directly, since a tap could not reach a button that is not on screen.
    play.OnShowView(nullptr);
    play.OnHideView(nullptr);
    button.ClickedSignal.Dispatch();
    Play().RunFrames(3);
    EXPECT_FALSE(Levels().CurrentRunInstance()) << "a hidden button starts nothing";

    play.OnShowView(nullptr);
    button.ClickedSignal.Dispatch();
    Play().WaitFor("Fight");
    const auto challenge = Cast<ChallengeLevelContext>(CurrentRun().LevelContext());
    ASSERT_TRUE(challenge);
    // The challenge starts from where BootChallenge left it, at index 4, the fifth floor, and not
    // from the beginning.
    EXPECT_EQ(challenge->CurrentStageIndexGlobal(), 4);
    EXPECT_EQ(wallet->Value(), held);
}

// A season's title reaches the labels that are set, and a season without a title leaves them as they were.
TEST_F(RunExtrasTest, ATitleComponentShowsItsSeasonsTitleAndDescription) {
    AddContent("Tests/SeasonTitle", R"(
components:
  - !SeasonController
    Components: [!TitleSeasonComponent {TitleText: "#Title", DescriptionText: "#About", ModuleToggle: "#"}]
  - !ToggleActiveObjects {}
children: [{name: Title, components: [!Text {}]}, {name: About, components: [!Text {}]}])");
    const SeasonModuleID& tower = BootChallenge("600");
    SeasonInstance* frost =
        AGame::Service<SeasonalityManager>()->TryGetActiveUniqueModule<ChallengeLevelModule>(tower)->ParentSeason();
    SceneObject& view = Instantiate(*Assets::Load<SceneObject>("Tests/SeasonTitle"));
    auto& toggle = *view.GetComponent<ToggleActiveObjects>();
    // The toggle is set to off beforehand, so that a refresh that switched it on would be noticed.
    toggle.SetState(false);
    view.GetComponent<SeasonController>()->SetSeason(frost);
    EXPECT_EQ(view.Find("Title")->GetComponent<Text>()->PlainText(), "Frostfall");
    EXPECT_THAT(view.Find("About")->GetComponent<Text>()->PlainText(), testing::StartsWith("Two weeks of frost"));
    EXPECT_FALSE(toggle.State()) << "its refresh leaves the running module's toggle alone";
}

TEST_F(RunExtrasTest, ConditionsReadTheRunningLevel) {
    // The order matters: each condition gives one letter of the answer, so "ynnn" means that only
    // the level's state holds.
    const std::vector<std::string> conditions{
        "!LevelStateCondition {States: [Battle]}",
        "!IsSpecificRedadSpawnedCondition {RedadDefinition: Towers/Mortar}",
        "!IsSpecificRedadSkillPickedCondition {SkillDefinition: Skills/Brighter}",
        "!PlayerHealthPercentageCondition {ActivationRule: LessOrEqualsTo, ActivationVal: 0.5}",
    };
    // Each condition becomes an asset numbered from zero, under the name by which the answers are
    // read back.
    for (size_t i = 0; i < conditions.size(); ++i) {
        AddContent(fmt::format("Test/Condition{}", i), "!SharedConditionSO {Condition: " + conditions[i] + "}");
    }
    const auto answers = [&] {
        std::string holds;
        for (size_t i = 0; i < conditions.size(); ++i) {
            holds +=
                Assets::Load<SharedConditionSO>(fmt::format("Test/Condition{}", i))->Condition->Evaluate() ? 'y' : 'n';
        }
        return holds;
    };

    OpenLevel(QUIET);
    // The level is open but its battle has not begun, so even the condition on the level's state
    // says no.
    EXPECT_EQ(answers(), "nnnn");
    Play().WaitFor("Boost");
    EXPECT_EQ(answers(), "ynnn");
    Upgrade(Build("Mortar"), "Brighter");
    // Exactly half of the health is left, which the rule "less or equal to 0.5" still accepts.
    // Building and upgrading the mortar turned the second and third answers.
    Base().TakeDamage(Base().MaxHealth() / 2);
    EXPECT_EQ(answers(), "yyyy");
    // A scene whose wall is gone has no health to compare. (The level's closing still asks for the wall, and says so.)
    Base().DestroyComponentImmediately();
    EXPECT_EQ(answers(), "yyyn");
    Levels().CloseLevel();
    // Without a level every condition answers no, also those on the tower and the skill that held
    // a moment ago.
    EXPECT_EQ(answers(), "nnnn");
    // Each also accepts an empty list, so this allows any number of such errors and rules out
    // those of another kind.
    EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("The PlayerController is missing")));
}

// Counts how often a requirement reports a change. It is an Object because a listener is handed
// over as an object together with one of its methods.
class Listener final : public Object {
public:
    void Told() { ++Count; }
    int Count = 0;
};

// The skill count is the run's, told again with each skill taken; a stage counts as cleared only while a run plays it.
TEST_F(RunExtrasTest, TheSkillCountAndTheClearedStageReadTheRun) {
    AddContent("Test/SkillCount",
               "!SharedRequirementDefinition {Requirement: !CurrentSkillCountRequirement "
               "{ActivationRule: GreaterOrEqualsTo, ActivationVal: 1}}");
    // Asked before any level is open, the condition has to answer no instead of relying on a run.
    const IsCurrentStageClearedCondition cleared;
    EXPECT_FALSE(cleared.Evaluate());

    OpenLevel(QUIET);
    Play().WaitFor("Boost");
    const Ref<IRequirement> count = Assets::Load<SharedRequirementDefinition>("Test/SkillCount")->Requirement();
    const auto listener = New<Listener>();
    // Listening alone tells nothing: the count goes to 1 with the first skill and not before.
    count->StartListening({listener, &Listener::Told});
    EXPECT_FALSE(count->Evaluate());
    Upgrade(Hero(), "Quicken");
    EXPECT_EQ(listener->Count, 1);
    EXPECT_TRUE(count->Evaluate());
    EXPECT_FALSE(cleared.Evaluate()) << "the stage is still being fought";
    // The same pair of object and method that was added is given again to end the listening. The
    // next skill then leaves the count at 1.
    count->StopListening({listener, &Listener::Told});
    Upgrade(Hero(), "Brighter");
    EXPECT_EQ(listener->Count, 1);
    Levels().CloseLevel();
    EXPECT_FALSE(cleared.Evaluate());
}

// The run's own purses start again from nothing, and an amount granted through the controller reaches the wallet.
TEST_F(RunExtrasTest, TheCurrencyControllerEmptiesTheRunsPursesAndGrantsAmounts) {
    StartBattle();
    const auto currencies = CurrencyGlobalData::Instance();
    ICurrencyManager& wallet = *AGame::Service<ICurrencyManager>();
    // Both purses are filled first, so that finding them empty after the reset proves something.
    wallet.SetCurrency({currencies->RunCoins, 5});
    wallet.SetCurrency({currencies->RunXP, 3});
    CurrencyController& controller = *Level().GetCurrencyController();
    controller.Reset();
    EXPECT_EQ(Balance(currencies->RunCoins), 0);
    EXPECT_EQ(Balance(currencies->RunXP), 0);

    // The balance is read just before the grant, so the check does not depend on how many coins
    // the player already had.
    const int coins = Coins();
    EXPECT_TRUE(controller.TryAddCurrency({currencies->SoftCurrency, 7}, Vector2(10, 10)));
    EXPECT_EQ(Coins(), coins + 7);
}

TEST_F(RunExtrasTest, ThePauseWindowDescribesEachTowerAtItsTier) {
    StartBattle();
    Upgrade(Build("Mortar"), "Brighter");
    Play().Tap("Pause");
    Play().WaitFor("Slot2/Tower");
    // Two towers stand on the grid, the hero and the mortar, so there is no third slot to tap.
    EXPECT_FALSE(App::FindButton("Slot3/Tower"));
    // The tier goes up while the pause window is already open, so the tower's window must read it
    // when tapped. Towers are counted from zero here and slots from one: index 1 is the mortar in
    // Slot2.
    Level().GetGridController()->CurrentTowers()[1]->GetRedadInstance().IncrementTier();

    Play().Tap("Slot2/Tower");
    Play().WaitFor("TowerInfo");
    EXPECT_THAT(App::GameState::VisibleTexts(), IsSupersetOf({"Damage", "2", "Far", "Targets the strongest enemy."}));
    // The tower's window opens on top of the pause menu, which stays open beneath it.
    EXPECT_EQ(App::GameState::Field("windows").Dump(), R"(["PauseMenu","TowerInfo"])");
}

// The wall's totals count each tower once, and give what the utilities add per second of their reload; towers that
// neither heal nor shield add nothing to those two.
TEST_F(RunExtrasTest, TheWallsTotalsAddUpItsTowersAndWhatTheirUtilitiesGivePerSecond) {
    AddContent("Figures", FIGURE_CONTENT);
    AddContent("Test", R"(
assets:
  Totals:
    components:
      - !AttributesDisplayController {TotalItemPower: "#Power", TotalHealthPerSecond: "#Heal", TotalArmorPerSecond: "#Shield"}
    children: [{name: Power, use: Figures/Figure}, {name: Heal, use: Figures/Figure}, {name: Shield, use: Figures/Figure}]
)");
    StartBattle();
    // Its level is a reference within the level scene; made outside that scene, the display is handed the level here.
    SceneObject& totals = Instantiate(*Assets::Load<SceneObject>("Test/Totals"));
    // The complaint about the missing level is expected, as the display was made outside the level
    // scene. Taking it here checks that it was the only one.
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("needs the field 'LevelSceneHandler'")));
    auto& display = *totals.GetComponent<AttributesDisplayController>();
    const Type& type = TypeOf<AttributesDisplayController>();
    // The field is found by its name through the type's own description and then written through
    // an untyped address. The cast holds only while the field is a Weak<LevelSceneHandler>; a
    // change of its type or name has to be followed here.
    type.ForEachField(type.AddressOf(&display), [](const Engine::Field& field, void* owner) {
        if (field.IsNamed("LevelSceneHandler"))
            *static_cast<Weak<LevelSceneHandler>*>(field.AddressIn(owner)) = &Level();
    });
    const auto shown = [&](const char* total) {
        return totals.Find(std::string(total) + "/Value")->GetComponent<Text>()->GetText();
    };

    display.RefreshStats();
    // With the hero alone there is already some power, which becomes the base that the two
    // utilities add to.
    const int power = std::stoi(shown("Power"));
    EXPECT_GT(power, 0);
    EXPECT_EQ(shown("Heal"), "0");
    EXPECT_EQ(shown("Shield"), "0");

    // Each mends or shields once every six seconds: 6% of the wall, and a shield of 30.
    const auto powerOf = [](const RedadController& tower) {
        return tower.Definition().GetItemPower(tower.GetRedadInstance().Tier());
    };
    // Each tower's power is worked out from its definition at its present tier. It makes no
    // difference to the sum which of the two is built first.
    const int utilities = powerOf(Build("Blossom")) + powerOf(Build("Wardstone"));
    display.RefreshStats();
    EXPECT_EQ(std::stoi(shown("Power")), power + utilities);
    // Totals are per second of reload: 6 every six seconds is shown as 1, and a shield of 30 every
    // six seconds as 5.
    EXPECT_EQ(shown("Heal"), "1");
    EXPECT_EQ(shown("Shield"), "5");
}

// The list of taken skills grows its cards as the run takes more, and puts away those it no longer needs.
TEST_F(RunExtrasTest, ThePauseWindowListsTheRunsSkillsOnTheCardsThatItKeeps) {
    StartBattle();
    SkillManager& skills = *AGame::Service<SkillManager>();
    // Takes the same skill as many times as asked. Each taking is an instance of its own, so three
    // of them fill three cards.
    const auto take = [&](int count) {
        for (int each = 0; each < count; ++each) {
            skills.AddSkill(New<PassiveModifierSkillInstance>(Assets::Load<ASkillDefinition>("Skills/Bastion")));
        }
    };
    take(3);
    Play().Tap("Pause");
    Play().WaitFor("Resume");
    const SceneObject& list = Scene::FindComponents<CurrentSkillsController>().front()->Owner();
    // Skip counts the cards on show, and Include also those that are kept but put away; the
    // difference between the two is the number of spare cards.
    const auto cards = [&](Inactive inactive) { return list.GetComponentsInChildren<SkillDisplay>(inactive).size(); };
    EXPECT_EQ(cards(Inactive::Skip), 3);

    // These two are taken while the window is open, so the list has to follow the run and not just
    // fill itself on opening.
    take(2);
    EXPECT_EQ(cards(Inactive::Skip), 5);
    EXPECT_EQ(cards(Inactive::Include), 5);
    const std::vector<SkillDisplay*> shown = list.GetComponentsInChildren<SkillDisplay>();
    // The cards keep the order in which the skills were taken, with the latest at the end.
    EXPECT_EQ(shown.back()->Skill(), skills.CurrentSkills().back());

    // After the reset two skills need two cards. The other three stay in the list, inactive, which
    // is why five are still found when inactive ones are included.
    skills.ResetState();
    take(2);
    EXPECT_EQ(cards(Inactive::Skip), 2);
    EXPECT_EQ(cards(Inactive::Include), 5);
}

// A taken skill's card, tapped, tells what that skill does, with its own figures; another card tells of its own.
TEST_F(RunExtrasTest, ATakenSkillsCardExplainsThatSkillWhenTapped) {
    StartBattle();
    SkillManager& skills = *AGame::Service<SkillManager>();
    // The order of taking decides the cards: Bastion gets Token[1] and First Frost gets Token[2].
    for (const std::string key : {"Bastion", "FirstFrost"}) {
        skills.AddSkill(New<PassiveModifierSkillInstance>(Assets::Load<ASkillDefinition>("Skills/" + key)));
    }
    Play().Tap("Pause");
    Play().WaitFor("Resume");
    // Taps a card and gives all the texts on screen once the explanation has had a second to
    // change.
    const auto explained = [&](const std::string& card) {
        Play().Tap(card);
        Play().Wait(1);
        return App::GameState::VisibleTexts();
    };
    const std::vector<std::string> frost = explained("Token[2]");
    // The figure and its unit are joined by a no-break space, so a plain space in the expected
    // text would not match.
    EXPECT_THAT(frost, IsSupersetOf({"First Frost", "Foes arrive slowed to 60% speed for 9\u00A0s"}));
    EXPECT_THAT(frost, testing::Not(testing::Contains("Bastion")));
    // The first card is tapped after the second, so its explanation has to replace the one already
    // on show and not merely appear beside it.
    const std::vector<std::string> bastion = explained("Token[1]");
    EXPECT_THAT(bastion, testing::Contains("Bastion"));
    EXPECT_THAT(bastion, testing::Not(testing::Contains("First Frost")));
}

// The figures are those that the tower shoots with now, the run's skills on them, and not its tier's alone.
TEST_F(RunExtrasTest, ThePauseWindowDescribesATowerAsItNowShoots) {
    StartBattle();
    RedadController& sparkbow = Build("Sparkbow");
    Upgrade(sparkbow, "Quicken");
    Upgrade(sparkbow, "Brighter");
    auto& weapon = *sparkbow.Attachment()->AsWeapon();
    // The cast relies on a weapon's base configuration being a WeaponConfig, whose cooldown and
    // damage are the figures without any of the run's skills.
    const auto& config = static_cast<const WeaponConfig&>(*weapon.BaseConfig());
    // The skills must really have changed both figures. Otherwise the old and the new texts would
    // be the same, and the checks at the end could not tell them apart.
    ASSERT_LT(weapon.Cooldown(), config.Cooldown);
    ASSERT_GT(weapon.BaseDamage(), config.Damage);
    // Writes a figure as the window does, with two decimals at most and no trailing zeros: 1.50
    // with the unit "s" becomes "1.5s".
    const auto figure = [](float value, std::string_view unit = "") { return Format("{0:0.##}", value).append(unit); };

    Play().Tap("Pause");
    Play().WaitFor("Slot2/Tower");
    Play().Tap("Slot2/Tower");
    Play().WaitFor("TowerInfo");
    const std::vector<std::string> texts = App::GameState::VisibleTexts();
    EXPECT_THAT(texts, IsSupersetOf({figure(weapon.Cooldown(), "s"), figure(weapon.BaseDamage())}));
    // The plain figures may not be on screen at all, which rules out a window that shows both the
    // old value and the new one.
    EXPECT_THAT(texts, testing::Not(testing::Contains(figure(config.Cooldown, "s"))));
    EXPECT_THAT(texts, testing::Not(testing::Contains(figure(config.Damage))));
}

TEST_F(RunExtrasTest, AnEnemysWindowShowsItsNameAndRank) {
    Boot();
    // The window is opened directly with an enemy's definition, so no battle and no living enemy
    // are needed.
    Assets::Load<WindowDefinition>("Battle/EnemyInfo/EnemyInfo")
        ->OpenWindow(Assets::Load<EnemyDefinition>("Enemies/DuskKing"));
    Play().WaitFor("EnemyInfo");
    EXPECT_THAT(App::GameState::VisibleTexts(), IsSupersetOf({"The Dusk King", "Boss"}));

    // A portrait that is handed nothing says so, and keeps what it showed.
    TakeWarnings();
    for (ParentAtomicDisplay* portrait : AGame::Service<WindowManager>()
                                             ->GetOpenedWindow("EnemyInfo")
                                             ->RootObject()
                                             ->GetComponentsInChildren<ParentAtomicDisplay>()) {
        // Other parts of the window may be displays of the same type, so the portrait is picked
        // out by its object's name.
        if (portrait->Owner().Name() == "Portrait") portrait->DisplayObject(nullptr);
    }
    // Each of the portrait's two displays reports the missing definition itself, and the check
    // expects both messages in this order and no others.
    EXPECT_THAT(TakeWarnings(), ElementsAre("Visuals bundle is not assigned in EnemyDefinitionVisualsDisplay.",
                                            "EnemyDefinition is null in EnemyClassDisplay."));
    EXPECT_THAT(App::GameState::VisibleTexts(), IsSupersetOf({"The Dusk King", "Boss"}));
}

TEST_F(RunExtrasTest, TheIntroPlaysFromItsWakeToItsEndUnlessSkipIsHeld) {
    Boot();
    // Whether the story is already playing when the intro's objects have woken, before any of their frames.
    std::vector<bool> playingOnWake;
    const Ref<Object> listener = New<Object>();
    // The handler is added before the intro is first shown, as the moment of waking cannot be
    // observed later. It passes over scenes with other names, such as the menu that follows.
    Scene::LoadedSignal().AddListener(listener.Get(), [&](Scene& scene) {
        if (scene.Name() != "Intro") return;
        for (const IntroAnimationController* intro : Scene::FindComponents<IntroAnimationController>()) {
            playingOnWake.push_back(intro->GetComponent<ClipPlayer>()->IsPlaying());
        }
    });
    const auto showIntro = [&] {
        AGame::Service<ScreenManager>()->ChangeScreenAsync(Assets::Load<ScreenDefinition>("Screens/Intro"));
        Play().WaitFor("Skip");
    };
    showIntro();
    // Exactly one intro was found, and its clip was already running when the scene had loaded.
    EXPECT_THAT(playingOnWake, ElementsAre(true));
    // Holding the button for 0.3 is too short to skip, so the story runs to its end and is
    // reported with result 1 and all of it watched.
    Play().Hold("Skip", 0.3);
    WaitForMenu();
    EXPECT_THAT(LoggedEvent(Play(), "intro_watched"), testing::HasSubstr(R"("result":1,"pct_watched":1)"));

    showIntro();
    Play().Wait(4.25);
    // Holding for 0.7 is long enough to skip, and the report then has result 0.
    Play().Hold("Skip", 0.7);
    WaitForMenu();
    // The expected text stops after 0.5 without the character that follows, so a share such as
    // 0.52 passes as well, which leaves room for small differences in timing.
    EXPECT_THAT(LoggedEvent(Play(), "intro_watched"), testing::HasSubstr(R"("result":0,"pct_watched":0.5)"));
}

}  // namespace
}  // namespace Entities
