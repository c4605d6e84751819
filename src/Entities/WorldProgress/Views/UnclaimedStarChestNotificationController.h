#pragma once

#include "Engine/Scene/Component.h"
#include "Entities/Prelude.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageDiffMode.h"

namespace Engine {
class Button;
}  // namespace Engine

namespace Korrin {
class AToggleableBehaviour;
class VisualPresetDisplay;
}  // namespace Korrin

namespace Entities {

class StageSelectorScrollView;
class WorldManager;
struct StageScrollerItemData;

/// On which side of the current stage a shortcut looks.
enum class UnclaimedStarChestButtonNotificationMode { BeforeCurrent, AfterCurrent };

/// A star chest that has been won and not claimed.
struct UnclaimedStarChest {
    int StageIndex = 0;
    StageDiffMode Mode = StageDiffMode::Normal;
    StarRequirementEntry Requirement;
};

/// A shortcut to the first stage, on one side of the current one, where a star chest waits.
class UnclaimedStarChestNotificationController final : public Component {
    REFLECTED(UnclaimedStarChestNotificationController);

public:
    void RefreshState();
    std::optional<UnclaimedStarChest> TryGetFirstUnclaimedReward() const;

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnEnable() override { RefreshState(); }
    void OnCurrentStageChanged(const StageScrollerItemData*) { RefreshState(); }
    void OnClicked();

    Weak<StageSelectorScrollView> _StageScroller;
    Weak<AToggleableBehaviour> _ToggleActive;
    Weak<VisualPresetDisplay> _ChestVisualDisplay;
    UnclaimedStarChestButtonNotificationMode _Mode = UnclaimedStarChestButtonNotificationMode::BeforeCurrent;
    Weak<Button> _ScrollShortcutButton;

    Weak<WorldManager> _worldManager;
};

}  // namespace Entities
