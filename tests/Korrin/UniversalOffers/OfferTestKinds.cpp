/*
 * Pairs each offer test type with its base in a REFLECT entry; every body is empty, so an entry
 * adds nothing beyond that pairing. The entries sit inside the namespace so that the names of the
 * types and bases resolve unqualified.
 */
#include "Engine/Reflection/Reflect.h"
#include "Korrin/UniversalOffers/OfferTest.h"

namespace Korrin {

REFLECT(TestFreeHandler, AOfferHandler<>) {}
REFLECT(TestVariableHandler, AOfferHandler<>) {}
REFLECT(TestCurrencyHandler, AOfferHandler<>) {}
REFLECT(TestAdvertHandler, ABaseAdvertOfferHandler) {}
REFLECT(TestStoreHandler, ABaseRealCurrencyOfferHandler) {}
REFLECT(TestStoreListener, ABaseOfferCollectionPurchaseListener) {}
REFLECT(TestStore, ABaseServiceManager<>) {}
REFLECT(OfferTestVideos, Component) {}
REFLECT(OfferTestNetwork, AAdverts) {}
REFLECT(TestStep, ABasePeriodicOfferVariant<>) {}
REFLECT(TestLadder, APeriodicOfferSelectorDefinitionProvider<>) {}
REFLECT(TestOnceSale, AOneTimeSaleVariant<>) {}
REFLECT(TestPeriodicSale, APeriodicSaleVariant<>) {}
REFLECT(TestTriggeredSale, TriggeredSaleOfferVariant<>) {}
REFLECT(TestPack, AOfferDefinitionProvider<>) {}

}  // namespace Korrin
