/*
 * Feeds touches in through Input::Driver, as a platform would, and checks what the game sees on
 * the frames after. Driver calls only queue up here; RunFrames makes them visible.
 */
#include "Engine/Input/Input.h"

#include "Support/EngineTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using InputTest = EngineTest;

TEST_F(InputTest, ATouchShorterThanAFrameIsSeenWhereItBeganAndWhereItEnded) {
    Input::Driver::Press(1, {10, 10});
    Input::Driver::Move(1, {20, 10});
    Input::Driver::Release(1, {30, 10});
    // All four events come before the first frame. The first finger shows as begun at 10, then as
    // ended at 30 with the whole way of 20 as its delta, and only then does the new press begin.
    Input::Driver::Press(1, {50, 50});

    std::vector<std::tuple<TouchPhase, float, float>> seen;
    for (int frame = 0; frame < 4; ++frame) {
        RunFrames();
        for (const Touch& touch : Input::Touches()) seen.emplace_back(touch.Phase, touch.Position.x, touch.Delta.x);
    }
    EXPECT_THAT(seen, ElementsAre(std::tuple(TouchPhase::Began, 10, 0), std::tuple(TouchPhase::Ended, 30, 20),
                                  std::tuple(TouchPhase::Began, 50, 0), std::tuple(TouchPhase::Stationary, 50, 0)));
}

TEST_F(InputTest, WithoutMultiTouchASecondFingerIsIgnoredUntilItIsLifted) {
    Input::SetMultiTouchEnabled(false);
    Input::Driver::Press(1, {10, 10});
    Input::Driver::Press(2, {90, 90});
    RunFrames(2);
    EXPECT_EQ(Input::Touches().size(), 1);

    Input::Driver::Release(1, {10, 10});
    // Lifting the first finger does not promote the second, which stays ignored although it is
    // still down and moving.
    Input::Driver::Move(2, {80, 80});
    RunFrames(2);
    EXPECT_FALSE(Input::IsPointerDown());

    Input::SetMultiTouchEnabled(true);
    Input::Driver::Press(1, {10, 10});
    // Finger 2 was never lifted, so a new id is used.
    Input::Driver::Press(3, {90, 90});
    RunFrames(2);
    EXPECT_EQ(Input::Touches().size(), 2);
}

}  // namespace
}  // namespace Engine
