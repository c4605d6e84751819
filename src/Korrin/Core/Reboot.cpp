/*
 * Collects reboot members as their constructors run and, on request, restarts the game through one
 * shared routine. InvokeRebootAttributes sorts a copy of the declared list and runs it;
 * RebootRoutine places that between a black cover and the load of the first scene. RebootAsync
 * keeps the routine's task in currentReboot, so that overlapping requests await the same run.
 */
#include "Korrin/Core/Reboot.h"

#include <algorithm>
#include <tuple>

#include "Engine/Application/Application.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Tweens/Tweens.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

namespace {

/// Filled before main, and the same for every run of the engine.
std::vector<const RebootMember*>& Declared() {
    // Built on first use, so members in any source file can declare themselves whatever the order
    // of static initialisation.
    static std::vector<const RebootMember*> members;
    return members;
}

EngineLocal<Task<>> currentReboot;

// At -1200 this sorts ahead of ScreensUnload at -1000, so tweens are killed before the members of
// that phase run.
const RebootMember killTweens{-1200, "TweenUtility.OnGameReboot", &Tweens::KillAll};

void CoverScreen() {
    Scene::Create("TMP").MakeActive();
    Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    camera.Clear = CameraClear::Background;
    camera.Background = Color::BLACK;
    camera.Depth = 100;
}

Task<> RebootRoutine() {
    co_await NextFrame();
    CoverScreen();
    co_await NextFrame();
    co_await GameRebootUtility::InvokeRebootAttributes();
    co_await Scene::LoadAsync(Application::FirstScene(), LoadSceneMode::Single);
}

}  // namespace

RebootMember::RebootMember(ExecuteOnRebootAttribute attribute, std::string_view name, void (*run)())
    : Name(name), Run(run), _attribute(std::make_unique<ExecuteOnRebootAttribute>(attribute)) {
    Declare();
}

RebootMember::RebootMember(ExecuteOnRebootAttribute attribute, std::string_view name, Task<> (*run)())
    : Name(name), RunAsync(run), _attribute(std::make_unique<ExecuteOnRebootAttribute>(attribute)) {
    Declare();
}

RebootMember::RebootMember(ClearOnRebootAttribute attribute, std::string_view name, void (*clear)())
    : Name(name), Run(clear), _attribute(std::make_unique<ClearOnRebootAttribute>(attribute)) {
    Declare();
}

// The list stores the address, so a member must stay alive and in place for as long as a reboot
// can run.
void RebootMember::Declare() {
    Declared().push_back(this);
}

std::span<const RebootMember* const> GameRebootUtility::Detail::DeclaredMembers() {
    return Declared();
}

std::string_view GameRebootUtility::GetAttributeActionName(const ARebootAttribute* attribute) {
    if (dynamic_cast<const ClearOnRebootAttribute*>(attribute)) return "Clear";
    if (dynamic_cast<const ExecuteOnRebootAttribute*>(attribute)) return "Execute";
    return "Unknown";
}

Task<> GameRebootUtility::InvokeRebootAttributes() {
    auto members = GetMembersWithAttribute<ARebootAttribute>();
    // Order decides first and the name breaks ties: -100 "B" runs before 0 "A", and 0 "A" before 0
    // "B".
    std::ranges::sort(members, {},
                      [](const auto& found) { return std::tuple(found.second->Order, found.first->Name); });
    for (const auto& [member, attribute] : members) {
        // The try sits inside the loop, so a throw ends only the current member's step.
        try {
            // A value is cleared by its member's own step, which sets it to null; a function is called.
            if (member->Run) member->Run();
            if (member->RunAsync) co_await WasCanceled(member->RunAsync());
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

void GameRebootUtility::Reboot() {
    RebootAsync();
}

Task<> GameRebootUtility::RebootAsync() {
    if (currentReboot->IsDone()) *currentReboot = RebootRoutine();
    // Each caller gets a task of its own, so that a failure which nobody awaits is logged when it happens.
    co_await *currentReboot;
}

}  // namespace Korrin
