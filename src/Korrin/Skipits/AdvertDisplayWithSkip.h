#pragma once

#include "Korrin/UniversalOffers/Views/OfferDisplays.h"

namespace Korrin {

class CurrencyDisplay;
class SkipitsManager;

/// An offer's advert price that also shows how skip-its may pay for it, and what one costs.
class AdvertDisplayWithSkip : public AdvertDisplay {
    REFLECTED(AdvertDisplayWithSkip);

protected:
    void OnShow() override;
    void OnHide() override;
    void UpdateState(bool ready) override;

private:
    void OnSkipStateChanged();
    /// Once the change has settled, as a spend and a gain may come in one frame.
    Task<> UpdateNextFrame(CancellationToken token);

    Weak<AMultiStateBehaviour> _SkipitState;  ///< Has a state for each VideoWithSkipType.
    Weak<CurrencyDisplay> _SkipitPriceDisplay;

    Weak<SkipitsManager> _skipitsManager;
    bool _updatePending = false;
};

}  // namespace Korrin
