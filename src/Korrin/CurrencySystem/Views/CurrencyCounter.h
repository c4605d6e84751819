#pragma once

#include "Korrin/CurrencySystem/Views/ACurrencyController.h"

namespace Engine {
class Text;
}

namespace Korrin::inline Utils::inline TimeFormatting {
class ATimeFormatter;
}  // namespace Korrin::inline Utils::inline TimeFormatting

namespace Korrin {

class CurrencyDisplay;
class CurrencyPocketRegen;
class TweenAnimationController;

/// Shows a balance. For a currency that refills it adds the maximum and the time to the next step.
class CurrencyCounter final : public ACurrencyController {
    REFLECTED(CurrencyCounter);

    void ShowValue(const CurrencyChange& change) override;
    void OnFrameUpdate() override;
    /// 0 while nothing is refilling.
    int SecondsToRefill() const;
    void ShowRefill();

    Weak<CurrencyDisplay> _Display;
    Weak<TweenAnimationController> _GainAnimation;
    Weak<Text> _RefillLabel;  ///< Its string is given {amount} and {time}; hidden while nothing is refilling.
    Ref<ATimeFormatter> _TimeFormatter;

    Weak<CurrencyPocketRegen> _regen;
    int _shownMax = 0;
    int _shownSeconds = 0;
};

}  // namespace Korrin
