#pragma once

#include "Entities/Quests/TimedQuestCategories.h"

namespace Entities {

inline namespace Seasonality {
class SeasonIdentifier;
class SeasonInstance;
}  // namespace Seasonality

/// A category that lives inside a season: its period is what is left of the season it serves, and while no such
/// season is in progress a reset only clears, so that quests made between seasons neither wait nor progress for the
/// next one. The seasonal quest module of a season names the season that it serves; without one, the first season in
/// progress of `SeasonID` bounds it.
class SeasonalityTimedQuestCategoryDefinition final : public ATimedQuestCategoryDefinition {
    REFLECTED(SeasonalityTimedQuestCategoryDefinition);

public:
    const Ref<SeasonIdentifier>& SeasonID() const { return _SeasonID; }
    /// Null when no module serves a season with it.
    SeasonInstance* ServedSeason() const { return _servedSeason.Get(); }
    void ServeSeason(SeasonInstance* season) { _servedSeason = season; }
    /// The season whose end ends the period: the served one, or else the first of `SeasonID`, while it is in progress;
    /// null otherwise.
    SeasonInstance* FindRunningSeason() const;

    void RestartTimer() override;
    void ResetQuests(std::optional<QuestClearingStrategy> clearingStrategy = std::nullopt) override;
    /// Lets go of its quests and its timer once it has left the quest service, so that a later season starts it again.
    void Shutdown();

protected:
    void PlayModeEnded() override;

private:
    Ref<SeasonIdentifier> _SeasonID;
    Weak<SeasonInstance> _servedSeason;
};

}  // namespace Entities
