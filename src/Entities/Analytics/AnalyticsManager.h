#pragma once

#include "Entities/Analytics/AbTestContext.h"
#include "Korrin/Analytics/BaseAnalyticsManager.h"

namespace Entities {

struct EventFirstAppOpen;
struct EventLoadCompleted;

/// The game's analytics service. It reports the first start, each load, the A/B test and the player's coins and gems.
class AnalyticsManager final : public BaseAnalyticsManager {
    REFLECTED(AnalyticsManager);

private:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;

    void OnFirstAppOpen(const EventFirstAppOpen& event);
    void OnLoadCompleted(const EventLoadCompleted& event);
    void TryLoggingAssignedAbTest();

    Ref<AbTestContextConfig> _ABTestContextConfig;
    Ref<AbTestContextVariable> _AssignedAbTestContextVariable;
};

}  // namespace Entities
