#include "Entities/Level/Projectiles/ShotPasses.h"

#include <gtest/gtest.h>

namespace Entities {
namespace {

using namespace ShotPasses;

// Each field of a pass comes back as it went in, at the edges of its bits and as the table's count wraps: the pass
// holds in the steps after the one that made it, as many as it was given and no more, and its row is brought up to date
// without touching the rest.
TEST(ShotPassesTest, APassKeepsItsStepsAndSpanApart) {
    struct Case {
        uint32_t Steps;
        uint32_t Length;
        TakenCells::Span Span;
    };
    const Case cases[] = {
        {0, 1, {0, 0, 1, 1}},
        {63, MOST_PASSED, {255, 255, 4, 4}},
        {1000, 16, {17, 200, 3, 2}},
        {0xFFFFFFF0u, 2, {1, 2, 2, 3}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "from step " << test.Steps << " for " << test.Length);
        const uint32_t pass = Pass(test.Steps, test.Length, test.Span);
        EXPECT_TRUE(IsPass(pass));
        EXPECT_FALSE(IsWait(pass));
        EXPECT_EQ(Corner(pass), test.Span.Corner());
        EXPECT_EQ(Width(pass), test.Span.Width);
        EXPECT_EQ(Deep(pass), test.Span.Depth > 2);
        for (uint32_t step = 1; step <= test.Length; ++step) EXPECT_TRUE(Lasts(pass, test.Steps + step)) << step;
        EXPECT_FALSE(Lasts(pass, test.Steps + test.Length + 1));
        EXPECT_FALSE(Lasts(pass, test.Steps + test.Length + MOST_PASSED)) << "run out, never taken for one to come";

        EXPECT_EQ(Behind(pass, test.Steps), 0u);
        EXPECT_EQ(Behind(pass, test.Steps + 5), 5u);
        const uint32_t brought = BroughtUp(pass, test.Steps + 5);
        EXPECT_EQ(Behind(brought, test.Steps + 5), 0u);
        EXPECT_EQ(Behind(brought, test.Steps + 7), 2u);
        EXPECT_EQ(brought & ~(STEP_BITS << 6), pass & ~(STEP_BITS << 6)) << "its steps and span stay";
    }
}

// A wait and a fade are neither a pass nor each other, nor is the word of a row with neither; a wait lasts as a pass
// does, and a fade runs out at its step alone, counted in its wider bits.
TEST(ShotPassesTest, WaitsAndFadesAreToldApartFromPassesAndFromEachOther) {
    for (const uint32_t steps : {0u, 40u, 0xFFFFFFFEu}) {
        SCOPED_TRACE(steps);
        const uint32_t wait = Wait(steps + 4);
        EXPECT_FALSE(IsPass(wait));
        EXPECT_TRUE(IsWait(wait));
        EXPECT_FALSE(IsFade(wait));
        EXPECT_TRUE(Lasts(wait, steps + 1));
        EXPECT_TRUE(Lasts(wait, steps + 4));
        EXPECT_FALSE(Lasts(wait, steps + 5));

        const uint32_t fade = Fade(steps + 100);
        EXPECT_FALSE(IsPass(fade));
        EXPECT_FALSE(IsWait(fade));
        EXPECT_TRUE(IsFade(fade));
        EXPECT_FALSE(RunsOutAt(fade, steps + 99));
        EXPECT_TRUE(RunsOutAt(fade, steps + 100));
        EXPECT_FALSE(RunsOutAt(fade, steps + 100 + 64)) << "not counted in a pass's six bits";
    }
    EXPECT_TRUE(RunsOutAt(Fade(FADE_BITS + 3), 2)) << "the count wraps in the fade's own bits";
    EXPECT_FALSE(IsPass(0) || IsWait(0) || IsFade(0));
}

}  // namespace
}  // namespace Entities
