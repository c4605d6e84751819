#pragma once

#include "Entities/Prelude.h"
#include "Korrin/TaskQueue/QueueableTasks.h"

namespace Entities {

/// Shows the level-up window for each level whose reward is unclaimed.
class ProfileLevelUpTask final : public AWindowPopupTask {
    REFLECTED(ProfileLevelUpTask);

public:
    /// Seconds of game time that it waits for experience which is still in the air.
    static constexpr double MAX_WAIT_TIME = 5;

    Task<> Execute(CancellationToken cancellation) override;

private:
    Ref<WindowDefinition> _WindowDefinition;
};

}  // namespace Entities
