#pragma once

#include "Entities/Base/BuildingDefinition.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CustomUI/AtomicDisplay.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
}

namespace Korrin {
class WindowDefinition;
}

namespace Entities {

/// A display of one building, which a ParentAtomicDisplay hands to it.
class ABaseBuildingDisplay : public AChildAtomicDisplay<BuildingDefinition> {
    REFLECTED(ABaseBuildingDisplay);

public:
    /// Null before the first building.
    BuildingDefinition* Building() const { return _building.Get(); }
    /// No building at all lets go of the last one, and says so.
    void DisplayObject(Object* target) override;
    void DisplayTargetType(BuildingDefinition& building) final;

protected:
    /// Drops what the display listens to on the building that it shows.
    virtual void UnlinkBuilding() {}
    virtual void DisplayBuilding(BuildingDefinition& building) = 0;
    void OnDestroy() override;

private:
    Ref<BuildingDefinition> _building;
};

/// A display of one module of the building that it is given.
template <class T>
class ABaseBuildingModuleDisplay : public ABaseBuildingDisplay {
    REFLECTED_TEMPLATE(ABaseBuildingModuleDisplay, ABaseBuildingDisplay) { FIELD(_IsModuleAvailable); }

public:
    /// The last one shown; null before the first.
    T* Module() const { return _module.Get(); }

protected:
    virtual void DisplayModule(T& module) = 0;
    void DisplayBuilding(BuildingDefinition& building) final {
        T* module = building.TryGetBuildingModule<T>();
        if (!module) {
            Debug::LogWarningFormat(this, "Building {} does not have module of type {}.", building.AssetName(),
                                    TypeOf<T>().Name());
            return ToggleModuleAvailable(false);
        }
        ToggleModuleAvailable(true);
        _module = module;
        DisplayModule(*module);
    }
    void ToggleModuleAvailable(bool available) {
        if (_IsModuleAvailable) _IsModuleAvailable->SetState(available);
    }

private:
    Weak<AToggleableBehaviour> _IsModuleAvailable;
    Weak<T> _module;
};

/// A building's badge: some module of it wants attention on the building itself.
class BuildingNotificationDisplay final : public ABaseBuildingDisplay {
    REFLECTED(BuildingNotificationDisplay);

    void DisplayBuilding(BuildingDefinition& building) override;
    void UnlinkBuilding() override;
    void Refresh();

    Weak<AToggleableBehaviour> _IsNotificationEnabled;
    std::vector<Weak<INotificationProviderModule>> _notificationProviders;
};

/// Opens a building's window, with the building as its context.
class BuildingOpenWindowButton final : public ABaseBuildingDisplay {
    REFLECTED(BuildingOpenWindowButton);

    void OnWake() override;
    void DisplayBuilding(BuildingDefinition&) override {}
    void Open();

    Weak<Button> _Button;
    Ref<WindowDefinition> _Window;
};

/// Dresses a building object with the building's looks and hands the building to the displays below it.
class BuildingController final : public Component {
    REFLECTED(BuildingController);

public:
    void AssignBuilding(BuildingDefinition& building);

private:
    Weak<ParentAtomicDisplay> _ParentDisplay;
    VisualSwitcherBundle _VisualSwitcher;
    Ref<BuildingDefinition> _buildingDefinition;
};

/// A window about one building.
class BuildingWindowController final : public WindowController<BuildingDefinition> {
    REFLECTED(BuildingWindowController);

    void PrepareToOpenWindow(BuildingDefinition& building) override;

    Weak<BuildingController> _BuildingController;
};

/// Gives each building object of the map its building when the map is shown.
class BuildingAssigner final : public AViewBehaviour {
    REFLECTED(BuildingAssigner);

public:
    /// One building for one controller; it stands for its controller, whatever the building.
    struct BuildingAssignment {
        REFLECTED_STRUCT(BuildingAssignment);

        bool operator==(const BuildingAssignment& other) const {
            return _BuildingController == other._BuildingController;
        }
        /// Agrees with ==: the controller's, 0 without one.
        size_t GetHashCode() const {
            return _BuildingController ? std::hash<const BuildingController*>()(_BuildingController.Get()) : 0;
        }

        Ref<BuildingDefinition> _BuildingDefinition;
        Weak<BuildingController> _BuildingController;
    };

private:
    void OnShow() override;

    std::vector<BuildingAssignment> _Controllers;
};

/// Switches scene objects on from a level on.
class ALevelObjectToggle : public AViewBehaviour {
    REFLECTED(ALevelObjectToggle);

public:
    /// Each entry is on from its level on: "at least".
    void SetLevel(int level);

protected:
    ALevelObjectToggle() = default;

private:
    struct LevelObjects {
        REFLECTED_STRUCT(LevelObjects);

        int _Level = 0;
        std::vector<Weak<SceneObject>> _ActiveObjects;
        Weak<AToggleableBehaviour> _ToggleableBehaviour;
    };

    std::vector<LevelObjects> _LevelObjects;
};

/// By the sum of the constructed buildings' levels.
class TotalLevelObjectToggle final : public ALevelObjectToggle {
    REFLECTED(TotalLevelObjectToggle);

    void OnShow() override;
};

}  // namespace Entities
