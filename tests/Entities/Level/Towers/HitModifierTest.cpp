/*
 * Hits standing dummies with hit modifiers loaded from YAML text and checks the health, effects,
 * motion and errors that follow. A modifier is reached by one of two ways: Strike hands it a
 * ready-made hit, and Shoot arms a tower whose real projectile carries it. Damage is read back
 * with Lost, which counts from 1000 and adds up over a test, so the order of strikes, waits and
 * checks matters. Other tests here leave combat aside and compare modifiers with each other: which
 * replaces which, what an attribute does to their stats, and when two are equal.
 */
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/Instantiate.h"
#include "Entities/Level/Attachments/CombatUtility.h"
#include "Entities/Level/HitModifiers/AHitModifier.h"
#include "Entities/Level/HitModifiers/EffectHitModifiers.h"
#include "Entities/Level/HitModifiers/TargetModifiers.h"
#include "Entities/Level/Towers/TowerTest.h"
#include "Entities/ModBehaviours/ModBehaviourManager.h"
#include "Entities/Modifiers/GlobalAttributes.h"
#include "Entities/Pooling/PoolRegistry.h"

namespace Entities {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pointwise;

class HitModifierTest : public TowerTest {
public:
    /// A hit of 10 without a projectile.
    static void Strike(AHitModifier& modifier, const Weak<EnemyController>& target, int index = 0) {
        // The index is the attack's running number, which modifiers that act on every nth attack
        // go by.
        const AttackInfo attack(10, 0, nullptr, Player().TargetCollisionMask(), index);
        // Only the modifier runs, so the hit's own 10 is not taken from the target: after a
        // strike, Lost shows just what the modifier did. Each strike works on a new copy, so
        // nothing that one copy keeps in itself reaches the next strike.
        modifier.GetCopy()->ModifyHit(*target, attack);
    }

    /// One level shot of 10 up the lane at x = -1.6.
    void Shoot(const std::string& attributes, const std::string& modifiers) {
        // The first shot comes without a cooldown and the next only after 100 seconds, far beyond
        // the waits in these tests. A test may therefore call Shoot twice and still see one shot
        // from each tower.
        Arm("Damage: 10, Cooldown: 100, ProjectileSpeed: 20, " + attributes,
            "FirstShotCooldownOverride: 0, ProjectileSpawner: !HorizontalLineProjectileSpawner "
            "{YZOffset: [0.6, 1], XLimits: [-9, 9]}, BaseHitModifiers: [" +
                modifiers + "]");
    }

    static bool Has(const Weak<EnemyController>& enemy, const std::string& effect) {
        return enemy->GetEffectsController()->IsEffectActive(Effect(effect).Get());
    }
};

TEST_F(HitModifierTest, ASplashDealsItsOwnDamageToTheOthersInItsRadius) {
    // The splash reaches 1.5 * 2 = 3. The second dummy stands 2 from the hit and is inside, the
    // third stands 5 away and is not.
    const auto hit = Dummy({0, 0, 8}), beside = Dummy({2, 0, 8}), far = Dummy({0, 0, 13});
    Shoot("SplashDamageValue: 7, SplashRadius: 1.5, SplashRadiusMultiplier: 2", "!SplashDamageHitModifier {}");
    Wait(1.5);
    // The dummy that was hit loses the shot's 10 alone. Were the splash to count for it too, it
    // would lose 17.
    EXPECT_THAT((std::vector{Lost(hit), Lost(beside), Lost(far)}), ElementsAre(10, 7, 0));
}

// An area hit takes the unit on each collider's own object, once however many of its colliders it meets. A beam that
// meets a collider also takes the unit that carries the collider's body, as that of a limb.
TEST_F(HitModifierTest, AreaHitsFindUnitsOnTheirCollidersObjectsAndBeamsAlsoThroughTheirBodies) {
    const auto enemy = Dummy({0, 0, 8});
    IDamageable* const unit = enemy.Get();
    const LayerMask enemies = Player().TargetCollisionMask().Combined();
    // Gives each new collider the enemy's layer, so that the enemy mask finds it. On another layer
    // the empty results below would prove nothing about how units are looked up.
    const auto collider = [&](const std::string& name, SceneObject* parent, Vector3 position) -> Collider& {
        SceneObject& object = SceneObject::Create(name, parent);
        object.SetLayer(enemy->Owner().Layer());
        object.SetPosition(position);
        return object.AddComponent<SphereCollider>();
    };
    // Puts a further collider on the unit's own object, so that the sphere around it can meet the
    // same unit by more than one.
    enemy->Owner().AddComponent<SphereCollider>();
    // The limb hangs on the enemy but lies 6 away from it, so a sphere of radius 1 around the limb
    // does not reach the enemy's centre. The stray has no parent, and so no unit to lead to.
    const Collider& limb = collider("Limb", &enemy->Owner(), {6, 0, 8});
    const Collider& stray = collider("Stray", nullptr, {-6, 0, 8});
    Wait(0.05);

    EXPECT_THAT(CombatUtility::GetTargetsInRange({0, 0, 8}, 1, {enemies}), ElementsAre(unit));
    // Shows first that the sphere does meet the limb. The empty list on the next line then comes
    // from the limb's object having no unit, not from a sphere that missed.
    ASSERT_THAT(Physics::OverlapSphere({6, 0, 8}, 1, enemies), ElementsAre(&limb));
    EXPECT_THAT(CombatUtility::GetTargetsInRange({6, 0, 8}, 1, {enemies}), IsEmpty());
    // A mask without layers and a list without masks both find nobody; neither stands for all
    // layers.
    EXPECT_THAT(CombatUtility::GetTargetsInRange({0, 0, 8}, 1, {LayerMask{}}), IsEmpty());
    EXPECT_THAT(CombatUtility::GetTargetsInRange({0, 0, 8}, 1, {}), IsEmpty());
    EXPECT_EQ(CombatUtility::TryGetDamageableFromCollider(limb), unit);
    EXPECT_EQ(CombatUtility::TryGetDamageableFromCollider(stray), nullptr);
}

// The masks are asked in their order, so the units of the first mask come first, and a unit that two of them find is
// listed once.
TEST_F(HitModifierTest, TargetsInRangeComeMaskByMaskEachOnce) {
    const auto walker = Dummy({0, 0, 8}), flier = Dummy({0.5f, 0, 8});
    // The two get different layers, so each single mask finds exactly one of them. Both stand
    // within the radius of 2, at distances 0 and 0.5.
    walker->Owner().SetLayer(*Layers::Find("GroundEnemy"));
    flier->Owner().SetLayer(*Layers::Find("FlyingEnemy"));
    Wait(0.05);
    const LayerMask ground = LayerMask::Of(*Layers::Find("GroundEnemy"));
    const LayerMask flying = LayerMask::Of(*Layers::Find("FlyingEnemy"));
    const auto found = [&](LayerMaskList masks) { return CombatUtility::GetTargetsInRange({0, 0, 8}, 2, masks); };
    const IDamageable *onFoot = walker.Get(), *aloft = flier.Get();
    EXPECT_THAT(found({ground, flying}), ElementsAre(onFoot, aloft));
    EXPECT_THAT(found({flying, ground}), ElementsAre(aloft, onFoot));
    // The first mask gives the flier. The joint mask meets both, but only the walker is new, and
    // the last mask adds nothing more.
    EXPECT_THAT(found({flying, ground | flying, ground}), ElementsAre(aloft, onFoot));
}

TEST_F(HitModifierTest, EveryNthAttackExplodesCountingFromTheFirst) {
    const auto hit = Dummy({0, 0, 8}), beside = Dummy({2, 0, 8});
    // Of the 21 attacks numbered 0 to 20, those numbered 0, 10 and 20 explode when every tenth
    // does. A number of 0 means no explosions at all.
    for (const auto& [every, explosions] : {std::pair(10, 3), std::pair(0, 0)}) {
        // Losses add up over both rounds, so each round is measured from where the one before left
        // off.
        const float before = Lost(beside);
        const auto nth =
            Load<AHitModifier>(fmt::format("!NthAttackExplodeHitModifier {{ProjectileNumber: {}}}", every));
        for (int index = 0; index <= 20; ++index) Strike(*nth, hit, index);
        // Each explosion costs the neighbour 33, so the rounds add 99 and then 0.
        EXPECT_EQ(Lost(beside) - before, 33 * explosions);
    }
}

TEST_F(HitModifierTest, DelayedExplosionsStayWhereTheHitWasAndEndWithTheLevel) {
    const auto first = Dummy({0, 0, 8});
    const auto delayed = Load<AHitModifier>(
        "!DelayedExplosionHitModifier {MaxDelayedExplosions: 2, ExplosionWarningTemplate: "
        "Towers/Looks/Mortar/Warning}");
    // The warning is still up when the blast lands, and is taken back after.
    const PoolGroup& pool = *AGame::Service<PoolRegistry>()->TryGetPool(PoolIDs::LEVEL_POOL_ID);
    // The listener notes how many objects the pool has out at the very moment the blast takes
    // health, which a check after the wait would be too late to see.
    std::vector<int> warningsAtBlasts;
    first->HealthChangedSignal.AddListener(&*first,
                                           [&](float, float) { warningsAtBlasts.push_back(pool.SpawnedCount()); });
    Strike(*delayed, first);
    // Counted after the strike, so the warning it put up is included. The same count at the blast
    // means that the warning had not yet gone back.
    const int warningsBefore = pool.SpawnedCount();
    // The two waits close in on the moment of the blast: nothing has happened 1.9 seconds after
    // the strike, and by 2.1 seconds the first explosion has taken 8.
    Wait(1.9);
    EXPECT_EQ(Lost(first), 0);
    Wait(0.2);
    EXPECT_EQ(Lost(first), 8);
    EXPECT_THAT(warningsAtBlasts, ElementsAre(warningsBefore));
    // The struck enemy moves 8 away and another takes a place 1 from the old spot. The second
    // explosion costs the newcomer 8 and the first enemy nothing, so it is bound to the place and
    // not to the target. As two are the most allowed, the rest of the 5 seconds brings no third.
    first->Owner().SetPosition({0, 0, 16});
    const auto latecomer = Dummy({1, 0, 8});
    Wait(5);
    EXPECT_EQ(Lost(first), 8);
    EXPECT_EQ(Lost(latecomer), 8);

    // With up to 99 explosions half a second apart, many are still due when the level closes.
    Strike(*Load<AHitModifier>("!DelayedExplosionHitModifier {MaxDelayedExplosions: 99, DelaySeconds: 0.5}"),
           latecomer);
    Level().CloseLevel();
    Play().WaitFor("Play");
    Play().Tap("Play");
    Play().WaitFor("Fight");
    // Stands in the new level where the last strike landed. The wait of 1.2 seconds is longer than
    // two of the delays, so an explosion left over from the closed level would show as lost
    // health.
    const auto nextRun = Dummy({1, 0, 8});
    Wait(1.2);
    EXPECT_EQ(Lost(nextRun), 0);
}

TEST_F(HitModifierTest, AShotPiercesAsManyAsItMay) {
    std::vector<Weak<EnemyController>> row;
    for (const float z : {6, 8, 10, 12}) row.push_back(Dummy({-1.6f, 0, z}));
    // A count of 2 lets the shot go on after two enemies. It still hits the third, where it ends,
    // so three lose health and the fourth none.
    Shoot("PierceCount: 2", "!PierceHitModifier {}");
    Wait(1.5);
    EXPECT_THAT((std::vector{Lost(row[0]), Lost(row[1]), Lost(row[2]), Lost(row[3])}), ElementsAre(10, 10, 10, 0));
    // A count of -1 sets no limit. The fourth dummy was untouched until now, so its 10 comes from
    // this second shot alone.
    Shoot("PierceCount: -1", "!PierceHitModifier {}");
    Wait(1.5);
    EXPECT_EQ(Lost(row[3]), 10);

    // A strike carries no projectile that could go on, and the modifier reports that as an error.
    // TakeErrors hands over the message for the check.
    Strike(*Load<AHitModifier>("!PierceHitModifier {}"), row[0]);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("source is not a projectile")));
}

TEST_F(HitModifierTest, ASplitFansOutOnceAndKeepsAShareOfTheDamage) {
    const auto first = Dummy({4, 0, 6}), behind = Dummy({4, 0, 12}), last = Dummy({4, 0, 15});
    Shoot("SplitActivationCount: 1, SplitSpawnProjectileCount: 5, SplitDamageKept: 0.5",
          "!SplitHitModifier {ConcurrentProjectileArcAngles: [10, 20]}");
    // Stops at the first loss of health, while the new shots still fly at the angles they were
    // given.
    ASSERT_TRUE(Play().RunUntil([&] { return Lost(first) > 0; }));
    std::vector<double> angles;
    for (const AProjectile* shot : Shots()) {
        // Shots also lists those that are fading, so only flying ones are measured. DeltaAngle
        // brings a turn such as 340 degrees to -20, which makes both sides comparable.
        if (shot->IsFlying()) angles.push_back(Math::DeltaAngle(0, ToEuler(shot->Owner().Rotation()).y));
    }
    // Five shots, 20 degrees apart: one straight on, then a pair on either side at 20 and at 40.
    // Pointwise compares in order, so the order in which they are listed counts as well.
    EXPECT_THAT(angles, Pointwise(DoubleNear(0.01), {0., -20., 20., -40., 40.}));
    Wait(1.5);
    // The middle shot carries 10 * 0.5 = 5 to the dummy behind. The one activation is spent by
    // then, so it does not split again there, and nothing reaches the last dummy.
    EXPECT_THAT((std::vector{Lost(first), Lost(behind), Lost(last)}), ElementsAre(10, 5, 0));
}

TEST_F(HitModifierTest, ARedirectedShotVisitsEachNeighbourOnce) {
    // The second dummy is about 4.1 from the first, while the far one is 7 from the second and out
    // of reach.
    const auto first = Dummy({-1.6f, 0, 6}), second = Dummy({2, 0, 8}), far = Dummy({2, 0, 15});
    Shoot("RedirectCount: 5", "!RedirectHitModifier {}");
    Wait(2.5);
    // Five turns are allowed, yet only one is used. A shot that came back to the first dummy would
    // show there as a loss of 20.
    EXPECT_THAT((std::vector{Lost(first), Lost(second), Lost(far)}), ElementsAre(10, 10, 0));
    EXPECT_TRUE(Shots().empty());

    // A hit without a projectile is not turned, and says so; a split passes over it in silence.
    Strike(*Load<AHitModifier>("!RedirectHitModifier {}"), second);
    Strike(*Load<AHitModifier>("!SplitHitModifier {MaxSplitActivations: 1, SplitSpawnProjectileCount: 3}"), second);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("redirect modifier, but source is not a projectile!")));
    EXPECT_TRUE(Shots().empty());
}

TEST_F(HitModifierTest, EffectsSpreadByChanceAndTakeTheirDamageFromTheHit) {
    const auto hit = Dummy({0, 0, 8}), beside = Dummy({2, 0, 8});
    // Strikes once and waits 3 seconds, longer than the burn's 2.5, so that one burn is over
    // before the next call begins. The numbers returned are totals since the start of the test.
    const auto burn = [&](const std::string& fields) {
        Strike(
            *Load<AHitModifier>("!ApplyEffectHitModifier {EffectWithData: {Effect: Effects/Burn, Data: "
                                "!DamageOverTimeEffectData {Expiration: !DurationEffectExpiration {Duration: 2.5}}}, " +
                                fields + "}"),
            hit);
        Wait(3);
        return std::vector{Lost(hit), Lost(beside)};
    };
    // Each burn takes 4 in all. No chance gives 0 and 0; a radius of 0 burns only the enemy hit,
    // for 4 and 0; the radius used when none is given also reaches the neighbour 2 away, for 8 and
    // 4.
    EXPECT_THAT(burn("UseSplashRadius: true, ChanceToApply: 0"), ElementsAre(0, 0));
    EXPECT_THAT(burn("UseSplashRadius: true, SplashRadius: 0"), ElementsAre(4, 0));
    EXPECT_THAT(burn("UseSplashRadius: true"), ElementsAre(8, 4));
}

TEST_F(HitModifierTest, ARangeTargetModifierPicksThoseAroundTheHit) {
    const auto hit = Dummy({0, 0, 8}), beside = Dummy({2, 0, 8});
    Dummy({0, 0, 13});  // Out of reach.
    const auto range = Load<ITargetModifier>("!RangeTargetModifier {Radius: 2.5}");
    // Only the collision mask is filled in, since the range search needs it to find enemies.
    AttackInfo attack;
    attack.CollisionMask = Player().TargetCollisionMask();
    const std::vector<IDamageable*> picked = range->GetTargets(*hit, attack);
    // The enemy that was hit is among those picked. No order is asked for.
    EXPECT_THAT(picked, testing::UnorderedElementsAre(hit.Get(), beside.Get()));
}

TEST_F(HitModifierTest, AMultiHitNeedsItsHitsCloseTogether) {
    const auto enemy = Dummy({0, 0, 8});
    const auto freeze = Load<AHitModifier>(
        "!ApplyEffectOnMultiHIt {HitDuration: 1, EffectWithData: {Effect: Effects/Freeze, Data: !FreezeEffectData "
        "{}}}");
    // The hits come at 0, 1.1 and 1.1 seconds. The second is too late for the first, whose time of
    // 1 second has run out, but the third follows the second at once and brings the freeze. As
    // each strike uses a new copy, the count has to last outside the modifier.
    Strike(*freeze, enemy);
    Wait(1.1);
    Strike(*freeze, enemy);
    EXPECT_FALSE(Has(enemy, "Freeze"));
    Strike(*freeze, enemy);
    EXPECT_TRUE(Has(enemy, "Freeze"));
    // The effect uses up the hits recorded on the enemy, so the next freeze has to be earned from
    // the beginning.
    EXPECT_TRUE(enemy->HitValueRecords.empty());
}

// A perk's effect giver replaces one of the tower's own only when both give the same effect, whichever of the two
// kinds each is; two of another kind replace each other whatever they hold.
TEST_F(HitModifierTest, EffectGiversTakeEachOthersPlaceOnlyForTheSameEffect) {
    // Writes the YAML of a giver, with the data type that belongs to its effect; an empty effect
    // leaves the mapping empty. Doubled braces come out as single ones, so Freeze gives
    // "{EffectWithData: {Effect: Effects/Freeze, Data: !FreezeEffectData {}}}" after the kind.
    const auto giver = [](std::string_view kind, std::string_view effect) {
        const std::string_view data = effect == "Burn" ? "DamageOverTimeEffectData" : "FreezeEffectData";
        return fmt::format(
            "!{} {{{}}}", kind,
            effect.empty() ? "" : fmt::format("EffectWithData: {{Effect: Effects/{}, Data: !{} {{}}}}", effect, data));
    };
    const std::string burn = giver("ApplyEffectHitModifier", "Burn"),
                      freeze = giver("ApplyEffectHitModifier", "Freeze"), bare = giver("ApplyEffectHitModifier", ""),
                      burnOnMultiHit = giver("ApplyEffectOnMultiHIt", "Burn"), splash = "!SplashDamageHitModifier {}",
                      wideSplash = "!SplashDamageHitModifier {SplashRadius: 4}";
    // Each row holds the modifier in place, the one added and whether the second pushes out the
    // first. Having no effect is not the same as having Burn, and a giver never conflicts with a
    // splash, in either order.
    const std::tuple<std::string, std::string, bool> cases[] = {
        {burn, burn, true},
        {burn, burnOnMultiHit, true},
        {burnOnMultiHit, burn, true},
        {burn, freeze, false},
        {burnOnMultiHit, giver("ApplyEffectOnMultiHIt", "Freeze"), false},
        {bare, burn, false},
        {burn, splash, false},
        {splash, burn, false},
        {splash, wideSplash, true},
    };
    for (const auto& [old, added, conflicts] : cases) {
        EXPECT_EQ(Load<AHitModifier>(old)->IsConflictingWith(*Load<AHitModifier>(added)), conflicts)
            << old << " then " << added;
    }
    // Content must give a multi-hit its effect; one without, as JSON may hold, has the effect of a bare giver.
    const Ref<AHitModifier> bareOnMultiHit = New<ApplyEffectOnMultiHIt>();
    // Two givers without an effect count as giving the same one, across both kinds. Without an
    // effect and with Burn they differ, whichever side is asked.
    EXPECT_TRUE(Load<AHitModifier>(bare)->IsConflictingWith(*bareOnMultiHit));
    EXPECT_FALSE(Load<AHitModifier>(burnOnMultiHit)->IsConflictingWith(*bareOnMultiHit));
    EXPECT_FALSE(bareOnMultiHit->IsConflictingWith(*Load<AHitModifier>(burnOnMultiHit)));
    Load<AHitModifier>("!ApplyEffectOnMultiHIt {HitCount: 3}");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ApplyEffectOnMultiHIt needs the field 'EffectWithData'")));

    // On a tower: a freeze joins the burn, and a later multi-hit burn takes the burn's place at the end.
    const auto tower = Define("Damage: 10", "BaseHitModifiers: [" + burn + ", " + splash + "]",
                              "LoadoutLevelOverrides: [{Level: 2, HitModifierOverrides: [" + freeze +
                                  "]}, {Level: 3, " + "HitModifierOverrides: [" + burnOnMultiHit + "]}]");
    // Lists the modifiers a level ends up with, in order, as the type name and, for a giver, its
    // effect's key. The two giver kinds are cast to separately, and other modifiers stay without a
    // key.
    const auto names = [&](int level) {
        std::vector<std::string> modifiers;
        for (const Ref<AHitModifier>& held : tower->GetRuntimeHitModifiers(level)) {
            const AHitModifier& modifier = *held;
            const auto* single = dynamic_cast<const ApplyEffectHitModifier*>(&modifier);
            const auto* multiHit = dynamic_cast<const ApplyEffectOnMultiHIt*>(&modifier);
            const Ref<AEffectTypeDefinition<>> effect = single     ? single->Effect()
                                                        : multiHit ? multiHit->Effect()
                                                                   : nullptr;
            // Because typeid is given a reference to a polymorphic object, it names the actual
            // type and not the base.
            modifiers.push_back(ShortTypeName(typeid(modifier)) + (effect ? ":" + effect->Key() : ""));
        }
        return modifiers;
    };
    EXPECT_THAT(names(2), ElementsAre("ApplyEffectHitModifier:Effects/Burn", "SplashDamageHitModifier",
                                      "ApplyEffectHitModifier:Effects/Freeze"));
    // The freeze from level 2 is still there at level 3, so overrides build on those of lower
    // levels. The old burn leaves the front, and its successor joins at the end, not in the gap.
    EXPECT_THAT(names(3), ElementsAre("SplashDamageHitModifier", "ApplyEffectHitModifier:Effects/Freeze",
                                      "ApplyEffectOnMultiHIt:Effects/Burn"));
}

// An attribute either replaces a stat, and the modifiers on it go, or sets its base under them. A value of the other
// number type changes nothing.
TEST_F(HitModifierTest, AttributesReplaceSomeStatsAndSetTheBaseOfOthers) {
    // Each row names the stat by its place in GetAllModifiableVariables, so a change of that order
    // breaks the rows. The perk adds 1 to the stat and the attribute is 5: an expected 5 means
    // that the perk was wiped out, and 6 that it still counts on top of the new base.
    const std::tuple<std::string, GlobalAttributes::Attribute, size_t, float> cases[] = {
        {"!SplashDamageHitModifier {}", GlobalAttributes::SplashRadius(), 0, 5},
        {"!SplashDamageHitModifier {}", GlobalAttributes::SplashRadiusMultiplier(), 1, 5},
        {"!NthAttackExplodeHitModifier {}", GlobalAttributes::SplashDamageValue(), 2, 5},
        {"!KnockBackHitModifier {}", GlobalAttributes::KnockBackChance(), 0, 5},
        {"!KnockBackHitModifier {}", GlobalAttributes::KnockBackForceMultiplier(), 1, 5},
        {"!DelayedExplosionHitModifier {}", GlobalAttributes::SplashRadius(), 0, 6},
        {"!DelayedExplosionHitModifier {}", GlobalAttributes::SplashRadiusMultiplier(), 1, 6},
    };
    for (const auto& [yaml, attribute, index, expected] : cases) {
        const Ref<AHitModifier> modifier = Load<AHitModifier>(yaml);
        auto* stat = dynamic_cast<FloatModifiableVariable*>(modifier->GetAllModifiableVariables().at(index));
        ASSERT_TRUE(stat) << yaml;
        stat->SetModifier("perk", 1, ValueScalingType::Flat);
        const float before = stat->CurrentValue();
        // A whole 5 must leave the stat alone, and the 5.0f after it must take hold. The pair
        // shows that the type of the number decides, not its value.
        modifier->ApplyAttribute(*attribute, 5);
        EXPECT_EQ(stat->CurrentValue(), before) << yaml << ": an int is not this stat's number";
        modifier->ApplyAttribute(*attribute, 5.0f);
        EXPECT_EQ(stat->CurrentValue(), expected) << yaml << " " << index;
    }
}

// The projectile's counts and its split's damage start afresh at an attribute's value, as the splash stats do.
TEST_F(HitModifierTest, ProjectileAttributesReplaceTheirStats) {
    // The value keeps its own number type, int for the counts and float for the damage share,
    // while the expected result is a double so that one table can hold both.
    const std::tuple<std::string, GlobalAttributes::Attribute, size_t, AttributeValue, double> cases[] = {
        {"!PierceHitModifier {}", GlobalAttributes::PierceCount(), 0, 3, 3},
        {"!SplitHitModifier {}", GlobalAttributes::SplitSpawnProjectileCount(), 0, 4, 4},
        {"!SplitHitModifier {}", GlobalAttributes::SplitActivationCount(), 1, 2, 2},
        {"!SplitHitModifier {}", GlobalAttributes::SplitDamageKept(), 2, 0.5f, 0.5},
    };
    for (const auto& [yaml, attribute, index, value, expected] : cases) {
        const Ref<AHitModifier> modifier = Load<AHitModifier>(yaml);
        AModifiableVariable<>* stat = modifier->GetAllModifiableVariables().at(index);
        // The type of the stat decides which kind of perk is set. In both branches the perk of 1
        // has to vanish: a pierce count of 3 stays 3 and not 4, and a kept share of 0.5 does not
        // become 1.5.
        if (auto* count = dynamic_cast<IntModifiableVariable*>(stat)) {
            count->SetModifier("perk", 1);
            modifier->ApplyAttribute(*attribute, value);
            EXPECT_EQ(count->CurrentValue(), expected) << yaml << " " << index;
        } else {
            auto* factor = dynamic_cast<FloatModifiableVariable*>(stat);
            ASSERT_TRUE(factor) << yaml;
            factor->SetModifier("perk", 1, ValueScalingType::Flat);
            modifier->ApplyAttribute(*attribute, value);
            EXPECT_FLOAT_EQ(factor->CurrentValue(), static_cast<float>(expected)) << yaml << " " << index;
        }
    }
}

// Hit modifiers are the same when their kind, the settings that the kind compares and their filters are; equal ones
// give equal codes.
TEST_F(HitModifierTest, HitModifiersAreEqualByKindSettingsAndFilters) {
    // The rows show which settings count. Splash radius, damage value and the chances do not; the
    // attack number, the delay, the force, the effect and the radius of a target modifier do. Two
    // pierce modifiers differ even with the same text.
    const std::tuple<std::string, std::string, bool> cases[] = {
        {"!SplashDamageHitModifier {}", "!SplashDamageHitModifier {SplashRadius: 4, DamageValue: 1}", true},
        {"!SplashDamageHitModifier {}", "!NthAttackExplodeHitModifier {}", false},
        {"!NthAttackExplodeHitModifier {}", "!NthAttackExplodeHitModifier {SplashRadius: 4}", true},
        {"!NthAttackExplodeHitModifier {}", "!NthAttackExplodeHitModifier {ProjectileNumber: 3}", false},
        {"!DelayedExplosionHitModifier {}", "!DelayedExplosionHitModifier {DelaySeconds: 1}", false},
        {"!DelayedExplosionHitModifier {}", "!DelayedExplosionHitModifier {DamageMultiplier: 0.5}", false},
        {"!PierceHitModifier {}", "!PierceHitModifier {}", false},
        {"!SplitHitModifier {ConcurrentProjectileArcAngles: [10, -10]}",
         "!SplitHitModifier {ConcurrentProjectileArcAngles: [10, -10]}", true},
        {"!SplitHitModifier {ConcurrentProjectileArcAngles: [10]}", "!SplitHitModifier {}", false},
        {"!RedirectHitModifier {}", "!RedirectHitModifier {}", true},
        {"!RedirectHitModifier {}", "!RedirectHitModifier {CanRehit: true}", false},
        {"!ApplyEffectHitModifier {EffectWithData: {Effect: Effects/Burn, Data: !DamageOverTimeEffectData {}}}",
         "!ApplyEffectHitModifier {EffectWithData: {Effect: Effects/Burn, Data: !DamageOverTimeEffectData {}}, "
         "ChanceToApply: 0.5}",
         true},
        {"!ApplyEffectHitModifier {EffectWithData: {Effect: Effects/Burn, Data: !DamageOverTimeEffectData {}}}",
         "!ApplyEffectHitModifier {EffectWithData: {Effect: Effects/Freeze, Data: !FreezeEffectData {}}}", false},
        {"!ApplyEffectHitModifier {}", "!ApplyEffectHitModifier {UseSplashRadius: true}", false},
        {"!ApplyEffectOnMultiHIt {EffectWithData: {Effect: Effects/Burn, Data: !DamageOverTimeEffectData {}}}",
         "!ApplyEffectOnMultiHIt {EffectWithData: {Effect: Effects/Burn, Data: !DamageOverTimeEffectData {}}, "
         "HitCount: 3}",
         false},
        {"!KnockBackHitModifier {}", "!KnockBackHitModifier {KnockBackChance: 1}", true},
        {"!KnockBackHitModifier {}", "!KnockBackHitModifier {Force: 2}", false},
        {"!KnockBackHitModifier {TargetModifier: !RangeTargetModifier {Radius: 2}}",
         "!KnockBackHitModifier {TargetModifier: !RangeTargetModifier {Radius: 2}}", true},
        {"!KnockBackHitModifier {TargetModifier: !RangeTargetModifier {Radius: 2}}",
         "!KnockBackHitModifier {TargetModifier: !RangeTargetModifier {Radius: 3}}", false},
    };
    for (const auto& [first, second, equal] : cases) {
        const Ref<AHitModifier> a = Load<AHitModifier>(first), b = Load<AHitModifier>(second);
        EXPECT_EQ(*a == *b, equal) << first << " and " << second;
        // Asks the other way round and through the opposite operator, so equality has to be
        // symmetric and the two operators have to agree.
        EXPECT_EQ(*b != *a, !equal) << second << " and " << first;
        // Codes are compared for equal pairs only, as unequal modifiers may share one by chance.
        if (equal) EXPECT_EQ(a->GetHashCode(), b->GetHashCode()) << first;
        // This also holds for the pierce modifier, which is equal to itself though not to another
        // loaded from the same text.
        EXPECT_TRUE(*a == *a) << first;
        EXPECT_EQ(a->Priority(), 0);
    }

    const Ref<AHitModifier> a = Load<AHitModifier>("!SplashDamageHitModifier {}"),
                            b = Load<AHitModifier>("!SplashDamageHitModifier {}");
    EXPECT_EQ(a->GetFiltersHashCode(), 0u);
    // Both lists have three entries drawn from the same two names, but in another order and with
    // another name repeated. They count as equal, so the hash may depend on neither the order nor
    // which name is doubled.
    a->ModifierFiltersList = {"Lantern", "Bell", "Lantern"};
    b->ModifierFiltersList = {"Bell", "Lantern", "Bell"};
    EXPECT_TRUE(a->AreFiltersEqual(*b));
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(a->GetFiltersHashCode(), b->GetFiltersHashCode());
    // The same two names without the repeat: the lengths are now 3 and 2, and that alone makes the
    // filters differ.
    b->ModifierFiltersList = {"Bell", "Lantern"};
    EXPECT_FALSE(a->AreFiltersEqual(*b));
    EXPECT_NE(*a, *b);
    // The length matches again, but "Moth" is not in the other list.
    b->ModifierFiltersList = {"Bell", "Lantern", "Moth"};
    EXPECT_NE(*a, *b);
}

TEST_F(HitModifierTest, AKnockBackPushesOnlyInSomeModesAndClasses) {
    const auto enemy = Spawn(*Load<EnemyDefinition>(
        "!EnemyDefinition {use: Enemies/_Enemy, Health: 9, Behaviours: [], UnitKnockbackResistance: 0.25}"));
    // A chance of 1 takes luck out of it. The mode used when none is named does not push, nor does
    // one meant for bosses only. The row that does push comes last, because the velocity is not
    // cleared between rows. Its direction is along z, not y.
    for (const auto& [fields, push] : {std::pair("Force: 10", 0.0f),
                                       {"Mode: UpDirection, KnockableEnemies: [EnemyClasses/Boss]", 0.0f},
                                       {"Mode: UpDirection", 7.5f}}) {
        Strike(*Load<AHitModifier>(fmt::format("!KnockBackHitModifier {{KnockBackChance: 1, {}}}", fields)), enemy);
        EXPECT_EQ(enemy->BodyVelocity(), Vector3(0, 0, push)) << fields;
    }

    // Along the shot's flight, falling part and all.
    SceneObject& flying = Instantiate(*Assets::Load<SceneObject>("Towers/Looks/Lantern/Shot"));
    AProjectile& shot = *flying.GetComponent<AProjectile>();
    // The body has to be non-kinematic to take the velocity that the knock-back reads its
    // direction from.
    shot.Body()->SetKinematic(false);
    shot.Body()->SetVelocity({0, -3, 4});
    // Clears the 7.5 left by the last row, so that the next check sees one push alone.
    enemy->SetBodyVelocity({});
    const AttackInfo along(10, 0, &shot, Player().TargetCollisionMask());
    Load<AHitModifier>("!KnockBackHitModifier {KnockBackChance: 1, Mode: ProjectileDirection}")
        ->GetCopy()
        ->ModifyHit(*enemy, along);
    // The flight (0, -3, 4) has length 5 and so the direction (0, -0.6, 0.8). Times the push of
    // 7.5 that the resistance leaves, that is (0, -4.5, 6).
    EXPECT_EQ(enemy->BodyVelocity(), Vector3(0, -4.5f, 6));

    // An enemy made without a body is told of, not pushed.
    enemy->DisableBehaviour();
    // Destroyed at once, so that the body is already gone when the strike follows in the same
    // frame.
    enemy->PhysicsBody().DestroyComponentImmediately();
    Strike(*Load<AHitModifier>("!KnockBackHitModifier {KnockBackChance: 1, Mode: UpDirection}"), enemy);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("but target does not have rigidbody!")));
}

TEST_F(HitModifierTest, APiercingShotGainsWithEachEnemyIfItsTowerPassesTheFilter) {
    // Builds a perk that adds half the damage for each enemy the projectile has already hit, for
    // towers that pass the given filter.
    const auto rule = [&](const std::string& filter) {
        return Load<ModBehaviourDefinition>(
            "!ModBehaviourDefinition {Template: !ConsecutiveTargetDamageIncreaseBehaviourTemplate "
            "{ConsecutiveProjHitDmgBonusPct: 0.5, RedadFilter: " +
            filter + "}}");
    };
    std::vector<Weak<EnemyController>> row;
    for (const float z : {6, 8, 10}) row.push_back(Dummy({-1.6f, 0, z}));
    Shoot("PierceCount: 2", "!PierceHitModifier {}");
    // The tower's key is made up when it is defined, so it is read back from the wall. The first
    // place there belongs to the hero, the second to the tower just armed.
    const std::string tower = Wall().CurrentTowers()[1]->Definition().Key();
    for (const std::string& filter : std::vector<std::string>{"!RedadDefinitionFilter {Definitions: [" + tower + "]}",
                                                              "!RedadDefinitionFilter {Definitions: [Towers/Lantern]}",
                                                              "!RedadCategoryFilter {}"}) {
        // No game time passes between the shot's tower being armed and the perks being added, so
        // they are in force before the first enemy is hit.
        EXPECT_TRUE(AGame::Service<ModBehaviourManager>()->Add(rule(filter)->GenerateBehaviourInstance(), Self()));
    }
    Wait(1.5);
    // One perk of the three applies: 10, then 10 * 1.5, then 10 * 2. With two of them at work the
    // row would read 10, 20, 30.
    EXPECT_THAT((std::vector{Lost(row[0]), Lost(row[1]), Lost(row[2])}), ElementsAre(10, 15, 20));
}

}  // namespace
}  // namespace Entities
