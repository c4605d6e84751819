/*
 * Exposes three authored variables as the cache interfaces that the offers work with. Each getter
 * casts on every call and hands out a Weak, while the Ref fields here are what hold on to the
 * variables.
 */
#include "Korrin/UniversalOffers/OfferGlobalData.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Data/Variables/AVariable.h"

namespace Korrin {

REFLECT(OfferGlobalData, EnhancedDataAsset) {
    FIELD(_AdWatchedCountVariable);
    FIELD(_OfferInstanceCacheVariable);
    FIELD(_PeriodicOfferCache);
}

Weak<IOfferAdWatchedCache> OfferGlobalData::OfferAdWatchedCache() const {
    return Cast<IOfferAdWatchedCache>(_AdWatchedCountVariable);
}

Weak<IOfferInstanceCache> OfferGlobalData::OfferInstanceCache() const {
    return Cast<IOfferInstanceCache>(_OfferInstanceCacheVariable);
}

Weak<IPeriodicOfferCache> OfferGlobalData::PeriodicOfferCache() const {
    return Cast<IPeriodicOfferCache>(_PeriodicOfferCache);
}

}  // namespace Korrin
