/*
 * Runs the custom widgets in small scenes built from YAML: progress bars and fills, multi views,
 * radial layouts, the auto scroller and rich text. A test spawns its objects, drives a controller,
 * lets simulated time pass with RunSeconds or RunFrames, and then reads what the displays show.
 * The main fixture loads the sequencer first, because bars do not animate without it; a second
 * fixture at the end leaves it out to show just that. In the YAML, "#" refers to the object itself
 * and "#Name" to a named object.
 */
#include "Engine/Assets/Assets.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollView.h"
#include "Korrin/CustomUI/AutoScroller.h"
#include "Korrin/CustomUI/MultiViews/MultiViewMasterController.h"
#include "Korrin/CustomUI/Progress/ProgressBarDecorators.h"
#include "Korrin/CustomUI/Progress/ProgressBarViews.h"
#include "Korrin/CustomUI/Progress/ProgressBars.h"
#include "Korrin/CustomUI/Progress/ProgressFills.h"
#include "Korrin/CustomUI/RadialLayout.h"
#include "Korrin/Data/ColorGradient.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Localization/RichTextVariables.h"
#include "Korrin/Localization/RichTextViews.h"
#include "Korrin/SequenceActions/Sequencer.h"

using namespace Korrin;

namespace {

class WidgetsTest : public KorrinTest {
public:
    // The load is awaited in the constructor, so the sequencer is ready before a test body spawns
    // its first bar.
    WidgetsTest() { Await(New<SequencerInitializer>()->Load({})); }

    /// Below a parent view that is shown.
    SceneObject& SpawnView(const std::string& yaml) {
        // The parent view is shown before the child is spawned, so the child wakes below a view
        // that is already visible. Widgets that wait for their parent view can then start on the
        // next frames.
        SceneObject& root = Spawn("components: [!Canvas {}, !ParentViewBehaviour {}]");
        root.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
        return Spawn(yaml, &root);
    }
};

}  // namespace

TEST_F(WidgetsTest, AnAnimatedBarGlidesAndAJumpOrAReturnEndsTheGlide) {
    auto& bar =
        *Spawn("components: [!AnimatedProgressBarController {Progress: 0}]").GetComponent<AProgressBarController>();
    // The target lies past the top of the bar, and half a second later the bar is caught on its
    // way at about 0.75.
    bar.SetProgress(1.5f);
    RunSeconds(0.5);
    EXPECT_NEAR(bar.DisplayedProgress(), 0.75f, 0.05f);
    int changes = 0;
    // The listener is added after the glide has begun, so the count leaves out the glide's own
    // changes and holds just what the jump reports.
    bar.OnChangeEvent.Add({Self(), [&](AProgressBarController&) { ++changes; }});
    bar.JumpToProgress(0.2f);
    EXPECT_EQ(changes, 1) << "a jump is one change";
    // A glide that had survived the jump would carry the bar away from 0.2 during this second.
    RunSeconds(1);
    EXPECT_EQ(bar.DisplayedProgress(), 0.2f);
    // Both calls come without a frame between them. The second asks for the value already
    // displayed, yet it still has to end the glide to 0.9; if it were skipped as no change, the
    // bar would finish at 0.9.
    bar.SetProgress(0.9f);
    bar.SetProgress(0.2f);
    RunSeconds(2);
    EXPECT_EQ(bar.DisplayedProgress(), 0.2f);
}

TEST_F(WidgetsTest, ADeltaBarShowsAChangeAndThenClosesIt) {
    // The same steps run with and without the tween, since both ways of closing the delta have to
    // pass through the same fills at these times. The doubled braces in the YAML are fmt's escape
    // for single ones.
    for (const char* withoutTween : {"false", "true"}) {
        SceneObject& object = Spawn(fmt::format(R"(components: [!SpriteDeltaProgressBarView {{}},
            !DeltaProgressBarController {{ProgressBarView: "#", Progress: 0.8, DoNotUseTween: {}}}])",
                                                withoutTween));
        auto& bar = *object.GetComponent<DeltaProgressBarController>();
        const auto fills = [view = object.GetComponent<ABaseDeltaProgressBarView>()] {
            return std::pair(view->GetMainFill(), view->GetDeltaFill());
        };
        // On a loss the main fill drops to 0.5 at once and the delta fill stays at 0.8, so the
        // lost part is visible as the gap between them. By 1.45 seconds the delta fill has closed
        // down to 0.5.
        bar.SetProgress(0.5f);
        RunSeconds(0.15);
        EXPECT_EQ(fills(), std::pair(0.5f, 0.8f));
        RunSeconds(1.3);
        EXPECT_EQ(fills(), std::pair(0.5f, 0.5f));
        // A static progress moves the delta fill to 0.9 and leaves the main fill at 0.5. The gap
        // is still open two seconds later, unlike the gap left by SetProgress.
        bar.SetStaticProgress(0.9f);
        RunSeconds(2);
        EXPECT_EQ(fills(), std::pair(0.5f, 0.9f));
        bar.SetProgress(0.1f);
        RunSeconds(0.5);
        // A step of just 0.005 arrives half a second after the fall to 0.1. Whatever is left of
        // that fall has to end on the newer value, so both fills settle at 0.105 and not at 0.1.
        bar.SetProgress(0.105f);
        RunSeconds(2);
        EXPECT_EQ(fills(), std::pair(0.105f, 0.105f));
    }
}

// The delta that a bar hears is the change asked for, so a push past the top still animates the last stretch.
TEST_F(WidgetsTest, ABarClampsWhatItStoresButHearsTheChangeAskedFor) {
    SceneObject& object = Spawn(R"(components: [!SpriteDeltaProgressBarView {},
        !DeltaProgressBarController {ProgressBarView: "#", Progress: 0.995, DoNotUseTween: true}])");
    auto& bar = *object.GetComponent<DeltaProgressBarController>();
    // The change asked for is 1.5 - 0.995 = 0.505, while the stored value moves by only 0.005 to
    // reach 1. The bar goes by the larger number, so it waits and then animates.
    bar.SetProgress(1.5f);
    EXPECT_EQ(bar.Progress(), 1);
    RunSeconds(0.1);
    EXPECT_EQ(bar.DisplayedProgress(), 0.995f) << "a change of 0.005 would have been shown at once";
    RunSeconds(1.5);
    EXPECT_EQ(bar.DisplayedProgress(), 1);
}

TEST_F(WidgetsTest, APercentageIsWholeAndAGradientBlendsByTheSquareOfTheFill) {
    // 0.456 is 45.6 percent and prints as 46%, so the fraction is not simply cut off.
    EXPECT_EQ(ProgressBarPercentageDisplay::GetPercentageString(0.456f), "46%");
    EXPECT_EQ(ProgressBarPercentageDisplay::GetPercentageString(1), "100%");
    const auto& gradient =
        *Spawn("components: [!BasicProgressBarController {}, !ProgressBarGradientColorController {}]")
             .GetComponent<ProgressBarGradientColorController>();
    // The colour goes from red to green by the square of the fill: 0.5 squared is 0.25, which
    // leaves 0.75 red and 0.25 green. A fill of 2 is held at the green end instead of running past
    // it.
    const std::pair<float, Color> cases[] = {
        {0, Color::RED}, {0.5f, Color(0.75f, 0.25f, 0, 1)}, {1, Color::GREEN}, {2, Color::GREEN}};
    for (const auto& [fill, color] : cases) EXPECT_EQ(gradient.GetColor(fill), color) << fill;
}

TEST_F(WidgetsTest, ShowingAValueMovesOnlyWhatABarShows) {
    SceneObject& object = Spawn(R"(components: [!SpriteDeltaProgressBarView {},
        !DeltaProgressBarController {ProgressBarView: "#", Progress: 0.8}, !BasicProgressBarController {}])");
    auto& delta = *object.GetComponent<DeltaProgressBarController>();
    const auto& view = *object.GetComponent<ABaseDeltaProgressBarView>();
    // The static value becomes the target that the bar keeps while the displayed value is moved by
    // hand. Showing 0.6 then puts the main fill at 0.5 and the delta fill at 0.6, and Progress()
    // stays at 0.5.
    delta.SetStaticProgress(0.5f);
    EXPECT_EQ(delta.StaticProgress(), 0.5f);
    AProgressBarController& bar = delta;
    bar.SetDisplayedProgress(0.6f);
    EXPECT_EQ(std::pair(view.GetMainFill(), view.GetDeltaFill()), std::pair(0.5f, 0.6f)) << "the loss closes";
    EXPECT_EQ(bar.Progress(), 0.5f);

    // The object carries two bar controllers, so this one is fetched by its concrete type. It has
    // no second value to keep apart, which is why setting the displayed progress changes its
    // progress too.
    AProgressBarController& plain = *object.GetComponent<BasicProgressBarController>();
    plain.SetDisplayedProgress(0.3f);
    EXPECT_EQ(plain.Progress(), 0.3f) << "a plain bar shows its progress";
}

TEST_F(WidgetsTest, SpriteFillsCutTheRightPart) {
    // The rectangles are x, y, width and height in the unit square of the sprite. A quarter of a
    // radial fill is one quadrant: clockwise it covers x from 0.5 to 1, counter-clockwise x from 0
    // to 0.5. A quarter filled from the right starts at x = 0.75.
    const std::pair<std::string, Rect> cases[] = {
        {"!SpriteRadialFillController {FillMode: IncreaseCW}", {0.5f, 0.5f, 0.5f, 0.5f}},
        {"!SpriteRadialFillController {FillMode: IncreaseCCW}", {0, 0.5f, 0.5f, 0.5f}},
        {"!SpriteLinearFillController {FillMode: HorizontalFromRight}", {0.75f, 0, 0.25f, 1}}};
    for (const auto& [fill, expected] : cases) {
        SceneObject& object = Spawn("components: [!SpriteRenderer {}, " + fill + "]");
        object.GetComponent<AProgressDisplay>()->SetProgress(0.25f);
        // The bounds start inside out, with min at 1 and max at 0, so the first corner replaces
        // both. If nothing were visible they would stay that way and match none of the expected
        // rectangles.
        Vector2 min(1), max(0);
        for (const Vector2& corner : object.GetComponent<SpriteRenderer>()->VisibleTriangles()) {
            min = glm::min(min, corner);
            max = glm::max(max, corner);
        }
        EXPECT_LT(Distance(min, expected.Min()) + Distance(max, expected.Max()), 0.001f) << fill;
    }
}

// The fill's shader is told where its sprite lies on a shared page, as soon as the fill wakes.
TEST_F(WidgetsTest, ASpriteFillTellsItsRendererWhereTheSpriteLiesOnItsPage) {
    Bitmap white({4, 2});
    // Four bytes for each of the 4 by 2 pixels, all at 255, make an opaque white picture.
    white.Bytes.assign(4 * 4 * 2, 255);
    auto& renderer = *Spawn("components: [!SpriteRenderer {}]").GetComponent<SpriteRenderer>();
    renderer.SetSprite(New<Sprite>(white));
    // The fill is added after the sprite is set, because it writes the sprite's place into the
    // property block as it wakes. No progress is set in between, so waking alone has to do it.
    renderer.Owner().AddComponent<SpriteLinearFillController>();
    const MaterialPropertyBlock block = renderer.GetPropertyBlock();
    // The pointer leads into the local block, which has to outlive it. The assert stops the test
    // here if the entry is absent, since the pointer is dereferenced below.
    const Vector4* data = block.Vectors.Find(ASpriteFillController::SpriteDataID);
    ASSERT_TRUE(data);
    const Rect uv = renderer.GetSprite()->Region().Uv;
    EXPECT_EQ(*data, Vector4(uv.x, uv.y, uv.width, uv.height));
    // If the sprite filled its whole page, the rectangle would be the plain unit square and the
    // comparison above would prove little.
    EXPECT_LT(uv.width, 1) << "a small picture shares a page";
    EXPECT_EQ(renderer.GetFloat("_EndX"), 1) << "and the fill is reset after";
}

TEST_F(WidgetsTest, ASpriteBarsPivotIsFlaggedUnlessItIsTheLeftMiddle) {
    auto& renderer = *Spawn("components: [!SpriteRenderer {}]").GetComponent<SpriteRenderer>();
    // ValidatePivot returns true when there is something to flag, not when the pivot is good. A
    // null renderer is flagged, and so is a renderer without a sprite, even with its pivot at the
    // left middle.
    EXPECT_TRUE(SpriteBasicProgressBarDisplay::ValidatePivot(nullptr));
    renderer.Pivot = {0, 0.5f};
    EXPECT_TRUE(SpriteBasicProgressBarDisplay::ValidatePivot(&renderer));
    Bitmap white({1, 1});
    white.Bytes.assign(4, 255);
    renderer.SetSprite(New<Sprite>(white));
    EXPECT_FALSE(SpriteBasicProgressBarDisplay::ValidatePivot(&renderer));
    EXPECT_FALSE(SpriteDeltaProgressBarView::ValidatePivot(&renderer));
    // An offset of 0.001 from the middle is already enough to be flagged, so the tolerance is
    // tighter than that.
    renderer.Pivot = {0, 0.501f};
    EXPECT_TRUE(SpriteDeltaProgressBarView::ValidatePivot(&renderer));
}

TEST_F(WidgetsTest, ASpriteFillRefusesProgressOnceDestroyed) {
    for (const char* fill : {"SpriteRadialFillController", "SpriteLinearFillController"}) {
        SceneObject& object = Spawn(fmt::format("components: [!SpriteRenderer {{}}, !{} {{}}]", fill));
        // The Ref keeps the component object alive after it is destroyed, so the late call reaches
        // it and can be refused with an error instead of hitting freed memory.
        const Ref<AProgressDisplay> display = object.GetComponent<AProgressDisplay>();
        display->DestroyComponentImmediately();
        display->SetProgress(0.5f);
        // The error names the concrete fill type although the call went through the base. Taking
        // the errors also empties the list, so the next round sees just its own.
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(fmt::format("{} is not initialized!", fill)));
    }
}

TEST_F(WidgetsTest, MultiViewComponentsFollowTheirMaster) {
    AddContent("States", "assets: {A: !MultiViewStateID {}, B: !MultiViewStateID {}}");
    SceneObject& root = SpawnView(R"(
name: Master
components: [!MultiViewMasterController {DefaultState: States/A}]
children:
  - {name: Late, components: [!MultiViewActivateComponent {MasterController: "#Master", ViewStates: [States/A], HideDelay: 0.5}]}
  - {name: Fade, components: [!CanvasGroup {}, !MultiViewCanvasGroupAlphaComponent {MasterController: "#Master", ViewStates: [States/A]}]}
)");
    auto& master = *root.GetComponent<MultiViewMasterController>();
    auto& group = *root.Find("Fade")->GetComponent<CanvasGroup>();
    // The master and its components start up on these frames and settle in the default state A, in
    // which both children are shown.
    RunFrames();
    master.SetState(Assets::Load<MultiViewStateID>("States/B"));
    RunSeconds(0.3);
    // The fade out is under way after 0.3 seconds, but the group stays interactable until it has
    // finished.
    EXPECT_TRUE(group.Interactable() && group.Alpha() < 1);
    // Returning to A at 0.3 seconds has to call off the hiding of Late, which was due at 0.5. If
    // that delay kept running, Late would be switched off 0.2 seconds from now, well before the
    // check.
    master.SetPreviousState();
    RunSeconds(1.1);
    EXPECT_TRUE(root.Find("Late")->ActiveSelf() && group.Interactable() && group.Alpha() == 1);
    // The previous state is now B, since the last call moved from B back to A. Calling this
    // repeatedly therefore swaps between two states and does not walk further back through a
    // history.
    master.SetPreviousState();
    RunSeconds(1.1);
    EXPECT_FALSE(root.Find("Late")->ActiveSelf() || group.Interactable());
}

TEST_F(WidgetsTest, AMultiViewMasterGoesThroughEveryStateOnceBeforeItsDefault) {
    AddContent("States", "assets: {A: !MultiViewStateID {}, B: !MultiViewStateID {}}");
    AddContent("Both", "!MultiViewDefinition {Collection: [States/A, States/B]}");
    SceneObject& root = SpawnView(
        "components: [!MultiViewMasterController {DefaultState: States/A, Definition: Both, IterateAllStatesOnInit: "
        "true}]");
    auto& master = *root.GetComponent<MultiViewMasterController>();
    std::vector<std::string> heard;
    // The listener is added before the first frames run, so it hears the whole walk through the
    // states as well as the call made before it.
    master.SetViewStateSignal.AddListener(Self(), [&](const Ref<MultiViewStateID>& state, bool immediately) {
        heard.push_back(state->AssetName() + (immediately ? " at once" : ""));
    });
    // This state is set before the master has initialised. It is announced as an ordinary change,
    // but the start-up that follows still visits A and B at once and then ends on the default A.
    master.SetState(Assets::Load<MultiViewStateID>("States/B"));
    RunFrames();
    EXPECT_THAT(heard, testing::ElementsAre("B", "A at once", "B at once", "A at once"));
    // B was the last state visited before the default, so it is the one to go back to.
    master.SetPreviousState();
    EXPECT_EQ(master.CurrentState()->AssetName(), "B");
}

// A fade's data holds an ease and a curve side by side; its ease type picks one.
TEST_F(WidgetsTest, AMultiViewFadeEasesByItsAuthoredEaseOrItsCurve) {
    AddContent("States", "assets: {A: !MultiViewStateID {}, B: !MultiViewStateID {}}");
    // Half way through its second, the linear fade is half done and the curve has not moved yet.
    for (const auto& [data, alpha] :
         {std::pair("{EaseType: Ease, Ease: Linear}", 0.5f), std::pair("{EaseType: Curve, Curve: [0, 0, 1]}", 1.0f)}) {
        SceneObject& root = SpawnView(fmt::format(R"(
name: Master
components: [!MultiViewMasterController {{DefaultState: States/A}}]
children:
  - {{name: Fade, components: [!CanvasGroup {{}}, !MultiViewCanvasGroupAlphaComponent {{MasterController: "#Master",
      ViewStates: [States/A], HideTweenData: {}}}]}}
)",
                                                  data));
        // The view has to settle in A with an alpha of 1 first, so that the fade starts from a
        // known value when the state changes.
        RunFrames();
        root.GetComponent<MultiViewMasterController>()->SetState(Assets::Load<MultiViewStateID>("States/B"));
        RunSeconds(0.5);
        EXPECT_NEAR(root.Find("Fade")->GetComponent<CanvasGroup>()->Alpha(), alpha, 0.05f) << data;
    }
}

// The curve is authored beside the ease, which is a plain ease function (out-quad unless authored), and only the chosen
// ease type is used.
TEST_F(WidgetsTest, AWheelSpinsOnItsAuthoredEaseOrOnItsCurve) {
    // The expected angles are for half of a two-second turn to 90 degrees. Out-quad has covered 1
    // - 0.5 * 0.5 = 0.75 of the way, which is 67.5; linear gives 45; the curve's middle key is
    // still 0. The last case also authors a linear ease, which would show up as 45 if it were used
    // in place of the curve.
    const std::tuple<const char*, const char*, float> cases[] = {{"Ease", "", 67.5f},
                                                                 {"Ease", ", RotationEase: Linear", 45.0f},
                                                                 {"AnimationCurve", ", RotationEase: Linear", 0.0f}};
    for (const auto& [type, ease, halfway] : cases) {
        SceneObject& wheel = SpawnView(fmt::format(
            R"(components: [!EnhancedRadialLayout {{}}, !RadialLayoutRotator {{RotatingPart: "#", RadialLayout: "#",
  RotationEaseType: {}, RotationCurve: [0, 0, 1], SpinRotations: 0, SpinDuration: 2{}}}])",
            type, ease));
        wheel.GetComponent<RadialLayoutRotator>()->RotateToAngle(90);
        RunSeconds(1);
        EXPECT_NEAR(ToEuler(wheel.LocalRotation()).z, halfway, 1) << type;
        // The extra 0.1 seconds takes the wheel past its two seconds, and by then every case has
        // to rest on the same angle.
        RunSeconds(1.1);
        EXPECT_NEAR(ToEuler(wheel.LocalRotation()).z, 90, 0.5f) << type;
    }
}

TEST_F(WidgetsTest, ARadialLayoutSharesItsArcAndTheWheelStopsOnTheChosenSlice) {
    SceneObject& wheel = SpawnView(R"(
components: [!EnhancedRadialLayout {Radius: 100, RotateElements: true}, !RadialLayoutRotator {RotatingPart: "#", RadialLayout: "#"}]
children: [{name: A}, {name: B}, {name: C}, {name: D}]
)");
    // Enabling computes once, before any slice has its arc: the first is centred straight down.
    std::vector<float> angles;
    for (const Ref<SceneObject>& child : wheel.Children())
        angles.push_back(child->GetComponent<RadialLayoutElement>()->CurrentAngle);
    // Four equal slices are 90 degrees apart. These angles count from straight up, so -180 points
    // down.
    EXPECT_THAT(angles, testing::ElementsAre(-180, -90, 0, 90));
    RunFrames();
    auto& layout = *wheel.GetComponent<EnhancedRadialLayout>();
    // Now that the arcs are known, A's slice runs from straight down to the right and its centre
    // lies halfway between. At a radius of 100 that is 70.71 along each axis.
    EXPECT_LT(Distance(wheel.Child(0).LocalPosition(), Vector3(70.71f, -70.71f, 0)), 0.1f);
    // 350 is the same as -10 degrees from straight up. B covers -90 to 0 in that measure, so it is
    // the slice that is found.
    EXPECT_EQ(&layout.GetElementAtAngle(350)->Owner(), &wheel.Child(1));
    auto& rotator = *wheel.GetComponent<RadialLayoutRotator>();
    // Segments count from zero, so with four children the valid ones are 0 to 3. An index past the
    // end gives null and an error, and the wheel is not sent anywhere.
    EXPECT_EQ(rotator.RotateToSegment(4), nullptr);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Element index out of range!"));
    rotator.RotateToSegment(3);
    RunSeconds(2.1);
    // The elements are rotated with the layout, so a child's up vector points out along its slice.
    // Its y is the cosine of the angle from upright, and 0.71 is about 45 degrees, half a slice:
    // the wheel may stop anywhere within D's slice as long as D is on top.
    EXPECT_GT(wheel.Child(3).Up().y, 0.71f);

    while (wheel.ChildCount() > 1) wheel.Child(1).DestroyImmediately();
    // The layout is recalculated by hand because no frame runs after the children are destroyed.
    // The one child left owns the full circle, so a lookup at any of these angles has to find it,
    // including those where the circle wraps round.
    layout.CalculateRadial();
    for (const float angle : {0.0f, 77.0f, 180.0f, 300.0f}) EXPECT_TRUE(layout.GetElementAtAngle(angle));
}

// A slice is its weight's share of the arc. A hidden child keeps its slice and is not moved; an ignored one has none.
// Reversed, the slices run clockwise. With no weight at all, or a radius that has not really changed, nothing moves.
TEST_F(WidgetsTest, ARadialLayoutSharesByWeightAndMovesNothingWithoutCause) {
    SceneObject& wheel = SpawnView(R"(
components: [!EnhancedRadialLayout {Radius: 100}]
children:
  - {name: Heavy, components: [!RadialLayoutElement {ElementWeight: 2}]}
  - {name: Hidden, active: false, position: [5, 5, 0]}
  - {name: Light}
  - {name: Ignored, position: [5, 5, 0], components: [!RadialLayoutElement {IgnoreLayout: true}]}
)");
    SceneObject& reversed = SpawnView(R"(
components: [!EnhancedRadialLayout {Radius: 100, ReverseOrder: true}]
children: [{name: A}, {name: B}, {name: C}, {name: D}]
)");
    SceneObject& weightless = SpawnView(R"(
components: [!EnhancedRadialLayout {Radius: 100}]
children: [{name: A, position: [5, 5, 0], components: [!RadialLayoutElement {ElementWeight: 0}]}]
)");
    RunFrames();
    // Here degrees count counter-clockwise from the right, as cosine and sine do, and not from
    // straight up as the layout's own angles do.
    const auto at = [](const SceneObject& object, float degrees) {
        const float radians = glm::radians(degrees);
        return Distance(object.LocalPosition(), Vector3(100 * std::cos(radians), 100 * std::sin(radians), 0)) < 0.1f;
    };

    auto& layout = *wheel.GetComponent<EnhancedRadialLayout>();
    // The ignored child is not among the elements. The hidden one is, and the loop below relies on
    // all three being present.
    ASSERT_EQ(layout.Elements().size(), 3u);
    std::vector<float> arcs;
    for (const Weak<RadialLayoutElement>& element : layout.Elements()) arcs.push_back(element->CurrentArc());
    // The weights are 2, 1 and 1, so Heavy takes 360 * 2 / 4 = 180 degrees and the others 90 each.
    // Counting from straight down, Heavy is centred at 0, the hidden slice at 135 and Light at
    // 225.
    EXPECT_THAT(arcs, testing::ElementsAre(180, 90, 90));
    EXPECT_TRUE(at(*wheel.Find("Heavy"), 0));
    EXPECT_TRUE(at(*wheel.Find("Light"), 225));
    EXPECT_EQ(wheel.Find("Hidden")->LocalPosition(), Vector3(5, 5, 0));
    EXPECT_EQ(wheel.Find("Ignored")->LocalPosition(), Vector3(5, 5, 0));

    // The first slice still begins straight down, but the order runs the other way: A is centred
    // 45 degrees clockwise from there, at 225, and each later slice lies 90 degrees further on.
    for (const auto& [name, degrees] : {std::pair("A", 225.0f), {"B", 135.0f}, {"C", 45.0f}, {"D", -45.0f}})
        EXPECT_TRUE(at(*reversed.Find(name), degrees)) << name;
    // The weights add up to zero here, so there is no share to work out and the child keeps its
    // authored position.
    EXPECT_EQ(weightless.Find("A")->LocalPosition(), Vector3(5, 5, 0));

    SceneObject& heavy = *wheel.Find("Heavy");
    // Moving the child by hand makes a recalculation visible, because the layout would put it back
    // on its circle.
    heavy.SetLocalPosition({1, 2, 0});
    // The change is 0.00005 on a radius of 100, half a millionth. A float can still tell the two
    // values apart, so this exercises the tolerance and not just rounding.
    layout.SetRadius(100.00005f);
    EXPECT_EQ(heavy.LocalPosition(), Vector3(1, 2, 0)) << "within a millionth of the radius";
    layout.SetRadius(50);
    EXPECT_LT(Distance(heavy.LocalPosition(), Vector3(50, 0, 0)), 0.01f);
}

TEST_F(WidgetsTest, ARadialLayoutRefusesAnglesOutsideItsAuthoredLimits) {
    SpawnView(R"(components: [!EnhancedRadialLayout {AngleOffset: -190, ElementAngleOffset: 200, ArcLength: 400},
  !RadialLayoutRotator {RotatingPart: "#", RadialLayout: "#", AngleSafeZone: 181}])");
    // Four values are out of range on two components, and one load reports them all, in this
    // order, instead of stopping at the first.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("AngleOffset must be from -180 to 180"),
                                                   testing::HasSubstr("ElementAngleOffset must be from -180 to 180"),
                                                   testing::HasSubstr("ArcLength must be from 0 to 360"),
                                                   testing::HasSubstr("AngleSafeZone must be from 0 to 180")));
}

TEST_F(WidgetsTest, TheAutoScrollerReportsEachScrollOnce) {
    SceneObject& view = SpawnView(R"(
components: [!RectTransform {Size: [200, 200]}, !ScrollView {Content: "#Content"}, !AutoScroller {}]
children:
  - name: Content
    components: [!RectTransform {Anchor: Top, Size: [200, 1000]}]
    children: [{name: Mark, components: [!RectTransform {}]}]
)");
    RunFrames();
    auto& scroller = *view.GetComponent<AutoScroller>();
    int ended = 0;
    scroller.OnScrollEnded.AddListener(Self(), [&] { ++ended; });
    // This scroll is cut short after 0.1 seconds by the next one. It still has to be reported
    // once, which makes three reports for three scrolls.
    scroller.ScrollToBottom();
    RunSeconds(0.1);
    scroller.ScrollTo(view.Find("Content/Mark"));
    RunSeconds(0.5);
    // The mark sits in the middle of the content, 500 units down. Centring it in a view 200 units
    // high takes an offset of 500 - 100 = 400.
    EXPECT_NEAR(scroller.AttachedScroller().Offset().y, 400, 0.1);
    // The flag makes the scroll immediate, so the offset and the report are checked without
    // letting another frame run.
    scroller.ScrollToTop(true);
    EXPECT_NEAR(scroller.AttachedScroller().Offset().y, 0, 0.1);
    EXPECT_EQ(ended, 3);
}

TEST_F(WidgetsTest, TheAutoScrollerLeavesAnAxisOnWhichTheContentFits) {
    // The mark lies 60 units off centre, so a scroller that centred it on both axes would move x
    // too. Unrestricted movement matters here, as the scroll view itself does not pull such an
    // offset back.
    for (const int width : {200, 150}) {  // as wide as the view, and narrower
        SceneObject& view = SpawnView(fmt::format(R"(
components:
  - !RectTransform {{Size: [200, 200]}}
  - !ScrollView {{Content: "#Content", Horizontal: true, Vertical: true, Movement: Unrestricted}}
  - !AutoScroller {{}}
children:
  - name: Content
    components: [!RectTransform {{Anchor: Top, Size: [{}, 1000]}}]
    children: [{{name: Mark, components: [!RectTransform {{Position: [60, 0]}}]}}]
)",
                                                  width));
        RunFrames();
        auto& scroller = *view.GetComponent<AutoScroller>();
        scroller.ScrollTo(view.Find("Content/Mark"), true);
        EXPECT_NEAR(scroller.AttachedScroller().Offset().x, 0, 0.1) << width;
        EXPECT_NEAR(scroller.AttachedScroller().Offset().y, 400, 0.1) << width;
    }
}

TEST_F(WidgetsTest, AScrollTimedByDistanceTakesItsShareOfTheTimeAndReportsBeforeItsCallback) {
    SceneObject& view = SpawnView(R"(
components: [!RectTransform {Size: [200, 200]}, !ScrollView {Content: "#Content"}, !AutoScroller {scaleTimeByDistance: true}]
children:
  - name: Content
    components: [!RectTransform {Anchor: Top, Size: [200, 1000]}]
    children: [{name: Mark, components: [!RectTransform {}]}]
)");
    RunFrames();
    auto& scroller = *view.GetComponent<AutoScroller>();
    std::vector<std::string> heard;
    scroller.OnScrollEnded.AddListener(Self(), [&] { heard.push_back("ended"); });
    // The name is captured by value because the callback outlives this call, while the list is
    // captured by reference so that all callbacks write to the same one.
    const auto called = [&](std::string name) { return Action<>(Self(), [&heard, name] { heard.push_back(name); }); };
    // 400 units at a thousand for each 0.4 s, whatever duration is asked for.
    scroller.ScrollTo(view.Find("Content/Mark"), false, called("to the mark"), 5.0f);
    RunSeconds(0.1);
    EXPECT_GT(scroller.AttachedScroller().Offset().y, 100);
    EXPECT_TRUE(heard.empty());
    RunSeconds(0.1);
    EXPECT_NEAR(scroller.AttachedScroller().Offset().y, 400, 0.1);
    // There is no distance left to cover, but the scroll still has to report its end and run its
    // callback, so that a caller waiting for either is not left hanging.
    scroller.ScrollTo(view.Find("Content/Mark"), false, called("already there"));
    RunFrames();
    scroller.ScrollToTop(true, called("at the top"));
    EXPECT_THAT(heard, testing::ElementsAre("ended", "to the mark", "ended", "already there", "ended", "at the top"));
}

TEST_F(WidgetsTest, RichParametersAreDecoratedOnceAndKeepFollowingTheirSource) {
    AddContent("Locales/en", "!Locale {EnglishName: English, NativeName: English}");
    AddContent("Strings/en/T", R"(!StringTable {Entries: {Gain: "Gain {n}"}})");
    SceneObject& object = SpawnView(R"(
components:
  - !Text {String: T/Gain}
  - !RichVariableParameterApplier
    LocalizeStringEvent: "#"
    RichParameters:
      - {ParamName: n, Modifiers: [!StyleRichTextModifier [Italic, Bold], !SizeRichTextModifier 1.5]}
      - {ParamName: missing, Modifiers: [!SizeRichTextModifier 2]}
)");
    Text& label = *object.GetComponent<Text>();
    label.SetVariable("n", 3);
    // The variable did not exist when the applier first woke. Switching the object off and on
    // makes the applier run again now that there is a value to decorate.
    object.SetActive(false);
    object.SetActive(true);
    // The modifiers wrap the value in the order listed, each around the result of the one before.
    // The style comes first and ends up inside; the size of 1.5 comes last and is written around
    // it as 150%.
    EXPECT_EQ(label.GetText(), "Gain <size=150%><i><b>3</b></i></size>");
    // Nothing is left to wrap: the decorated variable only takes its list again, and one the string lacks is passed
    // over, so the string is not set again (which would tell the applier once more, without end).
    EXPECT_FALSE(object.GetComponent<RichVariableParameterApplier>()->TryApplyRichParameters());
    EXPECT_EQ(label.GetText(), "Gain <size=150%><i><b>3</b></i></size>");
    const auto source = New<RuntimeStringVariable>("a");
    // Replacing the variable also replaces its decoration, and here the object is not switched off
    // and on. The label has to decorate the new source by itself and then follow the change from a
    // to b.
    label.SetVariable("n", Ref<IStringVariable>(source));
    source->SetValue("b");
    EXPECT_EQ(label.GetText(), "Gain <size=150%><i><b>b</b></i></size>");
}

// Upper and lower case reach the tags too, which the text renderer reads in either case.
TEST_F(WidgetsTest, ModifiersAndTheBuilderWriteTheirMarkUp) {
    AddContent("Locales/en", "!Locale {EnglishName: English, NativeName: English}");
    AddContent("Strings/en/T", R"(!StringTable {Entries: {Marks: "{a}|{b}|{c}|{d}|{e}"}})");
    SceneObject& object = SpawnView(R"(
components:
  - !Text {String: T/Marks}
  - !RichVariableParameterApplier
    LocalizeStringEvent: "#"
    RichParameters:
      - {ParamName: a, Modifiers: [!StyleRichTextModifier [UpperCase, Bold]]}
      - {ParamName: b, Modifiers: [!StyleRichTextModifier [Strikethrough, LowerCase, Underline]]}
      - {ParamName: c, Modifiers: [!ColorRichTextModifier "#FF000080"]}
      - {ParamName: d, Modifiers: [!PrefixSuffixRichTextModifier {Prefix: "+", Suffix: "!"}]}
      - {ParamName: e, Modifiers: [!SizeRichTextModifier 0.8]}
)");
    Text& label = *object.GetComponent<Text>();
    for (const char* name : {"a", "b", "c", "d", "e"}) label.SetVariable(name, "Win");
    // As in the test above, the variables are set first and the applier then runs again over all
    // five.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(label.GetText(), "<B>WIN</B>|<s><u>win</u></s>|<color=#FF000080>Win</color>|+Win!|<size=80%>Win</size>");

    RichTextBuilder& shared = RichTextBuilder::CachedBuilder().Reset();
    // The second Reset drops the text just added, so nothing of "left over" may turn up in the
    // export.
    shared.AddText("left over").Reset().BeginBold().AddText("3").EndBold().AddTextSprite("gem");
    RichTextBuilder::CachedBuilder().BeginColorRGB(Color::RED).AddText("x").EndColor();
    // A sprite is written with a space before it. The first colour keeps its alpha of 0 as the
    // last two digits, and the hex colour is passed without its hash sign, which the builder adds.
    RichTextBuilder::CachedBuilder()
        .AddTextColoredRGBASprite("coin", Color(0, 0, 1, 0))
        .AddTextHexColoredSprite("a", "0F0");
    const std::string written =
        R"(<b>3</b> <sprite name="gem"><color=#FF0000>x</color> <sprite name="coin" color=#0000FF00>)"
        R"( <sprite name="a" color=#0F0>)";
    // Export(false) leaves the text in the builder, so the next export returns it again. Export
    // with its default argument clears the builder, and the third call finds it empty. Callers
    // that share the builder depend on that.
    EXPECT_EQ(shared.Export(false), written) << "one builder for every caller, which keeps its text";
    EXPECT_EQ(shared.Export(), written);
    EXPECT_EQ(shared.Export(), "");
}

TEST_F(WidgetsTest, AControllerDrivesItsDisplaysThroughTheirTransforms) {
    SceneObject& root = SpawnView(R"(
components: [!BasicProgressController {Progress: 0.75, Displays: ["#Tint", ~, "#Needle"]}]
children:
  - name: Tint
    components:
      - !Image {}
      - !GradientProgressDisplay
        Preset: !Gradient1DPreset {Gradient: [{Color: "#000000"}, {Color: "#ff0000", Position: 1}]}
        Graphics: ["#"]
        ProgressTransforms: [!HalvedMirroredProgressTransform {}]
  - name: Needle
    components:
      - !IndicatorTransformProgressDisplay
        TranslationPresets: [{MaxPosition: [8, 0, 0], Target: "#"}]
        RotationPresets: [{MaxAngle: [0, 0, 90], Target: "#"}]
)");
    RunFrames();
    // The transform belongs to the tint alone: it turns 0.75 into 0.5, while the needle takes 0.75
    // as it is and moves to 0.75 * 8 = 6.
    EXPECT_EQ(root.GetComponentInChildren<Image>()->GetColor().r, 0.5f);
    EXPECT_EQ(root.Find("Needle")->LocalPosition().x, 6);
    // A progress of 7 acts as 1. The tint's transform turns that into 0, the black end of its
    // gradient, and the needle makes its full turn of 90 degrees, so its right now points up.
    root.GetComponent<AProgressController>()->SetProgress(7);
    EXPECT_EQ(root.GetComponentInChildren<Image>()->GetColor().r, 0);
    EXPECT_LT(Distance(root.Find("Needle")->LocalRotation() * Vectors::RIGHT, Vectors::UP), 0.001f);

    // A rotation made in code turns nothing until it is given its angles.
    using RotationPreset = IndicatorTransformProgressDisplay::RotationPreset;
    RotationPreset::CreateNew(root.Find("Needle")).SetProgress(0.5f);
    EXPECT_EQ(root.Find("Needle")->LocalRotation(), IDENTITY_ROTATION);
    // Nor do two equal angles, whatever they are.
    root.Find("Needle")->SetLocalRotation(FromEuler(0, 0, 45));
    RotationPreset still = RotationPreset::CreateNew(root.Find("Needle"));
    still._MinAngle = still._MaxAngle = FromEuler(0, 0, 90);
    still.SetProgress(0.5f);
    EXPECT_EQ(root.Find("Needle")->LocalRotation(), IDENTITY_ROTATION);

    // A new gradient colours the value shown, which has been through the transforms once already.
    root.GetComponent<AProgressController>()->SetProgress(0.25f);
    root.Find("Tint")->GetComponent<GradientProgressDisplay>()->SetGradient(LoadText<Gradient1DPreset>(
        R"(!Gradient1DPreset {Gradient: [{Color: "#000000"}, {Color: "#00ff00", Position: 1}]})"));
    EXPECT_EQ(root.GetComponentInChildren<Image>()->GetColor().g, 0.5f);
}

TEST_F(WidgetsTest, DecoratorsColourAndCountAlongWithADeltaBar) {
    SceneObject& root = SpawnView(R"(
components:
  - !ProgressBarGradientColorController {}
  - !DeltaProgressBarColorController {}
  - !DeltaProgressBarController {ProgressBarView: "#"}
  - !DeltaProgressBarView {MainFillImage: "#Main", DeltaFillImage: "#Delta"}
  - !Text {}
  - !ProgressBarPercentageDisplay {ProgressBarController: "#", ValueText: "#"}
children: [{name: Main, components: [!Image {}]}, {name: Delta, components: [!Image {}]}]
)");
    const auto color = [&](const char* part) { return root.Find(part)->GetComponent<Image>()->GetColor(); };
    const Text& text = *root.GetComponent<Text>();
    auto& bar = *root.GetComponent<AProgressBarController>();
    // The bar has no authored progress and starts full, and the decorators already show that
    // before a frame has run.
    EXPECT_EQ(color("Main"), Color::GREEN);
    EXPECT_EQ(text.GetText(), "100%");
    bar.SetProgress(0);
    RunSeconds(0.5);
    EXPECT_EQ(color("Delta"), Color::RED);
    // The text follows the displayed value as it closes, not the target of 0, so half a second in
    // it still reads somewhere from 9% to 17%. Parsing stops at the percent sign.
    EXPECT_NEAR(std::stoi(text.GetText()), 13, 4);
    RunSeconds(1);
    EXPECT_EQ(color("Main"), Color::RED);
    EXPECT_EQ(text.GetText(), "0%");
    bar.SetProgress(0.5f);
    // The delta is coloured by the direction of the change, red for a loss and green for a gain,
    // and it switches as soon as the progress is set. The main fill takes its colour from the
    // gradient instead.
    EXPECT_EQ(color("Delta"), Color::GREEN);
}

// A bar may fill a nine-sliced image beside a plain one, or instead of it.
TEST_F(WidgetsTest, BarsFillAndColourTheirSlicedImagesToo) {
    SceneObject& basic = SpawnView(R"(
components:
  - !BasicProgressBarController {ProgressBarDisplay: "#"}
  - !BasicProgressBarDisplay {FillImage: "#Plain", ScaledFilledImage: "#Sliced"}
children: [{name: Plain, components: [!Image {}]}, {name: Sliced, components: [!Image {}]}]
)");
    basic.GetComponent<AProgressBarController>()->SetProgress(0.75f);
    auto& display = *basic.GetComponent<BasicProgressBarDisplay>();
    IProgressBarDisplay& bar = display;
    // The display is driven directly through its two interfaces, without the controller. The
    // controller has just set 0.75, so a fill of 0.25 proves that this call reached both images.
    static_cast<IProgressDisplay&>(bar).SetProgress(0.25f);
    bar.SetFillColor(Color::RED);
    for (const char* part : {"Plain", "Sliced"}) {
        const Image& image = *basic.Find(part)->GetComponent<Image>();
        EXPECT_EQ(image.FillAmount(), 0.25f) << part;
        EXPECT_EQ(image.GetColor(), Color::RED) << part;
    }

    SceneObject& delta = SpawnView(R"(
components: [!DeltaProgressBarView {MainScaledFilledImage: "#Main", DeltaScaledFilledImage: "#Delta"}]
children: [{name: Main, components: [!Image {}]}, {name: Delta, components: [!Image {}]}]
)");
    auto& view = *delta.GetComponent<DeltaProgressBarView>();
    // The view has no controller here, so Setup gives it both fills directly, and its getters have
    // just the sliced images to read them back from.
    view.Setup(0.5f, 0.75f);
    view.SetDeltaFillColor(Color::GREEN);
    EXPECT_EQ(view.GetMainFill(), 0.5f) << "read from the sliced image when there is no plain one";
    EXPECT_EQ(view.GetDeltaFill(), 0.75f);
    EXPECT_EQ(delta.Find("Delta")->GetComponent<Image>()->GetColor(), Color::GREEN);
}

// The sliced delta view stretches its anchored fills, and only its images take the colours.
TEST_F(WidgetsTest, ASlicedDeltaViewStretchesItsFillsAndColoursItsImages) {
    SceneObject& root = SpawnView(R"(
components:
  - !RectTransform {Size: [100, 10]}
  - !DeltaProgressBarViewSliced {MainFill: "#Main", DeltaFill: "#Delta", MainFillImage: "#Main", DeltaFillImage: "#Delta"}
children:
  - {name: Main, components: [!AnchoredProgressBarFill {}, !Image {}]}
  - {name: Delta, components: [!AnchoredProgressBarFill {}, !Image {}]}
)");
    auto& view = *root.GetComponent<ABaseDeltaProgressBarView>();
    view.Setup(0.5f, 0.75f);
    view.SetMainFillColor(Color::RED);
    view.SetDeltaFillColor(Color::GREEN);
    EXPECT_EQ(std::pair(view.GetMainFill(), view.GetDeltaFill()), std::pair(0.5f, 0.75f));
    // These fills change the size of their rectangles and not an image's fill amount, so the
    // result is measured as a width: 0.75 of the root's 100 units is 75.
    EXPECT_EQ(RectTransform::Of(*root.Find("Delta")).BoundsIn(root).width, 75);
    EXPECT_EQ(root.Find("Main")->GetComponent<Image>()->GetColor(), Color::RED);
    EXPECT_EQ(root.Find("Delta")->GetComponent<Image>()->GetColor(), Color::GREEN);
}

TEST_F(WidgetsTest, AnAnchoredFillKeepsItsPaddingAndSegmentsAreReused) {
    AddContent("Mark", "name: Mark");
    SceneObject& root = SpawnView(R"(
components: [!RectTransform {Size: [200, 20]}]
children:
  - components: [!AnchoredProgressBarFill {FillDirection: RightToLeft, PaddingRight: 10}]
  - components: [!ProgressBarSegmentsController {SegmentTemplate: Mark}]
)");
    root.Child(0).GetComponent<AnchoredProgressBarFill>()->SetFillAmount(0.25f);
    // The root is centred, so its right edge is at 100. A quarter of 200 units is 50, which runs
    // from 50 to 100, and the right padding takes 10 off that end. What is left starts at 50 and
    // is 40 wide.
    EXPECT_EQ(RectTransform::Of(root.Child(0)).BoundsIn(root), Rect(50, -10, 40, 20));
    SceneObject& marks = root.Child(1);
    // Three segments are made, two are switched off and one of those is switched on again. The
    // child count stays at three because spare segments are kept for reuse instead of being
    // destroyed.
    for (const int count : {3, 1, 2}) marks.GetComponent<ProgressBarSegmentsController>()->SetSegmentCount(count);
    ASSERT_EQ(marks.ChildCount(), 3);
    EXPECT_TRUE(marks.Child(1).ActiveSelf() && !marks.Child(2).ActiveSelf());
}

TEST_F(WidgetsTest, AStateButtonSlidesAndAnimatesTheViewsOfItsMaster) {
    AddContent("States", "assets: {A: !MultiViewStateID {}, B: !MultiViewStateID {}}");
    SceneObject& root = SpawnView(R"(
name: Master
components: [!MultiViewMasterController {DefaultState: States/A}, !ChangeMultiViewStateButton {MasterController: "#", TargetState: States/B}]
children:
  - components: [!MultiViewAnchoredPositionComponent {MasterController: "#Master", ViewStates: [States/B], DisabledPosition: [90, 0]}]
  - components:
      - !MultiViewPresetTweenComponent
        MasterController: "#Master"
        Presets: [{ViewStates: [States/B], TweenAnimation: [!TweenScale {To: 2, Duration: 0.5}]}]
        DisabledTweenAnimation: [!TweenScale {To: 0, Duration: 0.5}]
)");
    // The two halves belong to different children: x is the anchored position of the first and y
    // is the scale of the second.
    const auto look = [&] {
        return Vector2(RectTransform::Of(root.Child(0)).AnchoredPosition().x, root.Child(1).LocalScale().x);
    };
    RunFrames();
    // State B is not active at the start, so both components have already taken their disabled
    // looks, 90 units aside and a scale of 0.
    EXPECT_EQ(look(), Vector2(90, 0));
    root.GetComponent<Button>()->Press();
    // Pressing the button changes the state at once, but the looks have to animate from where they
    // are, so nothing has jumped before time passes.
    EXPECT_EQ(look(), Vector2(90, 0));
    RunSeconds(1.5);
    EXPECT_EQ(look(), Vector2(0, 2));

    auto& master = *root.GetComponent<MultiViewMasterController>();
    master.SetCurrentState(Assets::Load<MultiViewStateID>("States/A"));
    RunSeconds(1.5);
    EXPECT_EQ(look(), Vector2(90, 0));
    root.Child(1).DestroyImmediately();
    root.Child(0).DestroyImmediately();
    // The signal belongs to the master and outlives these components, so a listener left behind
    // would be called after its component is gone.
    EXPECT_TRUE(master.SetViewStateSignal.Listener.IsEmpty()) << "a destroyed component stops listening";
}

namespace {

// Unlike the main fixture, this one has no constructor that loads the sequencer, so the bars find
// none when they look for it.
class BarsWithoutSequencerTest : public KorrinTest {};

}  // namespace

// Without the sequencer a bar cannot animate: the animated one says so, the delta one stays quiet.
TEST_F(BarsWithoutSequencerTest, AnAnimatedBarWarnsAndADeltaBarIsSilent) {
    auto& animated =
        *Spawn("components: [!AnimatedProgressBarController {Progress: 0}]").GetComponent<AProgressBarController>();
    animated.SetProgress(0.5f);
    // Taking the warnings also empties the list, so the check at the end sees just what comes
    // after this point.
    EXPECT_EQ(TakeWarnings(),
              std::vector<std::string>{"[AnimatedProgressBarController] ISequencer is not registered in GameManager!"});
    SceneObject& object = Spawn(R"(components: [!SpriteDeltaProgressBarView {},
        !DeltaProgressBarController {ProgressBarView: "#", Progress: 0.8}])");
    auto& delta = *object.GetComponent<DeltaProgressBarController>();
    delta.SetProgress(0.5f);
    RunSeconds(2);
    // Both bars still show the values they started with after two seconds, since nothing is there
    // to move them towards 0.5.
    EXPECT_EQ(animated.DisplayedProgress(), 0);
    EXPECT_EQ(delta.DisplayedProgress(), 0.8f);
    EXPECT_TRUE(TakeWarnings().empty());
}
