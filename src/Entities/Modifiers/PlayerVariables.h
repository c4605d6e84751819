#pragma once

#include "Entities/Modifiers/VariableOwners.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"

namespace Entities {

/// The player's stats that belong to no unit.
class PlayerVariables final : public IBuildAreaVariableOwner, public IRunCoinGainVariableOwner {
public:
    IntModifiableVariable& BuildArea() override { return _buildArea; }
    FloatModifiableVariable& RunCoinGain() override { return _runCoinGain; }
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override { return {&_buildArea, &_runCoinGain}; }

    /// Whole coins; the fraction is carried to the next payment.
    CurrencyAmount MultiplyRunCoins(const CurrencyAmount& amount);

private:
    IntModifiableVariable _buildArea;
    FloatModifiableVariable _runCoinGain{1};
    float _excessCoins = 0;
};

}  // namespace Entities
