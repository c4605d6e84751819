/*
 * Checks shots that the table moves in fixed steps, from their launch through the hit and the fade
 * until they go back to the pool. The tests put a dummy in the way, arm a weapon with no first
 * cooldown, run frames and compare the shot's place, velocity and state with what whole steps
 * would give. Some let one shot leave the table while another is still in it, because rows then
 * change hands. Others turn or resize a shot, or put something in its way, and check that the
 * following steps take account of it.
 */
#include <map>

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Attachments/ColliderEventPropagator.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/Projectiles/ShotTable.h"
#include "Entities/Level/Towers/TowerTest.h"
#include "Entities/Pooling/LevelPools.h"

namespace Entities {
namespace {

class ShotTableTest : public TowerTest {
protected:
    // Looked up anew on each call; the scene's projectile root must carry a ShotTable.
    static ShotTable& Table() { return *Scene().ProjectileRoot()->GetComponent<ShotTable>(); }

    /// Two shots that have flown for a few steps at a dummy from two towers, the second launched a few frames after the
    /// first: it takes the first's row once the first leaves the table.
    std::pair<AProjectile*, AProjectile*> TwoShots() {
        Dummy({0, 0, 8});
        Arm("Damage: 1, Cooldown: 9, ProjectileSpeed: 20", "FirstShotCooldownOverride: 0");
        WaitForShot();
        AProjectile* first = Shots()[0];
        Play().RunFrames(2);
        Arm("Damage: 1, Cooldown: 9, ProjectileSpeed: 20", "FirstShotCooldownOverride: 0");
        // An ASSERT can't stand in a function that returns a value, so a second shot that never
        // comes shows as a null second, which the callers assert on before they use it.
        EXPECT_TRUE(Play().RunUntil([] { return Shots().size() == 2; }));
        Play().RunFrames(2);
        // The second shot is found by not being the first, so nothing here rests on the order of
        // Shots().
        for (AProjectile* shot : Shots()) {
            if (shot != first) return {first, shot};
        }
        return {first, nullptr};
    }
};

TEST_F(ShotTableTest, APlainShotFliesInTheTableFromItsLaunchUntilItGoesBackToThePool) {
    const auto enemy = Dummy({0, 0, 8});
    Arm("Damage: 10, Cooldown: 9, ProjectileSpeed: 20", "FirstShotCooldownOverride: 0");
    WaitForShot();
    AProjectile* shot = Shots()[0];
    EXPECT_EQ(Table().Count(), 1u);
    EXPECT_FALSE(shot->Body()->Enabled()) << "the table moves it";

    Play().RunFrames(2);
    EXPECT_NEAR(Distance(shot->Velocity(), shot->Owner().Forward() * 20.0f), 0, 1e-3f);
    // The way covered in one fixed step, which is the furthest that the shown place may be from
    // the stepped one.
    const float step = 20 * Time::FIXED_DELTA_TIME;
    EXPECT_LE(Distance(shot->ShownPosition(), shot->Position()), step + 1e-4f)
        << "shown on its way through the last step";

    ASSERT_TRUE(Play().RunUntil([&] { return Lost(enemy) > 0; }));
    EXPECT_EQ(Lost(enemy), 10);
    Play().RunFrames(3);
    EXPECT_EQ(shot->Velocity(), Vectors::ZERO) << "it lies still while its trail fades";
    ASSERT_TRUE(Play().RunUntil([&] { return !shot->IsInFlightOrFading(); }));
    EXPECT_EQ(Table().Count(), 0u);
}

// The new size is 2 divided by the collider's radius: a radius of 0.25 gives size 8 and a ball
// that reaches 2. The shot is by then less than 2 from the enemy, so growing alone must bring
// about the hit.
TEST_F(ShotTableTest, AShotThatGrowsInFlightMeetsWithItsNewSize) {
    const auto enemy = Dummy({0, 0, 8});
    Arm("Damage: 10, Cooldown: 9, ProjectileSpeed: 1", "FirstShotCooldownOverride: 0");
    WaitForShot();
    AProjectile* shot = Shots()[0];
    ASSERT_TRUE(Play().RunUntil([&] { return Distance(shot->Position(), enemy->Position()) < 2; }));
    Play().RunFrames(2);
    ASSERT_TRUE(shot->IsFlying()) << "slow as it is, it meets nothing soon at its size";

    // Its ball now reaches the enemy's place from where it is.
    shot->SetProjectileSize(2 / shot->GetComponent<SphereCollider>()->Radius());
    Play().RunFrames(2);
    EXPECT_FALSE(shot->IsFlying());
}

TEST_F(ShotTableTest, AShotTurnedInFlightGoesOnFromWhereItsLastStepLeftIt) {
    Dummy({0, 0, 12});
    Arm("Damage: 10, Cooldown: 9, ProjectileSpeed: 20", "FirstShotCooldownOverride: 0");
    WaitForShot();
    AProjectile* shot = Shots()[0];
    Play().RunFrames(2);
    const Vector3 at = shot->Position();
    const Vector3 shown = shot->ShownPosition();
    const Vector3 velocity = shot->Velocity();

    shot->Owner().SetLocalRotation(FromEuler(0, 90, 0) * shot->Owner().LocalRotation());
    // Setting the size that it already has makes the table read the shot afresh, its new rotation
    // included. Place, shown place and velocity must not change until a step is taken.
    shot->SetProjectileSize(shot->ProjectileSize());
    EXPECT_EQ(shot->Position(), at) << "its new way begins at the next step";
    EXPECT_EQ(shot->ShownPosition(), shown);
    EXPECT_EQ(shot->Velocity(), velocity);

    // A frame may hold no step, so this waits for the place itself to change rather than for a
    // number of frames.
    ASSERT_TRUE(Play().RunUntil([&] { return shot->Position() != at; }));
    EXPECT_LT(Distance(shot->Position(), at + shot->Owner().Forward() * (20 * Time::FIXED_DELTA_TIME)), 1e-4f);
}

TEST_F(ShotTableTest, EachShotFadesForItsOwnTimeWhileOthersLeaveTheTableAroundIt) {
    Dummy({0, 0, 8});
    Arm("Damage: 1, Cooldown: 0.1, ProjectileSpeed: 20", "FirstShotCooldownOverride: 0");
    WaitForShot();
    const auto fading = [](const AProjectile* shot) { return shot->IsInFlightOrFading() && !shot->IsFlying(); };
    // For each shot seen fading, the frame in which it was first seen so; and how long each fade lasted, in frames.
    std::map<const AProjectile*, int> ended;
    std::vector<int> fades;
    size_t mostFading = 0;
    for (int frame = 0; frame < 240; ++frame) {
        // Ended fades are closed before new ones are noted, since the map is keyed by shots that
        // the pool hands out again. A shot first seen fading in frame 30 and no longer in frame 45
        // adds 15. Fades still running after the last frame are not counted.
        Play().RunFrames(1);
        // A shot that has gone back to the pool may be out in flight again already.
        std::erase_if(ended, [&](const auto& entry) {
            if (fading(entry.first)) return false;
            fades.push_back(frame - entry.second);
            return true;
        });
        const std::vector<AProjectile*> shots = Shots();
        for (const AProjectile* shot : shots) {
            // try_emplace keeps the frame already noted, so later frames of the same fade don't
            // move its start.
            if (fading(shot)) ended.try_emplace(shot, frame);
        }
        mostFading = std::max(mostFading, ended.size());
    }
    // Also makes sure that there is something to take the longest and shortest of below.
    ASSERT_GE(fades.size(), 10u);
    EXPECT_GE(mostFading, 2u) << "rows that go back move others while they fade";
    // Its fading counts down in the steps, which fall in frames a little apart.
    EXPECT_LE(std::ranges::max(fades) - std::ranges::min(fades), 1) << fmt::format("{}", fmt::join(fades, " "));
}

TEST_F(ShotTableTest, AFadingShotThatTakesTheRowOfOneGoneBackFadesForItsOwnTime) {
    const auto [first, second] = TwoShots();
    ASSERT_TRUE(second);
    // The frames in which each was first seen fading, and first seen gone.
    std::map<const AProjectile*, int> ended, gone;
    for (int frame = 0; frame < 120 && gone.size() < 2; ++frame) {
        Play().RunFrames(1);
        for (const AProjectile* shot : {first, second}) {
            if (shot->IsInFlightOrFading() && !shot->IsFlying()) ended.try_emplace(shot, frame);
            // Gone counts only after a fade was seen, so both shots have an entry in ended once
            // gone holds two.
            if (!shot->IsInFlightOrFading() && ended.contains(shot)) gone.try_emplace(shot, frame);
        }
    }
    ASSERT_EQ(gone.size(), 2u);
    // Without this overlap the row would change hands while the second still flew, and the test
    // would not reach the case it is for.
    ASSERT_LT(ended[second], gone[first]) << "the second fades when it takes the first's row";
    // Fading from frame 20 to 35 and from 24 to 40 gives 15 and 16, which passes; a fade that took
    // over the other's remaining time would differ by more.
    EXPECT_LE(std::abs((gone[second] - ended[second]) - (gone[first] - ended[first])), 1);
}

TEST_F(ShotTableTest, AShotTurnedInFlightThatTakesTheRowOfOneGoneBackGoesOnFromWhereItsLastStepLeftIt) {
    const auto [first, second] = TwoShots();
    ASSERT_TRUE(second);
    ASSERT_TRUE(first->IsFlying());
    const Vector3 at = second->Position();
    second->Owner().SetLocalRotation(FromEuler(0, 90, 0) * second->Owner().LocalRotation());
    // The refresh comes before the first shot leaves and no step runs between them, so what the
    // second has waiting for its next step must move along with its row.
    second->SetProjectileSize(second->ProjectileSize());
    // The first goes back to the pool by another's hand, between steps.
    LevelPools::Current()->ReturnInstance(first->Owner());
    EXPECT_EQ(Table().Count(), 1u);
    EXPECT_EQ(second->Position(), at);

    ASSERT_TRUE(Play().RunUntil([&] { return second->Position() != at; }));
    EXPECT_LT(Distance(second->Position(), at + second->Owner().Forward() * (20 * Time::FIXED_DELTA_TIME)), 1e-4f);
}

TEST_F(ShotTableTest, AShotPassedOverIsWhereTheStepsSumsTakeItToTheBit) {
    Dummy({0, 0, 12});
    Arm("Damage: 10, Cooldown: 9, ProjectileSpeed: 5", "FirstShotCooldownOverride: 0");
    WaitForShot();
    AProjectile* shot = Shots()[0];
    // How far each step takes it, worked out as the table does.
    const Vector3 step = shot->Owner().LocalRotation() * Vectors::FORWARD * (5 * Time::FIXED_DELTA_TIME);
    // Kept as a running sum, one addition for each step as in flight. Multiplying the step by
    // their number would round differently and fail the exact comparison.
    Vector3 at = shot->Position();
    size_t passing = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Play().RunFrames(1);
        ASSERT_TRUE(shot->IsFlying());
        passing += Table().Passing();
        // A frame takes one step or two, or none.
        int steps = 0;
        // Stops after three additions, so a place that the sums never meet fails the assertion
        // below instead of looping forever. A frame without a step adds nothing.
        for (; at != shot->Position() && steps < 3; ++steps) at += step;
        ASSERT_EQ(at, shot->Position()) << "frame " << frame;
    }
    EXPECT_GT(passing, 30u) << "with nothing near its way, the steps pass over it";
}

TEST_F(ShotTableTest, AShotPassedOverMeetsWhatComesIntoItsWay) {
    const auto enemy = Dummy({0, 0, 12});
    Assets::AddText("Test/Wall", "{layer: Environment, scale: [30, 4, 0.2], components: [!BoxCollider {}]}");
    const struct {
        const char* what;
        bool wall;
    } cases[] = {{"an enemy", false}, {"a wall, of more cells than the table marks", true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // With a cooldown of 99 a weapon fires once within its case, so the shot under test is the
        // last in the list.
        Arm("Damage: 10, Cooldown: 99, ProjectileSpeed: 5", "FirstShotCooldownOverride: 0");
        ASSERT_TRUE(Play().RunUntil([] { return !Shots().empty() && Shots().back()->IsFlying(); }));
        AProjectile* shot = Shots().back();
        // Gives the table time to find the way clear and start passing over the shot; only then
        // does putting something ahead test that the pass is broken off.
        Play().RunFrames(10);
        ASSERT_GE(Table().Passing(), 1u);
        ASSERT_TRUE(shot->IsFlying());
        // A step or two ahead of it.
        const Vector3 ahead = shot->Position() + shot->Owner().Forward() * 0.15f;
        // Losses add up over the cases, so each compares with what the enemy had lost before its
        // own shot.
        const float lost = Lost(enemy);
        Weak<SceneObject> wall;
        if (test.wall) {
            // Turned as the shot is, the wall lies across its way, 0.2 thin along the flight and
            // 30 wide.
            wall = &Instantiate(*Assets::Load<SceneObject>("Test/Wall"), ahead, shot->Owner().LocalRotation());
        } else {
            enemy->Owner().SetPosition(ahead - Vector3(0, 0.5f, 0));
        }
        Play().RunFrames(6);
        EXPECT_FALSE(shot->IsFlying());
        // The enemy must lose health when it is hit itself and none when the wall takes the shot.
        EXPECT_EQ(Lost(enemy) > lost, !test.wall);
        // The wall is null in the enemy's case. Both obstacles are cleared away, and two frames
        // run, before the next shot is fired.
        if (wall) wall->Destroy();
        enemy->Owner().SetPosition({0, 0, 12});
        Play().RunFrames(2);
    }
}

TEST_F(ShotTableTest, WhatATableShotPassesThroughHearsIt) {
    const auto enemy = Dummy({0, 0, 9});
    // A watcher on the enemies' layer in the shot's way, as a dodging enemy's detector is.
    Assets::AddText("Test/Watcher", R"(
layer: GroundEnemy
components: [!Rigidbody {IsKinematic: true}, !SphereCollider {IsTrigger: true, Radius: 2.5}, !ColliderEventPropagator {}])");
    // The watcher's ball spans 2.5 to 7.5 along the way, short of the enemy at 9, so the shot has
    // entered and left it by the time it hits.
    auto& watcher = *Instantiate(*Assets::Load<SceneObject>("Test/Watcher"), {0, 0.5f, 5}, IDENTITY_ROTATION)
                         .GetComponent<ColliderEventPropagator>();
    std::vector<Weak<Collider>> heard;
    std::vector<float> astray;  ///< How far from its row's place the object of what it heard stood.
    watcher.ColliderEntered.AddListener(Self(), [&](Collider& other) {
        heard.emplace_back(&other);
        // Measured inside the callback, because the shot has moved on by the time the test could
        // look.
        astray.push_back(Distance(other.Owner().Position(), other.GetComponentInParent<AProjectile>()->Position()));
    });

    Arm("Damage: 10, Cooldown: 9, ProjectileSpeed: 20", "FirstShotCooldownOverride: 0");
    WaitForShot();
    AProjectile* shot = Shots()[0];
    ASSERT_TRUE(Play().RunUntil([&] { return Lost(enemy) > 0; }));
    // One entry for the whole passage, however many steps it takes; this also guards the first
    // elements read below.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0]->GetComponentInParent<AProjectile>(), shot);
    EXPECT_LT(astray[0], 1e-4f) << "what it meets finds it where it is";
    EXPECT_TRUE(watcher.CurrentColliders().empty()) << "and heard it leave";
}

}  // namespace
}  // namespace Entities
