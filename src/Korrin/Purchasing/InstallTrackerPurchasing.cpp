/*
 * Ties a component to the claim signal of the purchase tracker on its own object: waking finds
 * that tracker and subscribes, destruction unsubscribes. The handler is empty, so a claim has no
 * effect here.
 */
#include "Korrin/Purchasing/InstallTrackerPurchasing.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Purchasing/PurchaseTracking.h"

namespace Korrin {

REFLECT(InstallTrackerIAPConnector, AInstallTrackerComponent) {}
REFLECT(InstallTrackerPurchaseTracker, Component) {}

void InstallTrackerPurchaseTracker::OnWake() {
    _purchases = Owner().GetComponent<ILocallyInitiatedPurchases>();
    if (!_purchases) {
        return Log::Error("InstallTrackerPurchaseTracker needs an ILocallyInitiatedPurchases on its object.");
    }
    _purchases->OnLocallyInitializedPurchaseClaimed.AddListener(
        this, &InstallTrackerPurchaseTracker::OnLocallyInitiatedPurchaseClaimed);
}

void InstallTrackerPurchaseTracker::OnDestroy() {
    // Empty when waking found no tracker or the tracker has gone since; there is then no signal to
    // leave.
    if (_purchases) {
        _purchases->OnLocallyInitializedPurchaseClaimed.RemoveListener(
            this, &InstallTrackerPurchaseTracker::OnLocallyInitiatedPurchaseClaimed);
    }
    Component::OnDestroy();
}

void InstallTrackerPurchaseTracker::OnLocallyInitiatedPurchaseClaimed(const Ref<StoreProduct>&) {}

}  // namespace Korrin
