/*
 * Plays the game in this process by sending it input events and running its frames one by one.
 * Waits, touches, drags and key presses all come down to `RunFrames`, which steps the single
 * `_application` on a virtual clock. Named buttons are first looked up in what the screen shows,
 * and a failed search turns into an exception that explains it. `Start` builds the application,
 * for the constructor and for each kind of restart, while the save folder, its lock and the count
 * of starts belong to the driver and outlive it.
 */
#include "App/Playtest/GameDriver.h"

#include "Engine/Device/Http.h"

#include <fstream>
#include <sstream>

#include "App/Launch.h"
#include "App/Playtest/GameState.h"
#include "App/Playtest/Reachable.h"
#include "App/StandIns/LocalNotifications.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Format/Strings.h"
#include "Engine/Input/Input.h"
#include "Engine/Math/Math.h"
#include "Engine/Rendering/Graphics.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Clock.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/TextField.h"
#include "Korrin/Consent/ConsentManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Reboot.h"
#include "Korrin/Purchasing/IAPManager.h"
#include "Korrin/Saving/Storage/SaveWriter.h"
#include "Korrin/Tutorials/TutorialsManager.h"

namespace App {

using namespace Engine;

namespace {

/// A real finger rather than the mouse, so that nothing stays hovered.
constexpr int FINGER = Input::MOUSE_FINGER + 1;
/// Looking at the whole screen costs more than a frame does.
constexpr int FRAMES_PER_LOOK = 3;

// Rounded to the nearest frame, so 0.3 s is 18 frames even if the division lands just under it.
// Anything shorter than half a frame gives 0, which is why touches and drags raise the result to
// at least 1.
int64_t FramesIn(double seconds) {
    return Math::RoundToInt64(seconds / GameDriver::FRAME);
}

// Turns a point measured from the top left into one measured from the bottom left: on a screen
// 1000 high, y = 100 becomes 900. The edges themselves still count as on the screen.
Vector2 ToScreen(Vector2 point) {
    const Vector2 size = Screen::Size();
    if (point != glm::clamp(point, Vector2{}, size)) throw Exception("({}, {}) is off the screen", point.x, point.y);
    return {point.x, size.y - point.y};
}

// Asked before any finger or key goes down: while the game is paused, `RunFrames` may only move
// the clock, and no frame would take the input.
void RequireForeground() {
    if (Application::IsPaused()) throw Exception("the game is in the background");
}

void AddContentFolder(const std::filesystem::path& folder) {
    for (const std::filesystem::path& file : std::filesystem::recursive_directory_iterator(folder)) {
        if (file.extension() != ".yaml") continue;
        // The key is the path inside the folder, with forward slashes and no extension:
        // `Tutorials/First.yaml` becomes `Tutorials/First`.
        const std::string key = file.lexically_relative(folder).replace_extension().generic_string();
        Assets::AddText(key, (std::ostringstream() << std::ifstream(file).rdbuf()).str());
    }
}

/// Those of the game itself: a test may bring tutorials of its own.
Task<> CompleteTutorials() {
    // `Start` runs a single frame and does not wait for this task, so it has to wait by itself for
    // the game and then for the service.
    co_await Until(&Korrin::AGame::HasInstance);
    const auto tutorials = co_await Korrin::AGame::WaitForService<Korrin::ITutorialsManager>();
    for (const std::string& key : Assets::KeysOf(TypeOf<Korrin::TutorialFlag>())) {
        if (key.starts_with("Tutorials/")) tutorials->CompleteTutorialFlag(*Assets::Load<Korrin::TutorialFlag>(key));
    }
}

/// The consent questions come before everything, and only once: a player who was asked has answered.
void AnswerConsent() {
    using Korrin::ConsentManager;
    // This runs at each start, also on old saves, so an answer that is already stored must not be
    // overwritten.
    if (!Preferences::HasKey(ConsentManager::PP_TOS_CONSENT_KEY)) ConsentManager::SetPPToSConsentReceived(true);
    if (!Preferences::HasKey(ConsentManager::PA_CONSENT_DISPLAYED_KEY))
        ConsentManager::SetPersonalizedAdsConsentDisplayed(true);
}

/// The same condition, asked only every few frames.
std::function<bool()> Occasionally(std::function<bool()> condition) {
    // The count lives in the returned function. The condition is asked on the first call, then on
    // the fourth and the seventh; the calls between answer false without looking.
    return [condition = std::move(condition), frame = 0]() mutable {
        return frame++ % FRAMES_PER_LOOK == 0 && condition();
    };
}

}  // namespace

// `_monkey` takes its seed from `_options`, as `options` has been moved from by then. That relies
// on `_options` being declared before `_monkey`.
GameDriver::GameDriver(GameDriverOptions options) : _options(std::move(options)), _monkey(_options.Seed) {
    if (_options.ContentDirectory.empty()) _options.ContentDirectory = DefaultContentDirectory();
    if (_options.SaveDirectory.empty()) _options.SaveDirectory = _scratch.emplace().Path();
    // The lock is taken before the application exists, so a second driver on the same saves fails
    // before it can touch them.
    if (!_lock.emplace(SaveDirectory()).IsHeld()) {
        throw Exception("The game is already running with the saves in {}.", SaveDirectory().string());
    }
    Start([] {});
}

void GameDriver::RunFrames(int64_t count, double frameSeconds) {
    if (Application::IsPaused() && !Application::Platform().RunInBackground) {
        return SkipTime(static_cast<double>(count) * frameSeconds);
    }
    for (; count > 0; --count) {
        // The clock is virtual and the network is not: each frame waits for the answers that are on their way. Nor is
        // the disk, which the store waits for before it finishes a purchase.
        Http::WaitForTransfers(NETWORK_WAIT_SECONDS);
        const Weak<Korrin::IPurchasingManager> purchasing = Korrin::AGame::TryGetService<Korrin::IPurchasingManager>();
        // The cast gives null when there is no manager yet or it is of another type, and then the
        // frame runs without a flush.
        if (const auto* iap = dynamic_cast<const Korrin::IAPManager*>(purchasing.Get()); iap && iap->AwaitsTheDisk()) {
            Korrin::SaveWriter::Instance().Flush();
        }
        _application->RunFrame(frameSeconds);
    }
}

void GameDriver::Wait(double seconds) {
    RunFrames(FramesIn(seconds));
}

bool GameDriver::RunUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is checked before the first frame and again after the last, so two frames mean
    // three checks, and 0 seconds still succeeds if it holds already.
    for (int64_t frames = FramesIn(seconds); !condition(); --frames) {
        if (frames <= 0) return false;
        RunFrames();
    }
    return true;
}

void GameDriver::WaitFor(std::string_view name, double seconds) {
    if (RunUntil(Occasionally([&] { return GameState::Shows(name); }), seconds)) return;
    throw Exception("'{}' did not appear in {} s; {}", name, seconds, ExplainUnreachable(name));
}

void GameDriver::WaitForText(std::string_view part, double seconds) {
    const auto shown = [&] {
        return std::ranges::any_of(GameState::VisibleTexts(),
                                   [&](const auto& text) { return Strings::Contains(text, part); });
    };
    if (RunUntil(Occasionally(shown), seconds)) return;
    throw Exception("no text contains '{}'; the screen says {}", part, GameState::Field("texts").Dump());
}

void GameDriver::Tap(Vector2 point) {
    Touch(ToScreen(point), 0);
}

void GameDriver::Hold(std::string_view button, double seconds) {
    // A player looks at what has just come up before touching it: the finger waits out the moment in which a tap would
    // reach nothing, which `TapHeld` plays instead.
    RunUntil([&] { return !FindHeldButton(button); }, Engine::EventSystem::TAP_HOLD_SECONDS + FRAME);
    // Searched only now, because the frames of the wait may have moved or removed the button. The
    // outcome of the wait itself is not checked; this search decides.
    const std::optional<Vector2> point = FindButton(button);
    if (!point) throw Exception(ExplainUnreachable(button));
    Touch(*point, seconds);
}

void GameDriver::TapGreyed(std::string_view button) {
    TapFound(button, FindGreyedButton(button), "is not greyed out");
}

void GameDriver::TapHeld(std::string_view button) {
    TapFound(button, FindHeldButton(button), "takes taps already");
}

void GameDriver::TapFound(std::string_view button, std::optional<Vector2> point, std::string_view ifReachable) {
    if (!point) {
        // The button can be tapped normally, so the caller's expectation was wrong: `TapGreyed` on
        // an enabled one reports that it "is not greyed out".
        if (FindButton(button)) throw Exception("'{}' {}", button, ifReachable);
        throw Exception(ExplainUnreachable(button));
    }
    Touch(*point, 0);
}

void GameDriver::Drag(Vector2 from, Vector2 to, double seconds) {
    RequireForeground();
    // Both ends are converted before the press, so a point off the screen throws while no finger
    // is down.
    const Vector2 start = ToScreen(from);
    const Vector2 end = ToScreen(to);
    const int64_t steps = std::max<int64_t>(FramesIn(seconds), 1);
    Input::Driver::Press(FINGER, start);
    RunFrames();
    for (int64_t step = 1; step <= steps; ++step) {
        // With the default 0.3 s there are 18 moves, the ninth of them halfway, and the last lands
        // exactly on `end`. No idle frame follows it, or the finger would have come to rest before
        // it lifts.
        Input::Driver::Move(FINGER, Lerp(start, end, static_cast<float>(step) / static_cast<float>(steps)));
        RunFrames();
    }
    Input::Driver::Release(FINGER, end);
    RunFrames();
}

void GameDriver::Type(const std::string& text) {
    RequireForeground();
    const SceneObject* selected = EventSystem::SelectedObject();
    const TextField* field = selected ? selected->GetComponent<TextField>() : nullptr;
    if (!field || !field->IsEditing()) throw Exception("no text field is being edited");
    const size_t erasures = Strings::Length(field->GetText());
    for (size_t i = 0; i < erasures; ++i) Input::Driver::PressKey(Key::Backspace);
    Input::Driver::TypeText(text);
    // Allows a frame for each Backspace and one for the text: replacing a field of three
    // characters runs four frames.
    RunFrames(static_cast<int64_t>(erasures) + 1);
}

void GameDriver::Back() {
    RequireForeground();
    Input::Driver::PressKey(Key::Back);
    // The press and the release each get a frame of their own, so the game sees the key go down
    // before it comes up.
    RunFrames();
    Input::Driver::ReleaseKey(Key::Back);
    RunFrames();
}

void GameDriver::Monkey(int actions) {
    Foreground();
    // A quit that was requested before the monkey began is left alone: then no restart happens in
    // the loop. Otherwise only a request with exit code 0 restarts the game.
    const bool quitting = Application::QuitRequest().has_value();
    for (int i = 0; i < actions; ++i) {
        ActAtRandom();
        // Often too soon for an animation to end, which is when things break.
        RunFrames(_monkey.Range(1, 25));
        // A tap may have answered yes to quitting. The monkey plays on as a player would, by starting the game again.
        if (!quitting && Application::QuitRequest() == 0) Restart();
    }
}

void GameDriver::Background() {
    _application->SetFocused(false);
    _application->SetPaused(true);
}

void GameDriver::Foreground() {
    // Unpaused before the frame is run, as `RunFrames` on a paused game may only skip time.
    _application->SetPaused(false);
    _application->SetFocused(true);
    RunFrames();
}

void GameDriver::Reboot() {
    RequireForeground();
    const Task<> reboot = Korrin::GameRebootUtility::RebootAsync();
    if (!RunUntil([&] { return reboot.IsDone(); })) throw Exception("the reboot did not end");
    reboot.Result();
    RunFrames();
}

void GameDriver::Restart() {
    // Read before the old application is destroyed, and set again through the callback, which
    // `Start` calls before the launch.
    const DateTime now = Clock::UtcNow();
    _application.reset();
    Start([&] { Clock::UseVirtual(now); });
}

void GameDriver::RestartWith(const std::filesystem::path& extraContent) {
    // Checked first, so a wrong path leaves the running game as it was. The folder is remembered,
    // and later restarts add it again until another replaces it.
    if (!std::filesystem::is_directory(extraContent)) throw Exception("there is no folder {}", extraContent.string());
    _extraContent = extraContent;
    Restart();
}

void GameDriver::RestartNewDevice() {
    const DateTime now = Clock::UtcNow();
    // The order matters: the game quits while its save folder is still there and locked, then the
    // lock is released, and only then does a new scratch folder take the place of an earlier one.
    // Storing the new path in `_options` makes later restarts stay on this device.
    _application.reset();
    _lock.reset();
    _options.SaveDirectory = _scratch.emplace().Path();
    _lock.emplace(SaveDirectory());
    Start([&] { Clock::UseVirtual(now); });
}

void GameDriver::SkipTime(double seconds) {
    Clock::Skip(TimeSpan::FromSeconds(seconds));
}

void GameDriver::Shot(const std::filesystem::path& file) {
    // Allowed here too, so that a game started without `Drawing` can still be captured.
    Graphics::AllowDrawingOnDemand();
    Graphics::SaveScreenshot(file);
}

// With seed 1 the first start gets 1 and the second 1 + 2^32, so runs whose seeds are small
// numbers do not meet. Everything between creating the application and `Launch` needs the
// application's services but must be in place before the first scene loads.
void GameDriver::Start(const std::function<void()>& prepare) {
    // Each start has a seed of its own, or a restarted game would make the same ids again.
    _application.emplace(ApplicationOptions{.ContentDirectory = _options.ContentDirectory,
                                            .SaveDirectory = SaveDirectory(),
                                            .Seed = _options.Seed + (_starts++ << 32),
                                            .VirtualClock = true});
    prepare();
    if (!_options.AskConsent) AnswerConsent();
    Screen::Driver::SetWindowSize(_options.Size);
    if (_options.Drawing) Graphics::AllowDrawingOnDemand();
    if (!_extraContent.empty()) AddContentFolder(_extraContent);
    if (_options.BeforeLaunch) _options.BeforeLaunch();
    Launch(*_application);
    // A tapped notification brings the game back, as the phone does.
    LocalNotifications::BringToFront() = [this] { Foreground(); };
    if (!_options.NewPlayer) CompleteTutorials();
    RunFrames();
}

void GameDriver::Touch(Vector2 screenPoint, double seconds) {
    RequireForeground();
    Input::Driver::Press(FINGER, screenPoint);
    // At least one frame passes with the finger down, so a tap of 0 seconds is still seen as a
    // press and then a release.
    RunFrames(std::max<int64_t>(FramesIn(seconds), 1));
    Input::Driver::Release(FINGER, screenPoint);
    RunFrames();
}

void GameDriver::ActAtRandom() {
    // Taps in the moment after something came up reach nothing, so the monkey spends none of its actions there.
    RunUntil([] { return Engine::EventSystem::TapsHeldFor(nullptr) == 0; },
             Engine::EventSystem::TAP_HOLD_SECONDS + FRAME);
    const auto anywhere = [this] { return Vector2{_monkey.Value(), _monkey.Value()} * Vector2(Screen::Size()); };
    // Out of 100 actions about 70 are taps, 10 drags, 7 the back key, 10 waits and 3 trips to the
    // background. Each choice draws from `_monkey`, so the order of the draws is part of what a
    // seed reproduces.
    const int roll = _monkey.Range(0, 100);
    if (roll < 70) {
        const std::vector<ReachableButton> buttons = ReachableButtons();
        Touch(buttons.empty() ? anywhere() : buttons[_monkey.Index(buttons.size())].Point, 0);
    } else if (roll < 80) {
        // Drawn in a statement of its own: C++ does not fix the order in which arguments are
        // evaluated, so two draws inside the call could swap the ends between compilers.
        const Vector2 from = anywhere();
        Drag(from, anywhere());
    } else if (roll < 87) {
        Back();
    } else if (roll < 97) {
        Wait(_monkey.Range(0.2f, 2.0f));
    } else {
        Background();
        // Unless the platform runs in the background, this only moves the clock, by 1 to 20
        // seconds, and the game meets the gap when it returns.
        Wait(_monkey.Range(1.0f, 20.0f));
        Foreground();
    }
}

}  // namespace App
