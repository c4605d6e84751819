/*
 * Checks where rectangles land on a screen of 540 x 960 whose y counts from the bottom, first by
 * their own anchors and then under rows, columns, grids, flows and fitters. Where a scene is
 * changed between two checks, the RunFrames after the change lets the layout run before the
 * rectangles are read. The last test turns this round and proves that no layout runs when nothing
 * relevant has changed.
 */
#include "Engine/UI/Layout.h"

#include "Engine/Rendering/Screen.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/CanvasFixture.h"

namespace Engine {
namespace {

using LayoutTest = CanvasFixture;

TEST_F(LayoutTest, ContentFormsPlaceARectangleAndItsCopies) {
    // Margins go left, top, right, bottom: 10, 20, 30, 40 give x 10, y 40, width 540 - 40 = 500
    // and height 960 - 60 = 900. Anchor Top also hangs the rectangle by its top edge, so y is 960
    // - 40 - 60 = 860.
    const std::pair<std::string, Rect> cases[] = {
        {"!RectTransform {Anchor: Top, Position: [0, -40], Size: [300, 60]}", {120, 860, 300, 60}},
        {"!RectTransform {Anchor: Stretch, Margins: [10, 20, 30, 40]}", {10, 40, 500, 900}},
        {"!RectTransform {Anchor: StretchBottom, Margins: [10, 0, 10, 5], Size: [0, 80]}", {10, 5, 520, 80}},
        {"!RectTransform {Anchor: TopRight, Pivot: 0.5, Size: 20}", {530, 950, 20, 20}},
        {"!RectTransform {AnchorMin: [0.5, 0], AnchorMax: [1, 0.5], Margins: 10}", {280, 10, 250, 460}},
        {"!Image {}", {0, 0, 540, 960}},
    };
    for (const auto& [component, rect] : cases) {
        SCOPED_TRACE(component);
        SceneObject& object = Show("components: [" + component + "]");
        EXPECT_THAT(OnScreen(object), IsRect(rect.x, rect.y, rect.width, rect.height));
        EXPECT_THAT(OnScreen(Instantiate(object, object.Parent())), IsRect(rect.x, rect.y, rect.width, rect.height));
    }
}

TEST_F(LayoutTest, RectanglesFollowTheScreenAndKeepAMove) {
    SceneObject& safe = Show(R"(
components: [!SafeAreaFitter {}]
children:
  - name: Plain
    children: [{name: Corner, components: [!RectTransform {Anchor: TopRight, Size: 50}]}])");
    SceneObject& corner = *safe.Find("Plain/Corner");
    corner.SetLocalPosition(corner.LocalPosition() + Vector3(-10, 0, 0));

    Screen::Driver::SetWindowSize({1080, 2520});
    Screen::Driver::SetSafeInsets(0, 0, 0, 120);
    RunFrames();
    // 1080 is twice 540, so a unit is two pixels: 50 becomes 100 and the move of -10 becomes -20.
    // x is 1080 - 20 - 100 = 960, y is 2520 - 120 - 100 = 2300.
    EXPECT_THAT(OnScreen(corner), IsRect(960, 2300, 100, 100));
    EXPECT_EQ(RectTransform::Of(corner).AnchoredPosition(), Vector2(-10, 0));
}

TEST_F(LayoutTest, ARowSharesItsRoomAndNoticesChildrenComingAndGoing) {
    SceneObject& row = Show(R"(
components: [!RectTransform {Anchor: BottomLeft, Size: [400, 100]}, !RowLayout {Padding: 10, Spacing: 20}]
children:
  - {name: Fixed, components: [!RectTransform {Size: [60, 40]}]}
  - {name: Late, active: false, components: [!LayoutElement {Flexible: [3, 0]}]}
  - {name: Ignored, components: [!LayoutElement {Ignore: true}]}
  - {name: Flexible, components: [!LayoutElement {Flexible: [1, 0]}]})");
    EXPECT_THAT(OnScreen(row.Child(0)), IsRect(10, 30, 60, 40));
    EXPECT_THAT(OnScreen(row.Child(2)), IsRect(0, 0, 400, 100));
    EXPECT_THAT(OnScreen(row.Child(3)), IsRect(90, 10, 300, 80));

    row.Child(1).SetActive(true);
    RunFrames();
    // Of the 400, padding takes 20, Fixed 60 and two gaps 40; the 280 left are shared 3 to 1, so
    // Flexible gets 70 and starts at 10 + 60 + 20 + 210 + 20 = 320.
    EXPECT_THAT(OnScreen(row.Child(3)), IsRect(320, 10, 70, 80));

    row.Child(0).Destroy();
    RunFrames();
    EXPECT_THAT(OnScreen(row.Child(0)), IsRect(10, 10, 270, 80));
}

TEST_F(LayoutTest, GridsAndFlowsWrapAndGiveTheirHeightToAFitter) {
    for (const std::string group : {"!GridLayout {CellSize: [100, 50], Spacing: 10, Alignment: TopLeft}",
                                    "!FlowLayout {Spacing: 10, Alignment: TopLeft}"}) {
        SCOPED_TRACE(group);
        SceneObject& list = Show("components: [!RectTransform {Anchor: TopLeft, Size: [210, 0]}, " + group +
                                 ", !SizeFitter {Height: true}]");
        for (int i = 0; i < 3; ++i) Spawn("components: [!RectTransform {Size: [100, 50]}]", &list);
        RunFrames();
        // Two cells and a gap fill 210 exactly, so the third wraps; two lines and a gap are 110
        // high, hung from the top at 960 - 110 = 850.
        EXPECT_THAT(OnScreen(list), IsRect(0, 850, 210, 110));
        EXPECT_THAT(OnScreen(list.Child(1)), IsRect(110, 910, 100, 50));
        EXPECT_THAT(OnScreen(list.Child(2)), IsRect(0, 850, 100, 50));
    }
}

TEST_F(LayoutTest, WrappedTextGrowsNestedColumnsWithinTheFrame) {
    SceneObject& window = Show(R"(
components: [!RectTransform {Size: [120, 0]}, !ColumnLayout {Padding: 10}, !SizeFitter {Height: true}]
children:
  - components: [!ColumnLayout {}]
    children: [{components: [!Text {Text: Lantern, Size: 20}]}])");
    EXPECT_NEAR(OnScreen(window).height, 20 + 24, 0.01);

    // Padding leaves 100 for the text, too little for two words on a line, so three lines of 24
    // pass up through both columns to the fitter.
    window.GetComponentInChildren<Text>()->SetText("Lantern Lantern Lantern");
    RunFrames();
    EXPECT_NEAR(OnScreen(window).height, 20 + 3 * 24, 0.01);
}

TEST_F(LayoutTest, AnAspectFitterFollowsItsParent) {
    SceneObject& frame = Show(R"(
components: [!RectTransform {Anchor: BottomLeft, Size: 100}]
children: [{components: [!RectTransform {}, !AspectFitter {Ratio: 2}]}])");
    EXPECT_THAT(OnScreen(frame.Child(0)), IsRect(0, 25, 100, 50));
    RectTransform::Of(frame).SetSize({300, 100});
    RunFrames();
    EXPECT_THAT(OnScreen(frame.Child(0)), IsRect(50, 0, 200, 100));
}

struct CountingController final : LayoutController {
    void Arrange(Axis) override { ++Calls; }
    int Calls = 0;
};

TEST_F(LayoutTest, NothingIsLaidOutWhileNothingChanges) {
    SceneObject& row = Show("components: [!RowLayout {}]\nchildren: [{components: [!Text {Text: Same}]}]");
    auto& counter = row.AddComponent<CountingController>();
    RunFrames();
    // Proves that the controller is called at all, without which the zero below would mean
    // nothing, and resets the count in the same step.
    ASSERT_GT(std::exchange(counter.Calls, 0), 0);

    row.GetComponentInChildren<Text>()->SetText("Same");
    row.GetComponentInChildren<Text>()->SetColor(Color::RED);
    RunFrames(3);
    EXPECT_EQ(counter.Calls, 0);
}

}  // namespace
}  // namespace Engine
