/*
 * Binds the special offers, their bundles and the record of what was shown to authored and saved
 * data. An offer answers questions about its state by asking its provider and requirements at each
 * call, so nothing here caches an answer. The record is changed through its methods, which also
 * mark it dirty.
 */
#include "Entities/SpecialOffers/SpecialOfferDefinitions.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/SpecialOffers/SpecialOfferViews.h"
#include "Korrin/Conditions/IRequirement.h"

namespace Entities {

REFLECT(DisplayedOffersData, APersistentSaveRoot) {
    FIELD(_displayedOfferIds).Json("displayedOfferIds");
    FIELD(_lastDisplayedOffer).Json("lastDisplayedOffer");
    FIELD(_purchaseDate).Json("purchaseDate");
    FIELD(_displayCount).Json("displayCount");
}

REFLECT(DisplayedOffersVariable, APersistentVariableDirty) {}

// The active offers are not among the fields: the manager rebuilds them from the duration timers
// when it loads.
REFLECT(SpecialOffersBundleDefinition, SavedDefinition) {
    FIELD(_SpecialOfferDefinitions);
    FIELD(_DefaultOfferForPurchasedPacks);
    FIELD(_PostOfferCooldown);
    FIELD(_DisplayedOffersVariable).Required();
}

REFLECT_STRUCT(SpecialOffersEntry) {
    FIELD(_SpecialOfferDefinitions);
    FIELD(_DefaultOfferForPurchasedPacks);
    FIELD(_PostOfferCooldown);
    FIELD(_DisplayedOffersVariable);
}

namespace Economy {

REFLECT(RedadSpecialOfferDefinition, EnhancedDataAsset) {
    FIELD(_OfferDefinition).Required();
    FIELD(_VisualPresetBundle);
    FIELD(_OfferDuration);
    FIELD(_ForceDisplaysOnUnlock);
    FIELD(_UnlockRequirement).Json("unlockRequirement");
    FIELD(_PackOwnedRequirement).Json("PackOwnedRequirement");
    FIELD(_OfferDisplayCount).Json("OfferDisplayCount");
    FIELD(_SpecialOfferController).Required();
}

// Without a provider the id is empty, so such offers cannot be told apart by id.
std::string RedadSpecialOfferDefinition::OfferID() const {
    return _OfferDefinition ? _OfferDefinition->OfferID() : std::string();
}

bool RedadSpecialOfferDefinition::IsUnlocked() const {
    return !_UnlockRequirement || _UnlockRequirement->Evaluate();
}

bool RedadSpecialOfferDefinition::IsPackOwned() const {
    return _PackOwnedRequirement && _PackOwnedRequirement->Evaluate();
}

bool RedadSpecialOfferDefinition::IsAvailable() const {
    return _OfferDefinition && _OfferDefinition->IsAvailable();
}

}  // namespace Economy

void DisplayedOffersData::SetDisplayedOfferIds(std::vector<std::string> ids) {
    _displayedOfferIds = std::move(ids);
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void DisplayedOffersData::SetLastDisplayedOffer(std::string id) {
    _lastDisplayedOffer = std::move(id);
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void DisplayedOffersData::SetPurchaseDate(DateTime date) {
    _purchaseDate = date;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

// An id without a count reads as 0, so a limit of 0 is already reached before the first display.
int DisplayedOffersData::GetOfferDisplayedCount(const std::string& offerID) const {
    return _displayCount.GetOr(offerID, 0);
}

// The first display takes the count from 0 to 1, which uses up the default limit of 1 for the
// rotation.
void DisplayedOffersData::OfferDisplayed(const std::string& offerID) {
    ++_displayCount[offerID];
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void DisplayedOffersData::WriteDefaults() {
    APersistentSaveRoot::WriteDefaults();
    _displayedOfferIds.clear();
    _displayCount = {};
    _lastDisplayedOffer.clear();
    SetDirty(DirtyFlag::OnEndOfFrame);
}

}  // namespace Entities
