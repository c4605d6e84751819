/*
 * Loads value tables and functions from YAML text and compares what they return with amounts
 * worked out by hand, then checks where a row puts its children. ValueSheet is the asset that the
 * text is read into, through its reflected fields.
 */
#include "Entities/Utils/Functions.h"
#include "Entities/Utils/HorizontalLayout3D.h"
#include "Entities/Utils/IncrementalValues.h"
#include "Support/EngineTest.h"

namespace Entities {
namespace {

class ValueSheet final : public Asset {
    REFLECTED(ValueSheet);

public:
    IncrementalIntValue Count;
    IncrementalTimeSpanValue Time;
    Ref<AFunction> Function;
};

REFLECT(ValueSheet, Asset) {
    FIELD(Count);
    FIELD(Time);
    FIELD(Function);
}

using ValueFunctionsTest = EngineTest;

// An increment holds from its starting level until a later one takes over, whatever the order in
// the list. Levels 1 and 2 add 100 each and level 3 adds 250, which makes 450. A total too large
// for an int stops at INT_MAX.
TEST_F(ValueFunctionsTest, EachLevelAddsTheIncrementInForce) {
    const auto sheet = LoadText<ValueSheet>(R"(!ValueSheet
Count: {Increments: [{StartingLevel: 3, Amount: 250}, {Amount: 100}]}
Time: {Increments: [{Amount: 30}, {StartingLevel: 2, Amount: 60}]}
)");
    for (const auto& [level, amount] : {std::pair{0, 0}, {1, 100}, {2, 200}, {3, 450}, {4, 700}, {INT_MAX, INT_MAX}}) {
        EXPECT_EQ(sheet->Count.GetAmount(level), amount) << level;
    }
    EXPECT_EQ(sheet->Time.GetAmount(3), TimeSpan::FromSeconds(150));
}

TEST_F(ValueFunctionsTest, FunctionsOfEachKind) {
    // Inputs outside the pieces or points use the nearest one: the first line segment rises 5 per
    // unit, so going back from 10 at 1 gives 5 at 0.
    const std::tuple<const char*, std::vector<float>> cases[] = {
        // At 0, 2 and 5.
        {"!LinearFunction {A: 2, B: 1}", {1, 5, 11}},
        {"!PowerFunction {A: 2, Power: 3, B: 1}", {1, 17, 251}},
        {"!QuadraticFunction {A: 1, B: 2, C: 3}", {3, 11, 38}},
        {"!PiecewiseFunction {Pieces: [{From: 1, Function: !LinearFunction {B: 7}}, {From: 2, Function: "
         "!LinearFunction {}}]}",
         {7, 2, 5}},
        {"!PiecewiseContinuousLinearFunction {Points: [[1, 10], [3, 20], [4, 40]]}", {5, 15, 60}},
    };
    for (const auto& [yaml, expected] : cases) {
        const Ref<AFunction> f = LoadText<ValueSheet>(std::string("!ValueSheet\nFunction: ") + yaml)->Function;
        EXPECT_EQ((std::vector{f->Evaluate(0), f->Evaluate(2), f->Evaluate(5)}), expected) << yaml;
    }
}

TEST_F(ValueFunctionsTest, ARowCentresItsActiveChildren) {
    SceneObject& row = Spawn(R"(
components: [!HorizontalLayout3D {Spacing: 1}]
children: [{name: A}, {name: Gone, active: false}, {name: B, scale: [3, 1, 1]}]
)");
    row.GetComponent<HorizontalLayout3D>()->Recalculate();
    // Widths 1 and 3 with one gap of 1 span -2.5 to 2.5; the inactive child takes neither width
    // nor gap.
    EXPECT_EQ(row.Find("A")->LocalPosition().x, -2);
    EXPECT_EQ(row.Find("B")->LocalPosition().x, 1);
}

}  // namespace
}  // namespace Entities
