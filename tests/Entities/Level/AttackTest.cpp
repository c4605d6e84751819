/*
 * Follows an attack from its numbers to its effects: damage rolls and saving, critical hits,
 * dodges, processors, floating numbers and health bars. Tests build a plain attack with Blow, send
 * it through InitiateAttack, and then read health, signals or what is on screen. Processors
 * registered with the service stay until they are unregistered, while those passed with a call
 * apply to that attack alone. The fixture silences the hero and critical hits, so damage is exact
 * unless a test turns chance back on.
 */
#include "Engine/Json/JsonSerializer.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Entities/Level/Attachments/AAttachmentController.h"
#include "Entities/Level/Attachments/AttackInfo.h"
#include "Entities/Level/BattleTest.h"
#include "Entities/Level/Feedback/ShownNumbers.h"
#include "Entities/Level/Feedback/VitalNumberController.h"
#include "Entities/Level/Feedback/VitalNumberSpawnerService.h"
#include "Entities/Level/Feedback/WorldUIComponents.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Units/EnemyClassDefinition.h"
#include "Entities/View/Camera/LevelPositionTranslator.h"

namespace Entities {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class AttackTest : public BattleTest {
public:
    void SetUp() override {
        StartBattle();
        // Left active, the hero could attack by itself and disturb the health that the tests
        // compare.
        Hero().DisableBehaviour();
        // A chance below zero fails every roll. Tests that want a certain critical hit or dodge
        // set 2 instead, well above 1.
        Base().CriticalChance().SetBaseValue(-1);
    }

    static RedadController& Hero() { return *Level().GetGridController()->CurrentTowers().at(0); }
    static AttackInfo Blow(float damage) {
        AttackInfo attack;
        attack.BaseDamage = damage;
        return attack;
    }
    /// With what the floating numbers say.
    std::vector<std::string> Texts() {
        // Two frames run first, so that numbers spawned by the last attack have time to reach the
        // screen.
        Play().RunFrames(2);
        std::vector<std::string> texts = App::GameState::VisibleTexts();
        std::ranges::copy(ShownNumbers(), std::back_inserter(texts));
        return texts;
    }
};

// An attack varies within its share each time its damage is read, and its copies keep all but what they change.
TEST(AttackInfoTest, DamageVariesWithinItsShareAndCopiesKeepTheRest) {
    // A share of 0.25 around 40 gives 30 to 50. The damage is read 50 times because each read
    // rolls anew, and one read could hide a value out of range.
    const AttackInfo attack(40, 0.25f, nullptr, {LayerMask::Of(3), LayerMask::Of(4)}, 7);
    for (int read = 0; read < 50; ++read) {
        const float damage = attack.Damage();
        EXPECT_GE(damage, 30);
        EXPECT_LE(damage, 50);
    }
    // With no variability the damage is exact, which the health checks of the battle tests depend
    // on.
    EXPECT_EQ(AttackInfo(40, 0, nullptr, {}).Damage(), 40);
    const AttackInfo splash = attack.CopyWithDamageOverridden(9);
    EXPECT_EQ(splash.BaseDamage, 9);
    EXPECT_EQ(splash.AttackIndex(), 7);
    EXPECT_TRUE(splash.CollisionMask.IsSameList(attack.CollisionMask)) << "the one list, not a copy";
    // Changing the source shares the mask list as well, as changing the damage does.
    EXPECT_TRUE(attack.CopyWithSource(nullptr).CollisionMask.IsSameList(attack.CollisionMask));
    EXPECT_EQ(splash.DamageVariability, 0.25f);
}

// A saved attack keeps its numbers under their short names, but not its place in the weapon's count.
TEST(AttackInfoTest, ASavedAttackReadsBackAsNoWeaponsAttack) {
    JsonSerializer serializer;
    const Json saved = serializer.ToJson(AttackInfo(40, 0.25f, nullptr, {LayerMask::Of(3), LayerMask::Of(5)}, 7));
    std::vector<std::string> names;
    for (const auto& member : saved.Members()) names.push_back(member.Name);
    // Four members are written and the attack index is not among them, so the 7 given above reads
    // back as 0.
    EXPECT_THAT(names, ElementsAre("BD", "DV", "DT", "CM"));
    const AttackInfo read = serializer.FromJson<AttackInfo>(saved);
    EXPECT_EQ(read.AttackIndex(), 0);
    EXPECT_EQ(read.BaseDamage, 40);
    EXPECT_EQ(read.CollisionMask, (LayerMaskList{LayerMask::Of(3), LayerMask::Of(5)})) << saved.Dump();
    // One mask where the list goes is a list of one.
    EXPECT_EQ(serializer.FromJson<AttackInfo>(Json::Parse(R"({"CM": 8})")).CollisionMask,
              LayerMaskList{LayerMask::Of(3)});
}

TEST_F(AttackTest, ACriticalHitIsShownAndCreditedWithoutItsOverkill) {
    EnemyController& gloom = Spawn("Enemies/Gloom", {0, 0, 10});
    const float health = gloom.CurrentHealth();
    std::vector<float> credited;
    Levels().RedadDamageDealtSignal.AddListener(&Levels(),
                                                [&](ARedadDefinition<>&, float damage) { credited.push_back(damage); });
    // Makes each of the base's hits critical, which doubles it.
    Base().CriticalChance().SetBaseValue(2);

    // 3.7 doubled deals 7.4 and shows as "7!". It carries no source, so no tower is credited.
    Levels().InitiateAttack(&Base(), gloom, Blow(3.7f));
    // 1000 after doubling, but the credit is capped at the health left, health - 7.4. The same
    // blow again meets a dead enemy and adds neither credit nor experience.
    Levels().InitiateAttack(&Base(), gloom, Blow(500).CopyWithSource(Hero().Attachment()));
    Levels().InitiateAttack(&Base(), gloom, Blow(500).CopyWithSource(Hero().Attachment()));
    EXPECT_THAT(credited, ElementsAre(testing::FloatEq(health - 7.4f)));
    EXPECT_EQ(Balance(CurrencyGlobalData::Instance()->RunXP), gloom.Definition()->XpReward().Value());
    EXPECT_THAT(Texts(), Contains("7!"));
    // One second outlasts the number's rise of 0.6 s, so the text must be gone.
    Play().Wait(1);
    EXPECT_THAT(Texts(), Not(Contains("7!")));
}

TEST_F(AttackTest, TheBaseDodgesAndIsNeverHitCritically) {
    EnemyController& gloom = Spawn("Enemies/Gloom", {0, 0, 20});
    // The certain critical chance belongs to the base, which is the target here, so it must not
    // affect the blow. 37 leaves 463; a doubled blow would take 74 and leave 426.
    Base().CriticalChance().SetBaseValue(2);
    Levels().InitiateAttack(&gloom, Base(), Blow(37));
    EXPECT_EQ(Base().CurrentHealth(), 463);
    EXPECT_THAT(Texts(), Not(Contains("37")));

    // A certain dodge leaves the health at 463 and shows a word in place of a number.
    Base().DodgeChance().SetBaseValue(2);
    Levels().InitiateAttack(&gloom, Base(), Blow(37));
    EXPECT_EQ(Base().CurrentHealth(), 463);
    EXPECT_THAT(Texts(), Contains("Dodged"));
}

TEST_F(AttackTest, ProcessorsRunByPriorityAndMayAttackAndUnregisterMeanwhile) {
    EnemyController& target = Spawn("Enemies/Boulder", {0, 0, 10});
    EnemyController& bystander = Spawn("Enemies/Boulder", {3, 0, 10});
    const float health = target.CurrentHealth();

    // Declared before it is assigned because the lambda captures it by reference in order to
    // unregister itself.
    Action<AttackProcessingData&> echoOnce;
    echoOnce = {&Levels(), [&](AttackProcessingData&) {
                    // Must come before the inner attack, which would otherwise run this processor
                    // again without end.
                    Levels().UnregisterAttackProcessor(echoOnce);
                    Levels().InitiateAttack(nullptr, bystander, Blow(1));
                }};
    Levels().RegisterAttackProcessor({&Levels(), [](AttackProcessingData& attack) { attack.Damage *= 2; }}, 5);
    Levels().RegisterAttackProcessor(echoOnce, 0);
    const AttackProcessor addTen[] = {{{&Levels(), [](AttackProcessingData& attack) { attack.Damage += 10; }}, 3}};

    // Lower priorities run first: the echo at 0, plus ten at 3, doubling at 5, so 5 becomes 15 and
    // then 30. The echo's own attack of 1 meets just the doubling and takes 2 from the bystander,
    // since the added ten belongs to the outer call.
    Levels().InitiateAttack(nullptr, target, Blow(5), {}, addTen);
    EXPECT_EQ(target.CurrentHealth(), health - 30);
    EXPECT_EQ(bystander.CurrentHealth(), health - 2);
    // The echo is unregistered and the ten went with the earlier call, so only doubling is left:
    // 10 more, 40 in all.
    Levels().InitiateAttack(nullptr, target, Blow(5));
    EXPECT_EQ(target.CurrentHealth(), health - 40);

    const AttackProcessor ignore[] = {{{&Levels(), [](AttackProcessingData& attack) { attack.Ignore = true; }}, 0}};
    // An ignored attack deals nothing, whatever the doubling makes of its damage.
    Levels().InitiateAttack(nullptr, target, Blow(5), {}, ignore);
    EXPECT_EQ(target.CurrentHealth(), health - 40);
}

TEST_F(AttackTest, AProcessorRegisteredWholeIsUnregisteredByItself) {
    EnemyController& target = Spawn("Enemies/Boulder", {0, 0, 10});
    const float health = target.CurrentHealth();
    const AttackProcessor addTen{{&Levels(), [](AttackProcessingData& attack) { attack.Damage += 10; }}, 3};
    // Shares its action with addTen and differs only in priority, so unregistering has to tell the
    // two apart by more than the action.
    const AttackProcessor other{addTen.ProcessAction, 4};
    Levels().RegisterAttackProcessor(addTen);
    Levels().RegisterAttackProcessor(other);
    Levels().UnregisterAttackProcessor(addTen);
    Levels().InitiateAttack(nullptr, target, Blow(5));
    // One of the two is left, giving 5 + 10 = 15. With both it would be 25, and with neither 5.
    EXPECT_EQ(target.CurrentHealth(), health - 15);
    // Finds no match the second time and must leave the other processor in place, so the next hit
    // deals 15 again.
    Levels().UnregisterAttackProcessor(addTen);
    Levels().InitiateAttack(nullptr, target, Blow(5));
    EXPECT_EQ(target.CurrentHealth(), health - 30);

    EXPECT_EQ(addTen.CompareTo(&other), -1);
    EXPECT_EQ(addTen.CompareTo(nullptr), 1);
    // Boxed values compare as plain ones do, by priority 3 against 4, but a boxed value of another
    // type throws.
    EXPECT_EQ(addTen.CompareTo(*Boxed(other)), -1);
    EXPECT_EQ(addTen.CompareTo(*Boxed(addTen)), 0);
    EXPECT_THROW(addTen.CompareTo(*Boxed(3)), std::invalid_argument);
}

// A hit that a processor brings to nothing, or ignores, shows no number. A processor that fails ends its attack before
// anything is dealt, and the processors that came with that attack are gone with it.
TEST_F(AttackTest, AHitBroughtToNothingShowsNoNumberAndAFailingProcessorDealsNothing) {
    EnemyController& target = Spawn("Enemies/Boulder", {0, 0, 10});
    const float health = target.CurrentHealth();
    // Counts the active number objects in the level, so a number that has gone back to the pool is
    // not counted.
    const auto shown = [] { return Level().Owner().Root().GetComponentsInChildren<VitalNumberController>().size(); };
    const AttackProcessor zero[] = {{{&Levels(), [](AttackProcessingData& attack) { attack.Damage = 0; }}, 0}};
    const AttackProcessor ignore[] = {{{&Levels(), [](AttackProcessingData& attack) { attack.Ignore = true; }}, 0}};
    Levels().InitiateAttack(nullptr, target, Blow(5), {}, zero);
    Levels().InitiateAttack(nullptr, target, Blow(5), {}, ignore);
    EXPECT_EQ(target.CurrentHealth(), health);
    EXPECT_EQ(shown(), 0u);

    int laterRuns = 0;
    const Action<AttackProcessingData&> later{&Levels(), [&](AttackProcessingData&) { ++laterRuns; }};
    // Priority 9 puts this after the failing processor at 1, so its count tells whether the attack
    // went on past the failure.
    Levels().RegisterAttackProcessor(later, 9);
    const AttackProcessor failing[] = {
        {{&Levels(), [](AttackProcessingData&) { throw std::runtime_error("the processor fails"); }}, 1}};
    EXPECT_THROW(Levels().InitiateAttack(nullptr, target, Blow(5), {}, failing), std::runtime_error);
    EXPECT_EQ(laterRuns, 0);
    EXPECT_EQ(target.CurrentHealth(), health);
    EXPECT_EQ(shown(), 0u);

    // A normal attack after the failure shows that nothing of it lingers: the later processor runs
    // once, 5 is dealt and one number appears.
    Levels().InitiateAttack(nullptr, target, Blow(5));
    Levels().UnregisterAttackProcessor(later);
    EXPECT_EQ(laterRuns, 1);
    EXPECT_EQ(target.CurrentHealth(), health - 5);
    EXPECT_EQ(shown(), 1u);
}

TEST_F(AttackTest, ANumberBeyondTheViewLeavesWithOneInView) {
    const auto shown = [] { return Level().Owner().Root().GetComponentsInChildren<VitalNumberController>(); };
    ASSERT_TRUE(shown().empty());
    const auto numbers = AGame::Service<VitalNumberSpawnerService>();
    ASSERT_TRUE(numbers);
    numbers->SpawnVitalNumber(12, {0, 0, 10}, VitalNumberType::Critical);
    numbers->SpawnVitalNumber(34, {400, 0, 10}, VitalNumberType::Critical);
    const std::vector<VitalNumberController*> spawned = shown();
    ASSERT_EQ(spawned.size(), 2u);
    // Tells the two numbers apart by position instead of list order: one stands near x 0 and the
    // other near 400, so 200 divides them.
    const SceneObject& seen = spawned[0]->Owner().Position().x < 200 ? spawned[0]->Owner() : spawned[1]->Owner();
    const SceneObject& unseen = &seen == &spawned[0]->Owner() ? spawned[1]->Owner() : spawned[0]->Owner();

    // Unposed out of view, it still ends its rise in the same frame, and goes back to the pool with the other.
    int frames = 0;
    // The cap of 300 frames ends the loop if the number never leaves; the check after it then
    // fails.
    for (; seen.ActiveInHierarchy() && frames < 300; ++frames) {
        Play().RunFrames(1);
        ASSERT_EQ(unseen.ActiveInHierarchy(), seen.ActiveInHierarchy()) << "after " << frames + 1 << " frames";
    }
    EXPECT_FALSE(seen.ActiveInHierarchy());
    // At 60 frames a second 0.6 s would be 36 frames, so 30 leaves some margin while still
    // catching a number that vanishes early.
    EXPECT_GE(frames, 30) << "the rise lasts 0.6 s";
}

// Jitter moves a number by the authored range within the plane that faces the camera, in a random direction.
TEST_F(AttackTest, JitteredNumbersAtOnePointLieApartAtTheSameDistanceFromIt) {
    const auto numbers = AGame::Service<VitalNumberSpawnerService>();
    const Vector3 point{1, 0, 10};
    numbers->SpawnVitalNumber(5, point, VitalNumberType::Default, 1);
    numbers->SpawnVitalNumber(5, point, VitalNumberType::Default, 1);
    numbers->SpawnVitalNumber(5, point, VitalNumberType::Default, 0);
    const std::vector<VitalNumberController*> spawned =
        Level().Owner().Root().GetComponentsInChildren<VitalNumberController>();
    ASSERT_EQ(spawned.size(), 3u);
    std::vector<Vector3> offsets;
    for (const VitalNumberController* number : spawned) offsets.push_back(number->Owner().Position() - point);
    // The number's own forward axis, turned by its rotation. An offset at right angles to it has a
    // dot product of zero and so lies in the plane facing the camera.
    const Vector3 facing = spawned[0]->Owner().Rotation() * Vector3(0, 0, 1);
    for (const Vector3& offset : {offsets[0], offsets[1]}) {
        // A jitter of 1 moves both numbers by the same 0.5, so only the direction can set them
        // apart.
        EXPECT_NEAR(Magnitude(offset), 0.5f, 1e-4f);
        EXPECT_NEAR(Dot(offset, facing), 0, 1e-4f);
    }
    EXPECT_GT(Distance(offsets[0], offsets[1]), 1e-3f);
    // Relies on the numbers being listed in the order they were spawned, as the third is the one
    // without jitter.
    EXPECT_NEAR(Magnitude(offsets[2]), 0, 1e-5f) << "without jitter a number stands on its point";
}

class HealthBarTest : public AttackTest {
public:
    // By default counts the bars in use. With Inactive::Include those resting in the pool are
    // counted too, which shows whether a bar was reused or a new one made.
    static std::vector<WorldUIHealthBarDisplay*> Bars(Inactive inactive = Inactive::Skip) {
        return Level().Owner().GetComponentsInChildren<WorldUIHealthBarDisplay>(inactive);
    }
    static float Alpha(const WorldUIHealthBarDisplay& bar) { return bar.GetComponent<CanvasGroup>()->Alpha(); }
};

// Each time from the same pool: a bar that goes back is the next one handed out.
TEST_F(HealthBarTest, ABarGoesBackToThePoolHoweverItsUnitGoes) {
    Spawn("Enemies/Gloom", {0, 0, 10}).Die();
    Spawn("Enemies/Gloom", {0, 0, 10}).Terminate();
    EnemyController& third = Spawn("Enemies/Gloom", {0, 0, 10});
    // Three enemies have come and two have gone, one by dying and one by termination. A single bar
    // in both counts means the third enemy got the one they gave back.
    EXPECT_EQ(Bars().size(), 1u);
    EXPECT_EQ(Bars(Inactive::Include).size(), 1u);

    third.Owner().DestroyImmediately();
    // Destroying the object does not return the bar at once, so it is still active here and goes
    // back once a frame has run.
    EXPECT_EQ(Bars().size(), 1u);
    Play().RunFrames(1);
    EXPECT_EQ(Bars().size(), 0u) << "destroyed without dying, and back on the next frame";
    EXPECT_EQ(Bars(Inactive::Include).size(), 1u);
}

// A common enemy shows its bar from its first damage on; an elite, in its own bar, all the time.
TEST_F(HealthBarTest, AWholeUnitShowsItsBarOnlyWhenItsClassAlwaysShowsIt) {
    EnemyController& gloom = Spawn("Enemies/Gloom", {0, 0, 10});
    // Spawned through the level's spawner so that a class can be passed; apart from Elite it is
    // the same enemy as the first.
    Level().GetEnemySpawnerController()->SpawnEnemy(
        CurrentRun(), *Assets::Load<EnemyDefinition>("Enemies/Gloom"), {2, 0, 10},
        Assets::Load<EnemyClassDefinition>("EnemyClasses/Elite").Get(), false);
    Play().RunFrames(1);
    const auto bars = Bars();
    ASSERT_EQ(bars.size(), 2u);
    // Takes the bars in spawn order. The differing sizes checked below confirm which is which.
    const WorldUIHealthBarDisplay& common = *bars[0];
    const WorldUIHealthBarDisplay& elite = *bars[1];
    EXPECT_EQ(RectTransform::Of(common.Owner()).Size(), Vector2(38, 10));
    EXPECT_EQ(RectTransform::Of(elite.Owner()).Size(), Vector2(66, 13));
    // The hidden bar is still an active object, as it is among those counted above; it is hidden
    // by its alpha alone.
    EXPECT_EQ(Alpha(common), 0);
    EXPECT_EQ(Alpha(elite), 1);

    // The bar shows as soon as the damage is dealt, with no frame run in between.
    Levels().InitiateAttack(&Base(), gloom, Blow(1));
    EXPECT_EQ(Alpha(common), 1);
    gloom.Heal(10);
    EXPECT_EQ(Alpha(common), 0) << "whole again";
}

// Over the unit's bar anchor wherever it goes, as the level's camera shows it. A hidden bar is left where it was, and
// placed at once when it comes to show.
TEST_F(HealthBarTest, ABarFollowsItsUnit) {
    EnemyController& gloom = Spawn("Enemies/Gloom", {0, 0, 10});
    // Keeps the enemy from moving by itself, so its position changes only when the test sets it.
    gloom.DisableBehaviour();
    const auto translator = AGame::Service<LevelPositionTranslator>();
    // Projects the unit's bar anchor to the screen and compares it with the centre of the bar,
    // allowing less than half a unit between them.
    const auto overUnit = [&] {
        const Vector2 unit(translator->WorldToScreen(gloom.HealthBarPosition()->Position()));
        const Vector2 bar = RectTransform::Of(Bars().at(0)->Owner()).ScreenRect().Center();
        return Distance(bar, unit) < 0.5f;
    };
    // Moves the unit while its bar is hidden. The bar must stay behind even after a frame has run,
    // so this check expects no match.
    gloom.Owner().SetPosition({2, 0, 13});
    Play().RunFrames(1);
    EXPECT_FALSE(overUnit()) << "whole, and hidden";
    // No frame runs before the next check, so the damage itself has to place the bar as it shows
    // it.
    Levels().InitiateAttack(&Base(), gloom, Blow(1));
    EXPECT_TRUE(overUnit()) << "shown by its first damage";
    // Once visible, the bar has one frame to catch up with each new place.
    for (const Vector3& place : {Vector3(0, 0, 10), Vector3(-3, 0, 16)}) {
        gloom.Owner().SetPosition(place);
        Play().RunFrames(1);
        EXPECT_TRUE(overUnit()) << place.x << ", " << place.z;
    }
}

}  // namespace
}  // namespace Entities
