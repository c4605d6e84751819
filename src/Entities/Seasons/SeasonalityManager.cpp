/*
 * Prunes the saved list of seasons, lets definitions and generators update it, and starts the
 * seasons that should run. RefreshSeasons() is the centre: it builds a dictionary from the save,
 * hands it to each producer in turn, writes the result back and only then starts seasons, so that
 * what a producer has just added starts in the same pass. Seasons still running after their start
 * report state changes here, and the manager passes them on through SeasonStateChanged. The saved
 * list is the only store, so without a save container there is nothing to load, start or find.
 */
#include "Entities/Seasons/SeasonalityManager.h"

#include "Engine/Json/Json.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Seasons/SeasonDefinition.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/Timer/ITimerManager.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Entities {
inline namespace Seasonality {

REFLECT(SeasonalityManager, ALoadableServiceManager<>) {
    FIELD(_ClearOldSeasons);
    FIELD(_ClearMaxAge);
    FIELD(_SaveDataContainer).Required();
    FIELD(_ForceRemoveSeasonWithIDs);
}

namespace {

// Seasons() returns a reference, so it needs a list that outlives the call when there is no save
// data.
const std::vector<Ref<SeasonInstance>> NO_SEASONS;

}  // namespace

Task<> SeasonalityManager::LoadRoutine(ProgressCallback) {
    Initialize();
    co_return;
}

void SeasonalityManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<ITimerManager>();
    const Weak<SeasonDefinitionTranslator> definitions = SeasonDefinitionTranslator::Instance();
    if (!definitions) return;
    for (const Ref<SeasonDefinition>& definition : definitions->Definitions()) {
        if (definition) definition->PopulateDependencies(dependencies);
    }
}

void SeasonalityManager::OnDestroy() {
    ALoadableServiceManager::OnDestroy();
    for (const Ref<SeasonInstance>& season : Seasons()) {
        if (!season) continue;
        // The listener goes first, so that a state change made by Terminate() is not relayed while
        // the manager is being destroyed.
        season->StateChanged.RemoveListener(this, &SeasonalityManager::OnSeasonStateChanged);
        season->Terminate();
    }
}

SeasonalitySaveData* SeasonalityManager::Data() const {
    return _SaveDataContainer ? &_SaveDataContainer->Data() : nullptr;
}

std::string SeasonalityManager::LedgerPath(const SeasonInstance& season) const {
    // The id as the save writes it, which is how the merge matches a season of the list.
    const Json id = JsonDataStorageUtils::GetJsonSerializer().ToJson(season.ID());
    return fmt::format("{}:Seasons[id={}]", _SaveDataContainer ? _SaveDataContainer->SaveID() : "", id.Dump());
}

const std::vector<Ref<SeasonInstance>>& SeasonalityManager::Seasons() const {
    const SeasonalitySaveData* data = Data();
    return data ? data->Seasons() : NO_SEASONS;
}

void SeasonalityManager::Initialize() {
    SeasonalitySaveData* data = Data();
    if (!data) return;
    const DateTime now = TimerUtils::UtcNow();
    if (_ClearOldSeasons) {
        data->RemoveSeasons([&](const SeasonInstance& season) {
            // The comparison is strict: with a maximum age of 30 days, a season that ended on 1
            // March at 00:00 is still kept on 31 March at 00:00 and goes just after it.
            return season.CurrentState() == SeasonState::Ended && season.EndDate() + _ClearMaxAge < now;
        });
    }
    // Only upcoming seasons can be forced out. A listed season that is already active or ended
    // stays in the save.
    data->RemoveSeasons([&](const SeasonInstance& season) {
        return season.CurrentState() == SeasonState::Upcoming &&
               std::ranges::any_of(_ForceRemoveSeasonWithIDs, [&](const Ref<SeasonIdentifier>& id) {
                   return SameSeason(id.Get(), season.ID().Get());
               });
    });
    RefreshSeasons(false);
}

void SeasonalityManager::RefreshSeasons(bool terminateExisting) {
    SeasonalitySaveData* data = Data();
    if (!data) return;
    if (terminateExisting) {
        for (const Ref<SeasonInstance>& season : data->Seasons()) {
            if (!season) continue;
            season->StateChanged.RemoveListener(this, &SeasonalityManager::OnSeasonStateChanged);
            season->Terminate();
        }
    }
    const DateTime now = TimerUtils::UtcNow();
    SeasonDictionary seasons;
    // Limits the log to one line per refresh: three copies of one season fail to be added twice,
    // but only the first failure is reported.
    bool reportedDuplicate = false;
    for (const Ref<SeasonInstance>& season : data->Seasons()) {
        if (!season || !season->ID()) continue;
        // The first season of an identifier wins; a copy would fight it over the same timer and data.
        if (!seasons.TryAdd(season) && !std::exchange(reportedDuplicate, true)) {
            Debug::LogErrorFormat(
                "[SeasonalityManager] The save holds season {} more than once; only the first is kept",
                season->ID()->ToString());
        }
    }
    // Definitions run before generators on the same dictionary, so a generator sees what the
    // definitions left there. Both get the same time, so they cannot disagree about what has
    // begun.
    if (const Weak<SeasonDefinitionTranslator> definitions = SeasonDefinitionTranslator::Instance()) {
        for (const Ref<SeasonDefinition>& definition : definitions->Definitions()) {
            if (definition) definition->UpdateInstances(seasons, now);
        }
    }
    if (const Weak<SeasonGeneratorProvider> generators = SeasonGeneratorProvider::Instance()) {
        for (const Ref<ASeasonGenerator>& generator : generators->Definitions()) {
            if (generator) generator->UpdateInstances(seasons, now);
        }
    }
    // Null entries, seasons without an ID and duplicates never entered the dictionary, so they are
    // not handed back to the save.
    data->RefreshSeasons(seasons.Values());

    // Walks a copy, because starting a season may run code that changes the saved list, which
    // would invalidate the loop.
    for (const Ref<SeasonInstance>& season : std::vector(data->Seasons())) {
        if (!season || !season->Validate() || !season->IsEnabled() || season->Initialized()) continue;
        // Read before Initialize() and EnsureSeasonStarted(), which can move the state on;
        // afterwards it would no longer show how the last session left the season.
        const SeasonState saved = season->CurrentState();
        season->Initialize();
        season->EnsureSeasonStarted();
        if (season->CurrentState() != SeasonState::Ended) {
            season->StateChanged.AddListener(this, &SeasonalityManager::OnSeasonStateChanged);
        } else if (IsActiveState(saved)) {
            season->HandleOfflineSeasonEnd();
        }
    }
}

SeasonInstance* SeasonalityManager::TryGetSeason(const SeasonPredicate& predicate) const {
    // GetSeasons() takes a missing predicate to mean every season, so without this check the first
    // season of the list would be returned.
    if (!predicate) return nullptr;
    for (SeasonInstance* season : GetSeasons(predicate)) return season;
    return nullptr;
}

void SeasonalityManager::OnSeasonStateChanged(SeasonInstance* season, SeasonState state) {
    SeasonStateChanged.Dispatch(season, state);
}

}  // namespace Seasonality
}  // namespace Entities
