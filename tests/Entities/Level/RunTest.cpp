/*
 * Plays battles through the game's own buttons and windows, then checks what a run leaves behind:
 * coins, experience, stage progress, time scale, level state and logged errors. A test gets into a
 * battle with StartBattle, or stops earlier with Boot or OpenLevel when the menu or the moment
 * before the fight matters. From there it taps, deals damage or pays experience, and lets the game
 * advance with Wait, WaitFor or RunUntil before it looks. Content for a test is added before the
 * game starts. Errors the game is expected to log are collected with TakeErrors and matched
 * exactly, so an additional one fails the test as well.
 */
#include "App/Playtest/AutoPlayer.h"
#include "App/Playtest/GameState.h"
#include "App/Playtest/Reachable.h"
#include "Engine/Device/Device.h"
#include "Engine/Math/Random.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Entities/Global/SocialStatsProvider.h"
#include "Entities/Level/ALevelContext.h"
#include "Entities/Level/Attachments/AttackInfo.h"
#include "Entities/Level/BattleTest.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/Speed/BonusSpeedupController.h"
#include "Entities/Level/Speed/BonusSpeedupManager.h"
#include "Entities/Level/Speed/GameSpeedController.h"
#include "Entities/Level/Speed/TimeScaleManager.h"
#include "Entities/Level/StageLevelContext.h"
#include "Entities/Level/States/AfterLevelState.h"
#include "Entities/Level/Statistics/LevelAnalyticsController.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Rewards/Claiming/GlobalRewardClaimer.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Entities/WorldProgress/StageModeWrapper.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Adverts/Views/VideoButton.h"
#include "Korrin/CustomUI/MultiViews/MultiViewMasterController.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Timer/TimerViews.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {
namespace {

using App::GameState::Shows;
using testing::ElementsAre;
using testing::HasSubstr;

// Shortcuts shared by the run tests. The services are looked up again on every call and never
// cached, so the helpers can still be used after Play().Restart().
class RunTest : public BattleTest {
public:
    static WorldManager& World() { return *AGame::Service<WorldManager>(); }
    // Reads the first stage (index 0, stage number 1) in its normal mode. The tests expect 1 after
    // a win with an unhurt base and 0 while no win has been recorded.
    static float BestHealth() {
        return World().GetOrCreateStageInstance(0)->GetModeInstance(StageDiffMode::Normal)->BestHealth();
    }
    // Experience is a currency, and levels are bought from its balance. The tests read the new
    // level straight after this call, so levelling up has to happen within it. The first level
    // costs 6.
    static void Pay(int experience) {
        AGame::Service<ICurrencyManager>()->AddCurrency(
            {CurrencyGlobalData::Instance()->RunXP, static_cast<double>(experience)});
    }
    // Waits before tapping, because a window's buttons can start taking taps later than the window
    // appears. Tests call Play().Tap directly where the button is known to be there already.
    void Press(std::string_view button) {
        Play().WaitFor(button);
        Play().Tap(button);
    }
    // Returns once the menu's Play button can be seen, so that checks on world progress come after
    // the level has been left.
    void LeaveResult() {
        Press("Continue");
        Play().WaitFor("Play");
    }
    // The opened window is dereferenced without a check, so call this, and the two helpers built
    // on it, only while the Revive window is open.
    static SceneObject& ReviveCountdown() {
        return *AGame::Service<WindowManager>()->GetOpenedWindow("Revive")->RootObject()->Find(
            "Content/Panel/Body/Countdown");
    }
    static std::string CountdownNumber() { return ReviveCountdown().Find("Number")->GetComponent<Text>()->PlainText(); }
    // Separate from the number: the countdown shows 0 for a whole second before this turns true.
    static bool IsOver() { return ReviveCountdown().GetComponent<AToggleableBehaviour>()->State(); }
};

TEST_F(RunTest, AWinPaysDoublesAndOpensTheNextStageForGood) {
    StartBattle("[{Enemies: [{EnemyType: Roles/Walker, Count: 1}]}]");
    EXPECT_EQ(Balance(CurrencyGlobalData::Instance()->Energy), 25);
    // Taken before the battle ends, so the later difference is exactly what the win paid.
    const int before = Coins();
    // Kept for its address, to check that the wave events carry this very run and not another.
    const RunInstance* run = &CurrentRun();
    std::vector<std::vector<int>> vibrations;
    Device::VibrationSignal().AddListener(&Level(),
                                          [&](const Vibration& wave) { vibrations.push_back(wave.Milliseconds); });
    std::vector<std::string> completed;
    AGame::GlobalEventAggregator().Register(&Level(), [&](const WaveCompletedEvent& wave) {
        EXPECT_EQ(wave.Run.Get(), run);
        completed.push_back(fmt::format("{} {}", wave.WaveIndex, EnumName(wave.Result)));
    });
    Play().WaitFor("AfterLevel", 60);
    // One wave is configured, yet two events come: the spawning is reported at index 0 and the
    // finish at index 1. The exact match also fails on a repeated announcement.
    EXPECT_THAT(completed, ElementsAre("0 AllUnitsSpawned", "1 Finished"))
        << "each wave is announced once, with its run";
    // Looks for one pattern among those recorded, since the battle may vibrate for other reasons
    // too. Victory has five parts and defeat three, a difference the surrender test relies on.
    EXPECT_THAT(vibrations, testing::Contains(ElementsAre(350, 150, 350, 150, 500))) << "the long buzz of a victory";
    EXPECT_EQ(CurrentRun().EvaluateAchievedStars(), AfterLevelState::MAX_STARS);
    EXPECT_EQ(CurrentRun().WaveIndex(), 2);
    // The first stage leaves a fifth to a third of the players behind, in hundredths of a percent.
    EXPECT_THAT(App::GameState::VisibleTexts(),
                testing::Contains(testing::MatchesRegex(R"(Better than 2[2-9]\.[0-9][0-9]% of other players!)")));
    const int reward = Coins() - before;
    // Stops here on a reward of 0, with which the doubling checks below would pass without
    // anything having been paid.
    ASSERT_GT(reward, 0);

    Play().WaitFor("Continue");
    Press("Double");
    // The video pays the same amount once more. With a reward of 40, the balance must reach before
    // + 80.
    EXPECT_TRUE(Play().RunUntil([&] { return Coins() == before + 2 * reward; }));
    Play().WaitFor("Continue");
    EXPECT_FALSE(Shows("Double")) << "the doubling is no longer offered";
    // A second video, however it comes, pays nothing more.
    for (VideoButton* video : Scene::FindComponents<VideoButton>(Inactive::Include)) {
        // Fires the signal directly, as the button can no longer be tapped. The search includes
        // inactive objects for the same reason.
        if (video->Owner().Name() == "Double") video->SignalVideoWatched.Dispatch();
    }
    EXPECT_THAT(TakeErrors(), ElementsAre("Attempted to claim already claimed double-reward!"));
    // Gives a late payment time to arrive before the balance is compared.
    Play().Wait(1);
    EXPECT_EQ(Coins(), before + 2 * reward);
    Press("Continue");
    // LeaveResult does not fit here: after this win a profile level-up window comes before the
    // menu.
    Play().WaitFor("ProfileLevelUp");
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(Levels().PreviousLevelResult(), RunResultType::Win);

    // The checks below run in a restarted game, so the coins, the opened stage and the best health
    // must have been saved. The level-up window, not yet dismissed, has to come back too.
    Play().Restart();
    Play().WaitFor("ProfileLevelUp");
    EXPECT_EQ(Coins(), before + 2 * reward);
    EXPECT_EQ(World().GetCurrentStage()->StageNumber(), 2);
    EXPECT_EQ(BestHealth(), 1);
}

// Without the comparison service the line gives the game's own estimate, and the window opens as ever.
TEST_F(RunTest, AWinComparesThePlayerWithoutTheComparisonServiceToo) {
    StartBattle("[{Enemies: [{EnemyType: Roles/Walker, Count: 1}]}]");
    // Removed once the battle is running and before the result is shown. The assertion makes sure
    // there was a service to remove, without which the test would prove nothing.
    ASSERT_TRUE(AGame::UnregisterService<ISocialStatsProvider>());
    Play().WaitFor("AfterLevel", 60);
    EXPECT_THAT(App::GameState::VisibleTexts(),
                testing::Contains(testing::MatchesRegex(R"(Better than 2[2-9]\.[0-9][0-9]% of other players!)")));
}

TEST_F(RunTest, ARefusedRewardIsLoggedAndNeitherPaidNorPlayed) {
    StartBattle("[{Enemies: [{EnemyType: Roles/Walker, Count: 1}]}]");
    // With no claimers left, the claim at the end of the run and the one after the video are both
    // refused.
    AGame::Service<GlobalRewardClaimer>()->MultiRewardSilentClaimer->RewardClaimers.clear();
    const int before = Coins();
    Play().WaitFor("AfterLevel", 60);
    // One refusal logs two errors in this order: first the failed claim, then the run's own
    // message. The doubling below repeats the pair with its own wording.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Unable to claim"), HasSubstr("The run's reward was refused")));
    Press("Double");
    Play().Wait(4);  // The video lasts three seconds.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Unable to claim"), HasSubstr("The doubled reward was refused")));
    EXPECT_EQ(Coins(), before);
    LeaveResult();
    // Checked again after leaving, in case closing the result pays something. The stage still
    // counts as completed, so progress does not depend on the reward.
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(World().HighestStageIndexCompleted(), 0);
}

// The speed's tip stays over the battle, never over a window's title: a level-up that comes takes it away.
TEST_F(RunTest, TheSpeedsTipGivesWayToAWindow) {
    StartBattle();
    Play().Tap("Speed");
    Play().WaitForText("Win this stage once");
    // Exactly the price of the first level, so the skill choice opens while the tip is still
    // showing.
    Pay(6);
    Play().WaitFor("SkillChoice");
    Play().Wait(0.5);
    EXPECT_THAT(App::GameState::VisibleTexts(), testing::Not(testing::Contains(HasSubstr("Win this stage once"))));
}

TEST_F(RunTest, AVideoRevivesOnceAndTheSecondFallIsALoss) {
    StartBattle();
    // Far beyond the base's 500 health, so a single blow brings it down.
    Base().TakeDamage(1e6f);
    Play().WaitFor("Rebuild");
    EXPECT_EQ(Time::TimeScale(), 0);
    // The offer runs on although the time scale is 0. Nine seconds in, it is near its end but
    // still open, so the rebuild must be accepted late as well.
    Play().Wait(9);
    // Holds on to the window so that its state can still be read after the tap has begun to close
    // it.
    const Ref<WindowDetail> offer = AGame::Service<WindowManager>()->GetOpenedWindow("Revive");
    ASSERT_TRUE(offer);
    Play().Tap("Rebuild");
    // The battle goes on, healed, as soon as the window begins to close.
    ASSERT_TRUE(Play().RunUntil([] { return Base().IsAlive(); }));
    EXPECT_EQ(offer->State(), WindowState::Closing);
    EXPECT_GT(Time::TimeScale(), 0);
    EXPECT_EQ(Base().CurrentHealth(), 500);
    EXPECT_EQ(CurrentRun().ReviveResult(), "1:1");
    EXPECT_FALSE(Levels().LevelStates()->IsBattleSuspended());
    EXPECT_GT(Time::TimeScale(), 0);

    Base().TakeDamage(1e6f);
    Play().WaitFor("AfterLevel");
    // The text goes from 1:1 to 1:0 with the second fall while ReviveCount stays 1, so its second
    // part is no tally of the revives used. This time no offer interrupts the way to the result.
    EXPECT_EQ(CurrentRun().ReviveResult(), "1:0");
    EXPECT_EQ(CurrentRun().ReviveCount(), 1);
    LeaveResult();
    EXPECT_EQ(World().LostRunsCount(), 1);
    EXPECT_EQ(World().GetCurrentStage()->StageNumber(), 1);
}

// The countdown shows its seconds down to 0, which stands for a second; then the offer is over, plainly, and the
// window waits for the player to go on.
TEST_F(RunTest, AReviveOfferThatRunsOutWaitsForThePlayerToGoOn) {
    StartBattle();
    Base().TakeDamage(1e6f);
    Play().WaitFor("Rebuild");
    EXPECT_EQ(CountdownNumber(), "10");
    // Slightly more than a second, to land safely past the change from 10 to 9 and not right on
    // it.
    Play().Wait(1.05);
    EXPECT_EQ(CountdownNumber(), "9");
    // About 10.05 seconds have passed in all. The number has reached 0, but the offer still stands
    // and the wall can be rebuilt until about 11 seconds.
    Play().Wait(9);
    EXPECT_EQ(CountdownNumber(), "0");
    EXPECT_FALSE(IsOver());
    EXPECT_TRUE(App::FindButton("Rebuild"));
    Play().Wait(1);
    EXPECT_TRUE(IsOver());
    EXPECT_THAT(App::GameState::VisibleTexts(), testing::IsSupersetOf({"Too late to rebuild the wall.", "Continue"}));
    EXPECT_FALSE(App::FindButton("Rebuild") || App::FindButton("Pay")) << "the ways to rebuild are over";
    // Nothing may close the window by itself. The level stays in its battle state until the player
    // gives up, and only then is the loss settled.
    Play().Wait(30);
    EXPECT_TRUE(Shows("Revive"));
    EXPECT_EQ(State(), LevelStateType::Battle);

    Press("GiveUp");
    Play().WaitFor("AfterLevel");
    EXPECT_EQ(CurrentRun().Result(), RunResultType::Loss);
    EXPECT_EQ(CurrentRun().ReviveResult(), "1:0");
}

TEST_F(RunTest, TheReviveWindowIsBuiltWhileTheLevelLoadsAndCountsDownAfreshInTheNextBattle) {
    StartBattle();
    const auto& windows = *AGame::Service<WindowManager>();
    const auto& revive = *Assets::Load<WindowDefinition>("Battle/Revive/Revive");
    // The second round shows that nothing is left over from the first: the window must be
    // preloaded again, and its countdown must start from the top although it ran out before.
    for (int battle = 0; battle < 2; ++battle) {
        if (battle > 0) {
            Play().Tap("Play");
            Press("Fight");
            ASSERT_TRUE(Play().RunUntil([] { return State() == LevelStateType::Battle; }));
        }
        // Checked before the base falls, because opening the window would load it anyway and hide
        // a missing preload.
        EXPECT_TRUE(windows.IsWindowPreloaded(revive)) << "battle " << battle;
        Base().TakeDamage(1e6f);
        // The window, not its gem button, which takes taps only a moment after the window has opened.
        Play().WaitFor("Revive");
        // The offer lasts about 11 seconds, so it is still open at 10.5 and over at 11.5. A
        // countdown carried over from the first battle would already be over at the first check.
        Play().Wait(10.5);
        EXPECT_FALSE(IsOver()) << "battle " << battle;
        Play().Wait(1);
        EXPECT_TRUE(IsOver()) << "battle " << battle << ": the offer is over in its time";
        Press("GiveUp");
        Play().WaitFor("AfterLevel");
        EXPECT_EQ(CurrentRun().ReviveResult(), "1:0") << "battle " << battle;
        LeaveResult();
    }
}

/// The first stage, offering no skill choice at all: neither at the battle's start nor on a level-up.
class ChoicelessLevelContext final : public ALevelContext {
    REFLECTED(ChoicelessLevelContext);

public:
    // Wraps the ordinary context of the stage and passes the questions on to it, apart from the
    // skill choice and the mutators, which are answered here.
    explicit ChoicelessLevelContext(const Ref<StageInstance>& stage = nullptr)
        : _stage(New<StageLevelContext>(stage)) {}

    std::string GameModeAnalyticsID() const override { return _stage->GameModeAnalyticsID(); }
    std::string StageGroupAnalyticsID() const override { return _stage->StageGroupAnalyticsID(); }
    int StageNumber() const override { return _stage->StageNumber(); }
    Ref<StageInstance> GetStageInstance() const override { return _stage->GetStageInstance(); }
    int RedadCountLimit() const override { return _stage->RedadCountLimit(); }
    // Null is what takes the choices away. The tests built on this context check that the level
    // still runs its waves and that experience then buys no level.
    Ref<SkillChoiceWindowContext> SkillChoiceContext() const override { return nullptr; }
    Ref<ALevelFlowDefinition> LevelFlowDefinition() const override { return _stage->LevelFlowDefinition(); }
    // Not passed on: the level runs without mutators, whatever the stage would supply.
    std::vector<Ref<ALevelMutator>> GetLevelMutators() const override { return {}; }
    std::vector<const VisualPresetBundle*> GetVisualBundle() const override { return _stage->GetVisualBundle(); }
    Ref<TextureScrollerPreset> GetBackgroundScrollerPreset() const override {
        return _stage->GetBackgroundScrollerPreset();
    }

private:
    Ref<StageLevelContext> _stage;
};
REFLECT(ChoicelessLevelContext, ALevelContext) {}

// Starts the first stage with the choiceless context in place of the one the menu would use.
class ChoicelessRunTest : public RunTest {
public:
    // The stage is added before Boot, and the level is then started directly, skipping the menu.
    // Doubled braces come out of the formatting as single ones, so waves of [{Duration: 1}] end up
    // as Flow: {WavePresets: [{Duration: 1}]}. On success the battle state has been reached when
    // this returns.
    void StartChoicelessBattle(std::string_view waves) {
        AddContent("Stages/WhisperingPines", fmt::format(R"(!CampaignStageDefinition
use: Stages/_Stage
Visual: {{Name: Battle/WhisperingPines, Arena: Arenas/Pines}}
Flow: {{WavePresets: {}}})",
                                                         waves));
        Boot();
        Levels().StartLevel(New<ChoicelessLevelContext>(World().GetOrCreateStageInstance(0)));
        Press("Fight");
        ASSERT_TRUE(Play().RunUntil([] { return State() == LevelStateType::Battle; }));
    }
};

TEST_F(ChoicelessRunTest, ALevelWithoutAChoiceStillRunsItsWaves) {
    StartChoicelessBattle("[{Duration: 1}, {Duration: 1}]");
    std::vector<int> started;
    // Added after the battle state was entered and still expected to hear wave 0, so the first
    // wave must start later than that change.
    CurrentRun().WaveStarted.AddListener(&Levels(), [&](int wave) { started.push_back(wave); });
    EXPECT_TRUE(Play().RunUntil([] { return CurrentRun().IsLastWaveOver(); }));
    EXPECT_THAT(started, testing::IsSupersetOf({0, 1}));
    EXPECT_FALSE(Shows("SkillChoice"));
}

TEST_F(ChoicelessRunTest, ExperienceWithoutAChoiceToOpenLevelsNothingUp) {
    StartChoicelessBattle(QUIET);
    Pay(12);  // Enough for two levels, had the level a choice to offer.
    Play().Wait(1);
    EXPECT_EQ(CurrentRun().PlayerInGameLevel(), 0);
    EXPECT_EQ(Balance(CurrencyGlobalData::Instance()->RunXP), 12) << "the experience is kept, not spent";
    EXPECT_FALSE(Shows("SkillChoice"));
    EXPECT_EQ(State(), LevelStateType::Battle);
}

TEST_F(RunTest, OneHitMayKillSpawnLevelUpAndEndTheBattle) {
    StartBattle("[{Duration: 1}]");
    // Keeps the tower from killing the brood before the test strikes its own blow.
    Level().GetGridController()->CurrentTowers().at(0)->DisableBehaviour();
    EnemyController& brood = Spawn("Enemies/Brood", {0, 0, 20});
    // The last wave has to be over before the blow: the brood and its young are then all that
    // stands between the player and victory.
    ASSERT_TRUE(Play().RunUntil([] { return CurrentRun().IsLastWaveOver(); }));
    Pay(12);  // The first level costs 6 and the second 12, which the brood's 6 then complete.
    const int level = CurrentRun().PlayerInGameLevel();
    ASSERT_EQ(level, 1);
    AttackInfo blow;
    blow.BaseDamage = 1e6f;
    // The same hit kills its young inside its death, on the last wave.
    brood.DiedSignal.AddListener(&Levels(), [&] {
        // Goes through a copy, because each kill takes an enemy out of the run's list during the
        // loop. The brood itself is skipped, as its death is being handled at this moment.
        for (const Ref<EnemyController>& young : std::vector(CurrentRun().Enemies())) {
            if (young.Get() != &brood) Levels().InitiateAttack(&Base(), *young, blow);
        }
    });
    int deaths = 0;
    Level().GetEnemySpawnerController()->EnemyDiedSignal.AddListener(&Levels(), [&] { ++deaths; });
    Levels().InitiateAttack(&Base(), brood, blow);

    // The brood and its three young, each counted once although the young die inside the brood's
    // own death.
    EXPECT_EQ(deaths, 4);
    EXPECT_TRUE(CurrentRun().Enemies().empty());
    // Of the 12 paid, the first level took 6. The 6 left and the brood's 6 make the 12 that the
    // second level costs.
    EXPECT_EQ(CurrentRun().PlayerInGameLevel(), level + 1);
    EXPECT_EQ(State(), LevelStateType::Battle) << "victory is judged between hits";
    // The battle is won, so the level's choice no longer comes.
    Play().WaitFor("AfterLevel");
    EXPECT_EQ(CurrentRun().Result(), RunResultType::Win);
    EXPECT_FALSE(Shows("SkillChoice"));
    EXPECT_EQ(Time::TimeScale(), 1);
    LeaveResult();
    EXPECT_EQ(World().HighestStageIndexCompleted(), 0);
}

TEST_F(RunTest, AFallenBaseCannotWinByOutlastingTheLastWave) {
    StartBattle("[{Duration: 1}]");
    // During the wave, so that it ends, with nobody left, while the defeat is being shown.
    ASSERT_TRUE(Play().RunUntil([] { return CurrentRun().ElapsedTime() > 1.3f; }));
    Base().TakeDamage(1e6f);
    Play().WaitFor("AfterLevel");
    // The wave runs out with no enemies left while the defeat is being shown. The defeat came
    // first and must stand, leaving no best health on record.
    EXPECT_EQ(CurrentRun().Result(), RunResultType::Loss);
    EXPECT_EQ(BestHealth(), 0);
}

TEST_F(RunTest, NorWhileItsVictoryIsBeingAnnounced) {
    StartBattle("[{Duration: 1}]");
    // The battle counts as suspended once the last wave is over and the victory is on its way,
    // which is the moment to bring the base down.
    ASSERT_TRUE(Play().RunUntil([] { return Levels().LevelStates()->IsBattleSuspended(); }));
    Base().TakeDamage(1e6f);
    Play().WaitFor("AfterLevel");
    EXPECT_EQ(CurrentRun().Result(), RunResultType::Loss);
    // -1 means that no stage has been completed; a win on the first stage would give 0.
    EXPECT_EQ(World().HighestStageIndexCompleted(), -1);
}

TEST_F(RunTest, AVictorWhoseStunEndsAfterTheDefeatStaysStill) {
    StartBattle("[{Duration: 100}]");
    EnemyController& victor = Spawn("Enemies/Boulder", {0, 0, 23});
    // Stunned before the base falls, so that the stun outlasts the defeat. Ending it afterwards
    // must not switch the enemy back on.
    victor.ToggleStun(true);
    Base().TakeDamage(1e6f);
    Play().WaitFor("AfterLevel");
    victor.ToggleStun(false);
    EXPECT_FALSE(victor.IsEnabled());
}

TEST_F(RunTest, ASurrenderCountsAsNoLossAndLeavesNoExperienceBehind) {
    StartBattle();
    std::vector<std::vector<int>> vibrations;
    Device::VibrationSignal().AddListener(&Level(),
                                          [&](const Vibration& wave) { vibrations.push_back(wave.Milliseconds); });
    Spawn("Enemies/Gloom", {0, 0, 20});
    // Less than the 6 of the first level, so it stays in the balance and there is something to
    // clear when the level is left.
    Pay(3);
    Play().Back();
    Press("Surrender");
    Play().WaitFor("AfterLevel");
    EXPECT_EQ(CurrentRun().Result(), RunResultType::Surrender);
    // No revive was offered. After an offer the text starts with 1.
    EXPECT_EQ(CurrentRun().ReviveResult(), "0:0");
    EXPECT_THAT(vibrations, testing::Contains(ElementsAre(250, 100, 300))) << "it ends as a defeat does";
    EXPECT_THAT(vibrations, testing::Not(testing::Contains(testing::SizeIs(5))));
    LeaveResult();
    EXPECT_EQ(World().LostRunsCount(), 0);
    EXPECT_EQ(Balance(CurrencyGlobalData::Instance()->RunXP), 0);
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(RunTest, SurrenderingBeforeTheBattleClosesTheLevelWithoutAResult) {
    OpenLevel(QUIET);
    // The level is open but the fight has not begun, so leaving now yields neither a result nor a
    // lost run.
    ASSERT_EQ(State(), LevelStateType::Initial);
    Play().Back();
    Play().WaitFor("Surrender");
    EXPECT_EQ(Time::TimeScale(), 0) << "the pause window stops time while it is open";
    Play().Tap("Surrender");
    Play().WaitFor("Play");
    EXPECT_FALSE(Shows("AfterLevel"));
    EXPECT_EQ(World().LostRunsCount(), 0);
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(RunTest, LeavingDuringTheChangeToBattleCancelsThatChange) {
    OpenLevel(QUIET);
    // Held separately, so the controller can still be asked for its state once the level has been
    // terminated.
    const Ref<LevelStateController> states = Levels().LevelStates();
    Play().Tap("Fight");
    // The tap has begun the change, but the state stays Initial until the transition is through.
    // The termination below falls into that gap.
    ASSERT_EQ(State(), LevelStateType::Initial);
    Levels().TerminateLevel();
    // Long enough for the transition to have finished, so a change that was not cancelled would
    // show up as the Battle state.
    Play().Wait(2);
    EXPECT_EQ(states->CurrentStateType(), LevelStateType::Undefined);
    Levels().CloseLevel();
    Play().WaitFor("Play");
}

// Only the current state is heard: a request from another state, or a second one during the change, is logged.
TEST_F(RunTest, OnlyTheCurrentStateIsHeardWhenItAsksToLeave) {
    OpenLevel(QUIET);
    const Ref<LevelStateController> states = Levels().LevelStates();
    const Ref<ALevelState> initial = states->CurrentState();
    // The true asks for an immediate change, so if this request were heard, the state would differ
    // on the very next line.
    states->GetState(LevelStateType::AfterLevel)->RequestExit(LevelStateType::Battle, true);
    EXPECT_EQ(State(), LevelStateType::Initial);

    // This request is accepted and takes its time. The next one comes during the change and is
    // dropped, which together with the one from AfterLevel above makes two errors. The accepted
    // change still completes.
    initial->RequestExit(LevelStateType::Battle, false);
    initial->RequestExit(LevelStateType::AfterLevel, true);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("StateExitRequestEvent is null"), HasSubstr("StateExitRequestEvent is null")));
    ASSERT_TRUE(Play().RunUntil([] { return State() == LevelStateType::Battle; }));
}

TEST_F(RunTest, SettingTheBuildTypeLeavesTheStateAfterTheTransitionAndEntersNone) {
    OpenLevel(QUIET);
    const Ref<LevelStateController> states = Levels().LevelStates();
    const Ref<Object> listener = New<Object>();
    std::vector<ALevelState*> leaving, entered;
    states->OnBeforeCurrentStateChangedSignal.AddListener(listener,
                                                          [&](ALevelState* next) { leaving.push_back(next); });
    states->OnCurrentStateChangedSignal.AddListener(listener, [&](ALevelState* next) { entered.push_back(next); });

    // No state is found for this type, so the change leads to none. The leaving signal fires at
    // once with null, while the entered signal, also with null, waits for the end of the
    // transition.
    states->SetCurrentStateType(LevelStateType::Build);
    EXPECT_EQ(states->CurrentStateType(), LevelStateType::Initial) << "the change waits for its transition";
    EXPECT_THAT(leaving, ElementsAre(nullptr));
    EXPECT_TRUE(entered.empty());
    Play().Wait(1.5);
    EXPECT_EQ(states->CurrentStateType(), LevelStateType::Undefined);
    EXPECT_THAT(entered, ElementsAre(nullptr));

    // With true the change skips the transition, so the new state can be read on the next line.
    states->SetState(states->GetState(LevelStateType::Battle), true);
    EXPECT_EQ(states->CurrentStateType(), LevelStateType::Battle);
    // Each state is bound to the run from the level's initialisation to its termination.
    const Ref<ALevelState> battle = states->CurrentState();
    EXPECT_EQ(battle->GetRunInstance(), &CurrentRun());
    EXPECT_EQ(battle->GetLevelSceneHandler(), &Level());
    Levels().CloseLevel();
    Play().WaitFor("Play");
    // The test still holds the state after the level has gone, so these checks show that its links
    // to the run and the scene were cut.
    EXPECT_FALSE(battle->GetRunInstance());
    EXPECT_FALSE(battle->GetLevelSceneHandler());
}

TEST_F(RunTest, EachLevelCostsItsOwnPriceAndTheCapHolds) {
    StartBattle();  // The stage pays nothing, so every level after the first costs what the second does.
    // 19 in all: 6 buys the first level, 12 the second, and 1 is left over.
    Pay(6 + 12 + 1);
    EXPECT_EQ(CurrentRun().PlayerInGameLevel(), 2);
    EXPECT_EQ(Balance(CurrencyGlobalData::Instance()->RunXP), 1);
    Pay(10000);
    EXPECT_EQ(CurrentRun().PlayerInGameLevel(), 10);
    // The balance is 1 + 10000 = 10001. Levels 3 to 10 are eight purchases at 12 each, 96
    // together, so 9905 remains. What lies beyond the cap is kept, not spent.
    EXPECT_EQ(Balance(CurrencyGlobalData::Instance()->RunXP), 10001 - 8 * 12);
}

TEST_F(RunTest, PlayWithoutEnergyStartsNothing) {
    Boot();
    // Sets the balance outright, to an amount that does not pay for a run. The tap must then
    // neither open a level nor take any of it.
    AGame::Service<ICurrencyManager>()->SetCurrency({CurrencyGlobalData::Instance()->Energy, 4});
    Play().Tap("Play");
    EXPECT_FALSE(Levels().HasUnfinishedLevel());
    EXPECT_EQ(Balance(CurrencyGlobalData::Instance()->Energy), 4);
}

TEST_F(RunTest, AnUnfinishedRunResumesWithItsTowersAndWave) {
    StartBattle();
    // The checks after the resumption read this same object, so the run must be carried on and not
    // replaced by a new one.
    const Ref<RunInstance> run = &CurrentRun();
    const std::string firstID = run->ID();
    ASSERT_TRUE(run->TrySetWaveCheat(1));
    EXPECT_FALSE(run->TrySetWaveCheat(2));
    // Changes to the menu screen without closing the level, which leaves the run unfinished.
    ASSERT_TRUE(
        Await(AGame::Service<ScreenManager>()->ChangeScreenAsync(Assets::Load<ScreenDefinition>("Screens/MainMenu"))));

    // The task cannot finish before its dialog is answered, so the test taps first and awaits
    // afterwards. Awaiting here would never get to the tap.
    const Task<bool> resumed = Levels().TryContinueUnfinishedLevel();
    Play().WaitFor("Dialog");
    // The last button of the dialog is the one that agrees to continue.
    Play().Tap(App::GameState::Field("buttons").Items().back().AsString());
    ASSERT_TRUE(Await(resumed));
    EXPECT_EQ(State(), LevelStateType::Battle);
    EXPECT_EQ(run->WaveIndex(), 1);
    // A resumed run counts as a further attempt, with a new number and a new ID, while the wave
    // and the tower stay as they were.
    EXPECT_EQ(run->RunNumber(), 2);
    EXPECT_NE(run->ID(), firstID);
    EXPECT_EQ(Level().GetGridController()->CurrentTowers().size(), 1u);
}

TEST_F(RunTest, SpeedsCycleAndTheBonusAddsOneWhileItLasts) {
    AddContent("Stages/Speed", "!GameSpeedDefinition {DefaultSpeed: 1.5}");
    StartBattle();
    GameSpeedController& speed = *Level().GetGameSpeedController();
    const float fastest = World().DefaultTimeScale();
    EXPECT_EQ(Time::TimeScale(), fastest);
    // The battle began at the fastest speed, so one tap goes round to the slowest.
    Play().Tap("Speed");
    EXPECT_EQ(Time::TimeScale(), 1);

    const auto bonus = AGame::Service<BonusSpeedupManager>();
    EXPECT_FALSE(bonus->IsAvailable());
    Assets::Load<PersistentIntVariable>("Saves/Battle/GamesPlayed")->SetValue(2);
    bonus->StartBonusSpeedup();
    // The bonus adds a speed half a step above the fastest and switches to it at once: from 1 to
    // 1.5 + 0.5 = 2.
    EXPECT_EQ(Time::TimeScale(), fastest + 0.5f);
    // The countdown moves on by whole seconds while the bonus lasts.
    const TimeSpanDisplay& countdown = *Scene::FindComponents<BonusSpeedupController>(Inactive::Include)
                                            .at(0)
                                            ->Owner()
                                            .GetComponentInChildren<TimeSpanDisplay>(Inactive::Include);
    const Text& shown = *countdown.Owner().GetComponent<Text>();
    bonus->SetRemainingSeconds(2);
    // 1.5 of the 2 seconds are left and the display shows 1, because fractions are cut off.
    Play().Wait(0.5);
    EXPECT_EQ(shown.PlainText(), countdown.FormatTimeSpan(TimeSpan::FromSeconds(1)));
    // After 1.9 seconds it shows 0 while the bonus is still active for another tenth. The final
    // 0.2 takes it past its end, and the added speed disappears.
    Play().Wait(1.4);
    EXPECT_TRUE(bonus->IsBonusSpeedupActive());
    EXPECT_EQ(shown.PlainText(), countdown.FormatTimeSpan(TimeSpan::FromSeconds(0)));
    Play().Wait(0.2);
    EXPECT_EQ(speed.CurrentSpeeds().back(), fastest);
    EXPECT_EQ(Time::TimeScale(), fastest);
}

// The handle sweeps its whole angle from the slowest speed to the fastest, from where it was authored, and the glow
// brightens by one step with each speed; a tap on the fastest goes back to the slowest.
TEST_F(RunTest, TheSpeedHandleTurnsAStepForEachSpeedAndTheGlowBrightens) {
    AddContent("Test", R"(
components: [!Button {}, !GameSpeedController {SpeedupButton: "#", SpeedupText: "#Label", SpeedUpHandle: "#Handle", GlowOnIncreasedSpeed: "#Glow", GlowPerSpeedup: 0.25}]
children: [{name: Label, components: [!Text {}]}, {name: Handle, rotation: [0, 0, 10]}, {name: Glow, components: [!Image {}]}])");
    StartBattle();
    SceneObject& button = Instantiate(*Assets::Load<SceneObject>("Test"));
    GameSpeedController& speed = *button.GetComponent<GameSpeedController>();
    const Image& glow = *button.Find("Glow")->GetComponent<Image>();
    // Begins at index 1 of the three speeds, the middle one, which is 1.5.
    speed.Initialize(CurrentRun(), 1, {1, 1.5f, 2});
    // The handle was authored at 10 degrees and turns 60 for each speed: 10 + 60 = 70 here and 10
    // + 120 = 130 at the fastest. The glow follows at 0.25 for each step.
    EXPECT_NEAR(ToEuler(button.Find("Handle")->LocalRotation()).z, 70, 1e-3) << "at once";
    EXPECT_FLOAT_EQ(glow.GetColor().a, 0.25f);
    EXPECT_EQ(button.Find("Label")->GetComponent<Text>()->GetText(), "x1.5");
    EXPECT_EQ(Time::TimeScale(), 1.5f);

    button.GetComponent<Button>()->Press();
    // A press turns the handle gradually, unlike Initialize, so the angle is read after the
    // movement has ended.
    Play().Wait(0.5);
    EXPECT_NEAR(ToEuler(button.Find("Handle")->LocalRotation()).z, 130, 1e-3);
    EXPECT_FLOAT_EQ(glow.GetColor().a, 0.5f);
    button.GetComponent<Button>()->Press();
    EXPECT_EQ(speed.CurrentSpeedIndex(), 0);
    EXPECT_EQ(CurrentRun().UsedSpeedUpIndex(), 0);
}

// With one speed only, the button tells why it cannot go faster rather than cycling.
TEST_F(RunTest, ASingleSpeedExplainsItselfRatherThanCycling) {
    StartBattle();
    const GameSpeedController& speed = *Level().GetGameSpeedController();
    ASSERT_EQ(speed.CurrentSpeeds(), std::vector<float>{1});
    Play().Tap("Speed");
    Play().Wait(0.5);
    // Counted, not just looked for, so that the tip appearing twice would fail too.
    EXPECT_EQ(std::ranges::count(App::GameState::VisibleTexts(), "Win this stage once, and you can play it faster."),
              1);
    EXPECT_EQ(speed.CurrentSpeedIndex(), 0);
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(RunTest, PausesNestAndAnImmediateResumptionEndsAGradualStop) {
    Boot();
    TimeScaleManager& time = *AGame::Service<TimeScaleManager>();
    time.TogglePause(true);
    time.TogglePause(true);
    // Two pauses and one release: time still stands. The next release sets it going, and the one
    // after that has no pause to match, so it is logged.
    time.TogglePause(false);
    EXPECT_EQ(Time::TimeScale(), 0);
    time.TogglePause(false);
    time.TogglePause(false);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("TogglePause(false) called before TogglePause(true)")));

    time.StopTimeGradually();
    // Looks while the stop is under way, when the pace is strictly between 0 and 1.
    Play().Wait(0.15);
    EXPECT_THAT(Time::TimeScale(), testing::AllOf(testing::Gt(0), testing::Lt(1)));
    time.ResumeTimeImmediately();
    // Waits long enough for a stop that was still running to drag the pace down again.
    Play().Wait(1);
    EXPECT_EQ(Time::TimeScale(), 1);
}

// A pause holds the game still while a gradual stop goes on in real time; once released, the game runs at whatever
// pace the stop has reached.
TEST_F(RunTest, AGradualStopGoesOnUnderAPause) {
    Boot();
    TimeScaleManager& time = *AGame::Service<TimeScaleManager>();
    time.StopTimeGradually();
    Play().RunFrames(6);
    const float before = time.CurrentTimeScaleByTimestop();
    ASSERT_LT(before, 1);
    time.TogglePause(true);
    Play().RunFrames(12);
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_LT(time.CurrentTimeScaleByTimestop(), before);
    EXPECT_GT(time.CurrentTimeScaleByTimestop(), 0);
    time.TogglePause(false);
    // The pace is the product of the stop's factor and the speed-up's. The pause held the game at
    // 0 without altering either.
    EXPECT_FLOAT_EQ(Time::TimeScale(), time.CurrentTimeScaleByTimestop() * time.CurrentTimeScaleBySpeedup());
    time.ResumeTimeImmediately();
}

TEST_F(RunTest, ObjectsLevelOffOverTenRuns) {
    // Progress rightly adds objects: a stage's records, a level's rewards, a pool's new peak. So these runs make none.
    AddContent("Profile/Levels", R"(assets:
  Cost: !ProfileLvlUpCost {PriceFunction: !LinearFunction {B: 1000000}}
  Rewards: !ProfileLvlUpRewardsConfig {})");
    OpenLevel(
        "[{Enemies: [{EnemyType: Roles/Walker, Count: 4, Range: [0, 6]}, {EnemyType: Roles/Splitter, Count: 1}]}]");
    const auto censusAfter = [&](int runs) {
        for (int run = 0; run < runs; ++run) {
            // The same seed before each run makes the runs alike, so chance does not add objects
            // to the count.
            Engine::Random::Seed(1);
            // OpenLevel has already opened the level for the first run; the later ones have to
            // start it themselves.
            if (!Levels().CurrentRunInstance())
                Levels().StartLevel(New<StageLevelContext>(World().GetOrCreateStageInstance(0)));
            // Asked for no runs, the player sees this one through and does nothing on the menu.
            EXPECT_EQ(App::AutoPlayer::PlayRuns(Play(), 0).Items().at(0)["result"], Json("Win"));
        }
        return App::GameState::Census();
    };
    constexpr int RUNS = 6;
    // Four runs first let pools and records fill up, then six more are measured, which makes the
    // ten.
    const Json before = censusAfter(4);
    const Json after = censusAfter(RUNS);
    // Guards against a census that lists nothing, with which the loop below would pass unseen.
    ASSERT_TRUE(after.Find("SceneObject"));
    for (const auto& [type, count] : after.Members()) {
        // A type that was missing from the first census counts from 0.
        const auto gained = count.AsInt() - (before.Find(type) ? before[type].AsInt() : 0);
        // Fewer than six new objects over six runs are tolerated as stray additions. One left
        // behind by every run makes six and fails.
        EXPECT_LT(gained, RUNS) << "every run leaves behind a " << type;
    }
}

TEST_F(RunTest, TheOpeningFadesOutBeforeTheAbilitiesComeIn) {
    OpenLevel(QUIET);
    const SceneObject& opening = *Level().ViewController()->Owner().Find("SafeArea/Opening");
    EXPECT_FALSE(Shows("Boost"));
    Play().Tap("Fight");
    // Right after the tap the opening is still there, fading, while the pause button already shows
    // and the abilities do not.
    EXPECT_TRUE(opening.ActiveSelf() && Shows("Pause"));
    EXPECT_FALSE(Shows("Fight") || Shows("Boost"));
    Play().WaitFor("Boost", 2);
    EXPECT_FALSE(opening.ActiveSelf());
}

TEST_F(RunTest, GoingStraightBackToTheMenuPaysNothingAndEndsTheSpeedUp) {
    AddContent("Stages/Speed", "!GameSpeedDefinition {DefaultSpeed: 1.5}");
    // The proxy stands for the button that leads back to the menu: pressing it presses the target,
    // so the test goes the way of a grouped button.
    AddContent("Test", R"(
components: [!Button {}, !BackToMenuButton {Button: "#"}, !MultiButton {TargetButton: "#", GroupedButtons: ["#Proxy"]}]
children: [{name: Proxy, components: [!Button {}]}])");
    StartBattle();
    const int coins = Coins();
    EXPECT_EQ(Time::TimeScale(), 1.5f);
    Button& proxy = *Instantiate(*Assets::Load<SceneObject>("Test")).Find("Proxy")->GetComponent<Button>();
    proxy.Press();
    // A second press while the first is already leaving must do no harm.
    proxy.Press();
    Play().WaitFor("Play");
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(World().LostRunsCount(), 0);
}

}  // namespace
}  // namespace Entities
