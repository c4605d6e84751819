/*
 * Applies the run coin gain to a payment and remembers the fraction that whole coins cannot hold.
 */
#include "Entities/Modifiers/PlayerVariables.h"

#include "Engine/Math/Math.h"

namespace Entities {

CurrencyAmount PlayerVariables::MultiplyRunCoins(const CurrencyAmount& amount) {
    const float product = _runCoinGain.CurrentValue() * static_cast<float>(amount.Value());
    const int whole = Math::FloorToInt(product);
    // Example: gain 1.5 on 3 coins is 4.5, paying 4 and keeping 0.5; the same again makes the
    // excess 1.0, paying 4 + 1 = 5.
    const float excess = product - static_cast<float>(whole) + _excessCoins;
    const int carry = Math::FloorToInt(excess);
    _excessCoins = excess - static_cast<float>(carry);
    return amount.CopyWithValue(Math::SaturatingAdd(whole, carry));
}

}  // namespace Entities
