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
};

}  // namespace Entities
