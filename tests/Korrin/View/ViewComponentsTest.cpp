#include "Engine/Rendering/Screen.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/View/Components/ComponentViews.h"
#include "Korrin/View/Components/SingleButtonViewBehaviour.h"
#include "Korrin/View/Components/ViewIdentifier.h"
#include "Korrin/View/Responsive/ScreenResolutionManager.h"

namespace Korrin {
namespace {

using ViewComponentsTest = KorrinTest;

TEST_F(ViewComponentsTest, EverythingFollowsItsParentView) {
    AddContent("Id", "!ViewIdentifier {}");
    SceneObject& root = Spawn(R"(
components: [!ParentViewBehaviour {}, !ViewStateNotifier {Identifier: Id}]
children:
  - {name: Eye, components: [!Camera {}, !ViewCameraBehaviour {}]}
  - {name: Free, components: [!Animator {}, !ViewAnimatorBehaviour {IgnoreViewVisibility: true}]}
  - {name: Group, components: [!CanvasGroup {}, !ViewCanvasGroupBehaviour {Interactable: false}]}
  - {name: Canvas, components: [!ViewCanvasBehaviour {}]}
  - {name: Object, components: [!ViewObjectDeactivateBehaviour {}]}
  - {name: Button, components: [!Button {}, !SingleButtonViewBehaviour {}]}
)");
    auto& parent = *root.GetComponent<ParentViewBehaviour>();
    int clicks = 0;
    root.GetComponentInChildren<SingleButtonViewBehaviour>()->ClickEvent.Add({Self(), [&] { ++clicks; }});
    int shows = 0;
    for (const bool shown : {false, true, false, true}) {
        shown ? parent.OnShowView(nullptr) : parent.OnHideView(nullptr);
        shows += shown;
        root.GetComponentInChildren<Button>()->Press();
        EXPECT_EQ(clicks, shows);
        EXPECT_EQ(root.GetComponentInChildren<Camera>()->Enabled(), shown);
        EXPECT_TRUE(root.GetComponentInChildren<Animator>()->Enabled());
        EXPECT_EQ(root.Find("Group")->GetComponent<CanvasGroup>()->Alpha(), shown);
        EXPECT_FALSE(root.Find("Group")->GetComponent<CanvasGroup>()->Interactable());
        EXPECT_EQ(root.Find("Canvas")->GetComponent<CanvasGroup>()->BlocksRaycasts(), shown);
        EXPECT_EQ(root.Find("Object")->ActiveSelf(), shown);
        EXPECT_EQ(Assets::Load<ViewIdentifier>("Id")->IsFirstTimeVisible(), shown && shows == 1);
    }
    // The notifier's field is authored under its own name too.
    EXPECT_EQ(
        Spawn("components: [!ViewStateNotifier {identifier: Id}]").GetComponent<ViewStateNotifier>()->Identifier(),
        Assets::Load<ViewIdentifier>("Id"));
}

TEST_F(ViewComponentsTest, AResponsiveViewThatComesLateGetsTheSizeAtOnce) {
    AddService<ScreenResolutionManager>();
    RunFrames();
    RectTransform& rect = RectTransform::Of(Spawn(R"(
components:
  - !RectTransform {}
  - !ResponsiveRectTransform {ThresholdAspectRatio: 0.6, PortraitPreset: {SizeDelta: [1, 1]}, WidescreenPreset: {SizeDelta: [2, 2]}}
)"));
    EXPECT_EQ(rect.SizeDelta().x, 1);
    for (const auto& [width, size] : {std::pair{700, 2}, {600, 1}}) {
        Screen::Driver::SetWindowSize({width, 1000});
        RunFrames();
        EXPECT_EQ(rect.SizeDelta().x, size);
    }
}

TEST_F(ViewComponentsTest, TheSafeAreaMovesOnlyTheChosenSides) {
    SceneObject& canvas =
        Spawn("components: [!Canvas {}]\nchildren: [{name: A, components: [!SafeAreaController {Bottom: false}]}]");
    Screen::Driver::SetSafeInsets(0, 48, 0, 96);
    RunFrames();
    EXPECT_EQ(RectTransform::Of(canvas.Child(0)).AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(RectTransform::Of(canvas.Child(0)).AnchorMax(), Vector2(1, 0.9f));
}

}  // namespace
}  // namespace Korrin
