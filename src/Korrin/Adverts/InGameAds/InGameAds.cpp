/*
 * Registers the in-game ads types with reflection, finds the key of a placement, and mutes or
 * unmutes the game around an in-game ad. Lookups walk the entry list of
 * InGameAdPlacementsDictionary, which OverrideFrom replaces as a whole. The two callbacks keep no
 * state and look the ads manager up afresh on each call.
 */
#include "Korrin/Adverts/InGameAds/InGameAds.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Adverts/BaseAdsManager.h"
#include "Korrin/Core/AGame.h"

namespace Korrin::inline Adverts::inline InGameAds {

REFLECT(InGameAdPlacementReference, SavedDefinition) {}
REFLECT(InGameAdPlacementReferenceTranslator, ADefinitionsTranslator) {}

REFLECT(InGameAdPlacementEntry, Object) {
    FIELD(_Placement).Json("Placement");
    FIELD(_PlacementKey).Json("PlacementKey");
}

REFLECT(InGameAdPlacementsDictionary, Object) {
    FIELD(_Entries).Json("Entries").Replace().Alias("_PlacementKeys");
}

REFLECT(InGameAdsGlobalData, EnhancedDataAsset) {
    FIELD(_GameKey).Json("GameKey");
    FIELD(_PlacementsDictionary).Json("PlacementKeys");
}

REFLECT(InGameAdsManagerLoader, ALoadableServiceManager<>) {
    FIELD(_InGameAdsTemplate);
    FIELD(_SendNonInGameAdPurchaseEvents);
}

REFLECT(InGameAdControls, Component) {}

// Compares object identity, and the first match wins: with keys "a" and "b" stored for one
// placement, the result is "a". The null check has to stay, since an entry whose placement is
// unset would otherwise match a null argument.
std::optional<std::string> InGameAdPlacementsDictionary::TryGetPlacementKey(
    const InGameAdPlacementReference* placementReference) const {
    if (!placementReference) return std::nullopt;
    for (const Ref<Entry>& entry : _Entries) {
        if (entry && entry->Placement().Get() == placementReference) return entry->PlacementKey();
    }
    return std::nullopt;
}

// The entries are shared: a key set later through either dictionary shows in both, while an Add to
// one leaves the other's list alone.
void InGameAdPlacementsDictionary::OverrideFrom(const InGameAdPlacementsDictionary* other) {
    _Entries.clear();
    if (other) _Entries.insert(_Entries.end(), other->_Entries.begin(), other->_Entries.end());
}

namespace {

Weak<BaseAdsManager> AdsManager() {
    return AGame::TryGetServiceAndCast<IAds, BaseAdsManager>();
}

}  // namespace

void InGameAdsManagerLoader::CallbackPauseGame() {
    // With no manager to be had, the sound stays as it is.
    if (const Weak<BaseAdsManager> ads = AdsManager()) ads->MuteSoundsAndMusic();
}

void InGameAdsManagerLoader::CallbackResumeGame() {
    if (const Weak<BaseAdsManager> ads = AdsManager()) ads->UnmuteSoundsAndMusic();
}

}  // namespace Korrin::inline Adverts::inline InGameAds
