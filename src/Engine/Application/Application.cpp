/*
 * Runs the engine from set-up to tear-down. The constructor clears engine-wide state, opens
 * preferences and content and runs the starting steps; Launch and then repeated RunFrame calls
 * follow, and the destructor stops the scenes and clears everything again. One engine-local State
 * holds the options, flags, quit request and platform wishes that the static functions hand out.
 * Posted actions lie outside it behind a mutex, since other threads may add them, and each frame
 * takes them out near its start.
 */
#include "Engine/Application/Application.h"

#include <atomic>
#include <mutex>
#include <random>
#include <thread>

#include "Engine/Application/FrameStep.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/Settings.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Math/Random.h"
#include "Engine/Scene/ComponentRunner.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Clock.h"
#include "Engine/Time/Time.h"

namespace Engine {
namespace {

constexpr std::string_view PREFERENCES_FILE = "preferences.txt";

struct State {
    ApplicationOptions Options;
    bool Playing = false;
    bool Paused = false;
    bool Focused = true;
    std::optional<int> ExitCode;
    Application::Wishes Wishes;
    Signal<> LowMemory;
};

EngineLocal<State> state;

// Atomic, because other threads may ask IsMainThread while the constructor sets it.
std::atomic<std::thread::id> mainThread;
std::mutex postedMutex;
std::vector<std::function<void()>> posted;

std::vector<std::function<void()>> TakePosted() {
    const std::lock_guard lock(postedMutex);
    // Leaves an empty list and lets go of the lock before any action runs, so an action may post
    // again without a deadlock; what it posts waits for the next frame.
    return std::exchange(posted, {});
}

void StartClocks(bool virtualClock) {
    if (!virtualClock) return Clock::UseSystem();
    Clock::UseVirtual(DateTime(2030, 1, 7, 12, 0, 0, DateTimeKind::Utc));
    Time::Driver::UseVirtualRealtime();
}

/// Each of these can give the others more to do.
void ReleaseEverything() {
    do {
        Detail::Coroutine::DestroyAll();
        // The returned list is dropped unrun, which destroys whatever the actions had captured.
        TakePosted();
        Object::FreeReleased();
    } while (Detail::ResetEngineLocals() || Detail::Coroutine::LiveCount() > 0);
}

}  // namespace

Application::Application(ApplicationOptions options) {
    // Must come before ReleaseEverything, which would wipe the state of the application that is
    // running.
    if (IsPlaying()) throw Exception("An application is running already");
    ReleaseEverything();
    mainThread = std::this_thread::get_id();
    state->Options = options;
    // The caller keeps the read-ahead only until construction ends, so the stored options must not
    // hold the pointer; the parameter still has it for the store below.
    state->Options.ContentRead = nullptr;
    state->Playing = true;

    StartClocks(options.VirtualClock);
    // The optional is tested, not its value, so a seed of 0 counts as given.
    Random::Seed(options.Seed ? *options.Seed : std::random_device()());
    if (!options.SaveDirectory.empty()) Preferences::Open(options.SaveDirectory / PREFERENCES_FILE);
    AssetStore::Current().Open(options.ContentDirectory, options.ContentRead);
    FrameStep::Run(Phase::Starting);
}

Application::~Application() {
    // An exception must not leave a destructor, and the two steps below have to run even if
    // stopping fails.
    Guarded([this] { Stop(); });
    Preferences::Close();
    ReleaseEverything();
}

void Application::Stop() {
    ComponentRunner::NotifyQuit();
    // Tasks go first, so that none wakes up in a world that is half gone.
    Detail::Coroutine::DestroyAll();
    ComponentRunner::Current().DestroyDoomed();
    Scene::UnloadAll();
    ComponentRunner::Current().DestroyDoomed();
    // Cleared only after the scenes are gone, so hooks that run during unloading still see a
    // playing application, while the stopping steps do not.
    state->Playing = false;
    FrameStep::Run(Phase::Stopping);
    AssetStore::Current().Close();
}

void Application::Launch() {
    // A first scene that throws while loading becomes a quit request with code 1, and the launched
    // steps are skipped.
    if (!Guarded([] { Scene::Load(FirstScene(), LoadSceneMode::Single); })) return RequestQuit(1);
    FrameStep::Run(Phase::Launched);
}

void Application::RunFrame(double seconds, bool drawn) {
    ComponentRunner& components = ComponentRunner::Current();
    Time::Driver::BeginFrame(seconds);
    // Rounded to the nearest tick; cutting off the fraction each frame would let the date fall
    // behind.
    Clock::Advance(TimeSpan::FromTicks(std::llround(seconds * TimeSpan::TICKS_PER_SECOND)));
    for (const auto& action : TakePosted()) Guarded(action);
    FrameStep::Run(Phase::Input);

    while (Time::Driver::BeginPhysicsStep()) {
        components.RunPhysicsStep();
        Wait::Run(Timing::PhysicsStep);
        FrameStep::Run(Phase::Physics);
    }

    components.RunFrameUpdate();
    Detail::ResumeAbandonedTasks();
    Wait::Run(Timing::Update);
    FrameStep::Run(Phase::Animation);
    components.RunLateUpdate();
    Wait::Run(Timing::AfterUpdate);

    FrameStep::Run(Phase::Layout);
    // An undrawn frame still does its layout and reaches its end-of-frame waits; only drawing is
    // left out.
    if (drawn) FrameStep::Run(Phase::Draw);

    Wait::Run(Timing::EndOfFrame);
    components.DestroyDoomed();
    FrameStep::Run(Phase::FrameEnd);
    // Comes last, so that what the destruction and the frame-end steps released is freed in the
    // same frame.
    Object::FreeReleased();
}

void Application::SetPaused(bool paused) {
    // The exchange returns the old value, so a call that changes nothing notifies nobody.
    if (std::exchange(state->Paused, paused) == paused) return;
    ComponentRunner::NotifyPause(paused);
    if (!paused) return;
    // A phone may end a paused application without another word. The preferences go first, so that the saves that
    // the pause waits for hold them.
    Preferences::Save();
    FrameStep::Run(Phase::Paused);
}

void Application::SetFocused(bool focused) {
    if (std::exchange(state->Focused, focused) != focused) ComponentRunner::NotifyFocus(focused);
}

bool Application::IsPlaying() {
    // IfMade is asked first, so the answer is false, without reaching for Playing, when there is
    // no state.
    return state.IfMade() && state->Playing;
}

bool Application::IsPaused() {
    return state->Paused;
}

bool Application::IsFocused() {
    return state->Focused;
}

bool Application::IsInteractive() {
    return state->Options.Interactive;
}

const std::string& Application::ProductName() {
    return Settings::Get<ApplicationSettings>().ProductName;
}

const std::string& Application::FirstScene() {
    return Settings::Get<ApplicationSettings>().FirstScene;
}

const std::filesystem::path& Application::SaveDirectory() {
    return state->Options.SaveDirectory;
}

void Application::RequestQuit(int exitCode) {
    // A later request replaces the code only with a non-zero one: 0 then 3 gives 3, 3 then 0 stays
    // 3, 3 then 5 gives 5.
    if (!state->ExitCode || exitCode != 0) state->ExitCode = exitCode;
}

std::optional<int> Application::QuitRequest() {
    return state->ExitCode;
}

Application::Wishes& Application::Platform() {
    return state->Wishes;
}

Signal<>& Application::LowMemorySignal() {
    return state->LowMemory;
}

bool Application::IsMainThread() {
    return mainThread == std::this_thread::get_id();
}

void Application::Post(std::function<void()> action) {
    const std::lock_guard lock(postedMutex);
    posted.push_back(std::move(action));
}

}  // namespace Engine
