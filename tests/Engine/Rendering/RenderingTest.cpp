/*
 * Spawns objects from YAML text, advances the engine by a set number of frames and compares what
 * cameras, meshes, renderers and particle systems then show with values worked out by hand or by a
 * second route. Camera and view volume tests check two ways of computing the same answer against
 * each other, with seeded random points. Mesh tests lean on the signed volume of the triangles,
 * which exposes both gaps and faces turned the wrong way. Timed tests count frames of a sixtieth
 * of a second, so a change of that step would shift their expected numbers.
 */
#include <cmath>
#include <numeric>

#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Math/Random.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/CameraBrain.h"
#include "Engine/Rendering/CameraShake.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Rendering/ViewVolume.h"
#include "Engine/Time/Time.h"
#include "Support/EngineTest.h"

namespace Engine {
namespace {

class RenderingTest : public EngineTest {
protected:
    /// Looking down and to the side, with near and far planes of its own.
    Camera& SpawnTiltedCamera() {
        return *Spawn(R"(
position: [1, 9, -6]
rotation: [40, 10, 0]
components: [!Camera {KeepWidthOfAspect: 0.5625, NearClip: 0.5, FarClip: 40}])")
                    .GetComponent<Camera>();
    }
};

// Works for Vector2 and Vector3 alike, so the 0.02 is in pixels for screen points and in world
// units for the rest.
MATCHER_P(IsNear, point, "") {
    return Distance(arg, point) < 0.02f;
}

/// Negative when the faces are inside out.
float VolumeOf(const MeshData& mesh) {
    // Adds up the signed volumes of the tetrahedra between the origin and each triangle, with
    // every three positions in a row read as one triangle. Parts of them outside the mesh cancel
    // out only when the surface is closed, so the sum of an open mesh changes with its distance
    // from the origin.
    float volume = 0;
    for (size_t i = 0; i < mesh.Positions.size(); i += 3) {
        volume += Dot(mesh.Positions[i], Cross(mesh.Positions[i + 1], mesh.Positions[i + 2])) / 6;
    }
    return volume;
}

// Copies the particles, so that a test can count them and reach them by index.
std::vector<Particle> ParticlesOf(const ParticleSystem& system) {
    std::vector<Particle> particles;
    system.ForEachParticle([&](const Particle& particle) { particles.push_back(particle); });
    return particles;
}

TEST_F(RenderingTest, AWideWindowShowsACentredColumn) {
    // The 800 high window gives a column 600 wide, with (1000 - 600) / 2 = 200 left over on each
    // side. Window x 210 is therefore column x 10, and y is flipped: 800 - 100 = 700. Insets count
    // only where they reach into the column: the left 50 lies within the margin and takes nothing,
    // while the right 250 takes 250 - 200 = 50 and leaves 550. The height left is 800 - 10 - 30 =
    // 760.
    Screen::Driver::SetWindowSize({1000, 800});
    Screen::Driver::SetSafeInsets(50, 10, 250, 30);
    EXPECT_EQ(Screen::Size(), Vector2Int(600, 800));
    EXPECT_EQ(Screen::Driver::FromWindow({210, 100}), Vector2(10, 700));
    EXPECT_EQ(Screen::Driver::ToWindow({10, 700}), Vector2(210, 100));
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 10, 550, 760}));
}

TEST_F(RenderingTest, CameraConversionsAgreeWithTheProjection) {
    Camera& camera = *Spawn(R"(
position: [1, 9, -6]
rotation: [40, 10, 0]
components: [!Camera {Viewport: [0.25, 0, 0.5, 0.5]}])")
                          .GetComponent<Camera>();
    const Vector3 point(2, 1, 4);
    for (const bool orthographic : {false, true}) {
        camera.Orthographic = orthographic;
        const Vector4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * Vector4(point, 1);
        const Vector3 screen = camera.WorldToScreenPoint(point);
        // The viewport covers x 135 to 405 and y 0 to 480 of a 540 by 960 screen, so its centre is
        // (270, 240) and its half size (135, 240). Dividing by w gives -1 to 1 across it, which is
        // scaled by that half size.
        EXPECT_THAT(Vector2(screen), IsNear(Vector2(270, 240) + Vector2(clip) / clip.w * Vector2(135, 240)));
        EXPECT_THAT(camera.ScreenToWorldPoint(screen), IsNear(point));
        const Ray ray = camera.ScreenPointToRay(screen);
        // Holds only if the ray passes through the point and its direction has length 1, since the
        // distance is used as the ray's parameter.
        EXPECT_THAT(ray.GetPoint(Distance(ray.origin, point)), IsNear(point));
    }
}

// The authored aspect is 0.5625. A 360 by 840 window is narrower (about 0.43), so the width must
// stay; a 600 by 800 one is wider (0.75), so the height must stay.
TEST_F(RenderingTest, ACameraKeepsItsWidthOnTallScreensAndItsHeightOnWideOnes) {
    const Camera& camera = *Spawn("components: [!Camera {KeepWidthOfAspect: 0.5625}]").GetComponent<Camera>();
    const Vector2 authored = camera.HalfViewAt(10);
    Screen::Driver::SetWindowSize({360, 840});
    EXPECT_FLOAT_EQ(camera.HalfViewAt(10).x, authored.x);
    Screen::Driver::SetWindowSize({600, 800});
    EXPECT_FLOAT_EQ(camera.HalfViewAt(10).y, authored.y);
}

TEST_F(RenderingTest, AViewVolumeTakesInWhatTheCameraDraws) {
    Camera& camera = SpawnTiltedCamera();
    // An offset on all three axes sets the eye apart from the object's position, so a volume built
    // from the position alone would fail.
    camera.ViewOffset = {0.4f, -0.3f, 0.2f};
    const Quaternion turn = camera.Owner().Rotation();
    const Vector3 eye = camera.Owner().Position() + turn * camera.ViewOffset;
    RandomGenerator random(7);
    const auto anywhere = [&] {
        return eye + Vector3(random.Range(-45.0f, 45.0f), random.Range(-45.0f, 45.0f), random.Range(-45.0f, 45.0f));
    };
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        camera.Orthographic = orthographic;
        camera.OrthographicSize = 12;
        // The offset is taken off after the view matrix, in the camera's own axes, which matches
        // `eye` adding it turned by the camera's rotation.
        const Matrix4 drawn =
            camera.ProjectionMatrix() * glm::translate(Matrix4(1), -camera.ViewOffset) * camera.ViewMatrix();
        // How far inside the picture's edges and depth the point is drawn, in clip units; negative when outside.
        const auto inside = [&](Vector3 point) {
            const Vector4 clip = drawn * Vector4(point, 1);
            const Vector3 far = glm::abs(Vector3(clip));
            // A point is drawn when |x|, |y| and |z| are all below w. Dividing by |w| keeps the
            // sign for points behind the camera: clip (3, 0, 0, 4) gives 0.25, and (3, 0, 0, -4)
            // gives -1.75, where dividing by w itself would give a positive 1.75.
            return (clip.w - std::max({far.x, far.y, far.z})) / std::abs(clip.w);
        };
        const ViewVolume view(camera);

        // A point is in it exactly when it is drawn.
        for (int i = 0; i < 2000; ++i) {
            const Vector3 point = anywhere();
            // Points within a thousandth of the edge are passed over, because rounding may put the
            // two computations on different sides there.
            if (std::abs(inside(point)) > 1e-3f) ASSERT_EQ(view.Touches(point, 0), inside(point) > 0) << i;
        }
        // No sphere of which any part is drawn is missed.
        for (int i = 0; i < 2000; ++i) {
            const Vector3 center = anywhere();
            const float radius = random.Range(0.1f, 6.0f);
            bool seen = false;
            // Tries up to 100 points on the sphere's surface and stops at the first that is drawn.
            // This proves only that a sphere is seen: one without a hit may still be partly in
            // view, so nothing is asked of it.
            for (int j = 0; j < 100 && !seen; ++j) seen = inside(center + random.OnUnitSphere() * radius) > 0;
            if (seen) ASSERT_TRUE(view.Touches(center, radius)) << i;
        }
        // A sphere that lies wholly beyond one face is left out, and one that reaches over it is not.
        const Vector2 half = camera.HalfViewAt(orthographic ? 1 : 10);
        // The half view's growth per unit of depth, which tilts the side faces; in an orthographic
        // view they run parallel and it is zero.
        const Vector3 slope = orthographic ? Vector3(0) : Vector3(half / 10.0f, 0);
        // Each pair is a point on a face and the face's outward normal, in the camera's axes with
        // z forward. The right face is x = slope.x * z, so its normal points along (1, 0,
        // -slope.x).
        const std::pair<Vector3, Vector3> faces[] = {
            {{0, 0, camera.NearClip}, {0, 0, -1}},
            {{0, 0, camera.FarClip}, {0, 0, 1}},
            {{half.x, 0, 10}, Normalized(Vector3(1, 0, -slope.x))},
            {{-half.x, 0, 10}, Normalized(Vector3(-1, 0, -slope.x))},
            {{0, half.y, 10}, Normalized(Vector3(0, 1, -slope.y))},
            {{0, -half.y, 10}, Normalized(Vector3(0, -1, -slope.y))},
        };
        // With a radius of 2, a centre 2.2 beyond the face leaves a gap of 0.2, and one 1.8 beyond
        // it reaches 0.2 inside. The far face at 40 is thus tested with depths 42.2 and 41.8.
        for (const auto& [onFace, outwards] : faces) {
            EXPECT_FALSE(view.Touches(eye + turn * (onFace + outwards * 2.2f), 2))
                << onFace.x << " " << onFace.y << " " << onFace.z;
            EXPECT_TRUE(view.Touches(eye + turn * (onFace + outwards * 1.8f), 2))
                << onFace.x << " " << onFace.y << " " << onFace.z;
        }
    }
}

// Judged from the parent's matrix and the object's own place, the sphere is judged as from its exact centre: far from
// the edge, on either side, and where the exact answer changes, between two places a unit in the last place apart.
TEST_F(RenderingTest, ASpherePlacedInAnObjectsSpaceIsJudgedAsFromItsExactCentre) {
    Camera& camera = SpawnTiltedCamera();
    // The uneven scale above a turned child skews the child's space, so the two ways of placing
    // the sphere's centre go through different sums.
    SceneObject& parent = Spawn("{position: [3, -1, 7], rotation: [10, 70, -20], scale: [1.5, 0.8, 2.5]}");
    SceneObject& object = SceneObject::Create("Object", &parent);
    RandomGenerator random(11);
    const auto judgedAlike = [&](const ViewVolume& view, Vector3 local, float radius) {
        return view.Touches(object, local, radius) == view.Touches(object.TransformPoint(local), radius);
    };
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        camera.Orthographic = orthographic;
        camera.OrthographicSize = 12;
        const ViewVolume view(camera);
        // Twelve units in front of the camera, expressed in the parent's space because
        // SetLocalPosition takes places there.
        const Vector3 inView = parent.InverseTransformPoint(camera.Owner().TransformPoint({0, 0, 12}));
        int edges = 0;
        for (int i = 0; i < 300; ++i) {
            object.SetLocalRotation(FromEuler(random.Range(-180.0f, 180.0f), random.Range(-180.0f, 180.0f), 0));
            object.SetLocalScale(i % 2 ? Vector3(random.Range(0.2f, 3.0f)) : Vector3(1.3f, 0.4f, 2.1f));
            // A sphere at the object's own place is one that only the sums' last bits could move over the edge.
            const Vector3 local = i % 4 == 0 ? Vector3(0) : random.OnUnitSphere() * random.Range(0.0f, 3.0f);
            const float radius = random.Range(0.0f, 2.0f);
            const Vector3 away = random.OnUnitSphere() * 60.0f;
            object.SetLocalPosition(inView + away * random.Range(0.0f, 1.0f));
            ASSERT_TRUE(judgedAlike(view, local, radius)) << i;

            // From the middle of the view out: the exact answer changes between `in` and `out`.
            const auto touches = [&](float t) {
                object.SetLocalPosition(inView + away * t);
                return view.Touches(object.TransformPoint(local), radius);
            };
            float in = 0, out = 1;
            // The search needs a start that touches and an end that does not; a round without both
            // has no edge to find.
            if (!touches(in) || touches(out)) continue;
            // Halves the range, keeping `in` touching and `out` not touching, until no float lies
            // between them. The two are then neighbours on either side of the edge.
            while (std::nextafter(in, out) != out) {
                const float middle = std::midpoint(in, out);
                (touches(middle) ? in : out) = middle;
            }
            ++edges;
            object.SetLocalPosition(inView + away * in);
            ASSERT_TRUE(view.Touches(object, local, radius)) << i;
            object.SetLocalPosition(inView + away * out);
            ASSERT_FALSE(view.Touches(object, local, radius)) << i;
        }
        // Rounds without an edge are skipped silently, so this makes sure that enough of the 300
        // reached the exact check.
        EXPECT_GT(edges, 100);
    }
}

TEST_F(RenderingTest, ABrainPutsItsCameraAtTheLiveVirtualCameraOfHighestPriority) {
    // The culling mask leaves out the UI layer, which is why the virtual camera on it is never
    // followed despite its priority of 99.
    SceneObject& eye = Spawn("components: [!Camera {CullingMask: Default}, !CameraBrain {}]");
    Spawn("{name: Low, position: [1, 0, 0], components: [!VirtualCamera {Priority: 5, FieldOfView: 30}]}");
    SceneObject& high = Spawn(R"(
{name: High, position: [2, 0, 0], rotation: [0, 90, 0], components: [!VirtualCamera {Priority: 20, FieldOfView: 40, OrthographicSize: 3}]})");
    SceneObject& equal =
        Spawn("{name: Equal, position: [3, 0, 0], components: [!VirtualCamera {Priority: 20, Enabled: false}]}");
    Spawn("{name: Unseen, layer: UI, position: [4, 0, 0], components: [!VirtualCamera {Priority: 99}]}");
    // Frames are run before asking, so that the brain has acted on whatever the test has just
    // changed.
    const auto followed = [&] {
        RunFrames();
        const VirtualCamera* active = eye.GetComponent<CameraBrain>()->ActiveVirtualCamera();
        return active ? active->Owner().Name() : "";
    };

    EXPECT_EQ(followed(), "High");
    EXPECT_EQ(eye.Position(), Vector3(2, 0, 0));
    EXPECT_LT(Distance(eye.Forward(), high.Forward()), 1e-5f);
    EXPECT_EQ(eye.GetComponent<Camera>()->FieldOfView, 40);
    EXPECT_EQ(eye.GetComponent<Camera>()->OrthographicSize, 3);

    equal.GetComponent<VirtualCamera>()->SetEnabled(true);
    EXPECT_EQ(followed(), "Equal") << "of equals, the one live last";
    // One rival is taken out by its component and the other by its object; both must count as no
    // longer live, which leaves Low.
    high.GetComponent<VirtualCamera>()->SetEnabled(false);
    equal.SetActive(false);
    EXPECT_EQ(followed(), "Low");
    EXPECT_EQ(eye.Position(), Vector3(1, 0, 0));

    eye.GetComponent<CameraBrain>()->SetEnabled(false);
    // High would win again and pull the eye to x = 2, so staying at x = 1 shows that the brain did
    // nothing.
    high.GetComponent<VirtualCamera>()->SetEnabled(true);
    RunFrames();
    EXPECT_EQ(eye.Position(), Vector3(1, 0, 0)) << "a brain that is off moves nothing";
}

TEST_F(RenderingTest, AShakeMovesOnlyThePictureAndEnds) {
    SceneObject& object = Spawn("components: [!Camera {}, !CameraShake {}]");
    object.GetComponent<CameraShake>()->Shake();
    RunFrames(2);
    EXPECT_NE(object.GetComponent<Camera>()->ViewOffset, Vectors::ZERO);
    EXPECT_EQ(object.Position(), Vectors::ZERO);
    RunSeconds(0.5);
    // Compared exactly: the offset has to return to zero, not merely fade to something small.
    EXPECT_EQ(object.GetComponent<Camera>()->ViewOffset, Vectors::ZERO);
}

// The fade must show in each frame what a component would have set in that frame's late update: the start, eased on in
// game time (stopped by a pause, slowed with the game), begun again by a new start, and the end once it has passed.
TEST_F(RenderingTest, AFadingFloatShowsInEachFrameWhatAFramelySetterWould) {
    Renderer& renderer = *Spawn("components: [!MeshRenderer {}]").GetComponent<MeshRenderer>();
    renderer.SetFloat("Flash", 0.7f);
    const FloatFade fade{.From = 1, .To = 0.25f, .Duration = 0.18f, .Curve = Ease::OutQuad};
    // The fade lasts 10.8 frames at full speed. The first run gets 5 full frames, 3 paused and 3
    // at half speed, 6.5 frames' worth, so the second start interrupts it midway. The 17 frames
    // from there on are enough for it to end.
    const struct {
        int Frames;
        float TimeScale;
        bool Start;
    } steps[] = {{1, 1, true}, {4, 1, false}, {3, 0, false}, {3, 0.5f, false}, {1, 1, true}, {16, 1, false}};

    std::optional<float> elapsed;  // As such a component would count it.
    int frame = 0;
    for (const auto& step : steps) {
        Time::SetTimeScale(step.TimeScale);
        for (int i = 0; i < step.Frames; ++i, ++frame) {
            RunFrames();
            // Started after the frame has run, with the elapsed time at 0, so this same frame must
            // already show `From` and not the 0.7 set before. The first step has to be a start, as
            // `elapsed` is empty until then.
            if (step.Start && i == 0) {
                renderer.FadeFloat("Flash", fade);
                elapsed = 0;
            }
            float expected = fade.To;
            if (*elapsed < fade.Duration) {
                expected = fade.From + (fade.To - fade.From) * EvaluateEase(fade.Curve, *elapsed / fade.Duration);
                *elapsed += Time::DeltaTime();
            }
            // Reading it only now and then must not change what it shows.
            if (frame % 3 != 1) EXPECT_FLOAT_EQ(renderer.GetFloat("Flash"), expected) << "frame " << frame;
        }
    }
    EXPECT_GE(*elapsed, fade.Duration) << "the steps should outlast the fade";
    EXPECT_EQ(renderer.GetFloat("Flash"), fade.To);

    renderer.FadeFloat("Flash", fade);
    renderer.SetFloat("Flash", 0.5f);
    // Gives a fade that is still alive the time to overwrite the value.
    RunFrames(3);
    EXPECT_EQ(renderer.GetFloat("Flash"), 0.5f) << "a value set ends the fade";
    renderer.FadeFloat("Flash", fade);
    renderer.ClearFloats();
    RunFrames(3);
    EXPECT_EQ(renderer.GetFloat("Flash"), 0);
}

TEST_F(RenderingTest, PartsAreClosedAndFaceOutwards) {
    // The sizes follow from the shapes: a pyramid is a third of its box, a ball of diameter 1 is
    // pi / 6, a cylinder pi / 4. Mirror, Radial and Repeat multiply the copies: 2 * 3 * 2 = 12.
    // The negative size in the last entry mirrors the box, and its volume comes out positive only
    // if the faces are turned back.
    const std::pair<std::string, float> volumes[] = {
        {"Shape: Box, Size: [1, 2, 3]", 6},
        {"Shape: Box, Taper: 0", 1 / 3.0f},
        {"Shape: Box, Mirror: X, Radial: 3, Repeat: 2", 12},
        {"Shape: Ball, Detail: 3", 0.52f},
        {"Shape: Sphere, Sides: 48", 0.52f},
        {"Shape: Dome, Sides: 48", 0.52f},
        {"Shape: Cylinder, Sides: 48", 0.785f},
        {"Shape: Gem, Sides: 48", 0.26f},
        {"Shape: Torus, Sides: 48, Thickness: 0.4", 0.196f},
        {"Outline: [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 0]]", 3},
        {"Size: [-2, 1, 1], Parts: [{Shape: Box}]", 2},
    };
    for (const auto& [part, volume] : volumes) {
        // A gap would make the volume depend on the place.
        const Ref<Mesh> mesh = LoadText<Mesh>("!Mesh {Parts: [{At: [3, 4, 5], " + part + "}]}");
        EXPECT_NEAR(VolumeOf(mesh->Data()), volume, 0.01f) << part;
    }
    const auto roughAt = [&](const std::string& place) {
        return VolumeOf(LoadText<Mesh>("!Mesh {Parts: [{Shape: Ball, Jitter: 0.1, At: " + place + "}]}")->Data());
    };
    // Equal volumes mean that the jitter does not depend on the place and opens no gaps, since a
    // gap would make the sum change with the place.
    EXPECT_NEAR(roughAt("0"), roughAt("5"), 0.001f);
}

TEST_F(RenderingTest, ANestedModelBringsItsPaintAndDecals) {
    AddContent("Lamp", "!Mesh {Parts: [{Shape: Box, Color: '#ff0', Emission: 1}, {Shape: Glow, At: [0, 1, 0]}]}");
    const Ref<Mesh> mesh =
        LoadText<Mesh>("!Mesh {Parts: [{Model: Lamp, Size: 2, At: [3, 0, 0], Mirror: X, Color: '#0ff'}]}");
    // The lamp's box becomes 2 wide around x = 3, from 2 to 4, and its mirror image spans -4 to
    // -2, which makes 8 in all.
    EXPECT_EQ(mesh->GetBounds().Size(), Vector3(8, 2, 2));
    // The colours multiply: yellow (1, 1, 0) times cyan (0, 1, 1) leaves green (0, 1, 0).
    EXPECT_THAT(mesh->Data().Colors, testing::Each(Color::GREEN));
    EXPECT_THAT(mesh->Data().Emissions, testing::Each(1));
    // The second decal is the mirrored one: (0, 1, 0) doubled and moved by 3 is (3, 2, 0), then x
    // changes sign.
    EXPECT_EQ(mesh->Data().Decals.at(1).Center, Vector3(-3, 2, 0));

    mesh->Edit().Positions[0].y = 9;
    // The bounds were already asked for above, so an edit has to make them be worked out anew.
    EXPECT_EQ(mesh->GetBounds().Max().y, 9);
}

TEST_F(RenderingTest, ABurstStartsWhereItWasPlacedAndFalls) {
    SceneObject& effect =
        Spawn("components: [!ParticleSystem {Burst: 3, Spread: 0, Speed: 4, Gravity: 8, Lifetime: 0.75}]");
    const ParticleSystem& system = *effect.GetComponent<ParticleSystem>();
    effect.SetPosition({5, 0, 0});
    RunFrames(1);
    // The burst is born in the first frame, at x = 5; moving the effect afterwards must not carry
    // its particles along.
    effect.SetPosition({});
    RunFrames(29);
    ASSERT_EQ(ParticlesOf(system).size(), 3u);
    // After 30 frames, half a second, the height is 4 * 0.5 - 8 * 0.5 * 0.5 / 2 = 1.
    EXPECT_THAT(ParticlesOf(system)[0].Position, IsNear(Vector3(5, 1, 0)));
    EXPECT_FLOAT_EQ(system.TotalDuration(), 0.75f);
    // Makes 46 frames, about 0.77 seconds, just past the lifetime of 0.75.
    RunFrames(16);
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(RenderingTest, ABurstThatIsDoneEmittingAgesOnAndTakesNewBirthsInStep) {
    const std::pair<const char*, std::function<void(ParticleSystem&)>> starts[] = {
        {"played again", [](ParticleSystem& system) { system.Play(); }},
        {"emitted into", [](ParticleSystem& system) { system.Emit(2); }},
    };
    for (const auto& [name, start] : starts) {
        SCOPED_TRACE(name);
        SceneObject& effect = Spawn("components: [!ParticleSystem {Burst: 2, Spread: 0, Speed: 6, Lifetime: 0.5}]");
        auto& system = *effect.GetComponent<ParticleSystem>();
        RunFrames(10);
        // Moves the effect between the births, so that x tells them apart: 0 for the first, 5 for
        // the second.
        effect.SetPosition({5, 0, 0});
        start(system);
        RunFrames(5);
        // 15 frames of the first birth's way, 5 of the second's.
        const std::vector<Particle> particles = ParticlesOf(system);
        ASSERT_EQ(particles.size(), 4u);
        EXPECT_THAT(particles[0].Position, IsNear(Vector3(0, 1.5f, 0)));
        EXPECT_THAT(particles[3].Position, IsNear(Vector3(5, 0.5f, 0)));
        // The first pair is now 37 frames old, past its lifetime of 30, and the second 27. Five
        // more frames bring the second to 32 and end the effect.
        RunFrames(22);
        EXPECT_EQ(ParticlesOf(system).size(), 2u);
        EXPECT_TRUE(system.IsPlaying());
        RunFrames(5);
        EXPECT_FALSE(system.IsPlaying());
        effect.Destroy();
    }
}

TEST_F(RenderingTest, AStoppedLoopLetsItsParticlesLiveOut) {
    auto& system =
        *Spawn("components: [!ParticleSystem {Loop: true, Prewarm: true, Rate: 20}]").GetComponent<ParticleSystem>();
    RunFrames(1);
    // Prewarming fills the system at once: 20 births a second, each living for one second, give
    // about 20 particles.
    EXPECT_NEAR(ParticlesOf(system).size(), 20, 1);
    RunSeconds(2.5);
    system.Stop();
    RunSeconds(0.5);
    // Half a second without births leaves the younger half. The 0.6 seconds that follow bring the
    // time since the stop to 1.1, longer than any particle lives.
    EXPECT_NEAR(ParticlesOf(system).size(), 10, 1);
    RunSeconds(0.6);
    EXPECT_FALSE(system.IsPlaying());
}

}  // namespace
}  // namespace Engine
