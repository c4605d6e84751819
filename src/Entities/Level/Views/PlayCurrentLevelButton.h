#pragma once

#include "Entities/Prelude.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
}

namespace Korrin {
class AMultiStateBehaviour;
class AToggleableBehaviour;
class CurrencyDisplay;
class InfoBubbleDefinition;
class TweenAnimationController;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

class StageInstance;

/// The menu's way into a battle: it shows what the current stage costs, takes the energy and starts the run.
class PlayCurrentLevelButton final : public AViewBehaviour {
    REFLECTED(PlayCurrentLevelButton);

public:
    /// Only campaign stages cost anything.
    static CurrencyAmount GetEnergyCost(const StageInstance& stage);

    void Refresh();
    void OnPlayButtonClicked();

private:
    void OnShow() override;
    void OnHide() override;
    /// The energy packs of the shop, else a shake of the button.
    void OnNotEnoughEnergy(const CurrencyAmount& cost);

    Weak<Button> _PlayButton;
    /// Authored for a short-of-energy notice; the shop, the energy offer or the shake answers instead.
    Ref<InfoBubbleDefinition> _NotEnoughEnergyInfoBubble;
    Weak<CurrencyDisplay> _EnergyCostDisplay;
    Weak<AToggleableBehaviour> _IsStageDiffModeUnlockedToggle;
    Weak<AToggleableBehaviour> _IsStageCompletedToggle;
    Weak<AMultiStateBehaviour> _StageDiffModeMultiState;
    Ref<WindowDefinition> _CurrencyWindow;                     ///< In place of the shop's energy packs.
    Weak<TweenAnimationController> _NotEnoughEnergyAnimation;  ///< Until then.
};

}  // namespace Entities
