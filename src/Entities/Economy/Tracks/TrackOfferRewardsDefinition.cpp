/*
 * Describes a track as content: its chests, its offer, an optional requirement, and the variable
 * with its progress. TrackOfferManager and the views take the definition as their handle and reach
 * the saved state through it.
 */
#include "Entities/Economy/Tracks/TrackOfferRewardsDefinition.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Rewards/Chests/ChestDefinition.h"
#include "Entities/SpecialOffers/SpecialOfferViews.h"
#include "Korrin/Conditions/IRequirement.h"

namespace Entities {

REFLECT(TrackOfferRewardsDefinition, EnhancedDataAsset) {
    FIELD(_PurchaseRewards).Json("firstPurchaseOffers");
    FIELD(_PurchaseRequirement);
    FIELD(_PurchaseOffer).Required();
    FIELD(_RedadSpecialOfferController).Required();
    FIELD(_FirstPurchaseVariable).Required();
}

Ref<ChestDefinition> TrackOfferRewardsDefinition::Chest(int day) const {
    // TrackOfferManager::ClaimDay relies on the null to refuse an index outside the list.
    return day >= 0 && day < ChestCount() ? _PurchaseRewards[day] : nullptr;
}

Ref<Object> TrackOfferRewardsDefinition::WindowContext() {
    // The definition travels as a plain Object; TrackOfferController::Initialize expects its data
    // to cast back to this type.
    return New<OfferWindowContext>(_RedadSpecialOfferController, Ref<Object>(this));
}

bool TrackOfferRewardsDefinition::IsAvailable() const {
    return !_PurchaseRequirement || _PurchaseRequirement->Evaluate();
}

}  // namespace Entities
