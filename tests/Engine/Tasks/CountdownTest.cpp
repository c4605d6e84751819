/*
 * Checks that a countdown keeps its pace when restarted late. One test repeats a wait in a
 * coroutine and compares the frames of its ticks; the other runs game time past the end and reads
 * what remains after each restart.
 */
#include "Engine/Tasks/Countdown.h"
#include "Engine/Time/Time.h"
#include "Support/EngineTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using CountdownTest = EngineTest;

struct Ticker : Object {
    Task<> TickEvery(double seconds) {
        Countdown next(seconds);
        for (int tick = 0; tick < 5; ++tick) {
            co_await next.UntilDone();
            Frames.push_back(Time::FrameCount());
            // Goes on from when the last period was due and not from this frame, so the fractions
            // of a frame do not add up.
            next.Restart(seconds);
        }
    }

    std::vector<int64_t> Frames;
};

// 0.21 s is twelve and three fifths of a frame: counted from the frame, every tick would come at the thirteenth.
TEST_F(CountdownTest, AWaitThatRepeatsKeepsItsPaceAcrossFrames) {
    const auto ticker = New<Ticker>();
    const int64_t start = Time::FrameCount();
    ticker->TickEvery(0.21);
    RunSeconds(1.2);
    for (int64_t& frame : ticker->Frames) frame -= start;
    // The ticks are due at 12.6, 25.2, 37.8, 50.4 and 63 frames, and each comes at the first whole
    // frame from there.
    EXPECT_THAT(ticker->Frames, ElementsAre(13, 26, 38, 51, 63));
}

TEST_F(CountdownTest, ItMakesUpForOnePeriodAtMostAndHoldsAtZero) {
    Countdown cooldown(0.5);
    RunSeconds(0.5);
    EXPECT_TRUE(cooldown.IsDone());
    EXPECT_NEAR(cooldown.Remaining(), 0, 1e-6);

    RunSeconds(3);  // Nobody noticed for a while.
    // Three seconds late, but at most one period of 0.5 is taken off, which leaves nothing to wait
    // for.
    cooldown.Restart(0.5);
    EXPECT_TRUE(cooldown.IsDone()) << "one period made up";
    cooldown.Restart(0.5);
    EXPECT_NEAR(cooldown.Remaining(), 0.5, 1e-6) << "and no more";

    RunSeconds(1);
    // The countdown is half a second overdue here. Holding drops that, so the restart below begins
    // a full period instead of one already used up.
    cooldown.Hold();
    EXPECT_EQ(cooldown.Remaining(), 0);
    cooldown.Restart(0.5);
    EXPECT_NEAR(cooldown.Remaining(), 0.5, 1e-6);

    Time::SetTimeScale(0);
    RunSeconds(1);
    EXPECT_NEAR(cooldown.Remaining(), 0.5, 1e-6) << "stopped game time stops it";
}

}  // namespace
}  // namespace Engine
