#pragma once

#include "Entities/Prelude.h"

namespace Korrin {
class ABaseCurrencyDefinition;
class IBaseOffer;
class OfferManager;
class PurchaseContext;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

/// Sends a player who cannot pay an offer's price in one currency to the window that sells it. In the shop itself the
/// panel shows the way instead.
class OfferPurchaseFailResolver final : public Component {
    REFLECTED(OfferPurchaseFailResolver);

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnOfferFailed(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context);
    bool IsPricedIn(const IBaseOffer& offer) const;

    Ref<ABaseCurrencyDefinition> _Currency;
    Ref<WindowDefinition> _CurrencyWindow;
    Weak<OfferManager> _offerManager;
};

}  // namespace Entities
