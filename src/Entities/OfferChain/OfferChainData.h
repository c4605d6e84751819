#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Data/UTimeSpan.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"

namespace Korrin {
class IRequirement;
}

namespace Entities {

class OfferDefinitionProvider;

/// One row of a chain: offers that can only be bought in this order.
class OfferChainTrackDefinition final : public SavedDefinition {
    REFLECTED(OfferChainTrackDefinition);

public:
    const std::vector<Ref<OfferDefinitionProvider>>& OfferDefinitions() const { return _OfferDefinitions; }
    int OfferCount() const { return static_cast<int>(_OfferDefinitions.size()); }

private:
    std::vector<Ref<OfferDefinitionProvider>> _OfferDefinitions;
};

/// How an offer chain runs: each track is current for a while, and then the next one, round and round.
class OfferChainConfig final : public Asset {
    REFLECTED(OfferChainConfig);

public:
    TimeSpan Duration() const { return _Duration; }
    const std::vector<Ref<OfferChainTrackDefinition>>& OfferChainTracks() const { return _OfferChainTracks; }
    /// Null: the chain starts at once.
    const Ref<IRequirement>& UnlockRequirement() const { return _UnlockRequirement; }

private:
    UTimeSpan _Duration = TimeSpan::FromDays(1);
    std::vector<Ref<OfferChainTrackDefinition>> _OfferChainTracks;
    Ref<IRequirement> _UnlockRequirement;
};

/// Where the player stands in the chain. The manager writes it, and marks it for the end of the frame.
class OfferChainSaveData final : public APersistentVariableSaveObjectDirty {
    REFLECTED(OfferChainSaveData);

public:
    int CurrentPurchasedOffers = 0;  ///< Bought in the current track; also the index of the next to buy.
    int CurrentTrackIndex = 0;       ///< How often the track has turned; the current one is this modulo their count.
    bool SeenCurrentTrack = false;   ///< The chain has been looked at since its track began.
};

class OfferChainVariable final : public APersistentVariableDirty<OfferChainSaveData> {
    REFLECTED(OfferChainVariable);
};

}  // namespace Entities
