#include "Korrin/TaskQueue/TaskQueueDefinition.h"

#include <algorithm>
#include <utility>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/ScopeExit.h"
#include "Engine/Input/Input.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/UI/EventSystem.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Tutorials/TutorialsManager.h"
#include "Korrin/View/Components/ViewIdentifier.h"
#include "Korrin/View/InterfaceState.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT(TaskQueueDefinition, AUniqueDefinition) {
    FIELD(_TriggerView);
    FIELD(_Tasks);
}

REFLECT(TaskQueueIdleCondition, Object) {
    type.Shorthand("Queue");
    FIELD(_Queue).Required();
}

REFLECT(TaskQueueManager, ABaseServiceManager<>) {}

namespace {

/// A popup that comes just as the player reaches for something takes the tap meant for it.
constexpr double SECONDS_AFTER_TOUCH = 1;

bool IsPlayerBusy() {
    const Weak<ITutorialsManager> tutorials = AGame::TryGetService<ITutorialsManager>();
    return !InterfaceState::IsSettled() || InterfaceState::IsAnyWindowOpen() ||
           (tutorials && tutorials->IsTutorialRunning()) || Input::IsPointerDown() ||
           Input::SecondsSinceTouch() < SECONDS_AFTER_TOUCH;
}

}  // namespace

Task<> TaskQueueDefinition::Execute() {
    if (std::exchange(_executing, true)) co_return;
    const ScopeExit done([this] { _executing = false; });
    const CancellationToken token = _run.Restart();
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    if (windows) windows->WindowEventSignal().AddListener(this, &TaskQueueDefinition::OnWindowEvent);
    const ScopeExit unlisten([this, windows] {
        if (windows) windows->WindowEventSignal().RemoveListener(this, &TaskQueueDefinition::OnWindowEvent);
    });
    if (!co_await WaitForTurn(token)) co_return;
    for (const Ref<AQueueableTask>& task : TasksInOrder()) {
        try {
            if (!ConditionExtensions::TryEvaluate(task->Condition)) continue;
            NoteRunning(task);
            _runningTask = true;
            _popupOpened = false;
            const ScopeExit ran([this] { _runningTask = false; });
            co_await WithCancellation(task->Execute(token), token);
        } catch (const InterruptQueueException&) {
            co_return;
        } catch (const std::exception&) {
            Log::WriteException(std::current_exception(), this);
        }
        // One popup each time the view appears: a player who comes back to the menu meets one thing at a time, and
        // the rest keep their order for the next time.
        if (_popupOpened) co_return;
        if (!co_await WaitForTurn(token)) co_return;
    }
}

// A window that opens while a task runs is one that the popup opened, or one opened from it.
void TaskQueueDefinition::OnWindowEvent(WindowEventType type, WindowDetail* window) {
    if (!_runningTask || type != WindowEventType::Opening || !window) return;
    _popupOpened = true;
    if (SceneObject* root = window->RootObject()) EventSystem::LetEarlierTapsThrough(*root);
}

void TaskQueueDefinition::AddTask(Ref<AQueueableTask> task, bool once) {
    task->Once |= once;
    _dynamicTasks.push_back(std::move(task));
}

void TaskQueueDefinition::Attach() {
    if (!_TriggerView) return;
    _TriggerView->ShowSignal.AddListener(this, &TaskQueueDefinition::Trigger);
    if (_TriggerView->IsVisible()) Trigger();
}

void TaskQueueDefinition::Detach() {
    if (_TriggerView) _TriggerView->ShowSignal.RemoveListener(this, &TaskQueueDefinition::Trigger);
    CancelExecution();
    _dynamicTasks.clear();
    _spentTasks.clear();
}

/// False when the player has left the view.
Task<bool> TaskQueueDefinition::WaitForTurn(CancellationToken token) {
    // A whole quiet frame, in which a tutorial that has become due gets in first.
    for (int quiet = 0; quiet < 2; quiet = IsPlayerBusy() ? 0 : quiet + 1) co_await NextFrame(token);
    co_return !_TriggerView || _TriggerView->IsVisible();
}

std::vector<Ref<AQueueableTask>> TaskQueueDefinition::TasksInOrder() const {
    std::vector<Ref<AQueueableTask>> tasks = _Tasks;
    std::erase_if(
        tasks, [this](const Ref<AQueueableTask>& task) { return !task || std::ranges::count(_spentTasks, task) > 0; });
    tasks.insert(tasks.end(), _dynamicTasks.begin(), _dynamicTasks.end());
    std::ranges::stable_sort(tasks, {}, [](const Ref<AQueueableTask>& task) { return task->Priority; });
    return tasks;
}

void TaskQueueDefinition::NoteRunning(const Ref<AQueueableTask>& task) {
    if (task->Once && std::erase(_dynamicTasks, task) == 0) _spentTasks.push_back(task);
}

void TaskQueueManager::OnWake() {
    _queues = Assets::LoadAll<TaskQueueDefinition>();
    for (const Ref<TaskQueueDefinition>& queue : _queues) queue->Attach();
    AServiceManager::OnWake();
}

void TaskQueueManager::OnDestroy() {
    for (const Ref<TaskQueueDefinition>& queue : _queues) queue->Detach();
    AServiceManager::OnDestroy();
}

}  // namespace Korrin
