#pragma once

#include "Engine/Tasks/Cancellation.h"
#include "Engine/Tasks/Task.h"
#include "Korrin/Conditions/ICondition.h"
#include "Korrin/View/Windows/WindowReturnData.h"

namespace Korrin {

/// Thrown by a task, it ends the run of its queue quietly.
class InterruptQueueException final : public Exception {
public:
    InterruptQueueException() : Exception("The task queue was interrupted") {}
};

/// Something that wants the player's attention, and waits for its turn.
class AQueueableTask : public virtual Object {
    REFLECTED(AQueueableTask);

public:
    virtual Task<> Execute(CancellationToken token) = 0;

    int Priority = 0;  ///< The lowest runs first.
    Ref<ICondition> Condition;
    bool Once = false;  ///< It runs only once after each start of the game.
};

/// A task that opens windows.
class AWindowPopupTask : public AQueueableTask {
    REFLECTED(AWindowPopupTask);

protected:
    /// Ends at once, with nothing, when there is no window to open.
    Task<WindowReturnData> OpenAndWaitForWindowResult(Ref<WindowDefinition> window, Ref<Object> context = nullptr);

private:
    bool _WaitForCloseAnimation = true;  ///< Otherwise the next popup may come as soon as this one begins to close.
};

/// Opens one window.
class OpenWindowTask final : public AWindowPopupTask {
    REFLECTED(OpenWindowTask);

public:
    Task<> Execute(CancellationToken token) override;

private:
    Ref<WindowDefinition> _WindowDefinition;
};

}  // namespace Korrin
