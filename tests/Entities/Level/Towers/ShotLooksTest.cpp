/*
 * Follows one shot from launch through hit and fading to its reuse, checking how many shots the
 * ShotLooks on the projectile root counts at each stage.
 */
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
    // The count is read a frame after the hit, once the shot has stopped flying.
    Play().RunFrames(1);
    EXPECT_FALSE(shot->IsFlying());
    EXPECT_EQ(Looks().Count(), 1u) << "its trail fades where it hit";
    ASSERT_TRUE(Play().RunUntil([&] { return !shot->IsInFlightOrFading(); }));
    Play().RunFrames(1);
    EXPECT_EQ(Looks().Count(), 0u);

    // Spares the wait for the 9 second cooldown. The same pointer coming back shows that a reused
    // shot is counted anew.
    weapon->ResetCooldown();
    WaitForShot();
    ASSERT_EQ(Shots()[0], shot) << "taken from the pool again";
    Play().RunFrames(2);
    EXPECT_EQ(Looks().Count(), 1u);
}

}  // namespace
}  // namespace Entities
