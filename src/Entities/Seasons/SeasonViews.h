#pragma once

#include "Entities/Seasons/CurrencySeasonModules.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Korrin {
class RewardInstanceDisplayController;
}

namespace Entities {

/// Shows what a season's currencies were turned into at its end. The reward was paid as the window opened; it flies
/// to the counters as the window closes.
class SeasonCompensationWindowController final : public WindowController<SeasonCompensationWindowContext> {
    REFLECTED(SeasonCompensationWindowController);

private:
    void PrepareToOpenWindow(SeasonCompensationWindowContext& context) override;
    void OnHide() override;

    Weak<RewardInstanceDisplayController> _TakenDisplay;
    Weak<RewardInstanceDisplayController> _CompensationDisplay;
    bool _played = false;
};

}  // namespace Entities
