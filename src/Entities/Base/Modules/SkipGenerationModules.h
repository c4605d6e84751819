#pragma once

#include "Entities/Base/BuildingDefinition.h"
#include "Entities/Base/MapBuildingData.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Data/UTimeSpan.h"

namespace Korrin {
class TimerHandler;
enum class TimerState;
}  // namespace Korrin

namespace Entities {

class CurrencyGeneratorModule;

/// How many skips a building has used in the current interval.
class ASkipGenerationData : public ABuildingDataModule {
    REFLECTED(ASkipGenerationData);

public:
    int SkipsUsed() const { return _skipsUsed; }
    void SetSkipsUsed(int used);

protected:
    ASkipGenerationData() = default;

private:
    int _skipsUsed = 0;
};

class SkipGenerationWithAdData final : public ASkipGenerationData {
    REFLECTED(SkipGenerationWithAdData);
};

class SkipGenerationWithCurrency final : public ASkipGenerationData {
    REFLECTED(SkipGenerationWithCurrency);
};

/// Ends the running cycle of the building's generator at once, which fills a slot. A few skips are allowed in each
/// interval; the count starts again at boundaries of the local clock counted from 1970. ASkipGenerationModule<TData>
/// keeps its count in the building's TData; ASkipGenerationModule<> is any skip module.
template <class TData = void>
class ASkipGenerationModule;

template <>
class ASkipGenerationModule<void> : public ABuildingModule, public IModuleDependencyProvider {
    REFLECTED(ASkipGenerationModule);

public:
    float DisplayOrder() const override { return 10.1f; }
    ModuleTypes GetDependencies() const override;
    void Initialize(BuildingDefinition& building) override;
    void Terminate() override;

    /// The generator runs a cycle, and skips are left in this interval.
    bool IsSkipAvailable() const;
    int RemainingFinishNowCount() const { return _FinishNowCount - SkipsUsed(); }
    int FinishNowCount() const { return _FinishNowCount; }
    virtual void TrySkipNow() = 0;
    /// Starts the interval again from now.
    void Refresh();
    /// The building's generator, whose running cycle a skip ends; null before the module starts, or without one.
    CurrencyGeneratorModule* GetCurrencyGeneratorModule() const { return _generator.Get(); }

    virtual int SkipsUsed() const = 0;
    virtual void SetSkipsUsed(int used) = 0;

    Signal<> StateChanged;

protected:
    virtual void InitializeData() = 0;
    bool IsGenerationInProgress() const;

    Weak<CurrencyGeneratorModule> _generator;

private:
    void OnGeneratorChanged() { StateChanged.Dispatch(); }
    void OnRefreshTimerState(TimerState state);

    int _FinishNowCount = 1;
    UTimeSpan _RefreshInterval = TimeSpan::FromDays(1);

    Ref<TimerHandler> _refreshIntervalTimer;
};

template <class TData>
class ASkipGenerationModule : public ASkipGenerationModule<> {
    static_assert(std::is_base_of_v<ASkipGenerationData, TData>);

public:
    /// The building's record of the skips; null before the module has a building.
    const Ref<TData>& Data() const { return _skipData; }
    int SkipsUsed() const override { return _skipData ? _skipData->SkipsUsed() : 0; }
    void SetSkipsUsed(int used) override {
        if (_skipData) _skipData->SetSkipsUsed(used);
    }
    void Terminate() override {
        ASkipGenerationModule<>::Terminate();
        _skipData = nullptr;
    }

protected:
    void InitializeData() override { _skipData = &_ownerBuilding->GetOrCreateDataModule<TData>(); }

    Ref<TData> _skipData;
};

/// Skips for a watched video, which the view shows before it calls TrySkipNow.
class SkipGenerationWithAdModule final : public ASkipGenerationModule<SkipGenerationWithAdData> {
    REFLECTED(SkipGenerationWithAdModule);

public:
    std::string UniqueID() const override { return "SkipCurrencyGenerationForAd"; }
    /// The video has been watched: it is honoured even if the limit has since been reached.
    void TrySkipNow() override;
};

/// Skips for a currency, priced by the time that the cycle has left.
class SkipGenerationWithCurrencyModule final : public ASkipGenerationModule<SkipGenerationWithCurrency> {
    REFLECTED(SkipGenerationWithCurrencyModule);

public:
    std::string UniqueID() const override { return "SkipCurrencyGenerationForCurrency"; }
    /// One unit for each started span of TimePerOneCurrency.
    CurrencyAmount FinishNowForCurrencyAmount() const;
    void TrySkipNow() override;

private:
    Ref<CurrencyDefinitionInt> _FinishNowCurrencyDefinition;
    UTimeSpan _TimePerOneCurrency = TimeSpan::FromMinutes(30);
};

}  // namespace Entities
