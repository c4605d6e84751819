#pragma once

#include <string>
#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Time/DateTime.h"
#include "Entities/Prelude.h"
#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/Data/UTimeSpan.h"
#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Korrin {
class IRequirement;
}

namespace Entities {

class ASpecialOfferController;
class OfferDefinitionProvider;

namespace Economy {

/// One of the game's offers, pushed for a while: how long it stays, when it unlocks, when the player already owns
/// what it sells, how often the rotation may show it, and how its button and its window look.
class RedadSpecialOfferDefinition final : public EnhancedDataAsset {
    REFLECTED(RedadSpecialOfferDefinition);

public:
    const Ref<OfferDefinitionProvider>& OfferDefinition() const { return _OfferDefinition; }
    /// The id of the offer sold, which stands for the special offer everywhere.
    std::string OfferID() const;
    const VisualPresetBundle& GetVisualPresetBundle() const { return _VisualPresetBundle; }
    TimeSpan OfferDuration() const { return _OfferDuration; }
    bool ForceDisplaysOnUnlock() const { return _ForceDisplaysOnUnlock; }
    /// Null: always unlocked.
    const Ref<IRequirement>& UnlockRequirement() const { return _UnlockRequirement; }
    /// Null: never owned.
    const Ref<IRequirement>& PackOwnedRequirement() const { return _PackOwnedRequirement; }
    /// Negative: no limit; 0: the rotation never picks it.
    int OfferDisplayCount() const { return _OfferDisplayCount; }
    /// The content of its window: a template.
    const Ref<ASpecialOfferController>& SpecialOfferController() const { return _SpecialOfferController; }

    bool IsUnlocked() const;
    bool IsPackOwned() const;
    /// Its provider sells it now.
    bool IsAvailable() const;

private:
    Ref<OfferDefinitionProvider> _OfferDefinition;
    VisualPresetBundle _VisualPresetBundle;
    UTimeSpan _OfferDuration = TimeSpan::FromDays(2);
    bool _ForceDisplaysOnUnlock = true;
    Ref<IRequirement> _UnlockRequirement;
    Ref<IRequirement> _PackOwnedRequirement;
    int _OfferDisplayCount = 1;
    Ref<ASpecialOfferController> _SpecialOfferController;
};

/// The game's special offer. Content and saves name the class RedadSpecialOfferDefinition, since the framework's
/// special offers hold the shorter name and saves name types without their namespace.
using SpecialOfferDefinition = RedadSpecialOfferDefinition;

}  // namespace Economy

/// A special offer and the id it is queued, shown and timed under: its own, or for a bundle's default offer, the id
/// of the owned pack that it stands in for.
struct SpecialOfferEntry {
    std::string ID;
    Ref<Economy::SpecialOfferDefinition> Offer;

    bool operator==(const SpecialOfferEntry& other) const = default;
};

/// What a bundle has shown: every display in order, the last, and how often each offer id was shown.
class DisplayedOffersData final : public APersistentSaveRoot {
    REFLECTED(DisplayedOffersData);

public:
    const std::vector<std::string>& DisplayedOfferIds() const { return _displayedOfferIds; }
    void SetDisplayedOfferIds(std::vector<std::string> ids);
    const std::string& LastDisplayedOffer() const { return _lastDisplayedOffer; }
    void SetLastDisplayedOffer(std::string id);
    const DateTime& PurchaseDate() const { return _purchaseDate; }
    void SetPurchaseDate(DateTime date);

    /// 0 for an id never shown.
    int GetOfferDisplayedCount(const std::string& offerID) const;
    void OfferDisplayed(const std::string& offerID);
    void WriteDefaults() override;

private:
    std::vector<std::string> _displayedOfferIds;
    std::string _lastDisplayedOffer;
    DateTime _purchaseDate;
    OrderedMap<std::string, int> _displayCount;
};

class DisplayedOffersVariable final : public APersistentVariableDirty<DisplayedOffersData> {
    REFLECTED(DisplayedOffersVariable);
};

/// Special offers that take turns, one at a time, with a rest after each. Its unique id names its rest's timer.
class SpecialOffersBundleDefinition final : public SavedDefinition {
    REFLECTED(SpecialOffersBundleDefinition);

public:
    /// In rotation order.
    const std::vector<Ref<Economy::SpecialOfferDefinition>>& SpecialOfferDefinitions() const {
        return _SpecialOfferDefinitions;
    }
    /// Null: nothing stands in for an owned pack.
    const Ref<Economy::SpecialOfferDefinition>& DefaultOfferForPurchasedPacks() const {
        return _DefaultOfferForPurchasedPacks;
    }
    TimeSpan PostOfferCooldown() const { return _PostOfferCooldown; }
    const Ref<Entities::DisplayedOffersVariable>& DisplayedOffersVariable() const { return _DisplayedOffersVariable; }
    DisplayedOffersData& DisplayedOffers() const { return _DisplayedOffersVariable->Data(); }
    /// The active offers; rebuilt at every load.
    std::vector<SpecialOfferEntry>& ActiveRedadOffers() { return _activeRedadOffers; }
    const std::vector<SpecialOfferEntry>& ActiveRedadOffers() const { return _activeRedadOffers; }

protected:
    void PlayModeEnded() override { _activeRedadOffers.clear(); }

private:
    std::vector<Ref<Economy::SpecialOfferDefinition>> _SpecialOfferDefinitions;
    Ref<Economy::SpecialOfferDefinition> _DefaultOfferForPurchasedPacks;
    UTimeSpan _PostOfferCooldown;
    Ref<Entities::DisplayedOffersVariable> _DisplayedOffersVariable;

    std::vector<SpecialOfferEntry> _activeRedadOffers;
};

/// A bundle's members as a plain authored record, for data that carries a bundle inside something else.
struct SpecialOffersEntry {
    REFLECTED_STRUCT(SpecialOffersEntry);

    const std::vector<Ref<Economy::SpecialOfferDefinition>>& SpecialOfferDefinitions() const {
        return _SpecialOfferDefinitions;
    }
    const Ref<Economy::SpecialOfferDefinition>& DefaultOfferForPurchasedPacks() const {
        return _DefaultOfferForPurchasedPacks;
    }
    TimeSpan PostOfferCooldown() const { return _PostOfferCooldown; }
    const Ref<DisplayedOffersVariable>& DisplayedOffersVariable() const { return _DisplayedOffersVariable; }
    const std::vector<SpecialOfferEntry>& ActiveRedadOffers() const { return _activeRedadOffers; }

private:
    std::vector<Ref<Economy::SpecialOfferDefinition>> _SpecialOfferDefinitions;
    Ref<Economy::SpecialOfferDefinition> _DefaultOfferForPurchasedPacks;
    UTimeSpan _PostOfferCooldown;
    Ref<Entities::DisplayedOffersVariable> _DisplayedOffersVariable;

    std::vector<SpecialOfferEntry> _activeRedadOffers;
};

}  // namespace Entities
