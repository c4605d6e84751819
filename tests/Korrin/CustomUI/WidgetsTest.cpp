#include "Engine/Assets/Assets.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/ScrollView.h"
#include "Korrin/CustomUI/AutoScroller.h"
#include "Korrin/CustomUI/MultiViews/MultiViewMasterController.h"
#include "Korrin/CustomUI/Progress/ProgressBarViews.h"
#include "Korrin/CustomUI/Progress/ProgressBars.h"
#include "Korrin/CustomUI/RadialLayout.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Localization/RichTextVariables.h"
#include "Korrin/SequenceActions/Sequencer.h"

using namespace Korrin;

namespace {

class WidgetsTest : public KorrinTest {
public:
    WidgetsTest() { Await(New<SequencerInitializer>()->Load({})); }

    /// Below a parent view that is shown.
    SceneObject& SpawnView(const std::string& yaml) {
        SceneObject& root = Spawn("components: [!Canvas {}, !ParentViewBehaviour {}]");
        root.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
        return Spawn(yaml, &root);
    }
};

}  // namespace

TEST_F(WidgetsTest, AnAnimatedBarGlidesAndAJumpOrAReturnEndsTheGlide) {
    auto& bar =
        *Spawn("components: [!AnimatedProgressBarController {Progress: 0}]").GetComponent<AProgressBarController>();
    bar.SetProgress(1.5f);
    RunSeconds(0.5);
    EXPECT_NEAR(bar.DisplayedProgress(), 0.75f, 0.05f);
    bar.JumpToProgress(0.2f);
    RunSeconds(1);
    EXPECT_EQ(bar.DisplayedProgress(), 0.2f);
    bar.SetProgress(0.9f);
    bar.SetProgress(0.2f);
    RunSeconds(2);
    EXPECT_EQ(bar.DisplayedProgress(), 0.2f);
}

TEST_F(WidgetsTest, ADeltaBarShowsAChangeAndThenClosesIt) {
    for (const char* withoutTween : {"false", "true"}) {
        SceneObject& object = Spawn(fmt::format(R"(components: [!SpriteDeltaProgressBarView {{}},
            !DeltaProgressBarController {{ProgressBarView: "#", Progress: 0.8, DoNotUseTween: {}}}])",
                                                withoutTween));
        auto& bar = *object.GetComponent<DeltaProgressBarController>();
        const auto fills = [view = object.GetComponent<ABaseDeltaProgressBarView>()] {
            return std::pair(view->GetMainFill(), view->GetDeltaFill());
        };
        bar.SetProgress(0.5f);
        RunSeconds(0.15);
        EXPECT_EQ(fills(), std::pair(0.5f, 0.8f));
        RunSeconds(1.3);
        EXPECT_EQ(fills(), std::pair(0.5f, 0.5f));
        bar.SetStaticProgress(0.9f);
        RunSeconds(2);
        EXPECT_EQ(fills(), std::pair(0.5f, 0.9f));
        bar.SetProgress(0.1f);
        RunSeconds(0.5);
        bar.SetProgress(0.105f);
        RunSeconds(2);
        EXPECT_EQ(fills(), std::pair(0.105f, 0.105f));
    }
}

TEST_F(WidgetsTest, SpriteFillsCutTheRightPart) {
    const std::pair<std::string, Rect> cases[] = {
        {"!SpriteRadialFillController {FillMode: IncreaseCW}", {0.5f, 0.5f, 0.5f, 0.5f}},
        {"!SpriteRadialFillController {FillMode: IncreaseCCW}", {0, 0.5f, 0.5f, 0.5f}},
        {"!SpriteLinearFillController {FillMode: HorizontalFromRight}", {0.75f, 0, 0.25f, 1}}};
    for (const auto& [fill, expected] : cases) {
        SceneObject& object = Spawn("components: [!SpriteRenderer {}, " + fill + "]");
        object.GetComponent<AProgressDisplay>()->SetProgress(0.25f);
        Vector2 min(1), max(0);
        for (const Vector2& corner : object.GetComponent<SpriteRenderer>()->VisibleTriangles()) {
            min = glm::min(min, corner);
            max = glm::max(max, corner);
        }
        EXPECT_LT(Distance(min, expected.Min()) + Distance(max, expected.Max()), 0.001f) << fill;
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
    RunFrames();
    master.SetState(Assets::Load<MultiViewStateID>("States/B"));
    RunSeconds(0.3);
    EXPECT_TRUE(group.Interactable() && group.Alpha() < 1);
    master.SetPreviousState();
    RunSeconds(1.1);
    EXPECT_TRUE(root.Find("Late")->ActiveSelf() && group.Interactable() && group.Alpha() == 1);
    master.SetPreviousState();
    RunSeconds(1.1);
    EXPECT_FALSE(root.Find("Late")->ActiveSelf() || group.Interactable());
}

TEST_F(WidgetsTest, ARadialLayoutSharesItsArcAndTheWheelStopsOnTheChosenSlice) {
    SceneObject& wheel = SpawnView(R"(
components: [!EnhancedRadialLayout {Radius: 100, RotateElements: true}, !RadialLayoutRotator {RotatingPart: "#", RadialLayout: "#"}]
children: [{name: A}, {name: B}, {name: C}, {name: D}]
)");
    RunFrames();
    auto& layout = *wheel.GetComponent<EnhancedRadialLayout>();
    EXPECT_LT(Distance(wheel.Child(0).LocalPosition(), Vector3(70.71f, -70.71f, 0)), 0.1f);
    EXPECT_EQ(&layout.GetElementAtAngle(350)->Owner(), &wheel.Child(1));
    wheel.GetComponent<RadialLayoutRotator>()->RotateToSegment(3);
    RunSeconds(2.1);
    EXPECT_GT(wheel.Child(3).Up().y, 0.71f);

    while (wheel.ChildCount() > 1) wheel.Child(1).DestroyImmediately();
    layout.CalculateRadial();
    for (const float angle : {0.0f, 77.0f, 180.0f, 300.0f}) EXPECT_TRUE(layout.GetElementAtAngle(angle));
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
    scroller.ScrollToBottom();
    RunSeconds(0.1);
    scroller.ScrollTo(view.Find("Content/Mark"));
    RunSeconds(0.5);
    EXPECT_NEAR(scroller.AttachedScroller().Offset().y, 400, 0.1);
    scroller.ScrollToTop(true);
    EXPECT_NEAR(scroller.AttachedScroller().Offset().y, 0, 0.1);
    EXPECT_EQ(ended, 3);
}

TEST_F(WidgetsTest, RichParametersAreDecoratedOnceAndKeepFollowingTheirSource) {
    AddContent("Locales/en", "!Locale {EnglishName: English, NativeName: English}");
    AddContent("Strings/en/T", R"(!StringTable {Entries: {Gain: "Gain {n}"}})");
    SceneObject& object = SpawnView(R"(
components:
  - !Text {String: T/Gain}
  - !RichVariableParameterApplier
    Label: "#"
    RichParameters: [{ParamName: n, Modifiers: [!StyleRichTextModifier [Italic, Bold], !SizeRichTextModifier 1.5]}]
)");
    Text& label = *object.GetComponent<Text>();
    label.SetVariable("n", 3);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(label.GetText(), "Gain <size=150%><i><b>3</b></i></size>");
    const auto source = New<RuntimeStringVariable>("a");
    label.SetVariable("n", Ref<IStringVariable>(source));
    source->SetValue("b");
    EXPECT_EQ(label.GetText(), "Gain <size=150%><i><b>b</b></i></size>");
}
