#pragma once

#include "Entities/Seasons/SeasonModule.h"

namespace Entities {

inline namespace QuestSystem {
class AQuestCategoryDefinition;
class QuestManager;
}  // namespace QuestSystem

/// Gives its season quest categories of its own: they join the quest service while the season is in progress or in
/// overtime, and when it ends their quests and archives go and they leave, so that the next season that carries them
/// starts from nothing. Only what the module brought in goes: a category that the quest service holds on its own
/// account keeps its quests. A season-timed category is told which season it serves; when the next season has taken
/// one over already, the season that ends leaves it be.
class SeasonalQuestModule final : public UniqueSeasonModule {
    REFLECTED(SeasonalQuestModule);

public:
    const std::vector<Ref<AQuestCategoryDefinition>>& QuestCategories() const { return _QuestCategories; }

    void Initialize() override;
    void OnSeasonStateChanged(SeasonState newState) override;
    void OnOfflineSeasonEnd() override;
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    void AddCategories(QuestManager& quests);
    /// Clears and removes every category that this season still holds.
    void EndCategories();
    bool IsServedByOtherSeason(const AQuestCategoryDefinition& category) const;
    bool HasAdded(const AQuestCategoryDefinition& category) const;

    std::vector<Ref<AQuestCategoryDefinition>> _QuestCategories;
    std::vector<Ref<AQuestCategoryDefinition>>
        _added;           ///< Brought into the quest service, or taken over, by this season.
    bool _ended = false;  ///< A start-up that finds the season over brings its end twice.
};

}  // namespace Entities
