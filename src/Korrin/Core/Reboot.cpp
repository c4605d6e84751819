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
std::vector<const RebootMember*>& DeclaredMembers() {
    static std::vector<const RebootMember*> members;
    return members;
}

EngineLocal<Task<>> currentReboot;

const RebootMember killTweens{-1200, "TweenUtility.OnGameReboot", &Tweens::KillAll};

void CoverScreen() {
    Scene::Create("TMP").MakeActive();
    Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    camera.Clear = CameraClear::Background;
    camera.Background = Color::BLACK;
    camera.Depth = 100;
}

Task<> InvokeRebootMembers() {
    std::vector<const RebootMember*> members = DeclaredMembers();
    std::ranges::sort(members, {}, [](const RebootMember* member) { return std::tuple(member->Order, member->Name); });
    for (const RebootMember* member : members) {
        try {
            if (member->Run) member->Run();
            if (member->RunAsync) co_await WasCanceled(member->RunAsync());
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

Task<> RebootRoutine() {
    co_await NextFrame();
    CoverScreen();
    co_await NextFrame();
    co_await InvokeRebootMembers();
    co_await Scene::LoadAsync(Application::FirstScene(), LoadSceneMode::Single);
}

}  // namespace

RebootMember::RebootMember(int order, std::string_view name, void (*run)()) : Order(order), Name(name), Run(run) {
    DeclaredMembers().push_back(this);
}

RebootMember::RebootMember(int order, std::string_view name, Task<> (*run)())
    : Order(order), Name(name), RunAsync(run) {
    DeclaredMembers().push_back(this);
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
