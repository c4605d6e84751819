#pragma once

#include <optional>

#include "Engine/Assets/AssetReference.h"
#include "Korrin/Data/GlobalData.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"

// The configuration of an advertising service whose ads appear at places inside the game: its game key, the places
// (one definition each) and the service's key for each place. This build connects no such service.
//
//   InGameAdPlacementReference, InGameAdPlacementReferenceTranslator
//   InGameAdPlacementEntry, InGameAdPlacementsDictionary
//   InGameAdsGlobalData
//   InGameAdsManagerLoader, InGameAdControls

namespace Korrin::inline Adverts::inline InGameAds {

/// One place in the game where the in-game ads service may show an ad.
class InGameAdPlacementReference final : public SavedDefinition {
    REFLECTED(InGameAdPlacementReference);
};

/// Stores placements as their ids.
class InGameAdPlacementReferenceTranslator final
    : public ADefinitionsTranslator<InGameAdPlacementReference, InGameAdPlacementReferenceTranslator> {
    REFLECTED(InGameAdPlacementReferenceTranslator);
};

/// One placement and the in-game ads service's key for it.
class InGameAdPlacementEntry final : public Object {
    REFLECTED(InGameAdPlacementEntry);

public:
    const Ref<InGameAdPlacementReference>& Placement() const { return _Placement; }
    void SetPlacement(Ref<InGameAdPlacementReference> placement) { _Placement = std::move(placement); }
    const std::string& PlacementKey() const { return _PlacementKey; }
    void SetPlacementKey(std::string key) { _PlacementKey = std::move(key); }

private:
    Ref<InGameAdPlacementReference> _Placement;
    std::string _PlacementKey;
};

/// The in-game ads service's key for each placement.
class InGameAdPlacementsDictionary final : public Object {
    REFLECTED(InGameAdPlacementsDictionary);

public:
    using Entry = InGameAdPlacementEntry;

    const std::vector<Ref<Entry>>& Entries() const { return _Entries; }
    void Add(Ref<Entry> entry) { _Entries.push_back(std::move(entry)); }

    /// The key of the first entry for that very placement.
    std::optional<std::string> TryGetPlacementKey(const InGameAdPlacementReference* placementReference) const;
    /// Holds the entries of `other` from now on, the same objects and in its order; none leaves it empty.
    void OverrideFrom(const InGameAdPlacementsDictionary* other);

private:
    std::vector<Ref<Entry>> _Entries;  ///< Written earlier as _PlacementKeys.
};

/// The in-game ads service's settings. No key is built in.
class InGameAdsGlobalData final : public AGlobalDataObject<InGameAdsGlobalData> {
    REFLECTED(InGameAdsGlobalData);

public:
    const std::string& GameKey() const { return _GameKey; }
    const Ref<InGameAdPlacementsDictionary>& PlacementsDictionary() const { return _PlacementsDictionary; }

private:
    std::string _GameKey;
    Ref<InGameAdPlacementsDictionary> _PlacementsDictionary = New<InGameAdPlacementsDictionary>();
};

/// Stands for the in-game ads service. It starts nothing, and offers the service a pause and a resume that silence
/// the game through the ads service.
class InGameAdsManagerLoader : public ALoadableServiceManager<InGameAdsManagerLoader> {
    REFLECTED(InGameAdsManagerLoader);

public:
    /// Ends at once: no service is started.
    Task<> LoadRoutine(ProgressCallback) override { co_return; }
    virtual void CallbackPauseGame();
    virtual void CallbackResumeGame();

private:
    AssetReference<SceneObject> _InGameAdsTemplate;  ///< The service's own objects.
    bool _SendNonInGameAdPurchaseEvents = true;      ///< Whether the service hears of purchases made elsewhere.
};

/// Marks the objects on which in-game ads appear.
class InGameAdControls final : public Component {
    REFLECTED(InGameAdControls);
};

}  // namespace Korrin::inline Adverts::inline InGameAds
