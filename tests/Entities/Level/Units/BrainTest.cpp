/*
 * Runs brain modules on a bare kinematic body in the live level and checks where the brain goes,
 * what it spawns and which animations it requests. The fixture writes each brain as YAML text,
 * registers it as an asset, instantiates it and ties it to a fresh dummy enemy. The tests then let
 * game time pass with Wait and read positions, the run's enemy list or a signal. The last test
 * builds its mover on the Gloom asset instead and initializes it with the run itself.
 */
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/Instantiate.h"
#include "Entities/Level/Attachments/ColliderEventPropagator.h"
#include "Entities/Level/Projectiles/Projectiles.h"
#include "Entities/Level/Units/Brains/BrainController.h"
#include "Entities/Level/Units/Brains/SimpleMoveBrainController.h"
#include "Entities/Level/Units/FieldTest.h"

namespace Entities {
namespace {

class BrainTest : public FieldTest {
protected:
    /// A brain on a body of its own, which borrows a dummy's run and death.
    BrainController& Think(const std::string& modules, Vector3 position = {0, 0, 10}) {
        // Doubled braces are fmt's escapes and reach the YAML as single ones. Only the lone pair
        // inside BrainModules takes the argument, so modules is a comma-separated list without its
        // brackets.
        const std::string key = fmt::format("Test/Brain{}", ++_count);
        Assets::AddText(key, fmt::format(R"(
components: [!Rigidbody {{IsKinematic: true}}, !ColliderEventPropagator {{}}, !SpawnPoint {{}}, !SpawnPointsController {{SpawnPoints: ["#"], FallbackSpawnPoint: "#"}}, !BrainController {{BrainModules: [{}]}}])",
                                         modules));
        auto& brain = *Instantiate(*Assets::Load<SceneObject>(key), position, FromEuler(0, 180, 0))
                           .GetComponent<BrainController>();
        // The dummy joins the run's enemies, so a test that counts Enemies() has to count it too.
        brain.Initialize(*SpawnDummy());
        brain.EnableBehaviour();
        return brain;
    }

private:
    // Gives each brain of a test an asset key of its own.
    int _count = 0;
};

TEST_F(BrainTest, EveryNavigationGoesWhereItPredictsAndStopsBeforeTheBase) {
    for (const char* module : {"!StraigthNavigationBrainModule {Speed: 4}",
                               "!BasicNavigationModule {Speed: 4, SineAmplitude: 0.2, SineFrequency: 3}",
                               "!SteeringNavigationBrainModule {Speed: 4, RadiansPerSecond: 20}"}) {
        SCOPED_TRACE(module);
        BrainController& brain = Think(module);
        const Vector3 predicted = brain.GetPositionInTime(1);
        Wait(1);
        EXPECT_LT(Distance(brain.Owner().Position(), predicted), 0.6f);
        Wait(4);
        // Accepts 0.05 to 1.25. Five seconds at speed 4 would cover 20 units, twice the starting z
        // of 10, so only a brain that stops ends up here.
        EXPECT_NEAR(brain.GetAbsoluteDistanceFromTarget(), 0.65f, 0.6f);
    }
}

// The navigation module is picked as the brain is enabled: a steering brain that has stopped still foresees its way.
TEST_F(BrainTest, APredictionIsTheNavigationsOwnOrElseWhereTheBrainStands) {
    BrainController& idle = Think("");
    EXPECT_EQ(idle.GetPositionInTime(1), idle.Owner().Position());

    BrainController& steering = Think("!SteeringNavigationBrainModule {Speed: 4, RadiansPerSecond: 20}");
    steering.DisableBehaviour();
    EXPECT_GT(Distance(steering.GetPositionInTime(1), steering.Owner().Position()), 3);
}

TEST_F(BrainTest, GroupsComeInTheOrderOfTheirDelaysAndASplitOutlivesItsBrain) {
    BrainController& brain = Think(
        R"(!SpawnerBrainModule {LocalSpawnPointController: "#", SpawnPresets: [{Definition: Enemies/Gloom, Count: 5, PresetDelay: 9}, {Definition: Enemies/Gloom, Count: 2, PresetDelay: 0.2}]},
        !DeathSplitBrainModule {SpawnPreset: {Definition: Enemies/Gloom, Count: 3, DelayBetweenSpawns: 0.1}})");
    Wait(0.5);
    // The dummy and the two of the 0.2 second preset. The preset listed first waits 9 seconds and
    // must not hold up the second.
    EXPECT_EQ(Enemies().size(), 3u);
    brain.GetEnemyController().Die();
    brain.Owner().Destroy();
    Wait(0.5);
    // The dummy is gone, the two remain and the split adds three, although the brain's object was
    // destroyed before they were due.
    EXPECT_EQ(Enemies().size(), 5u);
}

TEST_F(BrainTest, ADodgeGoesTowardsTheMiddleOncePerCooldown) {
    const struct {
        float X;
        const char* Animation;
        float DodgedX;
    } sides[] = {{-4, "Dodge_R", -3}, {4, "Dodge_L", 3}};
    for (const auto& [x, animation, dodgedX] : sides) {
        BrainController& brain = Think(
            R"(!DodgeBrainModule {Detector: "#", DodgeCooldown: 9, DodgeSpeed: 5, DodgeDistance: 1}, !StraigthNavigationBrainModule {Speed: 1})",
            {x, 0, 10});
        std::string animations;
        // Names are appended, so a second dodge would double the string and fail the comparison.
        // The string ends with this turn of the loop, and the brain is destroyed before that.
        brain.AnimationRequested.AddListener(Self(), [&](const std::string& name) { animations += name; });
        SceneObject& shot = SceneObject::Create("Shot");
        auto& projectile = shot.AddComponent<SimpleProjectile>();
        projectile.SetEnabled(false);
        projectile.CollisionMask = {LayerMask::Everything()};
        // The trigger is called by hand, so the shot need not touch the detector.
        brain.GetComponent<ColliderEventPropagator>()->OnTriggerEnter(shot.AddComponent<SphereCollider>());
        Wait(1.5);
        EXPECT_EQ(animations, animation) << "once, whatever the shot still in its way";
        EXPECT_NEAR(brain.Owner().Position().x, dodgedX, 0.11f);
        shot.Destroy();
        brain.Owner().Destroy();
    }
}

TEST_F(BrainTest, TheSimpleMoverIsHeldAtItsLine) {
    Assets::AddText(
        "Test/Mover",
        R"({use: Units/Creatures/Gloom, components: [!SimpleMoveBrainController {Rigidbody: "#", UnitController: "#", Speed: 4, Acceleration: 50}]})");
    auto& brain = *Instantiate(*Assets::Load<SceneObject>("Test/Mover"), {0, 0, 6}, FromEuler(0, 180, 0))
                       .GetComponent<SimpleMoveBrainController>();
    brain.GetComponent<EnemyController>()->MovementSpeed().SetBaseValue(1);
    brain.Initialize(*Level().CurrentRunInstance());
    brain.EnableBehaviour();
    Wait(4);
    EXPECT_NEAR(brain.Owner().Position().z, Player().GetFrontPosition().z - 0.05f, 0.05f);
}

}  // namespace
}  // namespace Entities
