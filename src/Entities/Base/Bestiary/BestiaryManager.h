#pragma once

#include <vector>

#include "Entities/Base/Bestiary/BestiaryData.h"
#include "Entities/Base/BuildingDefinition.h"
#include "Entities/Prelude.h"
#include "Korrin/Analytics/AAnalyticsModule.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Rewards/RewardInstance.h"

namespace Korrin {
class IClaimMetaData;
}

namespace Entities {

class EnemyClassDefinition;
class EnemyDefinition;
class TieredBundleDefinition;
struct EventEnemyDied;

/// The kill thresholds and rewards of one enemy class.
struct BestiaryGroupConfig {
    REFLECTED_STRUCT(BestiaryGroupConfig);

    const Ref<EnemyClassDefinition>& EnemyClass() const { return _EnemyClassDefinition; }
    const Ref<TieredBundleDefinition>& KillRewards() const { return _KillRewards; }
    int GetTiersCount() const { return static_cast<int>(_RequiredKillsForReward.size()); }
    /// 0 outside the tiers.
    int GetRequiredKillsForReward(int tier) const;
    /// The kills of every tier up to this one; 0 outside the tiers, so tier -1 needs nothing.
    int GetTotalKillsRequiredForReward(int tier) const;
    /// The simplified reward of that tier, or null.
    Ref<IRewardInstance> TryGetRewardForKills(int tier) const;

private:
    Ref<EnemyClassDefinition> _EnemyClassDefinition;
    Ref<TieredBundleDefinition> _KillRewards;  ///< One reward per tier, chosen by the tier.
    std::vector<int> _RequiredKillsForReward;  ///< Entry t: kills that tier t needs on top of the earlier tiers.
};

/// The bestiary's groups.
class BestiaryConfig final : public EnhancedDataAsset {
    REFLECTED(BestiaryConfig);

public:
    const std::vector<BestiaryGroupConfig>& Groups() const { return _Groups; }

private:
    std::vector<BestiaryGroupConfig> _Groups;
};

/// Raised for each tier that a player claims; the tier counts from 1.
struct BestiaryRewardClaimedEvent {
    Ref<EnemyDefinition> Enemy;
    int Tier = 0;
    Ref<IRewardInstance> Reward;
};

/// Counts every enemy kind's kills over all runs and pays a reward for each threshold that the count passes.
class BestiaryManager final : public ALoadableServiceManager<BestiaryManager> {
    REFLECTED(BestiaryManager);

public:
    /// Every enemy kind in the order of its first stage; those in no stage come last.
    const std::vector<Ref<EnemyDefinition>>& SortedEnemies() const { return _sortedEnemies; }
    const std::vector<BestiaryGroupConfig>& GetEnemyGroups() const;
    /// The first group of the enemy's class, or null.
    const BestiaryGroupConfig* GetEnemyGroup(const EnemyDefinition& enemy) const;
    const BestiaryGroupConfig* GetGroupByClass(const EnemyClassDefinition* enemyClass) const;
    std::vector<Ref<EnemyDefinition>> GetEnemiesForGroup(const BestiaryGroupConfig& group) const;

    int GetTotalKills(const EnemyDefinition& enemy) const;
    int GetClaimedTiers(const EnemyDefinition& enemy) const;
    /// Written at the end of the frame, and announced there by KillsChangedSignal.
    void AddKills(const EnemyDefinition& enemy, int kills);
    /// Adds to the claimed tiers.
    void SetClaimedTiers(const EnemyDefinition& enemy, int tiers);

    bool HasUnclaimedRewardForGroup(const BestiaryGroupConfig& group) const;
    bool HasUnclaimedReward() const;
    /// Claims the enemy's next tier; a refused claim changes nothing.
    void TryClaimReward(const Ref<EnemyDefinition>& enemy, const Ref<IClaimMetaData>& claimMetaData);

    /// After every tier claim.
    Signal<> RewardStateChanged;
    /// Once at the end of a frame with kills.
    Signal<> KillsChangedSignal;

    /// Completes at once: the save, the display order of the enemies, and a kill for every death from then on.
    Task<> LoadRoutine(ProgressCallback progress) override;
    /// The world's stages order the enemies.
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    void OnDestroy() override;

    void SortEnemies();
    void OnEnemyDied(const EventEnemyDied& event);
    BestiaryEntry& Entry(const EnemyDefinition& enemy) const { return _data->GetEntry(enemy); }

    Ref<BestiaryConfig> _Config;
    Ref<BestiaryDataVariable> _BestiaryDataVariable;

    Ref<BestiaryData> _data;
    std::vector<Ref<EnemyDefinition>> _sortedEnemies;
    bool _listening = false;
};

/// Reports each claimed tier.
class BestiaryAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(BestiaryAnalyticsModule);

public:
    static constexpr const char* EVENT_BESTIARY_REWARD_CLAIMED = "bestiary_reward_claimed";
    static constexpr const char* PARAM_ENEMY_ID = "enemy_id";
    static constexpr const char* PARAM_TIER = "tier";

private:
    void RegisterListeners() override;
    void OnRewardClaimed(const BestiaryRewardClaimedEvent& event);
};

/// Lights the bestiary building's badge while some tier can be claimed.
class BestiaryModule final : public ABuildingModule, public INotificationProviderModule {
    REFLECTED(BestiaryModule);

public:
    std::string UniqueID() const override { return "BestiaryModule"; }
    void Initialize(BuildingDefinition& building) override;
    void Terminate() override;
    NotificationDisplayMode GetNotificationDisplayMode() const override { return NotificationDisplayMode::All; }
    bool IsNotificationEnabled() const override;

private:
    void Connect(Weak<BestiaryManager> bestiary);
    void OnRewardStateChanged();
    void OnKillsChanged();

    Weak<BestiaryManager> _bestiary;
    bool _hadUnclaimedReward = false;
};

}  // namespace Entities
