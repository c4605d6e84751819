#pragma once

#include "Entities/Prelude.h"
#include "Korrin/TaskQueue/QueueableTasks.h"

namespace Entities {

/// Has the menu show the star chests that were won since it last did.
class StarChestArrivalTask final : public AQueueableTask {
    REFLECTED(StarChestArrivalTask);

public:
    Task<> Execute(CancellationToken cancellation) override;
};

}  // namespace Entities
