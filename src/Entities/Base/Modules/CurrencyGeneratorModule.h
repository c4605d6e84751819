#pragma once

#include "Entities/Base/BuildingModules.h"
#include "Entities/Base/MapBuildingData.h"
#include "Entities/Utils/IncrementalValues.h"
#include "Korrin/Data/UDateTime.h"
#include "Korrin/Data/UTimeSpan.h"

namespace Korrin {
class IClaimMetaData;
class TimerHandler;
enum class TimerState;
}  // namespace Korrin

namespace Entities {

class UpgradingModule;

/// A generator's pace and storage at one building level.
class GenerationConfig {
public:
    REFLECTED_STRUCT(GenerationConfig);

    /// To fill one slot.
    TimeSpan GenerationTime() const { return _GenerationTime; }
    /// Slots.
    int StorageLimit() const { return _StorageLimit; }

private:
    UTimeSpan _GenerationTime;
    int _StorageLimit = 0;
};

/// One filled slot. It stores when it filled, not what it is worth: a slot pays the level at which it is claimed.
struct GeneratedCurrencyData {
    REFLECTED_STRUCT(GeneratedCurrencyData);

    UDateTime GeneratedTime;  ///< UTC.
};

/// A generator's slots and its running cycle, in UTC.
class CurrencyGeneratorData final : public ABuildingDataModule {
    REFLECTED(CurrencyGeneratorData);

public:
    bool FirstInitializationCompleted() const { return _FirstInitializationCompleted; }
    void SetFirstInitializationCompleted(bool completed);
    int SeenGeneratedEntriesCount() const { return _SeenGeneratedEntriesCount; }
    void SetSeenGeneratedEntriesCount(int count);
    const std::vector<GeneratedCurrencyData>& GeneratedEntries() const { return _GeneratedEntries; }
    /// None while the storage is full.
    const std::optional<UDateTime>& CurrentGenerationStart() const { return _CurrentGenerationStart; }
    void SetCurrentGenerationStart(std::optional<UDateTime> start);

    void AddGeneratedEntry(GeneratedCurrencyData entry);
    void ClearGeneratedEntries();
    std::optional<GeneratedCurrencyData> TryGetGeneratedEntry(int index) const;
    /// False for an index out of range.
    bool RemoveGeneratedEntryAtIndex(int index);

private:
    bool _FirstInitializationCompleted = false;
    int _SeenGeneratedEntriesCount = 0;
    std::vector<GeneratedCurrencyData> _GeneratedEntries;  ///< Oldest first.
    std::optional<UDateTime> _CurrentGenerationStart;
    UDateTime _LastFinishNowForAdRefresh;
    int _FinishNowWatchedCount = 0;
};

/// Makes a building produce one currency: every generation time one empty slot fills, and a filled slot pays the
/// building's current amount when it is claimed. Cycles that passed while the game was closed are caught up at the
/// next start, as far as the storage (and, optionally, a background limit) allows.
class CurrencyGeneratorModule final : public ABuildingModule,
                                      public IModuleDependencyProvider,
                                      public INotificationProviderModule {
    REFLECTED(CurrencyGeneratorModule);

public:
    std::string UniqueID() const override { return "CurrencyGeneratorModule"; }
    float DisplayOrder() const override { return 10; }
    ModuleTypes GetDependencies() const override;
    void Initialize(BuildingDefinition& building) override;
    void Terminate() override;

    NotificationDisplayMode GetNotificationDisplayMode() const override { return NotificationDisplayMode::All; }
    bool IsNotificationEnabled() const override;

    /// 0 without data.
    int GeneratedStorageCount() const;
    int CurrentStorageLimit() const { return GetStorageLimit(CurrentLevel()); }
    int FreeStorageCount() const { return CurrentStorageLimit() - GeneratedStorageCount(); }
    bool IsStorageFull() const { return GeneratedStorageCount() >= CurrentStorageLimit(); }
    /// The most slots that any level has.
    int MaxUnlockableStorage() const;
    /// What one slot pays now.
    CurrencyAmount CurrentReward() const { return GetRewardForLevel(CurrentLevel()); }
    CurrencyAmount GetRewardForLevel(int level) const { return _CurrencyAmount.GetAmount(level); }
    int GetStorageLimit(int level) const { return GetUpgradeConfig(level).StorageLimit(); }
    TimeSpan GetUpgradeTime(int level) const { return GetUpgradeConfig(level).GenerationTime(); }
    /// Level 0 takes the first, levels past the list the last.
    GenerationConfig GetUpgradeConfig(int level) const;
    /// The first level whose storage has that slot; -1 when none has.
    int GetRequiredLevelForStorage(int storageIndex) const;
    TimeSpan RemainingGenerationTime() const;
    bool IsGenerationInProgress() const;
    std::string TimerId() const;
    bool HasExpiration() const { return _HasExpiration; }
    /// Empty for an index without a timer.
    std::string GetExpirationTimerId(int index) const;
    bool CanClaimReward() const { return GeneratedStorageCount() > 0; }

    bool TryClaimReward(int index, Ref<IClaimMetaData> metadata = nullptr);
    bool ClaimAllRewards(Ref<IClaimMetaData> metadata = nullptr);
    /// Ends the running cycle; its slot fills when the timers next refresh.
    bool TryGenerateNow();
    void MarkAsSeen();
    void UpdateGeneration();

    Signal<> StateChanged;

private:
    int CurrentLevel() const;
    void StartGeneration();
    void OnLevelChanged();
    void OnGenerationTimerState(TimerState state);
    void OnExpirationTimerState(TimerState state);
    void UpdateExpirationTimers();
    void UpdateNotificationState();
    void DispatchChanged();
    /// The claimer's answer; the pocket's balance after it.
    std::optional<int> Claim(const CurrencyAmount& amount, const Ref<IClaimMetaData>& metadata);

    bool _HasExpiration = false;
    UTimeSpan _ExpirationTime = TimeSpan::FromDays(5);
    bool _LimitBackgroundGeneration = false;
    int _LimitBackgroundGenerationCount = 3;
    int _InitialGeneratedSlotsCount = 1;
    IncrementalCurrencyAmount _CurrencyAmount;
    std::vector<GenerationConfig> _Upgrades;  ///< Element i serves level i + 1.
    bool _ShowNotificationOnlyOnce = false;

    bool _generationInitialized = false;
    Ref<CurrencyGeneratorData> _data;
    Ref<TimerHandler> _generationTimer;
    std::vector<Ref<TimerHandler>> _expirationTimers;
    Weak<UpgradingModule> _upgradingModule;
};

}  // namespace Entities
