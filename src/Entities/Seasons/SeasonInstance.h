#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Entities/Seasons/SeasonIdentifier.h"
#include "Korrin/Data/UDateTime.h"
#include "Korrin/Data/UTimeSpan.h"
#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"

namespace Korrin {
class ITimerListener;
class TimerHandler;
enum class TimerState;
}  // namespace Korrin

namespace Entities {
inline namespace Seasonality {

inline namespace Modules {
class ASeasonModule;
}
inline namespace Season {
class SeasonDefinition;
}
class SeasonModuleID;

/// The saved data of one module, in its season's "modData".
class ASeasonModuleSaveData : public APersistentSaveNode {
    REFLECTED(ASeasonModuleSaveData);

public:
    /// Only its kinds are saved, each under its own type name.
    ~ASeasonModuleSaveData() override = 0;
};

/// A season that a producer wants to exist. Read-only once made.
struct SeasonPrototype {
    const Ref<SeasonIdentifier> ID;
    const DateTime StartDate;
    const TimeSpan Duration;
    const std::optional<TimeSpan> AnnounceOffset;
};

/// Whether a module is a unique module of that id; the lookups of seasons and modules use it.
bool ModuleHasID(const ASeasonModule& module, const SeasonModuleID& id);

/// One season: its name, definition, dates and saved state, and while it runs its timer and its own modules. Its state
/// follows the UTC clock: Upcoming, Announced, InProgress, Overtime, Ended; one timer points at the next boundary.
class SeasonInstance final : public APersistentSaveNode {
    REFLECTED(SeasonInstance);

public:
    /// A season whose end lies further back than this when it starts up is only marked ended.
    static constexpr TimeSpan LATE_TIME_INITIALIZATION = TimeSpan::FromTicks(30 * TimeSpan::TICKS_PER_DAY);

    SeasonInstance() = default;
    SeasonInstance(const SeasonPrototype& prototype, Ref<SeasonDefinition> definition);

    const Ref<SeasonIdentifier>& ID() const { return _id; }
    const Ref<SeasonDefinition>& Definition() const { return _definition; }
    SeasonState CurrentState() const { return _state; }
    DateTime StartDate() const { return _startDate; }
    TimeSpan Duration() const { return _duration; }
    DateTime EndDate() const { return _startDate + _duration; }
    std::optional<TimeSpan> AnnounceOffset() const;
    /// The start, without an announce offset.
    DateTime AnnounceDate() const;
    /// "SeasonEvent_" and the identifier's text.
    std::string TimerID() const;
    bool Initialized() const { return _initialized; }
    bool HasStarted() const { return _hasStarted; }
    /// The season's timer, for views that show the time to its next boundary; null while the season does not run.
    ITimerListener* TimerListener() const;
    /// A valid identifier and a definition.
    bool IsValid() const;
    /// Whether the definition is there and switched on.
    bool IsEnabled() const;
    /// Makes an invalid season Invalid.
    bool Validate();
    /// Throws for a value that names no anchor.
    DateTime GetAnchorDate(TimeAnchor anchor) const;

    void Initialize();
    void Terminate();
    /// Tells the modules, once in the season's life, that it has started.
    void EnsureSeasonStarted(std::optional<SeasonState> state = std::nullopt);
    void HandleOfflineSeasonEnd();
    void RefreshCurrentState();
    /// The season proper widened by its timed modules.
    std::pair<DateTime, DateTime> ResolveTotalTimeFrame() const;

    /// Takes the dates of the prototype of the same season.
    bool TryRefreshFromPrototype(const SeasonPrototype& prototype);
    /// Only while Upcoming.
    void TryUpdateDefinition(Ref<SeasonDefinition> definition);
    bool IsFromPrototype(const SeasonPrototype& prototype) const;

    const std::vector<Ref<ASeasonModule>>& Modules() const { return _modules; }
    /// The first module, in module order, that passes.
    ASeasonModule* FindModule(const std::function<bool(ASeasonModule&)>& predicate) const;
    template <class TModule>
    TModule* TryGetModule(const std::function<bool(TModule&)>& filter = {}) const {
        return static_cast<TModule*>(FindModule([&](ASeasonModule& module) {
            auto* typed = Cast<TModule>(&module);
            return typed && (!filter || filter(*typed));
        }));
    }
    template <class TModule>
    TModule* TryGetModule(const SeasonModuleID& id) const {
        return TryGetModule<TModule>([&](TModule& module) { return ModuleHasID(module, id); });
    }
    /// The module, or null when there is none.
    template <class TModule>
    TModule* GetModuleOrDefault(const std::function<bool(TModule&)>& filter = {}) const {
        return TryGetModule<TModule>(filter);
    }
    template <class TModule>
    TModule* GetModuleOrDefault(const SeasonModuleID& id) const {
        return TryGetModule<TModule>(id);
    }
    template <class TModule>
    bool HasModule(const std::function<bool(TModule&)>& filter = {}) const {
        return TryGetModule<TModule>(filter) != nullptr;
    }

    template <class TData>
    TData* TryGetModuleData(const std::string& moduleID) const {
        const Ref<ASeasonModuleSaveData>* data = _moduleSaveData.Find(moduleID);
        return data ? Cast<TData>(data->Get()) : nullptr;
    }
    /// Replaces data of another class with a new object.
    template <class TData>
    TData& GetOrCreateModuleData(const std::string& moduleID) {
        if (TData* data = TryGetModuleData<TData>(moduleID)) return *data;
        const Ref<TData> created = New<TData>();
        StoreModuleData(moduleID, created);
        return *created;
    }

    void OnRegistered() override;
    void OnUnregistered() override;

    /// After every change of state.
    Signal<SeasonInstance*, SeasonState> StateChanged;

private:
    void SetState(SeasonState state);
    void StoreModuleData(const std::string& moduleID, Ref<ASeasonModuleSaveData> data);
    void OnTimerStateChanged(TimerState state);

    Ref<SeasonIdentifier> _id;
    Ref<SeasonDefinition> _definition;
    SeasonState _state = SeasonState::Undefined;
    UDateTime _startDate;
    UTimeSpan _duration;
    std::optional<UTimeSpan> _announceOffset;
    OrderedMap<std::string, Ref<ASeasonModuleSaveData>> _moduleSaveData;
    bool _hasStarted = false;

    bool _initialized = false;
    Ref<TimerHandler> _timer;
    std::vector<Ref<ASeasonModule>> _modules;
};

/// Every season the game knows, in one list.
class SeasonalitySaveData final : public APersistentSaveRoot {
    REFLECTED(SeasonalitySaveData);

public:
    const std::vector<Ref<SeasonInstance>>& Seasons() const { return _seasons; }
    void AddSeasons(const std::vector<Ref<SeasonInstance>>& seasons);
    /// Null entries go too.
    void RemoveSeasons(const std::function<bool(const SeasonInstance&)>& predicate);
    void RefreshSeasons(std::vector<Ref<SeasonInstance>> seasons);

    void WriteDefaults() override { _seasons.clear(); }
    void Initialize() override;
    void Dispose() override;

private:
    std::vector<Ref<SeasonInstance>> _seasons;
};

class SeasonalitySaveDataContainer final : public APersistentTreeVariable<SeasonalitySaveData> {
    REFLECTED(SeasonalitySaveDataContainer);
};

}  // namespace Seasonality
}  // namespace Entities
