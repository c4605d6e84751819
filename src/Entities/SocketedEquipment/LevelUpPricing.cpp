/*
 * Works out what levelling up costs in each currency. A pricing definition holds entries that pair
 * a currency with a formula from level to int; GetPricing() asks each entry for a single level,
 * and GetTotalPricing() sums the levels from 1 up. The arithmetic runs in 128 bits and is clamped
 * to an int at the end. The order of the entries matters, as the content check wants the soft
 * currency second.
 */
#include "Entities/SocketedEquipment/LevelUpPricing.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/SocketedEquipment/EquipmentItemInstance.h"

namespace Entities {

REFLECT(AIntLevelingFormula, Object) {}

REFLECT(LinearLevelingFormula, AIntLevelingFormula) {
    FIELD(_BaseValue);
    FIELD(_LevelFactor);
}

REFLECT(EquipmentSoftCurrencyPriceScalingPreset, AIntLevelingFormula) {
    FIELD(_BaseValue);
    FIELD(_LevelFactor);
    FIELD(_LevelSumFactor);
    FIELD(_HalfLevelFactor);
}

REFLECT_STRUCT(LevelUpCurrencyPreset) {
    FIELD(_Currency).Json("Curr");
    FIELD(_LevelingFormula);
}

REFLECT(ALevelUpPricingDefinition, SavedDefinition) {}

REFLECT(LevelUpPricingDefinition, ALevelUpPricingDefinition) {
    type.Check(&LevelUpPricingDefinition::CheckSoftCurrency);
    FIELD(_PricingPerCurrency);
}

REFLECT_STRUCT(LevelUpPricePreset) {
    FIELD(_BaseLevel).Json("BL");
    FIELD(_LevelIncrement).Json("LI");
    FIELD(_BaseValue).Json("BV");
    FIELD(_ValueIncrement).Json("VI");
}

// Clamps instead of wrapping. It only helps when the caller widens its operands before
// calculating, as both formulas do.
static int Saturated(__int128 value) {
    return static_cast<int>(
        std::clamp<__int128>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int LinearLevelingFormula::Evaluate(int level) const {
    // A base of 100 and a factor of 20 give 160 at level 3.
    return Saturated(__int128{_BaseValue} + __int128{level} * _LevelFactor);
}

int EquipmentSoftCurrencyPriceScalingPreset::Evaluate(int level) const {
    const __int128 at = level;
    // The sum factor multiplies 1 + 2 + ... + level, and the half factor multiplies half the
    // level, rounded towards zero. At level 5 these are 15 and 2, so a base of 100 with factors
    // 10, 2 and 5 gives 100 + 50 + 30 + 10 = 190.
    return Saturated(_BaseValue + at * _LevelFactor + _LevelSumFactor * (at * (at + 1) / 2) +
                     _HalfLevelFactor * (at / 2));
}

std::optional<int> LevelUpCurrencyPreset::TryGetValue(int level) const {
    if (!_LevelingFormula) return std::nullopt;
    return _LevelingFormula->Evaluate(level);
}

std::optional<CurrencyAmount> LevelUpCurrencyPreset::TryGetPrice(int level) const {
    const std::optional<int> value = TryGetValue(level);
    if (!_Currency || !value) return std::nullopt;
    return CurrencyAmount(_Currency, *value);
}

std::vector<CurrencyAmount> LevelUpPricingDefinition::GetPricing(const EquipmentItemInstance* item) const {
    if (!item) return {};
    return GetPricing(item, item->Level());
}

std::vector<CurrencyAmount> LevelUpPricingDefinition::GetPricing(const EquipmentItemInstance* item,
                                                                 int forLevel) const {
    std::vector<CurrencyAmount> prices;
    // The item is only tested for null; the prices depend on the level passed in.
    if (!item) return prices;
    for (const LevelUpCurrencyPreset& preset : _PricingPerCurrency) {
        if (const std::optional<CurrencyAmount> price = preset.TryGetPrice(forLevel)) {
            prices.push_back(*price);
        } else {
            // The entry is left out, so later prices move up and no longer stand at the index of
            // their entry.
            Log::Error("Could not get valid price from preset!");
        }
    }
    return prices;
}

std::vector<CurrencyAmount> LevelUpPricingDefinition::GetTotalPricing(const EquipmentItemInstance*,
                                                                      int upToLevel) const {
    std::vector<CurrencyAmount> totals;
    for (const LevelUpCurrencyPreset& preset : _PricingPerCurrency) {
        // Summed as the single prices are: a total past the limits of an int stays at the limit.
        __int128 sum = 0;
        // The counter is wider than an int, so the loop also ends when upToLevel is the largest
        // int. With prices of 120, 140 and 160, the total up to level 3 is 420; below level 1 it
        // is 0.
        for (int64_t level = 1; level <= upToLevel; ++level)
            sum += preset.TryGetValue(static_cast<int>(level)).value_or(0);
        // An entry without a formula still gets its total, 0, so totals keep the order and number
        // of the entries.
        totals.emplace_back(preset.Currency(), Saturated(sum));
    }
    return totals;
}

void LevelUpPricingDefinition::CheckSoftCurrency(ContentCheck& check) const {
    for (const Ref<CurrencyGlobalData>& roles : Assets::LoadAll<CurrencyGlobalData>()) {
        for (int index = 0; index < std::ssize(_PricingPerCurrency); ++index) {
            const Ref<ABaseCurrencyDefinition>& currency = _PricingPerCurrency[index].Currency();
            // The index counts from 0, so 1 is the second entry. A price without the soft currency
            // passes.
            if (index != 1 && currency && currency == roles->SoftCurrency) {
                check.Report(fmt::format("The soft currency must be the second entry of a level-up price, not entry {}",
                                         index + 1));
            }
        }
    }
}

}  // namespace Entities
