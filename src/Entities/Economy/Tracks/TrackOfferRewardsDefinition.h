#pragma once

#include "Entities/Economy/Tracks/FirstPurchaseOfferData.h"
#include "Korrin/Core/EnhancedDataAsset.h"

namespace Korrin {
class IRequirement;
}

namespace Entities {

class ChestDefinition;
class OfferDefinitionProvider;
class ASpecialOfferController;

/// A one-time offer that, once bought, gives one chest a day: day 0 at once, each further day from its local midnight.
class TrackOfferRewardsDefinition final : public EnhancedDataAsset {
    REFLECTED(TrackOfferRewardsDefinition);

public:
    /// One a day, in day order.
    const std::vector<Ref<ChestDefinition>>& PurchaseRewards() const { return _PurchaseRewards; }
    int ChestCount() const { return static_cast<int>(_PurchaseRewards.size()); }
    /// Null for a day beyond the list.
    Ref<ChestDefinition> Chest(int day) const;
    const Ref<OfferDefinitionProvider>& PurchaseOffer() const { return _PurchaseOffer; }
    /// The content of the offer's window.
    const Ref<ASpecialOfferController>& OfferController() const { return _RedadSpecialOfferController; }
    /// The context that opens the offer's window on this track.
    Ref<Object> WindowContext();
    const Ref<FirstPurchaseOfferVariable>& FirstPurchaseVariable() const { return _FirstPurchaseVariable; }
    FirstPurchaseOfferData& Data() const { return _FirstPurchaseVariable->Data(); }

    /// True without a requirement.
    bool IsAvailable() const;

private:
    std::vector<Ref<ChestDefinition>> _PurchaseRewards;
    Ref<IRequirement> _PurchaseRequirement;
    Ref<OfferDefinitionProvider> _PurchaseOffer;
    Ref<ASpecialOfferController> _RedadSpecialOfferController;
    Ref<FirstPurchaseOfferVariable> _FirstPurchaseVariable;
};

}  // namespace Entities
