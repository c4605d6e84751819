#include <gtest/gtest.h>

#include "Engine/Math/Math.h"
#include "Engine/Rendering/TrailRenderer.h"

namespace Engine {
namespace {

using Way = TrailRenderer::Way;

constexpr float DURATION = 0.4f;
constexpr float INTERVAL = DURATION / Way::SEGMENTS;
const Gradient COLORS{Color::WHITE, Color::WHITE.WithAlpha(0)};

/// A trail that bends once: it goes up until `bend` seconds, then right at `speed` units a second.
struct Bent {
    float Bend = 0.1f;
    Vector3 Speed{5, 0, 0};

    Vector3 At(double seconds) const {
        const auto up = static_cast<float>(std::min(seconds, static_cast<double>(Bend)));
        const auto right = static_cast<float>(std::max(seconds - Bend, 0.0));
        return Vector3{0, 2, 0} * up + Speed * right;
    }
};

Way::Ribbon ShapeOf(const Way& way, uint32_t count, float start, double now, const Way::Straight& straight = {}) {
    return way.Shape(count, std::nullopt, static_cast<float>(now - start), DURATION, 0.2f, 0, COLORS, Color::WHITE,
                     straight);
}

void ExpectSame(const Way::Ribbon& worked, const Way::Ribbon& left) {
    ASSERT_EQ(worked.Count, left.Count);
    for (size_t i = 0; i < left.Count; ++i) {
        EXPECT_NEAR(Distance(worked.Points[i].Position, left.Points[i].Position), 0, 1e-4f) << "point " << i;
        EXPECT_NEAR(worked.Points[i].Width, left.Points[i].Width, 1e-5f) << "point " << i;
        EXPECT_NEAR(worked.Points[i].Tint.a, left.Points[i].Tint.a, 1e-5f) << "point " << i;
    }
}

// A trail that goes straight from a mark on can work out its later marks instead of leaving them, and leave them
// afterwards, when its way changes: either draws the trail that leaving each in its time draws.
TEST(TrailWayTest, MarksWorkedOutOnAStraightWayAreThoseThatWouldHaveBeenLeft) {
    const Bent way;
    const double start = 1000;
    // From before the bend, the marks of the way up are in the ring; after it, all that is drawn was worked out.
    for (const int straight : {0, 1, 3, 8, 9, 12, 30}) {
        SCOPED_TRACE(testing::Message() << straight << " marks worked out");
        Way left, worked;
        float leftStart = 0, workedStart = 0;
        uint32_t leftCount = 0, workedCount = 0;
        // Left up to the bend, the last of them at the bend itself.
        const int beforeBend = Math::TruncateToInt(way.Bend / INTERVAL + 0.5f);
        for (int mark = 0; mark <= beforeBend; ++mark) {
            const double time = start + mark * static_cast<double>(INTERVAL);
            left.Leave(leftStart, leftCount, way.At(time - start), time);
            worked.Leave(workedStart, workedCount, way.At(time - start), time);
        }
        for (int mark = 1; mark <= straight; ++mark) {
            const double time = start + (beforeBend + mark) * static_cast<double>(INTERVAL);
            left.Leave(leftStart, leftCount, way.At(time - start), time);
        }
        const Way::Straight marks{static_cast<size_t>(straight), INTERVAL, way.Speed * INTERVAL};
        // A little after the last mark, as a frame would draw it.
        const double now = start + (beforeBend + straight + 0.4) * static_cast<double>(INTERVAL);
        const Way::Ribbon expected = ShapeOf(left, leftCount, leftStart, now);
        ASSERT_GE(expected.Count, 2u);
        ExpectSame(ShapeOf(worked, workedCount, workedStart, now, marks), expected);

        worked.LeaveStraight(workedStart, workedCount, marks);
        ExpectSame(ShapeOf(worked, workedCount, workedStart, now), expected);
        EXPECT_NEAR(Distance(worked.LastMark(workedCount).Position, left.LastMark(leftCount).Position), 0, 1e-4f);
    }
}

}  // namespace
}  // namespace Engine
