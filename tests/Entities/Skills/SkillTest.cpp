/*
 * Plays the real game through its windows to check how skills are offered, chosen, paid for, added
 * to the run and taken away again. The fixture boots the game, pushes the level into its battle
 * and wraps the steps that tests share: drawing an offer, opening a choice, tapping a card,
 * waiting until time runs on. Opening and closing a window takes many frames, so tests wait for a
 * card before tapping it and for the battle to go on before they count what was taken. Expected
 * errors are collected with TakeErrors and compared. The last test needs no game and feeds a
 * generation context by hand.
 */
#include "App/Playtest/Reachable.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Time.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/GameTest.h"
#include "Entities/Level/Attachments/AWeaponController.h"
#include "Entities/Level/GameplayGlobalData.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Spawning/EnemySpawnerController.h"
#include "Entities/Level/StageLevelContext.h"
#include "Entities/Level/States/BattleLevelState.h"
#include "Entities/Level/States/LevelStateController.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Level/Units/PlayerController.h"
#include "Entities/Rarities/RarityDefinition.h"
#include "Entities/Skills/Generation/ForcedSkillRequests.h"
#include "Entities/Skills/Generation/SkillGenerationContext.h"
#include "Entities/Skills/SkillActions.h"
#include "Entities/Skills/SkillDefinitions.h"
#include "Entities/Skills/SkillDefinitionsTranslator.h"
#include "Entities/Skills/SkillEvents.h"
#include "Entities/Skills/SkillInstances.h"
#include "Entities/Skills/SkillManager.h"
#include "Entities/Skills/SkillRequirements.h"
#include "Entities/Skills/SkillScene.h"
#include "Entities/Skills/SkillTutorialSteps.h"
#include "Entities/Skills/Views/SkillChoiceWindowController.h"
#include "Entities/Skills/Views/SkillDisplay.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/View/Windows/WindowManager.h"
#include "Support/EngineTest.h"

namespace Entities {
namespace {

using enum SkillChoiceType;
using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// The first moments of a real battle.
class SkillTest : public GameTest {
public:
    // Returns void because ASSERT_TRUE can be used only in a function that does.
    void StartBattle(StageDiffMode mode = StageDiffMode::Normal) {
        Boot();
        Level().StartLevel(New<StageLevelContext>(AGame::Service<WorldManager>()->GetCurrentStage(), mode));
        // The condition is also what moves the level on: each time it is polled it looks for the
        // Initial state and pushes it to Battle. The states can still be null while the level
        // loads, hence the checks.
        ASSERT_TRUE(Play().RunUntil([] {
            const auto states = Level().LevelStates();
            if (states && states->CurrentStateType() == LevelStateType::Initial)
                states->SetState(LevelStateType::Battle, true);
            return states && states->CurrentStateType() == LevelStateType::Battle;
        }));
        Play().Wait(1);
    }

    static LevelManager& Level() { return *AGame::Service<LevelManager>(); }
    static SkillManager& Skills() { return *AGame::Service<SkillManager>(); }
    static PlayerController& Wall() { return *Level().CurrentRunInstance()->Player(); }
    // Looks the tower up afresh on each call and gives the first of that name, so with two
    // Lanterns on the grid it does not tell them apart. It throws instead of returning null, which
    // ends a test that expects a tower that is not there.
    static RedadController& Standing(const std::string& name) {
        for (RedadController* tower : SkillScene::TryGetGrid()->CurrentTowers()) {
            if (tower->Definition().UniqueID() == name) return *tower;
        }
        throw Exception("No {} stands", name);
    }
    static float DamageOf(const std::string& tower) { return Standing(tower).Weapon()->BaseDamage().CurrentValue(); }

    static Ref<ASkillDefinition> Skill(const std::string& name) {
        return Assets::Load<ASkillDefinition>("Skills/" + name);
    }
    static Ref<ARedadDefinition<>> Tower(const std::string& name) {
        return Assets::Load<ARedadDefinition<>>("Towers/" + name);
    }
    // Each call makes a new instance. That matters, because the manager refuses an instance that
    // it already holds, while two instances of the same upgrade add up.
    static Ref<ASkillInstance> Upgrade(const std::string& skill, const std::string& rarity = "Common") {
        return New<UpgradeRedadSkillInstance>(Skill(skill), Tower("Lantern"),
                                              Assets::Load<RarityDefinition>("Rarities/" + rarity));
    }
    // The tower comes through a skill, so each call also adds one entry to the run's skills, which
    // tests that count them must include.
    static void Build(const std::string& tower) {
        Skills().AddSkill(New<SpawnNewRedadSkillInstance>(Skill("NewTower"), Tower(tower)));
    }

    // Draws an offer without showing a window. Each call uses up one offer for the forced
    // requests, so it moves their delays on.
    static std::vector<std::string> Offer() {
        std::vector<std::string> names;
        for (const auto& skill : Skills().GenerateChoiceBundle(3, {})) names.push_back(skill->Definition()->UniqueID());
        return names;
    }
    // Returns at once; the window appears some frames later. Called again before the first choice
    // is answered, it puts another one in the queue.
    static void Choose(SkillChoiceType type = DefaultOnLevelUp, int choices = 1, int rounds = 1) {
        Skills().OpenSkillChoiceWindow(New<SkillChoiceWindowContext>(type, 3, choices, rounds));
    }
    void Take(const std::string& card) {
        Play().WaitFor(card);
        Play().Tap(card);
    }
    // Both conditions are needed: the choice can be over before time is back at full speed. A
    // scale above 1 counts as well.
    bool BattleGoesOn(double within = 3) {
        return Play().RunUntil([] { return !Skills().IsSkillChoiceInProgress() && Time::TimeScale() >= 1; }, within);
    }
    // Counts in rerolls and replaces what the wallet held, so SetDice(3) pays for exactly three.
    static void SetDice(int count) {
        AGame::Service<ICurrencyManager>()->SetCurrency(
            SkillChoiceWindowController::GetRerollCurrencyCost().Multiply(count));
    }
    static bool HasDice() {
        return AGame::Service<ICurrencyManager>()->HasEnoughCurrency(
            SkillChoiceWindowController::GetRerollCurrencyCost());
    }
};

TEST_F(SkillTest, UpgradesAddUpOnTheirOwnTowerAndSurviveATierUp) {
    StartBattle();
    Build("Mortar");
    const float lantern = DamageOf("Lantern");
    const float mortar = DamageOf("Mortar");
    Skills().AddSkill(Upgrade("Brighter"));
    const float step = DamageOf("Lantern") - lantern;
    EXPECT_GT(step, 0);
    Skills().AddSkill(Upgrade("Brighter"));
    // Two equal upgrades must add, not multiply. With a damage of 10 and a step of 2 the sum is
    // 14, while compounding would give 14.4.
    EXPECT_NEAR(DamageOf("Lantern"), lantern + 2 * step, 0.01);
    Skills().AddSkill(Upgrade("Brighter", "Rare"));
    // After two common steps the rare one must bring more than 1.1 steps of its own to get past
    // 3.1.
    EXPECT_GT(DamageOf("Lantern"), lantern + 3.1 * step);
    EXPECT_EQ(DamageOf("Mortar"), mortar);

    // The added fraction is compared and not the damage, because a new tier can change the damage
    // by itself and so hide a lost upgrade.
    const auto bonus = [] { return Standing("Lantern").Weapon()->BaseDamage().GetAddedFractionMultiplier(); };
    const float before = bonus();
    // The hero keeps its controller as it rises; its own upgrades and the new tier's still count.
    const RedadController* hero = &Standing("Lantern");
    Skills().AddSkill(Upgrade("Crown"));
    // Ascend alone leads to tier 2 and comes after Crown, which leads to 3. The tier must stay at
    // 3, so an upgrade never lowers it.
    Skills().AddSkill(Upgrade("Ascend"));
    Play().RunFrames(2);
    EXPECT_EQ(&Standing("Lantern"), hero);
    EXPECT_EQ(Standing("Lantern").GetRedadInstance().Tier(), 3);
    EXPECT_GT(bonus(), before);
}

TEST_F(SkillTest, AnUpgradeKeepsItsModifiersUnderItsInstanceIdUntilItIsAddedAgain) {
    StartBattle();
    const Ref<ASkillInstance> first = Upgrade("Brighter");
    const Ref<ASkillInstance> second = Upgrade("Brighter");
    Skills().AddSkill(first);
    Skills().AddSkill(second);
    // Gathers the modifier IDs in a set, so the single expected element also shows that all
    // modifiers of one skill share an ID.
    const auto ids = [](const ASkillInstance& skill) {
        std::set<std::string> found;
        for (const auto& modifier : skill.GetModifiers(&Skills())) found.insert(modifier->ID());
        return found;
    };
    const std::string prefix = Skill("Brighter")->UniqueID() + "_";
    EXPECT_THAT(ids(*first), ElementsAre(prefix + std::to_string(first->InstanceID())));
    EXPECT_THAT(ids(*second), ElementsAre(prefix + std::to_string(second->InstanceID())));
    EXPECT_EQ(first->GetModifiers(&Skills()).front(), first->GetModifiers(&Skills()).front()) << "built once";

    // As the next stage of a challenge gives the run's skills back.
    Skills().ResetState();
    // Adding the instance again gives it a new number, and its modifiers must follow. If the two
    // had 4 and 5, the first might now have 6, and its modifiers would end in _6. Modifiers kept
    // from before would still end in _4.
    Skills().AddSkill(first);
    EXPECT_THAT(ids(*first), ElementsAre(prefix + std::to_string(first->InstanceID())));
    EXPECT_GT(first->InstanceID(), second->InstanceID());
}

TEST_F(SkillTest, AnUpgradeRaisesEachTowerOfItsKindToItsOwnTierOnly) {
    StartBattle();
    // Crown is added while one Lantern stands, so only that one rises to 3. The second is built
    // afterwards and starts lower; Ascend then lifts it to 2 and leaves the first alone.
    Skills().AddSkill(Upgrade("Crown"));
    Build("Lantern");
    Skills().AddSkill(Upgrade("Ascend"));
    std::vector<int> tiers;
    for (RedadController* tower : SkillScene::TryGetGrid()->CurrentTowers()) {
        if (tower->Definition().UniqueID() == "Lantern") tiers.push_back(tower->GetRedadInstance().Tier());
    }
    EXPECT_THAT(tiers, testing::UnorderedElementsAre(3, 2)) << "the new tower goes to 2, not to the tier of the other";
}

TEST_F(SkillTest, AnUpgradeCardShowsTheTowerAtTheTierThatTheSkillLeavesItAt) {
    StartBattle();
    const Ref<ARedadDefinition<>> lantern = Tower("Lantern");
    // The tiers expected below assume that the Lantern starts at 1, so the test stops here if its
    // loadout says otherwise.
    ASSERT_EQ(lantern->CurrentLoadoutLevel(), 1);
    // Gives the address of the tier's own visuals, so the comparison asks for the very same object
    // and not for one that looks alike.
    const auto tier = [&](int tier) {
        return static_cast<const VisualPresetBundle*>(&lantern->TryGetTierData(tier)->Visual());
    };
    // Neither skill has been added: the card looks ahead. Crown shows tier 3, where it would take
    // the tower, and Brighter shows tier 1, since it changes no tier.
    EXPECT_EQ(Upgrade("Crown")->GetVisuals().back(), tier(3));
    EXPECT_EQ(Upgrade("Brighter")->GetVisuals().back(), tier(1));
    Skills().AddSkill(Upgrade("Ascend"));
    EXPECT_EQ(Upgrade("Brighter")->GetVisuals().back(), tier(2)) << "the tier it stands at";
}

TEST_F(SkillTest, AnUpgradeSupportsExactlyTheTowersThatListIt) {
    StartBattle();
    const auto& brighter = static_cast<const UpgradeRedadSkillDefinition&>(*Skill("Brighter"));
    std::vector<std::string> names;
    for (const auto& tower : brighter.SupportedTowers()) names.push_back(tower->AssetName());
    // Sorted so that the order of the definitions does not matter. A new tower that takes Brighter
    // must be added to the expected names in its alphabetical place.
    std::ranges::sort(names);
    EXPECT_THAT(names, testing::ElementsAre("Bell", "Brazier", "Lantern", "Lighthouse", "Moonblade", "Mortar", "Prism",
                                            "Puffball", "RimeSpire", "Sparkbow", "StormCoil"));
    EXPECT_FALSE(brighter.Supports(*Tower("Blossom")));
}

TEST_F(SkillTest, AResetTakesModifiersAwayAndARestoreRepeatsNothing) {
    StartBattle();
    const float plain = Wall().MaxHealth().CurrentValue();
    Skills().AddSkill(New<PassiveModifierSkillInstance>(Skill("ThickWalls")));
    const float thick = Wall().MaxHealth().CurrentValue();
    EXPECT_GT(thick, plain);
    Build("Mortar");
    // Low health gives Mend something to restore, so that its effect can be seen at once.
    Wall().OverrideHealth(10);
    Skills().AddSkill(New<InstantActionSkillInstance>(Skill("Mend")));
    EXPECT_GT(Wall().CurrentHealth(), 10);

    // The same instance is handed in again. It is refused with a logged error and not added, which
    // the count of three further down confirms.
    Skills().AddSkill(Skills().CurrentSkills().back());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Skill instance already added (InstantActionSkillInstance)")));

    Skills().ResetState();
    EXPECT_EQ(Wall().MaxHealth().CurrentValue(), plain);
    Wall().OverrideHealth(1);
    // The run keeps its own list of skills, which outlasts the reset of the manager and is the
    // source here. Passive modifiers have to come back, while actions that were done once, a heal
    // or a new tower, must not be done again.
    Skills().RestoreSkills(Level().CurrentRunInstance()->CurrentSkills());
    EXPECT_EQ(Skills().CurrentSkills().size(), 3u);
    EXPECT_EQ(Wall().MaxHealth().CurrentValue(), thick);
    EXPECT_LT(Wall().CurrentHealth(), thick / 3) << "healed again";
    // The first Lantern and the Mortar. The reset left the Mortar standing, so a restore that
    // built towers again would make three.
    EXPECT_EQ(SkillScene::TryGetGrid()->CurrentTowers().size(), 2u);
}

// A heal of the default share tops the base up to its maximum and no further, and shows that share.
TEST_F(SkillTest, AHealStopsAtFullHealthAndShowsItsShare) {
    // The action leaves its share out, so the default applies. Content is added before the game
    // starts.
    AddContent("Tests/Heal",
               "!InstantActionSkillDefinition {Actions: [!HealSkillAction {NumberFormatter: Skills/Parts/Share}]}");
    StartBattle();
    const auto skill = Cast<InstantActionSkillDefinition>(Assets::Load<ASkillDefinition>("Tests/Heal"));
    const float full = Wall().MaxHealth().CurrentValue();
    // From 90% a heal of 30% would reach 120%, so ending at exactly the maximum shows that the
    // rest is cut off.
    Wall().OverrideHealth(full * 0.9f);
    skill->ExecuteAction();
    EXPECT_EQ(Wall().CurrentHealth(), full);
    EXPECT_EQ(skill->Actions().at(0)->GetFormattedDisplayValue(), "30%");
}

// A card shows one row for each action that an instant skill has, and no row for a place left empty in its list.
TEST_F(SkillTest, ACardShowsTheActionsThatAreThere) {
    AddContent("Tests/ActionRow", "components: [!SkillActionValueDisplay {Value: \"#\"}, !Text {}]");
    // The tilde is YAML's null and stands for a place left empty. The list has two places and one
    // action, so one row is expected.
    AddContent("Tests/TwoActions",
               "!InstantActionSkillDefinition {Actions: [~, !HealSkillAction {NumberFormatter: Skills/Parts/Share}]}");
    AddContent("Tests/Card",
               "components: [!SkillDisplay {SkillActionValueDisplays: {Template: Tests/ActionRow, ParentTransform: "
               "\"#\"}}]");
    // No battle or window is needed: the card is built from the small template above and filled
    // directly.
    Boot();
    SkillDisplay& card = *Instantiate(*Assets::Load<SceneObject>("Tests/Card")).GetComponent<SkillDisplay>();
    card.SetSkill(New<InstantActionSkillInstance>(Assets::Load<ASkillDefinition>("Tests/TwoActions")));
    std::vector<std::string> rows;
    for (const Text* text : card.Owner().GetComponentsInChildren<Text>()) rows.push_back(text->PlainText());
    EXPECT_THAT(rows, ElementsAre("30%"));

    card.SetSkill(New<PassiveModifierSkillInstance>(Skill("Brighter")));
    // The row is kept and switched off, not destroyed, so it is found only when inactive objects
    // are included. A skill without actions must leave it hidden, or the card would still show the
    // 30% of the skill before.
    const auto rowsLeft = card.Owner().GetComponentsInChildren<SkillActionValueDisplay>(Inactive::Include);
    ASSERT_EQ(rowsLeft.size(), 1u);
    EXPECT_FALSE(rowsLeft.front()->Owner().ActiveSelf());
}

// Outside a battle, or without anything to do, a skill says why and does nothing.
TEST_F(SkillTest, ASkillWithNothingToActOnSaysWhy) {
    AddContent("Tests/NoAction", "!InstantActionSkillDefinition {}");
    // Booting without starting a level is what leaves the spawning skill without a TowersManager.
    // OnAdded is called directly, so the manager takes no part, and both failures are logged, not
    // thrown.
    Boot();
    New<InstantActionSkillInstance>(Assets::Load<ASkillDefinition>("Tests/NoAction"))->OnAdded();
    New<SpawnNewRedadSkillInstance>(Skill("NewTower"), Tower("Lantern"))->OnAdded();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Skill action not defined!"),
                                          HasSubstr("LevelManager or TowersManager not found!")));
}

TEST_F(SkillTest, UnlockedSkillsAreRecordedOncePerColumnAndAnUnknownChoiceOpensTheLevelUpWindow) {
    Boot();
    const Ref<ASkillDefinition> brighter = Skill("Brighter"), walls = Skill("ThickWalls"), mend = Skill("Mend");
    // The two lists are not paired: each skill is recorded in each of the columns. This call puts
    // Brighter and ThickWalls in both 0 and 2.
    Skills().RecordUnlockedSkill(std::vector{brighter, walls}, std::vector{0, 2});
    Skills().RecordUnlockedSkill(std::vector{walls, mend}, std::vector{2, 3});
    std::vector<std::pair<int, std::vector<Ref<ASkillDefinition>>>> records;
    for (const UnlockedSkillsRecord& record : Skills().UnlockedSkills())
        records.emplace_back(record.ColumnIndex, record.Skills);
    using Column = std::pair<int, std::vector<Ref<ASkillDefinition>>>;
    // Column 2 got ThickWalls from both calls and keeps it once, followed by Mend. Column 3 is new
    // with the second call, and column 0 is left as it was.
    EXPECT_THAT(records, ElementsAre(Column{0, {brighter, walls}}, Column{2, {brighter, walls, mend}},
                                     Column{3, {walls, mend}}));

    // The enum has no name for 7. The lookup falls back to the level-up window and logs an error
    // instead of returning null.
    EXPECT_EQ(Skills().GetSkillChoiceWindowDefinition(static_cast<SkillChoiceType>(7)),
              Skills().GetSkillChoiceWindowDefinition(DefaultOnLevelUp));
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre(HasSubstr("[SkillManager] Unknown skill choice type: 7. Defaulting to _SkillChoiceWindow")));
}

TEST_F(SkillTest, OffersKeepTheLimitsUntilEverySkillIsGoneAndAnEmptyOneClosesItself) {
    StartBattle();
    std::map<std::string, int> taken;
    // Skills for a tower are counted apart for each tower, as BrighterMortar or NewTowerMortar;
    // the others go by their own ID alone.
    const auto nameOf = [](const Ref<ASkillInstance>& skill) {
        const auto* forTower = Cast<IRedadSkillInstance>(skill.Get());
        return skill->Definition()->UniqueID() + (forTower ? forTower->Redad()->UniqueID() : "");
    };
    // Takes one skill from each offer until none is left. The 1000 rounds only keep the loop from
    // running forever; the ASSERT after it fails if they were not enough.
    for (int round = 0; round < 1000; ++round) {
        const SkillList offer = Skills().GenerateChoiceBundle(3, {});
        if (offer.empty()) break;
        std::set<std::string> different;
        for (const auto& skill : offer) EXPECT_TRUE(different.insert(nameOf(skill)).second) << nameOf(skill);

        // The place taken moves on with each round, 0, 1, 2 and 0 again for offers of three, so
        // skills are taken from all columns and not just the first.
        const Ref<ASkillInstance>& skill = offer[round % offer.size()];
        const bool stacks = Cast<UpgradeRedadSkillInstance>(skill.Get());
        // The count is raised before it is compared, so it includes this taking. An upgrade may
        // come up to MaxIdenticalInstances times for each tower; anything else may come once.
        EXPECT_LE(++taken[nameOf(skill)], stacks ? skill->Definition()->MaxIdenticalInstances() : 1) << nameOf(skill);
        Skills().AddSkill(skill);

        for (const char* slot : {"Title", "Effect"}) {
            auto text = skill->Definition()->GetVisuals()[0]->TryGetValueByUniqueID<LocalizedString>(slot);
            if (!text) continue;
            // Without this step the numbers stay out of the text and the check for a brace below
            // would fail.
            skill->PopulateParams(*text);
            EXPECT_THAT(text->ToString(), Not(HasSubstr("{")));
            // Cuts by a factor read as the others do, in percent, so that two cards of one stat compare at a glance.
            EXPECT_THAT(text->ToString(), Not(HasSubstr("×"))) << nameOf(skill);
        }
    }
    ASSERT_THAT(Offer(), testing::IsEmpty());
    EXPECT_TRUE(taken.contains("NewTowerMortar") && taken.contains("BrighterMortar") && taken.contains("Moss"));

    // With nothing left to offer there is no card to tap, so the choice has to end by itself and
    // let time run on.
    Choose();
    EXPECT_TRUE(BattleGoesOn(5));
}

TEST_F(SkillTest, ForcedSkillsWaitTheirDelayAndComeInOrderAndABrokenOneIsDropped) {
    StartBattle();
    // Three requests in order: one without a skill and due at once, then Mist and Moss, each with
    // a delay of 2.
    Skills().RequestSkill(*New<ForcedSkillDefinitionRequest>(nullptr));
    Skills().RequestSkill(*New<ForcedSkillDefinitionRequest>(Skill("Mist"), 2));
    Skills().RequestSkill(*New<ForcedSkillInstanceRequest>(New<PassiveModifierSkillInstance>(Skill("Moss")), 2));
    // The first of the two offers that Mist and Moss must wait for. The broken request comes up
    // here, is logged and gives way to an ordinary draw.
    EXPECT_NE(Offer().at(0), "Mist");
    // Two entries for one failure: a description of the request with the list of those waiting,
    // then the exception itself.
    EXPECT_THAT(TakeErrors(),
                ElementsAre(AllOf(StartsWith("Error attempting to offer requested skill: SkillDefinition:NULL. "
                                             "Exception will be logged next\nCurrent skill requests: "),
                                  EndsWith("\n")),
                            HasSubstr("SkillDefinition is null")));
    EXPECT_NE(Offer().at(0), "Mist");
    // The third offer, after two have passed. Both requests are due and fill the places in the
    // order they were made; the third place is left to the draw.
    EXPECT_THAT(Offer(), ElementsAre("Mist", "Moss", testing::_));
    EXPECT_THAT(Skills().ForcedSkillRequests(), testing::IsEmpty());
}

TEST_F(SkillTest, TimeStaysStoppedBetweenQueuedChoices) {
    StartBattle();
    // The second choice is asked for while the first is still open or about to open, so it has to
    // wait its turn.
    Choose();
    Choose();
    Take("Middle");
    float fastest = 0;
    const auto start = Time::FrameCount();
    // Runs 120 frames past the tap and keeps the highest time scale seen. Looking only at the end
    // would miss a short burst of running time between the two windows.
    Play().RunUntil([&] {
        fastest = std::max(fastest, Time::TimeScale());
        return Time::FrameCount() > start + 120;
    });
    EXPECT_EQ(fastest, 0);
    Take("Middle");
    EXPECT_TRUE(BattleGoesOn());
    EXPECT_EQ(Skills().CurrentSkills().size(), 2u);
}

// The requirement holds while a choice keeps the battle waiting, and speaks up when that begins and when it ends; the
// tutorial's wait is called back on every change of the run's skills until it is cancelled.
TEST_F(SkillTest, ARequirementAndATutorialStepFollowTheChoices) {
    StartBattle();
    int changes = 0;
    int callbacks = 0;
    const auto inProgress = New<IsSkillChoiceInProgressRequirement>();
    // The listener hears nothing of the choices until RegisterListeners makes the requirement
    // follow them. Each signal counts once, whichever way the state turned.
    inProgress->StateChangedSignal().AddListener(inProgress.Get(), [&changes] { ++changes; });
    inProgress->RegisterListeners();
    const auto chosen = New<TutorialWaitUntilSkillChosen>();
    chosen->RegisterCallback({chosen.Get(), [&callbacks] { ++callbacks; }});
    EXPECT_FALSE(inProgress->Evaluate());

    Choose();
    ASSERT_TRUE(Play().RunUntil([] { return Skills().IsSkillChoiceInProgress(); }));
    EXPECT_TRUE(inProgress->Evaluate());
    // One change for the beginning; the end of the choice makes it two.
    EXPECT_EQ(changes, 1);
    Take("Middle");
    EXPECT_TRUE(BattleGoesOn());
    EXPECT_FALSE(inProgress->Evaluate());
    EXPECT_EQ(changes, 2);
    // The opening of the window did not call back; the card that was taken did.
    EXPECT_EQ(callbacks, 1);

    // A run that ends during a choice ends the choice too, and says so.
    Choose();
    ASSERT_TRUE(Play().RunUntil([] { return Skills().IsSkillChoiceInProgress(); }));
    Skills().ResetState();
    EXPECT_FALSE(inProgress->Evaluate());
    // Two for each of the two choices, as the reset ends the second one. The reset also empties
    // the run's skills, which brings the callbacks to two.
    EXPECT_EQ(changes, 4);
    Play().Wait(1);

    // From here neither object may react: Moss is added and a choice opens, yet the changes stay
    // at four and the callbacks at two.
    inProgress->UnregisterListeners();
    chosen->Cancel();
    Skills().AddSkill(New<PassiveModifierSkillInstance>(Skill("Moss")));
    Choose();
    ASSERT_TRUE(Play().RunUntil([] { return Skills().IsSkillChoiceInProgress(); }));
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(callbacks, 2);
}

TEST_F(SkillTest, TheLevelUpWindowStandsBuiltFromTheBattlesStartAndServesEveryChoice) {
    StartBattle();
    const auto& windows = *AGame::Service<WindowManager>();
    const WindowDefinition& levelUp = *Skills().GetSkillChoiceWindowDefinition(DefaultOnLevelUp);
    EXPECT_TRUE(windows.IsWindowPreloaded(*Skills().GetSkillChoiceWindowDefinition(Elite)))
        << "the first stage's waves bring an elder, which drops an elite choice";
    EXPECT_FALSE(windows.IsWindowPreloaded(*Skills().GetSkillChoiceWindowDefinition(MultiOnBattleStart)));
    const Ref<WindowDetail> ready = windows.TryGetPreloadedWindow(levelUp);
    ASSERT_TRUE(ready);
    // The address of the built window is kept, since only the same object coming back shows that
    // it was reused and not built again.
    SceneObject* const built = ready->RootObject();
    // The first time round shows that the window is put back after use, the second that a window
    // used before can serve again.
    for (int choice = 0; choice < 2; ++choice) {
        Choose();
        Take("Middle");
        ASSERT_TRUE(BattleGoesOn());
        const Ref<WindowDetail> again = windows.TryGetPreloadedWindow(levelUp);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->RootObject(), built);
    }
}

// The window stands over the battle's bar with a copy of its own, which shows the wall's health and shield alike.
TEST_F(SkillTest, TheWindowsCopyOfTheWallsBarShowsItsShieldToo) {
    StartBattle();
    // A maximum of 50 leaves room for both shield values used below.
    Wall().MaxShield().SetBaseValue(50);
    Wall().SetShield(40.5f);
    Choose();
    Play().WaitFor("Middle");
    const WindowDetail* const open =
        AGame::Service<WindowManager>()->GetOpenedWindow(*Skills().GetSkillChoiceWindowDefinition(DefaultOnLevelUp));
    ASSERT_TRUE(open);
    const SceneObject* const number = open->RootObject()->Find("Content/Wall/ShieldAmount");
    ASSERT_TRUE(number);
    // 40.5 is shown as 40: the fraction is not rounded up.
    EXPECT_EQ(number->GetComponent<Text>()->GetText(), "40");
    Wall().SetShield(12);
    EXPECT_EQ(number->GetComponent<Text>()->GetText(), "12") << "and follows it while the window is open";
}

// The window is kept built between choices; while it is put away, its cards and buttons do not reach it.
TEST_F(SkillTest, APutAwayChoiceWindowListensToNothing) {
    StartBattle();
    const auto& windows = *AGame::Service<WindowManager>();
    const WindowDefinition& levelUp = *Skills().GetSkillChoiceWindowDefinition(DefaultOnLevelUp);
    // Gives one entry for each card, true while something listens for its purchase, and an empty
    // list if the window is not kept built. Inactive objects are included because the window may
    // be hidden when it is asked.
    const auto listened = [&] {
        std::vector<bool> heard;
        const Ref<WindowDetail> window = windows.TryGetPreloadedWindow(levelUp);
        if (!window) return heard;
        for (auto* card :
             window->RootObject()->GetComponentsInChildren<SkillChoicePurchaseController>(Inactive::Include))
            heard.push_back(!card->SignalSkillPurchased.Listener.IsEmpty());
        return heard;
    };
    Choose();
    Play().WaitFor("Middle");
    EXPECT_THAT(listened(), testing::Each(true));
    Take("Middle");
    ASSERT_TRUE(BattleGoesOn());
    // Each holds for an empty list too, so the list must first be shown to have cards in it.
    EXPECT_THAT(listened(), testing::AllOf(Not(testing::IsEmpty()), testing::Each(false)));
    Choose();
    Take("Middle");
    ASSERT_TRUE(BattleGoesOn());
    // Two choices, two skills. A listener that stayed on from the first choice, or was added
    // twice, could take a card more than once.
    EXPECT_EQ(Skills().CurrentSkills().size(), 2u);
}

TEST_F(SkillTest, AResetDropsAChoiceThatIsSlowingTime) {
    StartBattle();
    Choose();
    // The reset comes just 0.1 after the choice was asked for. The longer wait after it gives a
    // window that was still on its way time to appear, which it must not.
    Play().Wait(0.1);
    Skills().ResetState();
    Play().Wait(2);
    EXPECT_FALSE(App::GameState::Shows("SkillChoice"));
    // Only 0.1 is allowed, because time should be running at full speed again by now.
    EXPECT_TRUE(BattleGoesOn(0.1));
}

// The level closes every window as the battle ends, but one that is still opening refuses that close: the choice,
// which belongs to the battle, must go by itself, or it stands over the result and the menu with nobody to answer it.
TEST_F(SkillTest, AChoiceStillOpeningWhenTheBattleEndsGoesWithIt) {
    StartBattle();
    Choose();
    WindowManager& windows = *AGame::Service<WindowManager>();
    // Stops in the short span in which the window exists but is still opening. Surrendering later
    // would test an ordinary close.
    ASSERT_TRUE(Play().RunUntil([&] {
        const Ref<WindowDetail> choice = windows.GetOpenedWindow("SkillChoice");
        return choice && choice->State() == WindowState::Opening;
    }));
    // Held on to, because the manager no longer hands the window out once it is gone, and its
    // final state is read below.
    const Ref<WindowDetail> choice = windows.GetOpenedWindow("SkillChoice");
    Level().CurrentRunInstance()->Surrender();
    ASSERT_TRUE(
        Play().RunUntil([] { return Level().LevelStates()->CurrentStateType() == LevelStateType::AfterLevel; }));
    ASSERT_TRUE(Play().RunUntil([&] { return !windows.GetOpenedWindow("SkillChoice"); }, 3));
    EXPECT_THAT(choice->State(), testing::AnyOf(WindowState::Closed, WindowState::Pooled));
    EXPECT_FALSE(Skills().IsSkillChoiceInProgress());
    EXPECT_TRUE(windows.GetOpenedWindow("AfterLevel"));
    // The result window is open, but time must not be left slowed or stopped by the choice.
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(SkillTest, RoundsCountOnlyCardsThatWereNotSold) {
    StartBattle();
    // Two rounds of two cards each. The four taps that count make four skills in the end.
    Choose(MultiOnBattleStart, 2, 2);
    Take("Left");
    // The card taken a moment ago is sold, so it can no longer be tapped and the tap throws. The
    // refused tap must not use up the round's second choice.
    EXPECT_ANY_THROW(Play().Tap("Left"));
    Take("Right");
    // The counter back at 0 of 2 marks the second round, in which the left card can be taken
    // again.
    Play().WaitForText("0/2");
    Take("Left");
    Take("Middle");
    EXPECT_TRUE(BattleGoesOn());
    EXPECT_EQ(Skills().CurrentSkills().size(), 4u);
}

TEST_F(SkillTest, RerollsAreFreeThenCostADieOrAVideo) {
    StartBattle();
    // One die makes each step visible: the first reroll is free and leaves it, the second takes
    // it, and the third finds none and only shows the message.
    SetDice(1);
    Choose();
    Play().WaitFor("Left");
    // The video button is not there while the free reroll is still to be had.
    EXPECT_FALSE(App::GameState::Shows("VideoReroll"));
    Take("Reroll");
    EXPECT_TRUE(HasDice());
    Take("Reroll");
    EXPECT_FALSE(HasDice());
    Take("Reroll");
    Play().WaitForText("Not enough dice", 1);

    Take("VideoReroll");
    EXPECT_TRUE(Play().RunUntil([] { return Level().CurrentRunInstance()->AdRerollCount() == 1; }));
}

// A video that ends when the run's video rerolls have all been used, as they may have been while it played, gives no
// new offer and counts nothing.
TEST_F(SkillTest, AVideoRerollPastTheRunsLimitIsRefused) {
    StartBattle();
    Choose();
    // Uses up the free reroll, after which the video button appears.
    Take("Reroll");
    Play().WaitFor("VideoReroll");
    int rerolls = 0;
    AGame::GlobalEventAggregator().Register<EventSkillChoiceRerollUsed>(&Skills(), [&] { ++rerolls; });
    RunInstance& run = *Level().CurrentRunInstance();
    const int limit = GameplayGlobalData::Instance()->AdRerollsPerRun();
    // Set only once the button is on the screen, to stand for rerolls used elsewhere in the
    // meantime. The limit must then be checked when the video ends, not just when the button is
    // shown.
    run.SetAdRerollCount(limit);
    // Clears the warnings that have piled up so far, so that only those of the video reroll are
    // looked at.
    TakeWarnings();

    Take("VideoReroll");
    std::vector<std::string> warnings;
    ASSERT_TRUE(Play().RunUntil(
        [&] {
            // TakeWarnings empties the log on each call, so the warnings are gathered over all
            // polls. The wait ends on a warning or on a counted reroll, so a wrong outcome shows
            // up without using the full time.
            std::ranges::copy(TakeWarnings(), std::back_inserter(warnings));
            return !warnings.empty() || rerolls > 0;
        },
        5));
    EXPECT_THAT(warnings, testing::Contains("No ad rerolls left for this run."));
    EXPECT_EQ(rerolls, 0);
    EXPECT_EQ(run.AdRerollCount(), limit);
}

// Short of dice, the window sells some for gems. Gems that do not cover the price buy nothing and show the shop's gems;
// once bought, the dice are no longer short and the offer goes.
TEST_F(SkillTest, DiceThatRunShortCanBeBoughtInTheWindow) {
    StartBattle();
    ICurrencyManager& wallet = *AGame::Service<ICurrencyManager>();
    const auto balance = [&](const Ref<CurrencyDefinitionInt>& currency) {
        return wallet.GetCurrencyPocket(currency)->Value();
    };
    const Ref<CurrencyDefinitionInt> gems = CurrencyGlobalData::Instance()->Gems;
    const Ref<CurrencyDefinitionInt> dice = CurrencyGlobalData::Instance()->Reroll;
    // With three dice no sale is offered. The first reroll below is free and the second costs one,
    // which leaves two, and then the offer appears.
    SetDice(3);
    Choose();
    Play().WaitFor("Left");
    EXPECT_FALSE(App::FindButton("DiceOffer/Buy")) << "three dice are plenty";
    Take("Reroll");
    Take("Reroll");
    ASSERT_EQ(balance(dice), 2);
    Play().WaitFor("DiceOffer/Buy", 1);

    // One gem short of the price of 10. Neither balance may change, and the shop opens over the
    // window.
    wallet.SetCurrency({gems, 9});
    Take("DiceOffer/Buy");
    Play().WaitFor("Gems", 1);  // The shop's gems, over the window.
    EXPECT_EQ(balance(dice), 2);
    EXPECT_EQ(balance(gems), 9);
    // The shop has to be closed first, as it lies over the choice window and its buttons.
    Play().Back();
    ASSERT_TRUE(Play().RunUntil([] { return !App::GameState::Shows("Gems"); }, 1));

    // 25 gems less the 10 of the price leave 15, and the two dice become five. That is above the
    // three that were plenty at the start, so the offer goes while the choice stays open.
    wallet.SetCurrency({gems, 25});
    Take("DiceOffer/Buy");
    EXPECT_TRUE(Play().RunUntil([&] { return balance(dice) == 5; }, 1));
    EXPECT_EQ(balance(gems), 15);
    Play().Wait(1);
    EXPECT_FALSE(App::FindButton("DiceOffer/Buy"));
    EXPECT_TRUE(App::GameState::Shows("SkillChoice"));
}

TEST_F(SkillTest, AnElitesOptionsCanBeBoughtAllAtOnce) {
    StartBattle();
    // Just enough dice for taking all, so having none left afterwards shows that the full price
    // was paid.
    SetDice(Skills().EliteSkillChoiceTakeAllCost().Value());
    Skills().OpenSkillChoiceWindow(New<SkillChoiceWindowContext>(Elite), "0", true);
    Take("TakeAll");
    EXPECT_TRUE(BattleGoesOn());
    // All three options of the one window, for a single tap.
    EXPECT_EQ(Skills().CurrentSkills().size(), 3u);
    EXPECT_FALSE(HasDice());
    // The run's record starts with the 0 that was passed when the window was opened.
    EXPECT_THAT(Level().CurrentRunInstance()->SkillChoiceTakeAll(), testing::MatchesRegex("0:.*:1"));
}

// An elite that falls in battle offers an elite's choice, which says that a boss gave it; one that falls while the
// battle is suspended offers nothing.
TEST_F(SkillTest, AFallenEliteOffersItsChoiceUnlessTheBattleIsSuspended) {
    AddContent("Test/Elite",
               "!EnemyDefinition {use: Enemies/_Enemy, with: {Xp: 0}, Health: 10, Behaviours: [], "
               "DropsEliteSkillChoice: true}");
    StartBattle();
    RunInstance& run = *Level().CurrentRunInstance();
    EnemySpawnerController& spawner = *Level().GetLevelSceneHandler()->GetEnemySpawnerController();
    EnemyDefinition& elite = *Assets::Load<EnemyDefinition>("Test/Elite");
    auto& battle = *Cast<BattleLevelState>(Level().LevelStates()->GetState(LevelStateType::Battle));

    // Suspended before the first elite is spawned, so that its whole life and death fall into that
    // time. 100 damage is ten times its health, so it falls at once.
    battle.SetSuspended(true);
    spawner.SpawnEnemy(run, elite, {0, 0, 20}, nullptr, false)->TakeDamage(100);
    // A choice does not open in the same frame, so the test waits before it concludes that none is
    // coming.
    Play().Wait(1.5);
    EXPECT_FALSE(Skills().IsSkillChoiceInProgress());
    battle.SetSuspended(false);

    SetDice(Skills().EliteSkillChoiceTakeAllCost().Value());
    spawner.SpawnEnemy(run, elite, {0, 0, 20}, nullptr, false)->TakeDamage(100);
    // No window was opened by the test: the button can be there only because the second elite's
    // death brought its choice.
    Take("TakeAll");
    EXPECT_TRUE(BattleGoesOn());
    EXPECT_THAT(run.SkillChoiceTakeAll(), testing::MatchesRegex("0:[0-9]+:1"));
}

TEST_F(SkillTest, HardModeChoosesAfterTenSecondsWhichARerollGivesBack) {
    StartBattle(StageDiffMode::Hard);
    Choose();
    Play().WaitFor("Left");
    // 8 of the 10 seconds pass, then the reroll starts the count anew. After 9 more, 17 in all,
    // still nothing is chosen; without the fresh start the choice would have been made long
    // before.
    Play().Wait(8);
    Take("Reroll");
    Play().Wait(9);
    EXPECT_THAT(Skills().CurrentSkills(), testing::IsEmpty());
    // About one second is left, well within the 3 that this waits. No card is tapped, so the one
    // skill counted next was chosen by the timer.
    EXPECT_TRUE(BattleGoesOn());
    EXPECT_EQ(Skills().CurrentSkills().size(), 1u);
}

TEST_F(SkillTest, ACardMayAskForAPriceOrAVideo) {
    AddContent("Test", R"(assets:
  Price: !IncrementLevelPricingDefinition {Currency: Currencies/Gems, LevelData: [{Level: 0, Increment: 7}]}
  Sponsored: !RarityDefinition {SortIndex: 4, RequireAdForSkill: true}
  Priced: !PassiveModifierSkillDefinition {use: Skills/Moss, Pricing: Test/Price})");
    StartBattle();
    // Hands the skill back, so that the price can be asked of the same instance that is on the
    // card.
    const auto offer = [&](const Ref<ASkillInstance>& skill) {
        Skills().RequestSkill(*New<ForcedSkillInstanceRequest>(skill));
        Choose();
        Play().WaitFor("Middle");
        return skill;
    };
    ICurrencyManager& wallet = *AGame::Service<ICurrencyManager>();
    const CurrencyAmount price =
        offer(New<PassiveModifierSkillInstance>(Assets::Load<ASkillDefinition>("Test/Priced")))->GetPrice();
    ASSERT_GT(price.Value(), 0);
    // One short of the price: the tap must neither add the skill nor close the choice, as the same
    // card is tapped again below.
    wallet.SetCurrency(price.CopyWithValue(price.Value() - 1));
    Take("Left/Pop/Buy");
    EXPECT_THAT(Skills().CurrentSkills(), testing::IsEmpty());
    // Twice the price, so after the purchase exactly one price must be left. That shows it was
    // taken once.
    wallet.SetCurrency(price.Multiply(2));
    Take("Left/Pop/Buy");
    ASSERT_TRUE(BattleGoesOn());
    EXPECT_EQ(wallet.GetCurrencyPocket(price.CurrencyDefinition())->Value(), price.Value());

    offer(New<UpgradeRedadSkillInstance>(Skill("Brighter"), Tower("Lantern"),
                                         Assets::Load<RarityDefinition>("Test/Sponsored")));
    // Tapping a card that asks for a video only opens the way to it; the count is still that of
    // the bought skill.
    Take("Left");
    EXPECT_THAT(Skills().CurrentSkills(), testing::SizeIs(1));
    Take("Watch");
    // The video has to play to its end first, so more time is allowed than usual.
    EXPECT_TRUE(BattleGoesOn(10));
    EXPECT_THAT(Skills().CurrentSkills(), testing::SizeIs(2));
}

// The card shows each kind of skill as its own variant, and a rarity that asks for a video as that variant's ad form.
TEST_F(SkillTest, EachKindIsShownAsItsVariantAndItsAdForm) {
    AddContent("Test/Sponsored", "!RarityDefinition {SortIndex: 4, RequireAdForSkill: true}");
    Boot();
    const auto sponsored = Assets::Load<RarityDefinition>("Test/Sponsored");
    using V = SkillVariant;
    using Make = std::function<Ref<ASkillInstance>(Ref<RarityDefinition>)>;
    // Each row holds a way to make the skill with a given rarity and the two variants expected,
    // the plain one for no rarity at all. Passive skills and tower upgrades share the Upgrade
    // variant.
    const std::tuple<Make, V, V> cases[] = {
        {[&](auto rarity) { return New<PassiveModifierSkillInstance>(Skill("Moss"), rarity); }, V::Upgrade,
         V::UpgradeForAd},
        {[&](auto rarity) { return New<UpgradeRedadSkillInstance>(Skill("Brighter"), Tower("Lantern"), rarity); },
         V::Upgrade, V::UpgradeForAd},
        {[&](auto rarity) { return New<SpawnNewRedadSkillInstance>(Skill("NewTower"), Tower("Lantern"), rarity); },
         V::New, V::NewForAd},
        {[&](auto rarity) { return New<InstantActionSkillInstance>(Skill("Mend"), rarity); }, V::Action,
         V::ActionForAd},
    };
    for (const auto& [make, plain, forAd] : cases) {
        const Ref<ASkillInstance> skill = make(nullptr);
        EXPECT_EQ(skill->SkillVariant(), plain) << skill->TypeName();
        EXPECT_EQ(make(sponsored)->SkillVariant(), forAd) << skill->TypeName();
    }
}

// A player who holds a skip ticket may pay one for a card's video; one without is offered only the video.
TEST_F(SkillTest, ASkipTicketPaysForACardsVideo) {
    AddContent("Test", "assets: {Sponsored: !RarityDefinition {SortIndex: 4, RequireAdForSkill: true}}");
    StartBattle();
    // Runs as far as the video button of the card, so the next check can say whether a skip is
    // offered beside it. The wallet still holds no tickets at that point.
    const auto offer = [&] {
        Skills().RequestSkill(*New<ForcedSkillInstanceRequest>(New<UpgradeRedadSkillInstance>(
            Skill("Brighter"), Tower("Lantern"), Assets::Load<RarityDefinition>("Test/Sponsored"))));
        Choose();
        Take("Left");
        Play().WaitFor("Left/Pop/ForVideo/Watch");
    };
    const CurrencyAmount ticket(Assets::Load<ABaseCurrencyDefinition>("Currencies/SkipIts"), 1);
    ICurrencyManager& wallet = *AGame::Service<ICurrencyManager>();
    offer();
    EXPECT_FALSE(App::GameState::Shows("Left/Pop/ForVideo/Skip"));

    // The tickets arrive while the card is already open, so it has to pick up the change. Two are
    // given and one must remain, which shows that a single ticket was paid.
    wallet.SetCurrency(ticket.Multiply(2));
    Take("Left/Pop/ForVideo/Skip");
    ASSERT_TRUE(BattleGoesOn());
    EXPECT_THAT(Skills().CurrentSkills(), testing::SizeIs(1));
    EXPECT_EQ(wallet.GetCurrencyPocket(ticket.CurrencyDefinition())->Value(), 1);
}

// Under an engine of its own, which frees what the test made when it ends.
class SkillGenerationContextTest : public EngineTest {};

// Every option made counts as recent, chosen or not, and the oldest go first once the list is full.
TEST_F(SkillGenerationContextTest, RemembersTheLastOptionsAndGivesEachColumnTheFirstRarityTableThatFitsIt) {
    // These lists live outside the context, which is built anew for each offer. That is how the
    // options of one offer are still known in the next.
    const SkillList current;
    SkillList recent;
    ForcedSkillRequestList requests;
    const auto fallback = New<RarityWeightTable>(), early = New<RarityWeightTable>(), rest = New<RarityWeightTable>();
    // Each entry names its columns and a table; an empty list of columns fits them all. The
    // entries are tried in order, so the one for column 2 at the end is never reached.
    const SkillGenerationParams parameters{{{{0, 1}, early}, {{}, rest}, {{2}, New<RarityWeightTable>()}}};

    std::vector<Ref<ASkillInstance>> made;
    // Four offers of three make 12 options. With room for 9, the first three must have dropped
    // out, so the list is compared from the fourth on.
    for (int offer = 0; offer < 4; ++offer) {
        SkillGenerationContext context(3, parameters, current, recent, 9, *fallback, requests);
        // A null result is ignored; it takes no place among the results or the recent options.
        context.AddResult(nullptr);
        for (int column = 0; column < 3; ++column) {
            made.push_back(New<PassiveModifierSkillInstance>());
            context.AddResult(made.back());
        }
        EXPECT_THAT(context.Results(), testing::ElementsAreArray(made.end() - 3, made.end()));
    }
    EXPECT_THAT(recent, testing::ElementsAreArray(made.begin() + 3, made.end()));

    SkillGenerationContext context(3, parameters, current, recent, 9, *fallback, requests);
    // Column 1 is named by the first entry. Column 2 is not, so it gets the second, which fits any
    // column, although a later entry names it exactly.
    EXPECT_EQ(&context.GetRarityWeightTableForColumnIndex(1), early.Get());
    EXPECT_EQ(&context.GetRarityWeightTableForColumnIndex(2), rest.Get());
    // The only entry here is for column 0, so column 1 finds none and is given the fallback.
    const SkillGenerationParams narrow{{{{0}, early}}};
    SkillGenerationContext plain(3, narrow, current, recent, 9, *fallback, requests);
    EXPECT_EQ(&plain.GetRarityWeightTableForColumnIndex(1), fallback.Get());
}

}  // namespace
}  // namespace Entities
