/*
 * Plays a new player's first battle and checks that its tutorials come in order, once, and can be
 * left at any tested step without freezing the game. A table of steps pairs the words on the
 * screen with the button that answers them, and a helper walks that table from launch to a chosen
 * step. Tests then act from there, and the parameterized ones take a way out and let the
 * autoplayer find the menu. Tutorial flags and the time scale are the state that most checks read.
 */
#include "App/Playtest/AutoPlayer.h"
#include "App/Playtest/Reachable.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/BattleTest.h"
#include "Entities/Level/Speed/TimeScaleManager.h"
#include "Entities/LoggedEvent.h"
#include "Entities/Skills/SkillManager.h"
#include "Korrin/Tutorials/TutorialsManager.h"

namespace Entities {
namespace {

using App::GameState::Shows;

/// A new player's first battle, which is short and easily won.
class FirstStartTest : public BattleTest {
public:
    FirstStartTest() {
        // Added in the constructor, so the short stage is in place before any test launches the
        // game: one wave of 25 seconds with 30 walkers.
        AddContent("Stages/WhisperingPines", R"(!CampaignStageDefinition
use: Stages/_Stage
Visual: {Name: Battle/WhisperingPines, Arena: Arenas/Pines}
UnitPresets: [{EnemyID: Roles/Walker}]
Flow: {WavePresets: [{Duration: 25, Enemies: [{EnemyType: Roles/Walker, Count: 30}]}]})");
    }

    static ITutorialsManager& Tutorials() { return *AGame::Service<ITutorialsManager>(); }
    static bool IsCompleted(const std::string& flag) {
        return Tutorials().IsTutorialFlagCompleted(*Assets::Load<TutorialFlag>("Tutorials/Flags/" + flag));
    }

    /// Follows the hand, and stops at the step that says that.
    void PlayUntil(std::string_view words) {
        // Launches the game itself, so a test calls this in place of a launch of its own.
        Launch({.NewPlayer = true}).WaitFor("Skip");
        Play().Hold("Skip", 1);
        for (const auto& [says, button] : STEPS) {
            Play().WaitForText(says, 60);
            Play().Wait(0.5);
            // Returns with the step still on the screen and its button untouched. For "second
            // tower" the loop taps Fight, waits for the next tutorial, sees the words and stops
            // before choosing a card.
            if (says == words) return;
            Play().Tap(button);
            Play().Wait(0.5);
            // Further choices may come before the next step.
            Play().RunUntil([&] {
                // The condition also acts: it picks a card only while no tutorial runs, since the
                // same button is the answer to the skill choice step and would use it up.
                if (!Tutorials().IsTutorialRunning() && App::FindButton("Cards/Left")) Play().Tap("Cards/Left");
                return Tutorials().IsTutorialRunning();
            });
        }
    }

    // In the order of play. The words given to PlayUntil must equal an entry's first text in full,
    // or the walk goes past every step.
    static constexpr std::pair<std::string_view, std::string_view> STEPS[] = {
        {"shoots by itself", "Fight"}, {"second tower", "Cards/Left"}, {"Press and hold", "Boost"}};
};

TEST_F(FirstStartTest, TheIntroComesOnceAndTheBattleUntilASkillIsChosen) {
    Launch({.NewPlayer = true}).WaitFor("Intro");
    // Restarted in the middle of the intro, the game must go on to the welcome without showing it
    // again.
    Play().Restart();
    Play().WaitForText("shoots by itself", 5);
    Play().Wait(4);
    EXPECT_EQ(State(), LevelStateType::Initial) << "the battle waits for the player";

    Play().Tap("Fight");
    Play().WaitForText("second tower");
    EXPECT_FALSE(Shows("Reroll"));
    // The hand's own route takes the left card, so the right one shows that the step accepts
    // another choice.
    Play().Tap("Cards/Right");
    EXPECT_TRUE(Play().RunUntil([] { return IsCompleted("SkillChoice"); }, 1)) << "any card will do";
    Restart();
    EXPECT_FALSE(Shows("Daily"));
}

TEST_F(FirstStartTest, AFightBeforeTheWelcomeNeedsNoWelcome) {
    Launch({.NewPlayer = true}).WaitFor("Skip");
    Play().Hold("Skip", 1);
    Play().WaitFor("Fight");
    // Tapped without waiting for the welcome's words, which must still count as done.
    Play().Tap("Fight");
    Play().Wait(1.5);
    EXPECT_TRUE(IsCompleted("Welcome"));
    EXPECT_FALSE(AGame::Service<TimeScaleManager>()->IsPaused());
    // Half a second of battle within the 1.5 seconds waited shows that the battle really runs,
    // with some time left for it to start.
    EXPECT_GT(CurrentRun().ElapsedTime(), 0.5f);
}

TEST_F(FirstStartTest, TheBattleStandsStillUntilTheFirstBoost) {
    PlayUntil("Press and hold");
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_FALSE(Shows("Pause"));
    // Held rather than tapped, as the step asks, and only then may time run again.
    Play().Hold("Boost", 0.5);
    EXPECT_TRUE(IsCompleted("Boost"));
    EXPECT_FALSE(AGame::Service<TimeScaleManager>()->IsPaused());
}

// Each step's words are reported once as they come on the screen, with the tutorial and the step that say them.
TEST_F(FirstStartTest, EachSpeechIsReportedOnceAsItComes) {
    PlayUntil("second tower");
    // The text ends before the step's value, so any step of that tutorial matches.
    EXPECT_THAT(LoggedEvent(Play(), "tutorial_window_shown"),
                testing::HasSubstr(R"("tutorial_id":"SkillChoice","step":)"));
    // Counted once the words are up, then compared after two more seconds on the same step.
    const int shown = LoggedCount(Play(), "tutorial_window_shown");
    EXPECT_GE(shown, 2) << "the welcome's words, then the skill choice's";
    Play().Wait(2);
    EXPECT_EQ(LoggedCount(Play(), "tutorial_window_shown"), shown) << "words that stay are reported once";
}

TEST_F(FirstStartTest, FollowingTheHandShowsEverythingInTurn) {
    std::vector<std::string> completed;
    Launch({.NewPlayer = true}).WaitFor("Intro");
    // Connected after the launch, when the service exists, and before any tutorial is finished, so
    // the list starts with the first flag.
    Tutorials().TutorialCompleted.AddListener(&Levels(),
                                              [&](TutorialFlag& flag) { completed.push_back(flag.AssetName()); });
    App::AutoPlayer::PlayRuns(Play(), 2);
    // The first star chest brings a glowstone, and the first win finished quests: the hero and the quests open.
    EXPECT_THAT(completed, testing::ElementsAre("Welcome", "SkillChoice", "Boost", "Chest", "Upgrade", "NextStage",
                                                "HeroPlace", "QuestsPlace", "Aim", "DailyGifts"));
    EXPECT_TRUE(Shows("Daily"));
    EXPECT_FALSE(Shows("Wheel"));
}

TEST_F(FirstStartTest, TheWayToTheChestGivesWayToTheBackKeyAndSurvivesARestart) {
    PlayUntil("Press and hold");
    Play().Hold("Boost", 1);
    // Each pass presses whatever button leads on from the battle, then looks whether the next
    // tutorial has started.
    ASSERT_TRUE(Play().RunUntil(
        [&] {
            for (const char* button : {"Cards/Left", "Continue", "Claim", "Close"}) {
                if (App::FindButton(button)) Play().Tap(button);
            }
            Play().Wait(0.5);
            return Tutorials().IsTutorialRunning();
        },
        5));
    Play().WaitForText("earned chests");
    Play().Back();
    Play().WaitFor("Confirmation");
    Play().Wait(0.5);
    EXPECT_THAT(App::GameState::VisibleTexts(), testing::Not(testing::Contains(testing::HasSubstr("earned chests"))));

    Play().Restart();
    // No further run is asked for; the autoplayer has only to finish the lesson that the back key
    // and the restart cut short.
    App::AutoPlayer::PlayRuns(Play(), 0);
    EXPECT_TRUE(IsCompleted("Chest"));
}

TEST_F(FirstStartTest, ATutorialCanStartTheBattle) {
    AddContent("Lesson", R"(assets:
  Flag: !TutorialFlag {}
  Steps: !TutorialStepList {Flag: Lesson/Flag, Steps: [{OnEnter: [!ChangeLevelStateTutorialAction {Immediate: true}]}]})");
    Boot().Tap("Play");
    Play().WaitFor("Fight");
    // Shows that the battle had not begun, so the change below comes from the tutorial's action.
    ASSERT_EQ(State(), LevelStateType::Initial);
    Tutorials().TryStartTutorialIfReady(*Assets::Load<ATutorialStepList<>>("Lesson/Steps"));
    EXPECT_TRUE(Play().RunUntil([] { return State() == LevelStateType::Battle; }, 0.1));
}

/// A way out of a step.
struct Escape {
    // Becomes the test's name, so it must be unique and made of letters, digits or underscores.
    const char* Name;
    // Has to equal the words of one of the entries in STEPS.
    const char* Step;
    void (*Take)(App::GameDriver& game);
};

void Surrender(App::GameDriver& game) {
    game.Back();
    game.WaitFor("Surrender");
    game.Wait(0.5);
    game.Tap("Surrender");
    game.Wait(1);
    // The second question does not have to appear, so it is answered only if it is there.
    if (Shows("Confirm")) game.Tap("Confirm");
}

void Linger(App::GameDriver& game) {
    game.Back();
    // Stays where the back key led and leaves the way on to the autoplayer.
    game.Wait(8);
}

void Skip(App::GameDriver& game) {
    game.WaitFor("SkipTutorial");
    game.Tap("SkipTutorial");
}

void Restart(App::GameDriver& game) {
    game.Restart();
}

void Reboot(App::GameDriver& game) {
    game.Reboot();
}

class EscapeTest : public FirstStartTest, public testing::WithParamInterface<Escape> {};

TEST_P(EscapeTest, LeadsToTheMenuWithTimeRunning) {
    PlayUntil(GetParam().Step);
    GetParam().Take(Play());
    App::AutoPlayer::PlayRuns(Play(), 0);
    EXPECT_TRUE(Shows("MainMenu"));
    // At the boost the time scale is 0, so a way out that forgets to restore it fails here.
    EXPECT_EQ(Time::TimeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(, EscapeTest,
                         testing::Values(Escape{"SurrenderAtTheWelcome", "shoots by itself", Surrender},
                                         Escape{"SkipTheChoice", "second tower", Skip},
                                         Escape{"RestartAtTheChoice", "second tower", Restart},
                                         Escape{"SurrenderAtTheBoost", "Press and hold", Surrender},
                                         Escape{"PauseAtTheBoost", "Press and hold", Linger},
                                         Escape{"RebootAtTheBoost", "Press and hold", Reboot}),
                         [](const auto& test) { return test.param.Name; });

}  // namespace
}  // namespace Entities
