/*
 * Brings the game to the main menu for a link in one of two ways. When the menu is already
 * showing, its running popup queue is cancelled and the windows are closed. From anywhere else an
 * interrupt task is queued first, then windows, level and screen are dealt with, and success is
 * read from that task having run, not from the screen shown. The condition waits after loading
 * share one deadline, and the task and the preparer meet through one completion source.
 */
#include "Entities/DeepLinking/MainMenuPreparer.h"

#include <limits>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/States/LevelStateController.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/DeepLinking/AppStatePreparers.h"
#include "Korrin/TaskQueue/TaskQueueDefinition.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(MainMenuPreparer, AAppStatePreparer) {
    FIELD(_MainMenuScreen).Required();
    FIELD(_MainTaskQueue).Required();
}

REFLECT(DeepLinkInterruptTask, AQueueableTask) {}

namespace {

constexpr int FRAMES_AFTER_SCREEN_CHANGE = 10;

/// As the battle's back-to-menu button does, giving the run up. A run that has ended has been paid for already, and
/// closes its level itself once its result window has gone.
Task<> LeaveLevel(std::function<bool()> late) {
    const Weak<LevelManager> levels = AGame::TryGetService<LevelManager>();
    if (!levels || !levels->GetLevelSceneHandler() || !levels->CurrentRunInstance()) co_return;
    const Weak<LevelStateController> states = levels->LevelStates();
    if (states && states->CurrentStateType() == LevelStateType::AfterLevel) {
        // Running late just ends this wait; the caller's own waits test the same deadline and give
        // up in turn.
        co_await Until([levels, late] { return !levels || !levels->GetLevelSceneHandler() || late(); });
        co_return;
    }
    // No wait lies between the checks above and these two calls, so the run they found is still
    // there to be given up.
    levels->CurrentRunInstance()->SetWaveResult(WaveResultType::Surrender);
    levels->CloseLevel();
}

}  // namespace

Task<bool> MainMenuPreparer::TryPrepareState() {
    const Weak<ScreenManager> screens = co_await AGame::WaitForService<ScreenManager>();
    const Weak<WindowManager> windows = co_await AGame::WaitForService<WindowManager>();
    co_await Until(&AGame::IsLoaded);

    // Counted from the end of loading, so a slow start does not use it up: loaded at 100 s, the
    // waits give up from 110 s on.
    const double deadline = Time::UnscaledTime() + TIME_LIMIT;
    const auto late = [deadline] { return Time::UnscaledTime() >= deadline; };
    const auto giveUp = [this] {
        Debug::LogWarningFormat("[MainMenuPreparer] {} was not reached within {} s; the link is dropped",
                                _MainMenuScreen->ID(), TIME_LIMIT);
        return false;
    };
    co_await Until([screens, late] { return !screens || !screens->IsChanging() || late(); });
    // The service can go away during a wait, so the weak pointer is tested again after it.
    if (!screens) co_return false;

    if (screens->CurrentScreenID() == _MainMenuScreen->ID()) {
        if (_MainTaskQueue->IsExecuting()) {
            _MainTaskQueue->CancelExecution();
            const Ref<TaskQueueDefinition> queue = _MainTaskQueue;
            co_await Until([queue, late] { return !queue->IsExecuting() || late(); });
            if (queue->IsExecuting()) co_return giveUp();
        }
        co_await CloseAllWindowsPreparer::CloseAll(windows, false, false);
        co_return true;
    }

    CompletionSource<> interrupted;
    const auto interrupt = New<DeepLinkInterruptTask>(interrupted);
    interrupt->Priority = std::numeric_limits<int>::min();
    // Queued before anything is closed, since leaving the level may bring up the menu, whose popup
    // run has to find the task waiting.
    _MainTaskQueue->AddTask(interrupt, true);
    co_await CloseAllWindowsPreparer::CloseAll(windows, false, false);
    co_await LeaveLevel(late);
    co_await Until([screens, late] { return !screens || !screens->IsChanging() || late(); });
    if (screens && screens->ActiveScreen()) {
        // Closing the level may have led to the menu already, and then no second change is asked
        // for.
        if (screens->CurrentScreenID() != _MainMenuScreen->ID()) screens->ChangeScreen(_MainMenuScreen);
        co_await Frames(FRAMES_AFTER_SCREEN_CHANGE);
    }

    const Task<> done = interrupted.GetTask();
    co_await Until([done, late] { return done.IsDone() || late(); });
    // Tested before giving up, so a task that ran just as the time ran out still counts as
    // success.
    if (done.IsDone()) co_return true;
    interrupt->Withdraw();
    co_return giveUp();
}

Task<> DeepLinkInterruptTask::Execute(CancellationToken) {
    // A link that was given up leaves the popups to their run.
    if (!_completionSource.TrySetResult()) co_return;
    throw InterruptQueueException();
}

}  // namespace Entities
