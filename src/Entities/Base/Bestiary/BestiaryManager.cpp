/*
 * Counts kills for each enemy, hands out tiered rewards for them and keeps the bestiary building's
 * badge up to date. EventEnemyDied raises the saved count through AddKills; TryClaimReward
 * compares that count with the group's running total, claims the reward, triggers
 * BestiaryRewardClaimedEvent for the analytics module and moves the claimed tiers on.
 * BestiaryModule listens to the manager's two signals and passes them on as
 * NotificationStateChanged. An enemy finds its group by its class, and its number of claimed tiers
 * doubles as the index of the tier to claim next.
 */
#include "Entities/Base/Bestiary/BestiaryManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Base/BuildingDefinition.h"
#include "Entities/Level/Units/EnemyClassDefinition.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Level/Units/UnitEvents.h"
#include "Entities/Rewards/Tiered/TieredBundleDefinition.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageGroup.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Entities/WorldProgress/WorldUnitRecord.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Core/Signals/SignalWithEOF.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/RewardsAnalytics.h"

namespace Entities {

REFLECT_STRUCT(BestiaryGroupConfig) {
    FIELD(_EnemyClassDefinition).Required();
    FIELD(_KillRewards).Json("rew").Alias("_TieredBundleDefinition");
    FIELD(_RequiredKillsForReward).Json("req");
}

REFLECT(BestiaryConfig, EnhancedDataAsset) {
    FIELD(_Groups);
}

REFLECT(BestiaryManager, ALoadableServiceManager) {
    FIELD(_Config).Required();
    FIELD(_BestiaryDataVariable).Required();
}

REFLECT(BestiaryAnalyticsModule, AAnalyticsModule) {}

REFLECT(BestiaryModule, ABuildingModule) {}

// --- Groups ---

int BestiaryGroupConfig::GetRequiredKillsForReward(int tier) const {
    return tier >= 0 && tier < GetTiersCount() ? _RequiredKillsForReward[tier] : 0;
}

// The steps add up: with 10, 20 and 30 required, tier 1 needs 30 kills in total and tier 2 needs
// 60. A tier outside the list gives 0, which an enemy without kills already reaches, so callers
// compare the tier with GetTiersCount first.
int BestiaryGroupConfig::GetTotalKillsRequiredForReward(int tier) const {
    if (tier < 0 || tier >= GetTiersCount()) return 0;
    int total = 0;
    for (int each = 0; each <= tier; ++each) total += _RequiredKillsForReward[each];
    return total;
}

Ref<IRewardInstance> BestiaryGroupConfig::TryGetRewardForKills(int tier) const {
    if (!_KillRewards) return nullptr;
    return _KillRewards->TryGenerateReward(true, New<TieredBundleGeneratorContext>(tier));
}

// --- Loading ---

Task<> BestiaryManager::LoadRoutine(ProgressCallback) {
    _data = &_BestiaryDataVariable->Data();
    // Registers the entries that were loaded; those made later are registered by GetEntry.
    _data->Initialize();
    SortEnemies();
    AGame::GlobalEventAggregator().Register(this, &BestiaryManager::OnEnemyDied);
    // Remembered so that OnDestroy unregisters only if loading got this far.
    _listening = true;
    co_return;
}

// Orders the enemies by where the player meets them: fixed stages first, then looping ones, then
// the definitions that no stage uses. Each enemy keeps its first place, so stages with A, B and
// then B, C give A, B, C.
void BestiaryManager::SortEnemies() {
    _sortedEnemies.clear();
    const auto add = [this](const Ref<EnemyDefinition>& enemy) {
        if (enemy && std::ranges::find(_sortedEnemies, enemy) == _sortedEnemies.end()) _sortedEnemies.push_back(enemy);
    };
    const auto world = AGame::TryGetService<WorldManager>();
    if (world && world->GetStageGroup()) {
        const StageGroup& group = *world->GetStageGroup();
        for (const auto* stages : {&group.FixedStages(), &group.LoopingStages()}) {
            for (const Ref<AStageDefinition>& stage : *stages) {
                if (!stage) continue;
                for (const Ref<WorldUnitRecord>& record : stage->UnitPresets()) {
                    if (record) add(record->GetEnemyDefinition());
                }
            }
        }
    }
    for (const Ref<EnemyDefinition>& enemy : EnemyDefinitionsTranslator::Instance()->Definitions()) add(enemy);
}

void BestiaryManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    // SortEnemies reads the stages during loading. Without the world manager it would raise no
    // error, but fall back to the order of the definitions alone.
    dependencies.Add<WorldManager>();
}

void BestiaryManager::OnDestroy() {
    if (_listening && AGame::HasInstance())
        AGame::GlobalEventAggregator().Unregister(this, &BestiaryManager::OnEnemyDied);
    _listening = false;
    if (_data) _data->Dispose();
    // The data belongs to the variable, so it is disposed and let go here, not deleted.
    _data = nullptr;
    ALoadableServiceManager::OnDestroy();
}

void BestiaryManager::OnEnemyDied(const EventEnemyDied& event) {
    if (event.Definition) AddKills(*event.Definition, 1);
}

// --- Counts ---

const std::vector<BestiaryGroupConfig>& BestiaryManager::GetEnemyGroups() const {
    static const std::vector<BestiaryGroupConfig> none;
    return _Config ? _Config->Groups() : none;
}

const BestiaryGroupConfig* BestiaryManager::GetGroupByClass(const EnemyClassDefinition* enemyClass) const {
    if (!enemyClass) return nullptr;
    // The first group with the class wins; a second one for the same class is not returned.
    for (const BestiaryGroupConfig& group : GetEnemyGroups()) {
        if (group.EnemyClass() == enemyClass) return &group;
    }
    return nullptr;
}

const BestiaryGroupConfig* BestiaryManager::GetEnemyGroup(const EnemyDefinition& enemy) const {
    return GetGroupByClass(enemy.EnemyClass().Get());
}

std::vector<Ref<EnemyDefinition>> BestiaryManager::GetEnemiesForGroup(const BestiaryGroupConfig& group) const {
    std::vector<Ref<EnemyDefinition>> enemies;
    for (const Ref<EnemyDefinition>& enemy : _sortedEnemies) {
        // The list holds no nulls, since SortEnemies leaves them out, and the result keeps its
        // order.
        if (enemy->EnemyClass() == group.EnemyClass()) enemies.push_back(enemy);
    }
    return enemies;
}

int BestiaryManager::GetTotalKills(const EnemyDefinition& enemy) const {
    return Entry(enemy).TotalKills();
}

int BestiaryManager::GetClaimedTiers(const EnemyDefinition& enemy) const {
    return Entry(enemy).ClaimedTiers();
}

void BestiaryManager::AddKills(const EnemyDefinition& enemy, int kills) {
    BestiaryEntry& entry = Entry(enemy);
    entry.SetTotalKills(entry.TotalKills() + kills);
    // Listeners are told at the end of the frame, not in the middle of the death event that led
    // here.
    SignalExtensions::DispatchOnEOF(*this, KillsChangedSignal);
}

// Adds to the claimed count, whatever the name suggests: with 2 tiers claimed, passing 1 makes it
// 3.
void BestiaryManager::SetClaimedTiers(const EnemyDefinition& enemy, int tiers) {
    BestiaryEntry& entry = Entry(enemy);
    entry.SetClaimedTiers(entry.ClaimedTiers() + tiers);
    RewardStateChanged.Dispatch();
}

bool BestiaryManager::HasUnclaimedRewardForGroup(const BestiaryGroupConfig& group) const {
    return std::ranges::any_of(GetEnemiesForGroup(group), [&](const Ref<EnemyDefinition>& enemy) {
        // Looking at the next tier is enough, as tiers are claimed in order. With steps of 10 and
        // 20 and one tier claimed, tier 1 opens at 30 kills in total; with both claimed, the range
        // check below ends it before the total of 0 could count as reached.
        const int claimed = GetClaimedTiers(*enemy);
        return claimed < group.GetTiersCount() &&
               GetTotalKills(*enemy) >= group.GetTotalKillsRequiredForReward(claimed);
    });
}

bool BestiaryManager::HasUnclaimedReward() const {
    return std::ranges::any_of(GetEnemyGroups(),
                               [this](const BestiaryGroupConfig& group) { return HasUnclaimedRewardForGroup(group); });
}

// --- Claiming ---

void BestiaryManager::TryClaimReward(const Ref<EnemyDefinition>& enemy, const Ref<IClaimMetaData>& claimMetaData) {
    if (!enemy) return;
    const BestiaryGroupConfig* group = GetEnemyGroup(*enemy);
    if (!group) {
        Debug::LogError("No group found for enemy " + enemy->UniqueID(), this);
        return;
    }
    // One call claims one tier, the lowest still open; an enemy with kills enough for two needs
    // two calls.
    const int tier = GetClaimedTiers(*enemy);
    if (tier >= group->GetTiersCount()) {
        Debug::LogWarning("All tiers already claimed for enemy " + enemy->UniqueID(), this);
        return;
    }
    if (GetTotalKills(*enemy) < group->GetTotalKillsRequiredForReward(tier)) {
        Debug::LogWarning("Not enough kills to claim reward for enemy " + enemy->UniqueID(), this);
        return;
    }
    const Ref<IRewardInstance> reward = group->TryGetRewardForKills(tier);
    if (!reward) {
        Debug::LogWarning(fmt::format("No reward found for enemy {0} at tier {1}", enemy->UniqueID(), tier), this);
        return;
    }
    const auto claimer = AGame::TryGetService<IGlobalRewardClaimer>();
    // A tier whose reward was refused stays to be claimed again.
    if (!claimer || !claimer->TryClaim(*reward, claimMetaData, true)) return;
    // Sent before the count goes up, so a handler that asks the manager still gets the old number
    // of claimed tiers. The event counts tiers from one: index 0 is sent as 1.
    AGame::GlobalEventAggregator().Trigger(BestiaryRewardClaimedEvent{enemy, tier + 1, reward});
    // Also dispatches RewardStateChanged, which refreshes the badge after the claim.
    SetClaimedTiers(*enemy, 1);
}

// --- Analytics ---

void BestiaryAnalyticsModule::RegisterListeners() {
    AAnalyticsModule::RegisterListeners();
    RegisterEventHandler(&BestiaryAnalyticsModule::OnRewardClaimed);
}

void BestiaryAnalyticsModule::OnRewardClaimed(const BestiaryRewardClaimedEvent& event) {
    AnalyticsEvent& logged = LogEvent(EVENT_BESTIARY_REWARD_CLAIMED)
                                 .Param(PARAM_ENEMY_ID, event.Enemy ? event.Enemy->GetAnalyticsID().ToString() : "")
                                 .Param(PARAM_TIER, event.Tier);
    // The rewards are added to the same event, through the reference kept above.
    RewardsAnalytics::ParamRewards(logged, event.Reward);
}

// --- The building's badge ---

void BestiaryModule::Initialize(BuildingDefinition& building) {
    ABuildingModule::Initialize(building);
    AGame::OnServiceWeak<BestiaryManager>({this, &BestiaryModule::Connect});
}

void BestiaryModule::Connect(Weak<BestiaryManager> bestiary) {
    // A second call would add both listeners again, so only the first connection counts.
    if (_bestiary) return;
    _bestiary = bestiary;
    // The starting point for OnKillsChanged, which speaks up only when the answer differs from
    // this.
    _hadUnclaimedReward = bestiary->HasUnclaimedReward();
    bestiary->RewardStateChanged.AddListener(this, &BestiaryModule::OnRewardStateChanged);
    bestiary->KillsChangedSignal.AddListener(this, &BestiaryModule::OnKillsChanged);
}

bool BestiaryModule::IsNotificationEnabled() const {
    return _bestiary && _bestiary->HasUnclaimedReward();
}

void BestiaryModule::OnRewardStateChanged() {
    // Brought up to date so that the next kill is compared with the state after the claim. The
    // signal goes out even when another reward is still waiting and the flag stays true.
    _hadUnclaimedReward = IsNotificationEnabled();
    NotificationStateChanged.Dispatch();
}

void BestiaryModule::OnKillsChanged() {
    // Kills come in battle, far from the map; the map's and the building's badges refresh only when told.
    const bool hasUnclaimedReward = IsNotificationEnabled();
    // A kill that opens no tier ends here: with 30 needed, the 29th tells nobody and the 30th
    // does, unless another reward was waiting already.
    if (hasUnclaimedReward == _hadUnclaimedReward) return;
    _hadUnclaimedReward = hasUnclaimedReward;
    NotificationStateChanged.Dispatch();
}

void BestiaryModule::Terminate() {
    ABuildingModule::Terminate();
    // Covers a service that has not arrived yet, which would otherwise still call Connect on a
    // terminated module.
    AGame::CancelOnServiceWeak<BestiaryManager>({this, &BestiaryModule::Connect});
    if (_bestiary) {
        _bestiary->RewardStateChanged.RemoveListener(this, &BestiaryModule::OnRewardStateChanged);
        _bestiary->KillsChangedSignal.RemoveListener(this, &BestiaryModule::OnKillsChanged);
    }
    // Connect returns early while this is set, so clearing it lets the module connect again after
    // another Initialize.
    _bestiary = nullptr;
}

}  // namespace Entities
