#pragma once

#include "Engine/Math/Color.h"
#include "Entities/Rarities/ISortIndexComparable.h"
#include "Korrin/Analytics/AnalyticsID.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Entities {

/// A grade of gems and of in-run skills.
class RarityDefinition final : public AAnalyticsDefinition, public ISortIndexComparable<RarityDefinition> {
    REFLECTED(RarityDefinition);

public:
    /// 0 is the lowest.
    int SortIndex() const { return _SortIndex; }
    void SetSortIndex(int sortIndex) { _SortIndex = sortIndex; }
    /// What the player reads, and the level of a modifier of this rarity.
    int RarityNumber() const { return _SortIndex + 1; }

    bool RequireAdForSkill() const { return _RequireAdForSkill; }
    int SkillInstancesCountAs() const { return std::max(_SkillInstancesCountAs, 1); }

    VisualBundles GetVisuals() const { return {&_VisualPresetBundle}; }
    const VisualPresetBundle& GetVisualsPresetBundle() const { return _VisualPresetBundle; }

private:
    int _SortIndex = 0;
    bool _RequireAdForSkill = false;
    int _SkillInstancesCountAs = 1;
    VisualPresetBundle _VisualPresetBundle;
    Color _EditorColor = Color::WHITE;  ///< How authoring tools mark the rarity; the game never shows it.
};

/// A weight for each rarity, by sort index.
class RarityWeightTable final : public SavedDefinition {
    REFLECTED(RarityWeightTable);

public:
    const std::vector<float>& RarityWeights() const { return _RarityWeights; }
    /// 0 for none, and for one beyond the table. Every column of a choice has the same weights.
    float GetRarityWeight(const Ref<RarityDefinition>& rarity, int columnIndex = 0) const;

private:
    std::vector<float> _RarityWeights;
};

}  // namespace Entities
