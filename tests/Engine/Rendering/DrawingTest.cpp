/*
 * Draws small scenes through the renderer and checks them by reading pixels, draw calls and
 * triangle counts back. Most tests spawn the fixture's camera, add cubes or sprites at known
 * places, and call Capture, which gives the picture as it stands at that moment. Positions in the
 * scene therefore decide which pixels are compared, and rows are counted from the bottom. Some
 * tests also save their pictures, step frames to let effects move, or restart the engine to see
 * what outlasts a run.
 */
#include "Engine/Core/BuildInfo.h"
#include "Engine/Math/Random.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Graphics.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/PictureCache.h"
#include "Engine/Rendering/RenderTexture.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Rendering/Shader.h"
#include "Engine/Rendering/SpriteMask.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/Texture.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Storage/Files.h"
#include "Support/EngineTest.h"

namespace Engine {
namespace {

MATCHER_P(Looks, color, "looks " + color.ToHex()) {
    *result_listener << arg.ToHex();
    // The largest difference in any channel decides. In 8-bit steps 7 of 255 still passes (0.027),
    // while 8 does not (0.031).
    const Color off = arg - color;
    return std::max({std::abs(off.r), std::abs(off.g), std::abs(off.b), std::abs(off.a)}) < 0.03f;
}

class DrawingTest : public EngineTest {
protected:
    DrawingTest() : EngineTest(true) {
        for (const auto& file : Files::List(BuildInfo::SourceDirectory() / "tests/Engine/Rendering/Showcase")) {
            // The extension is dropped, so a file with the stem Battle is loaded as
            // "Showcase/Battle".
            AddContent("Showcase/" + file.stem().string(), *Files::Read(file));
        }
        AddContent("Settings", "!Settings {}");  // The real ones need the layers above.
        // The emission lets the cube show its tint without a light, so tests can compare plain
        // colours.
        AddContent("Cube", "!Mesh {Parts: [{Shape: Box, Emission: 1}]}");
    }

    /// Sees x and y from -1 to 1 on a screen of 60 x 80 pixels, less a quarter of x.
    Camera& SpawnCamera(const std::string& fields = "") {
        // Half the height, 40 pixels, is one unit, so a point (x, y) lands on pixel (30 + 40x, 40
        // + 40y): (0.5, 0.5) is at (50, 60). The camera looks along +z from -10, so a smaller z is
        // nearer. The extra fields go inside the braces and must be comma-separated pairs.
        Screen::Driver::SetWindowSize({60, 80});
        return *Spawn("{position: [0, 0, -10], components: [!Camera {Orthographic: true, OrthographicSize: 1, " +
                      fields + "}]}")
                    .GetComponent<Camera>();
    }

    MeshRenderer& SpawnCube(Color tint, Vector3 position = {}, int layer = Layers::DEFAULT) {
        SceneObject& cube = Spawn("components: [!MeshRenderer {Mesh: Cube}]");
        cube.SetPosition(position);
        cube.SetLayer(layer);
        cube.GetComponent<MeshRenderer>()->Tint = tint;
        return *cube.GetComponent<MeshRenderer>();
    }

    // Captures anew on each call, so a change made between two calls shows without running a
    // frame.
    static Color Middle() { return Graphics::Capture().At(30, 40); }

    static int DrawCalls() {
        // LastFrame describes the latest drawing, so a capture has to come first for the count to
        // match the present scene.
        Graphics::Capture();
        return Graphics::LastFrame().DrawCalls;
    }
};

TEST_F(DrawingTest, NearerMeshesHideFurtherOnesAndHeedTheirOwnValues) {
    SpawnCamera();
    MeshRenderer& near = SpawnCube(Color::RED);
    // Centred on pixel (50, 60) and further away, this cube overlaps the red one around (35, 45)
    // and sticks out beyond it at (55, 75).
    SpawnCube(Color::BLUE, {0.5f, 0.5f, 3});
    const Bitmap picture = Graphics::Capture();
    EXPECT_THAT(picture.At(35, 45), Looks(Color::RED));
    EXPECT_THAT(picture.At(55, 75), Looks(Color::BLUE));
    EXPECT_THAT(picture.At(5, 5), Looks(Color::BLACK));

    near.SetFloat("Flash", 1);
    EXPECT_THAT(Middle(), Looks(Color::WHITE));
    near.FadeFloat("Flash", {.From = 1, .To = 0, .Duration = 0.5f});
    EXPECT_THAT(Middle(), Looks(Color::WHITE)) << "a fade starts where it begins";
    RunSeconds(0.5);
    EXPECT_THAT(Middle(), Looks(Color::RED)) << "and ends where it ends";
    // Drops the faded Flash, so that the opacity alone decides the next colour: half red over blue
    // gives (0.5, 0, 0.5).
    near.ClearFloats();
    near.SetFloat("Opacity", 0.5f);
    EXPECT_THAT(Graphics::Capture().At(35, 45), Looks(Color{0.5f, 0, 0.5f}));
    near.SetEnabled(false);
    EXPECT_THAT(Graphics::Capture().At(35, 45), Looks(Color::BLUE));
}

// A custom shader gets a material's ints and arrays of floats; an overlay shows through a nearer mesh.
TEST_F(DrawingTest, AnOverlayShowsOverNearerMeshesAndItsShaderGetsIntsAndFloatArrays) {
    SpawnCamera();
    SpawnCube(Color::BLUE);
    MeshRenderer& far = SpawnCube(Color::WHITE, {0, 0, 3});
    const Ref<Material> material = New<Material>();
    // One text holds both stages, told apart by VERTEX and FRAGMENT. A mat4 attribute takes four
    // locations, here 4 to 7.
    material->Program = New<Shader>(R"(
#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aToWorld;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * aToWorld * vec4(aPosition, 1.0); }
#endif
#ifdef FRAGMENT
uniform float uValues[4];
uniform int uPick;
out vec4 oColor;
void main() { oColor = vec4(uValues[uPick], uValues[uPick + 1], 0.0, 1.0); }
#endif
)");
    material->Overlay = true;
    // The shader takes red from uValues[uPick] and green from the value after it. With 0 it reads
    // (0, 1), which is green; with 1 it reads (1, 0), which is red. A wrong offset or a lost int
    // would give another colour.
    material->SetFloatArray("uValues", std::array{0.0f, 1.0f, 0.0f, 0.0f});
    material->SetInt("uPick", 0);
    far.SetMaterial(material);
    EXPECT_THAT(Middle(), Looks(Color::GREEN));
    material->SetInt("uPick", 1);
    EXPECT_THAT(Middle(), Looks(Color::RED));
    material->Overlay = false;
    EXPECT_THAT(Middle(), Looks(Color::BLUE)) << "without Overlay the nearer cube hides it";
}

TEST_F(DrawingTest, AStackedCameraDrawsItsOwnLayersOverItsBase) {
    Camera& base = SpawnCamera("CullingMask: Default");
    Camera& overlay = SpawnCamera("CullingMask: UI, IsOverlay: true");
    SpawnCube(Color::RED);
    // Lies behind the red cube, so green can only show in the middle if the overlay camera's pass
    // ignores the depth its base has left.
    SpawnCube(Color::GREEN, {0, 0, 5}, Layers::UI);
    // Until it is on a base's Stack, the overlay camera adds nothing to the picture.
    EXPECT_THAT(Middle(), Looks(Color::RED));
    base.Stack.push_back(&overlay);
    EXPECT_THAT(Middle(), Looks(Color::GREEN));
    // The test leaves the entry in the Stack, so the next capture also shows that a base copes
    // with a stacked camera that is gone.
    overlay.Owner().DestroyImmediately();
    EXPECT_THAT(Middle(), Looks(Color::RED));
}

TEST_F(DrawingTest, RendersOnDemandOnlyWhenAllowedAndBlurs) {
    Camera& camera = SpawnCamera();
    SpawnCube(Color::WHITE);
    camera.TargetTexture = New<RenderTexture>(Vector2Int(40));
    camera.Render();
    // Without permission Render must return without drawing, so no call is counted.
    EXPECT_EQ(Gpu::Stats().DrawCalls, 0);

    Graphics::AllowDrawingOnDemand();
    camera.Render();
    // The square target has 20 pixels to a unit, so the cube's left edge is near column 10. Column
    // 8 lies just outside it: black before the blur, and lit after it only by what spreads over
    // the edge. Row 8 shows the same for the other direction.
    EXPECT_THAT(camera.TargetTexture->Read().At(8, 20), Looks(Color::BLACK));
    Graphics::Blur(*camera.TargetTexture, 2, 3);
    const Bitmap blurred = camera.TargetTexture->Read();
    EXPECT_THAT(blurred.At(20, 20), Looks(Color::WHITE));
    EXPECT_GT(blurred.At(8, 20).r, 0.1f);
    EXPECT_GT(blurred.At(20, 8).r, 0.1f);
}

TEST_F(DrawingTest, TheGammaSwitchBlursInLinearLightSoALightEdgeSpreadsFurther) {
    Camera& camera = SpawnCamera();
    SpawnCube(Color::WHITE);
    Graphics::AllowDrawingOnDemand();
    // Indexed by the switch itself: 0 holds the edge without it, 1 the edge with it.
    float edge[2] = {};
    for (const bool linear : {false, true}) {
        // A fresh texture for each round, so the second blur does not work on an already blurred
        // picture.
        camera.TargetTexture = New<RenderTexture>(Vector2Int(40));
        camera.Render();
        // Set after Render, and still off when the second round renders, so the two rounds differ
        // in the blur alone.
        Shader::SetGlobalKeyword("GAMMA_CORRECTION", linear);
        Graphics::Blur(*camera.TargetTexture, 2, 3);
        const Bitmap blurred = camera.TargetTexture->Read();
        EXPECT_THAT(blurred.At(20, 20), Looks(Color::WHITE));
        edge[linear] = blurred.At(8, 20).r;
    }
    // Light that is averaged linearly looks brighter once encoded again: a linear 0.2 becomes
    // about 0.48 in sRGB.
    EXPECT_GT(edge[1], edge[0] + 0.1f);
}

TEST_F(DrawingTest, PicturesStandUprightAndShareADrawCall) {
    const auto svg = SaveDirectory() / "Flag.svg", png = SaveDirectory() / "Flag.png";
    // The upper half is solid red and the lower half is half-clear green, so a flipped picture or
    // a lost alpha gives a wrong colour.
    Files::Write(svg, R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 50 100">
        <rect width="50" height="50" fill="#f00"/><rect y="50" width="50" height="50" fill="#0f0" opacity="0.5"/></svg>)");
    // Painted from the same drawing, so the two ways of importing can be held to the same pixels.
    Bitmap::FromSvg(*Files::Read(svg), {50, 100}).SavePng(png);
    SpawnCamera();
    for (const auto& [sprite, x] :
         {std::pair(Sprite::ImportSvg(svg), -0.4f), std::pair(Sprite::ImportPng(png), 0.4f)}) {
        auto& renderer = SceneObject::Create("Flag").AddComponent<SpriteRenderer>();
        renderer.SetSprite(Cast<Sprite>(sprite));
        renderer.Owner().SetPosition({x, 0, 0});
    }

    const Bitmap picture = Graphics::Capture();
    // The sprites stand at x = -0.4 and 0.4, which is 16 pixels either side of column 30. Row 50
    // is in the upper half; row 30 is in the lower one, where half-clear green over black gives
    // (0, 0.5, 0).
    for (const int x : {14, 46}) {
        EXPECT_THAT(picture.At(x, 50), Looks(Color::RED));
        EXPECT_THAT(picture.At(x, 30), Looks(Color{0, 0.5f, 0}));
    }
    // Two sprites with pictures of their own still have to go out together.
    EXPECT_EQ(Graphics::LastFrame().DrawCalls, 1);
    // Each importer is handed the other's kind of data and must throw rather than return a sprite.
    EXPECT_THROW(Sprite::ImportPng(svg), Exception);
    EXPECT_THROW(Sprite::ImportSvg(png), Exception);
}

TEST_F(DrawingTest, APaintedPictureIsKeptAndWhatIsKeptIsDrawnOnTheNextRun) {
    const auto svg = SaveDirectory() / "Red.svg";
    const std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 50 100">
        <rect width="50" height="100" fill="#f00"/></svg>)";
    Files::Write(svg, text);
    // Builds its own camera and sprite, since it is called again after the restarts.
    const auto draw = [&] {
        SpawnCamera();
        auto& renderer = SceneObject::Create("Red").AddComponent<SpriteRenderer>();
        renderer.SetSprite(Cast<Sprite>(Sprite::ImportSvg(svg)));
        return Middle();
    };
    EXPECT_THAT(draw(), Looks(Color::RED));
    // On a screen this small the picture is painted at its smallest, 192 pixels along its longer side.
    const Vector2Int size{96, 192};
    ASSERT_TRUE(PictureCache::Find(text, size));

    Restart();
    Bitmap green(size);
    // Starting at 1 in steps of 2 hits the second and fourth byte of each pixel, green and alpha,
    // so the picture becomes opaque green.
    for (size_t at = 1; at < green.Bytes.size(); at += 2) green.Bytes[at] = 255;
    // Replaces the kept red picture under the same text and size. The drawing still says red, so
    // green on screen can only come from the cache.
    PictureCache::Keep(text, green);
    Restart();
    EXPECT_THAT(draw(), Looks(Color::GREEN)) << "read from the cache, not painted";
}

TEST_F(DrawingTest, SmallerLevelsOfATextureFollowWhatIsWritten) {
    // The texture is made directly, before anything has been drawn, so the context has to be asked
    // for first.
    Gpu::RequireContext();
    Texture texture({16, 16}, TextureFormat::Rgba, true);
    const auto filled = [](Vector2Int size, auto colorAt) {
        std::vector<uint8_t> bytes;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const uint32_t rgba = colorAt(x, y).ToRgba8();
                // Lowest byte first, pixel by pixel and row by row; the shift binds tighter than
                // the mask.
                for (int shift = 0; shift < 32; shift += 8) bytes.push_back(rgba >> shift & 0xFF);
            }
        }
        return bytes;
    };
    const Color purple{0.5f, 0, 0.5f};
    // Any 2 x 2 block of the chequers holds two red and two blue pixels, so every smaller level
    // averages to purple.
    texture.Write({0, 0}, {16, 16},
                  filled({16, 16}, [](int x, int y) { return (x + y) % 2 ? Color::RED : Color::BLUE; }));
    // On the grid of the smallest level, which is 2 x 2.
    texture.Write({8, 0}, {8, 8}, filled({8, 8}, [](int, int) { return Color::GREEN; }));
    // Halving 16 three times gives 2, so a pixel here stands for 8 x 8 pixels of the full texture.
    Bitmap smallest = texture.Read(3);
    ASSERT_EQ(smallest.Size, Vector2Int(2, 2));
    EXPECT_THAT(smallest.At(0, 0), Looks(purple));
    EXPECT_THAT(smallest.At(1, 0), Looks(Color::GREEN));
    EXPECT_THAT(smallest.At(1, 1), Looks(purple));
    // On level 1 a pixel covers two columns: pixel 4 starts at column 8, where the green begins,
    // and pixel 3 covers columns 6 and 7, still purple.
    EXPECT_THAT(texture.Read(1).At(4, 0), Looks(Color::GREEN));
    EXPECT_THAT(texture.Read(1).At(3, 0), Looks(purple));

    // Off the grid: 4 white pixels of 64 under the first pixel of the smallest level.
    texture.Write({1, 1}, {2, 2}, filled({2, 2}, [](int, int) { return Color::WHITE; }));
    smallest = texture.Read(3);
    // The white square replaced two red and two blue pixels, leaving 30 of each. Red and blue are
    // (30 + 4) / 64 = 0.53 and green is 4 / 64 = 0.0625.
    EXPECT_THAT(smallest.At(0, 0), Looks(Color{0.53f, 0.0625f, 0.53f}));
    EXPECT_THAT(smallest.At(1, 0), Looks(Color::GREEN));
}

TEST_F(DrawingTest, APortraitFramesItsTemplateInTheMiddleOfAnotherPass) {
    // The body is far from the origin and nine times the size, so it only lands in the middle of
    // the sprite if the portrait frames the template by its bounds.
    AddContent("Far",
               "children: [{name: Body, position: [40, 7, 3], scale: 9, components: [!MeshRenderer {Mesh: Cube, Tint: "
               "'#0f0'}]}]");
    SpawnCamera("Background: '#00f'");
    Spawn("components: [!SpriteRenderer {Sprite: !Portrait {Template: Far}}]");
    const Bitmap picture = Graphics::Capture();
    EXPECT_THAT(picture.At(30, 40), Looks(Color::GREEN));
    // The outer camera's blue background must survive around the portrait, whose drawing takes
    // place within that camera's frame.
    EXPECT_THAT(picture.At(5, 15), Looks(Color::BLUE));
}

TEST_F(DrawingTest, ATrailFollowsItsObjectAndStartsAfreshWhenReused) {
    SpawnCamera();
    SceneObject& shot =
        Spawn("components: [!TrailRenderer {Shape: SolidLine, Duration: 1, EndWidth: 0.3, Colors: '#f00'}]");
    // Lets the trail begin at the origin before the object jumps away.
    RunFrames(2);
    shot.SetPosition({0, 0.9f, 0});
    RunFrames(2);
    // Row 55 is at y = 0.375, between the start and the object's new place at 0.9, so only the
    // trail can colour it.
    EXPECT_THAT(Graphics::Capture().At(30, 55), Looks(Color::RED));
    shot.SetActive(false);
    // Switching off and on is what reuse from a pool looks like to the trail; the old streak must
    // be gone although the object has not moved.
    shot.SetActive(true);
    RunFrames(2);
    EXPECT_THAT(Graphics::Capture().At(30, 55), Looks(Color::BLACK));
}

TEST_F(DrawingTest, ParticlesInTheInterfaceMoveInLayoutUnitsAndVanish) {
    SpawnCamera();
    Spawn(R"(
components: [!Canvas {ReferenceSize: [600, 800]}]
children:
  - name: Spark
    components:
      - !ParticleSystem {Shape: Disc, Burst: 1, Spread: 0, Speed: 400, Size: 100, ColorOverLife: '#0f0'}
      - !ParticleGraphic {})");
    // The canvas has 10 layout units to a pixel. At 400 units a second, half a second lifts the
    // disc by 200 units, or 20 pixels, from row 40 to row 60. It is 10 pixels wide, so the middle
    // is clear again.
    RunFrames(30);
    EXPECT_THAT(Graphics::Capture().At(30, 60), Looks(Color::GREEN));
    EXPECT_THAT(Middle(), Looks(Color::BLACK));
    RunFrames(35);
    // A system whose particles have all gone must cost no draw call at all.
    EXPECT_EQ(DrawCalls(), 0);
}

TEST_F(DrawingTest, DrawsAgainAfterARestart) {
    // The second round draws after a Restart, so anything still tied to the first run's graphics
    // context would show up there.
    for (int run = 0; run < 2; ++run) {
        SpawnCamera();
        SpawnCube(Color::RED);
        EXPECT_THAT(Middle(), Looks(Color::RED));
        Restart();
    }
}

TEST_F(DrawingTest, DrawCallsDoNotGrowWithTheCrowd) {
    Scene::Load("Showcase/Battle", LoadSceneMode::Single);
    SceneObject& shots = SceneObject::Create("Shots");
    const auto addCrowd = [&](int creatures, int projectiles) {
        const std::string kinds[] = {"Gloom", "Moss", "Ember", "Brute", "Pine"};
        const auto somewhere = [] { return Vector3{Random::Range(-4.0f, 4.0f), 0, Random::Range(3.0f, 25.0f)}; };
        for (int i = 0; i < creatures; ++i) {
            auto& renderer = SceneObject::Create("Creature").AddComponent<MeshRenderer>();
            // Going round the five kinds puts every mesh in the first, small crowd, so the larger
            // one brings in no new mesh that could add calls of its own.
            renderer.SetMesh(Assets::Load<Mesh>("Showcase/Models/" + kinds[i % 5]));
            // Gives each creature a value of its own, which must not keep them from sharing a draw
            // call.
            renderer.SetFloat("Flash", Random::Value());
            renderer.Owner().SetPosition(somewhere());
        }
        for (int i = 0; i < projectiles; ++i) {
            Instantiate(*Assets::Load<SceneObject>("Look/Shot"), somewhere(), IDENTITY_ROTATION, &shots);
        }
        RunFrames(1);
        // Moving the parent carries all the shots along, so they have moved between two frames
        // before anything is counted.
        shots.SetPosition(shots.Position() + Vectors::UP);
        RunFrames(1);
    };

    addCrowd(50, 20);
    const int few = DrawCalls();
    // Read right after DrawCalls, so both numbers belong to the same captured frame.
    const size_t fewTriangles = Graphics::LastFrame().Triangles;
    addCrowd(450, 1980);
    EXPECT_EQ(DrawCalls(), few);
    // Guards against an equal count that only means the added crowd was not drawn.
    EXPECT_GT(Graphics::LastFrame().Triangles, fewTriangles * 3);
    EXPECT_LE(few, 60);
}

/// Leaves its pictures in the build folder, to be looked at after a change to the shaders or to content/Look.
TEST_F(DrawingTest, ASpriteShowsInsideAMaskOutsideItOrRegardless) {
    Camera& camera = SpawnCamera();
    Bitmap halves({2, 1});  // Opaque on the left, clear on the right.
    halves.Bytes = {255, 255, 255, 255, 0, 0, 0, 0};
    auto& mask = SceneObject::Create("Mask").AddComponent<SpriteMask>();
    mask.SetSprite(New<Sprite>(halves));
    // At 60 x 80 pixels this fills the screen, so the opaque half of the mask covers columns 0 to
    // 29 and the clear half the rest.
    mask.SetSize({1.5f, 2});
    Bitmap white({1, 1});
    white.Bytes = {255, 255, 255, 255};
    // The strips are 24 pixels high and centred on rows 66, 40 and 14, so they do not overlap and
    // each row tests one interaction.
    for (const auto& [interaction, tint, y] : {std::tuple(SpriteMaskInteraction::VisibleInsideMask, Color::RED, 0.65f),
                                               {SpriteMaskInteraction::VisibleOutsideMask, Color::GREEN, 0.0f},
                                               {SpriteMaskInteraction::None, Color::BLUE, -0.65f}}) {
        auto& strip = SceneObject::Create("Strip").AddComponent<SpriteRenderer>();
        strip.SetSprite(New<Sprite>(white));
        strip.SetSize({1.5f, 0.6f});
        strip.Tint = tint;
        strip.MaskInteraction = interaction;
        strip.Owner().SetPosition({0, y, 0});
    }

    const Bitmap picture = Graphics::Capture();
    picture.SavePng(BuildInfo::BuildDirectory() / "showcase-pictures/sprite-masks.png");
    for (const auto& [x, y, color] : {std::tuple(8, 66, Color::RED),
                                      {52, 66, Color::BLACK},
                                      {8, 40, Color::BLACK},
                                      {52, 40, Color::GREEN},
                                      {8, 14, Color::BLUE},
                                      {52, 14, Color::BLUE}}) {
        EXPECT_THAT(picture.At(x, y), Looks(color)) << x << ", " << y;
    }
    mask.SetEnabled(false);
    EXPECT_THAT(Graphics::Capture().At(52, 40), Looks(Color::GREEN)) << "with no mask, all is outside";
    // With no mask there is no inside either, so the red strip vanishes even where it showed
    // before.
    EXPECT_THAT(Graphics::Capture().At(8, 66), Looks(Color::BLACK));

    mask.SetEnabled(true);
    for (SpriteRenderer* strip : Scene::FindComponents<SpriteRenderer>()) strip->SetEnabled(false);
    // This frame ends with the mask, and the next has a new background. If the mask left any
    // drawing state behind that limits a clear, the middle would not turn red.
    Graphics::Capture();
    camera.Background = Color::RED;
    EXPECT_THAT(Graphics::Capture().At(30, 40), Looks(Color::RED)) << "a mask drawn last leaves the next clear alone";
}

TEST_F(DrawingTest, EachMaterialDrawsItsOwnSubMesh) {
    SpawnCamera();
    const auto mesh = New<Mesh>();
    MeshData& data = mesh->Edit();
    for (const float left : {-0.7f, 0.1f}) {
        // Taken before the corners are added, so it is 0 for the left square and 4 for the right,
        // whose triangles are then 4, 5, 6 and 6, 5, 7.
        const uint32_t first = data.Positions.size();
        data.Positions.insert(data.Positions.end(),
                              {{left, -0.5f, 0}, {left, 0.5f, 0}, {left + 0.6f, -0.5f, 0}, {left + 0.6f, 0.5f, 0}});
        data.SubMeshes.push_back({first, first + 1, first + 2, first + 2, first + 1, first + 3});
    }
    // Needs one value per vertex, so it waits until both squares are in.
    data.Emissions.assign(data.Positions.size(), 1);
    const auto paint = [](Color tint) {
        const auto material = New<Material>();
        // Drawn from both sides, so the order of the corners cannot hide a square.
        material->TwoSided = true;
        material->Emission = 1;
        material->Tint = tint;
        return material;
    };
    const std::vector<Ref<Material>> paints{paint(Color::RED), paint(Color::GREEN), paint(Color::BLUE)};
    auto& renderer = SceneObject::Create("Pair").AddComponent<MeshRenderer>();
    renderer.SetMesh(mesh);
    // One material draws the whole mesh; one past the last sub-mesh draws that again.
    for (const auto& [count, right] : {std::pair(1, Color::RED), {2, Color::GREEN}, {3, Color::BLUE}}) {
        renderer.SetSharedMaterials({paints.begin(), paints.begin() + count});
        const Bitmap picture = Graphics::Capture();
        if (count == 2) picture.SavePng(BuildInfo::BuildDirectory() / "showcase-pictures/sub-mesh-materials.png");
        // The squares run from -0.7 to -0.1 and from 0.1 to 0.7, which puts their middles at
        // columns 14 and 46.
        EXPECT_THAT(picture.At(14, 40), Looks(Color::RED)) << count;
        EXPECT_THAT(picture.At(46, 40), Looks(right)) << count;
    }
}

TEST_F(DrawingTest, TheShowcaseDrawsWithoutChangingTheGame) {
    for (const std::string name : {"Battle", "Menu"}) {
        const Scene& scene = Scene::Load("Showcase/" + name, LoadSceneMode::Single);
        SceneObject& last = *scene.Roots().back();
        for (int frame = 0; frame < 10; ++frame) {
            // Only a scene whose last root has this name gets movement; it goes from z = 0 to 2.25
            // over the ten frames.
            if (last.Name() == "Shots") last.SetPosition({0, 0, frame * 0.25f});
            RunFrames(1);
        }
        // Noted after the frames have run, since those may roll dice; from here on only drawing
        // happens, and it must leave both generators as they are.
        const auto rolls = std::pair(Random::Shared().GetState(), Random::Cosmetic().GetState());
        const Bitmap picture = Graphics::Capture();
        picture.SavePng(BuildInfo::BuildDirectory() / "showcase-pictures" / (name + ".png"));
        EXPECT_EQ(std::pair(Random::Shared().GetState(), Random::Cosmetic().GetState()), rolls);
        // With no frame run in between, a second capture must match byte for byte, so drawing may
        // not advance anything it draws.
        EXPECT_TRUE(Graphics::Capture().Bytes == picture.Bytes);
    }
}

}  // namespace
}  // namespace Engine
