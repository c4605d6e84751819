/*
 * Each test spawns objects from authored text, pushes one outside influence at them and reads the
 * engine components that result. In the first tests that influence is a show or hide call on a
 * parent view, which passes it down to behaviours on its child objects. The later ones change the
 * window's size or safe insets and run frames, because the resolution service reports a new shape
 * as frames pass. Where that service takes part, it is added before the objects that depend on it.
 */
#include "Engine/Rendering/Screen.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/StateControls/WidescreenToggleState.h"
#include "Korrin/View/Components/ComponentViews.h"
#include "Korrin/View/Components/ScreenRootParentViewBehaviour.h"
#include "Korrin/View/Components/SingleButtonViewBehaviour.h"
#include "Korrin/View/Components/ViewIdentifier.h"
#include "Korrin/View/Responsive/ScreenResolutionManager.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using ViewComponentsTest = KorrinTest;

// The first call hides a parent that was never shown, so the children must obey a hide from their
// starting state too. The button is pressed in both states but counts only while shown, which
// makes the clicks run 0, 1, 1, 2 over the four rounds, level with the number of shows.
TEST_F(ViewComponentsTest, EverythingFollowsItsParentView) {
    // The identifier has to exist as content before the spawn, because the notifier refers to it
    // by name.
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
        // IgnoreViewVisibility keeps this animator running in the hidden rounds as well.
        EXPECT_TRUE(root.GetComponentInChildren<Animator>()->Enabled());
        // The flag is compared as a number: alpha is 1 when shown and 0 when hidden. Interactable
        // is authored as false and must stay so even when the group is shown.
        EXPECT_EQ(root.Find("Group")->GetComponent<CanvasGroup>()->Alpha(), shown);
        EXPECT_FALSE(root.Find("Group")->GetComponent<CanvasGroup>()->Interactable());
        // No CanvasGroup is authored on this object, so the test relies on one arriving with the
        // behaviour.
        EXPECT_EQ(root.Find("Canvas")->GetComponent<CanvasGroup>()->BlocksRaycasts(), shown);
        // Hiding switches off the very object the behaviour sits on. It must still hear the next
        // show, or it would never come back.
        EXPECT_EQ(root.Find("Object")->ActiveSelf(), shown);
        // True in the second round alone: by the fourth the view has been shown before, and while
        // hidden it is false even if no show has happened yet.
        EXPECT_EQ(Assets::Load<ViewIdentifier>("Id")->IsFirstTimeVisible(), shown && shows == 1);
    }
    // The notifier's field is authored under its own name too.
    EXPECT_EQ(
        Spawn("components: [!ViewStateNotifier {identifier: Id}]").GetComponent<ViewStateNotifier>()->Identifier(),
        Assets::Load<ViewIdentifier>("Id"));
}

// The component follows the parent's requests even while its own view stays hidden; it is looked up once only.
TEST_F(ViewComponentsTest, AComponentFollowsItsParentAndIsLookedUpOnce) {
    SceneObject& root = Spawn(R"(
components: [!ParentViewBehaviour {}]
children:
  - {name: Asleep, components: [!Camera {}, !ViewCameraBehaviour {}]}
  - {name: Bare, components: [!ViewCameraBehaviour {}]}
)");
    auto& parent = *root.GetComponent<ParentViewBehaviour>();
    // An inactive object keeps its view invisible, yet its camera must still switch with the
    // parent's requests.
    root.Find("Asleep")->SetActive(false);
    SceneObject& bare = *root.Find("Bare");
    // The camera comes after the behaviour has already looked for one and found nothing. It starts
    // disabled, so a second lookup would give itself away by enabling it in the first round.
    bare.AddComponent<Camera>().SetEnabled(false);
    for (const bool shown : {true, false, true}) {
        shown ? parent.OnShowView(nullptr) : parent.OnHideView(nullptr);
        SceneObject& asleep = *root.Find("Asleep");
        EXPECT_EQ(asleep.GetComponent<Camera>()->Enabled(), shown);
        EXPECT_FALSE(asleep.GetComponent<ViewCameraBehaviour>()->IsVisible());
        EXPECT_FALSE(bare.GetComponent<ViewCameraBehaviour>()->HasAttachedComponent());
        EXPECT_FALSE(bare.GetComponent<Camera>()->Enabled());
    }
}

// ElementsAre also pins the number of messages: a second error from the same failed search would
// fail the test.
TEST_F(ViewComponentsTest, AScreenRootWithoutAMasterViewStaysUnlinked) {
    Spawn("components: [!ScreenRootParentViewBehaviour {}]");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("[ScreenRootParentViewBehaviour] Could not find MasterView.")));
}

TEST_F(ViewComponentsTest, AResponsiveViewThatComesLateGetsTheSizeAtOnce) {
    AddService<ScreenResolutionManager>();
    // The service gets its frame before the view exists. No frame runs between the spawn and the
    // first check, so the size cannot have come from a later change.
    RunFrames();
    RectTransform& rect = RectTransform::Of(Spawn(R"(
components:
  - !RectTransform {}
  - !ResponsiveRectTransform {ThresholdAspectRatio: 0.6, PortraitPreset: {SizeDelta: [1, 1]}, WidescreenPreset: {SizeDelta: [2, 2]}}
)"));
    EXPECT_EQ(rect.SizeDelta().x, 1);
    // The shape is width divided by height. 700 / 1000 = 0.7 lies above the threshold of 0.6 and
    // gives the wide preset, while 600 / 1000 = 0.6 equals it and still counts as portrait.
    for (const auto& [width, size] : {std::pair{700, 2}, {600, 1}}) {
        Screen::Driver::SetWindowSize({width, 1000});
        RunFrames();
        EXPECT_EQ(rect.SizeDelta().x, size);
    }
}

// Its records take the wide layout as their on state, first when it wakes and then on every change of shape.
TEST_F(ViewComponentsTest, AWidescreenToggleGivesItsRecordsTheScreensShape) {
    AddService<ScreenResolutionManager>();
    // 600 / 1000 = 0.6 is below the threshold of 0.65, so the toggle wakes in its off state.
    Screen::Driver::SetWindowSize({600, 1000});
    RunFrames();
    SceneObject& root = Spawn(R"(
components:
  - !WidescreenToggleState
    ThresholdAspectRatio: 0.65
    ObjectToggleStatePreset:
      - Target: "#Panel"
        OnStateValuePresets: [!RectTransformSizeDeltaWidthPreset 300]
        OffStateValuePresets: [!RectTransformSizeDeltaWidthPreset 100]
children: [{name: Panel, components: [!RectTransform {Size: [50, 50]}]}])");
    RectTransform& panel = RectTransform::Of(root.Child(0));
    // The panel is authored 50 wide, so 100 shows that the off preset was applied on waking,
    // without waiting for a change of shape.
    EXPECT_EQ(panel.SizeDelta().x, 100);
    // At 0.7 the on preset widens the panel to 300, and going back to 0.6 must restore 100, so the
    // toggle works in both directions.
    for (const auto& [width, size] : {std::pair{700, 300}, {600, 100}}) {
        Screen::Driver::SetWindowSize({width, 1000});
        RunFrames();
        EXPECT_EQ(panel.SizeDelta().x, size) << width;
    }
}

TEST_F(ViewComponentsTest, TheSafeAreaMovesOnlyTheChosenSides) {
    SceneObject& canvas =
        Spawn("components: [!Canvas {}]\nchildren: [{name: A, components: [!SafeAreaController {Bottom: false}]}]");
    // The two insets that are not zero are the vertical ones. With Bottom switched off the lower
    // anchor stays at 0, while the upper one comes down by a tenth, from 1 to 0.9. The horizontal
    // anchors keep their full span because their insets are zero.
    Screen::Driver::SetSafeInsets(0, 48, 0, 96);
    RunFrames();
    EXPECT_EQ(RectTransform::Of(canvas.Child(0)).AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(RectTransform::Of(canvas.Child(0)).AnchorMax(), Vector2(1, 0.9f));
}

}  // namespace
}  // namespace Korrin
