/*
 * Checks canvases from layout to pixels: hit tests, cameras, masks, fills, the fitting of root
 * canvases, and the drawn picture. The first tests ask for geometry and names; those on
 * CanvasDrawingTest capture a picture and compare single pixels. Positions on the screen of 540 by
 * 960 count from the bottom left corner.
 */
#include <functional>

#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Graphics.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/CanvasFixture.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Panel.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using CanvasTest = CanvasFixture;

// Keeps the order of the raycast, topmost first, so a test can compare order and content at once.
std::vector<std::string> NamesAt(Vector2 point) {
    std::vector<std::string> names;
    for (const Graphic* hit : Canvases::Raycast(point)) names.push_back(hit->Owner().Name());
    return names;
}

TEST_F(CanvasTest, HitsComeTopmostFirstAndHonourMasksAndGroups) {
    SceneObject& root = Show(R"(
name: Back
components: [!Image {}]
children:
  - components: [!RectTransform {Anchor: BottomLeft, Size: 100}, !RectMask {}]
    children:
      - {name: Raised, components: [!RectTransform {Size: 400}, !Canvas {OverrideSorting: true, SortingOrder: 1}, !Image {}]}
      - {name: Masked, components: [!RectTransform {Size: 400}, !Image {}]}
  - {name: Passing, components: [!Image {}, !CanvasGroup {BlocksRaycasts: false, Interactable: false}], children: [{name: Inner}]}
  - {name: Label, components: [!Text {Text: Hello}]}
  - {name: Hidden, components: [!Canvas {Enabled: false}, !Image {}]}
  - {name: Flat, scale: 0, components: [!Image {}]}
  - {name: Padded, components: [!RectTransform {Anchor: BottomLeft, Size: 40}, !Graphic {HitPadding: 20}]})");
    // Raised has a sorting canvas of its own, which lifts it to the top and out of the mask.
    // Padded is 40 wide, and its padding of 20 carries it to 60, past the point.
    EXPECT_THAT(NamesAt({50, 50}), ElementsAre("Raised", "Padded", "Masked", "Back"));
    // Masked is 400 wide and would reach this point, but its mask ends at 100. Raised, of the same
    // size, is still hit.
    EXPECT_THAT(NamesAt({150, 50}), ElementsAre("Raised", "Back"));
    // Asked together, from one walk, each point gets its answer alone.
    const std::vector<Vector2> points{{150, 50}, {600, 50}, {50, 50}, {150, 50}};
    // The points include one off the screen and one asked twice, so an answer that leaks from one
    // point to another would show.
    const std::vector<std::vector<Graphic*>> together = Canvases::Raycast(points);
    ASSERT_EQ(together.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(together[i], Canvases::Raycast(points[i])) << i;
    // The group on Passing holds for its descendants too, while its ancestor stays interactive.
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(*root.Find("Passing/Inner")));
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(root));
}

// The camera is moved and turned on purpose: the canvas must follow it, so that its corner still
// falls on the corner of the screen.
TEST_F(CanvasTest, ACameraCanvasFillsItsViewUnderTheOverlay) {
    Show("{name: Overlay, components: [!Image {}]}");
    SceneObject& camera = Spawn(R"(
position: [3, 9, -6]
rotation: [40, 10, 0]
components: [!Camera {}]
children:
  - components: [!Canvas {Mode: Camera, Camera: "#Eye", SortingOrder: 5}]
    children: [{name: Corner, components: [!RectTransform {Anchor: TopRight, Size: 100}, !Image {}]}]
name: Eye)");
    RunFrames();
    // A square of 100 in the top right corner of 540 by 960 starts at (440, 860).
    EXPECT_THAT(OnScreen(camera.Child(0).Child(0)), IsRect(440, 860, 100, 100));
    // The overlay comes first although the camera canvas has the higher sorting order. The next
    // point is 5 left of the corner's edge and misses it.
    EXPECT_THAT(NamesAt({445, 865}), ElementsAre("Overlay", "Corner"));
    EXPECT_THAT(NamesAt({435, 865}), ElementsAre("Overlay"));
}

// The map taken once for many points lands each where ScreenToLocal does, for a canvas seen through a camera, whichever
// way it looks, and for an overlay; a rectangle of no width takes no point.
TEST_F(CanvasTest, AScreenToLocalMapLandsWhereScreenToLocalDoes) {
    SceneObject& flat = Show(R"(
name: Flat
components: [!RectTransform {Position: [30, -20], Size: 100}]
children: [{name: Turned, rotation: [0, 0, 25], scale: [2, 0.5, 1], components: [!RectTransform {Size: 50}]}])");
    SceneObject& camera = Spawn(R"(
position: [3, 9, -6]
rotation: [40, 10, 0]
components: [!Camera {}]
children:
  - components: [!Canvas {Mode: Camera, Camera: "#Eye", PlaneDistance: 12}]
    children:
      - {name: Inner, position: [15, 40, 0], rotation: [0, 0, -30], scale: [1.5, 1.5, 1],
         components: [!RectTransform {Size: 80}]}
name: Eye)");
    RunFrames();
    Camera& eye = *camera.GetComponent<Camera>();
    // The corner, the middle, a fraction, the far edge and a point off the screen.
    const std::vector<Vector2> points{{0, 0}, {270, 480}, {13.5f, 901}, {539, 2}, {-40, 1200}};
    // A failed ASSERT_EQ leaves only this lambda, so the objects after it are still compared.
    const auto agree = [&](SceneObject& object) {
        RectTransform& rect = RectTransform::Of(object);
        Canvas& root = *Canvas::RootOf(object);
        const RectTransform::ScreenToLocalMap map(rect, root);
        for (const Vector2& point : points) {
            // The direct way serves as the reference: both must agree on whether there is an
            // answer, and then on where it lies.
            const std::optional<Vector2> slow = rect.ScreenToLocal(point, root), fast = map(point);
            ASSERT_EQ(fast.has_value(), slow.has_value()) << object.Name() << " at " << point.x << ", " << point.y;
            if (slow) EXPECT_LT(Distance(*fast, *slow), 0.01f) << object.Name() << " at " << point.x << ", " << point.y;
        }
    };
    SceneObject& turned = *flat.Find("Turned");
    agree(flat);
    agree(turned);
    // Rays from a perspective camera spread from a point and those of an orthographic one are
    // parallel, so the map has to be right for both.
    for (const bool orthographic : {false, true}) {
        eye.Orthographic = orthographic;
        agree(camera.Child(0).Child(0));
    }
    // A scale of 0 flattens the rectangle to a line, which leaves no way back from the screen to
    // its own coordinates.
    turned.SetLocalScale({0, 1, 1});
    EXPECT_FALSE(RectTransform::ScreenToLocalMap(RectTransform::Of(turned), *Canvas::RootOf(turned))({270, 480}));
}

TEST_F(CanvasTest, ListsOnlyTextsThatCanBeSeen) {
    Show(R"(
children:
  - components: [!Text {Text: <b>Seen</b>}]
  - components: [!Text {}]
  - components: [!Text {Text: Faded}, !CanvasGroup {Alpha: 0}]
  - components: [!RectTransform {Position: [900, 0], Size: 50}, !Text {Text: Away}]
  - components: [!RectTransform {Size: 50}, !RectMask {}]
    children: [{components: [!RectTransform {Position: [100, 0], Size: 50}, !Text {Text: Masked}]}])");
    // The others are empty, wholly faded, 900 to the side of a screen 540 wide, or outside their
    // mask: the last covers 75 to 125 while the mask ends at 25.
    const std::vector<Text*> texts = Canvases::VisibleTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->PlainText(), "Seen");
}

TEST_F(CanvasTest, AFillCoversItsShareFromItsStart) {
    struct Case {
        FillMethod Method;
        bool Reversed;
        float Amount;
        Rect Bounds;
    };
    // The image is 100 square about its own middle, so its corners run from -50 to 50.
    auto& image = *Show("components: [!RectTransform {Size: 100}, !Image {}]").GetComponent<Image>();
    // A horizontal fill of 0.3 covers -50 to -20, and a reversed vertical one hangs from the top,
    // 20 to 50. The radial one turns clockwise from the top, so a quarter is the top right square
    // and half of it reversed is the left side.
    for (const Case& fill : {Case{FillMethod::Horizontal, false, 0.3f, {-50, -50, 30, 100}},
                             Case{FillMethod::Vertical, true, 0.3f, {-50, 20, 100, 30}},
                             Case{FillMethod::Radial, false, 0.25f, {0, 0, 50, 50}},
                             Case{FillMethod::Radial, true, 0.5f, {-50, -50, 50, 100}},
                             Case{FillMethod::Radial, false, 0.875f, {-50, -50, 100, 100}}}) {
        image.SetFill(fill.Method, fill.Reversed);
        image.SetFillAmount(fill.Amount);
        const UIMesh& mesh = image.GetMesh();
        float area = 0;
        // Each starts at the opposite extreme, so that the first corner replaces it.
        Vector2 low(50), high(-50);
        for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
            const auto corner = [&](size_t n) { return mesh.Vertices[mesh.Indices[i + n]].Position; };
            // Half the determinant of two edges is the area of the triangle. The absolute value
            // makes the winding order irrelevant.
            area += std::abs(glm::determinant(glm::mat2(corner(1) - corner(0), corner(2) - corner(0)))) / 2;
            low = glm::min(glm::min(low, corner(0)), glm::min(corner(1), corner(2)));
            high = glm::max(glm::max(high, corner(0)), glm::max(corner(1), corner(2)));
        }
        // Bounds alone would not do: at 0.875 they are already those of the whole image. The area
        // also grows too large if triangles overlap.
        EXPECT_NEAR(area, 10000 * fill.Amount, 1);
        EXPECT_THAT(Rect::FromMinMax(low, high),
                    IsRect(fill.Bounds.x, fill.Bounds.y, fill.Bounds.width, fill.Bounds.height));
    }
}

TEST_F(CanvasTest, ARootCanvasFitsTheScreenInEveryFrameWhileItIsNoWorldCanvas) {
    // Beside roots of either kind, which keep theirs.
    Spawn("components: [!Canvas {Mode: World}]");
    SceneObject& object = Spawn("components: [!Canvas {Mode: World}]");
    SceneObject& overlay = Spawn("components: [!Canvas {}]");
    Spawn("components: [!Canvas {Mode: World}]");
    Canvas& canvas = *object.GetComponent<Canvas>();
    // Whether the frame's fitting takes it back from where it was put.
    const auto fits = [&](SceneObject& root) {
        // No root is fitted to this place, so a position that has changed after the update shows
        // that the fitting took it back.
        root.SetPosition({1, 2, 3});
        Canvas::ForceUpdate();
        return root.Position() != Vector3(1, 2, 3);
    };
    // The steps act on one canvas, and each begins in the state the last one left, so their order
    // matters.
    const std::vector<std::tuple<std::string, std::function<void()>, bool>> steps{
        {"a world canvas", [] {}, false},
        {"made an overlay", [&] { canvas.SetMode(CanvasMode::Overlay); }, true},
        {"made a world canvas again", [&] { canvas.SetMode(CanvasMode::World); }, false},
        {"made an overlay while disabled",
         [&] {
             // Disabled before the change of mode, so the canvas becomes an overlay while it is
             // not being fitted. The step after this checks that enabling it catches up.
             canvas.SetEnabled(false);
             canvas.SetMode(CanvasMode::Overlay);
         },
         false},
        {"enabled again", [&] { canvas.SetEnabled(true); }, true},
        {"disabled", [&] { canvas.SetEnabled(false); }, false},
        {"made a world canvas while disabled, and enabled",
         [&] {
             canvas.SetMode(CanvasMode::World);
             canvas.SetEnabled(true);
         },
         false},
    };
    for (const auto& [what, step, fitted] : steps) {
        SCOPED_TRACE(what);
        step();
        EXPECT_EQ(fits(object), fitted);
        // The other overlay is asked after each step, since a change to one root must not drop its
        // neighbour from the fitting.
        EXPECT_TRUE(fits(overlay));
    }
}

struct CanvasDrawingTest : CanvasFixture {
    CanvasDrawingTest() : CanvasFixture(true) {
        // The game's own settings name classes of the layers above.
        AddContent("Settings", "!Settings {}");
    }
};

// Compares red, green and blue as a distance and ignores alpha. A single channel may be off by 7
// steps of 255, but not by 8. The text must be a valid colour, as the result of Parse is used
// unchecked.
MATCHER_P(Looks, hex, "") {
    *result_listener << "which is " << arg.ToHex();
    const Color off = arg - *Color::Parse(hex);
    return Magnitude(Vector3(off.r, off.g, off.b)) < 0.03f;
}

// Overwrites the tint of each vertex, so the white image it is put on can turn green only if the
// effect reached the drawn mesh.
struct PaintGreen final : MeshEffect {
    void ModifyMesh(UIMesh& mesh) override {
        for (UIVertex& vertex : mesh.Vertices) vertex.Tint = Color::GREEN;
    }
};

TEST_F(CanvasDrawingTest, PanelsMasksGroupsEffectsAndTextReachThePicture) {
    SceneObject& root = Show(R"(
components: [!Image {Color: "#000"}]
children:
  - components: [!RectTransform {Anchor: BottomLeft, Size: 100}, !Panel {Color: "#f00", Radius: 30, Outline: 4, OutlineColor: "#00f"}]
  - components: [!RectTransform {Anchor: BottomRight, Size: 100}, !RectMask {Radius: 30}, !CanvasGroup {Alpha: 0.5}]
    children: [{components: [!RectTransform {Size: 300}, !Image {}]}]
  - components: [!RectTransform {Size: 300}, !Text {Text: I, Size: 200, Color: "#ff0", OutlineColor: "#0ff"}]
  - {name: Effect, components: [!RectTransform {Anchor: TopLeft, Size: 100}, !Image {}]})");
    root.Find("Effect")->AddComponent<PaintGreen>();

    const Bitmap picture = Graphics::Capture();
    // The pixels stand in pairs on either side of an edge. The outline of 4 covers rows 0 to 3, so
    // row 3 is blue and row 4 red. White at half alpha over black gives #808080 from column 440
    // on, and 439 is still black. The points near (2, 2) and (442, 2) lie outside the rounded
    // corners.
    const std::tuple<int, int, const char*> probes[] = {{50, 50, "#f00"},   {50, 3, "#00f"},    {50, 4, "#f00"},
                                                        {2, 2, "#000"},     {100, 50, "#000"},  {440, 50, "#808080"},
                                                        {439, 50, "#000"},  {442, 2, "#000"},   {270, 480, "#ff0"},
                                                        {295, 480, "#0ff"}, {330, 480, "#000"}, {50, 900, "#0f0"}};
    for (const auto& [x, y, hex] : probes) EXPECT_THAT(picture.At(x, y), Looks(hex)) << "at " << x << ", " << y;
}

TEST_F(CanvasDrawingTest, AFrozenOverlayShowsOnePictureOfItselfFadedAsAWhole) {
    Show(R"(components: [!Image {Color: "#00f"}])");
    SceneObject& cover = Spawn(R"(
components: [!Canvas {SortingOrder: 10}, !CanvasGroup {}]
children:
  - {name: Left, components: [!RectTransform {Anchor: BottomLeft, Size: 200}, !Panel {Color: ["#f00", 0.5], Radius: 0}]}
  - {name: Top, components: [!RectTransform {Anchor: BottomLeft, Position: [100, 0], Size: 200}, !Image {Color: ["#0f0", 0.5]}]}
  - {components: [!RectTransform {Size: 300}, !Text {Text: I, Size: 200, Color: "#ff0"}]})");
    auto& canvas = *cover.GetComponent<Canvas>();
    // Red alone, red under green, green alone, bare background, and two points in the middle
    // column where the letter stands. The overlap is the telling one: fading each part by itself
    // would give another colour there.
    const std::pair<int, int> probes[] = {{50, 50}, {150, 50}, {250, 50}, {400, 50}, {270, 480}, {270, 400}};
    const auto probe = [&] {
        const Bitmap picture = Graphics::Capture();
        std::vector<Color> colors;
        for (const auto& [x, y] : probes) colors.push_back(picture.At(x, y));
        return colors;
    };
    // What the live overlay looks like at full alpha is the measure for the frozen pictures below.
    const std::vector<Color> live = probe();
    const int liveCalls = Graphics::LastFrame().DrawCalls;

    // Taken at half its fade, the picture is still of the whole overlay, and it stands in its place unchanged.
    cover.GetComponent<CanvasGroup>()->SetAlpha(0.5f);
    canvas.SetFrozen(true);
    // Draws a frame, so that the picture is taken before the alpha and the panel's colour change.
    Graphics::Capture();
    cover.GetComponent<CanvasGroup>()->SetAlpha(1);
    // Must not show while the overlay is frozen; the new screen size further down brings it out.
    cover.Find("Left")->GetComponent<Panel>()->SetColor(Color::WHITE);
    const std::vector<Color> frozen = probe();
    for (size_t i = 0; i < live.size(); ++i) {
        EXPECT_THAT(frozen[i], Looks(live[i].ToHex())) << "at " << probes[i].first << ", " << probes[i].second;
    }
    // Read after the probe, so it counts the frame drawn from the frozen picture.
    EXPECT_LE(Graphics::LastFrame().DrawCalls, liveCalls);

    // Its own group fades the picture as one layer: the blue below shows through by as much everywhere.
    cover.GetComponent<CanvasGroup>()->SetAlpha(0.25f);
    const std::vector<Color> faded = probe();
    for (size_t i = 0; i < live.size(); ++i) {
        // At a quarter of its alpha the picture moves each pixel a quarter of the way from the
        // blue background to its live colour.
        const Color expected = Lerp(Color::BLUE, live[i], 0.25f);
        EXPECT_THAT(faded[i], Looks(expected.ToHex())) << "at " << probes[i].first << ", " << probes[i].second;
    }
    cover.GetComponent<CanvasGroup>()->SetAlpha(0);
    // At alpha 0 nothing of the picture is left over the blue.
    EXPECT_THAT(Graphics::Capture().At(50, 50), Looks("#00f"));

    // A new screen size takes a new picture, of the overlay as it is now; thawed, it is drawn live again.
    cover.GetComponent<CanvasGroup>()->SetAlpha(1);
    Screen::Driver::SetWindowSize({270, 480});
    Canvas::ForceUpdate();
    // The panel has been opaque white since the freeze, and the point lies clear of the green
    // image.
    EXPECT_THAT(Graphics::Capture().At(20, 20), Looks("#fff"));
    Screen::Driver::SetWindowSize({540, 960});
    Canvas::ForceUpdate();
    // Thawed before the colour changes, so the red must appear in the next capture.
    canvas.SetFrozen(false);
    cover.Find("Left")->GetComponent<Panel>()->SetColor(Color::RED);
    EXPECT_THAT(Graphics::Capture().At(50, 50), Looks("#f00"));
}

TEST_F(CanvasDrawingTest, ACrowdOfWorldCanvasesTakesNoMoreDrawCallsThanOne) {
    Spawn("{position: [0, 0, -10], components: [!Camera {}]}");
    const std::string bar = R"(
scale: 0.02
components: [!Canvas {Mode: World}, !RectTransform {Size: [60, 10]}, !Panel {Color: "#f00"}]
children: [{components: [!RectTransform {Position: [0, 30]}, !Text {Text: "128"}]}])";
    Spawn(bar);
    // Makes sure that the bar is in view; a count of draw calls for something unseen would prove
    // nothing.
    EXPECT_THAT(Graphics::Capture().At(270, 480), Looks("#f00"));
    const int alone = Graphics::LastFrame().DrawCalls;

    for (int i = 0; i < 50; ++i) Spawn(bar);
    // LastFrame tells of the last frame drawn, so one has to be drawn with the crowd in it before
    // the count is read.
    Graphics::Capture();
    // 51 bars, each with a panel and a text, have to share their draw calls; one more call for
    // each canvas would already make the counts differ.
    EXPECT_EQ(Graphics::LastFrame().DrawCalls, alone);
}

}  // namespace
}  // namespace Engine
