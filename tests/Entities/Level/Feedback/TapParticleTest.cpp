#include "Entities/GameTest.h"
#include "Korrin/Core/Reboot.h"

namespace Entities {
namespace {

class TapParticleTest : public GameTest {};

// A tap that starts a reboot is still being looked at, to tell it from a drag, while the game's windows go: on a slow
// phone the look ends in any frame of the reboot.
TEST_F(TapParticleTest, ATapOutlivesTheWindowsOfAReboot) {
    Boot();
    for (const double frameSeconds : {0.02, 0.04, 0.06, 0.08, 0.12, 0.2}) {
        SCOPED_TRACE(frameSeconds);
        Play().Tap(Vector2{270, 480});
        const Task<> reboot = Korrin::GameRebootUtility::RebootAsync();
        for (int frame = 0; frame < 600 && !reboot.IsDone(); ++frame) Play().RunFrames(1, frameSeconds);
        ASSERT_TRUE(reboot.IsDone());
        WaitForMenu();
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace Entities
