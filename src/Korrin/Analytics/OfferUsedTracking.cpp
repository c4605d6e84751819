/*
 * Finds the offer consumer on its own object at wake, logs an analytics event with the offer's id
 * for each offer consumed, and stops listening when destroyed.
 */
#include "Korrin/Analytics/OfferUsedTracking.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Analytics/AnalyticsEvent.h"
#include "Korrin/Analytics/IAnalytics.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Purchasing/Views/PurchaseDisplays.h"

namespace Korrin {

REFLECT(OfferUsedTracking, Component) {}

void OfferUsedTracking::OnWake() {
    _consumer = Owner().GetComponent<IOfferConsumer>();
    // Without a consumer the component stays idle: it is looked for only here, at wake.
    if (!_consumer) {
        Log::Warning("[{}] IOfferConsumer not found", TypeName());
        return;
    }
    _consumer->OnOfferConsumedEvent.AddListener(this, &OfferUsedTracking::OnOfferConsumed);
}

void OfferUsedTracking::OnDestroy() {
    // Empty when none was found or when the consumer was freed first; then there is nothing to
    // detach.
    if (_consumer) _consumer->OnOfferConsumedEvent.RemoveListener(this, &OfferUsedTracking::OnOfferConsumed);
}

void OfferUsedTracking::OnOfferConsumed(Object&, const OfferConsumedArgs& args) {
    // Looked up at each use: a button may outlive the analytics service, or come before it.
    const AnalyticsParameter parameters[] = {{"offer", args.OfferID}};
    if (const Weak<IAnalytics> analytics = AGame::TryGetService<IAnalytics>())
        analytics->LogEvent("OfferConsumed", parameters, true);
}

}  // namespace Korrin
