#include "Engine/Input/Input.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Scene/Scene.h"
#include "Entities/GameTest.h"
#include "Entities/Level/Feedback/TapParticleController.h"
#include "Korrin/Core/Reboot.h"
#include "Korrin/View/Windows/WindowManager.h"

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

// A finger that is still down a moment after it touched, and has moved more than half an inch by then, drags.
TEST_F(TapParticleTest, ASparkleMarksATapWhereTheFingerIsAndNotADrag) {
    Boot();
    TapParticleController& taps = *Scene::FindComponents<TapParticleController>().at(0);
    const auto sparkles = [&] {
        std::vector<Vector3> shown;
        for (const Ref<SceneObject>& child : taps.Owner().Children())
            if (child->ActiveSelf()) shown.push_back(child->Position());
        return shown;
    };
    const auto onTopLayer = [](Vector2 point) {
        return AGame::Service<WindowManager>()->TransformScreenPositionToTopUI(Vector3(point, 0));
    };
    const Vector2 start{40, 540};
    const float inch = Screen::Dpi();
    struct Case {
        const char* What;
        Vector2 MovedTo;
        double LiftAfter;
        std::optional<Vector2> Shown;
    };
    const Case cases[] = {
        {"a quick tap, at its first point", start + Vector2(0, -0.4f * inch), 0.05, start},
        {"a finger held still", start, 0.3, start},
        {"a finger moved less than half an inch, where it is", start + Vector2(0, -0.4f * inch), 0.3,
         start + Vector2(0, -0.4f * inch)},
        {"a drag", start + Vector2(0, -0.6f * inch), 0.3, std::nullopt},
    };
    for (const Case& tap : cases) {
        SCOPED_TRACE(tap.What);
        Input::Driver::Press(0, start);
        Play().RunFrames(1);
        Input::Driver::Move(0, tap.MovedTo);
        Play().Wait(tap.LiftAfter);
        Input::Driver::Release(0, tap.MovedTo);
        Play().Wait(0.3);
        const std::vector<Vector3> shown = sparkles();
        if (tap.Shown) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_NEAR(Distance(shown[0], onTopLayer(*tap.Shown)), 0, 0.01f);
        } else {
            EXPECT_TRUE(shown.empty());
        }
        Play().Wait(2);
        EXPECT_TRUE(sparkles().empty()) << "a sparkle lasts two seconds";
    }

    // Switched off, the check stops at once; switched on, it runs once.
    taps.SetTapParticleEnabled(false);
    Play().Tap(Vector2{40, 420});
    Play().Wait(0.3);
    EXPECT_TRUE(sparkles().empty());
    taps.SetTapParticleEnabled(true);
    taps.SetTapParticleEnabled(false);
    taps.SetTapParticleEnabled(true);
    Play().Tap(Vector2{40, 420});
    Play().Wait(0.3);
    EXPECT_EQ(sparkles().size(), 1u);
}

}  // namespace
}  // namespace Entities
