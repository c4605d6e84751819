#include <limits>
#include <map>

#include "Engine/Math/Math.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/Projectiles/ShotLooks.h"
#include "Entities/Level/Towers/TowerTest.h"

namespace Entities {
namespace {

class ShotLooksTest : public TowerTest {
protected:
    static ShotLooks& Looks() { return *Scene().ProjectileRoot()->GetComponent<ShotLooks>(); }
};

TEST_F(ShotLooksTest, AShotIsDrawnFromItsLaunchUntilItsTrailHasFaded) {
    const auto enemy = Dummy({0, 0, 6});
    const auto weapon = Arm("Damage: 10, Cooldown: 9", "FirstShotCooldownOverride: 0");
    WaitForShot();
    AProjectile* shot = Shots()[0];
    EXPECT_EQ(Looks().Count(), 1u);

    ASSERT_TRUE(Play().RunUntil([&] { return Lost(enemy) > 0; }));
    Play().RunFrames(1);
    EXPECT_FALSE(shot->IsFlying());
    EXPECT_EQ(Looks().Count(), 1u) << "its trail fades where it hit";
    const Vector3 hit = shot->Position();
    ASSERT_TRUE(Play().RunUntil([&] { return !shot->IsInFlightOrFading(); }));
    Play().RunFrames(1);
    EXPECT_EQ(Looks().Count(), 0u);

    weapon->ResetCooldown();
    WaitForShot();
    ASSERT_EQ(Shots()[0], shot) << "taken from the pool again";
    Play().RunFrames(2);
    EXPECT_EQ(Looks().Count(), 1u);
    // It has the row that it left, whose last marks lay where it hit: its trail starts afresh where it is launched.
    const TrailRenderer::Way::Ribbon trail = Looks().Trail(*shot);
    ASSERT_GE(trail.Count, 2u);
    const Vector3 head = trail.Points[0].Position;
    for (size_t i = 1; i < trail.Count; ++i) {
        const Vector3 point = trail.Points[i].Position;
        EXPECT_LT(Distance(point, head), Distance(point, hit)) << "point " << i << " is a mark of its last flight";
    }
}

// On a straight way the trail's marks are worked out, not left; they must be where the shot was, also once it stops.
TEST_F(ShotLooksTest, ATrailLiesWhereItsShotFlewAndReachesBackAsFarAsItLasts) {
    Dummy({0, 0, 6});
    Arm("Damage: 10, Cooldown: 9", "FirstShotCooldownOverride: 0");
    WaitForShot();
    AProjectile& shot = *Shots()[0];
    ASSERT_GE(Looks().Trail(shot).Count, 1u) << "its first mark, where it was launched";
    const Vector3 launch = Looks().Trail(shot).Points[0].Position;
    const float lasts = shot.Look().TrailDuration;
    float flown = 0, speed = 0;
    int stoppedFrames = 0, longFrames = 0;
    while (shot.IsInFlightOrFading() && stoppedFrames < 60) {
        Play().RunFrames(1);
        const TrailRenderer::Way::Ribbon trail = Looks().Trail(shot);
        if (trail.Count < 2) continue;
        const Vector3 head = trail.Points[0].Position;
        const Vector3 along = Normalized(head - launch);
        for (size_t i = 1; i < trail.Count; ++i) {
            const Vector3 point = trail.Points[i].Position;
            const float back = Dot(head - point, along);
            EXPECT_LT(Distance(head - along * back, point), 1e-3f) << "point " << i << " is off the way";
            EXPECT_GE(back, Dot(head - trail.Points[i - 1].Position, along) - 1e-4f) << "point " << i;
            EXPECT_LE(back, Distance(head, launch) + 1e-3f) << "point " << i << " lies before the launch";
        }
        if (shot.IsFlying()) {
            speed = Magnitude(shot.Velocity());
            flown += speed * Time::DeltaTime();
            // Once it has flown for longer than its trail lasts, the tail is where it was that long ago, and the
            // trail bends its width and colour at each of the marks that it has left meanwhile.
            if (flown > speed * lasts * 1.2f) {
                ++longFrames;
                EXPECT_NEAR(Distance(head, trail.Points[trail.Count - 1].Position), speed * lasts, speed * 0.002f);
                EXPECT_GE(trail.Count, TrailRenderer::Way::SEGMENTS + 1);
            }
        } else {
            ++stoppedFrames;
        }
    }
    EXPECT_GT(longFrames, 2) << "a shot that flies long enough";
    EXPECT_GT(stoppedFrames, 2) << "a trail that fades where its shot stopped";
}

// Where a shot stands its trail's marks are worked out, as on a straight way: the trail shrinks back to where it
// stands, and a refresh on the way, which writes those marks out, leaves it as it was.
TEST_F(ShotLooksTest, AStandingShotsTrailShrinksToWhereItStandsAndARefreshLeavesItAsItWas) {
    // From this far the trail stands shrunk to where its shot stands for several frames before the shot goes back.
    const auto enemy = Dummy({0, 0, 12});
    Arm("Damage: 10, Cooldown: 9", "FirstShotCooldownOverride: 0");
    WaitForShot();
    AProjectile& shot = *Shots()[0];
    ASSERT_TRUE(Play().RunUntil([&] { return Lost(enemy) > 0; }));
    ASSERT_FALSE(shot.IsFlying());
    const auto same = [](const TrailRenderer::Way::Ribbon& a, const TrailRenderer::Way::Ribbon& b) {
        if (a.Count != b.Count) return false;
        for (size_t i = 0; i < a.Count; ++i) {
            const RibbonPoint &p = a.Points[i], &q = b.Points[i];
            if (p.Position != q.Position || p.Width != q.Width || p.Tint != q.Tint) return false;
        }
        return true;
    };
    // A refresh while it fades starts its fading over, once: the same size again, read afresh.
    const int refreshAt = Math::TruncateToInt(shot.Look().TrailDuration / 2 / Time::FIXED_DELTA_TIME);
    float reach = std::numeric_limits<float>::infinity();
    int frame = 0, shrunk = 0;
    for (; shot.IsInFlightOrFading() && frame < 600; ++frame) {
        const TrailRenderer::Way::Ribbon trail = Looks().Trail(shot);
        ASSERT_GE(trail.Count, 1u) << "frame " << frame;
        const float tail = Distance(trail.Points[0].Position, trail.Points[trail.Count - 1].Position);
        EXPECT_LE(tail, reach + 1e-5f) << "frame " << frame << ": it reaches back further than in the frame before";
        reach = tail;
        shrunk += tail < 1e-4f;
        if (frame == refreshAt) {
            shot.SetProjectileSize(shot.ProjectileSize());
            EXPECT_TRUE(same(trail, Looks().Trail(shot))) << "frame " << frame;
        }
        Play().RunFrames(1);
    }
    EXPECT_GT(frame, refreshAt);
    EXPECT_LT(frame, 600) << "it goes back to the pool";
    EXPECT_GT(shrunk, 2) << "frames in which it is no longer than where it stands";
}

// Most rows wait for no mark while their shots fly straight; each new one waits for its first, wherever the rows that
// come and go have moved it.
TEST_F(ShotLooksTest, EveryShotAmongManyHasItsTrail) {
    Dummy({0, 0, 12}, 1000000);
    // A weapon fires at most every other frame, so its shots fly slowly for enough of them to be in the air at once.
    Arm("Damage: 1, Cooldown: 0.01, ProjectileSpeed: 4", "FirstShotCooldownOverride: 0");
    std::map<const AProjectile*, int> framesFlown;
    size_t most = 0;
    int checked = 0;
    for (int frame = 0; frame < 240; ++frame) {
        Play().RunFrames(1);
        most = std::max(most, Looks().Count());
        for (AProjectile* shot : Shots()) {
            if (!shot->IsFlying()) {
                framesFlown.erase(shot);
            } else if (++framesFlown[shot] > 10) {
                EXPECT_GE(Looks().Trail(*shot).Count, 2u) << "from its head back to its marks";
                ++checked;
            }
        }
    }
    EXPECT_GT(most, 64u) << "more rows than one word of their bits holds";
    EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace Entities
