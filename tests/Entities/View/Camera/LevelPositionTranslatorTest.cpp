#include "Engine/Rendering/Camera.h"
#include "Entities/View/Camera/LevelPositionTranslator.h"
#include "Korrin/KorrinTest.h"

namespace Entities {
namespace {

using LevelPositionTranslatorTest = KorrinTest;

// Two level screens are open while one replaces the other: the newer translator serves, and the older one, going
// away, leaves it registered. Without an authored camera a translator uses the one on its object.
TEST_F(LevelPositionTranslatorTest, TheNewerLevelServesAndTheOlderLeavesItInPlace) {
    const std::string level = "components: [!Camera {Orthographic: true}, !LevelPositionTranslator {}]";
    SceneObject& older = Spawn(level);
    EXPECT_EQ(AGame::TryGetService<LevelPositionTranslator>().Get(), older.GetComponent<LevelPositionTranslator>());

    SceneObject& newer = Spawn(level);
    newer.SetPosition({3, 0, 0});
    const auto translator = AGame::TryGetService<LevelPositionTranslator>();
    ASSERT_EQ(translator.Get(), newer.GetComponent<LevelPositionTranslator>());
    EXPECT_FALSE(translator->CameraNotAssigned());
    const Vector3 point{1, 2, 5};
    EXPECT_EQ(translator->WorldToScreen(point), newer.GetComponent<Camera>()->WorldToScreenPoint(point));
    EXPECT_NE(translator->WorldToScreen(point), older.GetComponent<Camera>()->WorldToScreenPoint(point));

    older.Destroy();
    RunFrames(1);
    EXPECT_EQ(AGame::TryGetService<LevelPositionTranslator>().Get(), newer.GetComponent<LevelPositionTranslator>());
    newer.Destroy();
    RunFrames(1);
    EXPECT_FALSE(AGame::TryGetService<LevelPositionTranslator>());
}

}  // namespace
}  // namespace Entities
