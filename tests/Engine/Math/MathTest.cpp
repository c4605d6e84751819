/*
 * Covers the engine's math helpers: number conversions, angles, vectors and rotations, shapes,
 * colours and random numbers. Most checks sit at the edges, where results overflow, directions are
 * opposite or zero, or angles wrap. Rotations are checked by what they do to a known direction, as
 * that fixes the handedness and the order of turns. The random tests use fixed seeds or states,
 * apart from the new ids, so they give the same result on each run.
 */
#include "Engine/Math/Math.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <set>

#include "Engine/Math/Bounds.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Guid.h"
#include "Engine/Math/Random.h"
#include "Engine/Math/Ray.h"
#include "Engine/Math/Rect.h"

namespace Engine {
namespace {

using namespace Vectors;

// Compares by distance, for results that pass through sines and cosines and are never quite exact.
MATCHER_P(IsNear, expected, "") {
    *result_listener << "which is " << arg.x << ", " << arg.y << ", " << arg.z;
    return Distance(arg, expected) < 1e-3f;
}

// A float that becomes a bool is true unless it is zero: saturating would make -1 false.
template <class T>
concept Truncatable = requires { Math::TruncateTo<T>(0.0); };
// The conversion must not even compile for these types, rather than give a wrong value.
static_assert(Truncatable<int8_t> && !Truncatable<bool> && !Truncatable<float>);

TEST(MathTest, ConversionsRoundHalvesToEvenAndSaturate) {
    // A half goes to the even neighbour, so 2.5 becomes 2 and -3.5 becomes -4.
    EXPECT_EQ(Math::RoundToInt(2.5), 2);
    EXPECT_EQ(Math::RoundToInt(-3.5), -4);
    EXPECT_EQ(Math::FloorToInt(-0.1), -1);
    EXPECT_EQ(Math::CeilToInt(3e10), INT_MAX);
    EXPECT_EQ(Math::TruncateToInt(NAN), 0);
    // Two to the 63rd is one more than the largest value, and casting it directly would be
    // undefined.
    EXPECT_EQ(Math::RoundToInt64(0x1p63), INT64_MAX);
    EXPECT_EQ(Math::TruncateTo<uint8_t>(300.7), 255);
    EXPECT_EQ(Math::TruncateTo<uint8_t>(-1), 0);
    EXPECT_EQ(Math::TruncateTo<int16_t>(-2.9), -2);
    EXPECT_EQ(Math::TruncateTo<int8_t>(NAN), 0);
    EXPECT_EQ(Math::TruncateTo<uint64_t>(0x1p64), UINT64_MAX);
    EXPECT_EQ(Math::TruncateTo<int64_t>(-0x1p63), INT64_MIN);
    // The largest double below two to the 63rd, as doubles are 1024 apart there. It still fits and
    // must come through exactly, not be taken for an overflow.
    EXPECT_EQ(Math::TruncateTo<int64_t>(0x1p63 - 1024), INT64_MAX - 1023);
    // Beyond the limit only by its fraction, which is cut off first.
    EXPECT_EQ(Math::TruncateTo<int>(-2147483648.9), INT_MIN);
    EXPECT_EQ(Math::TruncateTo<int>(2147483647.9), INT_MAX);
    EXPECT_EQ(Math::TruncateTo<uint32_t>(-0.9), 0u);
    EXPECT_EQ(Math::TruncateTo<int8_t>(-INFINITY), INT8_MIN);
    EXPECT_EQ(Math::ConvertTo<int>(-2.7), -2);
    EXPECT_EQ(Math::ConvertTo<uint8_t>(NAN), 0);
    EXPECT_EQ(Math::ConvertTo<float>(0.1), 0.1f);
    EXPECT_TRUE(std::isnan(Math::ConvertTo<double>(NAN)));
    EXPECT_EQ(Math::WrappingAdd(INT_MAX, 1), INT_MIN);
    EXPECT_EQ(Math::SaturatingMultiply(INT64_MAX, -2), INT64_MIN);
    // The true result is one more than the largest value.
    EXPECT_EQ(Math::SaturatingSubtract(0, INT64_MIN), INT64_MAX);
}

TEST(MathTest, WrapsValuesAndAngles) {
    EXPECT_EQ(Math::Repeat(-1, 3), 2);
    // A length of zero gives zero instead of a division by it.
    EXPECT_EQ(Math::Repeat(5, 0), 0);
    EXPECT_EQ(Math::PingPong(4, 3), 2);
    EXPECT_EQ(Math::DeltaAngle(350, 10), 20);
    // The short way from 10 to 350 goes down through zero, so a step of 5 ends at 5.
    EXPECT_EQ(Math::MoveTowardsAngle(10, 350, 5), 5);
}

TEST(MathTest, SmoothDampArrivesWithoutOvershooting) {
    // At this speed, unslowed, the value would pass the target on the second frame, at about 8.3 a
    // frame. The 120 frames are two seconds, ten times the smoothing time.
    float value = 0, velocity = 500;
    for (int frame = 0; frame < 120; ++frame) {
        value = Math::SmoothDamp(value, 10, velocity, 0.2f, 1 / 60.0f);
        ASSERT_LE(value, 10);
    }
    EXPECT_NEAR(value, 10, 1e-3);
}

TEST(VectorTest, TheWorldIsLeftHanded) {
    EXPECT_THAT(FromEuler(0, 90, 0) * FORWARD, IsNear(RIGHT));
    EXPECT_THAT(FromEuler(90, 0, 0) * FORWARD, IsNear(DOWN));
    EXPECT_THAT(FromEuler(0, 0, 90) * RIGHT, IsNear(UP));
    // Fixes the order of turns: z first takes up to left, then y takes left to forward. With y
    // first, up would end at left.
    EXPECT_THAT(FromEuler(0, 90, 90) * UP, IsNear(FORWARD));
    EXPECT_NEAR(SignedAngle(FORWARD, LEFT, UP), -90, 1e-3);
    // Scale, then rotation, then translation: forward becomes (0, 0, 2), then (2, 0, 0), then (2,
    // 1, 0).
    EXPECT_THAT(MultiplyPoint(ComposeMatrix(UP, FromEuler(0, 90, 0), {1, 1, 2}), FORWARD), IsNear(Vector3(2, 1, 0)));
}

TEST(VectorTest, EulerAnglesComeBack) {
    for (const Vector3& angles : {ZERO, Vector3(30, 200, 310), Vector3(300, 5, 90), Vector3(90, 40, 0)}) {
        EXPECT_THAT(ToEuler(FromEuler(angles)), IsNear(angles));
    }
    // Looking straight up, the y and z turns share one axis, so many angles mean the same
    // rotation. Only the rotations are compared, not the angles.
    const Quaternion straightUp = FromEuler(-90, 10, 20);
    EXPECT_NEAR(Angle(FromEuler(ToEuler(straightUp)), straightUp), 0, 0.01);
}

TEST(VectorTest, AimsInEveryDirection) {
    // Up and down are the hard cases: looking along them leaves the up direction of no use, and
    // turning up into down has no single axis.
    for (const Vector3& direction : {FORWARD, BACK, UP, DOWN, Normalized(Vector3(1, -2, 3))}) {
        EXPECT_THAT(LookRotation(direction * 5.0f) * FORWARD, IsNear(direction));
        EXPECT_THAT(FromToRotation(UP, direction) * UP, IsNear(direction));
    }
    EXPECT_THAT(LookRotation(BACK) * UP, IsNear(UP));
    EXPECT_EQ(LookRotation(ZERO), IDENTITY_ROTATION);
    EXPECT_EQ(Normalized(ZERO), ZERO);
}

TEST(VectorTest, StepsStopAtTheTarget) {
    EXPECT_THAT(MoveTowards(ZERO, RIGHT * 4.0f, 1), IsNear(RIGHT));
    EXPECT_EQ(MoveTowards(ZERO, RIGHT, 2), RIGHT);
    // Opposite directions leave the way round open, and it must go by the right. The length of 2
    // is kept.
    EXPECT_THAT(RotateTowards(FORWARD * 2.0f, BACK, 90), IsNear(RIGHT * 2.0f));
    // Lengths are blended along with the direction: halfway between 1 and 3 is 2.
    EXPECT_THAT(Slerp(FORWARD, BACK * 3.0f, 0.5f), IsNear(RIGHT * 2.0f));
    // The short way to 270 is backwards, so 30 degrees end at 330.
    EXPECT_THAT(ToEuler(RotateTowards(IDENTITY_ROTATION, FromEuler(0, 270, 0), 30)), IsNear(Vector3(0, 330, 0)));
}

TEST(ShapeTest, EdgesAndMisses) {
    const Rect rect{0, 0, 2, 2};
    EXPECT_TRUE(rect.Contains({0, 0}));
    // The far edges do not belong to the rectangle, so neighbours never share a point.
    EXPECT_FALSE(rect.Contains({2, 1}));
    EXPECT_EQ(rect.Intersection({1, 1, 5, 5}), (Rect{1, 1, 1, 1}));
    EXPECT_TRUE(rect.Intersection({3, 3, 1, 1}).IsEmpty());

    Bounds bounds;
    bounds.Encapsulate(Vector3(2, 2, -2));
    // New bounds are the single point at the origin, so they now reach from there to the corner.
    EXPECT_TRUE(bounds.Contains({2, 1, -1}));
    EXPECT_FALSE(bounds.Contains(FORWARD));

    const Plane ground(UP, UP);
    // The plane lies at height 1. The result is a distance and not a multiple of the direction
    // given, which is three long.
    EXPECT_EQ(ground.Raycast({UP * 5.0f, DOWN * 3.0f}), 4);
    EXPECT_FALSE(ground.Raycast({UP * 5.0f, UP}));
    EXPECT_FALSE(ground.Raycast({UP * 5.0f, RIGHT}));
}

TEST(ColorTest, ReadsAndWritesHex) {
    EXPECT_EQ(Color::Parse("#f00"), Color::RED);
    EXPECT_EQ(Color::Parse("#12abEF80")->ToHex(), "#12ABEF80");
    // Channels are held to their range before writing, and full opacity adds no digits.
    EXPECT_EQ((Color{2, -1, 1}).ToHex(), "#FF00FF");
    for (const char* bad : {"", "#", "ff0000", "#ff000", "#gg0000", "#-f0000"}) EXPECT_FALSE(Color::Parse(bad)) << bad;
}

TEST(RandomTest, RangesCoverExactlyTheirValues) {
    RandomGenerator random(1);
    std::set<int> rising, falling;
    for (int i = 0; i < 200; ++i) {
        rising.insert(random.Range(-1, 2));
        // The first bound is included and the second is not, whichever is larger, so this gives 2,
        // 1 and 0.
        falling.insert(random.Range(2, -1));
        ASSERT_EQ(random.Range(4, 4), 4);
        ASSERT_LE(Magnitude(random.InsideUnitSphere()), 1.0001f);
        ASSERT_NEAR(Magnitude(random.OnUnitSphere()), 1, 1e-4);
    }
    EXPECT_THAT(rising, testing::ElementsAre(-1, 0, 1));
    EXPECT_THAT(falling, testing::ElementsAre(0, 1, 2));
}

TEST(RandomTest, TheSequenceIsFixedByTheState) {
    RandomGenerator random;
    random.SetState({1, 2, 3, 4});
    // Any change to the generator's steps shows here, and would change all seeded sequences.
    for (const uint64_t expected : {11520ull, 0ull, 1509978240ull}) EXPECT_EQ(random.NextBits(), expected);
}

TEST(RandomTest, VisualsAndIdsLeaveTheGameAlone) {
    Random::Seed(5);
    const float undisturbed = Random::Value();
    Random::Seed(5);
    // Neither this nor the new id may draw from the game's own sequence, or the value after them
    // would not match the undisturbed one.
    Random::Cosmetic().Value();
    const Guid id = Guid::New();
    EXPECT_EQ(Random::Value(), undisturbed);
    EXPECT_NE(Guid::New(), id);
    EXPECT_EQ(Guid::Parse(id.ToString()), id);
    // The fixed 4 and the digit from 8 to b mark a random id in the standard layout.
    EXPECT_THAT(id.ToString(), testing::MatchesRegex(".{8}-.{4}-4.{3}-[89ab].{3}-.{12}"));
}

}  // namespace
}  // namespace Engine
