#pragma once

#include "Entities/Base/BuildingDefinition.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {
class GlobalNotificationHolder;
class SharedRequirement;
}  // namespace Korrin

namespace Entities {

class MapBuildingVariable;

/// What unlocks the base map, and the badge that tells whether any building wants attention.
class MapBuildingConfig final : public EnhancedDataAsset {
    REFLECTED(MapBuildingConfig);

public:
    const Ref<SharedRequirement>& UnlockRequirement() const { return _UnlockRequirement; }
    const Ref<GlobalNotificationHolder>& NotificationHolder() const { return _NotificationHolder; }

private:
    Ref<SharedRequirement> _UnlockRequirement;  ///< None: unlocked at once.
    Ref<GlobalNotificationHolder> _NotificationHolder;
};

/// The base map: binds each building to its save and initialises its modules once the map has unlocked, and
/// terminates them when it goes.
class MapBuildingManager final : public ALoadableServiceManager<MapBuildingManager> {
    REFLECTED(MapBuildingManager);

public:
    /// False until the map has unlocked in this run of the application; the unlock is not saved.
    bool IsUnlocked() const { return _isUnlocked; }
    MapBuildingData& Data() const;
    const std::vector<Ref<BuildingDefinition>>& Buildings() const { return _BuildingPresets; }

    /// The levels of the constructed buildings; one without an upgrading module counts 1.
    int GetTotalBuildingLevel() const;
    /// The map's own badge: any module that shows beyond its own building wants attention.
    void UpdateNotifications();

    /// Once, when the map unlocks after start-up.
    Signal<> OnMapBuildingUnlockedSignal;

    /// The timers, besides what every loadable service needs.
    void PopulateDependencies(TypeSet& dependencies) const override;
    /// Completes at once, locked or not; a locked map initialises its buildings when it unlocks.
    Task<> LoadRoutine(ProgressCallback progress) override;

private:
    void OnWake() override;
    void OnDestroy() override;

    void OnUnlockRequirementChanged();
    void InitializeBuildings();

    Ref<MapBuildingVariable> _DataVariable;
    std::vector<Ref<BuildingDefinition>> _BuildingPresets;  ///< In authored order; may hold empty slots.
    Ref<MapBuildingConfig> _Config;

    bool _isUnlocked = false;
    bool _listeningForUnlock = false;
};

}  // namespace Entities
