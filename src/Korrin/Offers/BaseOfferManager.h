#pragma once

#include "Korrin/Core/Services/AService.h"
#include "Korrin/Offers/IOfferManager.h"
#include "Korrin/Offers/OfferGenerators.h"

namespace Korrin {

class WindowDefinition;

/// Finds basic offers in its generators, in order.
class BaseOfferManager : public AServiceManager<IOfferManager>, public IOfferManager {
    REFLECTED(BaseOfferManager);

public:
    Ref<IOfferDefinition> GetOffer(const std::string& offerID) override;
    Ref<IAPOfferDefinition> GetRealCurrencyOffer(const std::string& offerID) override;
    Ref<IVirtualCurrencyOfferDefinition> GetVirtualCurrencyOffer(const std::string& offerID) override;
    const std::vector<Ref<ABaseOfferGenerator>>& OfferGenerators() const override { return _OfferGenerators; }
    const std::vector<Ref<ABaseOfferGenerator>>& CurrencyOfferGenerators() const { return _CurrencyOfferGenerators; }
    bool DisplayOffer(const std::vector<CurrencyAmount>& currenciesNeeded) override;
    bool ShowClaimWindow(Ref<IRewardInstance> reward) override;

    /// The closest offer of CurrencyOfferGenerators; null when none gives that currency.
    Ref<IOfferDefinition> GetClosestOffer(const CurrencyAmount& needed) const;
    void TryRemoteUpdateGenerators();

private:
    Ref<WindowDefinition> _singleOfferWindow;
    Ref<WindowDefinition> _claimWindow;
    std::vector<Ref<ABaseOfferGenerator>> _OfferGenerators;
    /// Serve the search for the closest offer only.
    std::vector<Ref<ABaseOfferGenerator>> _CurrencyOfferGenerators;
};

}  // namespace Korrin
