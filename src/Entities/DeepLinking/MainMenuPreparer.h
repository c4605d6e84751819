#pragma once

#include "Engine/Tasks/CompletionSource.h"
#include "Entities/Prelude.h"
#include "Korrin/DeepLinking/DeepLinkAction.h"
#include "Korrin/TaskQueue/QueueableTasks.h"

namespace Korrin {
class ScreenDefinition;
class TaskQueueDefinition;
}  // namespace Korrin

namespace Entities {

/// Brings the player to the main menu with every window closed, and keeps the menu's popups from covering what the
/// link opens. A battle is left as its back-to-menu button leaves it. Gives up, with a warning, when the menu has not
/// come within TIME_LIMIT seconds of unscaled time.
class MainMenuPreparer final : public AAppStatePreparer {
    REFLECTED(MainMenuPreparer);

public:
    static constexpr double TIME_LIMIT = 10;

    Task<bool> TryPrepareState() override;

private:
    Ref<ScreenDefinition> _MainMenuScreen;
    Ref<TaskQueueDefinition> _MainTaskQueue;
};

/// Runs first in the menu's next popup run and ends that run, so that the popups give way to a link.
class DeepLinkInterruptTask final : public AQueueableTask {
    REFLECTED(DeepLinkInterruptTask);

public:
    explicit DeepLinkInterruptTask(CompletionSource<> completionSource = {})
        : _completionSource(std::move(completionSource)) {}

    /// Lets the popups run after all, for a link that has been given up.
    void Withdraw() const { _completionSource.TrySetCanceled(); }
    Task<> Execute(CancellationToken token) override;

private:
    CompletionSource<> _completionSource;
};

}  // namespace Entities
