/*
 * Pins the numbers of the level-up prices: the soft currency formula, the price list built from
 * one preset per currency, and the single price step. Formulas are evaluated per level, the
 * definition collects them into amounts, and totals add up the levels from 1 to the one asked for.
 */
#include "Entities/SocketedEquipment/EquipmentItemInstance.h"
#include "Entities/SocketedEquipment/LevelUpPricing.h"
#include "Korrin/KorrinTest.h"

namespace Entities {
namespace {

class LevelUpPricingTest : public KorrinTest {};

TEST_F(LevelUpPricingTest, TheSoftPriceGrowsWithTheLevelAndTruncatesTowardZero) {
    // From level 0 up the prices match 1.5 * level² + 3 * level + 102 with the fraction cut: level
    // 1 gives 106.5 and costs 106, level 5 gives 154.5 and costs 154. The largest int stays at the
    // largest int instead of overflowing.
    const auto formula = New<EquipmentSoftCurrencyPriceScalingPreset>();
    constexpr int MOST = std::numeric_limits<int>::max();
    for (const auto [level, price] :
         {std::pair{0, 102}, {1, 106}, {5, 154}, {100, 15402}, {-3, 107}, {20, 762}, {MOST, MOST}}) {
        EXPECT_EQ(formula->Evaluate(level), price) << "level " << level;
    }
}

TEST_F(LevelUpPricingTest, APriceIsOneAmountPerPresetInOrderAndAPresetWithoutFormulaDropsOut) {
    AddContent("Blueprints", "!CurrencyDefinitionInt {}");
    AddContent("Coins", "!CurrencyDefinitionInt {}");
    const auto pricing = LoadText<LevelUpPricingDefinition>(R"(!LevelUpPricingDefinition
PricingPerCurrency:
  - {Currency: Blueprints, LevelingFormula: !LinearLevelingFormula {BaseValue: 5, LevelFactor: 2}}
  - {Currency: Blueprints}
  - {Currency: Coins, LevelingFormula: !EquipmentSoftCurrencyPriceScalingPreset {}}
)");
    const auto item = New<EquipmentItemInstance>();
    // At level 3 the linear formula gives 5 + 2 * 3 = 11. The preset without a formula logs an
    // error and leaves no entry, so the coins move up to index 1.
    const std::vector<CurrencyAmount> price = pricing->GetPricing(item.Get(), 3);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Could not get valid price from preset!")));
    ASSERT_EQ(price.size(), 2u);
    EXPECT_EQ(price[0].CurrencyDefinition()->UniqueID(), "Blueprints");
    EXPECT_EQ(price[0].Value(), 11);
    EXPECT_EQ(price[1].Value(), 124);
    EXPECT_TRUE(pricing->GetPricing(nullptr, 3).empty());

    // Unlike GetPricing, the total needs no item and keeps an entry of 0 for the preset without a
    // formula, so there are three entries here.
    const std::vector<CurrencyAmount> total = pricing->GetTotalPricing(nullptr, 2);
    ASSERT_EQ(total.size(), 3u);
    EXPECT_EQ(total[0].Value(), 7 + 9);
    EXPECT_EQ(total[1].Value(), 0);
    EXPECT_EQ(total[2].Value(), 106 + 114);

    const auto dear = LoadText<LevelUpPricingDefinition>(R"(!LevelUpPricingDefinition
PricingPerCurrency:
  - {Currency: Coins, LevelingFormula: !LinearLevelingFormula {BaseValue: 0, LevelFactor: 1000000000}}
)");
    EXPECT_EQ(dear->GetTotalPricing(nullptr, 3).at(0).Value(), std::numeric_limits<int>::max())
        << "six thousand million is more than anyone holds, not a wrapped-round bargain";
}

TEST_F(LevelUpPricingTest, APriceStepCountsWholeIncrementsFromItsBaseLevel) {
    // An increment of 0 counts as 1: 7 + (4 - 1) * 10 = 37. With an increment of 3 from level 2,
    // level 4 has no whole step yet and level 5 has one.
    const LevelUpPricePreset step{._BaseLevel = 1, ._LevelIncrement = 0, ._BaseValue = 7, ._ValueIncrement = 10};
    EXPECT_EQ(step.GetValue(4), 37);
    const LevelUpPricePreset everyThird{._BaseLevel = 2, ._LevelIncrement = 3, ._BaseValue = 0, ._ValueIncrement = 5};
    EXPECT_EQ(everyThird.GetValue(4), 0);
    EXPECT_EQ(everyThird.GetValue(5), 5);
    EXPECT_LT(step, everyThird);
}

}  // namespace
}  // namespace Entities
