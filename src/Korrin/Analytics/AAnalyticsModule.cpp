/*
 * Binds a module to the analytics service once that exists.
 */
#include "Korrin/Analytics/AAnalyticsModule.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(AAnalyticsModule, Component) {}

void AAnalyticsModule::OnWake() {
    AGame::WhenService<IAnalytics>()->Then(this, &AAnalyticsModule::Bind);
}

void AAnalyticsModule::OnDestroy() {
    _removals.UndoAll();
}

void AAnalyticsModule::Bind(Weak<IAnalytics> analytics) {
    // Stored first, because RegisterListeners and its handlers may log through it.
    _analytics = analytics;
    RegisterListeners();
}

}  // namespace Korrin
