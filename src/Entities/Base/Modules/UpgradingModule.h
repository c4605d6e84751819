#pragma once

#include "Entities/Base/BuildingModules.h"
#include "Entities/Base/MapBuildingData.h"
#include "Entities/Utils/IncrementalValues.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Data/UTimeSpan.h"

namespace Korrin {
class TimerHandler;
enum class TimerState;
}  // namespace Korrin

namespace Entities {

class WorldManager;

/// One upgrade step: from a level to the next.
class UpgradeEntry {
public:
    REFLECTED_STRUCT(UpgradeEntry);

    UpgradeEntry() = default;
    UpgradeEntry(std::vector<CurrencyAmount> costs, TimeSpan buildTime, int unlockInStageIndex)
        : _Costs(std::move(costs)), _BuildTime(buildTime), _UnlockInStageIndex(unlockInStageIndex) {}

    const std::vector<CurrencyAmount>& Costs() const { return _Costs; }
    TimeSpan BuildTime() const { return _BuildTime; }
    /// The stage, counted from 0, that the player must have reached.
    int UnlockInStageIndex() const { return _UnlockInStageIndex; }

private:
    std::vector<CurrencyAmount> _Costs;
    UTimeSpan _BuildTime;
    int _UnlockInStageIndex = 0;
};

/// Where a building's levels come from. The entry for level L leads from L to L + 1.
class AUpgradingConfig : public virtual Object {
    REFLECTED(AUpgradingConfig);

public:
    virtual std::optional<UpgradeEntry> TryGetEntryForLevel(int level) const = 0;
    virtual int MaxLevel() const = 0;
};

/// A list of authored steps.
class PredefinedUpgradingConfig final : public AUpgradingConfig {
    REFLECTED(PredefinedUpgradingConfig);

public:
    std::optional<UpgradeEntry> TryGetEntryForLevel(int level) const override;
    int MaxLevel() const override { return static_cast<int>(_UpgradeEntries.size()) + 1; }

private:
    std::vector<UpgradeEntry> _UpgradeEntries;
};

/// Steps that grow by increments.
class IncrementalUpgradingConfig final : public AUpgradingConfig {
    REFLECTED(IncrementalUpgradingConfig);

public:
    std::optional<UpgradeEntry> TryGetEntryForLevel(int level) const override;
    int MaxLevel() const override { return _MaxLevel; }

private:
    int _MaxLevel = 1;
    std::vector<IncrementalCurrencyAmount> _Costs;
    IncrementalTimeSpanValue _UpgradeTime;
    IncrementalIntValue _RequiredStage;
};

/// A building's level and whether it is rising.
class BuildingUpgradeData final : public ABuildingDataModule {
    REFLECTED(BuildingUpgradeData);

public:
    int Level() const { return _level; }
    void SetLevel(int level);
    bool UpgradeInProgress() const { return _upgradeInProgress; }
    void SetUpgradeInProgress(bool inProgress);

private:
    int _level = 0;
    bool _upgradeInProgress = false;
};

/// Gives a building a level: 0 until it is constructed, 1 then, and each further level costs currencies, needs a stage
/// reached and takes a build time on a timer, which premium currency can cut short.
class UpgradingModule final : public ABuildingModule, public IModuleOptionalDependencyProvider {
    REFLECTED(UpgradingModule);

public:
    std::string UniqueID() const override { return "UpgradingModule"; }
    float DisplayOrder() const override { return -5; }
    ModuleTypes GetOptionalDependencies() const override;
    void Initialize(BuildingDefinition& building) override;
    void Terminate() override;

    /// 0 without data.
    int CurrentLevel() const { return _upgradeData ? _upgradeData->Level() : 0; }
    int MaxLevel() const { return _UpgradingConfig ? _UpgradingConfig->MaxLevel() : 1; }
    bool IsMaxLevel() const { return _UpgradingConfig ? CurrentLevel() >= MaxLevel() : CurrentLevel() > 0; }
    bool IsUpgradeInProgress() const { return _upgradeData && _upgradeData->UpgradeInProgress(); }
    std::string UpgradeTimerID() const;
    /// Premium currency: the whole minutes that the upgrade has left; under a minute is free.
    CurrencyAmount CurrentSkipCost() const;
    TimeSpan RemainingUpgradeTime() const;

    /// None at level 0, at the top, or without a config.
    std::optional<UpgradeEntry> GetNextUpgradeEntry() const;
    bool IsNextLevelUpgradeAvailable() const;
    bool IsUpgradingAvailable() const;
    bool CanUpgrade() const;

    /// Without `requirementsEnabled` nothing is checked or paid; there must be a next entry in either case.
    bool TryStartUpgrade(bool requirementsEnabled);
    bool TrySkipUpgrade();

    Signal<> LevelChanged;
    Signal<> StateChanged;

private:
    void ResolveTimer();
    void OnTimerState(TimerState state);
    void OnConstructionCompleted();

    Ref<AUpgradingConfig> _UpgradingConfig = New<PredefinedUpgradingConfig>();

    Ref<BuildingUpgradeData> _upgradeData;
    Ref<TimerHandler> _upgradeTimer;
    Weak<WorldManager> _worldManager;
};

/// The building's looks by level.
class UpgradingVisualModule final : public ABuildingModule,
                                    public IModuleDependencyProvider,
                                    public IVisualBundleProviderModule {
    REFLECTED(UpgradingVisualModule);

public:
    struct LevelVisual {
        REFLECTED_STRUCT(LevelVisual);

        int _Level = 0;
        VisualPresetBundle _VisualBundle;
    };

    std::string UniqueID() const override { return "UpgradingVisualModule"; }
    float DisplayOrder() const override { return -4.5f; }
    ModuleTypes GetDependencies() const override;
    void Initialize(BuildingDefinition& building) override;
    /// Of the last entry whose level has been reached; entries are not sorted.
    VisualPresetBundle GetVisualPresetBundle() const override;

private:
    std::vector<LevelVisual> _LevelVisualBundleOverride;

    Weak<UpgradingModule> _upgradingModule;
};

}  // namespace Entities
