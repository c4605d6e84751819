#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Engine/Scene/Component.h"
#include "Entities/Prelude.h"
#include "Entities/Rewards/Chests/ChestDefinition.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageDiffMode.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin {
class AMultiStateBehaviour;
class TweenAnimationController;
class VisualPresetDisplay;
}  // namespace Korrin

namespace Entities {

class StageInstance;
class StageModeWrapper;

/// How a star chest looks.
enum class StarChestState { Locked, Ready, Claimed };

/// One star chest of a stage, which a tap claims. It goes on looking locked until its arrival has been shown.
class StarChestDisplay final : public Component {
    REFLECTED(StarChestDisplay);

public:
    void Initialize(StageInstance& stage, StageDiffMode stageDiffMode, int index);
    /// Null until it shows a chest.
    const Ref<ChestDefinition>& GetChestDefinition() const { return _starRequirement._ChestDefinition; }

    void RefreshState();
    void SetVisualState(StarChestState state);
    bool IsChestArrivalUnseen() const;
    Task<> PlayChestArrivalAnimation();

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnClicked();
    void ShowRequirement();

    Weak<VisualPresetDisplay> _VisualDisplay;
    Weak<AMultiStateBehaviour> _StateDisplay;
    Weak<Button> _Button;
    Weak<TweenAnimationController> _ChestArrivalTween;
    Weak<Text> _RequirementText;
    LocalizedString _VictoryRequirement;
    LocalizedString _HealthRequirement;  ///< With {percent}.

    int _index = 0;
    StarRequirementEntry _starRequirement;
    Ref<StageModeWrapper> _modeInstance;
};

}  // namespace Entities
