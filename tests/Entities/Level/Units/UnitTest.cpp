/*
 * These tests play out what happens to units on a level's field: enemies that spawn, become
 * targetable, die and are cleaned up, and the player's base with its health, shield, bars, flashes
 * and moods. Each test builds its state from assets, often written inline as text, then changes it
 * through the units' own methods and moves time on with waits or single frames before it reads the
 * result. Checks made with no wait after a call are deliberate, as they demand that the effect is
 * there at once. Signals are counted through listeners held under the fixture's own handle, and
 * expected log lines are taken out of the log and compared in full number and order.
 */
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Slider.h"
#include "Entities/Level/GameplayEventsManager.h"
#include "Entities/Level/Towers/Definitions/DamageTypeDefinition.h"
#include "Entities/Level/Units/AnimationController.h"
#include "Entities/Level/Units/FieldTest.h"
#include "Entities/Level/Units/HealthBars.h"
#include "Entities/Level/Units/ScreenFlashController.h"
#include "Entities/Level/Units/UnitEvents.h"
#include "Entities/Skills/SkillDefinitions.h"
#include "Entities/Skills/SkillInstances.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/Tweens/TweenAnimationController.h"

namespace Entities {

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using UnitTest = FieldTest;

TEST_F(UnitTest, AnEnemyDiesAndPaysOnceAndIsThenCleanedUp) {
    const Weak<EnemyController> enemy = Spawn("Gloom");
    int paid = 0;
    int deaths = 0;
    AGame::GlobalEventAggregator().Register<EventEnemyDied>(Self(), [&] { ++paid; });
    // This strikes again from inside the handling of the first blow, so the fatal hit is nested in
    // an outer TakeDamage. It would recurse without end if a dead enemy still reported changes of
    // health.
    enemy->HealthChangedSignal.AddListener(Self(), [&] { enemy->TakeDamage(100); });
    // The comma runs both parts in turn: the death is counted, then Die is called again from
    // within the death itself, which must neither signal nor pay a second time.
    enemy->DiedSignal.AddListener(Self(), [&] { ++deaths, enemy->Die(); });

    enemy->TakeDamage(1);
    // By now the enemy is dead. Further damage, a heal and a Terminate must leave it dead and must
    // not bring a second reward.
    enemy->TakeDamage(100);
    enemy->Heal(5);
    enemy->Terminate();

    EXPECT_EQ(paid, 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_TRUE(Enemies().empty());
    const CurrencyAmount& xp = enemy->Definition()->XpReward();
    EXPECT_TRUE(AGame::Service<ICurrencyManager>()->HasEnoughCurrency(xp));
    // Enough for one reward but not for two pins the payment down, so a reward credited twice
    // would be caught even if the event had been raised once.
    EXPECT_FALSE(AGame::Service<ICurrencyManager>()->HasEnoughCurrency(xp.Multiply(2)));
    // The parent has to be fetched while the enemy still exists, since the enemy is gone after the
    // wait. The child count then also covers what the death itself left on the field.
    const Weak<SceneObject> field = enemy->Owner().Parent();
    Wait(2);
    EXPECT_FALSE(enemy);
    EXPECT_EQ(field->ChildCount(), 0) << "the burst stayed";
}

TEST_F(UnitTest, AnEnemyMayBeDestroyedInsideItsOwnDeath) {
    const Weak<EnemyController> enemy = Spawn("Spitter", {0, 0, 6});
    Wait(1.2);
    // The listener removes the object while its death is still being signalled, so code that runs
    // after the signal can't count on the enemy being there.
    enemy->DiedSignal.AddListener(Self(), [&] { enemy->Owner().DestroyImmediately(); });
    // The fatal damage comes from a tick of an effect on the enemy, so the destruction happens
    // beneath the effect's own update and not beneath a direct call from the test.
    Apply(*enemy, "Burn", "!DamageOverTimeEffectData {ApplyInterval: 0.1, AttackInfo: {BaseDamage: 99}}");
    Wait(2);
    EXPECT_FALSE(enemy);
}

// Where it stands in the world decides, whatever its parent, and the bound itself is not below it.
TEST_F(UnitTest, AnEnemyBecomesTargetableInTheFirstFrameInWhichItStandsBelowTheBound) {
    const float bound = Spawner().EnemiesSetTargetableBound();
    const auto standing = [&](Vector3 position) {
        // The empty list of behaviours leaves the moving to the test, which relies on each enemy
        // staying where it was put.
        return Spawn(*Load<EnemyDefinition>("!EnemyDefinition {use: Enemies/_Enemy, Health: 100, Behaviours: []}"),
                     position);
    };
    const auto frame = [&] { Wait(1.0 / 60); };
    const auto gone = standing({0, 0, bound + 5});
    const auto edge = standing({0, 0, bound + 5});
    const auto lifted = standing({2, 0, bound + 5});
    const auto tilted = standing({4, 0, bound + 5});
    const auto resting = standing({6, 0, bound - 5});
    // This one already stands below the bound, so being disabled is all that keeps it from
    // becoming targetable.
    resting->SetEnabled(false);
    Wait(0.5);
    for (const auto& enemy : {gone, edge, lifted, tilted, resting}) EXPECT_FALSE(enemy->IsTargetable());
    // The first leaves, which moves the others in what watches them.
    gone->Owner().DestroyImmediately();

    edge->Owner().SetPosition({0, 0, bound});
    frame();
    EXPECT_FALSE(edge->IsTargetable());
    // The nearest float below the bound is the smallest step that can count, so this and the check
    // at the bound itself tell a strict comparison from one that includes equality.
    edge->Owner().SetPosition({0, 0, std::nextafter(bound, -INFINITY)});
    frame();
    EXPECT_TRUE(edge->IsTargetable());
    // Targetability is not withdrawn when the enemy goes back above the bound.
    edge->Owner().SetPosition({0, 0, bound + 5});
    frame();
    EXPECT_TRUE(edge->IsTargetable()) << "for good";

    // A parent that is moved, and one that it is moved to, turned so that its y is the world's z.
    SceneObject& lift = SceneObject::Create("Lift", lifted->Owner().Parent());
    lifted->Owner().SetParent(&lift);
    SceneObject& tilt = SceneObject::Create("Tilt", tilted->Owner().Parent());
    tilt.SetRotation(FromEuler(90, 0, 0));
    frame();
    EXPECT_FALSE(lifted->IsTargetable());
    // Only the parent moves here. The enemy goes from bound + 5 to bound + 5 - 5.5 = bound - 0.5,
    // so a check that waited for the enemy's own position to be set would miss it.
    lift.SetPosition({0, 0, -5.5f});
    frame();
    EXPECT_TRUE(lifted->IsTargetable());
    // Keeping the local placement means that the change of parent alone moves the enemy in the
    // world.
    tilted->Owner().SetParent(&tilt, Keep::LocalPlacement);
    // Under the turned parent the local y of bound - 1 becomes the world's z, which is below the
    // bound, while the local z of bound + 5 is above it. A check that read the local z would
    // therefore give the wrong answer.
    tilted->Owner().SetLocalPosition({4, bound - 1, bound + 5});
    frame();
    EXPECT_NEAR(tilted->Position().z, bound - 1, 1e-4f);
    EXPECT_TRUE(tilted->IsTargetable());

    // A disabled one is not looked at until it is enabled again.
    frame();
    EXPECT_FALSE(resting->IsTargetable());
    resting->SetEnabled(true);
    frame();
    EXPECT_TRUE(resting->IsTargetable());
}

// The rows are the order of the enemies' steps: those that leave make gaps, which close without moving the others
// out of their order, and one that comes back takes its turn after those already there. An enemy's body keeps its
// record in the table while the enemy has a row.
TEST_F(UnitTest, TheEnemiesTableKeepsItsRowsInTheOrderInWhichTheyCameAsTheyLeaveAndComeBack) {
    std::vector<Weak<EnemyController>> enemies;
    for (int i = 0; i < 6; ++i) enemies.push_back(SpawnDummy());
    Wait(0.1);
    // One table on a common parent serves all six enemies, so it can be found through any of them.
    EnemyTable& table = *enemies[0]->GetComponentInParent<EnemyTable>();
    const auto kept = [&](int i) { return table.Bodies().Keeps(enemies[i]->PhysicsBody()); };
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(kept(i)) << "enemy " << i;
    // Gives the row of each named enemy in the order asked for, so an ascending result means that
    // the enemies keep that order in the table.
    const auto rows = [&](std::initializer_list<int> which) {
        std::vector<uint32_t> found;
        for (const int i : which) found.push_back(enemies[i]->TableRow());
        return found;
    };
    EXPECT_THAT(rows({0, 1, 2, 3, 4, 5}), ElementsAre(0, 1, 2, 3, 4, 5));

    // Three ways of leaving are mixed: enemy 1 is killed, 3 is disabled and 4 is destroyed at
    // once. That leaves 0, 2 and 5, which close up to rows 0, 1 and 2.
    Hit(nullptr, *enemies[1], 1000);
    enemies[3]->SetEnabled(false);
    enemies[4]->Owner().DestroyImmediately();
    Wait(0.1);
    EXPECT_EQ(table.Count(), 3u);
    EXPECT_THAT(rows({0, 2, 5}), ElementsAre(0, 1, 2));
    EXPECT_EQ(enemies[3]->TableRow(), EnemyTable::NO_ROW);
    EXPECT_FALSE(kept(3));
    EXPECT_TRUE(enemies[3]->PhysicsBody().IsActiveAndEnabled()) << "its body goes on in the world's own store";

    // Enabling enemy 3 before a new one is spawned decides their order: 3 gets row 3 and the
    // newcomer, index 6 in the vector, gets row 4. Enemy 3 does not get its old place between 2
    // and 5 back.
    enemies[3]->SetEnabled(true);
    enemies.push_back(SpawnDummy());
    Wait(0.1);
    EXPECT_THAT(rows({0, 2, 5, 3, 6}), ElementsAre(0, 1, 2, 3, 4));
    for (const int i : {0, 2, 5, 3, 6}) EXPECT_TRUE(kept(i)) << "enemy " << i;
}

// An enemy moves its body through its row, whose record in the table's store moves as the rows and the records close
// their gaps; an enemy with no row, or whose table has gone, moves the body itself.
TEST_F(UnitTest, AnEnemyMovesItsBodyThroughItsRowWhereverTheRowAndTheRecordHaveGone) {
    std::vector<Weak<EnemyController>> enemies;
    for (int i = 0; i < 6; ++i) enemies.push_back(SpawnDummy());
    Wait(0.1);
    // With 0, 1 and 3 destroyed and 4 disabled, enemies 2 and 5 are left in rows 0 and 1. Their
    // rows no longer match their indices, so a row number remembered from before would reach the
    // wrong body.
    for (const int i : {0, 1, 3}) enemies[i]->Owner().DestroyImmediately();
    enemies[4]->SetEnabled(false);
    Wait(0.1);
    EnemyTable& table = *enemies[2]->GetComponentInParent<EnemyTable>();
    ASSERT_EQ(enemies[2]->TableRow(), 0u) << "the rows have closed their gaps";

    // Each index gets its own vector, such as (1, 0, -2) for 2, so a write that lands in another
    // enemy's body shows up as a wrong value.
    const auto push = [&](int i) { return Vector3(0.5f * static_cast<float>(i), 0, -static_cast<float>(i)); };
    for (const int i : {2, 4, 5}) {
        SCOPED_TRACE(i);
        EnemyController& enemy = *enemies[i];
        // Enemy 4 is disabled and has no row, yet the same calls must work on it through the body
        // itself.
        EXPECT_EQ(static_cast<bool>(enemy.RowBody()), i != 4);
        enemy.SetBodyVelocity(push(i));
        // The impulse adds as much velocity as was just set, which holds for a body of mass one.
        // Enemy 2 goes from (1, 0, -2) to (2, 0, -4), read alike through the enemy and through its
        // body.
        enemy.AddBodyImpulse(push(i));
        EXPECT_EQ(enemy.PhysicsBody().Velocity(), push(i) * 2.0f);
        EXPECT_EQ(enemy.BodyVelocity(), push(i) * 2.0f);
        EXPECT_EQ(enemy.BodyPosition(), enemy.PhysicsBody().Position());
    }
    const Vector3 start = enemies[5]->BodyPosition();
    // The velocity left from the loop has to be cleared first, or its drift would be added to the
    // move of exactly one unit.
    enemies[5]->SetBodyVelocity({});
    enemies[5]->MoveBody(start + Vector3(0, 0, -1));
    // The move is checked after time has passed, on the body and on the scene object, since the
    // object has to follow its body.
    Wait(0.1);
    EXPECT_NEAR(enemies[5]->BodyPosition().z, start.z - 1, 1e-4f);
    EXPECT_NEAR(enemies[5]->Owner().Position().z, start.z - 1, 1e-4f);

    // Losing the table must clear the row at once, with no frame in between, as a row kept past
    // this point would refer to a table that is gone. The body stays active and takes velocities
    // directly.
    table.DestroyComponentImmediately();
    EXPECT_EQ(enemies[2]->TableRow(), EnemyTable::NO_ROW);
    EXPECT_FALSE(enemies[2]->RowBody());
    EXPECT_TRUE(enemies[2]->PhysicsBody().IsActiveAndEnabled());
    enemies[2]->SetBodyVelocity(push(1));
    EXPECT_EQ(enemies[2]->PhysicsBody().Velocity(), push(1));
}

TEST_F(UnitTest, AnInvalidHealthIsLoggedAndBecomesOne) {
    const auto enemy = Spawn(*Load<EnemyDefinition>("!EnemyDefinition {use: Enemies/_Enemy, Health: -3}"));
    // A health below one is raised to the least that leaves the enemy alive, so -3 becomes 1 and
    // the spawn still goes through.
    EXPECT_EQ(enemy->CurrentHealth(), 1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("has invalid health value: -3")));
}

TEST_F(UnitTest, AnEnemysResistanceAndPowerStayWithinTheirRanges) {
    const auto enemy = Load<EnemyDefinition>(
        "!EnemyDefinition {use: Enemies/_Enemy, UnitKnockbackResistance: 1.5, PowerMultiplier: -2}");
    // Out-of-range values are brought to the nearest end of their range: 1.5 becomes 1 and -2
    // becomes 0.
    EXPECT_EQ(enemy->UnitKnockbackResistance(), 1) << "a resistance above 1 would pull the enemy in";
    EXPECT_EQ(enemy->PowerMultiplier(), 0);
    // ElementsAre also fixes the order, in which the power is reported before the resistance
    // although the text names them the other way round.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("PowerMultiplier must be from 0 to 3"),
                                          HasSubstr("UnitKnockbackResistance must be from 0 to 1")));
}

// Only the first record for a damage type scales it; other types, and an attack of no type, pass unchanged.
TEST_F(UnitTest, AnAffinityScalesTheDamageOfItsTypeByItsKind) {
    // Each case starts from a damage of 20. Flat adds, so -5 gives 15; a percentage of 50 and a
    // fraction of 0.5 both give 20 * 1.5 = 30; a multiplier of 0 gives 0. In the last case only
    // the first record counts, so the result is 20 + 1 = 21 and the tripling is not applied.
    const std::pair<const char*, float> cases[] = {
        {"{ModifierType: Flat, Value: -5}", 15},
        {"{ModifierType: AdditivePercentage, Value: 50}", 30},
        {"{ModifierType: Multiplier, Value: 0}", 0},
        {"{ModifierType: AdditiveFraction, Value: 0.5}", 30},
        {"{ModifierType: Flat, Value: 1}, {ModifierType: Multiplier, Value: 3}", 21},
    };
    const auto fire = Assets::Load<DamageTypeDefinition>("DamageTypes/Fire");
    const auto frost = Assets::Load<DamageTypeDefinition>("DamageTypes/Frost");
    for (const auto& [records, scaled] : cases) {
        std::string affinities = records;
        // Puts the damage type into every record by inserting it after each opening brace. The
        // step past the brace just handled keeps the search from finding it again, and the
        // inserted text must hold no brace of its own.
        for (size_t at = 0; (at = affinities.find('{', at)) != std::string::npos; ++at) {
            affinities.insert(at + 1, "DamageType: DamageTypes/Fire, ");
        }
        const auto enemy = Load<EnemyDefinition>(
            fmt::format("!EnemyDefinition {{use: Enemies/_Enemy, Affinities: [{}]}}", affinities));
        EXPECT_FLOAT_EQ(enemy->ScaleDamageByAffinity(20, fire.Get()), scaled) << records;
        EXPECT_EQ(enemy->ScaleDamageByAffinity(20, frost.Get()), 20) << records;
        EXPECT_EQ(enemy->ScaleDamageByAffinity(20, nullptr), 20) << records;
    }
}

TEST_F(UnitTest, AHitFlashesAndAHealDoesNot) {
    const auto enemy = SpawnDummy();
    const auto flash = [&] { return enemy->GetComponentInChildren<MeshRenderer>()->GetFloat("_Damage"); };
    enemy->TakeDamage(10);
    Play().RunFrames();
    EXPECT_EQ(flash(), 1);
    // The flash of the hit has to run out first, so that a value above zero after the heal could
    // only come from the heal.
    Wait(0.5);
    enemy->Heal(5);
    Play().RunFrames();
    EXPECT_EQ(flash(), 0);
}

TEST_F(UnitTest, AFlashFadesRestartsWithANewHitAndEndsWhenTheUnitIsPutAway) {
    const auto enemy = SpawnDummy();
    const MeshRenderer& model = *enemy->GetComponentInChildren<MeshRenderer>();
    enemy->TakeDamage(10);
    // After three frames the flash is partly faded, so the return to 1 after the next hit shows a
    // restart and not a flash that never faded.
    Play().RunFrames(3);
    EXPECT_GT(model.GetFloat("_Damage"), 0);
    EXPECT_LT(model.GetFloat("_Damage"), 1);
    enemy->TakeDamage(10);
    Play().RunFrames();
    EXPECT_EQ(model.GetFloat("_Damage"), 1);

    // The unit is switched off while its flash is still running. The value must drop to 0 in that
    // very call, since no later frame would clear it on an inactive object.
    Play().RunFrames();
    enemy->Owner().SetActive(false);
    EXPECT_EQ(model.GetFloat("_Damage"), 0);
    enemy->Owner().SetActive(true);
    Play().RunFrames();
    EXPECT_EQ(model.GetFloat("_Damage"), 0) << "the flash went with the disabling";
}

TEST_F(UnitTest, TheShieldTakesDamageBeforeHealth) {
    // The cases are a shield that outlasts the blow, one that is used up exactly, and one that is
    // short: 10 against 15 leaves 5 for the health. The last two set the shield out of range,
    // where -5 counts as 0 and 1000 is cut to the maximum of 50.
    const struct {
        float Shield, Damage, ShieldLeft, HealthLost;
    } cases[] = {{10, 4, 6, 0}, {10, 10, 0, 0}, {10, 15, 0, 5}, {-5, 3, 0, 3}, {1000, 0, 50, 0}};
    Player().MaxShield().SetBaseValue(50);
    for (const auto& c : cases) {
        Player().SetShield(c.Shield);
        // Hit returns the health that was lost, so damage taken by the shield does not appear in
        // it.
        EXPECT_EQ(Hit(nullptr, Player(), c.Damage), c.HealthLost);
        EXPECT_EQ(Player().Shield(), c.ShieldLeft);
    }
}

// An attacker aims at the anchor of the base nearest to it, the first of two as near; one with no place, at any.
TEST_F(UnitTest, TheBaseIsAimedAtByItsAnchorNearestTheAttacker) {
    std::vector<Vector3> anchors;
    for (const char* name : {"Aim1", "Aim2", "Aim3", "Aim4", "Aim5"}) {
        anchors.push_back(Player().Owner().Find(name)->Position());
    }
    for (const Vector3& anchor : anchors) {
        // Half a unit to either side must still pick the same anchor. The aim is the anchor's
        // exact position, and asking for the position 5 later gives the same point.
        EXPECT_EQ(Player().GetRandomTargetPosition(anchor + Vector3(0.5f, 0, 9)), anchor);
        EXPECT_EQ(Player().GetRandomTargetPositionInTime(anchor + Vector3(-0.5f, 2, 20), 5), anchor);
    }
    // An attacker far beyond either end gets the outermost anchor on that side, which relies on
    // the names running in order along x.
    EXPECT_EQ(Player().GetRandomTargetPosition(anchors.front() - Vector3(40, 0, 0)), anchors.front());
    EXPECT_EQ(Player().GetRandomTargetPosition(anchors.back() + Vector3(40, 0, 0)), anchors.back());

    const Vector3 between = (anchors[1] + anchors[2]) * 0.5f;
    // The tie has to be exact in floating point, or the next check would only test which anchor is
    // slightly nearer.
    ASSERT_EQ(SqrMagnitude(between - anchors[1]), SqrMagnitude(between - anchors[2]));
    EXPECT_EQ(Player().GetRandomTargetPosition(between), anchors[1]);

    std::vector<Vector3> chosen;
    for (int draw = 0; draw < 40; ++draw) {
        // Without an attacker's position each draw must still be one of the five anchors. Forty
        // draws with more than two different results show that the choice varies without demanding
        // that every anchor comes up.
        const Vector3 aim = Player().GetRandomTargetPosition(std::nullopt);
        EXPECT_TRUE(std::ranges::count(anchors, aim) == 1) << aim.x;
        if (std::ranges::count(chosen, aim) == 0) chosen.push_back(aim);
    }
    EXPECT_GT(chosen.size(), 2u);
}

TEST_F(UnitTest, ARevivedBaseTakesEffectsAndCanFallAgain) {
    int deaths = 0;
    Player().DiedSignal.AddListener(Self(), [&] { ++deaths; });
    Player().TakeDamage(1e6f);
    // A blow to a base that has already fallen must not signal a second death.
    Player().TakeDamage(1);
    EXPECT_EQ(deaths, 1);

    // Setting the health above zero revives the base, after which effects apply to it and a new
    // fall signals again.
    Player().OverrideHealth(100);
    Apply(Player(), "Regen", "!HealthRegenEffectData {UseAbsoluteHealth: true, AbsoluteHealthRegenPerSecond: 7}");
    // The wait is long enough for one second's worth of healing but not two, so 100 becomes 107.
    Wait(1.2);
    EXPECT_EQ(Player().CurrentHealth(), 107);
    Player().TakeDamage(1e6f);
    EXPECT_EQ(deaths, 2);
}

TEST_F(UnitTest, TheBarsAndTheMoodFollowTheBase) {
    using Idle = GameplayEventsManager::IdleStatePresets;
    std::vector<Idle> moods;
    Scene().GetGameplayEventsManager()->OnIdleStateChanged.AddListener(Self(),
                                                                       [&](Idle mood) { moods.push_back(mood); });
    SceneObject& bars = Scene().PlayerHealthBarDisplays().front()->Owner();
    const auto fill = [&](const char* name) { return bars.Find(name)->GetComponent<Slider>()->Value(); };

    Player().MaxHealth().SetBaseValue(1000);
    // The five healths bring only two mood events, because a mood is reported when it changes and
    // not with each change of health.
    for (const float health : {900.0f, 660.0f, 500.0f, 330.0f, 1.5f}) Player().OverrideHealth(health);
    Player().SetShield(Player().MaxShield() / 2);
    // The sliders are read only after a pause, which gives them time to reach their values.
    Wait(0.5);
    EXPECT_THAT(moods, ElementsAre(Idle::Danger, Idle::BigDanger));
    // The plain fraction would be 1.5 / 1000 = 0.0015. The bar shows more than that while some
    // health is left, yet goes down to 0 when the health is 0, as checked at the end.
    EXPECT_NEAR(fill("Health"), 0.0514f, 1e-4f);
    EXPECT_FLOAT_EQ(fill("Shield"), 0.5f);
    // The numbers are whole, rounded down, so that a base at 1.5 does not read as 2 it has not got.
    const auto text = [&](const char* name) { return bars.Find(name)->GetComponent<Text>()->GetText(); };
    // The battle binds the shield's number as each battle starts, which this field does not run.
    ASSERT_TRUE(Scene().PlayerShieldDisplay()) << "the level names the shield's number";
    Scene().PlayerShieldDisplay()->Initialize(Player());
    Player().MaxShield().SetBaseValue(41);
    Player().SetShield(40.9f);
    EXPECT_EQ(text("Now"), "1");
    EXPECT_EQ(text("Max"), "1000");
    EXPECT_EQ(text("ShieldAmount"), "40");

    // With a maximum of 0 the fraction would be 0 / 0, so the bar needs a case of its own to show
    // 0 and not an undefined value.
    Player().MaxShield().SetBaseValue(0);
    Player().SetShield(0);
    Player().OverrideHealth(0);
    Wait(0.5);
    EXPECT_EQ(fill("Health"), 0);
    EXPECT_EQ(fill("Shield"), 0);
}

// Switched on again within its dissolve, the bubble keeps the dissolve until it begins to grow, and grows from nothing.
TEST_F(UnitTest, TheShieldBreaksOffAndGrowsBackWhole) {
    const Renderer& bubble = *Player().Owner().Find("Shield/Bubble")->GetComponent<Renderer>();
    const auto value = [&](const char* name) { return bubble.GetFloat(name); };
    Player().MaxShield().SetBaseValue(50);
    Player().SetShield(50);
    Wait(1);
    EXPECT_EQ(value("_Fill"), 1);
    EXPECT_EQ(value("_Break"), 0);

    Player().SetShield(0);
    // The pause ends within the dissolve, which the two bounds on the value confirm before the
    // shield comes back.
    Wait(0.2);
    const float broken = value("_Break");
    EXPECT_GT(broken, 0);
    EXPECT_LT(broken, 1);
    Player().SetShield(50);
    // Read before any frame has run, so the bubble does not jump at the moment the shield is set.
    // One frame later the break is gone and the fill is still low, which shows growth from
    // nothing.
    EXPECT_EQ(value("_Break"), broken);
    Wait(1.0 / 60);
    EXPECT_EQ(value("_Break"), 0);
    EXPECT_LT(value("_Fill"), 0.5f);
    Wait(1);
    EXPECT_EQ(value("_Fill"), 1);
    EXPECT_EQ(value("_Break"), 0);
}

TEST_F(UnitTest, AHitOnTheShieldFlashesItAgainFromWhereItWas) {
    const Renderer& bubble = *Player().Owner().Find("Shield/Bubble")->GetComponent<Renderer>();
    const auto damaged = [&] { return bubble.GetFloat("_Damaged"); };
    Player().MaxShield().SetBaseValue(50);
    Player().SetShield(50);
    Wait(1);
    // Gaining a shield is no hit, so the growth leaves this value at 0.
    EXPECT_EQ(damaged(), 0);

    Player().SetShield(40);
    Wait(0.04);
    const float flashed = damaged();
    EXPECT_GT(flashed, 0.5f);
    Wait(0.1);
    const float fading = damaged();
    EXPECT_LT(fading, flashed);
    EXPECT_GT(fading, 0);
    Player().SetShield(30);
    // So soon after the second hit the value is already above where it had faded to. It rises from
    // there; a flash that began again from zero would have to climb back first.
    Wait(0.02);
    EXPECT_GT(damaged(), fading);
    Wait(0.5);
    EXPECT_EQ(damaged(), 0);
    EXPECT_EQ(bubble.GetFloat("_Fill"), 1) << "a hit leaves the bubble whole";
}

TEST_F(UnitTest, EachBlowToTheBaseFlashesTheScreenAfresh) {
    ScreenFlashController* flashes = Scene().Owner().GetComponentInChildren<ScreenFlashController>();
    ASSERT_TRUE(flashes);
    const CanvasGroup& hurt = *flashes->Owner().Find("Hurt")->GetComponent<CanvasGroup>();
    const CanvasGroup& shielded = *flashes->Owner().Find("Shielded")->GetComponent<CanvasGroup>();
    Player().MaxHealth().SetBaseValue(1000);
    Player().OverrideHealth(1000);
    // Lets anything set off by the change of health die down, so that the flashes seen later come
    // from the blows.
    Wait(0.5);
    EXPECT_EQ(hurt.Alpha(), 0);

    Player().TakeDamage(10);
    Wait(0.2);
    const float fading = hurt.Alpha();
    EXPECT_GT(fading, 0);
    EXPECT_LT(fading, 1);
    Player().TakeDamage(10);
    // No time passes between the blow and this check, so the restart has to set the full alpha at
    // once.
    EXPECT_EQ(hurt.Alpha(), 1) << "from full again";
    Wait(0.5);
    EXPECT_EQ(hurt.Alpha(), 0);
    EXPECT_EQ(shielded.Alpha(), 0);

    Player().MaxShield().SetBaseValue(50);
    Player().SetShield(50);
    // Lowering the shield alone counts as a blow to it, and it lights only the shield's flash. The
    // damage flash stays dark until it is asked for directly below.
    Player().SetShield(40);
    EXPECT_EQ(shielded.Alpha(), 1);
    EXPECT_EQ(hurt.Alpha(), 0);
    flashes->PlayDamageFlashAnimation();
    EXPECT_EQ(hurt.Alpha(), 1);
}

TEST_F(UnitTest, AUnitWithNoModelToFlashSaysSoWhenMade) {
    // Registers the text as an asset under this path, from where Load can fetch it. The child has
    // no renderer, so the effect finds no material when the object is made.
    Assets::AddText("Test/Dull", "components: [!DamageFlashEffect {}]\nchildren: [{name: Model}]");
    Instantiate(*Assets::Load<SceneObject>("Test/Dull"), &Scene().Owner());
    EXPECT_THAT(TakeErrors(), ElementsAre("Could not find material supporting shader property '_Damage'"));
}

// The first preset of the key plays; an unknown key only warns.
TEST_F(UnitTest, AnAnimationPlaysByItsKey) {
    Assets::AddText("Test/Keyed", R"(
components:
  - !AnimationController {AnimationPresets: [{Key: Shoot, Animation: "#First"}, {Key: Shoot, Animation: "#Second"}]}
children:
  - {name: First, components: [!TweenAnimationController {Animation: [!TweenPunch {Target: "#", Scale: 0.1, Duration: 1}]}]}
  - {name: Second, components: [!TweenAnimationController {Animation: [!TweenPunch {Target: "#", Scale: 0.1, Duration: 1}]}]})");
    SceneObject& unit = Instantiate(*Assets::Load<SceneObject>("Test/Keyed"), &Scene().Owner());
    // Drops any warnings from making the unit, so the check at the end sees only the one for the
    // unknown key.
    TakeWarnings();
    const auto playing = [&](const char* name) {
        return unit.Find(name)->GetComponent<TweenAnimationController>()->IsPlaying();
    };
    unit.GetComponent<AnimationController>()->PlayAnimation("Shoot");
    EXPECT_TRUE(playing("First"));
    EXPECT_FALSE(playing("Second"));

    // Keys are compared with regard to case, so this does not match Shoot.
    unit.GetComponent<AnimationController>()->PlayAnimation("shoot");
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Animation preset with key shoot not found.")));
}

TEST_F(UnitTest, AMoodHandlerCatchesUpWhenShownAndThenFollows) {
    Assets::AddText("Test/Face", R"(
components:
  - !MultiStateObjectBehaviour {CurrentState: Idle, StatePresets: [{StateID: Idle}, {StateID: Danger}, {StateID: BigDanger}]}
  - !GameplayEventsHandler {IdleStateControl: "#"})");
    // The mood changes before the handler exists, so no event can tell it. It has to ask for the
    // current mood when it is made.
    Player().OverrideHealth(Player().MaxHealth() / 2);
    SceneObject& face = Instantiate(*Assets::Load<SceneObject>("Test/Face"), &Scene().Owner());
    const auto& mood = *face.GetComponent<AMultiStateBehaviour>();
    EXPECT_EQ(mood.CurrentState(), "Danger");
    Player().OverrideHealth(1);
    EXPECT_EQ(mood.CurrentState(), "BigDanger");
}

// A chosen skill is a heal only when it acts at once with a heal among its actions; every event notifies, repeats too.
TEST_F(UnitTest, EachBattleEventSetsTheMoodOfTheMoment) {
    using State = GameplayEventsManager::StatePresets;
    using namespace GameplayEvents;
    std::vector<State> states;
    Scene().GetGameplayEventsManager()->OnStateChanged.AddListener(Self(),
                                                                   [&](State state) { states.push_back(state); });
    const auto chosen = [](Ref<ASkillInstance> skill) { return SkillChoiceSelectedEvent{std::move(skill)}; };
    const auto mend = Assets::Load<ASkillDefinition>("Skills/Mend");
    // The same kind of skill as the heal but given no actions, which separates the check of the
    // actions from the check of the skill's type.
    const auto actionless =
        Load<ASkillDefinition>("!InstantActionSkillDefinition {use: Skills/_Instant, with: {Key: Mend, Icon: Heart}}");

    auto& events = AGame::GlobalEventAggregator();
    events.Trigger(SkillChoiceOpenedEvent{});
    events.Trigger(chosen(New<InstantActionSkillInstance>(mend)));
    events.Trigger(chosen(New<InstantActionSkillInstance>(actionless)));
    events.Trigger(chosen(New<PassiveModifierSkillInstance>(Assets::Load<ASkillDefinition>("Skills/Bastion"))));
    // A choice may carry no skill at all. It counts as an upgrade, so the skill must be tested for
    // null before its type is looked at.
    events.Trigger(chosen(nullptr));
    events.Trigger(TalkingEvent{});
    events.Trigger(VictoryEvent{});
    events.Trigger(VictoryEvent{});
    events.Trigger(DefeatEvent{});
    // Nine events give nine states. The four choices read Heal for the mending skill, then Upgrade
    // for the one without actions, the passive one and the null one, and the second victory is
    // reported again.
    EXPECT_THAT(states, ElementsAre(State::Maintenance, State::Heal, State::Upgrade, State::Upgrade, State::Upgrade,
                                    State::Talking, State::Victory, State::Victory, State::Defeat));
    EXPECT_EQ(Scene().GetGameplayEventsManager()->CurrentState(), State::Defeat);
}

TEST_F(UnitTest, AnAnimationEndsOnceItHasPlayedUnlessAnotherTakesItsLayer) {
    UnitAnimator& animator = *SpawnDummy()->GetAnimator();
    int strikes = 0;
    animator.AttackAnimationEventSignal.AddListener(Self(), [&] { ++strikes; });
    const Task<> walk = animator.PlayAnimation(UnitAnimation::Walk);
    // Both animations use the same layer, so starting the attack cancels the wait for the walk.
    // Its task ends as canceled and not as succeeded, which lets a caller tell the two apart.
    const Task<> attack = animator.PlayAnimation(UnitAnimation::Attack);
    Wait(0.2);
    EXPECT_EQ(walk.Status(), TaskStatus::Canceled);
    EXPECT_FALSE(attack.IsDone());
    // The attack ends between 0.2 and 0.6 seconds, and its strike event must have come exactly
    // once by then.
    Wait(0.4);
    EXPECT_TRUE(attack.Succeeded());
    EXPECT_EQ(strikes, 1);
    EXPECT_TRUE(animator.PlayAnimation(UnitAnimation::Victory).Succeeded()) << "a missing state must not hang";

    // The caller's own token ends its wait too.
    CancellationSource caller;
    const Task<> called = animator.PlayAnimation(UnitAnimation::Attack, {}, caller.Token());
    Wait(0.1);
    EXPECT_FALSE(called.IsDone());
    caller.Cancel();
    // The cancellation is noticed as time moves on, so a short wait comes before the status is
    // read. The attack would not have ended by itself this early, as the first one was still
    // running after 0.2 seconds.
    Wait(0.05);
    EXPECT_EQ(called.Status(), TaskStatus::Canceled);
}

// Only a replay of the running state is recorded, and a layer that the animator lacks is warned of and plays nothing.
TEST_F(UnitTest, AnAnimatorRecordsWhatItRestartsAndRefusesALayerItLacks) {
    UnitAnimator& animator = *SpawnDummy()->GetAnimator();
    EXPECT_EQ(animator.GetCurrentAnimation(UnitAnimationLayer::Default), std::nullopt);
    animator.PlayAnimation(UnitAnimation::Walk);
    EXPECT_EQ(animator.GetCurrentAnimation(UnitAnimationLayer::Default), std::nullopt) << "a cross-fade is no replay";
    // The walk is already the running state, so this call restarts it, and only now does the layer
    // have a recorded animation.
    animator.PlayAnimation(UnitAnimation::Walk);
    EXPECT_EQ(animator.GetCurrentAnimation(UnitAnimationLayer::Default), UnitAnimation::Walk);

    TakeWarnings();
    UnitAnimator::AnimationConfig beyond;
    beyond.Layer = static_cast<UnitAnimationLayer>(2);
    // The task comes back already completed, so a caller that awaits it goes on at once in spite
    // of the refusal.
    EXPECT_TRUE(animator.PlayAnimation(UnitAnimation::Walk, beyond).Succeeded());
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Layer 2 does not exist in animator")));
    // A refused call must leave the earlier record alone, here and after the unnamed animation
    // below.
    EXPECT_EQ(animator.GetCurrentAnimation(UnitAnimationLayer::Default), UnitAnimation::Walk);

    // A value beyond the enumeration has no name, so no state to play.
    const auto unnamed = static_cast<UnitAnimation>(8);
    EXPECT_EQ(GetAnimationName(unnamed), "");
    EXPECT_TRUE(animator.PlayAnimation(unnamed).Succeeded());
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Animation  does not exist in animator")));
    EXPECT_EQ(animator.GetCurrentAnimation(UnitAnimationLayer::Default), UnitAnimation::Walk);
}

}  // namespace

}  // namespace Entities
