#include "Engine/Rendering/Camera.h"
#include "Engine/UI/CanvasGroup.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/View/Cameras/GlobalCamera.h"
#include "Korrin/View/Overlays/AModularDisplay.h"
#include "Korrin/View/Overlays/ATweenLoadingOverlay.h"
#include "Korrin/View/Overlays/LoadingOverlayController.h"

namespace Korrin {

class TestLoadingOverlay final : public ATweenLoadingOverlay<TestLoadingOverlay> {
    REFLECTED(TestLoadingOverlay);
};

REFLECT(TestLoadingOverlay, ATweenLoadingOverlay<>) {}

namespace {

using OverlaysAndCamerasTest = KorrinTest;

TEST_F(OverlaysAndCamerasTest, TheLoadingOverlayCountsRequestsAndSurvivesAShowDuringItsFadeOut) {
    SceneObject& root = Spawn(R"(
components: [!LoadingOverlayController {LoadingOverlay: "#Cover", VisibleLoadingOverlayCanvasGroup: "#Cover", FadeInOutDuration: 0.5}]
children: [{name: Cover, components: [!CanvasGroup {}]}])");
    auto& overlay = *root.GetComponent<LoadingOverlayController>();
    overlay.ShowLoadingOverlay();
    overlay.HideLoadingOverlay();
    RunSeconds(0.2);
    overlay.ShowLoadingOverlay();
    overlay.ShowLoadingOverlay();
    overlay.HideLoadingOverlay();
    RunSeconds(1);
    EXPECT_TRUE(root.Child(0).ActiveSelf());
    overlay.HideLoadingOverlay();
    RunSeconds(1);
    EXPECT_FALSE(root.Child(0).ActiveSelf());
}

TEST_F(OverlaysAndCamerasTest, TheVisibleLoadingOverlayBlocksInputFromItsFadeInToItsFadeOut) {
    SceneObject& root = Spawn(R"(
components: [!LoadingOverlayController {LoadingOverlay: "#Cover", VisibleLoadingOverlayCanvasGroup: "#Cover", FadeInOutDuration: 0.5}]
children: [{name: Cover, components: [!CanvasGroup {Interactable: false, BlocksRaycasts: false}]}])");
    auto& overlay = *root.GetComponent<LoadingOverlayController>();
    const CanvasGroup& cover = *root.Child(0).GetComponent<CanvasGroup>();
    overlay.ShowLoadingOverlay();
    RunSeconds(0.1);
    EXPECT_TRUE(cover.BlocksRaycasts() && cover.Interactable());
    overlay.HideLoadingOverlay();
    RunSeconds(0.1);
    EXPECT_FALSE(cover.BlocksRaycasts() || cover.Interactable());
    EXPECT_TRUE(root.Child(0).ActiveSelf());
}

TEST_F(OverlaysAndCamerasTest, AWaitForAFadeEndsWhenTheFadeIsReplaced) {
    auto& overlay =
        AddService<TestLoadingOverlay>("{ShowAnimation: [!TweenScale {To: 1}], HideAnimation: [!TweenScale {To: 0}]}");
    EXPECT_EQ(overlay.Owner().LocalScale().x, 0);
    const Task<> showing = overlay.SetStateAsync(true);
    const Task<> wait = overlay.WaitForEndOfFade();
    RunSeconds(0.5);
    EXPECT_FALSE(wait.IsDone());
    overlay.SetState(false);
    EXPECT_TRUE(showing.Succeeded() && wait.Succeeded() && overlay.IsVisible());
    EXPECT_NEAR(overlay.Owner().LocalScale().x, 0.5, 0.05);
    overlay.SetState(false, true);
    EXPECT_FALSE(overlay.IsVisible());
}

using Number = std::optional<int>;

class NumberElement final : public AModularDisplayElement<Number> {
public:
    std::vector<int> Seen;

private:
    void OnLinkedDataChanged(const Number& data) override { Seen.push_back(data.value_or(0)); }
    void OnDataWillUnlink(const Number& data) override { Seen.push_back(-data.value_or(0)); }
};

TEST_F(OverlaysAndCamerasTest, AnElementFollowsItsDisplayWhileShown) {
    SceneObject& root = SceneObject::Create("Display");
    auto& display = root.AddComponent<AModularDisplay<Number>>();
    auto& element = root.AddComponent<NumberElement>();
    element.SetParentModularDisplayField(&display);
    display.LinkData(1);
    element.OnShowView(nullptr);
    display.LinkData(1);
    display.SetLinkedData(2);
    element.OnHideView(nullptr);
    display.LinkData(3);
    EXPECT_EQ(element.Seen, (std::vector{1, -1, 2, -2}));
}

TEST_F(OverlaysAndCamerasTest, AnOverlayCameraFollowsTheOverride) {
    auto& base = *Spawn("components: [!Camera {}, !GlobalCamera {DefaultBaseCamera: '#'}]").GetComponent<Camera>();
    auto& overlay =
        *Spawn("components: [!Camera {IsOverlay: true}, !GlobalCameraRegisterOverlay {DeactivateOnNoOverride: true}]")
             .GetComponent<Camera>();
    RunFrames();
    EXPECT_FALSE(overlay.Enabled());

    const std::string level = "components: [!Camera {}, !GlobalCameraOverride {TargetCamera: '#'}]";
    auto& first = *Spawn(level).GetComponent<Camera>();
    auto& second = *Spawn(level).GetComponent<Camera>();
    first.Owner().SetActive(false);
    EXPECT_EQ(GlobalCamera::Current(), &second);
    EXPECT_EQ(GlobalCamera::AsCamera(AGame::Service<GlobalCamera>().Get()), &second);
    EXPECT_EQ(GlobalCamera::AsCamera(nullptr), nullptr);
    EXPECT_TRUE(overlay.Enabled() && !base.Enabled() && first.Stack.empty());
    EXPECT_EQ(second.Stack.size(), 1u);

    second.Owner().SetActive(false);
    EXPECT_TRUE(!overlay.Enabled() && base.Enabled() && second.Stack.empty());

    SceneObject& canvas = Spawn("components: [!Canvas {}, !GlobalCameraLinkToCanvas {}]");
    RunFrames();
    overlay.Owner().DestroyImmediately();
    canvas.DestroyImmediately();
    EXPECT_TRUE(AGame::Service<GlobalCamera>()->OnOverrideBaseCameraChanged.IsEmpty()) << "the followers let go";
}

}  // namespace
}  // namespace Korrin
