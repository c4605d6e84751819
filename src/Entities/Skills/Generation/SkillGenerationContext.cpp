/*
 * Carries what one round of skill generation works with, chooses the rarity table for each column
 * and records each result. A result goes both to this round's list and to the recent skills, which
 * are held to a capacity.
 */
#include "Entities/Skills/Generation/SkillGenerationContext.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Rarities/RarityDefinition.h"

namespace Entities {

REFLECT_STRUCT(RarityWeightTableOverride) {
    FIELD(_ColumnIndexes);
    FIELD(_RarityWeightTable).Required();
}

REFLECT_STRUCT(SkillGenerationParams) {
    type.Shorthand("RarityWeightTableOverrides");
    FIELD(_RarityWeightTableOverrides);
}

SkillGenerationContext::SkillGenerationContext(int countToGenerate, const SkillGenerationParams& parameters,
                                               const SkillList& currentSkills, SkillList& recentlyGeneratedSkills,
                                               int recentlyGeneratedSkillsCapacity,
                                               RarityWeightTable& defaultRarityWeightTable,
                                               ForcedSkillRequestList& forcedSkillRequests)
    : _countToGenerate(countToGenerate),
      _parameters(parameters),
      _currentSkills(currentSkills),
      _recentlyGeneratedSkills(recentlyGeneratedSkills),
      _recentlyGeneratedSkillsCapacity(recentlyGeneratedSkillsCapacity),
      _defaultRarityWeightTable(defaultRarityWeightTable),
      _forcedSkillRequests(forcedSkillRequests) {}

// The first match wins, and an override without columns fits every column. So one placed first
// hides all that follow, and the default table serves only columns that no override takes.
const RarityWeightTable& SkillGenerationContext::GetRarityWeightTableForColumnIndex(int columnIndex) const {
    for (const auto& [columns, table] : _parameters.RarityWeightTableOverrides()) {
        if (columns.empty() || std::ranges::count(columns, columnIndex) > 0) return *table;
    }
    return _defaultRarityWeightTable;
}

void SkillGenerationContext::AddResult(const Ref<ASkillInstance>& skill) {
    if (!skill) return;
    _generatedSkills.push_back(skill);
    _recentlyGeneratedSkills.push_back(skill);
    // Drops the oldest from the front: with a capacity of 5, a sixth skill pushes out the first. A
    // capacity of zero or less leaves the list empty.
    while (std::ssize(_recentlyGeneratedSkills) > std::max(_recentlyGeneratedSkillsCapacity, 0)) {
        _recentlyGeneratedSkills.erase(_recentlyGeneratedSkills.begin());
    }
}

}  // namespace Entities
