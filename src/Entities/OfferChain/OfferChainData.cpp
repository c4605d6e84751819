/*
 * Registers the fields of the offer chain's tracks, configuration and save data for reflection.
 */
#include "Entities/OfferChain/OfferChainData.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Korrin/Conditions/IRequirement.h"

namespace Entities {

REFLECT(OfferChainTrackDefinition, SavedDefinition) {
    FIELD(_OfferDefinitions);
}

REFLECT(OfferChainConfig, Asset) {
    FIELD(_Duration);
    FIELD(_OfferChainTracks);
    FIELD(_UnlockRequirement);
}

REFLECT(OfferChainSaveData, APersistentVariableSaveObjectDirty) {
    // The JSON keys are spelled out apart from the members, so renaming a member here need not
    // change its key.
    FIELD(CurrentPurchasedOffers).Json("currentPurchasedOffers");
    FIELD(CurrentTrackIndex).Json("currentTrackIndex");
    FIELD(SeenCurrentTrack).Json("seenCurrentTrack");
}

REFLECT(OfferChainVariable, APersistentVariableDirty) {}

}  // namespace Entities
