#pragma once

#include <vector>

#include "Korrin/Conditions/ICondition.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/Data/AUniqueDefinition.h"
#include "Korrin/TaskQueue/QueueableTasks.h"

namespace Korrin {

inline namespace View {
class ViewIdentifier;
}  // namespace View
class WindowDetail;
enum class WindowEventType;

/// The popups of one view. Whenever that view appears they take turns by priority until one of them opens a window:
/// the others wait for the next time, in the same order. Each waits for a quiet moment: no window or tutorial in its
/// way, no screen changing, no finger on the screen and none for a second. A tap that began before a popup came
/// lands where it began.
class TaskQueueDefinition final : public AUniqueDefinition {
    REFLECTED(TaskQueueDefinition);

public:
    /// One run; nothing during another. A task's failure is logged, and the run goes on.
    Task<> Execute();
    bool IsExecuting() const { return _executing; }
    void CancelExecution() { _run.Cancel(); }
    /// From the next run on. Added `once`, it leaves the queue when it runs.
    void AddTask(Ref<AQueueableTask> task, bool once = false);

private:
    friend class TaskQueueManager;

    void Attach();
    void Detach();
    void Trigger() { Execute(); }
    Task<bool> WaitForTurn(CancellationToken token);
    std::vector<Ref<AQueueableTask>> TasksInOrder() const;
    void NoteRunning(const Ref<AQueueableTask>& task);
    void OnWindowEvent(WindowEventType type, WindowDetail* window);

    Ref<ViewIdentifier> _TriggerView;
    std::vector<Ref<AQueueableTask>> _Tasks;

    std::vector<Ref<AQueueableTask>> _dynamicTasks;
    std::vector<Ref<AQueueableTask>> _spentTasks;
    CancellationSource _run;
    bool _executing = false;
    bool _runningTask = false;
    bool _popupOpened = false;  ///< By the task that is running, or the last one.
};

/// Holds while a queue has no popups to show, for a tutorial that must come after them.
class TaskQueueIdleCondition final : public ICondition {
    REFLECTED(TaskQueueIdleCondition);

public:
    bool Evaluate() const override { return !_Queue->IsExecuting(); }

private:
    Ref<TaskQueueDefinition> _Queue;
};

/// Has every queue of the content follow its view.
class TaskQueueManager final : public AServiceManager<TaskQueueManager> {
    REFLECTED(TaskQueueManager);

private:
    void OnWake() override;
    void OnDestroy() override;

    std::vector<Ref<TaskQueueDefinition>> _queues;
};

}  // namespace Korrin
