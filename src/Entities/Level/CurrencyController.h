#pragma once

#include "Entities/Prelude.h"

namespace Korrin {
class CurrencyAmount;
class ICurrencyManager;
class IGlobalRewardClaimer;
struct VisualSourcePosition;
}  // namespace Korrin

namespace Entities {

/// Looks after the currencies that exist only inside a run.
class CurrencyController final : public Component {
    REFLECTED(CurrencyController);

public:
    /// No coins and no experience.
    void Reset();
    /// Claims the amount, and flies it in from there.
    bool TryAddCurrency(const CurrencyAmount& amount, const VisualSourcePosition& source);

protected:
    void OnWake() override;

private:
    Weak<IGlobalRewardClaimer> _rewardClaimer;
    Weak<ICurrencyManager> _currencyManager;
};

}  // namespace Entities
