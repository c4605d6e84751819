#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Entities/Seasons/SeasonInstance.h"
#include "Korrin/Loader/ILoadable.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/UniversalOffers/Sales/SaleTriggers.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Entities {
inline namespace Seasonality {

/// Names one unique module of a season: the module in queries, its saved data in the season, and a timed module's
/// timer.
class SeasonModuleID final : public SavedDefinition {
    REFLECTED(SeasonModuleID);
};

class SeasonModuleIDTranslator final : public ADefinitionsTranslator<SeasonModuleID, SeasonModuleIDTranslator> {
    REFLECTED(SeasonModuleIDTranslator);
};

inline namespace Modules {

/// One piece of a season's behaviour. Every season makes its own copies of its definition's templates and calls their
/// hooks, in ascending InitPriority and then template order:
/// - `OnSeasonStateChanged` follows every change of state, also the first one, which may come before `Initialize`;
/// - `Initialize` once the season runs, unless it turned out to be over while it started up;
/// - `OnSeasonStarting` once in the season's life, when it is running and in progress;
/// - `Terminate` when the season stops running, also without an `Initialize` before it;
/// - `OnOfflineSeasonEnd` after `Terminate`, when the season was found over at start-up having been live when saved.
/// So a module must not assume that it has been initialised; it learns its season's state from `ParentSeason()`.
class ASeasonModule : public virtual Object {
    REFLECTED(ASeasonModule);

public:
    /// The module's name in its definition's "modules".
    virtual std::string UniqueID() const = 0;
    virtual int InitPriority() const { return 0; }
    virtual bool IsActive() const { return true; }

    virtual void Initialize() {}
    virtual void Terminate() {}
    virtual void OnSeasonStarting() {}
    virtual void OnOfflineSeasonEnd() {}
    virtual void OnSeasonStateChanged(SeasonState newState) {}
    virtual void PopulateDependencies(TypeSet& dependencies) const {}

    SeasonInstance* ParentSeason() const { return _parentSeason.Get(); }
    void SetParentSeason(SeasonInstance* season) { _parentSeason = season; }
    /// Views of the module refresh on it.
    void DispatchStateChanged() { StateChanged.Dispatch(ParentSeason(), this); }

    template <class TModule>
    TModule* TryGetModule(const std::function<bool(TModule&)>& filter = {}) const {
        return ParentSeason() ? ParentSeason()->TryGetModule<TModule>(filter) : nullptr;
    }
    template <class TModule>
    TModule* TryGetModule(const SeasonModuleID& id) const {
        return ParentSeason() ? ParentSeason()->TryGetModule<TModule>(id) : nullptr;
    }

    template <class TModule>
    bool HasModule(const std::function<bool(TModule&)>& filter = {}) const {
        return TryGetModule<TModule>(filter) != nullptr;
    }

    Signal<SeasonInstance*, ASeasonModule*> StateChanged;

private:
    Weak<SeasonInstance> _parentSeason;
};

/// A module with an identity, and saved data in its season under that identity's save id.
class UniqueSeasonModule : public ASeasonModule {
    REFLECTED(UniqueSeasonModule);

public:
    const Ref<SeasonModuleID>& ID() const { return _ID; }
    /// The id's unique id, or "UNDEFINED".
    std::string UniqueID() const override;

    /// Null, with an error, before the module has a season.
    template <class TSaveData>
    TSaveData* GetOrCreateSaveData() const {
        if (!CanReachSaveData()) return nullptr;
        return &ParentSeason()->GetOrCreateModuleData<TSaveData>(SaveKey());
    }
    template <class TSaveData>
    TSaveData* TryGetSaveData() const {
        return ParentSeason() ? ParentSeason()->TryGetModuleData<TSaveData>(SaveKey()) : nullptr;
    }
    /// Where its saved data stands, as the wallet's ledger names a path: `<save id>:<path>`.
    std::string LedgerPath() const;

private:
    bool CanReachSaveData() const;
    std::string SaveKey() const;

    Ref<SeasonModuleID> _ID;
};

/// A module whose time frame widens its season's.
class ITimedSeasonModule : public virtual Object {
public:
    virtual std::pair<DateTime, DateTime> ResolveTimeFrame(const SeasonInstance& season) const = 0;
};

/// Active from one anchored moment of its season to another, following the UTC clock on its own: a timer named after
/// its id runs while it is active, and one named id + "_Start" wakes it when its frame lies ahead.
class TimedSeasonModule : public UniqueSeasonModule, public ITimedSeasonModule {
    REFLECTED(TimedSeasonModule);

public:
    static constexpr const char* START_TIMER_SUFFIX = "_Start";

    /// A moment of a season: its start or end, and a span, which may be negative.
    struct AnchoredTimeSpan {
        REFLECTED_STRUCT(AnchoredTimeSpan);

        AnchoredTimeSpan() = default;
        AnchoredTimeSpan(TimeAnchor anchor, TimeSpan span) : _Anchor(anchor), _TimeSpan(span) {}

        DateTime In(const SeasonInstance& season) const { return season.GetAnchorDate(_Anchor) + _TimeSpan; }
        TimeAnchor Anchor() const { return _Anchor; }
        TimeSpan GetTimeSpan() const { return _TimeSpan; }

    private:
        TimeAnchor _Anchor = TimeAnchor::Start;
        UTimeSpan _TimeSpan;
    };

    bool IsActive() const override { return _isActive; }
    std::pair<DateTime, DateTime> ResolveTimeFrame(const SeasonInstance& season) const override;
    void Initialize() override;
    void Terminate() override;
    void OnSeasonStateChanged(SeasonState newState) override;
    void RefreshState();

    const AnchoredTimeSpan& Start() const { return _Start; }
    const AnchoredTimeSpan& End() const { return _End; }

    /// Its activity changed; kinds act on it, and views of the module refresh.
    virtual void OnStateChanged(bool isActive) { DispatchStateChanged(); }

private:
    void OnTimerState(TimerState state);

    AnchoredTimeSpan _Start;
    AnchoredTimeSpan _End{TimeAnchor::End, {}};
    bool _isActive = false;
    bool _isInitialized = false;
    Ref<TimerHandler> _timerHandler;
    Ref<TimerHandler> _startTimerHandler;
};

/// A season's name and description, for its views.
class TitleSeasonModule final : public ASeasonModule {
    REFLECTED(TitleSeasonModule);

public:
    std::string UniqueID() const override { return "TitleModule"; }
    const LocalizedString& Title() const { return _Title; }
    const LocalizedString& Description() const { return _Description; }

private:
    LocalizedString _Title;
    LocalizedString _Description;
};

}  // namespace Modules

inline namespace ModuleBundles {
inline namespace VisualPreset {

/// A season's look, for the views that follow the season.
class VisualPresetSeasonModule final : public UniqueSeasonModule {
    REFLECTED(VisualPresetSeasonModule);

public:
    const VisualPresetDefinedBundle& Presets() const { return _Presets; }

private:
    VisualPresetDefinedBundle _Presets;
};

}  // namespace VisualPreset
}  // namespace ModuleBundles

inline namespace ModuleBundles {
inline namespace SaleTrigger {

/// Makes the triggered sales of its offers live while its own frame runs.
class SaleTriggerSeasonModule final : public TimedSeasonModule, public ISaleTriggerOwner {
    REFLECTED(SaleTriggerSeasonModule);

public:
    struct SaleRecord {
        REFLECTED_STRUCT(SaleRecord);

        const Ref<ABaseOfferDefinitionProvider<>>& OfferProvider() const { return _OfferProvider; }
        const Ref<SaleTriggerDefinition>& SaleTrigger() const { return _SaleTrigger; }

    private:
        Ref<ABaseOfferDefinitionProvider<>> _OfferProvider;
        Ref<SaleTriggerDefinition> _SaleTrigger;
    };

    void OnStateChanged(bool isActive) override;

private:
    std::vector<SaleRecord> _Records;
};

}  // namespace SaleTrigger
}  // namespace ModuleBundles

}  // namespace Seasonality
}  // namespace Entities
