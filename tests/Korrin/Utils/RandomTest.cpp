/*
 * Checks the random sources and the helpers built on them, in two ways. Where the exact result
 * matters, a scripted source supplies known draws, so a test fixes both the outcome and the number
 * of draws consumed. Where just the shape matters, many real draws are averaged and compared
 * within a tolerance. The global source and the engine's shared generator are state that outlives
 * a single call, so tests that depend on them seed, copy or replace them before drawing.
 */
#include <functional>

#include "Engine/Math/Math.h"
#include "Korrin/Utils/Random/RandomDistribution.h"
#include "Korrin/Utils/Random/RandomHelper.h"
#include "Korrin/Utils/Random/RandomSources.h"
#include "Korrin/Utils/Random/RandomXS.h"
#include "Korrin/Utils/Random/WeightedRandomBag.h"
#include "Support/EngineTest.h"

namespace Korrin {
namespace {

using namespace RandomHelper;
using testing::ElementsAre;
using RandomHelperTest = EngineTest;
using Ints = std::vector<int>;
using Floats = std::vector<float>;

/// Gives the listed draws, and fails the test unless exactly those are taken.
class Script final : public IRandom {
public:
    explicit Script(Floats draws) : _draws(std::move(draws)) {}
    // Draws left over are caught here, when the script is destroyed; one draw too many already
    // fails in NextFloat, where at() throws.
    ~Script() override { EXPECT_EQ(_taken, _draws.size()); }

    int NextInt(int min, int max) override {
        // Integer draws come from the same float list, so a script lists the wanted result itself,
        // not a fraction. The upper bound is exclusive.
        const auto draw = Math::TruncateToInt(NextFloat());
        EXPECT_TRUE(draw >= min && draw < max) << draw << " of " << min << " to " << max;
        return draw;
    }
    float NextFloat() override { return _draws.at(_taken++); }

private:
    Floats _draws;
    size_t _taken = 0;
};

IRandom* Draws(Floats draws) {
    return New<Script>(std::move(draws)).Get();
}

TEST_F(RandomHelperTest, XorshiftHasItsFixedSequence) {
    const auto random = New<RandomXS>();
    EXPECT_THROW(random->NextInt(6, 5), std::invalid_argument);
    EXPECT_THROW(random->NextInt(-1), std::invalid_argument);
    EXPECT_THROW(random->NextUInt(6u, 5u), std::invalid_argument);
    // 43 is still the first draw after the rejected ranges above, so a throwing call must not
    // advance the state.
    for (const int expected : {43, 81, 82, 67, 4}) EXPECT_EQ(random->NextInt(100), expected);
    random->InitState(0);
    EXPECT_THAT(TakeWarnings(), ElementsAre("[RandomXS] Seed must be non-zero, applying default seed"));
    EXPECT_EQ(random->Next(), 0.43118751f);
    random->InitState(1);
    // One xorshift step takes state 1 to 270369. The double joins both states, the first shifted
    // up by 20 bits, and scales them by 2^-52 to stay below 1.
    EXPECT_EQ(random->NextDouble(), ((1 << 20) ^ 270369) * 0x1p-52);

    // An empty range still takes its step; the unsigned draw is the state before the step, less one.
    const auto zeroChecked = RandomXS::GetNewWithZeroCheck(0);
    // Unlike InitState(0), this factory replaces the zero seed without a warning.
    EXPECT_TRUE(TakeWarnings().empty());
    EXPECT_EQ(zeroChecked->CurrentState(), RandomXS::DefaultSeed);
    EXPECT_EQ(zeroChecked->NextInt(5, 5), 5);
    EXPECT_EQ(zeroChecked->NextInt(100), 81);
    EXPECT_EQ(New<RandomXS>(1)->NextUInt(), 0u);
}

TEST_F(RandomHelperTest, AStandaloneStreamLeavesTheSharedOneAlone) {
    New<EngineRandom>()->InitState(7);
    const Ints expected{GlobalRng().NextInt(), GlobalRng().NextInt(), GlobalRng().NextInt()};

    New<EngineRandom>()->InitState(7);
    const auto own = New<StandaloneRandom>(7);
    EXPECT_EQ(own->NextInt(), expected[0]);
    // Puts the standalone state into the shared generator, so the next global draw continues the
    // standalone sequence. Restoring hands the advanced state back to own and returns the shared
    // one untouched, which is why the last two lines see the third and the first value.
    own->PrepareLocalState();
    EXPECT_EQ(GlobalRng().NextInt(), expected[1]);
    own->RestoreGlobalState();
    EXPECT_EQ(own->NextInt(), expected[2]);
    EXPECT_EQ(GlobalRng().NextInt(), expected[0]);
}

TEST_F(RandomHelperTest, EngineFloatRangesTakeTheSmallestFloatOffTheirTop) {
    const auto random = New<EngineRandom>();
    random->InitState(3);
    // The copy must be taken after InitState and before the first draw, or the two generators
    // would not run in step.
    RandomGenerator copy = Engine::Random::Shared();
    for (int draw = 0; draw < 8; ++draw) EXPECT_EQ(random->NextFloat(2, 5), copy.Range(2.0f, 5.0f));
    // Two of the smallest steps a float can take: with one taken off the top, the largest result
    // left is TINY / 2. For a range such as 2 to 5 that step is lost in rounding, so those draws
    // match the plain range.
    constexpr float TINY = 2 * std::numeric_limits<float>::denorm_min();
    for (int draw = 0; draw < 64; ++draw) EXPECT_LE(random->NextFloat(TINY), TINY / 2);
}

// The integer ranges draw from a generator of their own, whatever the global source is.
TEST_F(RandomHelperTest, IntegerRangesDrawFromTheirOwnGenerator) {
    RandomGenerator copy = SystemRng();
    SetGlobalRng(New<RandomXS>());
    EXPECT_EQ(RandomRange(0, 1000), copy.Range(0, 1000));
    // 2^40 does not fit in an int, so this takes the 64-bit overload, which scales a double draw
    // and floors it.
    constexpr int64_t WIDE = int64_t{1} << 40;
    EXPECT_EQ(RandomRange(int64_t{0}, WIDE), Math::FloorToInt64(copy.NextDouble() * static_cast<double>(WIDE)));
    SetGlobalRng(nullptr);
    EXPECT_TRUE(Cast<EngineRandom>(&GlobalRng())) << "a cleared global source is made again";
}

TEST_F(RandomHelperTest, PicksTakeExactlyTheirDraws) {
    Ints items{10, 11, 12, 13};
    EXPECT_EQ(RandomItem(Ints(), Draws({})), 0);
    EXPECT_EQ(RandomItem(items, Draws({2})), 12);
    // From index 1 the pool is 11, 12, 13, as -1 means up to the end. Draw 0 takes 11, the last
    // item 13 fills its slot, and draw 0 then takes 13. Asking for four of these three throws
    // before a draw.
    EXPECT_THAT(RandomItems(items, 2, 1, -1, Draws({0, 0})), ElementsAre(11, 13));
    EXPECT_THROW(RandomItems(items, 4, 1, -1, Draws({})), std::invalid_argument);
    // Items are drawn as they are asked for: 10 is rejected, 13 accepted, and no third draw
    // follows. The source list stays as it was.
    EXPECT_EQ(CollectionUtils::TryGetFirst(RandomItemEnumerate(items, Draws({0, 0})), [](int i) { return i > 10; }),
              13);
    // Three cases: a range with no more values than asked for is returned whole without a draw; 2
    // of 3 values are picked from a shrinking pool; 2 of 10 are drawn directly, and the repeated 7
    // is drawn again.
    EXPECT_THAT(RandomSortedUniqueRangedArray(5, 10, 14, Draws({})), ElementsAre(10, 11, 12, 13));
    EXPECT_THAT(RandomSortedUniqueRangedArray(2, 5, 8, Draws({1, 1})), ElementsAre(6, 7));
    EXPECT_THAT(RandomSortedUniqueRangedArray(2, 0, 10, Draws({7, 7, 3})), ElementsAre(3, 7));

    Ints destination(3);
    RandomItems(items, 1, destination, 2, 0, -1, Draws({3}));
    EXPECT_THAT(destination, ElementsAre(0, 0, 13));
    // Swaps from the back: draw 0 gives 13, 11, 12, 10, draw 2 leaves 12 in place, and draw 0
    // swaps the first two. The last slot still takes a draw.
    ShuffleList(items, Draws({0, 2, 0, 0}));
    EXPECT_THAT(items, ElementsAre(11, 13, 12, 10));
    // The pop keeps the order of the rest; filling the gap from the end would leave 11, 10, 12.
    EXPECT_EQ(TryPopRandomItem(items, Draws({1})), 13);
    EXPECT_THAT(items, ElementsAre(11, 12, 10));

    std::vector<uint16_t> visited;
    for (const uint16_t index : RandomUshortIndexEnumerate(4, Draws({1, 0, 1, 0}))) visited.push_back(index);
    EXPECT_THAT(visited, ElementsAre(1, 0, 3, 2));
    RandomUshortIndexEnumerator none = GetRandomUshortIndexEnumerator(0);
    EXPECT_FALSE(none.MoveNext());
}

TEST_F(RandomHelperTest, NoDrawPicksAnEntryWithoutWeight) {
    const Floats weights{0, 1, 0, 1, 0};
    // The weights total 2, so draw 0.49 lands at 0.98, within index 1, while 0.5 lands on exactly
    // 1 and goes to the next weighted entry. Draws 0 and 1 must not reach the weightless ends.
    for (const auto& [draw, index] : {std::pair{0.0f, 1}, {0.49f, 1}, {0.5f, 3}, {1.0f, 3}}) {
        EXPECT_EQ(RandomWeighted(weights, Draws({draw})), index);
        EXPECT_EQ(RandomWeightedIndex(weights, std::identity(), Draws({draw})), index);
    }
    // The two overloads differ without any weight: this one takes a draw and still gives an index,
    // the one below takes none and gives -1.
    EXPECT_EQ(RandomWeighted(Floats{0, 0}, Draws({0.5f})), 1);
    EXPECT_EQ(RandomWeighted(*Draws({}), Floats{0, 0}), -1);

    struct Prize {
        float Chance = 0;
        float Weight() const { return Chance; }
    };
    EXPECT_EQ(RandomWeightedItem(std::vector<Prize>{{1}, {3}}, {}, Draws({0.3f})).Chance, 3);
}

TEST_F(RandomHelperTest, SplitsAddUpAndGaussiansAreFinite) {
    // Shares round half to even, so 2.5 becomes 2 twice and the last slot takes the remaining 6.
    // In the next case 1.5 becomes 2, and the second share is cut to the 1 that is left.
    EXPECT_THAT(RandomValueDistribution(10, 3, Draws({0.25f, 0.25f, 0.5f})), ElementsAre(2, 2, 6));
    EXPECT_THAT(RandomValueDistribution(3, 3, Draws({1, 1, 0})), ElementsAre(2, 1, 0));
    EXPECT_THAT(RandomValueDistribution(3, 2, Draws({0, 0})), ElementsAre(0, 3));
    EXPECT_TRUE(std::isfinite(NextGaussian(*Draws({0, 0.25f}))));
    // The first draw gives the radius sqrt(-2 * -2) = 2 and the second the sine of three quarters
    // of a turn, -1, so the result is 10 - 2 * 3 = 4. A first draw of 0 has an infinite logarithm,
    // hence the finite check above.
    EXPECT_NEAR(NextGaussian(*Draws({std::exp(-2.0f), 0.75f}), 10, 3), 4, 1e-4);
    EXPECT_NEAR(Magnitude(NextSphericalRandom()), 1, 1e-5);
}

TEST_F(RandomHelperTest, AdaptiveSamplingFavoursTheSlotsThatAreBehind) {
    // Equal weights alone would split at 0.5. Two hits on slot 0 push its share down to between
    // 0.16 and 0.17.
    EXPECT_EQ(RandomAdaptiveWeighted(*Draws({0.16f}), Floats{1, 1}, Ints{2, 0}), 0);
    EXPECT_EQ(RandomAdaptiveWeighted(*Draws({0.17f}), Floats{1, 1}, Ints{2, 0}), 1);
    EXPECT_THAT(RandomAdaptiveUniformSampling(3, 30, 30), ElementsAre(10, 10, 10));
    const Ints counts = RandomAdaptiveWeightedSampling(Floats{1, 0, 3}, 400, 5);
    EXPECT_NEAR(counts[0], 100, 3);
    EXPECT_EQ(counts[0] + counts[2], 400);
    // Without skew the counts are plain weighted draws, three to one.
    EXPECT_NEAR(RandomAdaptiveWeightedSampling(Floats{1, 3}, 400, 0)[0], 100, 30);
    // A trial with no slot to land on counts for nothing.
    EXPECT_TRUE(RandomAdaptiveUniformSampling(0, 2).empty());
    EXPECT_EQ(TakeErrors(), std::vector<std::string>(2, "Invalid index -1 generated for weighted random distribution"));

    EXPECT_THAT(RandomAdaptiveWeightedSampling(Floats{0, 0}, 5), ElementsAre(0, 0));
    // The weight drops to almost nothing after two hits, so the loop stops with three of its five
    // trials unused.
    const auto runsDry = [](const Ints& hits) { return Floats{hits[0] < 2 ? 1 : 1e-6f}; };
    EXPECT_THAT(RandomAdaptiveDynamicWeightedSampling(1, runsDry, 5, 1, true), ElementsAre(2));
    // One error comes from this run and one from the all-zero weights before it, since the log was
    // last emptied above both.
    EXPECT_EQ(TakeErrors(), std::vector<std::string>(2, "All weights are close to zero, breaking the loop"));
}

TEST_F(RandomHelperTest, ABagDrawsByRunningTotalsAndClosesGaps) {
    const auto own = [](int value) { return static_cast<float>(value); };
    // The filter drops 9, leaving running totals 1, 3, 6. Draw 0.5 lands on 3 and takes 2, as a
    // total belongs to its own entry here. Removal closes the totals to 1, 4, so 0.25 gives 1 and
    // 0.26 gives 3. The final draw goes to the emptied bag.
    WeightedRandomBag<int> bag(Draws({0.5f, 0.25f, 0.26f, 1}), Ints{1, 2, 9, 3}, own, [](int v) { return v < 9; });
    EXPECT_EQ(bag.TryGetRandomAndRemove(), 2);
    EXPECT_EQ(bag.GetRandom(), 1);
    EXPECT_EQ(bag.GetRandomAndRemove(), 3);
    EXPECT_FALSE(bag.TryRemoveEntry(3));
    EXPECT_TRUE(bag.TryRemoveEntry(1));
    EXPECT_FALSE(bag.TryGetRandom());

    const int four = 4;
    const auto read = [](const int* wrapper) { return *wrapper; };
    // The null wrapper must be skipped before read sees it, since read dereferences. The totals
    // then grow 4, 6, 7.
    bag = WeightedRandomBag<int>::GenerateFrom(std::vector<const int*>{nullptr, &four}, read, read);
    bag.AddRange(Ints{5}, Floats{2, 7});
    bag.AddRange(Ints{1}, own);
    EXPECT_EQ(bag.Entries().back().AccumulatedWeight, 7);

    // Any sequence gives the weights, and those beyond the items are left.
    WeightedRandomBag<int> pair;
    pair.AddRange(Ints{6, 8}, std::array{2.0f, 3.0f, 4.0f} | std::views::take(3));
    EXPECT_EQ(pair.Count(), 2);
    EXPECT_EQ(pair.Entries().back().AccumulatedWeight, 5);
    EXPECT_THROW(pair.AddRange(Ints{1, 2}, std::array{1.0f}), std::out_of_range);
}

TEST_F(RandomHelperTest, ABagSkipsWeightlessEntriesAndRemovesDuplicatesOneAtATime) {
    // A weightless entry at the front wins only a draw of exactly 0; all weightless gives the first.
    WeightedRandomBag<int> front(Draws({0, 0.01f}));
    front.AddRange(Ints{1, 2}, Floats{0, 2});
    EXPECT_EQ(front.GetRandom(), 1);
    EXPECT_EQ(front.GetRandom(), 2);
    WeightedRandomBag<int> none(Draws({0.9f}));
    none.AddRange(Ints{7, 8}, Floats{0, 0});
    EXPECT_EQ(none.GetRandom(), 7);

    // An empty bag still takes its draw.
    WeightedRandomBag<int> empty(Draws({0.3f}));
    EXPECT_FALSE(empty.TryGetRandom());

    WeightedRandomBag<int> twice(Draws({1}));
    twice.AddRange(Ints{5, 6, 5}, Floats{1, 2, 3});
    // Removes the first 5, of weight 1: the total falls from 6 to 5, where dropping the other
    // would leave 3.
    EXPECT_TRUE(twice.TryRemoveEntry(5));
    EXPECT_EQ(twice.Entries().back().AccumulatedWeight, 5);
    EXPECT_EQ(twice.GetRandom(), 5);
    EXPECT_TRUE(twice.TryRemoveEntry(5));
    EXPECT_FALSE(twice.TryRemoveEntry(5));
    EXPECT_EQ(twice.Count(), 1);
    // Clearing must also reset the running total, or the new entry would end at 6 instead of 4.
    twice.Clear();
    twice.AddEntry(3, 4);
    EXPECT_EQ(twice.Entries().back().AccumulatedWeight, 4);
}

TEST_F(RandomHelperTest, DistributionsHaveTheirShapes) {
    using enum RandomDistribution;
    // The mean, and the mean distance from the middle, on a range of 0 to 1.
    const std::tuple<RandomDistribution, double, double> shapes[] = {
        {Uniform, 0.5, 0.25},          {Normal90, 0.5, 0.183},       {Normal99, 0.5, 0.151},
        {LinearLeft100, 1 / 3., 0.25}, {LinearRight50, 0.583, 0.25}, {ExpoLeft2, 0.25, 0.281},
        {ExpoRight5, 6 / 7., 0.359},
    };
    constexpr int DRAWS = 10'000;
    for (const auto& [shape, mean, spread] : shapes) {
        double sum = 0, distance = 0;
        for (int i = 0; i < DRAWS; ++i) {
            const float unit = (Evaluate(shape, 10, 20) - 10) / 10;
            ASSERT_TRUE(unit >= 0 && unit <= 1);
            sum += unit;
            // The mean cannot tell the symmetric shapes apart, and the distance from the middle
            // cannot tell Uniform from LinearLeft100, so both are measured.
            distance += std::abs(unit - 0.5);
        }
        EXPECT_NEAR(sum / DRAWS, mean, 0.012) << static_cast<int>(shape);
        EXPECT_NEAR(distance / DRAWS, spread, 0.008) << static_cast<int>(shape);
    }
    // A range without width has one possible value, whatever the shape.
    EXPECT_EQ(Evaluate(Normal60, 5, 5), 5);
    EXPECT_THROW(Evaluate(static_cast<RandomDistribution>(13), 0, 1), std::out_of_range);
    EXPECT_EQ(RandomFromDistribution::RandomChoiceFollowingDistribution(Floats{0, 1, 0}), 1);
}

TEST_F(RandomHelperTest, RangesReadEitherWayRoundAndSlopesLeanByTheirSkew) {
    using namespace RandomFromDistribution;
    using enum Direction_e;
    // Draws on a unit range, and their mean. A secant-squared slope four times as high at one end has its mean at
    // 1 - ln 2 / (pi / 3 * sqrt 3); a skew of 1 is flat.
    const std::tuple<std::function<float()>, double> shapes[] = {
        {[] { return (RandomRangeNormalDistribution(20, 10, ConfidenceLevel_e::_60) - 10) / 10; }, 0.5},
        {[] { return RandomRangeSlope(0, 1, 4, Right); }, 0.618},
        {[] { return RandomRangeSlope(0, 1, 4, Left); }, 0.382},
        {[] { return RandomFromSlopedDistribution(1, Right); }, 0.5},
    };
    constexpr int DRAWS = 10'000;
    // The first shape passes its bounds as 20, 10 and must still land between them. The two steep
    // slopes mirror each other, so their means add up to 1.
    for (const auto& [draw, mean] : shapes) {
        double sum = 0;
        for (int i = 0; i < DRAWS; ++i) {
            const float unit = draw();
            ASSERT_TRUE(unit >= 0 && unit <= 1) << unit;
            sum += unit;
        }
        EXPECT_NEAR(sum / DRAWS, mean, 0.012);
    }
}

}  // namespace
}  // namespace Korrin
