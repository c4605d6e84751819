/*
 * Draws small scenes and compares single pixels or generated vertices with positions worked out by
 * hand. The prerender tests follow a picture from its request through the queue, its release and
 * its revival; the others cover meshes, gradients, paint and cameras inside a canvas, and sprites
 * and skinned meshes in a scene. Screen pixels count from the bottom left and the middle of the
 * screen is at (270, 480), so a canvas position is added to that point to find its pixel.
 * Paintings depend on a materials service that has to exist before they are enabled.
 */
#include "Engine/Core/BuildInfo.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Graphics.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/SkinnedMeshRenderer.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/Texture.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Korrin/CustomUI/CanvasMeshProviders.h"
#include "Korrin/CustomUI/CanvasMeshRenderer.h"
#include "Korrin/CustomUI/Progress/ProgressDisplays.h"
#include "Korrin/CustomUI/SmoothGradient.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Render/LiveOffscreenRenderer.h"
#include "Korrin/Render/Prerendering/PrerenderManagers.h"
#include "Korrin/Render/PropertyBlocks.h"
#include "Korrin/Render/UI/PaintAnims.h"
#include "Korrin/Render/UI/UIColorizedEffect.h"

namespace Korrin {
namespace {

// Pictures a cube in the requested colour and counts the models it makes, which lets a test tell a
// reused picture from a new one.
class Studio final : public A3DPrerenderManager<Box<Color>, MeshRenderer, Studio> {
    REFLECTED(Studio);

public:
    using APrerenderManager::TryGetData;
    int Spawned = 0;

private:
    // Two boxes of the same colour give the same id and therefore share one entry, although they
    // are different objects.
    std::string GetUniqueVisualID(Box<Color>& color) const override { return color.Value.ToHex(); }
    Task<Weak<MeshRenderer>> SpawnTemplate(Ref<Box<Color>> color, Weak<SceneObject> parent,
                                           CancellationToken) override {
        auto& model = SceneObject::Create("Model", parent.Get()).AddComponent<MeshRenderer>();
        // Each model stands 10 units further along than the last, so a camera that did not follow
        // it would picture an empty place.
        model.Owner().SetLocalPosition({++Spawned * 10, 0, 0});
        model.SetMesh(Assets::Load<Mesh>("Test/Cube"));
        RendererHelper::SetPerRendererColor(model, color->Value);
        co_return &model;
    }
};

REFLECT(Studio, A3DPrerenderManager) {}

/// Spawns a plank twice as wide as it is high, well off the middle.
class FlatStudio final : public A2DPrerenderManager<Box<Color>, MeshRenderer, FlatStudio> {
    REFLECTED(FlatStudio);

    // The colour plays no part in the id, so requests for different colours would share one
    // picture.
    std::string GetUniqueVisualID(Box<Color>&) const override { return "Plank"; }
    Task<Weak<MeshRenderer>> SpawnTemplate(Ref<Box<Color>>, Weak<SceneObject> parent, CancellationToken) override {
        co_return Instantiate(*Assets::Load<SceneObject>("Test/Plank"), parent.Get()).GetComponent<MeshRenderer>();
    }
};

REFLECT(FlatStudio, A2DPrerenderManager) {}

class PicturesTest : public KorrinTest {
protected:
    // Content is added here because the tests refer to the cube by name, in their scenes and in
    // the studio's template. Its emission lets a colour show without relying on a light.
    PicturesTest() : KorrinTest(true) {
        Graphics::AllowDrawingOnDemand();
        AddContent("Test/Cube", "!Mesh {Parts: [{Shape: Box, Emission: 1}]}");
    }
};

TEST_F(PicturesTest, EachVisualIsPicturedOnceWhereItWasFramedAndKeptForAWhile) {
    auto& studio = *Spawn(R"(
components: [!Studio {RenderingCamera: "#Eye", TargetRoot: "#Stand", RenderTexture: !RenderTexture {Size: [32, 32]}, ReleaseQueueSize: 1}]
children: [{name: Eye, components: [!Camera {Enabled: false}]}, {name: Stand}])")
                        .GetComponent<Studio>();
    std::vector<Color> seen;
    // Four requests but three colours: the second blue one joins the entry of the first.
    for (const Color color : {Color::RED, Color::GREEN, Color::BLUE, Color::BLUE}) {
        studio.GetTexture(Boxed(color), studio)->TexturePromise->Then(Self(), [&seen](const Ref<Texture>& picture) {
            // Reads the middle of the 32 by 32 picture, which shows the model only if it was
            // framed.
            seen.push_back(picture->Read().At(16, 16));
        });
    }
    // Each entry holds the model spawned for it until its picture is taken: the first is taken at once, the others
    // wait for the next frame.
    const Ref<Box<Color>> green = Boxed(Color::GREEN);
    ASSERT_NE(studio.TryGetData(*green), nullptr);
    const MeshRenderer* model = studio.TryGetData(*green)->GetInstance();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Owner().Name(), "Model");
    RunFrames(10);
    EXPECT_EQ(studio.TryGetData(*green)->GetInstance(), nullptr);
    EXPECT_EQ(studio.TryGetData(*green)->State, PrerenderState::Ready);
    ASSERT_GE(seen.size(), 3u);
    // Compares channels instead of exact colours: in each picture its own colour has to lead
    // another channel clearly. It also shows that the pictures arrived in the order of the
    // requests.
    EXPECT_GT(std::min({seen[0].r - seen[0].g, seen[1].g - seen[1].b, seen[2].b - seen[2].r}), 0.5f);
    EXPECT_EQ(studio.Spawned, 3);

    // The release queue holds one entry, so releasing green pushes red out.
    for (const Color color : {Color::RED, Color::GREEN}) EXPECT_TRUE(studio.TryReleaseTexture(Boxed(color), studio));
    // White is new and makes the fourth model. Green is still in the release queue and comes back
    // without one, while red was dropped and needs a fifth.
    for (const auto& [color, spawned] : {std::pair(Color::WHITE, 4), {Color::GREEN, 4}, {Color::RED, 5}}) {
        studio.GetTexture(Boxed(color), studio);
        EXPECT_EQ(studio.Spawned, spawned);
    }
}

// A picture is shared by its requesters and released with the last; asked for again, it comes back without a new
// model, and one released while it waited for its turn waits again.
TEST_F(PicturesTest, APictureStaysWhileAnyoneWantsItAndComesBackWithoutANewModel) {
    SceneObject& root = Spawn(R"(
components: [!Studio {RenderingCamera: "#Eye", TargetRoot: "#Stand", RenderTexture: !RenderTexture {Size: [8, 8]}}]
children: [{name: Eye, components: [!Camera {Enabled: false}]}, {name: Stand}])");
    auto& studio = *root.GetComponent<Studio>();
    // Requests are counted by the component that makes them, so a second component is needed; the
    // camera merely serves as one.
    Component& other = *root.Find("Eye")->GetComponent<Camera>();
    const Ref<Box<Color>> red = Boxed(Color::RED);
    const Ref<Texture2DToken> token = studio.GetTexture(red, studio);
    EXPECT_EQ(studio.GetTexture(Boxed(Color::RED), other), token) << "one picture for both";
    EXPECT_EQ(studio.TryGetData(*red)->RequestCount(), 2);
    RunFrames(3);
    // The result tells whether this was the last requester, not whether the request was known.
    EXPECT_FALSE(studio.TryReleaseTexture(red, studio)) << "the other still wants it";
    EXPECT_EQ(studio.TryGetData(*red)->State, PrerenderState::Ready);
    EXPECT_TRUE(studio.TryReleaseTexture(red, other));
    EXPECT_EQ(studio.TryGetData(*red)->State, PrerenderState::Releasing);
    // The same token comes back, so whoever still holds it sees the revived picture.
    EXPECT_EQ(studio.GetTexture(red, studio), token);
    EXPECT_EQ(studio.TryGetData(*red)->State, PrerenderState::Ready) << "revived with its picture";

    // Green waits behind blue for the next frame; released meanwhile, it leaves the queue, and asked for again it is
    // pictured with the model it has.
    const Ref<Box<Color>> blue = Boxed(Color::BLUE);
    const Ref<Box<Color>> green = Boxed(Color::GREEN);
    // Blue goes first so that green has something to wait behind; alone, green would be pictured
    // at once.
    studio.GetTexture(blue, studio);
    studio.GetTexture(green, studio);
    ASSERT_EQ(studio.TryGetData(*green)->State, PrerenderState::RenderQueued);
    EXPECT_TRUE(studio.TryReleaseTexture(green, studio));
    RunFrames(3);
    EXPECT_EQ(studio.TryGetData(*green)->State, PrerenderState::Releasing) << "not pictured while nobody wants it";
    studio.GetTexture(green, studio);
    EXPECT_EQ(studio.TryGetData(*green)->State, PrerenderState::Ready) << "nothing else waits, so at once";
    // One model each for red, blue and green: neither of the two revivals made another.
    EXPECT_EQ(studio.Spawned, 3);
}

TEST_F(PicturesTest, TheInterfaceShowsModelsGradientsPaintAndALiveCamera) {
    // Comes before the canvas, because a painting looks for the materials service when it is
    // enabled.
    Instantiate(*Assets::Load<SceneObject>("Services/PaintMaterials"));
    // The small green box stands in front of the large red ball but is listed first, so drawing
    // the parts in list order would hide it.
    AddContent(
        "Test/Pair",
        R"(!Mesh {Parts: [{Shape: Box, Color: "#00ff00", Size: 0.8, Turn: [20, 30, 0], At: [0, 0, -1]}, {Shape: Ball, Color: "#ff0000", Size: 2, At: [0, 0, 1]}]})");
    SceneObject& canvas = Spawn(R"(
components: [!Canvas {}]
children:
  - components: [!RectTransform {Size: [200, 200], Position: [0, 330]}, !CanvasMeshProvider {Mesh: Test/Pair}, !CanvasMeshRenderer {MeshProviders: ["#Model"]}]
    name: Model
  - components: [!RectTransform {Size: [200, 200], Position: [0, 110]}, !SmoothGradient {TopLeftColor: "#0000ff", TopRightColor: "#0000ff"}]
  - components: [!RectTransform {Size: [200, 200], Position: [0, -110]}, !Image {Color: "#ff0000"}, !PaintAnim {}, !UIColorizedEffect {}]
  - name: Live
    components: [!RectTransform {Size: [200, 200], Position: [0, -330]}, !RawImage {}, !LiveOffscreenRenderer {OutputImage: "#Live", RenderCamera: "#Eye", ContentRoot: "#Eye"}]
    children: [{name: Eye, components: [!Camera {Enabled: false, Background: "#00ff00"}]}])");
    // Two opaque pixels, black on the left and white on the right. Painting follows the brightness
    // of the map, so at 0.5 the left half is painted and the right half is not.
    Bitmap map({2, 1});
    map.Bytes = {0, 0, 0, 255, 255, 255, 255, 255};
    auto& paint = *canvas.GetComponentInChildren<PaintAnim>();
    paint.SetPaintMap(New<Sprite>(map));
    paint.SetPaintParameter(0.5f);
    canvas.GetComponentInChildren<LiveOffscreenRenderer>()->OnShowView(nullptr);
    RunFrames();

    const Bitmap screen = Graphics::Capture();
    // Keeps the picture for looking at; the checks below use the bitmap in memory.
    screen.SavePng(BuildInfo::BuildDirectory() / "showcase-pictures/interface-meshes.png");
    EXPECT_EQ(screen.At(270, 810), Color::GREEN);  // The nearer part, although it comes first.
    // This pixel is 75 to the right of the middle, where a model unit spans 100 pixels: past the
    // box but still on the ball of radius one.
    EXPECT_EQ(screen.At(345, 810), Color::RED);
    // The square reaches from row 490 to 690, so row 640 lies (640 - 490) / 200 = 0.75 of the way
    // up, and the blue has grown as far.
    EXPECT_NEAR(screen.At(270, 640).b, 0.75f, 0.02f);
    EXPECT_EQ(screen.At(220, 370), Color::RED);
    EXPECT_NE(screen.At(320, 370), Color::RED);
    EXPECT_EQ(screen.At(270, 150), Color::GREEN);

    // Kept before the painting ends, to compare it with what the service gives out afterwards.
    const Ref<Material> borrowed = paint.Image()->GetMaterial();
    paint.SetPaintParameter(1);
    RunFrames();
    EXPECT_EQ(Graphics::Capture().At(320, 370), Color::RED);
    // A finished painting gives its material back, so the next request to the service receives
    // that same instance.
    EXPECT_EQ(AGame::Service<PaintMaterialsManager>()->GetPaintMaterialInstance(), borrowed);
}

TEST_F(PicturesTest, ALiveCameraFromAnotherSceneIsBroughtIntoTheViewsScene) {
    SceneObject& canvas = Spawn(R"(
components: [!Canvas {}]
children:
  - name: Live
    components: [!RectTransform {Size: [200, 200]}, !RawImage {}, !LiveOffscreenRenderer {OutputImage: "#Live", RenderCamera: "#Eye", ContentRoot: "#Eye"}]
    children: [{name: Eye, components: [!Camera {Enabled: false, Background: "#00ff00"}]}])");
    SceneObject& live = *canvas.Find("Live");
    SceneObject& eye = *canvas.Find("Live/Eye");
    auto& view = *live.GetComponent<LiveOffscreenRenderer>();
    view.OnShowView(nullptr);
    EXPECT_EQ(eye.Parent(), &live) << "a camera in the view's own scene stays where it is";

    // Hiding the view first makes the next show a fresh start, with the camera now in another
    // scene.
    view.OnHideView(nullptr);
    eye.MoveToScene(Scene::Create("Elsewhere"));
    view.OnShowView(nullptr);
    EXPECT_EQ(eye.GetScene(), canvas.GetScene());
    // The content declares the camera disabled, so it is the view that switches it on.
    EXPECT_TRUE(eye.GetComponent<Camera>()->Enabled());
    RunFrames();
    EXPECT_EQ(Graphics::Capture().At(270, 480), Color::GREEN);
}

/// Its left half is black and its right half white.
Ref<Sprite> Halves() {
    Bitmap bitmap({8, 1});
    // Four bytes make a pixel, so bytes from 16 on belong to the right four pixels and are all
    // 255. On the left every fourth byte, the alpha, is 255 as well, which makes those pixels
    // opaque black.
    for (size_t i = 0; i < bitmap.Bytes.size(); ++i) bitmap.Bytes[i] = i >= 16 || i % 4 == 3 ? 255 : 0;
    return New<Sprite>(bitmap);
}

TEST_F(PicturesTest, AnImageIsMirroredAndALinkedPaintingKeepsInStep) {
    Instantiate(*Assets::Load<SceneObject>("Services/PaintMaterials"));
    SceneObject& canvas = Spawn(R"(
components: [!Canvas {}]
children:
  - components: [!RectTransform {Size: 200, Position: [0, 300]}, !ImageWithOverriddenUvs {MinU: 1, MaxU: 0}]
  - components: [!RectTransform {Size: 200}, !Image {}, !PaintAnim {}]
  - components: [!RectTransform {Size: 200, Position: [0, -300]}, !Image {Color: "#ff0000"}, !LinkedPaintAnim {}])");
    // MinU is 1 and MaxU is 0, so the image runs backwards: its white half appears on the left.
    canvas.Child(0).GetComponent<Image>()->SetSprite(Halves());
    auto& source = *canvas.GetComponentInChildren<PaintAnim>();
    source.SetPaintMap(Halves());
    source.SetPaintParameter(0.5f);
    // The linked image gets neither a map nor a parameter of its own; what it shows has to come
    // from the source.
    canvas.GetComponentInChildren<LinkedPaintAnim>()->Link(&source);
    RunFrames();
    const Bitmap screen = Graphics::Capture();
    EXPECT_EQ(screen.At(220, 780), Color::WHITE);
    EXPECT_EQ(screen.At(320, 780), Color::BLACK);
    EXPECT_EQ(screen.At(220, 180), Color::RED);
    EXPECT_NE(screen.At(320, 180), Color::RED);
    // Changes the source alone, after linking, to show that the link keeps following it.
    source.SetPaintParameter(1);
    RunFrames();
    EXPECT_EQ(Graphics::Capture().At(320, 180), Color::RED);
}

// The materials service is looked up when a painting is enabled, and shared by all paintings from then on.
TEST_F(PicturesTest, PaintingsTakeUpTheMaterialsServiceWhenOneIsEnabledAfterIt) {
    using State = BasePaintAnim::MaterialState;
    const auto paint = [&](const std::string& parameter) -> PaintAnim& {
        return *Spawn(
                    "components: [!Canvas {}]\nchildren: [{components: [!RectTransform {Size: 200}, !Image {}, "
                    "!PaintAnim {PaintParameter: " +
                    parameter + "}]}]")
                    .GetComponentInChildren<PaintAnim>();
    };
    // Enabled while there is no service, and so left without a material.
    PaintAnim& early = paint("0.5");
    Instantiate(*Assets::Load<SceneObject>("Services/PaintMaterials"));
    RunFrames(2);
    // Two frames have passed with the service in place, yet nothing has changed: waiting does not
    // repeat the lookup.
    EXPECT_EQ(early.GetMaterialState(), State::Undefined);
    EXPECT_EQ(early.Image()->GetMaterial(), nullptr);

    // Enabling this painting finds the service for the earlier one too. Its own parameter is 1, so
    // there is nothing left to blend and it uses the common material instead of an instance.
    PaintAnim& finished = paint("1");
    EXPECT_EQ(finished.GetMaterialState(), State::Idle);
    EXPECT_EQ(finished.Image()->GetMaterial(), AGame::Service<PaintMaterialsManager>()->GetUIColorizedMaterial());
    RunFrames();
    EXPECT_EQ(early.GetMaterialState(), State::Instantiated);
    // The earlier painting is halfway, so it needs an instance that carries its own blend value.
    EXPECT_FLOAT_EQ(early.Image()->GetMaterial()->GetFloat(BasePaintAnim::BlendParam), 0.5f);
}

// The colorized shader reads the shading from the vertices; a unit's material shows at the next rebuild.
TEST_F(PicturesTest, TheColorizedEffectWritesItsShadingIntoEveryVertexAndNothingElse) {
    struct Case {
        std::optional<UnitMaterial> Applied;
        Vector4 Channel2;
        Vector4 Channel3;
    };
    for (const Case& each : std::vector<Case>{
             {std::nullopt, {0, 1, 0, 0}, {0, 0, 0, 0}},
             {UnitMaterial(Color::RED, 0.25f, 0.75f, 0.5f), {0.25f, 0.25f, 0, 0}, {0, 0.5f, 0, 0}},
         }) {
        auto& effect = *Spawn("components: [!UIColorizedEffect {}]").GetComponent<UIColorizedEffect>();
        if (each.Applied) effect.ApplyMaterial(*each.Applied);
        UIMesh mesh;
        // The fields that must stay as they are hold recognisable values, so an overwritten one
        // would show up below.
        const UIVertex corner{.Position = {1, 2}, .Tint = Color::GREEN, .Uv = {0.5f, 1}, .Channel1 = {1, 2, 3, 4}};
        mesh.Vertices = {corner, corner};
        effect.ModifyMesh(mesh);
        for (const UIVertex& vertex : mesh.Vertices) {
            EXPECT_EQ(vertex.Channel2, each.Channel2);
            EXPECT_EQ(vertex.Channel3, each.Channel3);
            EXPECT_EQ(vertex.Position, corner.Position);
            // The material applied in the second row is red, yet the vertex stays green: the
            // effect does not carry the material's colour into the tint.
            EXPECT_EQ(vertex.Tint, corner.Tint);
            EXPECT_EQ(vertex.Uv, corner.Uv);
            EXPECT_EQ(vertex.Channel1, corner.Channel1);
        }
    }
}

TEST_F(PicturesTest, CutSpritesAndPosedMeshesAreDrawnWhereTheyAre) {
    // A unit is a hundred pixels.
    SceneObject& root = Spawn(R"(
children:
  - {position: [0, 0, -9], components: [!Camera {Orthographic: true, OrthographicSize: 4.8, Background: "#0000ff"}]}
  - components: [!SpriteRenderer {Size: 2}, !SpriteRadialFillController {FillMode: IncreaseCW}]
  - components: [!SkinnedMeshRenderer {Mesh: Test/Cube, Tint: "#ff0000", Bones: ["#Bone"]}, !CanvasSkinnedMeshProvider {MeshRenderer: "#"}]
  - {name: Bone, position: [0, 3, 0]})");
    // The sprite is 200 pixels wide and high around (270, 480), with its white half on the right.
    root.GetComponentInChildren<SpriteRenderer>()->SetSprite(Halves());
    // A quarter, filled clockwise from the top, leaves just the upper right part of the sprite.
    root.GetComponentInChildren<AProgressDisplay>()->SetProgress(0.25f);
    // Edits the renderer's own mesh, so the shared cube gets no bones. With an identity bind pose,
    // the bone's height of 3 moves the vertices as it is.
    MeshData& skin = root.GetComponentInChildren<SkinnedMeshRenderer>()->OwnMesh().Edit();
    skin.BoneWeights.resize(skin.Positions.size());
    skin.BindPoses = {Matrix4(1)};
    RunFrames();
    const Bitmap screen = Graphics::Capture();
    EXPECT_EQ(screen.At(340, 550), Color::WHITE);
    // One point in each of the other quarters: lower right, upper left and lower left.
    for (const Vector2Int& empty : {Vector2Int(340, 410), {200, 550}, {260, 470}})
        EXPECT_EQ(screen.At(empty.x, empty.y), Color::BLUE);
    // Three units above the middle are 300 pixels, 480 + 300 = 780: the cube is drawn at its bone,
    // not at its object.
    EXPECT_GT(screen.At(270, 780).r, 0.9f);

    UIMesh flat;
    root.GetComponentInChildren<ACanvasMeshProvider>()->OnPopulateMesh(flat, Matrix4(1), Matrix4(1), Color::WHITE);
    ASSERT_FALSE(flat.Indices.empty());
    // The canvas provider has to use the posed vertices too: half the cube is 0.5, so they lie
    // within that distance of height 3, with a little slack.
    for (const UIVertex& vertex : flat.Vertices) EXPECT_NEAR(vertex.Position.y, 3, 0.51f);
}

TEST_F(PicturesTest, AGradientTintsTheCornersOfASpriteThatHasThem) {
    // A unit is a hundred pixels.
    SceneObject& root = Spawn(R"(
children:
  - {position: [0, 0, -9], components: [!Camera {Orthographic: true, OrthographicSize: 4.8}]}
  - components: [!SpriteRenderer {Size: 2}])");
    Bitmap white({1, 1});
    white.Bytes.assign(4, 255);
    const auto plain = New<Sprite>(white);
    SmoothGradient::UpdateVertexSpriteColor(*plain, Color::RED, Color::GREEN, Color::BLUE, Color::WHITE);
    // A sprite without corner colours is left without them; the call does not create the list.
    EXPECT_TRUE(plain->CornerColors.empty());

    const auto tinted = New<Sprite>(white);
    // The corners have to exist beforehand, and they start black so that the new colours are
    // certain to come from the call.
    tinted->CornerColors.assign(Sprite::CORNERS, Color::BLACK);
    SmoothGradient::UpdateVertexSpriteColor(*tinted, Color::RED, Color::GREEN, Color::BLUE, Color::WHITE);
    root.GetComponentInChildren<SpriteRenderer>()->SetSprite(tinted);
    RunFrames();
    const Bitmap screen = Graphics::Capture();
    // Pixels count from the bottom left.
    EXPECT_GT(screen.At(175, 575).r - screen.At(175, 575).b, 0.8f);
    EXPECT_GT(screen.At(365, 575).g - screen.At(365, 575).r, 0.8f);
    EXPECT_GT(screen.At(175, 385).b - screen.At(175, 385).g, 0.8f);
    EXPECT_GT(std::min({screen.At(365, 385).r, screen.At(365, 385).g, screen.At(365, 385).b}), 0.8f);
}

TEST_F(PicturesTest, AWholeModelIsFlattenedWithEachPartInItsPlace) {
    AddContent("Test/Twins", R"(children: [{position: [-5, 0, 0], components: [!MeshRenderer {Mesh: Test/Cube}]},
                                           {position: [5, 0, 0], components: [!MeshRenderer {Mesh: Test/Cube}]}])");
    // Changes the loaded cube itself, so both parts of the model, which refer to it by name, get
    // these coordinates.
    MeshData& cube = Assets::Load<Mesh>("Test/Cube")->Edit();
    cube.Uvs[0].assign(cube.Positions.size(), Vector2(1));
    UIMesh flat;
    auto& provider = *Spawn("components: [!CanvasMultiMeshProvider {TemplateToRender: Test/Twins}]")
                          .GetComponent<ACanvasMeshProvider>();
    provider.OnPopulateMesh(flat, Matrix4(1), Matrix4(1), Color::WHITE);
    ASSERT_FALSE(flat.Indices.empty());
    // The part at x = 5 is listed last but written first. The tolerance is half a cube plus a
    // little slack.
    EXPECT_NEAR(flat.Vertices.front().Position.x, 5, 0.51f);
    EXPECT_NEAR(flat.Vertices.back().Position.x, -5, 0.51f);
    EXPECT_EQ(flat.Vertices.front().Uv, Vector2(1));

    // A channel that no mesh has reads as coordinates of zero.
    provider.UVChannel = 7;
    // Cleared so that the check below sees just the vertices of this second pass.
    flat.Clear();
    provider.OnPopulateMesh(flat, Matrix4(1), Matrix4(1), Color::WHITE);
    ASSERT_FALSE(flat.Vertices.empty());
    EXPECT_TRUE(std::ranges::all_of(flat.Vertices, [](const UIVertex& vertex) { return vertex.Uv == Vector2(); }));
}

TEST_F(PicturesTest, AModelUnitSpansHalfTheShorterSideTimesTheScale) {
    SceneObject& canvas = Spawn(R"(
components: [!Canvas {}]
children:
  - name: Model
    components: [!RectTransform {Size: [200, 100]}, !CanvasMeshProvider {Mesh: Test/Cube}, !CanvasMeshRenderer {MeshProviders: ["#Model"]}])");
    auto& renderer = *canvas.GetComponentInChildren<CanvasMeshRenderer>();
    // The largest distance from the middle, which is half the width for a cube drawn around the
    // middle.
    const auto widest = [&] {
        float widest = 0;
        for (const UIVertex& vertex : renderer.GetMesh().Vertices)
            widest = std::max(widest, std::abs(vertex.Position.x));
        return widest;
    };
    RunFrames();
    EXPECT_NEAR(widest(), 25, 0.01f);  // A cube half a unit across each way, at fifty to the unit.
    // The new scale is read back without running a frame, so setting it updates the mesh at once.
    renderer.SetExplicitScale(2);
    EXPECT_NEAR(widest(), 50, 0.01f);
    canvas.Child(0).GetComponent<RectTransform>()->SetSize({300, 300});
    RunFrames();
    // The shorter side is now 300, so a unit is 150 pixels; half a cube at a scale of 2 is one
    // unit.
    EXPECT_NEAR(widest(), 150, 0.01f);
    renderer.SetEulerRotation({0, 0, 45});
    // Turned by 45 degrees, the cube reaches out to its corner, which is the square root of 2
    // times as far as its side.
    EXPECT_NEAR(widest(), 150 * std::sqrt(2.0f), 0.01f);
}

TEST_F(PicturesTest, ARootGivesEachRendererUnderItAProviderAndKeepsTheOnesThere) {
    SceneObject& canvas = Spawn(R"(
components: [!Canvas {}]
children:
  - {name: Model, components: [!RectTransform {}, !CanvasMeshRenderer {}]}
  - name: Root
    children:
      - {name: Skin, scale: [2, 2, 2], components: [!SkinnedMeshRenderer {Mesh: Test/Cube}]}
      - {name: Kept, components: [!MeshRenderer {Mesh: Test/Cube}, !CanvasSceneMeshProvider {UVChannel: 1}]}
      - {name: Plain, components: [!MeshRenderer {Mesh: Test/Cube}]})");
    auto& renderer = *canvas.GetComponentInChildren<CanvasMeshRenderer>();
    SceneObject& root = *canvas.Find("Root");
    // Collects a provider for each renderer under the root in the order of the children, and adds
    // one where there is none.
    renderer.SetRootTransform(&root);
    std::vector<std::string> order;
    for (const Weak<ACanvasMeshProvider>& provider : renderer.MeshProviders) order.push_back(provider->Owner().Name());
    EXPECT_THAT(order, testing::ElementsAre("Skin", "Kept", "Plain"));
    // The object of the skinned renderer had a scale of 2 and is set back to one.
    EXPECT_EQ(root.Find("Skin")->LocalScale(), Vectors::ONE);
    // The channel set in the content is still there, so the provider was taken over and not
    // replaced by a new one.
    EXPECT_EQ(renderer.MeshProviders[1]->UVChannel, 1);
    UIMesh flat;
    renderer.MeshProviders[2]->OnPopulateMesh(flat, Matrix4(1), Matrix4(1), Color::WHITE);
    EXPECT_FALSE(flat.Indices.empty()) << "a new provider takes its renderer from its object";
}

TEST_F(PicturesTest, AFlatPictureIsCentredAndFillsItsLongerSide) {
    AddContent(
        "Test/Plank",
        R"(components: [!MeshRenderer {Mesh: !Mesh {Parts: [{Shape: Box, Color: "#ff0000", Emission: 1, Size: [2, 1, 0.1], At: [30, 9, 0]}]}}])");
    auto& studio = *Spawn(R"(
components: [!FlatStudio {RenderingCamera: "#Eye", TargetRoot: "#Stand", RenderTexture: !RenderTexture {Size: [32, 32]}}]
children: [{name: Eye, position: [0, 0, -9], components: [!Camera {Enabled: false, Orthographic: true, Background: "#000000"}]}, {name: Stand}])")
                        .GetComponent<FlatStudio>();
    // Made at the picture's size and empty, so if no picture arrived the reads below would stay in
    // range and the check would fail.
    Bitmap seen({32, 32});
    studio.GetTexture(Boxed(Color::RED), studio)->TexturePromise->Then(Self(), [&](const Ref<Texture>& picture) {
        seen = picture->Read();
    });
    RunFrames(10);
    // The plank is twice as wide as it is high, so it fills all 32 columns and the middle 16 rows,
    // 8 to 23. The first two samples lie just inside opposite corners, the next two below and
    // above it.
    EXPECT_GT(std::min(seen.At(1, 9).r, seen.At(30, 22).r), 0.5f);
    EXPECT_LT(std::max(seen.At(16, 6).r, seen.At(16, 25).r), 0.1f);
}

}  // namespace
}  // namespace Korrin
