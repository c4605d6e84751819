/*
 * Rarities are parsed from one-line texts, so that each test authors only the field it is about,
 * and are then compared, counted or looked up in a weight table.
 */
#include "Entities/Rarities/RarityDefinition.h"
#include "Korrin/KorrinTest.h"

namespace Entities {
namespace {

class RarityTest : public KorrinTest {
protected:
    Ref<RarityDefinition> Rarity(int sortIndex) {
        return LoadText<RarityDefinition>(fmt::format("!RarityDefinition {{SortIndex: {}}}", sortIndex));
    }
};

TEST_F(RarityTest, OrdersBySortIndexWithNoneLowest) {
    const Ref<RarityDefinition> none, low = Rarity(-1), high = Rarity(2), alsoHigh = Rarity(2);
    EXPECT_TRUE(none < low && low < high && *high > *low);
    EXPECT_TRUE(none <= Ref<RarityDefinition>());
    // Equal sort indices tie in the order, yet != still tells the two definitions apart.
    EXPECT_TRUE(high <= alsoHigh && high >= alsoHigh && high != alsoHigh);
    EXPECT_EQ(low->CompareTo(Self()), 1);
}

TEST_F(RarityTest, ASkillCountsAsOneInstanceUnlessAuthoredAsMore) {
    // Here -2 and 0 are raised to 1, while 3 stays as authored.
    for (const auto [authored, countsAs] : {std::pair{-2, 1}, {0, 1}, {1, 1}, {3, 3}}) {
        const auto rarity =
            LoadText<RarityDefinition>(fmt::format("!RarityDefinition {{SkillInstancesCountAs: {}}}", authored));
        EXPECT_EQ(rarity->SkillInstancesCountAs(), countsAs) << authored;
    }
    EXPECT_EQ(Rarity(4)->RarityNumber(), 5);
}

TEST_F(RarityTest, ARarityOutsideTheTableWeighsNothing) {
    const auto table = LoadText<RarityWeightTable>("!RarityWeightTable {RarityWeights: [10, 5, 1]}");
    // The sort index is the position in the list: 0 gives 10 and 2 gives 1, while -1 and 3 fall
    // off its ends and give 0.
    for (const auto [sortIndex, weight] : {std::pair{-1, 0}, {0, 10}, {2, 1}, {3, 0}}) {
        EXPECT_EQ(table->GetRarityWeight(Rarity(sortIndex)), weight);
    }
    EXPECT_EQ(table->GetRarityWeight(nullptr), 0);
}

}  // namespace
}  // namespace Entities
