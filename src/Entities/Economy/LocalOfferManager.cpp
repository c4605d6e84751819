/*
 * Keeps the purchase history of offers in three saved lists: total counts with the time of the
 * last purchase, reset times, and counts for the current period. A purchase enters through
 * OnOfferPurchased, which raises the totals and then lets the framework go on. A reset does not
 * touch the totals; it stores a time, and IsOfferPurchased compares the two times when asked to.
 * The condition at the end puts the same question for content.
 */
#include "Entities/Economy/LocalOfferManager.h"

#include <algorithm>

#include "Engine/Reflection/Reflect.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Economy/OfferHandlers.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Entities {

REFLECT_STRUCT(PurchaseResetInfo) {
    // The JSON names are what saved entries are stored under, so the fields can be renamed in code
    // but the keys cannot without losing those entries.
    FIELD(OfferID).Json("ID");
    FIELD(ResetTS).Json("ts");
}

REFLECT(PurchasedOfferCounterVariable, PeriodicOfferCacheVariable) {
    type.With(AssetMenu("Economy/Offers/PurchasedOfferCounterVariable", "PurchasedOfferCounterVariable"));
}

REFLECT(OfferPurchaseResetVariable, APersistentListVariable) {}

REFLECT(LocalOfferManager, OfferManager) {
    type.Check(&LocalOfferManager::CheckHandlerOrder);
    FIELD(_PurchasedOfferCounter).Required();
    FIELD(_PurchaseResetVariable).Required();
    FIELD(_PeriodicOfferCounter).Required();
}

REFLECT(IsOfferPurchasedCondition, ABoolCondition) {
    FIELD(_OfferProvider).Required();
}

std::optional<PurchasedOfferCounter> PurchasedOfferCounterVariable::TryGetOfferEntry(const std::string& offerID,
                                                                                     int* index) {
    const PurchasedOfferCounter* entry = Find(offerID);
    // Find points into the list's own storage, so the distance from its start is the index: the
    // third entry gives 2. A missing entry gives 0 as well, so the returned optional has to be
    // tested before the index is used.
    if (index) *index = entry ? static_cast<int>(entry - List().data()) : 0;
    if (!entry) return std::nullopt;
    return *entry;
}

std::optional<PurchaseResetInfo> OfferPurchaseResetVariable::TryGetOfferEntry(const std::string& offerID, int* index) {
    const std::vector<PurchaseResetInfo>& list = List();
    const auto found = std::ranges::find(list, offerID, &PurchaseResetInfo::OfferID);
    if (index) *index = found == list.end() ? 0 : static_cast<int>(found - list.begin());
    if (found == list.end()) return std::nullopt;
    return *found;
}

void OfferPurchaseResetVariable::RegisterOfferReset(const std::string& offerID) {
    int index = 0;
    if (TryGetOfferEntry(offerID, &index)) {
        // The lookup returned a copy, so the new time is written through the index into the list
        // itself. Overwriting keeps a single entry for an offer that is reset repeatedly.
        List()[index].ResetTS = TimerUtils::UtcNow();
    } else {
        List().push_back({offerID, TimerUtils::UtcNow()});
    }
    SetDirty(DirtyFlag::OnEndOfFrame);
}

std::optional<UDateTime> OfferPurchaseResetVariable::TryGetOfferResetTS(const std::string& offerID) {
    const std::optional<PurchaseResetInfo> entry = TryGetOfferEntry(offerID);
    return entry ? std::optional(entry->ResetTS) : std::nullopt;
}

// With the flag, the last purchase must be later than the last reset. Bought at 10:00 and reset at
// 11:00, the offer counts as bought without the flag and as not bought with it; a purchase at
// 12:00 makes both true. Equal times count as not bought.
bool LocalOfferManager::IsOfferPurchased(const std::string& offerID, bool includePurchaseReset) const {
    if (_PurchasedOfferCounter->OfferPurchasedCount(offerID) <= 0) return false;
    if (!includePurchaseReset) return true;
    const std::optional<UDateTime> reset = _PurchaseResetVariable->TryGetOfferResetTS(offerID);
    const std::optional<UDateTime> bought = _PurchasedOfferCounter->TryGetLastOfferPurchasedTimestamp(offerID);
    // With no reset there is nothing to undo, and a positive count without a time is still taken
    // as a purchase.
    if (!reset || !bought) return true;
    return bought->UTC() > reset->UTC();
}

void LocalOfferManager::RegisterOfferPurchased(const std::string& offerID, DirtyFlag flag) {
    _PurchasedOfferCounter->RegisterOfferPurchased(offerID, flag);
}

// The count stays, so OfferPurchasedCount and a plain IsOfferPurchased answer as before.
void LocalOfferManager::ResetOfferPurchased(const std::string& offerID) {
    _PurchaseResetVariable->RegisterOfferReset(offerID);
}

int LocalOfferManager::OfferPurchasedCount(const std::string& offerID) const {
    return _PurchasedOfferCounter->OfferPurchasedCount(offerID);
}

void LocalOfferManager::ClearOfferPurchasedCount(const std::string& offerID) {
    // A count of 0 makes IsOfferPurchased false with or without the flag, before any time is
    // compared.
    _PurchasedOfferCounter->SetOfferPurchasedCount(offerID, 0, DirtyFlag::OnEndOfFrame);
}

int LocalOfferManager::GetCurrentPeriodicOfferPurchaseCount(const std::string& offerID) const {
    return _PeriodicOfferCounter->GetOfferPurchasedCount(offerID);
}

void LocalOfferManager::SetCurrentPeriodicOfferPurchaseCount(const std::string& offerID, int count) {
    _PeriodicOfferCounter->SetOfferPurchasedCount(offerID, count, DirtyFlag::OnEndOfFrame);
}

void LocalOfferManager::OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context) {
    if (const Ref<IBaseOffer> definition = offer ? TryGetDefinition(offer->OfferID()) : nullptr) {
        const std::string id = definition->OfferID();
        RegisterOfferPurchased(id);
        // A sale sells its provider's offer: a one-time pack bought on sale is bought, for everyone who asks.
        const Ref<OfferDefinitionProvider> provider = Cast<OfferDefinitionProvider>(TryGetOfferProvider(id));
        // Equal ids would count one purchase twice. A sale "b" from provider "a" adds one to both
        // "b" and "a"; the plain offer "a" adds one to "a" alone.
        if (provider && provider->OfferID() != id) {
            RegisterOfferPurchased(provider->OfferID());
        }
    }
    OfferManager::OnOfferPurchased(offer, context);
}

// Goes through the handlers in their listed order and remembers whether a plain advert handler has
// passed. Skip handler then plain is accepted; plain then skip handler is reported.
void LocalOfferManager::CheckHandlerOrder(ContentCheck& check) const {
    bool plainAdvertSeen = false;
    for (const Weak<AOfferHandler<>>& handler : OfferHandlers()) {
        if (Cast<AdvertOfferHandler>(handler.Get())) plainAdvertSeen = true;
        if (Cast<AdvertWithSkipOfferHandler>(handler.Get()) && plainAdvertSeen)
            check.Report("AdvertWithSkipOfferHandler must come before AdvertOfferHandler, which would take its offers");
    }
}

bool IsOfferPurchasedCondition::GetValue() const {
    const Weak<OfferManager> service = AGame::TryGetService<OfferManager>();
    // The service is registered under the framework's type. A missing service or one of another
    // type gives null here, and the condition is then false.
    const auto* local = dynamic_cast<const LocalOfferManager*>(service.Get());
    return local && _OfferProvider && local->IsOfferPurchased(_OfferProvider->OfferID());
}

}  // namespace Entities
