#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Analytics/EngagementTime.h"

namespace Entities {

/// Tracks every player, on the UTC clock, in the two variables that content gives it.
class EngagementTimeTracker final : public AEngagementTimeTracker {
    REFLECTED(EngagementTimeTracker);

public:
    bool IsUserEligibleForTracking() const override { return true; }
    int64_t GetCurrentTimestamp() const override;

protected:
    /// The game keeps both values in authored variables; reaching for another place is a content mistake.
    IEngagementTimeSO* Data() const override;
    IDirtyFlag* RootSaveObject() const override;
};

}  // namespace Entities
