#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"

namespace Korrin {
class ABaseCurrencyDefinition;
class IAPOfferPurchaseButton;
class VCOfferExchangeButton;
}  // namespace Korrin

namespace Entities {

/// Names one section of the shop, so that whoever opens the shop can ask for it.
class ShopSectionID final : public SavedDefinition {
    REFLECTED(ShopSectionID);
};

/// One section of the shop: the packs that give one currency, on cards of their kind, laid out anew each time the
/// shop is shown so that a pack bought out or added by remote data is current.
class ShopSectionController final : public Component {
    REFLECTED(ShopSectionController);

public:
    const Ref<ShopSectionID>& SectionID() const { return _SectionID; }
    const Ref<ABaseCurrencyDefinition>& Currency() const { return _Currency; }

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<ShopSectionID> _SectionID;
    Ref<ABaseCurrencyDefinition> _Currency;
    Weak<SceneObject> _Container;
    Ref<IAPOfferPurchaseButton> _RealMoneyCard;
    Ref<VCOfferExchangeButton> _ExchangeCard;
};

}  // namespace Entities
