#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/CameraShake.h"
#include "Engine/Rendering/Screen.h"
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
        EXPECT_NEAR(translator.ViewportToWorld({1, 0, 1}).x, 2.5, 1e-4);
        EXPECT_NEAR(translator.ViewportToWorld({1, 0, 1}).y, 3, 1e-4);
    }
    object.GetComponent<OrthographicCameraKeepWidth>()->SetMode(OffsetMode::LockTop);
    EXPECT_NEAR(translator.WorldToScreen({0, 3, 1}).y, 2340, 0.1);
}

TEST_F(CameraHelpersTest, ACanvasTranslatorLandsOnItsCanvas) {
    SceneObject& object = Spawn(R"(
children:
  - {name: Eye, position: [0, 0, -4], components: [!Camera {}]}
  - {name: Sign, position: [0, 0, 6], components: [!Canvas {Mode: World, Camera: "#Eye"}, !CanvasPositionTranslator {}]}
  - {name: Overlay, components: [!Canvas {}, !CanvasPositionTranslator {}]})");
    const auto translators = object.GetComponentsInChildren<CanvasPositionTranslator>();
    EXPECT_NEAR(translators[0]->ScreenToWorld({10, 10, 1}).z, 6, 1e-4);
    EXPECT_NEAR(translators[0]->ScreenToWorld({10, 10, 1}, false).z, -3, 1e-4);
    EXPECT_EQ(translators[1]->WorldToScreen({1, 2, 3}), Vectors::ZERO);
}

TEST_F(CameraHelpersTest, OnlyAnEnabledTriggerShakes) {
    SceneObject& object = Spawn("components: [!Camera {}, !CameraShake {}, !CameraShakeEventTrigger {}]");
    for (const bool enabled : {false, true}) {
        object.GetComponent<CameraShakeEventTrigger>()->SetEnabled(enabled);
        AGame::GlobalEventAggregator().Trigger<CameraShakeEvent>();
        EXPECT_EQ(object.GetComponent<CameraShake>()->IsShaking(), enabled);
    }
}

}  // namespace
}  // namespace Korrin
