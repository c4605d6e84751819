/*
 * Decides which skills can be offered, how likely each is, and makes the instances. CanGenerate
 * returns a weight, or nothing to keep the skill out of the draw; GenerateSkillInstance is then
 * called for the skill that was drawn. Tower skills build a weighted list of towers in both calls
 * and keep no result in between, so the grid and the context must not change from one to the
 * other. Skills in the recent list lower the weights, while those already taken or already in this
 * offer can rule a tower out.
 */
#include "Entities/Skills/SkillDefinitions.h"

#include <numeric>

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/Towers/Definitions/RedadCategoryDefinition.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Entities/Rarities/RarityTranslators.h"
#include "Entities/Skills/Generation/SkillGenerationContext.h"
#include "Entities/Skills/SkillActions.h"
#include "Entities/Skills/SkillDefinitionsTranslator.h"
#include "Entities/Skills/SkillInstances.h"
#include "Entities/Skills/SkillScene.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Modifiers/Templates/IModifierTemplate.h"
#include "Korrin/Utils/Random/RandomHelper.h"

namespace Entities {

REFLECT(PassiveModifierSkillDefinition, ASkillDefinition) {
    type.JsonName("PassiveModSkillDef");
    FIELD(_SupportedRarities);
    FIELD(_BehaviourTemplate).Json("behaviourTemplate").Alias("_Template");
    FIELD(_Modifiers).Json("modifiers").Replace();
}

// _supportedTowers is not a field here: it is filled at run time through AddSupportedTower.
REFLECT(UpgradeRedadSkillDefinition, PassiveModifierSkillDefinition) {
    type.JsonName("UpgradeTwrSkillDef");
    FIELD(_IncreasesRedadTierTo).Json("increasesRedadTierTo").Alias("_IncreasesTierTo");
}

REFLECT(SpawnNewRedadSkillDefinition, ASkillDefinition) {
    type.JsonName("SpawnNewTwrSkillDef");
    FIELD(_Rarity).Alias("_StartingRarity");
    FIELD(_RedadCategories).Json("redadCategories").Replace();
}

REFLECT(InstantActionSkillDefinition, ASkillDefinition) {
    type.JsonName("InstantActionSkillDef");
    FIELD(_Rarity).Alias("_StartingRarity");
    FIELD(_Actions).Json("actions").Replace();
}

REFLECT(SkillDefinitionsTranslator, ADefinitionsTranslator) {}

namespace {

/// Nothing when no tower has a chance.
std::optional<float> TotalWeight(const std::vector<RedadChanceEntry>& towers) {
    // A sum of 0 becomes nothing, so that the caller leaves the skill out instead of adding an
    // entry with no chance.
    float total = 0;
    for (const RedadChanceEntry& tower : towers) total += tower.Weight;
    return total > 0 ? std::optional(total) : std::nullopt;
}

Ref<ARedadDefinition<>> DrawTower(const std::vector<RedadChanceEntry>& towers) {
    return RandomHelper::RandomWeightedItem(towers, &RedadChanceEntry::Weight).Redad;
}

template <class Kind>
bool IsFor(const Ref<ASkillInstance>& skill, const ARedadDefinition<>& redad) {
    // Cast gives null for another kind of skill, which then counts as no match. Towers are
    // compared by address, not by content.
    const auto* typed = Cast<Kind>(skill.Get());
    return typed && typed->Redad().Get() == &redad;
}

int CountNewTowerSkills(const SkillList& skills, const ARedadDefinition<>& redad) {
    return static_cast<int>(std::ranges::count_if(
        skills, [&](const Ref<ASkillInstance>& skill) { return IsFor<SpawnNewRedadSkillInstance>(skill, redad); }));
}

/// By repeated multiplication, which every platform rounds alike.
float Power(float factor, int times) {
    // Stays 1 when `times` is 0, so a skill that was not offered recently keeps its full weight. A
    // factor of 0.01 applied twice gives 0.0001.
    float product = 1;
    while (times-- > 0) product *= factor;
    return product;
}

}  // namespace

Ref<ASkillInstance> PassiveModifierSkillDefinition::GenerateSkillInstance(const SkillGenerationContext&, int) {
    return New<PassiveModifierSkillInstance>(this);
}

void PassiveModifierSkillDefinition::PopulateParams(LocalizedString& text, int level) const {
    for (const auto& modifier : _Modifiers) modifier->PopulateParams(text, level);
    if (_BehaviourTemplate) _BehaviourTemplate->PopulateParams(text, level);
}

ModifierList PassiveModifierSkillDefinition::GetModifiers(int level, const Weak<IModifierProvider>& provider) const {
    ModifierList modifiers;
    for (const auto& each : _Modifiers) modifiers.push_back(each->GetModifier(UniqueID(), level, nullptr, provider));
    return modifiers;
}

// In the order of _Modifiers, so an index here matches the same index in GetModifierTemplates().
std::vector<std::string> PassiveModifierSkillDefinition::GetModIncrementFormated(int level) const {
    std::vector<std::string> increments;
    for (const auto& modifier : _Modifiers) increments.push_back(modifier->GetFormatedIncrementValue(level));
    return increments;
}

Ref<IModBehaviourInstance> PassiveModifierSkillDefinition::GenerateBehaviourInstance() {
    return _BehaviourTemplate ? _BehaviourTemplate->GenerateInstance(*this) : nullptr;
}

void UpgradeRedadSkillDefinition::AddSupportedTower(ARedadDefinition<>& redad) {
    if (!Supports(redad)) _supportedTowers.emplace_back(&redad);
}

// Compares addresses, so another object that describes the same tower does not count as supported.
bool UpgradeRedadSkillDefinition::Supports(const ARedadDefinition<>& redad) const {
    return std::ranges::count(_supportedTowers, &redad, &Weak<ARedadDefinition<>>::Get) > 0;
}

bool UpgradeRedadSkillDefinition::IsSkillUnlocked(const ARedadDefinition<>& redad) const {
    for (const RedadLevelOverrides& perk : redad.LoadoutLevelOverrides()) {
        const bool unlocksThis = std::ranges::count(perk.SkillChoiceUnlocks(), this, &Ref<ASkillDefinition>::Get) > 0;
        // The first perk that lists this skill decides, and later ones are not read. With a perk
        // at level 5, a tower at level 4 gives false and one at level 5 gives true. A skill that
        // no perk lists is open from the start.
        if (unlocksThis) return redad.CurrentLoadoutLevel() >= perk.Level();
    }
    return true;
}

std::optional<float> UpgradeRedadSkillDefinition::CanGenerate(const SkillGenerationContext& context,
                                                              int columnIndex) const {
    if (!ASkillDefinition::CanGenerate(context, columnIndex)) return std::nullopt;
    // The sum over all towers, so the skill is likelier the more towers can take it: weights of 1
    // and 0.01 give 1.01.
    return TotalWeight(GetUpgradableTowersTempList(context, columnIndex));
}

Ref<ASkillInstance> UpgradeRedadSkillDefinition::GenerateSkillInstance(const SkillGenerationContext& context,
                                                                       int columnIndex) {
    const Ref<ARedadDefinition<>> redad = DrawTower(GetUpgradableTowersTempList(context, columnIndex));
    if (!redad) return nullptr;
    const int existing = CountIdentical(context.RecentlyGeneratedSkills(), *redad);
    // Uses the same count as GetTowerWeight. A tower is listed only if its rarities add up to more
    // than 0, so at least one weight here is positive.
    const int sortIndex = RandomHelper::RandomWeighted(GetRarityWeights(context, columnIndex, *redad, existing));
    // The drawn index is a rarity's sort index, so Definitions() must be in that order. at()
    // throws if the index is out of range.
    const Ref<RarityDefinition> rarity = RarityDefinitionsTranslator::Instance()->Definitions().at(sortIndex);
    return New<UpgradeRedadSkillInstance>(this, redad, rarity);
}

std::vector<RedadChanceEntry> UpgradeRedadSkillDefinition::GetUpgradableTowersTempList(
    const SkillGenerationContext& context, int columnIndex) const {
    const GridController* grid = SkillScene::TryGetGrid();
    if (!grid) return {};
    std::vector<RedadChanceEntry> towers;
    for (const RedadController* standing : grid->CurrentTowers()) {
        const Ref<ARedadDefinition<>> redad = &standing->Definition();
        if (!Supports(*redad) || !IsSkillUnlocked(*redad)) continue;
        // Several standing towers can share one definition. It is listed once, so that copies on
        // the grid do not raise its chance.
        if (std::ranges::count(towers, redad, &RedadChanceEntry::Redad) > 0) continue;
        // Keeps one offer from showing this upgrade twice for the same tower. Other upgrades for
        // that tower may still appear beside it.
        if (CountIdentical(context.OtherCurrentlyGeneratedSkills(), *redad) > 0) continue;
        // The cap is on the summed counts of the rarities taken, not on the number of skills.
        if (CountIdentical(context.CurrentSkills(), *redad) >= MaxIdenticalInstances()) continue;
        // Zero means that no supported rarity has both a weight in this column and room under the
        // cap.
        const float weight = GetTowerWeight(context, columnIndex, *redad);
        if (weight > 0) towers.push_back({redad, weight});
    }
    return towers;
}

float UpgradeRedadSkillDefinition::GetTowerWeight(const SkillGenerationContext& context, int columnIndex,
                                                  const ARedadDefinition<>& redad) const {
    const SkillList& recent = context.RecentlyGeneratedSkills();
    const auto otherUpgrades = std::ranges::count_if(recent, [&](const Ref<ASkillInstance>& skill) {
        // Upgrades for this tower from other definitions only; those from this one have their own,
        // stronger factor.
        return skill->Definition().Get() != this && IsFor<UpgradeRedadSkillInstance>(skill, redad);
    });
    // Identical upgrades count by rarity, the others once each. With one identical upgrade that
    // counts as 1 and one other upgrade in the recent list, the rarity sum is multiplied by 0.01
    // and by 1/3, so to about 0.0033 of its value. A recent identical upgrade that counts as 2
    // applies the 0.01 twice.
    return WEIGHT_BASE * Power(WEIGHT_RECENTLY_GENERATED_IDENTICAL_SKILL_FACTOR, CountIdentical(recent, redad)) *
           Power(WEIGHT_RECENTLY_GENERATED_UPGRADE_FOR_SAME_REDAD_FACTOR, static_cast<int>(otherUpgrades)) *
           GetRaritiesWeight(context, columnIndex, redad, CountIdentical(recent, redad));
}

std::vector<float> UpgradeRedadSkillDefinition::GetRarityWeights(const SkillGenerationContext& context, int columnIndex,
                                                                 const ARedadDefinition<>& redad, int existing) const {
    const RarityWeightTable& table = context.GetRarityWeightTableForColumnIndex(columnIndex);
    // Starts at zero and is indexed by sort index, so unsupported rarities keep their place but
    // cannot be drawn. The table needs an entry for each supported rarity's sort index, or the
    // write below would run past the end.
    std::vector<float> weights(table.RarityWeights().size());
    for (const Ref<RarityDefinition>& rarity : _SupportedRarities) {
        const float weight = table.GetRarityWeight(rarity, columnIndex);
        // With a cap of 5 and 4 existing, a rarity that counts as 1 fits, but one that counts as 2
        // would make 6 and stays at zero.
        const bool fits = existing + rarity->SkillInstancesCountAs() <= MaxIdenticalInstances();
        if (fits && weight > 0) weights[rarity->SortIndex()] = weight;
    }
    return weights;
}

float UpgradeRedadSkillDefinition::GetRaritiesWeight(const SkillGenerationContext& context, int columnIndex,
                                                     const ARedadDefinition<>& redad, int existing) const {
    return RandomHelper::SumWeightArray(GetRarityWeights(context, columnIndex, redad, existing));
}

// Adds up what each rarity counts as, so a single skill can add more than 1. The result is
// compared with MaxIdenticalInstances() and also serves as an exponent in GetTowerWeight.
int UpgradeRedadSkillDefinition::CountIdentical(const SkillList& skills, const ARedadDefinition<>& redad) const {
    int count = 0;
    for (const Ref<ASkillInstance>& skill : skills) {
        if (skill->Definition().Get() == this && IsFor<UpgradeRedadSkillInstance>(skill, redad)) {
            count += skill->Rarity()->SkillInstancesCountAs();
        }
    }
    return count;
}

std::optional<float> SpawnNewRedadSkillDefinition::CanGenerate(const SkillGenerationContext& context,
                                                               int columnIndex) const {
    const GridController* grid = SkillScene::TryGetGrid();
    if (!grid || !ASkillDefinition::CanGenerate(context, columnIndex)) return std::nullopt;
    // Counts new-tower options from any definition, since each would need a cell of its own.
    const auto offered = std::ranges::count_if(
        context.OtherCurrentlyGeneratedSkills(),
        [](const Ref<ASkillInstance>& skill) { return Cast<SpawnNewRedadSkillInstance>(skill.Get()) != nullptr; });
    // With one free cell, the first new tower can be offered, but a second in the same offer is
    // refused.
    if (offered >= grid->GetFreeCellCount()) return std::nullopt;
    return TotalWeight(GetAvailableRedadDefinitionsTempList(context));
}

Ref<ASkillInstance> SpawnNewRedadSkillDefinition::GenerateSkillInstance(const SkillGenerationContext& context, int) {
    const Ref<ARedadDefinition<>> redad = DrawTower(GetAvailableRedadDefinitionsTempList(context));
    return redad ? New<SpawnNewRedadSkillInstance>(this, redad, _Rarity) : nullptr;
}

// With categories set, the towers come out grouped in category order, and unlocked towers of other
// categories are left out.
std::vector<Ref<ARedadDefinition<>>> SpawnNewRedadSkillDefinition::GetCandidates() const {
    const LoadoutManager::Towers unlocked = LoadoutManager::UnlockedTowers();
    if (_RedadCategories.empty()) return unlocked;
    LoadoutManager::Towers candidates;
    for (const Ref<RedadCategoryDefinition>& category : _RedadCategories) {
        std::ranges::copy_if(unlocked, std::back_inserter(candidates),
                             [&](const Ref<ARedadDefinition<>>& redad) { return redad->Category() == category; });
    }
    return candidates;
}

std::vector<RedadChanceEntry> SpawnNewRedadSkillDefinition::GetAvailableRedadDefinitionsTempList(
    const SkillGenerationContext& context) const {
    const GridController* grid = SkillScene::TryGetGrid();
    std::vector<RedadChanceEntry> towers;
    for (const Ref<ARedadDefinition<>>& redad : GetCandidates()) {
        // A tier above 0 means that the tower already stands on the grid.
        if (grid && grid->GetHighestRedadTierOnGrid(*redad) > 0) continue;
        // Checked apart from the grid, so a tower skill that was taken still rules its tower out
        // when the grid has no such tower.
        if (CountNewTowerSkills(context.CurrentSkills(), *redad) > 0) continue;
        if (CountNewTowerSkills(context.OtherCurrentlyGeneratedSkills(), *redad) > 0) continue;
        // Lowers the chance without ruling the tower out: two recent offers give 1 * 0.01 * 0.01 =
        // 0.0001. It can still be drawn when little else is left.
        const int recent = CountNewTowerSkills(context.RecentlyGeneratedSkills(), *redad);
        towers.push_back({redad, WEIGHT_BASE * Power(WEIGHT_RECENTLY_GENERATED_FACTOR, recent)});
    }
    return towers;
}

void InstantActionSkillDefinition::ExecuteAction() const {
    // A null first entry counts as undefined and stops the whole list, even if later entries are
    // set. Null entries further on are just skipped.
    if (_Actions.empty() || !_Actions.front()) return Debug::LogError("Skill action not defined!", this);
    for (const Ref<ISkillAction>& action : _Actions) {
        if (action) action->Execute();
    }
}

std::optional<float> InstantActionSkillDefinition::CanGenerate(const SkillGenerationContext& context,
                                                               int columnIndex) const {
    if (!ASkillDefinition::CanGenerate(context, columnIndex)) return std::nullopt;
    float weight = WEIGHT_BASE;
    for (const Ref<ASkillInstance>& recent : context.RecentlyGeneratedSkills()) {
        // Halves the weight for each recent offer of this skill, whatever its rarity: two of them
        // leave 0.25.
        if (recent->Definition().Get() == this) weight *= WEIGHT_RECENTLY_GENERATED_IDENTICAL_SKILL_FACTOR;
    }
    return weight;
}

Ref<ASkillInstance> InstantActionSkillDefinition::GenerateSkillInstance(const SkillGenerationContext&, int) {
    return New<InstantActionSkillInstance>(this, _Rarity);
}

void InstantActionSkillDefinition::PopulateParams(LocalizedString& text, int) const {
    // Actions write into the same text in list order, and the level is not used. HealSkillAction
    // sets VALUE, so two of them in one skill would share that variable.
    for (const Ref<ISkillAction>& action : _Actions) {
        if (action) action->PopulateParams(text);
    }
}

}  // namespace Entities
