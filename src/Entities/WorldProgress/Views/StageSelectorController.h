#pragma once

#include "Entities/Prelude.h"
#include "Entities/WorldProgress/Views/StageSelectorScrollView.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class CanvasGroup;
}  // namespace Engine

namespace Korrin {
class VisualPresetDisplay;
}  // namespace Korrin

namespace Entities {

class StageInstance;
class WorldManager;

struct StageScrollerItemData;

/// Keeps the menu's carousel and the world's current stage in step.
class StageSelectorController final : public AViewBehaviour {
    REFLECTED(StageSelectorController);

public:
    /// Visits each stage that has star chests the player has yet to see, and ends on the furthest stage. The screen
    /// takes no input meanwhile.
    Task<> TryPlayChestArrivalAnimations();

private:
    void OnWake() override;
    void OnShow() override;
    void OnHide() override;
    void UpdateDataAuto();
    void ShowCurrentStage();
    void OnScrollStageChanged(const StageScrollerItemData* item);
    Task<> ShowArrivalsOf(Ref<StageInstance> stage);

    Weak<StageSelectorScrollView> _ScrollView;
    Weak<VisualPresetDisplay> _VisualPreset;  ///< Takes the current stage's look.
    Weak<CanvasGroup> _ScreenRaycastBlocker;
    float _DelayBeforeChestArrivals = 0.3f;

    Weak<WorldManager> _worldManager;
};

}  // namespace Entities
