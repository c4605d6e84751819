#pragma once

#include "Entities/Analytics/AbTestContext.h"
#include "Korrin/Analytics/BaseAnalyticsManager.h"

namespace Korrin {
class CurrencyPocket;
struct CurrencyChange;
class IScreenDefinition;
class ScreenManager;
}  // namespace Korrin

namespace Entities {

struct EventFirstAppOpen;
struct EventLoadCompleted;

/// The game's analytics service. It reports the first start, each load, the A/B test, the player's coins and gems and
/// the screen that the player is on.
class AnalyticsManager final : public BaseAnalyticsManager {
    REFLECTED(AnalyticsManager);

public:
    /// Reports the build's A/B test the first time that the player plays it, and files a test that was left.
    void TryLoggingAssignedAbTest();
    /// The service's own start, then the currency pockets and the loader's two events.
    Task<> LoadRoutine(ProgressCallback progress) override;
    /// The service's, and the currencies.
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    void OnSoftCurrencyChanged(CurrencyPocket& pocket, CurrencyChange change);
    void OnGemsChanged(CurrencyPocket& pocket, CurrencyChange change);
    void OnFirstAppOpen(const EventFirstAppOpen& event);
    void OnLoadCompleted(const EventLoadCompleted& event);
    void FollowScreens(const Weak<ScreenManager>& screens);
    /// A screen's id names it and its class, which the events that happen on it carry.
    void OnScreenChanged(IScreenDefinition& screen);

    Ref<AbTestContextConfig> _ABTestContextConfig;
    Ref<AbTestContextVariable> _AssignedAbTestContextVariable;
};

}  // namespace Entities
