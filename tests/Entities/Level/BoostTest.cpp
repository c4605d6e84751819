/*
 * Plays the boost ability and manual aiming with a simulated finger that can stay down across
 * frames. HandsOnTest remembers where the finger was pressed, so that Lift releases it there, and
 * runs the game on after both, so that the effect shows by the time they return. BoostTest swaps
 * in a boost with round numbers (a reserve of 10 seconds, refilled in 30, towers reloaded at most
 * once in 2) and records what each activation announced. ManualAimTest turns points of the arena
 * into points of the screen and reads back the dummy target that the weapon is given.
 */
#include "App/Playtest/Reachable.h"
#include "Engine/Input/Input.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Attachments/RangedWeaponController.h"
#include "Entities/Level/BattleTest.h"
#include "Entities/Level/BoostAbility/BoostAbilityConfig.h"
#include "Entities/Level/BoostAbility/BoostAbilityController.h"
#include "Entities/Level/BoostAbility/BoostAbilityViews.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/ManualAim/ManualAimInputDetection.h"
#include "Entities/Level/ManualAim/ManualAimTarget.h"
#include "Entities/Level/Projectiles/AProjectile.h"
#include "Entities/Level/Towers/Definitions/RedadDefinitionsTranslator.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Towers/RedadFactory.h"
#include "Entities/Level/Towers/TowersManager.h"
#include "Entities/View/Camera/CameraService.h"

namespace Entities {
namespace {

using testing::ElementsAre;

/// A battle in which a finger can stay down.
class HandsOnTest : public BattleTest {
public:
    // Looked up anew on each call, so it still answers rightly after the tower's controller has
    // been replaced. A tower must be standing.
    static RedadController& Hero() { return *Level().GetGridController()->CurrentTowers().front(); }
    static RangedWeaponController& Weapon() { return *Cast<RangedWeaponController>(Hero().Attachment()); }

    void Press(Vector2 point) {
        // The point is stored as it is passed on, so that Lift() lets go at the same place.
        Input::Driver::Press(0, _finger = point);
        Play().RunFrames();
    }
    void Lift() {
        Input::Driver::Release(0, _finger);
        Play().RunFrames();
    }

private:
    Vector2 _finger;
};

class BoostTest : public HandsOnTest {
public:
    /// Ten seconds that come back in thirty, and halve the towers' cooldown.
    void Start(std::string_view more = "") {
        // The extra text lands in the middle of a YAML mapping, so a caller's fragment must end
        // with a comma.
        AddContent("Test/Boost", fmt::format(R"(!BoostAbilityConfig {{
            TotalDuration: 10, FullRefillDuration: 30, RedadCooldownResetCooldown: 2, {}
            ModifiableVariables: [!CooldownModifier {{Value: 0.5, Type: Multiplier}}]}})",
                                             more));
        StartBattle();
        Play().Wait(0.5);
        // The button is found while the game's own boost is still in force. After Initialize() a
        // locked boost is out of reach, and value() would throw.
        _button = App::FindButton("Boost").value();
        Boost().Initialize(*Assets::Load<BoostAbilityConfig>("Test/Boost"));
        // Listening starts after Initialize(), so Resets holds one entry for each activation that
        // the test itself causes, true where the towers were reloaded too.
        Boost().BoostAbilityActivatedSignal.AddListener(
            &Boost(), [this](const BoostAbilityActivatedContext& context) { Resets.push_back(context.ResetCooldown); });
    }
    void PressBoost() { Press(_button); }
    static BoostAbilityController& Boost() { return *Level().GetBoostAbilityController(); }

    std::vector<bool> Resets;

private:
    Vector2 _button;
};

TEST_F(BoostTest, StrengthensTheTowersWhileHeldThenRefills) {
    Start();
    const float cooldown = Weapon().Cooldown();
    PressBoost();
    Play().Wait(2);
    EXPECT_FLOAT_EQ(Weapon().Cooldown(), cooldown / 2);

    // This tower appears while the boost is already running and must still get it: its range goes
    // to the full 1 until the finger lifts.
    RedadController& late =
        *Level().GetTowersManager()->TrySpawnRedad(*Assets::Load<ARedadDefinition<>>("Towers/Sparkbow"));
    const Weak<RangedWeaponController> bow = Cast<RangedWeaponController>(late.Attachment());
    // If the bow reached 1 by itself, the next check would prove nothing.
    ASSERT_LT(bow->Config().WeaponRelativeRange(), 1);
    EXPECT_EQ(bow->CurrentRelativeRange(), 1);

    Play().Wait(2);
    Lift();
    // The finger was down for 2 + 2 seconds, so 10 - 4 = 6 are left.
    EXPECT_NEAR(Boost().RemainingDuration(), 6, 0.1);
    EXPECT_FLOAT_EQ(Weapon().Cooldown(), cooldown);
    EXPECT_EQ(bow->CurrentRelativeRange(), bow->Config().WeaponRelativeRange());
    Play().Wait(6);
    // Refilling gives back 10 / 30 of a second per second: 6 seconds bring 2, and 6 + 2 = 8.
    EXPECT_NEAR(Boost().RemainingDuration(), 8, 0.1);
    // Seven more seconds would bring 2.33, past the full reserve, so the exact 10 below shows that
    // it is capped.
    Play().Wait(7);
    EXPECT_EQ(Boost().RemainingDuration(), 10);
}

// Each phase begins with the frame of the press or the lift and counts time from the next one.
TEST_F(BoostTest, DrainsAndRefillsFromTheFrameAfterItBegins) {
    Start();
    PressBoost();
    ASSERT_TRUE(Boost().IsActive());
    EXPECT_EQ(Boost().RemainingDuration(), 10);
    Play().RunFrames();
    EXPECT_LT(Boost().RemainingDuration(), 10);
    // With the frame before, 60 frames have counted, which make one second: 10 - 1 = 9.
    Play().RunFrames(59);
    const float held = Boost().RemainingDuration();
    EXPECT_NEAR(held, 9, 1e-3);
    Lift();
    EXPECT_EQ(Boost().RemainingDuration(), held);
    Play().RunFrames();
    EXPECT_GT(Boost().RemainingDuration(), held);
}

// Each frame gives back the share of the reserve that its game time is of the whole refill, at any speed.
TEST_F(BoostTest, RefillsEachFrameByItsShareOfTheWholeRefill) {
    Start();
    PressBoost();
    Lift();
    Time::SetTimeScale(1.5f);
    for (int frame = 0; frame < 3; ++frame) {
        // Taking away far more than there is leaves 0, so after the next frame the reserve is
        // exactly what that one frame gave back. At speed 1.5 a frame of 1/60 second is 0.025 of
        // game time and returns about 0.0083.
        Boost().AddDuration(-100);
        Play().RunFrames();
        // An exact comparison of floats: the same product worked out in another order may round
        // differently and fail.
        EXPECT_EQ(Boost().RemainingDuration(), Time::DeltaTime() * 10 / 30) << Time::DeltaTime();
    }
    // The time scale is global, not the test's own, so it is put back.
    Time::SetTimeScale(1);
}

TEST_F(BoostTest, LeavesEveryStatOfEveryTowerAsItFoundIt) {
    // The game's own boost is used here, not the round one of Start(), so its real modifiers are
    // what has to be undone.
    StartBattle();
    for (const Ref<ARedadDefinition<>>& kind : RedadDefinitionsTranslator::Instance()->Definitions()) {
        RedadController* tower = Level().GetRedadFactory()->CreateRedadController(*kind->CreateInstance());
        // Size and speed are read only from attachments that have such variables; the cooldown is
        // read from them all.
        const auto stats = [&] {
            std::vector<float> values{tower->Attachment()->Cooldown()};
            if (auto* owner = Cast<IProjectileSizeVariableOwner>(tower->Attachment()))
                values.push_back(owner->ProjectileSize());
            if (auto* owner = Cast<IProjectileSpeedVariableOwner>(tower->Attachment()))
                values.push_back(owner->ProjectileSpeed());
            return values;
        };
        const std::vector<float> before = stats();
        Play().WaitFor("Boost");
        Press(App::FindButton("Boost").value());
        // The boost must change something for a tower with a weapon and nothing for one without.
        EXPECT_EQ(stats() != before, tower->Weapon() != nullptr) << kind->UniqueID();
        Lift();
        EXPECT_EQ(stats(), before) << kind->UniqueID();
        Level().GetRedadFactory()->DestroyRedadController(*tower);
    }
}

TEST_F(BoostTest, ReloadsTheTowersAtMostOnceInItsInterval) {
    Start();
    // Presses come at about 0, 1.2 and 2.4 seconds. The second is within 2 seconds of the first
    // reload and brings none. The third does, though it is just 1.2 after the second, so a press
    // without a reload does not start the interval again.
    for (int press = 0; press < 3; ++press) {
        Play().Tap("Boost");
        Play().Wait(1.2);
    }
    EXPECT_THAT(Resets, ElementsAre(true, false, true));
}

TEST_F(BoostTest, EndsWhenSpentAndRefusesAnEmptyPress) {
    Start();
    const float cooldown = Weapon().Cooldown();
    // One second of reserve is left, and the finger stays down for three.
    Boost().AddDuration(-9);
    PressBoost();
    Play().Wait(3);
    EXPECT_EQ(Boost().RemainingDuration(), 0) << "it refills only once the finger has lifted";
    EXPECT_FLOAT_EQ(Weapon().Cooldown(), cooldown);

    Lift();
    // The lift has let the refill begin, so the reserve is emptied again before the press that
    // must be refused.
    Boost().AddDuration(-100);
    PressBoost();
    EXPECT_FALSE(Boost().IsActive());
    // The one entry is from the first press; a refused press announces no activation.
    EXPECT_EQ(Resets.size(), 1u);
    Play().Wait(1);
    EXPECT_EQ(Boost().RemainingDuration(), 0) << "an empty press stops the refill too";
}

TEST_F(BoostTest, EndsWithTheBattleAndKeepsItsReserve) {
    Start();
    PressBoost();
    Play().Wait(1);
    // The battle ends with the finger still down. The second that follows must neither drain the
    // reserve nor refill it, as a refill would add 0.33 and miss the tolerance.
    Levels().LevelStates()->SetState(LevelStateType::Initial, true);
    Play().Wait(1);
    EXPECT_TRUE(Boost().GetCurrentModifiers().empty());
    EXPECT_NEAR(Boost().RemainingDuration(), 9, 0.1);
}

TEST_F(BoostTest, IsOutOfReachWhileLocked) {
    Start("UnlockRequirement: !CurrentSkillCountRequirement {ActivationVal: 5},");
    EXPECT_FALSE(App::FindButton("Boost"));
    // The button cannot be tapped, so its signal is sent by hand: the controller has to refuse by
    // itself, not rely on the button being hidden. The search includes inactive objects, as a
    // hidden button may be one.
    Level().GetComponentInChildren<BoostAbilityButton>(Inactive::Include)->OnPressedStateChanged.Dispatch(true);
    EXPECT_FALSE(Boost().IsActive());
}

class ManualAimTest : public HandsOnTest {
public:
    static constexpr float SHOT_HEIGHT = 0.6f;

    static Vector2 OnScreen(float x, float z) {
        // A screen point stands for a whole ray, so the arena point is taken at this height to say
        // which one is meant.
        return Vector2(AGame::Service<CameraService>()->GetCamera().WorldToScreenPoint({x, SHOT_HEIGHT, z}));
    }
    void Touch(float x, float z) { Press(OnScreen(x, z)); }
    static std::vector<ManualAimTarget*> Dummies() {
        return Level().GetManualAimInputDetection()->Owner().GetComponentsInChildren<ManualAimTarget>();
    }
    static bool ShowsLine() { return Hero().Owner().Find("AimLine")->GetComponent<LineRenderer>()->Enabled(); }
};

TEST_F(ManualAimTest, ShootsWhereTheFingerIsUntilOneShotAfterItLifts) {
    StartBattle();
    // The enemy stands ahead on the right and the finger points left, so a shot the weapon aims by
    // itself can be told from one that follows the finger.
    const Weak<EnemyController> enemy = &Spawn("Enemies/Boulder", {3, 0, 19});
    Touch(-3, 4);
    Play().Wait(3);
    // The touch at (-3, 4) lies 5 from the weapon; stretched to 30, six times as far, it gives
    // (-18, 24).
    EXPECT_LT(Distance(Dummies().front()->Position(), Vector3(-18, SHOT_HEIGHT, 24)), 0.1f);
    EXPECT_EQ(enemy->CurrentHealth(), enemy->MaxHealth());
    EXPECT_TRUE(ShowsLine());

    // Counted before the lift, so that the wait below ends at the first shot after it.
    const int shots = Weapon().AttackIndex();
    Lift();
    ASSERT_TRUE(Play().RunUntil([&] { return Weapon().AttackIndex() > shots; }));
    const AProjectile& shot = *Level().ProjectileRoot()->GetComponentsInChildren<AProjectile>().back();
    // The finger's direction has x = -0.6, so this shot still flies where the finger was. The
    // later ones turn to the enemy and hurt it.
    EXPECT_LT(shot.Owner().Forward().x, -0.5f);
    EXPECT_TRUE(Play().RunUntil([&] { return enemy->CurrentHealth() < enemy->MaxHealth(); }, 3));
    EXPECT_FALSE(ShowsLine());
}

TEST_F(ManualAimTest, MovesATouchBehindTheFrontForward) {
    StartBattle();
    std::optional<Vector3> point;
    Level().GetManualAimInputDetection()->SignalAimPointUpdated.AddListener(&Level(), [&](Vector3 at) { point = at; });
    // The handler is called directly, with a touch at z 0.4 that lies nearer than aiming allows.
    Level().GetManualAimInputDetection()->OnPointerDown({.Position = OnScreen(2, 0.4f)});
    ASSERT_TRUE(point);
    EXPECT_FLOAT_EQ(point->z, CurrentRun().ManualAimMinZ);
}

// However near or far the touch, the dummy stands 30 from the weapon in that direction, at the touched height; a touch
// on the weapon itself leaves the dummy on it.
TEST_F(ManualAimTest, TheDummyStandsThirtyFromTheWeaponHoweverFarTheTouch) {
    StartBattle();
    ManualAimInputDetection& input = *Level().GetManualAimInputDetection();
    const Vector3 weapon = Weapon().RotationObject().Position();
    const Vector3 ahead = Normalized(Vector3(-0.6f, 0, 0.8f));
    const struct {
        float reach;
        // An offset from the weapon, not a place in the arena.
        Vector3 dummy;
    } cases[] = {{5, ahead * 30.0f}, {50, ahead * 30.0f}, {0, Vector3()}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.reach);
        // The touch is at height 2, not the weapon's own, to show that the dummy takes the height
        // of the touch. With reach 0 there is no direction to normalize; a result of NaN would
        // fail the comparison below.
        input.SignalAimPointUpdated.Dispatch(Vector3(weapon.x, 2, weapon.z) + ahead * each.reach);
        EXPECT_LT(Distance(Dummies().front()->Position(), Vector3(weapon.x, 2, weapon.z) + each.dummy), 1e-4f);
    }
}

// A hidden view still follows the finger, so that it knows when the finger lifts, but it points at nothing.
TEST_F(ManualAimTest, AHiddenViewFollowsTheFingerButAnnouncesNoPoint) {
    StartBattle();
    ManualAimInputDetection& input = *Level().GetManualAimInputDetection();
    int announced = 0;
    input.SignalAimPointUpdated.AddListener(&Level(), [&](Vector3) { ++announced; });
    input.SetForceHide(true);
    input.OnPointerDown({.Position = OnScreen(2, 10)});
    EXPECT_TRUE(input.IsPointerDown());
    input.OnDrag({.Position = OnScreen(3, 10)});
    input.OnPointerUp({.Position = OnScreen(3, 10)});
    EXPECT_FALSE(input.IsPointerDown());
    EXPECT_EQ(announced, 0);

    input.SetForceHide(false);
    input.OnPointerDown({.Position = OnScreen(2, 10)});
    // This point is announced, so the listener does work and the 0 above means silence.
    EXPECT_EQ(announced, 1);
}

TEST_F(ManualAimTest, ARebuiltTowerLeavesNoDummyBehind) {
    StartBattle();
    Hero().GetRedadInstance().IncrementTier();
    Hero().GetRedadInstance().IncrementTier();
    Touch(2, 10);
    Play().Wait(0.3);
    // A dummy left over from an earlier build of the tower would make two here. It also guards
    // front() on the next line.
    ASSERT_EQ(Dummies().size(), 1u);
    EXPECT_EQ(Weapon().Target(), Dummies().front());
}

}  // namespace
}  // namespace Entities
