/*
 * Pins down the edge behaviour of the numeric helpers: how rounding modes treat ties, what
 * overflow, NaN and a zero divisor give, and how angle ranges that cross 0 are read. Some pairs of
 * expectations differ just in float against double, because the argument type picks the rule. Each
 * test builds its own inputs, so the order they run in does not matter.
 */
#include <gmock/gmock.h>

#include <climits>

#include "Korrin/Utils/NumericUtils/Operator.h"

namespace Korrin {
namespace {

using enum RoundingMode;

TEST(MathHelperTest, RoundsByMode) {
    using namespace MathHelper;
    EXPECT_EQ(Round(-3.5, Nearest), -4);
    EXPECT_EQ(Round(1.2345, 2, Floor), 1.23);
    EXPECT_EQ(Round(1234.5, -2, Nearest), 1200);
    // With None a float is cut towards zero while a double goes to the nearest integer, so the f
    // suffix decides the result.
    EXPECT_EQ(RoundToInt(-2.7f, None), -2);
    EXPECT_EQ(RoundToInt(2.7, None), 3);
    // INFINITY is a float and saturates at INT_MAX. The double inputs below throw instead, and NAN
    // needs its cast because it is a float too.
    EXPECT_EQ(RoundToInt(INFINITY, Floor), INT_MAX);
    EXPECT_THROW(RoundToInt(3e10, Floor), std::overflow_error);
    EXPECT_THROW(RoundToInt(double{NAN}, Floor), std::overflow_error);
    EXPECT_THROW(Round(1.0, static_cast<RoundingMode>(4)), std::out_of_range);
    // Ties go up, not away from zero: 15 becomes 20 but -15 becomes -10. The first pair fixes the
    // element type for the bare braces after it.
    for (const auto& [value, rounded] : {std::pair{14, 10}, {15, 20}, {-14, -10}, {-15, -10}, {-16, -20}}) {
        EXPECT_EQ(RoundToNearest(value, 10), rounded);
    }
    EXPECT_THROW(RoundToNearest(1, 15), std::out_of_range);
    EXPECT_EQ(RoundToXLeadingDigits(125000, 2, Floor), 130000);
    EXPECT_EQ(CountDigits(1000), 4);
    EXPECT_EQ(CountDigits(0), INT_MIN);
    EXPECT_EQ(CountDigits(0.5), 0);
}

TEST(MathHelperTest, WrapsAndLimits) {
    using namespace MathHelper;
    // -7 % 5 is -2, and adding 5 gives 3. A negative modulus gives a negative result: 1.5 - 2 =
    // -0.5. INT64_MIN % -1 overflows in plain C++.
    EXPECT_EQ(PositiveModulo(-7, 5), 3);
    EXPECT_EQ(PositiveModulo(7, 0), 7);
    EXPECT_EQ(PositiveModulo(INT64_MIN, int64_t{-1}), 0);
    EXPECT_EQ(PositiveModulo(5.5f, -2.0f), -0.5f);
    // The range runs from 300 through 0 to 60. Of the angles in the gap, 100 is nearer to 60 and
    // 250 nearer to 300.
    EXPECT_EQ(LimitAngle(100, 300, 60), 60);
    EXPECT_EQ(LimitAngle(250, 300, 60), 300);
    EXPECT_EQ(LimitAngle(350, 300, 60), 350);
    // A range that runs through 0 has its gap between max and min, both ends outside.
    for (const auto& [angle, min, max, outside] : {std::tuple{300.0f, 300.0f, 60.0f, true},
                                                   {60, 300, 60, true},
                                                   {0, 300, 60, false},
                                                   {100, 300, 60, true},
                                                   {100, 60, 300, false},
                                                   {30, 60, 300, true},
                                                   {60, 60, 60, true}}) {
        EXPECT_EQ(IsOutsideAngle(angle, min, max), outside) << angle << " of " << min << " to " << max;
    }
    EXPECT_EQ(Atan2Normalize(0), 360);
    EXPECT_EQ(Atan2Normalize(-90), 90);
    EXPECT_TRUE(IsPowerOfTwo(INT_MIN));
    EXPECT_FALSE(IsPowerOfTwo(0) || IsPowerOfTwo(6));
    EXPECT_TRUE(MathExtensions::Approximately(0, 1e-44f));
    EXPECT_FALSE(MathExtensions::Approximately(0, 1e-40f));
    EXPECT_EQ(LinePlaneIntersection({0, 4, 0}, {2, -2, 0}, Vectors::UP, Vectors::ZERO), Vector3(4, 0, 0));
    EXPECT_EQ(SetVectorLength({0, 3, 4}, 10), Vector3(0, 6, 8));
    EXPECT_EQ(SetVectorLength({1e-6f, 0, 0}, 10), Vectors::ZERO) << "too short to have a direction";

    std::vector<int> list{1, 2, 3, 4, 5};
    // Order is not kept: the last item, 5, fills the slot of the rejected 2, then 3 stays and 4 is
    // dropped.
    BatchListFilter(list, [](int value) { return value % 2 == 1; });
    EXPECT_THAT(list, testing::ElementsAre(1, 5, 3));
}

TEST(MathHelperTest, ADampedTurnKeepsToItsSpeedAndArrives) {
    const Quaternion target = FromEuler(0, 170, 0);
    Quaternion rotation;
    float velocity = 0;
    // At 2 degrees a step, 170 degrees take at least 85 steps, so 200 leave room to slow down and
    // settle.
    for (int step = 0; step < 200; ++step) {
        const Quaternion next = MathHelper::SmoothDampQuaternion(rotation, target, velocity, 0.1f, 100, 0.02f);
        ASSERT_LE(Angle(rotation, next), 100 * 0.02f);
        rotation = next;
    }
    EXPECT_EQ(rotation, target);
}

TEST(OperatorTest, ProductsRoundInTheirOwnType) {
    using Operator::Multiply;
    EXPECT_EQ(Multiply(5, 0.5), 2);
    EXPECT_EQ(Multiply(5, 0.5, Ceil), 3);
    EXPECT_EQ(Multiply(2.7f, 1.0f, None), 2);
    EXPECT_EQ(Multiply(2.7f, 1.0, None), 3);
    EXPECT_EQ(Multiply(3e9 + 0.5, 1, Ceil), 3e9 + 1);
    EXPECT_EQ(Multiply(3e9f, 2.0f, Floor), 6e9f);
    EXPECT_EQ(Multiply(INT_MAX, 2.0f, Floor), INT_MAX);
    EXPECT_THROW(Multiply(INT_MAX, 2.0f), std::overflow_error);
    // 2^24 + 1 is the first integer a float cannot hold, so a detour through float would lose the
    // 1.
    EXPECT_EQ(Operator::Round(16'777'217), 16'777'217);
    EXPECT_EQ(Operator::FromDouble<int>(2.5), 2);
    EXPECT_THROW(Operator::FromDouble<int>(3e9), std::overflow_error);
    EXPECT_EQ(Multiply(2.5, 1.0, None), 2.0) << "a double product rounds to nearest even without a mode";
}

TEST(OperatorTest, ABundleIsOnePerTypeAndAnswersAsItsOperators) {
    const IOperatorBundle<int>& ints = Operator::OperatorBundle<int>();
    EXPECT_EQ(&ints, &Operator::OperatorBundle<int>());
    EXPECT_EQ(ints.Multiply(5, 0.5, Ceil), 3);
    EXPECT_EQ(ints.Add(INT_MAX, 1), INT_MIN);
    EXPECT_EQ(ints.Divide(7, 0), 0);
    const IOperatorBundle<float>& floats = Operator::OperatorBundle<float>();
    EXPECT_EQ(floats.Multiply(2.7f, 1.0, None), 3);
    EXPECT_EQ(floats.FromDouble(0.5), 0.5f);

    EXPECT_EQ(MathHelper::IntFloatUnion(1.0f).intValue, 0x3F800000);
    EXPECT_EQ(MathHelper::AsFloat(0x3F800000u), 1.0f);
    EXPECT_EQ(MathHelper::AsDouble(int64_t{0x4000000000000000}), 2.0);
}

TEST(OperatorTest, NothingIsUndefined) {
    using namespace Operator;
    EXPECT_EQ(Add(INT_MAX, 1), INT_MIN);
    // The product 2^32 - 2 keeps its low 32 bits, which read as -2.
    EXPECT_EQ(Multiply(INT_MAX, 2, None), -2);
    EXPECT_EQ(Divide(7, 0), 0);
    EXPECT_EQ(Divide(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(Mod(7, 0), 7);
    EXPECT_EQ(Mod(-7, 3), -1);
    EXPECT_EQ(Min<float>(NAN, 1), 1);
    EXPECT_TRUE(std::isnan(Min<double>(NAN, 1)));
    EXPECT_EQ(Max<int>(std::vector<int>()), 0);
    // Infinity minus infinity is NaN, not zero.
    EXPECT_FALSE(Equals<float>(INFINITY, INFINITY));
    EXPECT_TRUE(Equals<float>(0, -0.0f));
    EXPECT_FALSE(Equals<double>(0.1 + 0.2, 0.3)) << "only a difference of zero is equal";
    EXPECT_EQ(Operator::Floor(INT_MAX), INT_MAX);
    EXPECT_EQ(CompareTo<double>(NAN, -INFINITY), -1);
}

}  // namespace
}  // namespace Korrin
