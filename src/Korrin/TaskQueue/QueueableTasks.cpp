/*
 * Queue tasks that open a window and finish when it closes. OpenWindowTask waits on the shared
 * helper and drops the window's result.
 */
#include "Korrin/TaskQueue/QueueableTasks.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowDetail.h"

namespace Korrin {

REFLECT(AQueueableTask, Object) {
    FIELD(Priority);
    FIELD(Condition);
    FIELD(Once);
}

REFLECT(AWindowPopupTask, AQueueableTask) {
    FIELD(_WaitForCloseAnimation);
}

REFLECT(OpenWindowTask, AWindowPopupTask) {
    FIELD(_WindowDefinition).Required();
}

Task<WindowReturnData> AWindowPopupTask::OpenAndWaitForWindowResult(Ref<WindowDefinition> window, Ref<Object> context) {
    const Ref<WindowDetail> detail = window ? window->OpenWindow(context) : nullptr;
    // No definition and a window that failed to open end alike, with an empty result, so the queue
    // moves on.
    if (!detail) co_return WindowReturnData();
    co_return co_await (_WaitForCloseAnimation ? detail->WaitForClosed() : detail->WaitForClosing());
}

Task<> OpenWindowTask::Execute(CancellationToken) {
    co_await OpenAndWaitForWindowResult(_WindowDefinition);
}

}  // namespace Korrin
