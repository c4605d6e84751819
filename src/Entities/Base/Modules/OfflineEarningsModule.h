#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Entities/Base/BuildingModules.h"
#include "Entities/Base/MapBuildingData.h"
#include "Entities/Utils/ConditionalMultiplier.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/Data/UDateTime.h"
#include "Korrin/Data/UTimeSpan.h"

namespace Korrin {
class IRewardInstance;
class TimerHandler;
enum class TimerState;
}  // namespace Korrin

namespace Entities {

class AFunction;
class UpgradingModule;

/// What an offline-earnings building has gathered, in UTC.
class OfflineEarningsData final : public ABuildingDataModule {
    REFLECTED(OfflineEarningsData);

public:
    /// The start of the gathering, moved back by the intervals given in advance; none before the first.
    const std::optional<UDateTime>& GenerationStart() const { return _GenerationStart; }
    void SetGenerationStart(std::optional<UDateTime> start);
    int CurrentGeneratedIntervals() const { return _CurrentGeneratedIntervals; }
    void SetCurrentGeneratedIntervals(int intervals);
    /// 0 when there is none.
    int GetGeneratedAmount(const std::string& id) const;
    void AddGeneratedAmount(const std::string& id, int amount);
    void ResetGeneratedAmounts();

private:
    std::optional<UDateTime> _GenerationStart;
    int _CurrentGeneratedIntervals = 0;
    OrderedMap<std::string, int> _GeneratedAmounts;  ///< The base amounts, by entry id.
};

/// What a view shows of one entry.
struct OfflineEarningsRewardData {
    int AmountPerInterval = 0;
    int CurrentAmount = 0;
    int MaxAmount = 0;
};

/// One thing that offline earnings gather, by interval and building level.
class AOfflineEarningsEntry : public virtual Object {
    REFLECTED(AOfflineEarningsEntry);

public:
    const std::string& Id() const { return _Id; }
    int UnlockedAtLevel() const { return _UnlockedAtLevel; }
    /// 0 below the unlock level or without a function; rounded to nearest, halves to even.
    int GetAmountPerInterval(int level) const;
    /// Multiplied by each conditional modifier whose condition holds.
    float GetModifiedAmount(float baseAmount) const;
    /// Null when there is nothing to give.
    virtual Ref<IRewardInstance> GenerateRewardWithAmount(int baseAmount) const = 0;

protected:
    int ModifiedWholeAmount(int baseAmount) const;

private:
    std::string _Id;
    int _UnlockedAtLevel = 0;
    Ref<AFunction> _AmountPerIntervalConfig;  ///< By building level.
    std::vector<ConditionalMultiplier> _ConditionalModifiers;
};

/// A currency.
class CurrencyOfflineEarningsEntry final : public AOfflineEarningsEntry {
    REFLECTED(CurrencyOfflineEarningsEntry);

public:
    const Ref<CurrencyDefinitionInt>& CurrencyDefinition() const { return _CurrencyDefinition; }
    Ref<IRewardInstance> GenerateRewardWithAmount(int baseAmount) const override;

private:
    Ref<CurrencyDefinitionInt> _CurrencyDefinition;
};

/// Upgrade materials, spread at random over the unlocked towers.
class MaterialsOfflineEarningsEntry final : public AOfflineEarningsEntry {
    REFLECTED(MaterialsOfflineEarningsEntry);

public:
    Ref<IRewardInstance> GenerateRewardWithAmount(int baseAmount) const override;
};

/// Equipment blueprints, spread over a few kinds chosen at random.
class BlueprintOfflineEarningsEntry final : public AOfflineEarningsEntry {
    REFLECTED(BlueprintOfflineEarningsEntry);

public:
    Ref<IRewardInstance> GenerateRewardWithAmount(int baseAmount) const override;

private:
    int _MaxBlueprintTypes = 1;
};

/// Gathers rewards over a number of intervals, whether or not the game runs, and pays them in one claim. A new
/// building starts half full; a full one waits for its claim.
class OfflineEarningsModule final : public ABuildingModule,
                                    public IModuleDependencyProvider,
                                    public INotificationProviderModule {
    REFLECTED(OfflineEarningsModule);

public:
    std::string UniqueID() const override { return "OfflineEarningsModule"; }
    float DisplayOrder() const override { return 15; }
    ModuleTypes GetDependencies() const override;
    void Initialize(BuildingDefinition& building) override;
    void Terminate() override;

    NotificationDisplayMode GetNotificationDisplayMode() const override { return NotificationDisplayMode::All; }
    bool IsNotificationEnabled() const override { return IsClaimable(); }

    const std::vector<Ref<AOfflineEarningsEntry>>& Rewards() const { return _Rewards; }
    int GeneratedIntervals() const;
    bool IsClaimable() const { return GeneratedIntervals() > 0; }
    bool IsAllGenerated() const { return GeneratedIntervals() >= GetModifiedGenerationIntervalCount(); }
    /// The base count through the multipliers that hold now, and at least 1.
    int GetModifiedGenerationIntervalCount() const;
    TimeSpan FullGenerationTime() const { return _GenerationInterval * GetModifiedGenerationIntervalCount(); }
    std::string FullGenerationTimerId() const;
    OfflineEarningsRewardData TryGetDataForRewardEntry(const AOfflineEarningsEntry& entry) const;
    /// The building's upgrading level; 1 for a building without an upgrading module.
    int BuildingLevel() const;

    void UpdateGeneration();
    /// Empties the store and starts again from now, with `pre` intervals given in advance.
    void ResetGeneration(int pre);
    void GenerateRewards(int count);
    bool Claim();

    Signal<> StateChanged;

private:
    void OnLevelChanged();
    void OnIntervalTimerState(TimerState state);
    bool HoldsAnyReward() const;
    void DispatchChanged();

    UTimeSpan _GenerationInterval = TimeSpan::FromHours(1);
    int _GenerationIntervalCount = 8;
    std::vector<ConditionalMultiplier> _GenerationIntervalCountMultipliers;
    std::vector<Ref<AOfflineEarningsEntry>> _Rewards;

    Ref<OfflineEarningsData> _data;
    Ref<TimerHandler> _generationIntervalTimer;
    Ref<TimerHandler> _generationFullTimer;
    Weak<UpgradingModule> _upgradingModule;
};

}  // namespace Entities
