#pragma once

#include "Korrin/Data/GlobalData.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/UniversalOffers/Caches/IOfferCaches.h"
#include "Korrin/UniversalOffers/Caches/PeriodicOfferCache.h"

namespace Korrin {

/// Where the universal offers keep what they remember between sessions.
class OfferGlobalData final : public AGlobalDataObject<OfferGlobalData> {
    REFLECTED(OfferGlobalData);

public:
    /// Each is null when the authored variable does not keep that kind of data.
    Weak<IOfferAdWatchedCache> OfferAdWatchedCache() const;
    Weak<IOfferInstanceCache> OfferInstanceCache() const;
    Weak<IPeriodicOfferCache> PeriodicOfferCache() const;

private:
    Ref<AVariable<OfferAdWatchedData>> _AdWatchedCountVariable;
    Ref<AVariable<OfferInstanceCacheData>> _OfferInstanceCacheVariable;
    Ref<PeriodicOfferCacheVariable> _PeriodicOfferCache;
};

}  // namespace Korrin
