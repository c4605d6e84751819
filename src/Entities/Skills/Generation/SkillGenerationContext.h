#pragma once

#include <vector>

#include "Entities/Prelude.h"
#include "Entities/Skills/ASkillInstance.h"

namespace Entities {

class AForcedSkillRequest;
class RarityWeightTable;

using ForcedSkillRequestList = std::vector<Ref<AForcedSkillRequest>>;

/// Other rarity weights for some columns of an offer.
struct RarityWeightTableOverride {
    REFLECTED_STRUCT(RarityWeightTableOverride);

    std::vector<int> _ColumnIndexes;  ///< None: all.
    Ref<RarityWeightTable> _RarityWeightTable;
};

/// What differs between a first offer, a reroll and an elite's offer.
struct SkillGenerationParams {
    REFLECTED_STRUCT(SkillGenerationParams);

    /// The first that fits a column counts.
    const std::vector<RarityWeightTableOverride>& RarityWeightTableOverrides() const {
        return _RarityWeightTableOverrides;
    }

    std::vector<RarityWeightTableOverride> _RarityWeightTableOverrides;
};

/// One offer while it is being made. It borrows the skill manager's lists, and lives only for that call.
class SkillGenerationContext {
public:
    SkillGenerationContext(int countToGenerate, const SkillGenerationParams& parameters, const SkillList& currentSkills,
                           SkillList& recentlyGeneratedSkills, int recentlyGeneratedSkillsCapacity,
                           RarityWeightTable& defaultRarityWeightTable, ForcedSkillRequestList& forcedSkillRequests);

    int CountToGenerate() const { return _countToGenerate; }
    const SkillList& CurrentSkills() const { return _currentSkills; }
    /// Taken or not; oldest first.
    const SkillList& RecentlyGeneratedSkills() const { return _recentlyGeneratedSkills; }
    ForcedSkillRequestList& ForcedSkillRequests() { return _forcedSkillRequests; }
    const RarityWeightTable& GetRarityWeightTableForColumnIndex(int columnIndex) const;

    /// The options so far.
    const SkillList& Results() const { return _generatedSkills; }
    /// The same list, as the skills ask it: what this generation has offered before the column in hand.
    const SkillList& OtherCurrentlyGeneratedSkills() const { return _generatedSkills; }
    /// Null is ignored.
    void AddResult(const Ref<ASkillInstance>& skill);

private:
    int _countToGenerate;
    const SkillGenerationParams& _parameters;
    const SkillList& _currentSkills;
    SkillList& _recentlyGeneratedSkills;
    int _recentlyGeneratedSkillsCapacity;
    RarityWeightTable& _defaultRarityWeightTable;
    ForcedSkillRequestList& _forcedSkillRequests;
    SkillList _generatedSkills;
};

}  // namespace Entities
