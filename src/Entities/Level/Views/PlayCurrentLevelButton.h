#pragma once

#include "Entities/Prelude.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/InfoBubbles/InfoBubbleDefinitions.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
}

namespace Korrin {
class AMultiStateBehaviour;
class AToggleableBehaviour;
class CurrencyDisplay;
class ICurrencyManager;
class InfoBubbleManager;
class TweenAnimationController;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

class StageInstance;
class WorldManager;

/// The menu's way into a battle: it shows what the current stage costs, takes the energy and starts the run.
class PlayCurrentLevelButton final : public AViewBehaviour {
    REFLECTED(PlayCurrentLevelButton);

public:
    /// Only campaign stages cost anything.
    static CurrencyAmount GetEnergyCost(const StageInstance& stage);

    void Refresh();
    void OnPlayButtonClicked();

private:
    void OnWake() override;
    void OnShow() override;
    void OnHide() override;
    /// The energy packs of the shop, else the store's energy offer, else the notice or a shake of the button.
    void OnNotEnoughEnergy(const CurrencyAmount& cost);
    void OnNotEnoughEnergyBubbleVisibilityChanged(bool visible);

    Weak<Button> _PlayButton;
    /// The short-of-energy notice, when neither the shop nor the energy offer can answer.
    Ref<InfoBubbleDefinition> _NotEnoughEnergyInfoBubble;
    Weak<CurrencyDisplay> _EnergyCostDisplay;
    Weak<AToggleableBehaviour> _IsStageDiffModeUnlockedToggle;
    Weak<AToggleableBehaviour> _IsStageCompletedToggle;
    Weak<AMultiStateBehaviour> _StageDiffModeMultiState;
    Ref<WindowDefinition> _CurrencyWindow;                     ///< In place of the shop's energy packs.
    Weak<TweenAnimationController> _NotEnoughEnergyAnimation;  ///< Without a notice.

    Weak<WorldManager> _worldManager;
    Weak<ICurrencyManager> _currencyManager;
    Weak<InfoBubbleManager> _infoBubbleManager;
    Weak<AInfoBubbleController<>> _notEnoughEnergyBubble;  ///< The notice while it shows.
};

}  // namespace Entities
