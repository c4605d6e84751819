#pragma once

#include "Korrin/Analytics/InstallTracker.h"
#include "Korrin/Prelude.h"
#include "Korrin/Purchasing/StoreProduct.h"

namespace Korrin {

class ILocallyInitiatedPurchases;

/// The install tracker's purchase part. Purchases reach the attribution service through its own tracker, so this part
/// has nothing to set up.
class InstallTrackerIAPConnector final : public AInstallTrackerComponent {
    REFLECTED(InstallTrackerIAPConnector);

public:
    Task<> Initialize() override { co_return; }
};

/// Hears the claims of purchases started on this device, from the tracker of those on its own object, on behalf of the
/// install tracker. It sends nothing: the attribution service's own purchase tracker reports them.
class InstallTrackerPurchaseTracker final : public Component {
    REFLECTED(InstallTrackerPurchaseTracker);

public:
    /// Null when its object has no tracker of locally started purchases.
    ILocallyInitiatedPurchases* Purchases() const { return _purchases.Get(); }

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnLocallyInitiatedPurchaseClaimed(const Ref<StoreProduct>& product);

    Weak<ILocallyInitiatedPurchases> _purchases;
};

}  // namespace Korrin
