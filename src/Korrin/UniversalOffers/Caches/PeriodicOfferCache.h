#pragma once

#include "Korrin/Saving/DataContainers/PersistentListVariables.h"
#include "Korrin/UniversalOffers/Caches/IOfferCaches.h"

namespace Korrin {

/// One variant's purchases since its selector last started over.
struct PurchasedOfferCounter {
    REFLECTED_STRUCT(PurchasedOfferCounter);

    std::string OfferID;
    int PurchaseCount = 0;
    /// UTC; of the entry's creation until a purchase is registered. The earliest date for an entry stored without one.
    UDateTime LastPurchaseTimeStamp = DateTime::MIN;
};

/// The periodic offers' purchase counts, kept in a data container. Entries are never removed.
class PeriodicOfferCacheVariable : public APersistentListVariable<PurchasedOfferCounter>, public IPeriodicOfferCache {
    REFLECTED(PeriodicOfferCacheVariable);

public:
    void RegisterOfferPurchased(const std::string& offerID, DirtyFlag flag) override;
    void SetOfferPurchasedCount(const std::string& offerID, int count, DirtyFlag flag) override;
    int GetOfferPurchasedCount(const std::string& offerID) override;
    bool IsOfferPurchased(const std::string& offerID) override { return GetOfferPurchasedCount(offerID) > 0; }
    std::optional<UDateTime> TryGetLastOfferPurchasedTimestamp(const std::string& offerID) override;

protected:
    PurchasedOfferCounter* Find(const std::string& offerID);
};

}  // namespace Korrin
