#include "Engine/Physics/Rigidbody.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/CompletionSource.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Attachments/RangedWeaponController.h"
#include "Entities/Level/Units/FieldTest.h"
#include "Entities/Level/Units/Modules/ModuleSwitcherBehaviourModule.h"
#include "Entities/Level/Units/Modules/ModuleSwitcherConditions.h"
#include "Entities/Level/Units/Modules/SimpleMovementBehaviourModule.h"
#include "Entities/Level/Units/Modules/WeaponBehaviourModule.h"

namespace Entities {

/// Each of its steps lasts until the test finishes it.
class LingeringStepModule final : public AUnitBehaviourModule {
    REFLECTED(LingeringStepModule);

public:
    CreatedInstances CreateInstances(std::optional<bool> overrideStartEnabled) override;
};

class LingeringStepInstance final : public AUnitBehaviourModuleInstance<LingeringStepModule> {
public:
    Task<> Behaviour(EnemyController&, const CancellationToken&) override {
        ++Steps;
        Step = {};
        return Step.GetTask();
    }

    int Steps = 0;
    CompletionSource<> Step;
};

REFLECT(LingeringStepModule, AUnitBehaviourModule) {}

CreatedInstances LingeringStepModule::CreateInstances(std::optional<bool> overrideStartEnabled) {
    return Finish(New<LingeringStepInstance>(), overrideStartEnabled);
}

/// Its steps do nothing. Two of them ahead of an enemy's other modules push those out of the enemy's own line.
class PassingStepModule final : public AUnitBehaviourModule {
    REFLECTED(PassingStepModule);

public:
    CreatedInstances CreateInstances(std::optional<bool> overrideStartEnabled) override {
        return Finish(New<AUnitBehaviourModuleInstance<PassingStepModule>>(), overrideStartEnabled);
    }
};

REFLECT(PassingStepModule, AUnitBehaviourModule) {}

/// Each of its steps calls `Called`, while that is set: an enemy whose step changes others in the same step.
class CallingStepModule final : public AUnitBehaviourModule {
    REFLECTED(CallingStepModule);

public:
    static inline std::function<void()> Called;

    CreatedInstances CreateInstances(std::optional<bool> overrideStartEnabled) override;
};

class CallingStepInstance final : public AUnitBehaviourModuleInstance<CallingStepModule> {
public:
    Task<> Behaviour(EnemyController&, const CancellationToken&) override {
        if (CallingStepModule::Called) CallingStepModule::Called();
        return {};
    }
};

REFLECT(CallingStepModule, AUnitBehaviourModule) {}

CreatedInstances CallingStepModule::CreateInstances(std::optional<bool> overrideStartEnabled) {
    return Finish(New<CallingStepInstance>(), overrideStartEnabled);
}

/// Data that no module of the game reads.
class StrayModuleData final : public AUnitControllerModuleData<PassingStepModule> {};

namespace {

using ModuleTest = FieldTest;

TEST_F(ModuleTest, AnInstanceTakesOnlyItsOwnKindsOfModuleAndData) {
    const Weak<EnemyController> enemy = SpawnDummy();
    const auto passing = New<PassingStepModule>();
    const auto instance = New<AUnitBehaviourModuleInstance<PassingStepModule, WeaponBehaviourControllerData>>();
    EXPECT_THROW(instance->Initialize(*enemy, *New<LingeringStepModule>(), nullptr), std::bad_cast);
    EXPECT_THROW(instance->Initialize(*enemy, *passing, New<StrayModuleData>().Get()), std::bad_cast);

    instance->Initialize(*enemy, *passing, nullptr);
    EXPECT_EQ(instance->ModuleData(), nullptr) << "missing data stays missing";
    const auto weapon = New<WeaponBehaviourControllerData>();
    EXPECT_EQ(weapon->BehaviourType(), typeid(WeaponBehaviourModule));
    instance->Initialize(*enemy, *passing, weapon.Get());
    EXPECT_EQ(instance->ModuleData(), weapon.Get());

    IUnitBehaviourModuleInstance& module = *instance;
    EXPECT_EQ(&module.Controller(), enemy.Get());
    EXPECT_TRUE(instance->DesiredState()) << "a module starts enabled unless it says otherwise";
    module.EnableBehaviour(false);
    EXPECT_TRUE(module.IsActive());
    module.DisableBehaviour(true);
    EXPECT_FALSE(module.IsActive());
    EXPECT_FALSE(instance->DesiredState());
}

// A module is shared by every enemy of its kind, and by every group that holds it: an override is the instance's own.
TEST_F(ModuleTest, AnOverriddenStartStaysWithTheInstancesItWasGivenTo) {
    const Weak<EnemyController> enemy = SpawnDummy();
    const auto definition = Load<EnemyDefinition>(
        "!EnemyDefinition {use: Enemies/_Enemy, Behaviours: [!OnDeathBehaviourModule {Behaviours: [!PassingStepModule "
        "{}]}]}");
    const CreatedInstances nested = definition->Behaviours().at(0)->CreateInstances(std::nullopt);
    ASSERT_EQ(nested.size(), 2);
    AUnitBehaviourModule& shared = *nested[0].Module;
    nested[0].ModuleInstance->Initialize(*enemy, shared, nullptr);
    EXPECT_FALSE(nested[0].ModuleInstance->DesiredState()) << "an on-death group starts its modules off";
    EXPECT_TRUE(shared.StartEnabled());

    const CreatedInstances alone = shared.CreateInstances(std::nullopt);
    alone[0].ModuleInstance->Initialize(*enemy, shared, nullptr);
    EXPECT_TRUE(alone[0].ModuleInstance->DesiredState());
}

Task<> PushInTheNextStep(Weak<EnemyController> enemy, Vector3 impulse) {
    co_await NextPhysicsStep();
    if (enemy) enemy->AddBodyImpulse(impulse);
}

// Four modules, so that steps both in the enemy's first line and beyond it wait for themselves alone.
TEST_F(ModuleTest, AModuleWhoseStepLastsWaitsForItWhileTheOthersGoOn) {
    const auto enemy = SpawnDummy(
        "[{use: Units/Modules/_Walk}, !LingeringStepModule {}, !LingeringStepModule {}, !LingeringStepModule {}]");
    auto found = enemy->GetBehaviours<LingeringStepInstance>();
    const std::vector<LingeringStepInstance*> lingering(found.begin(), found.end());
    const auto steps = [&] {
        std::vector<int> counts;
        for (const LingeringStepInstance* module : lingering) counts.push_back(module->Steps);
        return counts;
    };
    const float start = enemy->Position().z;
    Wait(0.2);
    EXPECT_THAT(steps(), testing::ElementsAre(1, 1, 1));
    EXPECT_LT(enemy->Position().z, start) << "the walk steps on";

    lingering[2]->Step.TrySetResult();
    Wait(0.1);
    EXPECT_THAT(steps(), testing::ElementsAre(1, 1, 2));
    lingering[0]->Step.TrySetResult();
    lingering[1]->Step.TrySetResult();
    Wait(0.1);
    EXPECT_THAT(steps(), testing::ElementsAre(2, 2, 2));
}

// The first steps lie in the enemy's own line and the rest in a list of their own: with any count of modules, on
// either side of that edge, each of them starts its next step once its last has finished.
TEST_F(ModuleTest, EveryModuleStepsWhateverTheirCount) {
    for (const int count : {1, 2, 3}) {
        SCOPED_TRACE(count);
        std::string modules = "[!LingeringStepModule {}";
        for (int more = 1; more < count; ++more) modules += ", !LingeringStepModule {}";
        const auto enemy = SpawnDummy(modules + "]");
        auto found = enemy->GetBehaviours<LingeringStepInstance>();
        const std::vector<LingeringStepInstance*> lingering(found.begin(), found.end());
        ASSERT_EQ(lingering.size(), count);
        for (int step = 1; step <= 3; ++step) {
            for (LingeringStepInstance* module : lingering) module->Step.TrySetResult();
            Wait(0.1);
            for (const LingeringStepInstance* module : lingering) EXPECT_EQ(module->Steps, step);
        }
        enemy->Terminate();
    }
}

// An enemy's step passes over the weapon's module in its line while that would find the weapon surely out of reach;
// its twin, whose modules lie beyond its line behind two that do nothing, steps the weapon's module every time. Side by
// side on the same spot, frozen and slowed together, each pair sets its weapons going in the same frame. The pairs
// start a share of a step's walk apart, so that the step that brings each into range falls at another moment.
TEST_F(ModuleTest, AWeaponPassedOverOnItsWayInIsSetGoingInTheSameFrameAsOneSteppedEachTime) {
    struct Case {
        const char* Name;
        std::string Enemy;
        std::string Behaviours;
        float Start;              ///< From the wall, as a share of the arena; no further than the usual spawn.
        std::string Fields = "";  ///< More of the enemy's definition.
    };
    const Case cases[] = {
        {"bite", "Gloom", "{use: Units/Modules/_Walk}, {use: Units/Modules/_Bite}", 1},
        {"bite ahead of the walk", "Gloom", "{use: Units/Modules/_Walk}, {use: Units/Modules/_Bite, Priority: 1}", 1},
        {"spit", "Spitter", "{use: Units/Modules/_Walk, Speed: 1.5}, {use: Units/Modules/_Spit}", 1},
        {"spit in range at once", "Spitter", "{use: Units/Modules/_Walk, Speed: 1.5}, {use: Units/Modules/_Spit}",
         0.3f},
        {"spit without a walk", "Spitter", "{use: Units/Modules/_Spit}", 0.3f},
        {"set going by the walk's end, out of range", "Gloom",
         "{use: Units/Modules/_Walk, MoveDistanceFromPlayerSafeBuffer: -1}, {use: Units/Modules/_Bite}", 1,
         "StopMovingWhenInRangeToAttack: false, "},
        {"set going by the walk's end, the weapon's module ahead", "Gloom",
         "{use: Units/Modules/_Walk, MoveDistanceFromPlayerSafeBuffer: -1}, {use: Units/Modules/_Bite, Priority: 1}", 1,
         "StopMovingWhenInRangeToAttack: false, "},
    };
    // The first three pairs start a third of a step's walk apart and go undisturbed; the next three start as they do,
    // and are frozen and then slowed on their way.
    constexpr int PAIRS = 6;
    constexpr float APART = 1.5f * Time::FIXED_DELTA_TIME / 3;  // Of the slowest walk's step.
    const RunInstance& run = *Level().CurrentRunInstance();
    const auto armed = [](const Weak<EnemyController>& enemy) {
        const auto* weapon = enemy->TryGetBehaviour<WeaponBehaviourModuleInstance>();
        return weapon->IsArmed() && !weapon->WeaponCanBeEnabled();
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        const auto definition = [&](const std::string& ahead) {
            return Load<EnemyDefinition>("!EnemyDefinition {use: Enemies/_Enemy, with: {Name: " + test.Enemy +
                                         ", Xp: 0}, Health: 1000, " + test.Fields + "Behaviours: [" + ahead +
                                         test.Behaviours + "]}");
        };
        const Ref<EnemyDefinition> passedOver = definition("");
        const Ref<EnemyDefinition> steppedEachTime =
            definition("!PassingStepModule {Priority: 9}, !PassingStepModule {Priority: 9}, ");
        const float from = std::min(15.0f, Player().GetFrontPosition().z + test.Start * run.ArenaSize - 0.1f);
        std::vector<std::array<Weak<EnemyController>, 2>> pairs;
        for (int pair = 0; pair < PAIRS; ++pair) {
            const Vector3 start{-3.0f + 1.2f * pair, 0, from + APART * (pair % 3)};
            pairs.push_back({Spawn(*passedOver, start), Spawn(*steppedEachTime, start)});
        }

        std::vector<std::array<int, 2>> armedIn(PAIRS, {-1, -1});
        for (int frame = 0; frame < 1800; ++frame) {
            for (int pair = 3; pair < PAIRS; ++pair) {
                for (const auto& enemy : pairs[pair]) {
                    if (frame == 60) Apply(*enemy, "Freeze", "!FreezeEffectData {Duration: 0.5}");
                    if (frame == 120) Apply(*enemy, "Slow", "!SpeedEffectData {Duration: 1, SpeedModifier: 0.5}");
                }
            }
            Play().RunFrames(1);
            bool waiting = false;
            for (int pair = 0; pair < PAIRS; ++pair) {
                for (int twin = 0; twin < 2; ++twin) {
                    if (armedIn[pair][twin] < 0 && armed(pairs[pair][twin])) armedIn[pair][twin] = frame;
                    waiting |= armedIn[pair][twin] < 0;
                }
            }
            if (!waiting) break;
        }
        for (int pair = 0; pair < PAIRS; ++pair) {
            SCOPED_TRACE(pair);
            EXPECT_GE(armedIn[pair][0], 0);
            EXPECT_EQ(armedIn[pair][0], armedIn[pair][1]);
            EXPECT_EQ(pairs[pair][0]->Position(), pairs[pair][1]->Position());
            for (const auto& enemy : pairs[pair]) enemy->Terminate();
        }
        Wait(1.5);
    }
}

// An enemy takes the step of a walk among its first modules itself, from a copy in its own line, or hands it to its
// row of the enemies' table while it only walks; its twin, whose modules lie beyond that line behind two that do
// nothing, has the walk take its own step. Walks that a switcher turns on and off, an enemy slowed and frozen on its
// way, and one pushed between frames and from a task in the middle of a step, must leave the twins side by side in
// every frame.
// Death turns the modules off before any step could see it; a step that ran after it would stop the weapon itself.
TEST_F(ModuleTest, AStepOfAFallenEnemyStopsItsWeapon) {
    const auto definition = Load<EnemyDefinition>(
        "!EnemyDefinition {use: Enemies/_Enemy, with: {Name: Spitter, Xp: 0}, Health: 1000, Behaviours: [{use: "
        "Units/Modules/_Spit}]}");
    const float from = Player().GetFrontPosition().z + 0.3f * Level().CurrentRunInstance()->ArenaSize - 0.1f;
    const Weak<EnemyController> enemy = Spawn(*definition, {0, 0, from});
    Play().RunFrames(5);
    WeaponBehaviourModuleInstance& module = *enemy->TryGetBehaviour<WeaponBehaviourModuleInstance>();
    RangedWeaponController& weapon = *module.RangedWeapon();
    ASSERT_TRUE(weapon.BehaviourEnabled());
    enemy->Die();
    if (!weapon.BehaviourEnabled()) weapon.EnableBehaviour();
    module.Behaviour(*enemy, {});
    EXPECT_FALSE(weapon.BehaviourEnabled());
}

TEST_F(ModuleTest, AWeaponWaitsAtTheWalksEndUntilItsEnemyMovesOnTowardsTheWall) {
    // The walk ends with the front three units short of the wall, out of the bite's range; the enemy starts past it.
    const auto definition = Load<EnemyDefinition>(
        "!EnemyDefinition {use: Enemies/_Enemy, with: {Name: Gloom, Xp: 0}, Health: 1000, "
        "StopMovingWhenInRangeToAttack: false, Behaviours: [{use: Units/Modules/_Walk, "
        "MoveDistanceFromPlayerSafeBuffer: -3}, {use: Units/Modules/_Bite, Priority: 1}]}");
    const Weak<EnemyController> enemy = Spawn(*definition, {0, 0, Player().GetFrontPosition().z + 2});
    WeaponBehaviourModuleInstance& module = *enemy->TryGetBehaviour<WeaponBehaviourModuleInstance>();
    ASSERT_TRUE(module.IsArmed());
    ASSERT_TRUE(enemy->Movement()->HasArrived(enemy->BodyPosition().z));

    // Pushed back past its end, or standing there, it has not come on: the weapon waits.
    for (const float z : {1.0f, 0.0f}) {
        enemy->SetBodyVelocity({0, 0, z});
        module.Behaviour(*enemy, {});
        EXPECT_TRUE(module.WeaponCanBeEnabled()) << z;
    }
    enemy->SetBodyVelocity({0, 0, -1});
    module.Behaviour(*enemy, {});
    EXPECT_FALSE(module.WeaponCanBeEnabled());
}

TEST_F(ModuleTest, AWalkSteppedByItsEnemyGoesAsOneThatStepsItself) {
    struct Case {
        const char* Name;
        std::string Behaviours;
        bool Pushed = false;
    };
    const std::string cycle = "Condition: !CycleSwitcherCondition {ComparisonType: LessThan, Value: 0.4, Period: 0.9}";
    const Case cases[] = {
        {"a walk", "{use: Units/Modules/_Walk, Speed: 2}"},
        {"a walk turned on and off", "!ModuleSwitcherBehaviourModule {" + cycle +
                                         ", ActiveBehavioursIfTrue: [{use: Units/Modules/_Walk, Speed: 3}]}"},
        {"two walks in turn", "!ModuleSwitcherBehaviourModule {" + cycle +
                                  ", ActiveBehavioursIfTrue: [{use: Units/Modules/_Walk, Speed: 3}], "
                                  "ActiveBehavioursIfFalse: [{use: Units/Modules/_Walk, Speed: 1, Acceleration: 2}]}"},
        {"a walk pushed", "{use: Units/Modules/_Walk, Speed: 2}", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        const Weak<EnemyController> inLine = SpawnDummy("[" + test.Behaviours + "]");
        const Weak<EnemyController> beyond =
            SpawnDummy("[!PassingStepModule {Priority: 9}, !PassingStepModule {Priority: 9}, " + test.Behaviours + "]");
        const float start = inLine->Position().z;
        std::vector<Task<>> pushes;
        for (int frame = 0; frame < 240; ++frame) {
            for (const auto& enemy : {inLine, beyond}) {
                if (frame == 60) Apply(*enemy, "Slow", "!SpeedEffectData {Duration: 1, SpeedModifier: 0.5}");
                if (frame == 150) Apply(*enemy, "Freeze", "!FreezeEffectData {Duration: 0.4}");
                if (test.Pushed && frame == 30) enemy->AddBodyImpulse({0.5f, 0, 1});
                if (test.Pushed && (frame == 100 || frame == 200))
                    pushes.push_back(PushInTheNextStep(enemy, {0, 0, 1}));
            }
            Play().RunFrames(1);
            ASSERT_EQ(inLine->Position(), beyond->Position()) << "frame " << frame;
        }
        EXPECT_LT(inLine->Position().z, start - 1);
        inLine->Terminate();
        beyond->Terminate();
        Wait(1.5);
    }
}

// An enemy whose step slows others before their turns in the same step, and lets them go again, leaves a walk handed
// to its row going as its twin's, which steps itself: each takes the step of its turn at the speed of that moment.
TEST_F(ModuleTest, AWalkChangedEarlierInTheStepGoesAsOneThatStepsItself) {
    const Weak<EnemyController> caller = SpawnDummy("[!CallingStepModule {}]");
    const Weak<EnemyController> inLine = SpawnDummy("[{use: Units/Modules/_Walk, Speed: 2}]");
    const Weak<EnemyController> beyond = SpawnDummy(
        "[!PassingStepModule {Priority: 9}, !PassingStepModule {Priority: 9}, {use: Units/Modules/_Walk, Speed: 2}]");
    const float start = inLine->Position().z;
    int steps = 0;
    CallingStepModule::Called = [&] {
        if (++steps % 40 != 20) return;
        for (const auto& enemy : {inLine, beyond}) {
            Apply(*enemy, "Slow", "!SpeedEffectData {Duration: 0.3, SpeedModifier: 0.5}");
        }
    };
    for (int frame = 0; frame < 240; ++frame) {
        Play().RunFrames(1);
        ASSERT_EQ(inLine->Position(), beyond->Position()) << "frame " << frame;
    }
    CallingStepModule::Called = nullptr;
    EXPECT_GE(steps, 150);
    EXPECT_LT(inLine->Position().z, start - 1);
    for (const auto& enemy : {caller, inLine, beyond}) enemy->Terminate();
    Wait(1.5);
}

TEST_F(ModuleTest, EveryEnemyOfTheGameGetsToHurtTheWall) {
    for (const Ref<EnemyDefinition>& definition : Assets::LoadAll<EnemyDefinition>()) {
        SCOPED_TRACE(definition->AssetName());
        Player().HealByPercent(100);
        Spawn(*definition, {2, 0, 12});
        EXPECT_TRUE(Play().RunUntil([] { return Player().CurrentHealth() < Player().MaxHealth(); }, 20));
        for (const Ref<EnemyController>& left : std::vector(Enemies())) left->Terminate();
        Wait(1.5);
    }
}

TEST_F(ModuleTest, AnEnemyThatWakesOnlyAfterItsBehaviourIsEnabledStillWalks) {
    SceneObject& spawnRoot = *SpawnDummy()->Owner().Parent();
    spawnRoot.SetActive(false);
    const auto enemy = Spawn("Gloom");
    spawnRoot.SetActive(true);
    const float start = enemy->Position().z;
    Wait(0.5);
    EXPECT_LT(enemy->Position().z, start - 0.5f);
}

TEST_F(ModuleTest, WalkersStopAtTheWallAndShootersAtTheirRange) {
    const auto walker = SpawnDummy("[{use: Units/Modules/_Walk, Speed: 5}]");
    const auto shooter = Spawn("Spitter", {2, 0, 14});
    const float wall = Player().GetFrontPosition().z;
    const float predicted = walker->GetPositionInTime(60).z;
    // One standing at its end is steered on again, and stopped there the next step: it dips by one step's speed.
    const float dip = 0.005f;
    Wait(6);
    EXPECT_NEAR(walker->GetFrontPosition().z, wall - 0.05f, dip);
    EXPECT_NEAR(walker->Position().z, predicted, dip);
    EXPECT_NEAR(shooter->GetFrontPosition().z, wall - 0.05f + 0.4f * Level().CurrentRunInstance()->ArenaSize, dip);
    EXPECT_EQ(walker->CurrentWalkingAnimation(), UnitAnimation::Idle);
    EXPECT_TRUE(walker->IsTargetable());

    // Pushed aside at its end, it is steered again at once, and so comes to a stop instead of sliding on.
    const float x = walker->Position().x;
    walker->AddBodyImpulse({1, 0, 0});
    Wait(1);
    const float slid = walker->Position().x - x;
    Wait(1);
    EXPECT_GT(slid, 0);
    EXPECT_NEAR(walker->Position().x, x + slid, 1e-3f);
    EXPECT_NEAR(walker->GetFrontPosition().z, wall - 0.05f, dip);
}

TEST_F(ModuleTest, ARammerIsSpentOnTheWallWithoutDying) {
    const auto tusker = Spawn("Tusker", {0, 0, 8});
    bool died = false;
    tusker->DiedSignal.AddListener(Self(), [&] { died = true; });
    Wait(4);
    EXPECT_FALSE(tusker);
    EXPECT_FALSE(died);
    EXPECT_NEAR(Player().MaxHealth() - Player().CurrentHealth(), 40, 4.01);
}

TEST_F(ModuleTest, ASwitcherKeepsItsChoiceThroughAStun) {
    const auto enemy = SpawnDummy(R"([!ModuleSwitcherBehaviourModule {
        Condition: !HealthFractionSwitcherCondition {ComparisonType: LessThanOrEqual, Value: 0.5},
        ActiveBehavioursIfTrue: [{use: Units/Modules/_Walk, Speed: 4}],
        ActiveBehavioursIfFalse: [{use: Units/Modules/_Walk, Speed: 1}]}])");
    const auto activeSpeeds = [&] {
        std::vector<float> speeds;
        for (const auto* walk : enemy->GetBehaviours<SimpleMovementBehaviourModuleInstance>()) {
            if (walk->IsActive()) speeds.push_back(walk->TargetSpeed());
        }
        return speeds;
    };
    Wait(0.1);
    EXPECT_THAT(activeSpeeds(), testing::ElementsAre(1));
    enemy->TakeDamage(50);
    Wait(0.1);
    enemy->ToggleStun(true);
    EXPECT_THAT(activeSpeeds(), testing::IsEmpty());
    enemy->ToggleStun(false);
    EXPECT_THAT(activeSpeeds(), testing::ElementsAre(4));

    const auto* switcher = enemy->GetBehaviours<ModuleSwitcherUnitBehaviourModuleInstance>().front();
    std::vector<float> all;
    for (const auto& instance : switcher->AllBehaviours()) {
        all.push_back(static_cast<const SimpleMovementBehaviourModuleInstance&>(*instance).TargetSpeed());
    }
    EXPECT_THAT(all, testing::ElementsAre(4, 1));
    EXPECT_EQ(switcher->TryGetActiveBehaviour<SimpleMovementBehaviourModuleInstance>()->TargetSpeed(), 4);
}

TEST_F(ModuleTest, ASpawnerRepeatsUntilItsEnemyIsGone) {
    const auto parent =
        SpawnDummy("[!SpawnUnitBehaviourModule {UnitDefinition: Enemies/Gloomling, Reactivates: true, Cooldown: 1}]");
    ASSERT_EQ(Enemies().size(), 2);
    const Weak<EnemyController> first = Enemies().back();
    Wait(2.5);
    EXPECT_EQ(Enemies().size(), 4);
    EXPECT_LT(first->Position().z, 13) << "it walks once it has tumbled out";
    Apply(*parent, "Freeze", "!FreezeEffectData {}");
    parent->Terminate();
    Wait(2);
    EXPECT_EQ(Enemies().size(), 3);
}

TEST_F(ModuleTest, OnDeathSpawnsComeBeforeTheFieldIsJudgedEmptyEvenAfterAFreeze) {
    const std::string splits =
        "[!OnDeathBehaviourModule {Behaviours: [!SpawnUnitBehaviourModule {UnitDefinition: Enemies/Gloomling, "
        "UnitsToSpawn: 2}]}]";
    int emptied = 0;
    Spawner().AllEnemiesDiedSignal.AddListener(Self(), [&] { ++emptied; });
    for (const bool frozen : {false, true}) {
        const auto parent = SpawnDummy(splits);
        if (frozen) Apply(*parent, "Freeze", "!FreezeEffectData {Duration: 9}");
        emptied = 0;
        parent->Die();
        EXPECT_EQ(Enemies().size(), 2);
        EXPECT_EQ(emptied, 0);
        for (const Ref<EnemyController>& young : std::vector(Enemies())) young->Terminate();
    }
    SpawnDummy(splits)->Terminate();
    EXPECT_TRUE(Enemies().empty());
}

TEST_F(ModuleTest, ASingleValueConditionComparesItsValueWithTheAuthoredOne) {
    const auto enemy = SpawnDummy(
        "[!ModuleSwitcherBehaviourModule {Condition: !HealthFractionSwitcherCondition {}, ActiveBehavioursIfTrue: [], "
        "ActiveBehavioursIfFalse: []}]");
    const auto& switcher = *enemy->GetBehaviours<ModuleSwitcherUnitBehaviourModuleInstance>().front();
    enemy->TakeDamage(enemy->MaxHealth() / 2);
    const struct {
        std::string_view Comparison;
        float Value;
        bool Holds;
    } cases[] = {
        {"LessThan", 0.5f, false},           {"LessThan", 0.6f, true},    {"LessThanOrEqual", 0.5f, true},
        {"LessThanOrEqual", 0.4f, false},    {"Equal", 0.5f, true},       {"Equal", 0.6f, false},
        {"GreaterThan", 0.5f, false},        {"GreaterThan", 0.4f, true}, {"GreaterThanOrEqual", 0.5f, true},
        {"GreaterThanOrEqual", 0.6f, false},
    };
    for (const auto& [comparison, value, holds] : cases) {
        const auto condition = Load<AModuleSwitcherCondition>(
            fmt::format("!HealthFractionSwitcherCondition {{ComparisonType: {}, Value: {}}}", comparison, value));
        EXPECT_EQ(condition->Evaluate(*enemy, switcher), holds) << comparison << " " << value;
    }

    // A comparison that is none of the five is a mistake, not a false.
    const auto broken = Load<AModuleSwitcherCondition>("!HealthFractionSwitcherCondition {}");
    const Engine::Type& type = Engine::TypeOf<HealthFractionSwitcherCondition>();
    type.ForEachField(type.AddressOf(broken.Get()), [](const Engine::Field& field, void* owner) {
        if (field.Name == "ComparisonType") *static_cast<ComparisonType*>(field.AddressIn(owner)) = ComparisonType{5};
    });
    EXPECT_THROW(broken->Evaluate(*enemy, switcher), std::out_of_range);
}

}  // namespace

}  // namespace Entities
