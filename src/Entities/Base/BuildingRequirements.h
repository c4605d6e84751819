#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Conditions/RequirementBases.h"

namespace Entities {

class BuildingDefinition;
class ConstructionModule;
class MapBuildingManager;

/// Met once the building has unlocked: its construction is no longer locked.
class BuildingUnlockedRequirement final : public ABoolRequirement {
    REFLECTED(BuildingUnlockedRequirement);

public:
    bool GetValue() const override;
    void RegisterListeners() override;
    void UnregisterListeners() override;

private:
    /// Null, with an error, for a building without one.
    ConstructionModule* Construction() const;
    void OnMapReady(Weak<MapBuildingManager> map);

    Ref<BuildingDefinition> _BuildingDefinition;
    Weak<ConstructionModule> _listenedModule;
};

/// Met once the base map has unlocked.
class MapUnlockedRequirement final : public ABoolRequirement {
    REFLECTED(MapUnlockedRequirement);

public:
    bool GetValue() const override;
    void RegisterListeners() override;
    void UnregisterListeners() override;

private:
    void OnMapReady(Weak<MapBuildingManager> map);
};

}  // namespace Entities
