/*
 * Feeds the content checker one small asset set with three authoring mistakes and expects one
 * message for each, both in the list it returns and in the error log.
 */
#include "Entities/Prelude.h"
#include "Korrin/KorrinTest.h"

namespace Entities {
namespace {

class EquipmentContentTest : public KorrinTest {};

TEST_F(EquipmentContentTest, TheCheckerRefusesItemTypesWithoutBonusesAMisplacedSoftCurrencyAndRarityGaps) {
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
  Plain: !RarityDefinition {SortIndex: 0}
  Grand: !RarityDefinition {SortIndex: 2}
  Rarities: !RarityDefinitionsTranslator {Definitions: [E/Plain, E/Grand]}
)");
    // The match allows no further message, so Ring, which Bright supports, and Good, whose Coins
    // entry comes second, must pass. Bad lists Coins first, hence "not entry 1". Grand stands
    // second among the rarities with SortIndex 2, while the count after Plain's 0 goes on with 1.
    EXPECT_THAT(Assets::CheckAll(),
                testing::UnorderedElementsAre(testing::AllOf(testing::HasSubstr("No gem bonus supports the item type"),
                                                             testing::HasSubstr("Amulet")),
                                              testing::HasSubstr("second entry of a level-up price, not entry 1"),
                                              testing::HasSubstr("has SortIndex 2 where 1 comes next")));
    // The log is taken separately from the returned list; three errors mean that no message is
    // logged twice.
    EXPECT_EQ(TakeErrors().size(), 3u) << "each is logged as well";
}

}  // namespace
}  // namespace Entities
