/*
 * Counts purchases per offer id in a persistent list and remembers when the last one was
 * registered. Both writers change the entry in place or append one, then mark the list dirty with
 * the caller's flag; a registered purchase is also reported to the currency ledger. Readers take
 * an id without an entry as zero purchases and no time.
 */
#include "Korrin/UniversalOffers/Caches/PeriodicOfferCache.h"

#include <algorithm>

#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Korrin {

REFLECT_STRUCT(PurchasedOfferCounter) {
    FIELD(OfferID).Json("ID");
    FIELD(PurchaseCount).Json("Count");
    FIELD(LastPurchaseTimeStamp).Json("ts");
}

REFLECT(PeriodicOfferCacheVariable, APersistentListVariable) {}

// The pointer leads into the list's own storage, so use it before anything is appended, which may
// move the entries.
PurchasedOfferCounter* PeriodicOfferCacheVariable::Find(const std::string& offerID) {
    std::vector<PurchasedOfferCounter>& list = List();
    const auto found = std::ranges::find(list, offerID, &PurchasedOfferCounter::OfferID);
    return found == list.end() ? nullptr : &*found;
}

void PeriodicOfferCacheVariable::RegisterOfferPurchased(const std::string& offerID, DirtyFlag flag) {
    if (PurchasedOfferCounter* entry = Find(offerID)) {
        ++entry->PurchaseCount;
        entry->LastPurchaseTimeStamp = TimerUtils::UtcNow();
    } else {
        List().push_back({offerID, 1, TimerUtils::UtcNow()});
    }
    SetDirty(flag);
    // Two installs' purchases of one offer both count.
    if (const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>())
        currencies->RecordLedgerRise(fmt::format("{}:L[ID={}]/Count", SaveID(), offerID), 1);
}

// An existing entry keeps its time. A new one is stamped now even for a count of 0, so an offer
// can have a timestamp and still read as not purchased.
void PeriodicOfferCacheVariable::SetOfferPurchasedCount(const std::string& offerID, int count, DirtyFlag flag) {
    if (PurchasedOfferCounter* entry = Find(offerID)) {
        entry->PurchaseCount = count;
    } else {
        List().push_back({offerID, count, TimerUtils::UtcNow()});
    }
    SetDirty(flag);
}

int PeriodicOfferCacheVariable::GetOfferPurchasedCount(const std::string& offerID) {
    const PurchasedOfferCounter* entry = Find(offerID);
    return entry ? entry->PurchaseCount : 0;
}

std::optional<UDateTime> PeriodicOfferCacheVariable::TryGetLastOfferPurchasedTimestamp(const std::string& offerID) {
    const PurchasedOfferCounter* entry = Find(offerID);
    return entry ? std::optional(entry->LastPurchaseTimeStamp) : std::nullopt;
}

}  // namespace Korrin
