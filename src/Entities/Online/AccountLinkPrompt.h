#pragma once

#include "Entities/Prelude.h"
#include "Korrin/TaskQueue/QueueableTasks.h"

namespace Entities {

/// A popup of the menu's queue that offers to link the game account, when the authentication service says that it is
/// the moment; the queue goes on once the player has answered.
class TryShowAccountLinkPopupTask final : public Korrin::AQueueableTask {
    REFLECTED(TryShowAccountLinkPopupTask);

public:
    Task<> Execute(CancellationToken token) override;
};

}  // namespace Entities
