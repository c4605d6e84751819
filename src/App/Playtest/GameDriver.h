#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Application/Application.h"
#include "Engine/Math/Random.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Storage/FolderLock.h"
#include "Engine/Storage/ScratchFolder.h"

namespace App {

/// How a driven game is set up.
struct GameDriverOptions {
    std::filesystem::path SaveDirectory;     ///< Empty: a temporary folder.
    std::filesystem::path ContentDirectory;  ///< Empty: the game's own.
    uint64_t Seed = 1;
    Engine::Vector2Int Size = Engine::Screen::DEFAULT_SIZE;
    /// Draws what a later screenshot may show, such as the blur behind a window. It starts a graphics driver.
    bool Drawing = false;
    /// Off: the game's tutorials count as completed, so it starts on the menu, without the intro.
    bool NewPlayer = false;
    /// The player has yet to answer the questions of consent; otherwise they were answered at the first start.
    bool AskConsent = false;
    /// Runs at every start, before the first scene loads: the place to add content or preferences.
    std::function<void()> BeforeLaunch;
};

/// Plays the real game with no display, on a virtual clock, through real input events; GameState tells what it shows.
/// What cannot be done throws, and says why. Points are pixels from the top left, as in a screenshot.
class GameDriver {
public:
    /// The longest a frame waits for the network's answers, in real seconds.
    static constexpr double NETWORK_WAIT_SECONDS = 20;

    static constexpr double FRAME = 1.0 / 60;
    static constexpr double DEFAULT_PATIENCE = 30;

    /// Starts the game and runs its first frame. The destructor quits it properly.
    explicit GameDriver(GameDriverOptions options = {});

    /// In the background only the wall clock moves, as on a phone. A device slower or faster than 60 frames a second
    /// gives frames of other lengths.
    void RunFrames(int64_t count = 1, double frameSeconds = FRAME);
    void Wait(double seconds);
    /// False when the condition has not held after that many seconds.
    bool RunUntil(const std::function<bool()>& condition, double seconds = DEFAULT_PATIENCE);
    /// For a screen, a window or a reachable button.
    void WaitFor(std::string_view name, double seconds = DEFAULT_PATIENCE);
    /// For a visible text that contains `part`.
    void WaitForText(std::string_view part, double seconds = DEFAULT_PATIENCE);

    void Tap(std::string_view button) { Hold(button, 0); }
    /// Pixels from the top left of the picture, as in a screenshot: in a wide window, of its column.
    void Tap(Engine::Vector2 point);
    /// Screen pixels from the bottom left, as the scene's rectangles and reachable buttons give them.
    void TapScreenPoint(Engine::Vector2 screenPoint) { Touch(screenPoint, 0); }
    void Hold(std::string_view button, double seconds);
    /// A finger on a greyed-out button, as a player who taps it anyway: fails for one that is enabled or covered.
    void TapGreyed(std::string_view button);
    /// A finger on a button while something that has just appeared holds taps: it reaches nothing.
    void TapHeld(std::string_view button);
    /// The finger lifts at full speed, so a list is flung.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, double seconds = 0.3);
    /// Into the field that is being edited, in place of what it holds.
    void Type(const std::string& text);
    void Back();
    /// That many random actions, by the seed. It ends in the foreground, with the game running: when the actions make
    /// the game quit, it is started again on the same saves.
    void Monkey(int actions);

    void Background();
    void Foreground();
    /// The game's own soft reboot, until the first scene is back.
    void Reboot();
    /// Quits, and starts again with the same saves and the clock where it stood. Let go of every handle first.
    void Restart();
    /// The same, and from now on the YAML files of that folder are added to the content or stand in for its files.
    void RestartWith(const std::filesystem::path& extraContent);
    /// The same, on a new device: empty saves in a folder of its own, with the same backend and the same clock.
    void RestartNewDevice();
    /// Moves the wall clock, in either direction, without running frames.
    void SkipTime(double seconds);

    void Shot(const std::filesystem::path& file);
    const std::filesystem::path& SaveDirectory() const { return _options.SaveDirectory; }
    uint64_t Seed() const { return _options.Seed; }

private:
    void Start(const std::function<void()>& prepare);
    void Touch(Engine::Vector2 screenPoint, double seconds);
    /// A tap at the point that a search found for the button; without one, says why, or that it is reachable.
    void TapFound(std::string_view button, std::optional<Engine::Vector2> point, std::string_view ifReachable);
    void ActAtRandom();

    GameDriverOptions _options;
    std::filesystem::path _extraContent;
    std::optional<Engine::ScratchFolder> _scratch;
    std::optional<Engine::FolderLock> _lock;
    Engine::RandomGenerator _monkey;
    uint64_t _starts = 0;
    std::optional<Engine::Application> _application;
};

}  // namespace App
