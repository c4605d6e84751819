/*
 * Binds UI components to a building and keeps them in step with it. ABaseBuildingDisplay carries
 * the shared cycle, in which the old building is unlinked before a new one is stored and
 * displayed, and its subclasses add a notification badge and a window button. BuildingController
 * passes one building on to its parent display and visual presets, and is fed either by a window
 * as it opens or by BuildingAssigner when its view is shown. The level toggles stand apart and
 * switch scene objects by a level threshold.
 */
#include "Entities/Base/Views/BuildingDisplays.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Entities/Base/MapBuildingManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(ABaseBuildingDisplay, AChildAtomicDisplay<>) {}

REFLECT(BuildingNotificationDisplay, ABaseBuildingDisplay) {
    FIELD(_IsNotificationEnabled);
}

REFLECT(BuildingOpenWindowButton, ABaseBuildingDisplay) {
    FIELD(_Button).Required();
    FIELD(_Window).Required();
}

REFLECT(BuildingController, Component) {
    FIELD(_ParentDisplay);
    FIELD(_VisualSwitcher);
}

REFLECT(BuildingWindowController, BaseWindowController) {
    FIELD(_BuildingController);
}

REFLECT_STRUCT(BuildingAssigner::BuildingAssignment) {
    FIELD(_BuildingDefinition).Required();
    FIELD(_BuildingController).Required();
}

REFLECT(BuildingAssigner, AViewBehaviour) {
    FIELD(_Controllers);
}

REFLECT_STRUCT(ALevelObjectToggle::LevelObjects) {
    FIELD(_Level);
    FIELD(_ActiveObjects);
    FIELD(_ToggleableBehaviour);
}

REFLECT(ALevelObjectToggle, AViewBehaviour) {
    FIELD(_LevelObjects);
}

REFLECT(TotalLevelObjectToggle, ALevelObjectToggle) {}

// Null is handled here and clears the display, so DisplayBuilding can take a reference and need
// not check it.
void ABaseBuildingDisplay::DisplayObject(Object* target) {
    if (target) return AChildAtomicDisplay::DisplayObject(target);
    UnlinkBuilding();
    _building = nullptr;
    Debug::LogWarning("BuildingDefinition is null.", this);
}

void ABaseBuildingDisplay::DisplayTargetType(BuildingDefinition& building) {
    // Unlinking comes first, while _building still names the old building, and also runs when the
    // same building is shown again, so listeners do not pile up.
    UnlinkBuilding();
    _building = &building;
    DisplayBuilding(building);
}

void ABaseBuildingDisplay::OnDestroy() {
    AChildAtomicDisplay::OnDestroy();
    // Listeners on the building's modules would otherwise outlast this display.
    UnlinkBuilding();
}

void BuildingNotificationDisplay::DisplayBuilding(BuildingDefinition& building) {
    for (INotificationProviderModule* provider : building.GetBuildingsOfType<INotificationProviderModule>()) {
        _notificationProviders.emplace_back(provider);
        provider->NotificationStateChanged.AddListener(this, &BuildingNotificationDisplay::Refresh);
    }
    // The signal reports only later changes, so the current state is read once here.
    Refresh();
}

void BuildingNotificationDisplay::UnlinkBuilding() {
    for (const Weak<INotificationProviderModule>& provider : _notificationProviders) {
        if (provider) provider->NotificationStateChanged.RemoveListener(this, &BuildingNotificationDisplay::Refresh);
    }
    // Emptied so that the next building starts with its own providers only.
    _notificationProviders.clear();
}

void BuildingNotificationDisplay::Refresh() {
    if (!_IsNotificationEnabled) return;
    // One willing provider is enough, and providers meant only for the global holder are passed
    // over. With no providers the result is false and the badge goes off.
    const bool enabled =
        std::ranges::any_of(_notificationProviders, [](const Weak<INotificationProviderModule>& provider) {
            return provider && provider->IsNotificationEnabled() &&
                   provider->GetNotificationDisplayMode() != NotificationDisplayMode::OnlyGlobalNotificationHolder;
        });
    _IsNotificationEnabled->SetState(enabled);
}

void BuildingOpenWindowButton::OnWake() {
    if (_Button) _Button->ClickedSignal.AddListener(this, &BuildingOpenWindowButton::Open);
    ABaseBuildingDisplay::OnWake();
}

void BuildingOpenWindowButton::Open() {
    const auto windows = AGame::Service<WindowManager>();
    // The building travels along as the window's context; without a building or a window the tap
    // does nothing.
    if (Building() && windows && _Window) windows->OpenWindowOnRoot(_Window, Ref<BuildingDefinition>(Building()));
}

void BuildingController::AssignBuilding(BuildingDefinition& building) {
    _buildingDefinition = &building;
    if (_ParentDisplay) _ParentDisplay->DisplayObject(&building);
    std::vector<const VisualPresetBundle*> bundles;
    // The bundles are passed on as pointers into this local vector, so it has to stay alive and
    // unchanged until ApplyPresets returns.
    const std::vector<VisualPresetBundle> presets = building.VisualPresets();
    for (const VisualPresetBundle& bundle : presets) bundles.push_back(&bundle);
    _VisualSwitcher.ApplyPresets(bundles);
}

void BuildingWindowController::PrepareToOpenWindow(BuildingDefinition& building) {
    WindowController::PrepareToOpenWindow(building);
    // The controller is optional; a window without one still opens with the building as its
    // context.
    if (_BuildingController) _BuildingController->AssignBuilding(building);
}

void BuildingAssigner::OnShow() {
    AViewBehaviour::OnShow();
    for (const BuildingAssignment& assignment : _Controllers) {
        // Half-filled entries are skipped, and the rest are assigned again at each show.
        if (assignment._BuildingController && assignment._BuildingDefinition) {
            assignment._BuildingController->AssignBuilding(*assignment._BuildingDefinition);
        }
    }
}

// Thresholds add up rather than exclude each other: at level 5, entries for 3 and 5 are on and one
// for 8 is off. Entries below the level are switched off explicitly, so a lower level later undoes
// a higher one.
void ALevelObjectToggle::SetLevel(int level) {
    for (const LevelObjects& entry : _LevelObjects) {
        const bool on = level >= entry._Level;
        if (entry._ToggleableBehaviour) entry._ToggleableBehaviour->SetState(on);
        for (const Weak<SceneObject>& object : entry._ActiveObjects) {
            if (object) object->SetActive(on);
        }
    }
}

void TotalLevelObjectToggle::OnShow() {
    ALevelObjectToggle::OnShow();
    // The total is read anew at each show, after the base class has run.
    if (const auto map = AGame::Service<MapBuildingManager>()) SetLevel(map->GetTotalBuildingLevel());
}

}  // namespace Entities
