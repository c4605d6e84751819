#pragma once

#include "Entities/Seasons/SeasonModule.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Utils/Collections/CollectionUtils.h"

namespace Entities {
inline namespace Seasonality {

/// Keeps every known season in one saved list: lets the definitions and generators add and refresh seasons, starts
/// them, relays their changes of state and finds seasons and modules. Seasons count in UTC from the engine's clock.
class SeasonalityManager final : public ALoadableServiceManager<SeasonalityManager> {
    REFLECTED(SeasonalityManager);

public:
    using SeasonPredicate = std::function<bool(const SeasonInstance&)>;

    /// Runs every producer again and starts the seasons that do not run yet.
    void RefreshSeasons(bool terminateExisting);

    const std::vector<Ref<SeasonInstance>>& Seasons() const;
    /// Where the season stands in the save, as the wallet's ledger names a path: `<save id>:Seasons[id=<its id>]`.
    std::string LedgerPath(const SeasonInstance& season) const;
    /// The seasons that pass (all without a predicate), in list order, as `SeasonInstance*`. Lazy: each walk reads the
    /// list as it then is, and asks the predicate only as far as it goes; nothing may add or remove seasons meanwhile.
    auto GetSeasons(SeasonPredicate predicate = {}) const {
        return CollectionUtils::Filter(Seasons(),
                                       [predicate = std::move(predicate)](const Ref<SeasonInstance>& season) {
                                           return season && (!predicate || predicate(*season));
                                       }) |
               std::views::transform([](const Ref<SeasonInstance>& season) { return season.Get(); });
    }
    /// The first in list order; null for none or no predicate.
    SeasonInstance* TryGetSeason(const SeasonPredicate& predicate) const;

    /// The first module of that class in the valid, enabled seasons that pass, in list and then module order. The
    /// season predicate is asked only of valid, enabled seasons.
    template <class TModule>
    TModule* TryGetModule(const std::function<bool(TModule&)>& modulePredicate = {},
                          const SeasonPredicate& seasonPredicate = {}) const {
        for (SeasonInstance* season : GetSeasons()) {
            if (!season->IsValid() || !season->IsEnabled()) continue;
            if (seasonPredicate && !seasonPredicate(*season)) continue;
            if (TModule* module = season->TryGetModule<TModule>(modulePredicate)) return module;
        }
        return nullptr;
    }
    template <class TModule>
    TModule* TryGetUniqueModule(const SeasonModuleID& id, const std::function<bool(TModule&)>& predicate = {},
                                const SeasonPredicate& seasonPredicate = {}) const {
        return TryGetModule<TModule>(
            [&](TModule& module) { return ModuleHasID(module, id) && (!predicate || predicate(module)); },
            seasonPredicate);
    }
    /// Only in seasons that are announced, in progress or in overtime, and only modules that are active.
    template <class TModule>
    TModule* TryGetActiveModule(const std::function<bool(TModule&)>& predicate = {}) const {
        return TryGetModule<TModule>(
            [&](TModule& module) { return module.IsActive() && (!predicate || predicate(module)); },
            [](const SeasonInstance& season) { return IsActiveState(season.CurrentState()); });
    }
    template <class TModule>
    TModule* TryGetActiveUniqueModule(const SeasonModuleID& id,
                                      const std::function<bool(TModule&)>& predicate = {}) const {
        return TryGetActiveModule<TModule>(
            [&](TModule& module) { return ModuleHasID(module, id) && (!predicate || predicate(module)); });
    }

    /// Every running season's changes of state.
    Signal<SeasonInstance*, SeasonState> SeasonStateChanged;

    /// Reads the save and starts the seasons, at once.
    Task<> LoadRoutine(ProgressCallback progress) override;
    /// The timers, and what the module templates of every season definition need.
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    void OnDestroy() override;

    void Initialize();
    void OnSeasonStateChanged(SeasonInstance* season, SeasonState state);
    SeasonalitySaveData* Data() const;

    bool _ClearOldSeasons = false;
    UTimeSpan _ClearMaxAge;
    Ref<SeasonalitySaveDataContainer> _SaveDataContainer;
    std::vector<Ref<SeasonIdentifier>> _ForceRemoveSeasonWithIDs;
};

}  // namespace Seasonality
}  // namespace Entities
