/*
 * Checks the camera components by their effect on the view: where its edges lie in the world, its
 * size and position, and whether a shake is under way. Each test spawns its own objects, changes
 * the window or a component and reads the result. After a change of window size two frames run
 * first, so that the component that keeps the width can follow.
 */
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/CameraShake.h"
#include "Engine/Rendering/Screen.h"
#include "Korrin/CameraUtils/CameraCutout.h"
#include "Korrin/CameraUtils/CameraShakeEventTrigger.h"
#include "Korrin/CameraUtils/OrthographicCameraKeepWidth.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Utils/PositionTranslator/PositionTranslators.h"

namespace Korrin {
namespace {

using CameraHelpersTest = KorrinTest;

TEST_F(CameraHelpersTest, TheWidthAndOneEdgeOfTheViewStayPut) {
    SceneObject& object = Spawn(R"(
components:
  - !Camera {Orthographic: true}
  - !CameraPositionTranslator {}
  - !OrthographicCameraKeepWidth {AlwaysRefresh: true, LockYOffset: true, YOffset: 3})");
    const auto& translator = *object.GetComponent<CameraPositionTranslator>();
    for (const Vector2Int& size : {Vector2Int(540, 960), Vector2Int(1080, 2340)}) {
        Screen::Driver::SetWindowSize(size);
        RunFrames(2);
        // The right edge at 2.5 is half of a width of 5 at both window sizes, and the bottom edge
        // rests on the YOffset of 3.
        EXPECT_NEAR(translator.ViewportToWorld({1, 0, 1}).x, 2.5, 1e-4);
        EXPECT_NEAR(translator.ViewportToWorld({1, 0, 1}).y, 3, 1e-4);
    }
    // Now the world height 3 maps to the top of the window, 2340 pixels up. No frame runs before
    // the check, so SetMode has to move the camera itself.
    object.GetComponent<OrthographicCameraKeepWidth>()->SetMode(OffsetMode::LockTop);
    EXPECT_NEAR(translator.WorldToScreen({0, 3, 1}).y, 2340, 0.1);
}

// A screen counts as wide only above the threshold; a relative lock at 0 or 1 holds the bottom or the top edge.
TEST_F(CameraHelpersTest, AWideScreenWidensTheViewAndARelativeLockHoldsItsHeight) {
    SceneObject& object = Spawn(R"(
components:
  - !Camera {Orthographic: true}
  - !OrthographicCameraKeepWidth
    {AlwaysRefresh: true, WidescreenAspectRatioThreshold: 0.5625, WidescreenMultiplier: 1.5, LockYOffset: true,
     YOffset: 2})");
    auto& keeper = *object.GetComponent<OrthographicCameraKeepWidth>();
    const Camera& camera = *object.GetComponent<Camera>();
    Screen::Driver::SetWindowSize({540, 960});
    RunFrames(2);
    EXPECT_FALSE(keeper.IsScreenWidescreen()) << "at the threshold itself";
    // The size is half the view's height: 5 / 0.5625 * 0.5, about 4.44. On the wide screen the
    // aspect is 900 / 1200 = 0.75 and the width 5 * 1.5 = 7.5, so the size is 7.5 / 0.75 * 0.5 =
    // 5.
    EXPECT_FLOAT_EQ(camera.OrthographicSize, 5 / 0.5625f * 0.5f);
    Screen::Driver::SetWindowSize({900, 1200});
    RunFrames(2);
    EXPECT_TRUE(keeper.IsScreenWidescreen());
    EXPECT_FLOAT_EQ(keeper.OrthographicWidth(), 7.5f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize, 5);

    // The top edge comes last, and the check after the loop depends on it: with that edge at 2 and
    // a size of 5 the camera sits at -3.
    for (const auto& [held, mode] : {std::pair(0.0f, OffsetMode::LockBottom), std::pair(1.0f, OffsetMode::LockTop)}) {
        keeper.SetMode(mode);
        const float y = object.LocalPosition().y;
        keeper.SetMode(OffsetMode::LockRelative);
        keeper.SetCameraRelativeYLock(held);
        EXPECT_FLOAT_EQ(object.LocalPosition().y, y);
    }
    EXPECT_FLOAT_EQ(object.LocalPosition().y, 2 - 5);
}

// The snapshot view is 5 high and twice as wide; its upper three quarters go to the screen's upper three quarters,
// or to its lower ones.
TEST_F(CameraHelpersTest, ACutoutShowsItsPartOfTheSnapshotAndRestoresIt) {
    struct Case {
        bool orthographic;
        float viewportY;
        float up;
    };
    for (const Case& c : {Case{true, 0.25f, -3.75f}, Case{true, 0, 1.25f}, Case{false, 0, -3.75f}}) {
        SceneObject& object = Spawn(R"(
position: [1, 2, 3]
components: [!Camera {OrthographicSize: 5, FieldOfView: 47}])");
        Camera& camera = *object.GetComponent<Camera>();
        camera.Orthographic = c.orthographic;
        // The camera gets its values before the cutout is added, and these are the ones that the
        // restore must bring back.
        camera.SetAspect(2);
        CameraCutout& cutout = object.AddComponent<CameraCutout>();
        cutout.CameraCutoutRect = {0, 0.25f, 1, 0.75f};
        cutout.ViewportCutoutRect = {0, c.viewportY, 1, 0.75f};
        for (int i = 0; i < 2; ++i) cutout.Apply();  // Always from the snapshot.
        // 5 * 0.75 = 3.75, and the aspect grows to 2 / 0.75 = 2.6667. Had the second Apply started
        // from the result of the first, the size would be 3.75 * 0.75 = 2.8125.
        EXPECT_FLOAT_EQ(camera.OrthographicSize, 3.75f);
        EXPECT_NEAR(camera.Aspect(), 2.6667f, 1e-4);
        EXPECT_EQ(camera.FieldOfView, 47);
        EXPECT_NEAR(object.Position().y, 2 + c.up, 1e-5);
        EXPECT_NEAR(object.Position().x, 1, 1e-5);
        cutout.RestoreSettingsSnapshot();
        EXPECT_EQ(camera.OrthographicSize, 5);
        EXPECT_EQ(camera.Aspect(), 2) << "held where it was held";
        EXPECT_EQ(object.Position(), Vector3(1, 2, 3));
        EXPECT_EQ(camera.Viewport, Rect(0, 0, 1, 1));
    }
}

TEST_F(CameraHelpersTest, ACanvasTranslatorLandsOnItsCanvas) {
    SceneObject& object = Spawn(R"(
children:
  - {name: Eye, position: [0, 0, -4], components: [!Camera {}]}
  - {name: Sign, position: [0, 0, 6], components: [!Canvas {Mode: World, Camera: "#Eye"}, !CanvasPositionTranslator {}]}
  - {name: Overlay, components: [!Canvas {}, !CanvasPositionTranslator {}]})");
    const auto translators = object.GetComponentsInChildren<CanvasPositionTranslator>();
    // Sign lies at z = 6, and by default the point lands on that plane although the depth passed
    // is 1. With false the depth counts from the camera: -4 + 1 = -3.
    EXPECT_NEAR(translators[0]->ScreenToWorld({10, 10, 1}).z, 6, 1e-4);
    EXPECT_NEAR(translators[0]->ScreenToWorld({10, 10, 1}, false).z, -3, 1e-4);
    EXPECT_EQ(translators[1]->WorldToScreen({1, 2, 3}), Vectors::ZERO);
}

TEST_F(CameraHelpersTest, OnlyAnEnabledTriggerShakes) {
    SceneObject& object = Spawn("components: [!Camera {}, !CameraShake {}, !CameraShakeEventTrigger {}]");
    // The disabled pass goes first, because a shake started by the enabled one could still be
    // running when the other is checked.
    for (const bool enabled : {false, true}) {
        object.GetComponent<CameraShakeEventTrigger>()->SetEnabled(enabled);
        AGame::GlobalEventAggregator().Trigger<CameraShakeEvent>();
        EXPECT_EQ(object.GetComponent<Engine::CameraShake>()->IsShaking(), enabled);
    }
}

}  // namespace
}  // namespace Korrin
