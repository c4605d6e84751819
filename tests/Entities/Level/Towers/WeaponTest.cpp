/*
 * Plays short stretches of simulated game time in which a ranged weapon shoots at dummies, and
 * compares what comes out with worked numbers: shot times, damage, targets, scales and sounds. The
 * usual path is to place enemies, build or arm a weapon from a snippet of settings, let time run,
 * and then read the shots in the air and the health that is left. Shot times come from the
 * weapon's animation requests, and bonuses reach its stats through modifier providers. Enemies
 * stand in the scene before a weapon is due to fire, and long cooldowns such as 9 seconds keep a
 * second shot out of the stretch being measured. The tests with several rounds clear away or let
 * run out what one round leaves behind before the next begins.
 */
#include <bit>

#include "Engine/Math/Math.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Attachments/RangeVisualizer.h"
#include "Entities/Level/GameplayGlobalData.h"
#include "Entities/Level/HitModifiers/AHitModifier.h"
#include "Entities/Level/Projectiles/ProjectileSpawners.h"
#include "Entities/Level/Projectiles/Projectiles.h"
#include "Entities/Level/TargetResolvers/ITargetResolver.h"
#include "Entities/Level/TargetResolvers/TargetResolvers.h"
#include "Entities/Level/Towers/TowerTest.h"
#include "Entities/Utils/SoundEffectTrigger.h"
#include "Entities/View/Camera/CameraService.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Modifiers/ModifierManager.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"

namespace Entities {

/// Sends one projectile of half the strength straight on, as often as its stat allows.
class EchoHitModifier final : public AHitModifier, public IMaxSplitActivationsVariableOwner {
    REFLECTED(EchoHitModifier);

public:
    IntModifiableVariable& MaxSplitActivations() override { return _echoes; }
    // Lists the stat for whoever collects a modifier's variables. A provided split modifier does
    // reach it: tests below raise it by 1 and then see an echo fly.
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override { return {&_echoes}; }

    bool IsConflictingWith(const AHitModifier& other) const override { return IsOfKind<EchoHitModifier>(other); }
    Ref<AHitModifier> GetCopy() const override {
        const auto copy = New<EchoHitModifier>();
        // Without this the copy would start from a new variable's values and lose the bonuses that
        // the original has at this moment. The two variables stay separate objects.
        copy->_echoes.CopyValues(_echoes);
        return copy;
    }

    void ModifyHit(IDamageable& target, const AttackInfo& attack) override {
        // Both pointers are followed unchecked, so this modifier may only sit on attacks whose
        // source is a projectile.
        AProjectile& shot = *attack.Source->AsProjectile();
        // The count goes up before the request below is made, because the follow-up takes over the
        // shot's count. With a stat of 1, the first hit sees 0 and asks for an echo; the echo
        // starts at 1, so its own hit stops here. Raised after the request, the count would let
        // each echo ask for another. A stat of 0 never asks.
        if (shot.SplitCount++ >= _echoes) return;
        // The target just hit is passed through for half a second of game time, so the echo, which
        // starts at the point of impact, does not strike it again at once. The last argument is
        // the share of the weapon's damage.
        shot.RequestNewProjectile(&target, Time::GameTime() + 0.5, shot.Owner().Rotation(), 0.5f);
    }

private:
    IntModifiableVariable _echoes;
};

// Makes the modifier known by its name, so that the settings below can create it as
// "!EchoHitModifier {}".
REFLECT(EchoHitModifier, AHitModifier) {}

namespace {

using testing::DoubleNear;
using testing::Each;
using testing::ElementsAre;
using testing::FloatNear;
using testing::HasSubstr;
using testing::Pointwise;
using testing::StrEq;

// Adds a way to time shots to what the tower tests already offer for building weapons, placing
// dummies and running the level.
class WeaponTest : public TowerTest {
public:
    /// The game times of the weapon's shots, from now.
    std::vector<double> ShotTimes(RangedWeaponController& weapon, double seconds) {
        std::vector<double> times;
        const double start = Time::GameTime();
        // The listener writes into locals of this call, so it must be off the weapon again before
        // the call returns. It is kept in a variable so that the very same listener can be
        // removed.
        const Action<std::string> note(Self(), [&](const std::string& key) {
            // A weapon requests "Shoot" once per shot and not once per projectile: a fan counts
            // once, and a shot without projectiles counts too.
            if (key == "Shoot") times.push_back(Time::GameTime() - start);
        });
        weapon.AnimationRequested.AddListener(note);
        Wait(seconds);
        weapon.AnimationRequested.RemoveListener(note);
        return times;
    }
};

TEST_F(WeaponTest, BurstsFollowBothCooldownsAndStopWhenDisabled) {
    const auto enemy = Dummy({0, 0, 6});
    const auto weapon =
        Arm("Damage: 10, Cooldown: 2, BurstProjectileGain: 3, ProjectileSpeed: 30", "BurstShotCooldown: 0.2");
    // The cooldown runs from the loading of a burst, not from its last shot, so the second burst
    // starts about 2 seconds after the first one started (4.05) and not after it ended (4.4). The
    // extra 0.05 is made of whole frames that each round loses.
    EXPECT_THAT(ShotTimes(*weapon, 5), Pointwise(DoubleNear(0.1), {2.0, 2.2, 2.4, 4.05, 4.25, 4.45}));
    // Six shots of 10 have landed: 1000 - 60. The last leaves at about 4.45 and needs 0.2 seconds
    // for 6 units at speed 30, so it arrives within the 5 seconds.
    EXPECT_EQ(enemy->CurrentHealth(), 940);

    weapon->DisableBehaviour();
    // Three seconds are longer than the cooldown of 2, so a weapon that still counted would have
    // fired here.
    EXPECT_THAT(ShotTimes(*weapon, 3), ElementsAre());
    EXPECT_THAT(Shots(), ElementsAre());

    weapon->EnableBehaviour();
    // Enabling twice must not start a second round of firing; the times below would then hold more
    // than three shots.
    weapon->EnableBehaviour();
    // A burst attack speed of 2 halves the gap between the shots of a burst, from 0.2 to 0.1
    // seconds. The cooldown between bursts stays at 2.
    weapon->BurstAttackSpeed().SetBaseValue(2);
    EXPECT_THAT(ShotTimes(*weapon, 3), Pointwise(DoubleNear(0.06), {2.02, 2.13, 2.24}));
}

// The shots left of a burst that a disable cut short are fired as soon as the weapon holds a target again; the next
// burst waits for the cooldown that starts with the enable.
TEST_F(WeaponTest, ABurstCutShortByADisableIsFinishedFirstWhenEnabledAgain) {
    Dummy({0, 0, 6}, 1000000);
    const auto weapon =
        Arm("Damage: 1, Cooldown: 2, BurstProjectileGain: 3, ProjectileSpeed: 30", "BurstShotCooldown: 0.2");
    // The window closes between the first shot, just after 2.0, and the second, due around 2.2, so
    // two shots of the burst are still owed when the weapon is disabled.
    EXPECT_THAT(ShotTimes(*weapon, 2.1), Pointwise(DoubleNear(0.1), {2.0}));
    weapon->DisableBehaviour();
    Wait(1);
    weapon->EnableBehaviour();
    // The shots at 0.0 and 0.2 are the two that were owed. The new burst of three starts at 2.0,
    // counted from the enable and not from the last of the owed shots.
    EXPECT_THAT(ShotTimes(*weapon, 2.5), Pointwise(DoubleNear(0.06), {0.0, 0.2, 2.0, 2.2, 2.4}));
}

// The cooldowns count whole frames: the step that finds the cooldown run out is followed by a frame that loads the
// burst and one that fires its first shot, and each gap of a burst begins in the frame of the last shot. A burst that
// the next cooldown overtakes loses its last shots. At 60 frames a second and at 37.
TEST_F(WeaponTest, BurstsCountTheirCooldownsInWholeFramesAtAnyFrameRate) {
    struct Case {
        double Cooldown;
        int Burst;
        double Gap;
    };
    const Case cases[] = {{2, 3, 0.2}, {0.9, 1, 0}, {1.3, 4, 0.15}, {0.7, 3, 0.3}};
    constexpr double SECONDS = 5;
    const auto enemy = Dummy({0, 0, 6}, 1000000);
    for (const double rate : {60.0, 37.0}) {
        // Counts frames up to one short of five seconds: 299 at 60 frames a second, 184 at 37.
        const int64_t last = Math::TruncateToInt64(SECONDS * rate) - 1;
        const auto frames = [rate](double seconds) {
            // A wait ends in the first frame that reaches it, so parts of a frame round up: 0.15
            // seconds at 37 a second are 5.55 frames and count as 6. The small deduction keeps a
            // product that comes out a hair above a whole number from costing one more frame. Even
            // a wait of nothing takes one frame.
            return std::max<int64_t>(1, Math::CeilToInt64(seconds * rate - 1e-6));
        };
        for (const auto& [cooldown, burst, gap] : cases) {
            std::vector<double> expected;
            // For a cooldown of 2 at 60 frames a second, the wait is 120 frames and the burst
            // loads in frame 121. Its shots, 12 frames apart, come in frames 122, 134 and 146, and
            // the next load is in frame 242.
            for (int64_t load = frames(cooldown) + 1; load <= last; load += frames(cooldown) + 1) {
                const int64_t next = load + frames(cooldown) + 1;
                for (int shot = 0; shot < burst; ++shot) {
                    const int64_t frame = load + 1 + shot * frames(gap);
                    // A shot that falls on or after the next load belongs to a burst that is
                    // already replaced, so it is not expected. Shots past the last frame played
                    // are left out as well.
                    if (frame < next && frame <= last) expected.push_back(static_cast<double>(frame) / rate);
                }
            }
            const auto weapon = Arm(
                fmt::format("Damage: 1, Cooldown: {}, BurstProjectileGain: {}, ProjectileSpeed: 30", cooldown, burst),
                fmt::format("BurstShotCooldown: {}", gap));
            std::vector<double> times;
            const double start = Time::GameTime();
            const Action<std::string> note(Self(), [&](const std::string& key) {
                if (key == "Shoot") times.push_back(Time::GameTime() - start);
            });
            weapon->AnimationRequested.AddListener(note);
            // Frames of a given length are played instead of a span of seconds, because the
            // expected times are frame numbers divided by the rate. That is also why the recording
            // is set up here and not taken from ShotTimes.
            Play().RunFrames(last, 1 / rate);
            weapon->AnimationRequested.RemoveListener(note);
            EXPECT_THAT(times, Pointwise(DoubleNear(1e-4), expected))
                << rate << " Hz, cooldown " << cooldown << ", burst " << burst << ", gap " << gap;

            weapon->DisableBehaviour();
            TakeDownSecond();
            Play().RunFrames();
        }
    }
    // One enemy serves all eight rounds. Had it died on the way, the later weapons would have had
    // nothing to fire at.
    EXPECT_TRUE(enemy->IsAlive());
}

TEST_F(WeaponTest, ACooldownOfNothingStillFires) {
    Dummy({0, 0, 6});
    // The exact rate is left open; more than five shots in half a second shows that a zero
    // cooldown neither blocks the weapon nor lets it fire only once.
    EXPECT_GT(ShotTimes(*Arm("Damage: 1, Cooldown: 0"), 0.5).size(), 5u);
}

TEST_F(WeaponTest, AFanOpensAwayFromTheTargetsSideFirst) {
    Dummy({2, 0, 12});
    // With five projectiles, neighbours stand 20 degrees apart, the last angle in the list.
    Arm("Cooldown: 9, ConcurrentProjectileGain: 5",
        "FirstShotCooldownOverride: 0, ConcurrentProjectileArcAngles: [10, 20]");
    WaitForShot();
    std::vector<float> angles;
    std::vector<int> indices;
    for (const AProjectile* shot : Shots()) {
        // Measures each shot's turn relative to the first one, which flies down the middle, so the
        // result does not depend on where the weapon aims.
        angles.push_back(ToEuler(Inverse(Shots()[0]->Owner().Rotation()) * shot->Owner().Rotation()).y);
        // Folds the angle into half a turn either way, so that 340 degrees reads as -20.
        angles.back() = Math::DeltaAngle(0, angles.back());
        indices.push_back(shot->GetAttackInfo().AttackIndex());
    }
    // The target is at positive x and a positive turn leads towards positive x, so the first side
    // shot, at -20, goes the other way. The sides then alternate, one step further out each time.
    EXPECT_THAT(angles, Pointwise(FloatNear(0.01f), {0.f, -20.f, 20.f, -40.f, 40.f}));
    EXPECT_THAT(indices, ElementsAre(0, 1, 2, 3, 4));

    // Six seconds end before the cooldown of 9, so no second fan can be in the air.
    Wait(6);
    EXPECT_THAT(Shots(), ElementsAre()) << "the world's bounds end those that miss";
}

// Centre offsets move a fan's projectiles apart along the world's x, the first towards the target's side; with no arc
// they fly on side by side.
TEST_F(WeaponTest, AFanIsSetOffSidewaysTheFirstTowardsTheTargetsSide) {
    const auto enemy = Dummy({-2, 0, 12});
    const auto weapon = Arm("Cooldown: 9, ConcurrentProjectileGain: 2",
                            "FirstShotCooldownOverride: 0, ConcurrentProjectileArcAngles: [0], "
                            "ConcurrentProjectileCenterOffset: [0.5]");
    for (const float side : {-1.f, 1.f}) {
        enemy->Owner().SetPosition({2 * side, 0, 12});
        // Makes the weapon fire again at once in spite of its cooldown of 9, now at the enemy's
        // new side.
        weapon->ResetCooldown();
        WaitForShot();
        std::vector<AProjectile*> shots = Shots();
        ASSERT_EQ(shots.size(), 2u) << side;
        // Puts the shots in the order in which the weapon numbered them, since the comparison
        // below needs to know which was first.
        std::ranges::sort(shots, {}, [](const AProjectile* shot) { return shot->GetAttackInfo().AttackIndex(); });
        // An offset of 0.5 puts one projectile on each side of the centre, so they are 1 apart.
        // The sign of the difference tells on which side the first one is.
        EXPECT_NEAR(shots[0]->Position().x - shots[1]->Position().x, side, 1e-4f) << side;
        EXPECT_NEAR(Angle(shots[0]->Owner().Rotation(), shots[1]->Owner().Rotation()), 0, 0.01f) << side;
        // Both shots must be gone before the next side is tried, or the count of two above would
        // include old ones.
        ASSERT_TRUE(Play().RunUntil([] { return Shots().empty(); }));
    }
}

// Modifiers may take every projectile of a shot away: the weapon still fires, with nothing in the air.
TEST_F(WeaponTest, AShotOfNoProjectilesStillFires) {
    Dummy({0, 0, 12});
    // A weapon has one projectile per shot unless told otherwise, so -1 brings it to zero.
    Provide("!ConcurrentProjectilesModifier {Value: -1}");
    const auto weapon = Arm("Cooldown: 9", "FirstShotCooldownOverride: 0");
    EXPECT_EQ(ShotTimes(*weapon, 1).size(), 1u);
    EXPECT_THAT(Shots(), ElementsAre());
    // The attack index counts attacks made, one per projectile, and not shots. With no projectile
    // it does not move.
    EXPECT_EQ(weapon->AttackIndex(), 0);
}

// A nearer enemy comes while the weapon holds a farther one. Kept to the end, the old target takes every shot; searched
// for before each shot, the new one takes the next; searched for after each shot, the old one takes the next, as the
// search for it came before the newcomer did.
TEST_F(WeaponTest, RetargetingSearchesBeforeOrAfterEachShotOrOnlyWhenTheTargetIsLost) {
    struct Case {
        const char* Retargeting;
        std::vector<bool> Near;  ///< Whether each shot after the newcomer's arrival is at it.
    };
    // Each list holds the two shots after the newcomer's arrival, and its length also sets how
    // many shots the round waits for.
    const Case cases[] = {{"OnTargetLost", {false, false}},
                          {"AlwaysBeforeShot", {true, true}},
                          {"AlwaysAfterShot", {false, true}},
                          {"Always", {true, true}}};
    for (const auto& [retargeting, expected] : cases) {
        const auto far = Dummy({0, 0, 11}, 1000000);
        const auto weapon =
            Arm("Damage: 1, Cooldown: 0.5", fmt::format("FirstShotCooldownOverride: 0, Retargeting: {}", retargeting));
        std::vector<const IUnit*> targets;
        const Action<std::string> note(Self(), [&](const std::string& key) {
            // Notes the target held at the moment of the shot, which is before any search that
            // follows the shot.
            if (key == "Shoot") targets.push_back(weapon->Target());
        });
        weapon->AnimationRequested.AddListener(note);
        ASSERT_TRUE(Play().RunUntil([&] { return !targets.empty(); })) << retargeting;
        Wait(0.1);  // Long enough for a search after the shot, well short of the next shot.
        const auto near = Dummy({0, 0, 5}, 1000000);
        // Drops the opening shot, which had only the far enemy to go for, so that counting starts
        // with the newcomer in the scene.
        targets.clear();
        ASSERT_TRUE(Play().RunUntil([&] { return targets.size() == expected.size(); })) << retargeting;
        weapon->AnimationRequested.RemoveListener(note);
        std::vector<bool> atNear;
        for (const IUnit* target : targets) atNear.push_back(target == near.Get());
        EXPECT_EQ(atNear, expected) << retargeting;

        weapon->DisableBehaviour();
        TakeDownSecond();
        // Both dummies leave before the next round, which has to open with a far enemy and no
        // nearer one.
        far->Owner().Destroy();
        near->Owner().Destroy();
        Play().RunFrames();
    }
}

// The projectile stats that modifiers reach leave with their provider's modifiers, as the damage does.
TEST_F(WeaponTest, AProviderThatDropsItsModifiersTakesThemOffEveryProjectileStat) {
    const auto weapon = Arm("Cooldown: 9, ProjectileSize: 1", "FirstShotCooldownOverride: 9");
    // Each stat comes with a function that reads it anew, because the same stat is compared
    // before, during and after the modifier.
    const std::pair<std::string, std::function<float()>> stats[] = {
        {"!ProjectileSpeedModifier {Value: 5}", [&] { return weapon->ProjectileSpeed().CurrentValue(); }},
        {"!ProjectileSizeModifier {Value: 0.5}", [&] { return weapon->ProjectileSize().CurrentValue(); }},
        {"!ConcurrentProjectilesModifier {Value: 2}",
         [&] { return static_cast<float>(weapon->ConcurrentProjectiles().CurrentValue()); }},
        {"!BurstProjectilesModifier {Value: 2}",
         [&] { return static_cast<float>(weapon->BurstProjectiles().CurrentValue()); }},
        {"!BurstAttackSpeedModifier {Value: 0.5}", [&] { return weapon->BurstAttackSpeed().CurrentValue(); }},
    };
    for (const auto& [modifier, current] : stats) {
        const float before = current();
        const Ref<IModifierProvider> provider = Provide(modifier);
        EXPECT_NE(current(), before) << modifier;
        Cast<SimpleModifierProvider>(provider)->Modifiers.clear();
        // The provider stays registered with an emptied list, so the signal is the only thing that
        // tells the weapon to drop the bonus. Removing the provider is a different path, and it
        // comes only after the check.
        provider->ModifiersUpdatedSignal.Dispatch(*provider);
        EXPECT_EQ(current(), before) << modifier;
        AGame::Service<ModifierManager>()->RemoveProvider(provider);
    }
}

// A tower takes a scale at once, or eases out to it; a new scale cuts off the one under way.
TEST_F(WeaponTest, ATowerTakesAScaleAtOnceOrEasesOutToIt) {
    RedadController& tower = *Scene().GetTowersManager()->TrySpawnRedad(*Define(""));
    SceneObject& body = tower.Owner();
    // A duration of zero sets the scale in the call itself, with no frame in between. The negative
    // duration further down does the same.
    tower.ChangeScale(2, 0);
    EXPECT_EQ(body.LocalScale(), Vector3(2));

    tower.ChangeScale(4, 1);
    Wait(0.5);
    // Out-quadratic: three quarters of the way at half the time.
    EXPECT_NEAR(body.LocalScale().x, 3.5f, 0.1f);
    tower.ChangeScale(1, -1);
    // Outlasts the half second that the eased change had left. Were it still running, it would
    // carry the scale on towards 4.
    Wait(1);
    EXPECT_EQ(body.LocalScale(), Vector3(1)) << "the eased change was cut off";
    EXPECT_EQ(tower.GetRedadInstance().GetVisualID(), tower.Definition().UniqueID() + "_1");
}

TEST_F(WeaponTest, RangeIsARingOrABand) {
    Level().CurrentRunInstance()->ArenaSize = 20;
    // The ranges are shares of the arena's size: with 20, the weapon reaches from 0.2 x 20 = 4 to
    // 0.5 x 20 = 10.
    const std::string range = "WeaponRelativeRange: 0.5, WeaponRelativeMinimalRange: 0.2, WeaponRangeAreaType: ";
    const auto ring = Build(*Define("", range + "Radius"));
    const auto band = Build(*Define("", range + "Rectangle"));
    // Depths of 3, 8, 8 and 14 are tried against a reach of 4 to 10. The third dummy has a depth
    // within reach but stands 11 to the side, which puts it outside a ring and inside a band.
    const auto near = Dummy({0, 0, 3}), middle = Dummy({0, 0, 8}), aside = Dummy({11, 0, 8}), far = Dummy({0, 0, 14});
    const auto reached = [&](RangedWeaponController& weapon) {
        return std::vector{weapon.IsTargetInRange(*near), weapon.IsTargetInRange(*middle),
                           weapon.IsTargetInRange(*aside), weapon.IsTargetInRange(*far)};
    };
    EXPECT_THAT(reached(*ring), ElementsAre(false, true, false, false));
    EXPECT_THAT(reached(*band), ElementsAre(false, true, true, false));

    band->ParentRedad()->OnBoostAbilityActivated({});
    // The boost stretches the outer limit past 14, so the far enemy comes within reach. The inner
    // limit still leaves out the near one.
    EXPECT_THAT(reached(*band), ElementsAre(false, true, true, true));
    band->ParentRedad()->OnBoostAbilityDeactivated();
    // Both current values are moved away from the settings first, so that the reset has something
    // to undo.
    band->SetCurrentRelativeMinimalRange(0.5f);
    band->SetCurrentRangeMode(WeaponRangeAreaType::Radius);
    band->ResetRange();
    EXPECT_EQ(band->CurrentRelativeMinimalRange(), 0.2f);
    EXPECT_EQ(band->CurrentRangeMode(), WeaponRangeAreaType::Rectangle);
    // Taken off its layer, the middle enemy is no target any more, although it stands where it was
    // in reach before.
    middle->Owner().SetLayer(Layers::DEFAULT);
    EXPECT_THAT(reached(*band), ElementsAre(false, false, true, false));

    // 7 is no value of the enumeration. The distances are then not looked at, so the near and far
    // enemies pass, and each question may leave an error in the log.
    band->Config().SetWeaponRangeAreaType(WeaponRangeAreaType{7});
    EXPECT_THAT(reached(*band), ElementsAre(true, false, true, true)) << "only the layer still counts";
    EXPECT_THAT(TakeErrors(), Each(StrEq("Unknown weapon range area type.")));
}

// A weapon with nobody to shoot at looks again every tenth of a second of game time, so a stopped game finds nobody.
TEST_F(WeaponTest, AStoppedGameLooksForATargetOnceAndAgainOnlyWhenTimeRuns) {
    Time::SetTimeScale(0);
    const auto weapon = Arm("Damage: 10, Cooldown: 0.5");
    // Lets the weapon make its first search while there is nobody to find, which starts the wait
    // for the next one.
    Play().RunFrames(5);
    const auto enemy = Dummy({0, 0, 8});
    Play().RunFrames(30);
    EXPECT_EQ(weapon->Target(), nullptr) << "looked again with no time gone";

    Time::SetTimeScale(1);
    // A little more than the tenth of a second between two searches, so exactly one more search is
    // due.
    Wait(0.15);
    EXPECT_EQ(weapon->Target(), enemy.Get());
}

TEST_F(WeaponTest, TheRangeIsDrawnAsADiscOrABandAtAWorldScaleOfOne) {
    const auto weapon = Build(*Define(""));
    // Inactive objects are searched too, because the range display is switched off while the tower
    // is not selected.
    RangeVisualizer& range = *weapon->Owner().GetComponentInChildren<RangeVisualizer>(Inactive::Include);
    const auto part = [&](const std::string& name) { return range.Owner().Find(name); };
    range.SetRange(2, 6);
    EXPECT_EQ(range.Range(), Vector2(2, 6));
    // A range from 2 to 6 gives a disc of diameter 2 x 6 = 12. The band is centred at (2 + 6) / 2
    // = 4, its edges lie 2 before and 2 behind that centre, and its fill is 6 - 2 = 4 long.
    EXPECT_EQ(part("Shown/Disc")->LocalScale(), Vector3(12));
    EXPECT_EQ(part("Shown/Band")->LocalPosition().z, 4);
    EXPECT_EQ(part("Shown/Band/Near")->LocalPosition().z, -2);
    EXPECT_EQ(part("Shown/Band/Far")->LocalPosition().z, 2);
    EXPECT_EQ(part("Shown/Band/Fill")->LocalScale(), Vector3(1, 1, 4));

    range.SetRangeType(WeaponRangeAreaType::Rectangle);
    EXPECT_EQ(range.RangeType(), WeaponRangeAreaType::Rectangle);
    EXPECT_EQ(range.Owner().GetComponent<AMultiStateBehaviour>()->CurrentState(), "Rectangle");
    EXPECT_EQ(part("Shown/Disc")->LocalScale(), Vector3(12)) << "the range is kept";

    range.Owner().Parent()->SetLocalScale(Vector3(2));
    // Placing the display twice shows that the correction for the doubled parent does not pile up:
    // a second halving would leave a world scale of 0.5.
    for (int time = 0; time < 2; ++time) {
        range.SetRoot({1, 0, 5});
        EXPECT_LT(Distance(range.Owner().WorldScale(), Vector3(1)), 1e-5f);
        EXPECT_LT(Distance(range.Owner().Position(), Vector3(1, 0, 5)), 1e-5f);
    }
}

TEST_F(WeaponTest, AnInstantHitNeedsNoProjectile) {
    const auto enemy = Dummy({0, 0, 15}, 25);
    const auto weapon = Arm("Damage: 10, Cooldown: 0.2", "InstantHit: true");
    // Three hits of 10 use up the 25 health. The 2 seconds have room for more shots at a cooldown
    // of 0.2, but there is no target left.
    EXPECT_EQ(ShotTimes(*weapon, 2).size(), 3u);
    EXPECT_EQ(weapon->AttackIndex(), 3);
    // The handle turns false once the dead enemy's object is gone, so both outcomes, gone or still
    // there but dead, are accepted.
    EXPECT_FALSE(enemy && enemy->IsAlive());
}

TEST_F(WeaponTest, DamageModifiersRaiseTheBaseDamageAndLeaveTheWeaponsOwnDamage) {
    const auto weapon = Build(*Define("Damage: 12"));
    AttackInfo attack = weapon->GetAttackInfo();
    EXPECT_EQ(attack.BaseDamage, 12);
    EXPECT_EQ(attack.AttackIndex(), 0);
    EXPECT_EQ(weapon->GetAttackInfo(0.5f).BaseDamage, 6);

    Provide("!DamageModifier {Value: 50}");
    // The weapon has two variables that go by the name of damage. Through this interface the name
    // means the weapon's own one, while through the damage owner's interface, checked below, it
    // means the base damage that modifiers raise.
    IWeaponController& asWeapon = *weapon;
    EXPECT_GT(weapon->BaseDamage().CurrentValue(), 12);
    EXPECT_EQ(weapon->GetAttackInfo().BaseDamage, weapon->BaseDamage().CurrentValue());
    EXPECT_EQ(asWeapon.Damage().CurrentValue(), 12) << "no modifier reaches the weapon interface's damage";
    EXPECT_EQ(&static_cast<IDamageVariableOwner&>(*weapon).Damage(), &weapon->BaseDamage());
    EXPECT_EQ(asWeapon.CriticalChance().BaseValue(), AWeaponController<>::BASE_CRITICAL_CHANCE);
    EXPECT_EQ(asWeapon.CriticalMultiplier().BaseValue(), AWeaponController<>::BASE_CRITICAL_MULTIPLIER);
    // The qualified call runs the base class's version, whose list holds just these five. The
    // order counts in this comparison too.
    EXPECT_THAT(weapon->AWeaponController<>::GetAllModifiableVariables(),
                ElementsAre(&weapon->Cooldown(), &weapon->BaseDamage(), &asWeapon.Damage(), &weapon->CriticalChance(),
                            &weapon->CriticalMultiplier()));
}

TEST_F(WeaponTest, ShotsOutliveATierUpWithTheirBonusesAndTheirCredit) {
    const auto first = Dummy({-1.6f, 0, 8}), second = Dummy({-1.6f, 0, 10});
    Provide("!DamageModifier {Value: 10}");
    Provide("!ProjectileSplitActivationsModifier {Value: 1}");
    const auto definition =
        Define("Damage: 10, Cooldown: 9",
               "FirstShotCooldownOverride: 0, BaseHitModifiers: [!EchoHitModifier {}], "
               "ProjectileSpawner: !HorizontalLineProjectileSpawner {YZOffset: [0.5, 2], XLimits: [-4, 4]}");
    // Adds up what is credited to the tower: 20 from the shot, 10 from the modifier on top of 10,
    // and 10 from its echo at half strength.
    float credited = 0;
    Level().RedadDamageDealtSignal.AddListener(Self(), [&](ARedadDefinition<>&, float damage) { credited += damage; });

    const auto old = Build(*definition);
    old->EnableBehaviour();
    WaitForShot();
    // The tier goes up while the shot is in the air. This replaces the weapon, so the shot has to
    // land, echo and be credited without the weapon that fired it.
    old->ParentRedad()->GetRedadInstance().IncrementTier();
    Wait(2);
    EXPECT_FALSE(old);
    EXPECT_EQ(first->CurrentHealth(), 980);
    EXPECT_EQ(second->CurrentHealth(), 990);
    EXPECT_EQ(credited, 30);
    EXPECT_THAT(Shots(), ElementsAre());

    // The new weapon has the skills' bonuses too, and so has its hit modifier: 10 x 1.6 + 10.
    Wall().CurrentTowers()[1]->EnableBehaviour();
    Wait(2);
    EXPECT_EQ(first->CurrentHealth(), 980 - 26);
    // The echo of the new weapon's shot carries half of 26.
    EXPECT_EQ(second->CurrentHealth(), 990 - 13);
}

TEST_F(WeaponTest, AShotKeepsTheHitModifiersOfItsMoment) {
    Dummy({-1.6f, 0, 8});
    const auto behind = Dummy({-1.6f, 0, 10});
    const auto weapon =
        Arm("Damage: 10, Cooldown: 9",
            "FirstShotCooldownOverride: 0, BaseHitModifiers: [!EchoHitModifier {}], "
            "ProjectileSpawner: !HorizontalLineProjectileSpawner {YZOffset: [0.5, 2], XLimits: [-4, 4]}");
    WaitForShot();
    // Comes after the launch, so the flying shot still has its copy of the modifier with no echoes
    // allowed. The dummy behind therefore loses nothing from it.
    Provide("!ProjectileSplitActivationsModifier {Value: 1}");
    Wait(2);
    EXPECT_EQ(behind->CurrentHealth(), 1000);
    weapon->ResetCooldown();
    Wait(2);
    // The second shot is fired with the bonus in place, and its echo brings half of 10 to the
    // dummy behind: 1000 - 5.
    EXPECT_EQ(behind->CurrentHealth(), 995);
}

TEST_F(WeaponTest, TemporaryModifiersEndOnEveryStat) {
    const auto weapon = Build(*Define(""));
    for (const std::string kind : {"ProjectileSize", "ConcurrentProjectiles", "BurstProjectiles", "BurstAttackSpeed"}) {
        const auto sum = [&] {
            return weapon->ProjectileSize() + weapon->BurstAttackSpeed() +
                   static_cast<float>(weapon->ConcurrentProjectiles() + weapon->BurstProjectiles());
        };
        const auto provider = Provide("!" + kind + "Modifier {Value: 2}");
        // All four stats start at 1, so the sum is 4, and a modifier of 2 on any one of them makes
        // it 6. Reading the sum also shows that the other three stay as they were.
        EXPECT_EQ(sum(), 6) << kind;
        AGame::Service<ModifierManager>()->RemoveProvider(provider);
        EXPECT_EQ(sum(), 4) << kind;
    }
}

TEST_F(WeaponTest, AShotEndsOnceAndIsUsedAgain) {
    const auto enemy = Dummy({0, 0, 15});
    const auto weapon = Arm("Damage: 10, Cooldown: 9", "FirstShotCooldownOverride: 0");
    WaitForShot();
    AProjectile* shot = Shots()[0];
    int ends = 0;
    shot->OnProjectileDestroyedSignal.AddListener(Self(), [&] { ++ends; });
    shot->DestroyProjectile(true);
    shot->DestroyProjectile(true);
    // Ending the shot this way, even twice in a row, has not told the listener anything at this
    // point.
    EXPECT_EQ(ends, 0);
    Wait(1);

    weapon->ResetCooldown();
    WaitForShot();
    // The same object flies again, so whatever one flight leaves on a projectile has to be reset
    // for the next.
    EXPECT_EQ(Shots()[0], shot);
    // The shot now passes through the enemy, which keeps its full 1000, and has to end elsewhere.
    // Over both flights the listener hears of a single end.
    shot->SetTargetCollisionsDisabled(true);
    Wait(5);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(enemy->CurrentHealth(), 1000);
}

// The chosen axes of the scaled object (its own, or another) take the size; the chosen axes of its own take the size
// as a length in the world. On its own object a length wins over a scale.
TEST_F(WeaponTest, ALineShotIsShapedByItsSize) {
    // Each case holds the extra setting, the scale expected on the shot itself, the scale expected
    // on its child, and the resulting dimensions. With size 3 and base dimensions 1, 2, 4, the
    // lengths ask for 3 / 2 = 1.5 in y and 3 / 4 = 0.75 in z on the shot itself. The dimensions
    // are the base times the scale of the object named for scaling: 2 x 1.5 = 3 in y for the shot
    // itself, 2 x 3 = 6 for the child.
    const std::tuple<std::string, Vector3, Vector3, Vector3> cases[] = {
        {"", {3, 1.5f, 0.75f}, {1, 1, 1}, {3, 3, 3}},
        {", CustomModifyTransform: \"#Part\"", {1, 1.5f, 0.75f}, {3, 3, 1}, {3, 6, 4}},
    };
    for (const auto& [custom, own, part, dimensions] : cases) {
        // The length of the extra setting makes the two keys differ, so that the second case does
        // not load the first one's shot.
        const std::string key = "Test/Line" + std::to_string(custom.size());
        Assets::AddText(key,
                        "components: [!Rigidbody {IsKinematic: true}, !LineProjectile {Body: \"#\", "
                        "ModifyScaleX: true, ModifyScaleY: true, ModifySizeY: true, ModifySizeZ: true, "
                        "ProjectileBaseDimensions: [1, 2, 4]" +
                            custom + "}]\nchildren: [{name: Part}]");
        SceneObject& shot = Instantiate(*Assets::Load<SceneObject>(key));
        auto& line = *shot.GetComponent<LineProjectile>();
        line.SetProjectileScale(3);
        EXPECT_EQ(line.ProjectileScale(), 3) << custom;
        EXPECT_EQ(shot.LocalScale(), own) << custom;
        EXPECT_EQ(shot.Children()[0]->LocalScale(), part) << custom;
        EXPECT_EQ(line.CurrentProjectileDimensions(), dimensions) << custom;
        shot.Destroy();
    }
}

// The environment ends a shot before anything else is asked, even on a layer that the shot may hit. A shot that hits
// only once passes through a unit it has hit; another hits the unit each time that it comes in again.
TEST_F(WeaponTest, AShotEndsAtTheEnvironmentFirstAndMeetsAUnitAgainUnlessItHitsOnce) {
    Assets::AddText("Test/LooseShot", "{use: Towers/Kit/_Shot, components: [!LineProjectile {OnlyHitOnce: false}]}");
    // Turns the mask into the number of its lowest layer, since a layer is set by number and not
    // by mask. This needs a mask with at least one bit set.
    const int environment = std::countr_zero(GameplayGlobalData::EnvironmentLayerMask().Bits);
    for (const auto& [projectile, hits] : {std::pair("Towers/Looks/Lantern/Shot", 1), std::pair("Test/LooseShot", 3)}) {
        const auto enemy = Dummy({0, 0, 15});
        // Hits must not use the shot up, or the contacts after the first would prove nothing. A
        // speed of 1 keeps it far from the enemy at 15 while contacts are made by hand.
        const auto weapon =
            Build(*Define("Damage: 10, Cooldown: 9, ProjectileSpeed: 1, PierceCount: -1",
                          "FirstShotCooldownOverride: 0, BaseHitModifiers: [!PierceHitModifier {}]", "", projectile));
        weapon->EnableBehaviour();
        AProjectile* flying = nullptr;
        ASSERT_TRUE(Play().RunUntil([&] {
            // Shots that are not in flight are passed over, such as one that an earlier round has
            // ended.
            for (AProjectile* shot : Shots()) flying = shot->IsFlying() ? shot : flying;
            return flying;
        }));
        Play().RunFrames();
        AProjectile& shot = *flying;
        Collider* target = nullptr;
        for (Collider* part : enemy->Owner().GetComponentsInChildren<Collider>()) {
            // Takes the first part of the enemy whose layer the shot may hit. A contact with any
            // other part would not show how hits are counted.
            if (!target && shot.CollisionMask.Contains(part->Owner().Layer())) target = part;
        }
        ASSERT_TRUE(target) << projectile;
        Collider& body = *target;
        for (int contact = 0; contact < 3; ++contact) shot.OnTriggerEnter(body);
        // One hit of 10 for the shot that hits once, three for the other. Only the repeated
        // contacts tell the two apart.
        EXPECT_EQ(Lost(enemy), 10 * hits) << projectile;
        EXPECT_TRUE(shot.IsFlying()) << projectile;

        const int layer = body.Owner().Layer();
        body.Owner().SetLayer(environment);
        // The environment's layer is added to what the shot may hit, so the same contact now
        // qualifies as a hit and as an end. That the shot ends and the health stays the same shows
        // which is asked first.
        std::vector<LayerMask> masks(shot.CollisionMask.begin(), shot.CollisionMask.end());
        masks.push_back(LayerMask::Of(environment));
        shot.CollisionMask = LayerMaskList(masks);
        shot.OnTriggerEnter(body);
        body.Owner().SetLayer(layer);
        EXPECT_FALSE(shot.IsFlying()) << projectile;
        EXPECT_EQ(Lost(enemy), 10 * hits) << projectile;
        weapon->DisableBehaviour();
    }
}

// A shot's sound plays as it leaves, measured from the wall, so that a shot of a tower far up the road is quieter. The
// enemies' shots hear it from the wall too.
TEST_F(WeaponTest, AShotsSoundIsHeardFromTheWall) {
    Dummy({0, 0, 14});
    const auto weapon = Build(
        *Define("Cooldown: 9, ProjectileSpeed: 1", "FirstShotCooldownOverride: 0", "", "Towers/Looks/Lantern/Shot"));
    weapon->EnableBehaviour();
    AProjectile* flying = nullptr;
    ASSERT_TRUE(Play().RunUntil([&] {
        for (AProjectile* shot : Shots()) flying = shot->IsFlying() ? shot : flying;
        return flying;
    }));
    const auto* sound = flying->Owner().GetComponent<SoundEffectTrigger>();
    ASSERT_TRUE(sound);
    // The listener is compared by address with the player's own object, so another object at the
    // same place would not pass.
    EXPECT_EQ(sound->AttenuationListener.Get(), &Level().CurrentRunInstance()->Player()->Owner());
    weapon->DisableBehaviour();
}

// A wave is launched at its own size and grows flat from the first physics step on, up to its limit; used again, it
// starts afresh.
TEST_F(WeaponTest, AWaveGrowsFlatToItsLimitAndStartsAfreshWhenUsedAgain) {
    Dummy({0, 0, 14});
    const auto weapon =
        Build(*Define("Cooldown: 9, ProjectileSpeed: 2", "FirstShotCooldownOverride: 0", "", "Towers/Looks/Bell/Wave"));
    weapon->EnableBehaviour();
    AProjectile* first = nullptr;
    for (int launch = 0; launch < 2; ++launch) {
        WaitForShot();
        AProjectile* wave = Shots()[0];
        // On the second launch the same object must come back. Otherwise the check that it starts
        // at scale 1 would say nothing about reuse.
        if (first) EXPECT_EQ(wave, first) << "used again";
        first = wave;
        EXPECT_EQ(wave->Owner().LocalScale(), Vector3(1)) << launch;
        // Long enough for some growth and too short for the limit of 4, so the scale is caught on
        // its way. The flat axis is already at 0.
        Wait(0.1);
        const Vector3 growing = wave->Owner().LocalScale();
        EXPECT_EQ(growing.z, 0) << launch;
        EXPECT_EQ(growing.x, growing.y) << launch;
        EXPECT_GT(growing.x, 1) << launch;
        EXPECT_LT(growing.x, 1.8f) << launch;
        Wait(1);
        EXPECT_EQ(wave->Owner().LocalScale(), Vector3(4, 4, 0)) << launch;

        wave->DestroyProjectile(false);
        // The wave must be out of the air before the reset, so that the next launch can take the
        // same object and the wait for a shot does not find the old one.
        ASSERT_TRUE(Play().RunUntil([] { return Shots().empty(); }));
        weapon->ResetCooldown();
    }
}

// A record holds a moment of game time: the unit is ignored up to it and from then on met again.
TEST_F(WeaponTest, AnIgnoredUnitIsPassedThroughUpToItsMomentAndMetAfter) {
    const auto first = Dummy({0, 0, 15});
    const auto second = Dummy({2, 0, 15});
    Arm("Damage: 10, Cooldown: 9", "FirstShotCooldownOverride: 0");
    WaitForShot();
    AProjectile& shot = *Shots()[0];
    EXPECT_FALSE(shot.CheckForIgnoredEnemy(*first));

    const double now = Time::GameTime();
    shot.AddIgnoredEnemy(first.Get(), now);
    shot.AddIgnoredEnemy(second.Get(), now + 0.5);
    // A record without a unit is accepted and matches nobody: the checks below come out as if it
    // were not there.
    shot.AddIgnoredEnemy(nullptr, now + 9);
    // No time has passed since the record was made, so this asks at exactly the recorded moment,
    // which still counts as ignored.
    EXPECT_TRUE(shot.CheckForIgnoredEnemy(*first)) << "at its moment";
    EXPECT_TRUE(shot.CheckForIgnoredEnemy(*second));
    Wait(0.2);
    EXPECT_FALSE(shot.CheckForIgnoredEnemy(*first)) << "after it";
    EXPECT_TRUE(shot.CheckForIgnoredEnemy(*second));
    // Now 0.7 seconds after the records were made, past the 0.5 given to the second enemy.
    Wait(0.5);
    EXPECT_FALSE(shot.CheckForIgnoredEnemy(*second));
}

TEST_F(WeaponTest, AShotAsksForMoreThroughASignalThatMayBeReplaced) {
    Dummy({-1.6f, 0, 8});
    const auto behind = Dummy({-1.6f, 0, 10});
    // Without this bonus the echo count would be zero, and the shot would ask for nothing.
    Provide("!ProjectileSplitActivationsModifier {Value: 1}");
    Arm("Damage: 10, Cooldown: 9",
        "FirstShotCooldownOverride: 0, BaseHitModifiers: [!EchoHitModifier {}], "
        "ProjectileSpawner: !HorizontalLineProjectileSpawner {YZOffset: [0.5, 2], XLimits: [-4, 4]}");
    WaitForShot();
    const auto asked = std::make_shared<AProjectile::NewProjectileRequestSignal>();
    std::vector<float> shares;
    asked->AddListener(Self(),
                       [&](const NewProjectileRequestData& request) { shares.push_back(request.BaseDamagePct); });
    // Replaces the signal in mid-flight, before the hit. The request then goes to the listener
    // above and no longer to the weapon, so no echo is launched.
    Shots()[0]->SetOnRequestNewProjectileSignal(asked);
    Wait(2);
    EXPECT_THAT(shares, ElementsAre(0.5f));
    EXPECT_EQ(behind->CurrentHealth(), 1000) << "the weapon was not asked";
}

// A follow-up leaves from where the asking shot is, as fast as it flies, with a fresh attack of the weapon at the share
// asked for. It passes through what the asking shot passes through and the unit of the request, and carries on its
// counts and its size.
TEST_F(WeaponTest, AFollowUpTakesOverItsParentsFlightRecordsAndCounts) {
    const auto target = Dummy({0, 0, 12}), passed = Dummy({5, 0, 30}), asked = Dummy({-5, 0, 30}),
               other = Dummy({8, 0, 30});
    const auto weapon =
        Arm("Damage: 10, Cooldown: 9, ProjectileSpeed: 30, ProjectileSize: 1", "FirstShotCooldownOverride: 0");
    WaitForShot();
    AProjectile& parent = *Shots()[0];
    // Every value here differs from what a fresh shot of this weapon would have, for example speed
    // 12 instead of 30 and size 2.5 instead of 1. A match on the child can therefore only come
    // from the parent.
    parent.ProjectileSpeed = 12;
    parent.PiercingCount = 2;
    parent.SplitCount = 1;
    parent.RedirectCount = 3;
    parent.SetProjectileSize(2.5f);
    parent.AddIgnoredEnemy(passed.Get(), Time::GameTime() + 5);
    const Quaternion turned = FromEuler(0, 30, 0);
    weapon->HandleCreateNewProjectileRequest({parent, {asked.Get(), Time::GameTime() + 5}, turned, 0.25f});

    std::vector<AProjectile*> shots = Shots();
    ASSERT_EQ(shots.size(), 2u);
    // There are exactly two shots, in no promised order, so the child is the one that is not the
    // parent.
    AProjectile& child = *(shots[0] == &parent ? shots[1] : shots[0]);
    EXPECT_LT(Distance(child.Position(), parent.Position()), 1e-4f);
    EXPECT_LT(Angle(child.Owner().Rotation(), turned), 0.01f);
    EXPECT_EQ(child.ProjectileSpeed, 12);
    // The damage is worked out anew from the weapon, 10 x 0.25 = 2.5, and the attack gets the next
    // index after the parent's 0.
    EXPECT_EQ(std::tuple(child.GetAttackInfo().BaseDamage, child.GetAttackInfo().AttackIndex()), std::tuple(2.5f, 1));
    EXPECT_EQ(std::tuple(child.PiercingCount, child.SplitCount, child.RedirectCount, child.ProjectileSize()),
              std::tuple(2, 1, 3, 2.5f));
    EXPECT_TRUE(child.CheckForIgnoredEnemy(*passed));
    EXPECT_TRUE(child.CheckForIgnoredEnemy(*asked));
    EXPECT_FALSE(child.CheckForIgnoredEnemy(*other));
    // The weapon's own target has no record on the parent and is not named in the request, so the
    // child may hit it.
    EXPECT_FALSE(child.CheckForIgnoredEnemy(*target));
}

TEST_F(WeaponTest, AWeaponTurnsLevelTowardsItsTargetUnlessGivenAPoint) {
    const auto weapon = Build(*Define(""));
    weapon->SetTarget(Dummy({3, 0, 4}).Get());
    const Vector3 root(0, 2, 0);
    // The target lies 2 lower than the root, yet the direction has no height: aiming at a target
    // only turns the weapon sideways.
    EXPECT_NEAR((weapon->GetRotationTowardsTarget(root) * Vectors::FORWARD).y, 0, 1e-4f);
    // A given point is aimed at as it is, height included: from (0, 2, 0) to (0, 0, 2) the way
    // leads downwards.
    const Vector3 down = weapon->GetRotationTowardsTarget(root, Vector3(0, 0, 2)) * Vectors::FORWARD;
    EXPECT_NEAR(Distance(down, Normalized(Vector3(0, -2, 2))), 0, 1e-4f);
    // From a point to itself there is no direction, and the answer is no rotation at all instead
    // of a division by a zero length.
    EXPECT_EQ(weapon->GetRotationTowardsTarget(root, root), IDENTITY_ROTATION);
}

TEST_F(WeaponTest, ResolversPickTheirFavourites) {
    const auto weapon = Build(*Define(""));  // At x = -1.6.
    RunInstance& run = *Level().CurrentRunInstance();
    const std::vector enemies{Dummy({3, 0, 4}, 20), Dummy({3, 0, 4}, 30), Dummy({-1.6f, 0, 12}, 100),
                              Dummy({2, 0, 18}, 50), Dummy({0, 0, 9}, 500)};
    // After these hits, the first enemy has 5 of 20 left and the third 10 of 100. The weakest is
    // expected to be the third, so the points left do not decide by themselves.
    Hit(nullptr, *enemies[0], 15);
    Hit(nullptr, *enemies[2], 90);
    Apply(*enemies[3], "Slow", "!SpeedEffectData {Duration: 9, SpeedModifier: 0.5}");

    const std::pair<std::string, int> cases[] = {
        {"ClosestEnemyResolver {}", 0},
        {"FurthestEnemyResolver {}", 3},
        {"ClosestEnemyOnAxisResolver {AxisToCheck: X}", 2},
        {"StrongestEnemyResolver {}", 4},
        {"WeakestEnemyResolver {}", 2},
        {"RandomEnemyWithEffectResolver {EffectType: Effects/Slow, EffectRule: OnlyWith}", 3},
    };
    for (const auto& [yaml, expected] : cases) {
        // The copy is asked instead of the loaded resolver, which also shows that settings such as
        // the axis or the effect survive copying.
        const auto resolver = Load<ITargetResolver>("!" + yaml)->GetCopy();
        EXPECT_EQ(resolver->GetTargetByFilter(run, *weapon, {}), enemies[expected].Get()) << yaml;
        // A filter that refuses everybody leaves no target. An empty filter, as above, lets
        // everybody through.
        EXPECT_EQ(resolver->GetTargetByFilter(run, *weapon, [](IUnit&) { return false; }), nullptr) << yaml;
    }

    const auto pick = [&](const std::string& yaml) {
        return Load<ITargetResolver>(yaml)->GetTargetByFilter(run, *weapon, {});
    };
    // Nobody burns. A rule that demands the effect finds no one, while one that merely prefers it
    // falls back on the others.
    EXPECT_EQ(pick("!RandomEnemyWithEffectResolver {EffectType: Effects/Burn, EffectRule: OnlyWith}"), nullptr);
    EXPECT_NE(pick("!RandomEnemyWithEffectResolver {EffectType: Effects/Burn, EffectRule: PreferWith}"), nullptr);
    const auto sideways = Load<ClosestEnemyOnAxisResolver>("!ClosestEnemyOnAxisResolver {}");
    sideways->AxisToCheck = static_cast<ClosestEnemyOnAxisResolver::Axis>(3);
    EXPECT_EQ(sideways->GetTargetByFilter(run, *weapon, {}), nullptr) << "no axis, no enemy";
    // Stands farther away than the other enemies, so being the closest of all cannot be the reason
    // why it is picked.
    const auto spitter = Spawn("Spitter", {0, 0, 19});
    Wait(0.05);
    EXPECT_EQ(pick("!ClosestPriorityEnemyResolver {}"), spitter.Get());

    const auto base = Load<ITargetResolver>("!PlayerTargetResolver {}");
    EXPECT_EQ(base->GetTargetByFilter(run, *weapon, {}), static_cast<IUnit*>(run.Player().Get()));
    // The player's own unit goes through the filter as well.
    EXPECT_EQ(base->GetTargetByFilter(run, *weapon, [](IUnit&) { return false; }), nullptr);
}

TEST_F(WeaponTest, ABurstIsSpreadAndTheHiddenComeLast) {
    const auto weapon = Build(*Define(""));
    RunInstance& run = *Level().CurrentRunInstance();
    const auto front = Dummy({-1.5f, 0, 6}), hidden = Dummy({-1.6f, 0, 12}), aside = Dummy({3, 0, 8});
    const auto resolver = Load<ITargetResolver>("!DistributeEnemyResolver {InitialOrdering: ClosestByAngle}");
    std::vector<IUnit*> order;
    for (int shot = 0; shot < 5; ++shot) {
        order.push_back(resolver->GetTargetByFilter(run, *weapon, {}));
        // Tells the resolver of the shot. Its turns rest on this: the choice passes to another
        // enemy after a shot has been reported.
        resolver->HandleTargetFiredAt(run, *weapon, *order.back());
    }
    // The hidden enemy stands almost straight ahead, but behind the front one, so it is served
    // after the one to the side. Once all have had a shot, the round starts over.
    EXPECT_THAT(order, ElementsAre(front.Get(), aside.Get(), hidden.Get(), front.Get(), aside.Get()));
    resolver->HandleBurstEnded(run, *weapon);
    // The round would have gone on with the hidden enemy. The end of the burst clears the turns,
    // so the front one is first again.
    EXPECT_EQ(resolver->GetTargetByFilter(run, *weapon, {}), front.Get());
}

TEST_F(WeaponTest, SpawnersCompareByKindAndSettingsAndHashAlike) {
    const std::string line = "!HorizontalLineProjectileSpawner {YZOffset: [0.5, 2], XLimits: [-4, 4]";
    const std::tuple<std::string, std::string, bool> cases[] = {
        {"!AttachmentProjectileSpawner {}", "!AttachmentProjectileSpawner {}", true},
        {"!AttachmentProjectileSpawner {}", "!AttachmentToPlaneProjectileSpawner {}", false},
        {"!AttachmentToPlaneProjectileSpawner {YOffset: 1}", "!AttachmentToPlaneProjectileSpawner {YOffset: 1}", true},
        {"!AttachmentToPlaneProjectileSpawner {YOffset: 1}", "!AttachmentToPlaneProjectileSpawner {YOffset: 2}", false},
        {line + "}", line + "}", true},
        {line + "}", line + ", SetTargetYToProjectileY: true}", false},
        {line + "}", "!HorizontalLineProjectileSpawner {YZOffset: [0.5, 2], XLimits: [-4, 3]}", false},
        {line + "}", "!HorizontalLineProjectileSpawner {YZOffset: [0.5, 1], XLimits: [-4, 4]}", false},
    };
    for (const auto& [a, b, equal] : cases) {
        const auto first = Load<AProjectileSpawner>(a), second = Load<AProjectileSpawner>(b);
        EXPECT_EQ(*first == *second, equal) << a << " / " << b;
        EXPECT_EQ(*second == *first, equal) << b << " / " << a;
        // Hashes are compared for equal spawners only, because different ones may share a hash by
        // chance.
        if (equal) EXPECT_EQ(first->GetHashCode(), second->GetHashCode()) << a;
    }
}

TEST_F(WeaponTest, AShotTurnsToALivingTargetAndOtherwiseLeavesAsTheWeaponFaces) {
    const auto weapon = Build(*Define(""));
    const auto target = Dummy({0, 0, 10});
    const Vector3 root(0, 1, 0);
    // The direction leads from the root to the given point, here along x, although the target
    // itself stands straight ahead in z.
    const Quaternion towards = AProjectileSpawner::GetRotationTowardsTarget(*weapon, *target, root, {3, 1, 0});
    EXPECT_LT(Distance(towards * Vectors::FORWARD, Vector3(1, 0, 0)), 1e-4f);
    EXPECT_EQ(AProjectileSpawner::GetRotationTowardsTarget(*weapon, *target, root, root), IDENTITY_ROTATION);
    // Without jitter the rotation comes back exactly as it went in, hence the comparison without a
    // tolerance.
    EXPECT_EQ(AttachmentProjectileSpawner::GetDirectionWithJitter(towards, 0), towards);

    weapon->RotationObject().SetRotation(AngleAxis(30, Vectors::UP));
    target->TakeDamage(5000);
    // The dead enemy's object must still exist here, since it is handed over by reference in the
    // next call.
    ASSERT_TRUE(target && !target->IsAlive());
    EXPECT_EQ(AProjectileSpawner::GetRotationTowardsTarget(*weapon, *target, root, {3, 1, 0}),
              weapon->RotationObject().Rotation());
}

TEST_F(WeaponTest, MuzzlesTakeTurnsFromTheSecondAndAMissingOneIsTheWeaponItself) {
    Assets::AddText("Test/TwinMuzzles", R"(
components: [!RangedWeaponController {ShootOriginList: ["#Left", "#Right"]}]
children: [{name: Left}, {name: Right}])");
    SceneObject& twin = Instantiate(*Assets::Load<SceneObject>("Test/TwinMuzzles"));
    RangedWeaponController& weapon = *twin.GetComponent<RangedWeaponController>();
    const auto take = [&](bool consume) { return weapon.GetShootOrigin(consume).Name(); };
    // The turn moves on before a muzzle is taken, so the first to fire is the second in the list.
    // Braces run their calls from left to right, which the sequences here rely on.
    EXPECT_THAT((std::vector{take(false), take(false)}), ElementsAre("Right", "Right")) << "a look uses up no turn";
    EXPECT_THAT((std::vector{take(true), take(true), take(true)}), ElementsAre("Right", "Left", "Right"));

    const auto tower = Build(*Define(""));
    tower->GetShootOrigin(false).Destroy();
    // A frame passes so that the destroyed muzzle is really gone when the weapon looks for it.
    Play().RunFrames(1);
    EXPECT_EQ(&tower->GetShootOrigin(true), &tower->Owner());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(" Missing shoot origin in the list of shoot origins.")));
}

TEST_F(WeaponTest, TheRangeHidesAFewSecondsAfterTheTowerIsLetGoUnlessItIsTakenAgain) {
    const auto weapon = Build(*Define(""));
    RangeVisualizer& range = *weapon->Owner().GetComponentInChildren<RangeVisualizer>(Inactive::Include);
    weapon->OnSelect(nullptr);
    EXPECT_TRUE(range.IsActive());
    weapon->OnDeselect(nullptr);
    Wait(2);
    weapon->OnSelect(nullptr);
    Wait(2);
    EXPECT_TRUE(range.IsActive()) << "selected again within the delay";
    weapon->OnDeselect(nullptr);
    // The hiding comes about 3 seconds after the tower is let go: still shown at 2.9, gone at 3.1.
    Wait(2.9);
    EXPECT_TRUE(range.IsActive());
    Wait(0.2);
    EXPECT_FALSE(range.IsActive());

    // A second let-go replaces the first one's hiding, which a later selection must not leave running.
    weapon->OnSelect(nullptr);
    weapon->OnDeselect(nullptr);
    Wait(1);
    weapon->OnDeselect(nullptr);
    Wait(1);
    weapon->OnSelect(nullptr);
    // Ends 4.5 seconds after the first let-go and 3.5 after the second, past the moment at which
    // either would have hidden the range.
    Wait(2.5);
    EXPECT_TRUE(range.IsActive()) << "hidden by the first let-go";
}

TEST_F(WeaponTest, AShotOnAPlaneStartsWhereTheCameraSeesTheMuzzle) {
    const auto weapon = Build(*Define(""));
    const auto spawner = Load<AProjectileSpawner>("!AttachmentToPlaneProjectileSpawner {YOffset: 0.25}");
    const auto target = Dummy({0, 0, 10});
    const Vector3 muzzle = weapon->GetShootOrigin(false).Position();
    const Vector3 start = spawner->GetProjectileSpawnData(nullptr, *weapon, *target).Position;
    const Vector3 eye = Camera::Main()->Owner().Position();
    EXPECT_NEAR(start.y, 0.25, 1e-4);
    // Seen from the camera, start and muzzle lie in the same direction. The start is where the
    // line of sight through the muzzle meets the plane at height 0.25.
    EXPECT_LT(Distance(glm::normalize(start - eye), glm::normalize(muzzle - eye)), 1e-4);

    // The camera is the one that the camera service names; without the service the shot starts at the muzzle.
    const auto unseen = Load<AProjectileSpawner>("!AttachmentToPlaneProjectileSpawner {YOffset: 0.25}");
    // The reference keeps the service at hand while it is off the register, so that it can be put
    // back.
    const Ref<CameraService> cameras = AGame::UnregisterService<CameraService>();
    ASSERT_TRUE(cameras);
    const Vector3 bare = unseen->GetProjectileSpawnData(nullptr, *weapon, *target).Position;
    // Put back before the result is checked, so that the game has its camera service again
    // whatever the check says.
    AGame::RegisterService(cameras.Get());
    EXPECT_EQ(bare, muzzle);
}

}  // namespace
}  // namespace Entities
