/*
 * Brings a season's quest categories into the quest manager and clears them out when the season
 * ends. Initialize and the change to InProgress both lead to AddCategories, while the Ended state
 * and an offline end both lead to EndCategories; either may be reached twice, so both tolerate
 * repeats. _added remembers what this season brought in or took over, and the season served by a
 * timed category shows which of two overlapping seasons owns it.
 */
#include "Entities/Seasons/SeasonalQuestModule.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Quests/QuestManager.h"
#include "Entities/Quests/SeasonalityTimedQuestCategory.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(SeasonalQuestModule, UniqueSeasonModule) {
    type.JsonName("SeasonalQuestModule");
    FIELD(_QuestCategories).Json("questCategories");
}

namespace {

// Null while the service is unavailable; callers look it up afresh and check it each time.
QuestManager* QuestService() {
    return AGame::TryGetService<QuestManager>().Get();
}

bool Holds(const QuestManager& quests, const Ref<AQuestCategoryDefinition>& category) {
    return std::ranges::find(quests.QuestCategories(), category) != quests.QuestCategories().end();
}

}  // namespace

void SeasonalQuestModule::Initialize() {
    QuestManager* quests = QuestService();
    if (!quests) return Log::Error("[SeasonalQuestModule] QuestManager service not found!");
    const SeasonInstance* season = ParentSeason();
    // Covers a season that is already running when the module starts, including one in overtime,
    // for which OnSeasonStateChanged adds nothing.
    if (season && season->IsValid() &&
        (season->CurrentState() == SeasonState::InProgress || season->CurrentState() == SeasonState::Overtime)) {
        AddCategories(*quests);
    }
}

void SeasonalQuestModule::OnSeasonStateChanged(SeasonState newState) {
    UniqueSeasonModule::OnSeasonStateChanged(newState);
    if (newState == SeasonState::Ended) return EndCategories();
    if (newState != SeasonState::InProgress) return;
    if (QuestManager* quests = QuestService()) AddCategories(*quests);
}

void SeasonalQuestModule::OnOfflineSeasonEnd() {
    UniqueSeasonModule::OnOfflineSeasonEnd();
    EndCategories();
}

void SeasonalQuestModule::PopulateDependencies(TypeSet& dependencies) const {
    UniqueSeasonModule::PopulateDependencies(dependencies);
    dependencies.Add<QuestManager>();
}

// False for categories of other kinds and for those serving no season, so only a timed category
// can be taken over.
bool SeasonalQuestModule::IsServedByOtherSeason(const AQuestCategoryDefinition& category) const {
    const auto* seasonal = Cast<SeasonalityTimedQuestCategoryDefinition>(&category);
    return seasonal && seasonal->ServedSeason() && seasonal->ServedSeason() != ParentSeason();
}

bool SeasonalQuestModule::HasAdded(const AQuestCategoryDefinition& category) const {
    return std::ranges::any_of(_added,
                               [&](const Ref<AQuestCategoryDefinition>& each) { return each.Get() == &category; });
}

void SeasonalQuestModule::AddCategories(QuestManager& quests) {
    // Re-arms EndCategories, which runs once for each time the categories were added.
    _ended = false;
    for (const Ref<AQuestCategoryDefinition>& category : _QuestCategories) {
        if (!category) continue;
        auto* seasonal = Cast<SeasonalityTimedQuestCategoryDefinition>(category.Get());
        // One season follows another in the same instant: the season that is over may not have let go yet, and what
        // it left is not this season's.
        const bool takesOver = Holds(quests, category) && IsServedByOtherSeason(*category);
        // The season is set before the category joins the quest manager, so it is already known at
        // that point.
        if (seasonal && (takesOver || !Holds(quests, category))) seasonal->ServeSeason(ParentSeason());
        if (!Holds(quests, category)) {
            quests.AddQuestCategory(category);
        } else if (takesOver) {
            // The category is already in the manager, so only the previous season's quests are
            // wiped. Since it now serves this season, the old season's EndCategories passes over
            // it, whichever quests have started since.
            category->ResetQuests(QuestClearingStrategy::ClearAllIncludingArchive);
        } else {
            // Either this module added it on an earlier call or the manager holds it on its own
            // account. Leaving it out of _added is what later spares the second kind.
            continue;
        }
        if (!HasAdded(*category)) _added.push_back(category);
    }
}

void SeasonalQuestModule::EndCategories() {
    QuestManager* quests = QuestService();
    // The service is checked first, so a call without it does not use up the one ending and a
    // later call can still clean up.
    if (!quests || std::exchange(_ended, true)) return;
    std::vector<Ref<AQuestCategoryDefinition>> ending;
    for (const Ref<AQuestCategoryDefinition>& category : _QuestCategories) {
        if (!category || IsServedByOtherSeason(*category)) continue;
        // A season found over at start-up never brought its categories in: joining first reaches their saved quests.
        if (!Holds(*quests, category)) {
            if (auto* seasonal = Cast<SeasonalityTimedQuestCategoryDefinition>(category.Get()))
                seasonal->ServeSeason(ParentSeason());
            quests->AddQuestCategory(category);
        } else if (!HasAdded(*category)) {
            // Held by the manager but not brought in by this season, so its quests stay.
            continue;
        }
        ending.push_back(category);
    }
    // Every reset happens while all the ending categories are still in the manager; removal starts
    // only afterwards.
    for (const Ref<AQuestCategoryDefinition>& category : ending)
        category->ResetQuests(QuestClearingStrategy::ClearAllIncludingArchive);
    for (const Ref<AQuestCategoryDefinition>& category : ending) {
        quests->RemoveQuestCategory(category);
        if (auto* seasonal = Cast<SeasonalityTimedQuestCategoryDefinition>(category.Get())) {
            seasonal->Shutdown();
            // Released after Shutdown, so the category still knows its season while shutting down.
            // With no season served, the next one adds it afresh instead of taking it over.
            seasonal->ServeSeason(nullptr);
        }
    }
    _added.clear();
}

}  // namespace Entities
