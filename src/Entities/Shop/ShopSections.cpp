#include "Entities/Shop/ShopSections.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/Offers/Views/ExchangeDisplays.h"
#include "Korrin/Offers/Views/OfferListWindowController.h"
#include "Korrin/Purchasing/Views/PurchaseDisplays.h"

namespace Entities {

REFLECT(ShopSectionID, SavedDefinition) {}

REFLECT(ShopSectionController, Component) {
    FIELD(_SectionID);
    FIELD(_Currency).Required();
    FIELD(_Container).Required();
    FIELD(_RealMoneyCard).Required();
    FIELD(_ExchangeCard).Required();
}

void ShopSectionController::OnEnable() {
    AddOfferCards(CurrencyOffersButton::OffersOf(*_Currency), *_Container, *_RealMoneyCard, *_ExchangeCard);
}

void ShopSectionController::OnDisable() {
    for (const Ref<SceneObject>& card : _Container->Children()) card->Destroy();
}

}  // namespace Entities
