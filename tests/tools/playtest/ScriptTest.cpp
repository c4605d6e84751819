/*
 * Drives the showcase and the real game through script commands and checks their answers, the
 * clocks, the saved state and the pictures taken. Most tests start a seeded game with StartGame
 * and then send it text, either through Play, which demands success, or through RunCommand, which
 * lets a test look at a refusal. Commands act on the one running game, so each sees what the
 * earlier ones left behind. The fixture compares the count of logged errors at its beginning and
 * end, so an error logged during play fails a test whose own expectations hold.
 */
#include "playtest/Script.h"

#include <gmock/gmock.h>

#include <sstream>

#include "App/Playtest/GameDriver.h"
#include "App/Playtest/GameState.h"
#include "App/Showcase/Showcase.h"
#include "Engine/Core/Log.h"
#include "Engine/Rendering/Bitmap.h"
#include "Engine/Storage/Files.h"
#include "Engine/Time/Clock.h"
#include "Engine/Time/Time.h"

namespace Playtest {
namespace {

using namespace Engine;
using testing::HasSubstr;

class ScriptTest : public testing::Test {
protected:
    // The body runs before the members are destroyed, so the errors are counted while the game is
    // still there.
    ~ScriptTest() override { EXPECT_EQ(Log::ErrorCount(), _errorsBefore); }

    void StartGame(uint64_t seed = 1) {
        // emplace destroys a game that is already held before it builds the next, so a test may
        // call this repeatedly without two games existing at once.
        _game.emplace(App::GameDriverOptions{.Seed = seed, .BeforeLaunch = &App::StartWithShowcase});
    }
    /// Every command must succeed.
    std::string Play(const std::string& text) {
        std::istringstream script(text);
        std::ostringstream answers;
        EXPECT_TRUE(RunScript(*_game, script, answers)) << answers.str();
        return answers.str();
    }

    int _errorsBefore = Log::ErrorCount();
    std::optional<App::GameDriver> _game;
};

// The steps build on each other. "Old Ember" is typed before the restart and expected once the
// popup is open again after it, so it has to come from the save.
TEST_F(ScriptTest, PlaysThroughTheShowcaseAndFindsItsSavesAfterARestart) {
    StartGame();
    Play(R"(
        # The second row is disabled, so the third is the second that can be reached.
        tap List/Lantern[2]
        expect-text Name lantern 3
        expect-not buttons Lantern
        tap Name
        type Old Ember
        tap Close
        restart
        drag 270 900 270 660
        wait 3
        expect-not texts Lantern 4
        hold Lantern 0.5
        wait-for Close 1
        expect texts Old Ember
        tap "Name"
        type Wick
        expect texts Wick
        back
        expect-not buttons Close
        reboot
        expect-text Lantern 4
    )");
}

TEST_F(ScriptTest, WhatCannotBeDoneFailsAndSaysWhy) {
    StartGame();
    // Each line is paired with words its answer must contain, and nullptr marks a step that must
    // succeed. The order matters: the first "tap Lantern" opens the popup that blocks the second,
    // and "background" is what makes the last tap fail.
    const std::pair<const char*, const char*> steps[] = {
        {"dance", "no command 'dance'"},
        {"tap", "tap NAME, or tap X Y"},
        {"wait soon", "not a number"},
        {"wait -1", "negative"},
        {"tap 600 10", "off the screen"},
        {"tap Close", "no button 'Close'"},
        {"tap Lantern[4]", "is disabled"},
        {"type Ember", "no text field"},
        {"wait-for Close 0.5", "did not appear"},
        {"expect-text Victory", "Lantern 1"},
        {"expect quit true", "quit is false"},
        {"expect-not purse 3", "no field 'purse'"},
        {"tap Lantern", nullptr},
        {"tap Lantern", "a tap hits /Interface/Popup"},
        {"background", nullptr},
        {"tap Close", "in the background"},
    };
    for (const auto& [line, error] : steps) {
        const Json answer = RunCommand(*_game, line);
        EXPECT_EQ(answer["ok"].AsBool(), !error) << answer.Dump();
        if (error) EXPECT_THAT(answer.Dump(), HasSubstr(error));
    }

    // The steps above left the game in the background. It can only be unpaused afterwards if the
    // script went on to "foreground" after "dance" had failed, while the script as a whole still
    // reports failure.
    std::istringstream script("dance\nforeground\n");
    std::ostringstream answers;
    EXPECT_FALSE(RunScript(*_game, script, answers));
    EXPECT_FALSE(Application::IsPaused());
}

TEST_F(ScriptTest, WhatCouldNeverEndOrLeadsOutOfTheCheckoutIsRefused) {
    StartGame();
    const std::pair<const char*, const char*> refusals[] = {
        {"wait inf", "not a number"},
        {"wait 1e9", "more than 86400 seconds"},
        {"wait-for Close 1e300", "more than 86400 seconds"},
        {"hold Lantern 1e9", "more than 86400 seconds"},
        {"autoplay 1e300", "more than 10000 runs"},
        {"monkey 1e300", "more than 1000000 actions"},
        {"shots-every 0.5 shot", "less than a second"},
        {"shots-every 1e9 shot", "more than 86400 seconds"},
        {"restart-with /etc", "/etc is outside the checkout"},
        {"restart-with ../../../../", "outside the checkout"},
        {"restart-with tests/../..", "outside the checkout"},
        {"restart-with README.md", "README.md is not a folder"},
        {"restart-with tests/nowhere", "no folder tests/nowhere"},
    };
    for (const auto& [line, error] : refusals) {
        const Json answer = RunCommand(*_game, line);
        EXPECT_FALSE(answer["ok"].AsBool()) << line;
        EXPECT_THAT(answer.Dump(), HasSubstr(error));
    }
    // Skipping time only moves the clock, however far, and the game goes on.
    Play("skip-time 1e300\nwait 1\nskip-time -1e300\nwait 1\nexpect-text Lantern 1");
    // A path may contain ".." as long as it ends inside the checkout, as this one does, whereas
    // "tests/../.." above ends outside it.
    Play("restart-with tests/play/../play/cheap\nexpect-text Lantern 1");
}

TEST_F(ScriptTest, InTheBackgroundOnlyTheWallClockMoves) {
    StartGame();
    const DateTime before = Clock::UtcNow();
    const int64_t frames = Time::FrameCount();
    Play("background\nwait 60\nskip-time 3600");
    // Compared before the restart, which starts the game's frames going again.
    EXPECT_EQ(Time::FrameCount(), frames);
    Play("restart");
    // 60 seconds waited and 3600 skipped make 3660, which must still hold after the restart.
    EXPECT_NEAR((Clock::UtcNow() - before).TotalSeconds(), 3660, 0.1);
}

TEST_F(ScriptTest, TheMonkeyFollowsItsSeed) {
    // Each call starts a fresh game, so equal seeds must give equal answers and equally many
    // frames from the same beginning.
    const auto monkey = [this](uint64_t seed) {
        StartGame(seed);
        const std::string answers = Play("monkey 40\nstate");
        return std::pair(answers, Time::FrameCount());
    };
    EXPECT_EQ(monkey(3), monkey(3));
    EXPECT_NE(monkey(3), monkey(4));
}

TEST_F(ScriptTest, AShotShowsThePopupOverTheBlurredScene) {
    StartGame();
    // The largest step in green from one pixel to the next, along a line through the creature.
    const auto sharpness = [this] {
        const Files::Path file = _game->SaveDirectory() / "shot.png";
        Play("shot " + file.string());
        const Bitmap shot = Bitmap::FromPng(Files::Read(file).value());
        float steepest = 0;
        for (int x = 1; x < shot.Size.x; ++x)
            steepest = std::max(steepest, std::abs(shot.At(x, 700).g - shot.At(x - 1, 700).g));
        return steepest;
    };
    const float sharp = sharpness();
    Play("tap Lantern");
    // Blurring spreads an edge over many pixels, so its steepest step shrinks: from 0.4 it would
    // have to fall below 0.1. Demanding more than 0 rules out a picture of one flat colour.
    EXPECT_THAT(sharpness(), testing::AllOf(testing::Gt(0), testing::Lt(sharp / 4)));
}

TEST_F(ScriptTest, ShotsComeAsPlayGoesOnAndNotInTheBackground) {
    StartGame();
    const std::string prefix = (_game->SaveDirectory() / "minute").string();
    // Shots fall due after 2, 4 and 6 seconds of play. The wait of 5 yields two of them, the
    // minute in the background yields none, and the last half second only reaches 5.5.
    Play("shots-every 2 " + prefix + "\nwait 5\nbackground\nwait 60\nforeground\nwait 0.5");
    const auto taken = [&](int number) { return Files::Exists(fmt::format("{}-{:02}.png", prefix, number)); };
    EXPECT_TRUE(taken(1));
    EXPECT_TRUE(taken(2));
    EXPECT_FALSE(taken(3));
    EXPECT_TRUE(Bitmap::FromPng(Files::Read(prefix + "-02.png").value()).Size.x > 0);
    // This brings play to 6.5 seconds, past the third shot's time.
    Play("wait 1");
    EXPECT_TRUE(taken(3));
}

// Quitting is one tap on a button that the monkey can reach.
TEST(MonkeyTest, AMonkeyThatQuitsTheGameStartsItAgain) {
    const int errorsBefore = Log::ErrorCount();
    int starts = 0;
    // The first launch already counts as one, so a count of two means that the game was started
    // again after quitting.
    App::GameDriver game({.BeforeLaunch = [&] { ++starts; }});
    game.WaitFor("Play");
    game.Back();
    game.WaitFor("Yes");
    // Where its seeded taps lead depends on every button of the game, so it plays in rounds until it has quit once.
    for (int round = 0; round < 40 && starts < 2; ++round) game.Monkey(20);
    EXPECT_GE(starts, 2);
    EXPECT_FALSE(Application::QuitRequest());
    // Its later taps may have taken it to any place of the menu, but it stands on one.
    EXPECT_TRUE(game.RunUntil([] { return !App::GameState::Field("screen").AsString().empty(); }));
    EXPECT_EQ(Log::ErrorCount(), errorsBefore);
}

}  // namespace
}  // namespace Playtest
