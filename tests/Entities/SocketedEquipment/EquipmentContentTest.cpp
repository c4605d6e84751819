#include "Entities/Prelude.h"
#include "Korrin/KorrinTest.h"

namespace Entities {
namespace {

class EquipmentContentTest : public KorrinTest {};

TEST_F(EquipmentContentTest, TheCheckerRefusesItemTypesWithoutBonusesAndAMisplacedSoftCurrency) {
    AddContent("E", R"(assets:
  Coins: !CurrencyDefinitionInt {}
  Prints: !BlueprintCurrencyDefinition {}
  Energy: !CurrencyDefinitionRegenInt {}
  Roles: !CurrencyGlobalData {SoftCurrency: E/Coins, RunCoins: E/Coins, RunXP: E/Coins, Gems: E/Coins, ProfileXP: E/Coins, Energy: E/Energy, Reroll: E/Coins, SkipIts: E/Coins}
  Ring: !EquipmentItemTypeDefinition {}
  Amulet: !EquipmentItemTypeDefinition {}
  Types: !EquipmentItemTypeDefinitionsTranslator {Definitions: [E/Ring, E/Amulet]}
  Bright: !GemBonusDefinition {SupportedEquipmentItemTypes: [E/Ring]}
  Bonuses: !GemDefinitionsTranslator {Definitions: [E/Bright]}
  Good: !LevelUpPricingDefinition {PricingPerCurrency: [{Currency: E/Prints}, {Currency: E/Coins}]}
  Bad: !LevelUpPricingDefinition {PricingPerCurrency: [{Currency: E/Coins}, {Currency: E/Prints}]}
)");
    EXPECT_THAT(Assets::CheckAll(),
                testing::UnorderedElementsAre(testing::AllOf(testing::HasSubstr("No gem bonus supports the item type"),
                                                             testing::HasSubstr("Amulet")),
                                              testing::HasSubstr("second entry of a level-up price, not entry 1")));
    EXPECT_EQ(TakeErrors().size(), 2u) << "each is logged as well";
}

}  // namespace
}  // namespace Entities
