/*
 * Runs rules for hits, dodges and spawns in a test level and checks what they do to the units
 * there. A rule is loaded from YAML text into a definition, which generates the instance that the
 * shared manager runs for a requester. The tests then deal hits or let units fight, and read the
 * damage and health that result. Because the manager is a shared service, rules stay active until
 * they are removed, and cases run in a loop have to clear them. The last tests start no rule: they
 * compare loaded filters and templates by equality, conflict and hash.
 */
#include "Engine/Localization/LocalizedString.h"
#include "Entities/Level/Towers/Filters/RedadFilters.h"
#include "Entities/Level/Units/FieldTest.h"
#include "Entities/ModBehaviours/DamageBonusBehaviours.h"
#include "Entities/ModBehaviours/EffectBehaviours.h"
#include "Entities/ModBehaviours/ModBehaviourManager.h"
#include "Entities/ModBehaviours/RetaliationBehaviours.h"

namespace Entities {

namespace {

class ModBehaviourTest : public FieldTest {
protected:
    // The service is dereferenced without a check, so it has to exist before a test calls this.
    static ModBehaviourManager& Manager() { return *AGame::Service<ModBehaviourManager>(); }

    // Loads a definition around the given template text and adds its instance with Self() as
    // requester. A test that wants the rule stopped through Remove must therefore name Self() as
    // well. The returned reference lets the test generate further instances for the same
    // definition.
    Ref<ModBehaviourDefinition> Start(const std::string& rule) {
        const auto definition = Load<ModBehaviourDefinition>("!ModBehaviourDefinition {Template: " + rule + "}");
        EXPECT_TRUE(Manager().Add(definition->GenerateBehaviourInstance(), Self()));
        return definition;
    }
};

// Requesters are counted by identity: the same one cannot add or remove twice, and the rule runs
// until the last has left. The dummy has 100 maximum health, so a hit of 1 becomes 1 + 0.1 * 100 =
// 11. The second hit is still 11 although the dummy has lost health by then, since the share is of
// maximum health.
TEST_F(ModBehaviourTest, ARuleRunsOnceFromItsFirstRequesterToItsLast) {
    const auto enemy = SpawnDummy();
    const auto rule = Start("!DealNPctOfMaxHealthBehaviourTemplate {MaxHpDamage: 0.1}");
    EXPECT_FALSE(Manager().Add(rule->GenerateBehaviourInstance(), Self()));
    EXPECT_TRUE(Manager().Add(rule->GenerateBehaviourInstance(), &Player()));
    EXPECT_EQ(Hit(&Player(), *enemy, 1), 11);
    EXPECT_TRUE(Manager().Remove(*rule, Self()));
    EXPECT_FALSE(Manager().Remove(*rule, Self()));
    EXPECT_EQ(Hit(&Player(), *enemy, 1), 11);
    EXPECT_TRUE(Manager().Remove(*rule, &Player()));
    EXPECT_EQ(Hit(&Player(), *enemy, 1), 1);
}

// The running rule belongs to the definition: another rule offered for it, even of other numbers, is never started.
TEST_F(ModBehaviourTest, ASecondRuleForADefinitionThatRunsIsDropped) {
    const auto enemy = SpawnDummy();
    const auto rule = Start("!DealNPctOfMaxHealthBehaviourTemplate {MaxHpDamage: 0.1}");
    // Generated for the first rule's definition, so the manager sees both instances as the same
    // rule. Had this one run, its share alone would have added 50 to the hit.
    const Ref<IModBehaviourInstance> other =
        Load<IModBehaviourTemplate>("!DealNPctOfMaxHealthBehaviourTemplate {MaxHpDamage: 0.5}")
            ->GenerateInstance(*rule);
    // True tells that the player is a new requester, not that this instance was started.
    EXPECT_TRUE(Manager().Add(other, &Player()));
    EXPECT_EQ(Hit(&Player(), *enemy, 1), 11) << "only the first rule bends the hit";
    EXPECT_TRUE(Manager().Remove(other, Self())) << "removed by its definition, whichever instance names it";
    EXPECT_EQ(Hit(&Player(), *enemy, 1), 11);
    EXPECT_TRUE(Manager().Remove(*rule, &Player()));
    EXPECT_EQ(Hit(&Player(), *enemy, 1), 1);
    // A null instance is refused with false.
    EXPECT_FALSE(Manager().Add(nullptr, Self()));
}

TEST_F(ModBehaviourTest, EachRuleRunsAsAnInstanceOfItsOwnKindForTheDefinitionThatAskedForIt) {
    // Takes the type as a tag argument, since a lambda's template parameter is awkward to name in
    // a call. The pointer form of dynamic_cast gives null for another kind instead of throwing, so
    // a mismatch fails the expectation and the loop goes on.
    const auto ofKind = []<class T>(std::type_identity<T>) {
        return [](const IModBehaviourInstance& instance) { return dynamic_cast<const T*>(&instance) != nullptr; };
    };
    const std::pair<const char*, std::function<bool(const IModBehaviourInstance&)>> cases[] = {
        {"!ConsecutiveTargetDamageIncreaseBehaviourTemplate {}",
         ofKind(std::type_identity<ConsecutiveTargetDamageIncreaseBehaviourInstance>())},
        {"!CritChanceFromMissingHealthBehaviourTemplate {}",
         ofKind(std::type_identity<CritChanceFromMissingHealthBehaviourInstance>())},
        {"!DamageFromMissingHealthBehaviourTemplate {}",
         ofKind(std::type_identity<DamageFromMissingHealthBehaviourInstance>())},
        {"!DamageBonusFromEffectBehaviourTemplate {Effect: Effects/Slow}",
         ofKind(std::type_identity<DamageBonusFromEffectBehaviourInstance>())},
        {"!DealNPctOfMaxHealthBehaviourTemplate {}",
         ofKind(std::type_identity<DealNPctOfMaxHealthBehaviourInstance>())},
        {"!EnemyDamageReflectBehaviour {}", ofKind(std::type_identity<EnemyDamageReflectBehaviourInstance>())},
        {"!KillAffectedEnemiesBehaviourTemplate {Effect: Effects/Slow}",
         ofKind(std::type_identity<KillAffectedEnemiesBehaviourInstance>())},
        {"!KillDodgedEnemyBehaviourTemplate {}", ofKind(std::type_identity<KillDodgedEnemyBehaviourInstance>())},
        {"!ShieldReflectAttackBehaviourTemplate {}",
         ofKind(std::type_identity<ShieldReflectAttackBehaviourInstance>())},
        {"!ApplyEffectToPlayerBehaviour {}", ofKind(std::type_identity<ApplyEffectToPlayerBehaviourInstance>())},
        {"!ApplyEffectToSpawnedUnit {}", ofKind(std::type_identity<ApplyEffectToSpawnedUnitBehaviourInstance>())},
    };
    for (const auto& [rule, isOfKind] : cases) {
        const auto definition =
            Load<ModBehaviourDefinition>("!ModBehaviourDefinition {Template: " + std::string(rule) + "}");
        // ASSERT stops here on a null instance, because the next line dereferences it.
        const Ref<IModBehaviourInstance> instance = definition->GenerateBehaviourInstance();
        ASSERT_TRUE(instance) << rule;
        EXPECT_TRUE(isOfKind(*instance)) << rule;
        // Compares addresses: the instance must point back to the very definition that generated
        // it, not to an equal one.
        EXPECT_EQ(instance->Definition().Get(), definition.Get()) << rule;
        EXPECT_TRUE(instance->GetAllModifiableVariables().empty()) << rule;
    }
}

TEST_F(ModBehaviourTest, RulesBendAHitOfTenOnASlowedEnemyAtHalfHealth) {
    const std::pair<const char*, float> cases[] = {
        {"!DamageBonusFromEffectBehaviourTemplate {Effect: Effects/Slow, PctDamageBonus: 1.5}", 15},
        {"!DamageBonusFromEffectBehaviourTemplate {Effect: Effects/Burn, PctDamageBonus: 1.5}", 10},
        {"!KillAffectedEnemiesBehaviourTemplate {Effect: Effects/Slow}", 50},
        {"!CritChanceFromMissingHealthBehaviourTemplate {CritChance: 0.6, MissingHealthPct: 0.25}", 30},
        {"!CritChanceFromMissingHealthBehaviourTemplate {CritChance: 2, MissingHealthPct: 0.6}", 10},
        {"!DamageFromMissingHealthBehaviourTemplate {BonusDamageFraction: 0.5, MissingHealthPct: 0.1}", 20},
        {"!ConsecutiveTargetDamageIncreaseBehaviourTemplate {ConsecutiveProjHitDmgBonusPct: 1}", 10},
    };
    Player().CriticalMultiplier().SetBaseValue(3);
    Player().TakeDamage(Player().MaxHealth() * 0.2f);
    for (const auto& [rule, damage] : cases) {
        const auto enemy = SpawnDummy();
        enemy->TakeDamage(50);
        // Only Slow is applied, so the case that asks for Burn leaves the hit at 10, and the
        // killing rule raises it to the 50 health that are left.
        Apply(*enemy, "Slow", "!SpeedEffectData {}");
        Start(rule);
        EXPECT_FLOAT_EQ(Hit(&Player(), *enemy, 10), damage) << rule;
        // Without this the rules of earlier cases would go on bending the hits of later ones.
        Manager().RemoveAll();
    }
}

// Both rules run side by side, as each has its own definition. The enemy's hit costs it a quarter
// of its maximum health, 25 of 100, whatever the hit itself dealt.
TEST_F(ModBehaviourTest, TheBaseAnswersHitsAndDodges) {
    const auto enemy = SpawnDummy();
    Start("!EnemyDamageReflectBehaviour {HealthPercentageDamage: 0.25}");
    Start("!KillDodgedEnemyBehaviourTemplate {}");
    EXPECT_EQ(Hit(enemy.Get(), Player(), 10), 10);
    EXPECT_EQ(enemy->CurrentHealth(), 75);
    // A chance above 1 makes the dodge certain, so the hit deals 0 and the other rule kills the
    // enemy that missed.
    Player().DodgeChance().SetBaseValue(2);
    EXPECT_EQ(Hit(enemy.Get(), Player(), 10), 0);
    EXPECT_FALSE(enemy->IsAlive());
}

// A description takes each number under the name that content gives it, through its formatter or as plain text; a
// number without a name is left out.
TEST_F(ModBehaviourTest, TheReflectionDescribesItsNumbersUnderTheirNames) {
    // The chance has a name but no formatter and appears as "0.5"; the damage share goes through
    // its formatter and appears as "25%".
    LocalizedString text;
    Load<IModBehaviourTemplate>(
        "!EnemyDamageReflectBehaviour {ReflectChance: 0.5, ReflectChanceLocalizationValueID: CHANCE, "
        "HealthPercentageDamage: 0.25, DamageLocalizationID: VALUE, HealthPercentageDamageFormatter: "
        "Skills/Parts/Share}")
        ->PopulateParams(text, 3);
    EXPECT_EQ(text.FindVariable("CHANCE")->Value, FormatArgument("0.5"));
    EXPECT_EQ(text.FindVariable("VALUE")->Value, FormatArgument("25%"));

    LocalizedString unnamed;
    Load<IModBehaviourTemplate>("!EnemyDamageReflectBehaviour {HealthPercentageDamage: 0.25}")
        ->PopulateParams(unnamed, 3);
    EXPECT_THAT(unnamed.Variables(), testing::IsEmpty());
}

TEST_F(ModBehaviourTest, AShieldSendsShotsBack) {
    Start("!ShieldReflectAttackBehaviourTemplate {}");
    const auto spitter = Spawn("Spitter", {1, 0, 9});
    Wait(3);
    // Shows that the spitter's shots do reach the player and that nothing comes back without a
    // shield. It is an assertion because the check after the shield means nothing if no shot
    // lands.
    ASSERT_LT(Player().CurrentHealth(), Player().MaxHealth());
    EXPECT_EQ(spitter->CurrentHealth(), spitter->MaxHealth());
    Player().SetShield(100);
    Wait(4);
    EXPECT_LT(spitter->CurrentHealth(), spitter->MaxHealth());
}

// Starting the rule also slows the enemy that already stands there. Stopping it does not take the
// effect back: both enemies keep speed 0.5, and only one spawned afterwards has the normal 1.
TEST_F(ModBehaviourTest, AnEffectReachesEnemiesPresentAndToComeUntilTheRuleStops) {
    const auto before = SpawnDummy();
    Start("!ApplyEffectToSpawnedUnit {Effects: [{Effect: Effects/Slow, Data: !SpeedEffectData {SpeedModifier: 0.5}}]}");
    const auto during = SpawnDummy();
    Manager().RemoveAll();
    EXPECT_EQ(before->MovementSpeed(), 0.5f);
    EXPECT_EQ(during->MovementSpeed(), 0.5f);
    EXPECT_EQ(SpawnDummy()->MovementSpeed(), 1);
}

TEST_F(ModBehaviourTest, TowerFiltersHashAsTheyCompare) {
    // Every call loads a new object, so the equalities below compare content and not addresses.
    const auto filter = [&](const std::string& text) { return Load<ARedadFilter>(text); };
    const std::string both = "!RedadDefinitionFilter {Definitions: [Towers/Lantern, Towers/Mortar]}";
    EXPECT_TRUE(filter(both)->Equals(*filter(both)));
    EXPECT_TRUE(*filter(both) == *filter(both));
    // The static comparison accepts null on either side: two nulls are equal, a null and a filter
    // are not.
    EXPECT_TRUE(ARedadFilter::AreEqual(nullptr, nullptr));
    EXPECT_FALSE(ARedadFilter::AreEqual(filter(both).Get(), nullptr));
    EXPECT_FALSE(ARedadFilter::AreEqual(nullptr, filter(both).Get()));
    EXPECT_EQ(filter(both)->GetHashCode(), filter(both)->GetHashCode());
    // The order of the definitions counts, both in comparing and in hashing, so the same two
    // towers swapped make a different filter.
    for (const char* other : {"!RedadDefinitionFilter {Definitions: [Towers/Mortar, Towers/Lantern]}",
                              "!RedadDefinitionFilter {Definitions: [Towers/Lantern]}"}) {
        EXPECT_FALSE(filter(both)->Equals(*filter(other))) << other;
        EXPECT_TRUE(*filter(both) != *filter(other)) << other;
        EXPECT_NE(filter(both)->GetHashCode(), filter(other)->GetHashCode()) << other;
    }
    // Neither filter has any fields set, so the class alone has to tell them apart.
    EXPECT_FALSE(filter("!RedadDefinitionFilter {}")->Equals(*filter("!RedadCategoryFilter {}")));
    EXPECT_NE(filter("!RedadDefinitionFilter {}")->GetHashCode(), filter("!RedadCategoryFilter {}")->GetHashCode());
}

// Conflict is wider than equality: two rules of one kind conflict even when their numbers or
// filters differ, while rules of different kinds neither conflict nor are equal.
TEST_F(ModBehaviourTest, RulesOfOneKindConflictAndAreEqualOnlyWithTheSameNumbersAndFilter) {
    const auto rule = [&](const std::string& fields) {
        return Load<IModBehaviourTemplate>("!DealNPctOfMaxHealthBehaviourTemplate {" + fields + "}");
    };
    const std::string lantern = "MaxHpDamage: 0.1, RedadFilter: !RedadDefinitionFilter {Definitions: [Towers/Lantern]}";
    EXPECT_TRUE(rule(lantern)->Equals(*rule(lantern)));
    // The three others differ from the first rule in one thing each: no filter, a filter of
    // another class, and another number.
    for (const char* other :
         {"MaxHpDamage: 0.1", "MaxHpDamage: 0.1, RedadFilter: !RedadCategoryFilter {}",
          "MaxHpDamage: 0.2, RedadFilter: !RedadDefinitionFilter {Definitions: [Towers/Lantern]}"}) {
        EXPECT_FALSE(rule(lantern)->Equals(*rule(other))) << other;
        EXPECT_TRUE(rule(lantern)->IsConflictingWith(*rule(other))) << other;
    }
    const auto stranger = Load<IModBehaviourTemplate>("!KillDodgedEnemyBehaviourTemplate {}");
    EXPECT_FALSE(rule(lantern)->Equals(*stranger) || rule(lantern)->IsConflictingWith(*stranger));

    // Equal rules give equal codes; here the numbers and the kinds tell these apart.
    EXPECT_EQ(rule(lantern)->GetHashCode(), rule(lantern)->GetHashCode());
    EXPECT_NE(rule("MaxHpDamage: 0.1")->GetHashCode(), rule("MaxHpDamage: 0.2")->GetHashCode());
    EXPECT_NE(rule(lantern)->GetHashCode(), rule("MaxHpDamage: 0.1")->GetHashCode()) << "the filter is a parameter";
    // These two kinds are loaded without parameters, so their hashes can differ only through the
    // kind.
    const auto shield = Load<IModBehaviourTemplate>("!ShieldReflectAttackBehaviourTemplate {}");
    EXPECT_TRUE(stranger->Equals(*Load<IModBehaviourTemplate>("!KillDodgedEnemyBehaviourTemplate {}")));
    EXPECT_EQ(stranger->GetHashCode(),
              Load<IModBehaviourTemplate>("!KillDodgedEnemyBehaviourTemplate {}")->GetHashCode());
    EXPECT_NE(stranger->GetHashCode(), shield->GetHashCode());
}

}  // namespace

}  // namespace Entities
