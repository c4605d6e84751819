/*
 * Puts the skills in the content through two sets of checks: that having a skill changes the
 * battle's numbers, and that its card can be offered, read and paid for. For the first, one
 * observation of a freshly reset wall is made without the skill, with it, and without it again, so
 * that a difference can be put down to the skill and not to leftovers of an earlier run. An
 * observation is a flat list of floats, compared place by place. The card tests force a skill into
 * the next offer, open the choice window and tap its buttons.
 */
#include "Engine/Localization/Localization.h"
#include "Engine/Math/Random.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/TextLayout.h"
#include "Entities/Level/BattleTest.h"
#include "Entities/Level/HitModifiers/AHitModifier.h"
#include "Entities/Level/Towers/Definitions/RedadDefinitionsTranslator.h"
#include "Entities/Level/Towers/TowerTest.h"
#include "Entities/Modifiers/PlayerVariables.h"
#include "Entities/Rarities/RarityDefinition.h"
#include "Entities/Skills/Generation/ForcedSkillRequests.h"
#include "Entities/Skills/Generation/SkillGenerationStrategy.h"
#include "Entities/Skills/SkillDefinitions.h"
#include "Entities/Skills/SkillInstances.h"
#include "Entities/Skills/SkillManager.h"
#include "Entities/Skills/Views/SkillChoiceWindowController.h"
#include "Entities/Skills/Views/SkillDisplay.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"

namespace Entities {
namespace {

using Facts = std::vector<float>;

/// The skills that are of no use to the Lantern alone, and a tower for each.
const std::map<std::string, std::string> NEEDS = {
    {"Thunderhead", "Sparkbow"}, {"PowderKeg", "Mortar"},     {"Midwinter", "RimeSpire"}, {"Tending", "Blossom"},
    {"FanTheFlames", "Brazier"}, {"Icebreaker", "RimeSpire"}, {"EasyPrey", "RimeSpire"},  {"Wither", "Puffball"},
    {"Skewer", "Bell"},          {"MirrorWard", "Wardstone"}, {"Bulwark", "Wardstone"},   {"Hoard", "Kiln"},
};

SkillManager& Skills() {
    return *AGame::Service<SkillManager>();
}
Ref<ARedadDefinition<>> Tower(const std::string& name) {
    return Assets::Load<ARedadDefinition<>>("Towers/" + name);
}

/// The skill as it can be offered: an upgrade once for each tower that takes it.
SkillList OffersOf(const Ref<ASkillDefinition>& skill) {
    // The kinds are told apart by casts, and the last fallback treats everything else as passive,
    // so a new kind of definition needs a branch of its own above that line. A spawning skill is
    // tried with the Mortar alone.
    if (Cast<InstantActionSkillDefinition>(skill)) return {New<InstantActionSkillInstance>(skill)};
    if (Cast<SpawnNewRedadSkillDefinition>(skill)) return {New<SpawnNewRedadSkillInstance>(skill, Tower("Mortar"))};
    const auto upgrade = Cast<UpgradeRedadSkillDefinition>(skill);
    if (!upgrade) return {New<PassiveModifierSkillInstance>(skill)};
    // Stays empty when no tower supports the upgrade. The battle test checks for that itself;
    // callers that use front() need at least one offer.
    SkillList offers;
    for (const auto& tower : RedadDefinitionsTranslator::Instance()->Definitions()) {
        if (upgrade->Supports(*tower)) offers.push_back(New<UpgradeRedadSkillInstance>(skill, tower, nullptr));
    }
    return offers;
}

// For an upgrade this is the offer for the first supporting tower in the order of the definitions,
// so it suits callers to whom the tower does not matter.
Ref<ASkillInstance> Skill(const std::string& name) {
    return OffersOf(Assets::Load<ASkillDefinition>("Skills/" + name)).front();
}

/// Every skill in the content, on the real battlefield.
class EverySkillTest : public TowerTest {
public:
    /// A hurt wall with that tower alone, and no skills.
    void SetUpWall(ARedadDefinition<>& tower) {
        // Skills and effects go before the towers, so that the new tower starts without modifiers
        // and the half health below is taken from the plain maximum.
        Skills().ResetState();
        Player().GetEffectsController()->RemoveAllEffects();
        // Loops over a copy, which stays valid even if destroying a tower takes it out of the
        // wall's own list.
        for (RedadController* standing : std::vector(Wall().CurrentTowers())) standing->Owner().Destroy();
        // Each cell is freed by hand, so the spawn below does not depend on when a destroyed tower
        // gives up its place.
        for (const auto& cell : Wall().CellControllers()) Wall().SetCellOccupied(*cell, nullptr);
        Scene().GetTowersManager()->TrySpawnRedad(tower);
        // At full health a heal would leave no trace in the numbers; half leaves room both ways.
        Player().OverrideHealth(Player().MaxHealth() / 2);
    }

    // Float and int variables are recorded and other types are skipped. A number's place in the
    // list is all that identifies it, so the order of the calls must be the same in each
    // observation.
    static void AddStats(Facts& facts, IModifierReceiver& receiver) {
        for (AModifiableVariable<>* stat : receiver.GetAllModifiableVariables()) {
            if (auto* real = dynamic_cast<FloatModifiableVariable*>(stat)) facts.push_back(*real);
            if (auto* whole = dynamic_cast<IntModifiableVariable*>(stat)) facts.push_back(1.0f * whole->CurrentValue());
        }
    }

    /// The numbers of the wall, its towers and a foe that has just arrived.
    Facts Stats() {
        // The length of the list counts as well: a skill that adds a tower or a hit modifier makes
        // it longer, and Pointwise does not match lists of different lengths.
        Facts facts{Player().CurrentHealth()};
        AddStats(facts, Player());
        AddStats(facts, Level().GetPlayerVariables());
        for (RedadController* tower : Wall().CurrentTowers()) {
            AddStats(facts, *tower->Attachment());
            // A tower may have no weapon, and a weapon no hit modifiers; both cases end in an
            // empty list in the loop below.
            const auto hits = tower->Weapon() ? tower->Weapon()->CurrentHitModifiers() : nullptr;
            for (const auto& modifier : hits ? hits->Modifiers() : HitModifierList()) AddStats(facts, *modifier);
        }
        // The foe is spawned anew in each observation, after the skill was added, so that what a
        // skill does to arriving foes shows in its numbers. It is dismissed before returning, so
        // that the next observation does not meet it.
        const Weak<EnemyController> foe = Spawn("Spitter");
        AddStats(facts, *foe);
        for (auto* weapon : foe->Owner().GetComponentsInChildren<AWeaponController<>>()) AddStats(facts, *weapon);
        Dismiss(foe);
        return facts;
    }

    /// Who is left with what, and where, once the towers have fought a line of foes and the wall has been attacked.
    Facts Skirmish() {
        // With a fixed seed each skirmish starts from the same random numbers; otherwise two runs
        // without the skill could differ by luck.
        Engine::Random::Seed(1);
        std::vector<Weak<EnemyController>> foes{Spawn(*_walker, {3.5f, 0, 19})};
        // The dummies stand in line at 5 and 7. After this foes[1] is the nearer one, set to 400
        // health below, and foes.back() the farther one, set to 300.
        for (const float distance : {5.0f, 7.0f}) foes.push_back(Dummy({0, 0, distance}));
        foes.back()->OverrideHealth(300);
        foes[1]->OverrideHealth(400);
        Wall().CurrentTowers().front()->Attachment()->EnableBehaviour();
        Wait(5.9);
        Facts facts;
        // Two numbers for each foe, health and distance, so that a skill that pushes or slows
        // without doing damage is seen too.
        for (const auto& foe : foes) facts.insert(facts.end(), {foe->CurrentHealth(), foe->Position().z});
        // Up to 100 blows of 1 reach the wall from the walker. A skill may hurt the attacker in
        // return, so its life is checked before each blow, and both sides are read afterwards,
        // with 0 for a walker that is gone.
        for (int blow = 0; blow < 100 && foes[0] && foes[0]->IsAlive(); ++blow) Hit(foes[0].Get(), Player(), 1);
        facts.insert(facts.end(), {Player().CurrentHealth(), foes[0] ? foes[0]->CurrentHealth() : 0});
        for (const auto& foe : foes) Dismiss(foe);
        // Stops the tower before the last wait, so that no new shots are added while the old ones
        // land.
        Wall().CurrentTowers().front()->Attachment()->DisableBehaviour();
        Wait(3);  // For shots in the air and blasts to come.
        return facts;
    }

    // Kills with damage far above the 1000 health of the walker, and does nothing for a foe that
    // is gone or dead already, as the tower may have felled some before Skirmish gets here.
    static void Dismiss(const Weak<EnemyController>& foe) {
        if (foe && foe->IsAlive()) foe->TakeDamage(1e9f);
    }

private:
    // Walking is the one behaviour listed, so the walker's distance in the facts shows how far it
    // got, while the blows on the wall come from Skirmish itself.
    Ref<EnemyDefinition> _walker = Load<EnemyDefinition>(
        "!EnemyDefinition {use: Enemies/_Enemy, with: {Xp: 0}, Health: 1000, Behaviours: [{use: Units/Modules/_Walk, "
        "Speed: 1}]}");
};

TEST_F(EverySkillTest, ChangesTheBattleForEveryTowerThatItIsOfferedTo) {
    for (const auto& definition : Assets::LoadAll<ASkillDefinition>()) {
        SCOPED_TRACE(definition->UniqueID());
        const SkillList offers = OffersOf(definition);
        EXPECT_FALSE(offers.empty()) << "no tower takes it";
        const auto passive = Cast<PassiveModifierSkillDefinition>(definition);
        // A passive skill without modifier templates has no stat to move, so it is judged by a
        // fight. The others are compared by their stats, which takes far less game time.
        const bool isOnlyARule = passive && passive->GetModifierTemplates().empty();
        for (const Ref<ASkillInstance>& skill : offers) {
            const auto upgrade = Cast<UpgradeRedadSkillInstance>(skill);
            const auto need = NEEDS.find(definition->UniqueID());
            // An upgrade is tried on its own tower, whatever NEEDS says. Other skills get the
            // tower listed there, as Thunderhead gets the Sparkbow, or else the Lantern.
            const auto tower = upgrade ? upgrade->Redad() : Tower(need != NEEDS.end() ? need->second : "Lantern");
            const auto observe = [&](const Ref<ASkillInstance>& taken) {
                SetUpWall(*tower);
                if (taken) Skills().AddSkill(taken);
                return isOnlyARule ? Skirmish() : Stats();
            };
            // The first run without the skill is made here, once, and kept inside the matcher.
            // Numbers match when they are at most 0.02 apart, so one larger difference is enough
            // for the skill to count.
            const auto same = testing::Pointwise(testing::FloatNear(0.02f), observe(nullptr));
            EXPECT_THAT(observe(skill), testing::Not(same)) << tower->UniqueID();
            // The second run without the skill guards the first two: if something outlives the
            // reset, or the battle varies by itself, a difference proves nothing about the skill.
            EXPECT_THAT(observe(nullptr), same) << "it differs without the skill too, on " << tower->UniqueID();
            EXPECT_THAT(TakeErrors(), testing::IsEmpty());
        }
        Wait(0.1);
    }
}

class SkillCardTest : public BattleTest {
public:
    SkillCardTest() { StartBattle(); }

    /// Opens a choice with the skill on its left card.
    void Offer(const Ref<ASkillInstance>& skill) {
        // The request must be made before the window opens, because the offer is drawn up from the
        // waiting requests. The forced skill takes the first place, which is the left card.
        Skills().RequestSkill(*New<ForcedSkillInstanceRequest>(skill));
        Skills().OpenSkillChoiceWindow(New<SkillChoiceWindowContext>(SkillChoiceType::DefaultOnLevelUp, 3, 1, 1));
        Play().WaitFor("Middle");
    }
};

TEST_F(SkillCardTest, EverySkillIsInAColumnWithAnIconOfItsOwnAndWordsThatCanBeRead) {
    const auto columns = Assets::Load<RollTableSkillGenerationStrategy>("Skills/Offers/Columns");
    Offer(Skill("Mist"));
    // One live card is enough: the window is opened with Mist only to get it, and each skill is
    // then set on it in turn.
    SkillDisplay& card = *Scene::FindComponents<SkillDisplay>().front();
    std::set<const Sprite*> icons;
    for (const auto& skill : Assets::LoadAll<ASkillDefinition>()) {
        SCOPED_TRACE(skill->UniqueID());
        EXPECT_TRUE(std::ranges::any_of(std::views::iota(0, 3), [&](int column) {
            return std::ranges::count(columns->GetRecordForColumn(column)->Skills(), skill) > 0;
        }));
        for (const char* slot : {"Icon", "Badge"}) {
            if (const auto icon = skill->GetVisuals()[0]->TryGetValueByUniqueID<Ref<Sprite>>(slot)) {
                // The set spans both slots and all skills, so a sprite used twice fails, even as
                // Icon and Badge of the same skill. An empty slot is passed over, which is why the
                // count at the end asks for at least 50.
                EXPECT_TRUE(icons.insert(icon->Get()).second);
            }
        }
        for (const char* language : {"de", "en"}) {
            // The language is selected before the skill is set, so that the card fills its texts
            // in that language. A brace left in a text would be a placeholder that got no value.
            Engine::Localization::SelectLocale(*Engine::Localization::FindLocale(language));
            card.SetSkill(OffersOf(skill).at(0));
            for (Text* text : card.Owner().GetComponentsInChildren<Text>()) {
                EXPECT_THAT(text->PlainText(), testing::Not(testing::HasSubstr("{")));
                EXPECT_GE(text->GetLayout().FontSize(), 17) << text->PlainText();
            }
        }
    }
    EXPECT_GE(icons.size(), 50u);
}

TEST_F(SkillCardTest, ASkillWaitsUntilItIsOfUse) {
    const auto isOffered = [](const std::string& name) {
        // Offers are drawn at random, so 400 are tried before a skill counts as withheld. Only the
        // third place is looked at, and nothing is taken, so the run's skills stay as they are.
        for (int offer = 0; offer < 400; ++offer) {
            if (Skills().GenerateChoiceBundle(3, {}).at(2)->Definition()->UniqueID() == name) return true;
        }
        return false;
    };
    EXPECT_FALSE(isOffered("FanTheFlames") || isOffered("Icebreaker") || isOffered("Mend"));
    // Lost health, EmberRain and a RimeSpire together bring the three skills into the offers; none
    // of them came up before.
    Base().OverrideHealth(Base().MaxHealth() / 2);
    Skills().AddSkill(Skill("EmberRain"));
    Skills().AddSkill(New<SpawnNewRedadSkillInstance>(Skill("NewTower")->Definition(), Tower("RimeSpire")));
    EXPECT_TRUE(isOffered("FanTheFlames") && isOffered("Icebreaker") && isOffered("Mend"));
}

TEST_F(SkillCardTest, ACardMayCostDiceOrAVideo) {
    ICurrencyManager& wallet = *AGame::Service<ICurrencyManager>();
    const auto sling = Assets::Load<ASkillDefinition>("Skills/GiantSlayer");
    const auto mist = Assets::Load<ASkillDefinition>("Skills/Mist");
    for (int count = 0; count < 4; ++count) Skills().AddSkill(Skill("Brighter"));

    // The wallet holds exactly the card's price, so being unable to pay for a reroll afterwards
    // shows that the price was taken.
    wallet.SetCurrency(sling->GetPrice(1));
    Offer(OffersOf(sling).front());
    Play().WaitFor("Left/Buy");
    Play().Tap("Left/Buy");
    EXPECT_TRUE(Play().RunUntil([] { return !Skills().IsSkillChoiceInProgress(); }));
    EXPECT_EQ(Skills().CurrentSkills().back()->Definition(), sling);
    EXPECT_FALSE(wallet.HasEnoughCurrency(SkillChoiceWindowController::GetRerollCurrencyCost()));

    Play().Wait(1);
    Assets::AddText("Test/ForVideo", "!RarityDefinition {RequireAdForSkill: true}");
    Offer(New<PassiveModifierSkillInstance>(mist, Assets::Load<RarityDefinition>("Test/ForVideo")));
    Play().Tap("Left");
    Play().WaitFor("Left/Watch");
    // Tapping the card has only brought up the video button; the newest skill is still the one
    // bought before.
    EXPECT_EQ(Skills().CurrentSkills().back()->Definition(), sling);
    Play().Tap("Left/Watch");
    EXPECT_TRUE(Play().RunUntil([&] { return Skills().CurrentSkills().back()->Definition() == mist; }));
}

}  // namespace
}  // namespace Entities
