#pragma once

#include "Entities/BattlePass/BattlePassTemplate.h"
#include "Entities/Seasons/SeasonModule.h"
#include "Korrin/Data/GlobalData.h"
#include "Korrin/Modifiers/Variables/ModifiableVariables.h"
#include "Korrin/Rewards/Claiming/ClaimResultContext.h"
#include "Korrin/Rewards/Generators/RecordGenerators.h"
#include "Korrin/UniversalOffers/Definitions/OfferProviderTemplates.h"

namespace Korrin {
class GlobalNotificationHolder;
class IRequirement;
class MultiRewardInstance;
class VisualPresetDefinition;
}  // namespace Korrin

namespace Entities {
inline namespace Seasonality {
inline namespace ModuleBundles {
inline namespace BattlePass {

class BattlePassSeasonModule;

/// How much a claim takes. The names go to analytics.
enum class BattlePassClaimMode { Single, UpToTier, UpToTierAllTracks, All, UponOpen, Auto };

/// The state of one reward cell.
enum class BattlePassTierState { Locked, Unclaimed, Claimed, NotPurchased };

/// The reward of one tier on one track. Content may write just its preset.
struct TierRecord : GeneratorRecord {
    REFLECTED_STRUCT(TierRecord);

    TierRecord() = default;
    explicit TierRecord(Ref<ARewardPreset> preset) : GeneratorRecord(std::move(preset)) {}
};

/// One track of one pass: a reward for each track tier and a bonus-bank reward.
struct BattlePassTrackRecord {
    REFLECTED_STRUCT(BattlePassTrackRecord);

    /// The pass whose template gives the context its rewards are generated in.
    void Initialize(BattlePassSeasonModule& module) { _module = &module; }
    /// Generated anew at every call, in the pass's context; an empty reward without a preset or when it makes none.
    Ref<IRewardInstance> GetReward(const Ref<ARewardPreset>& preset) const;
    /// An empty reward beyond the track's tiers.
    Ref<IRewardInstance> GetTierReward(int tier) const;
    /// Null beyond the track's tiers.
    const TierRecord* GetTierGeneratorRecord(int tier) const;
    Ref<IRewardInstance> GetBonusBankReward() const { return GetReward(_BonusBankReward); }

    const Ref<BattlePassTrackDefinition>& TrackDefinition() const { return _TrackDefinition; }
    bool UnlockedByDefault() const { return _UnlockedByDefault; }
    /// Sells the track.
    const Ref<ABaseOfferDefinitionProvider<>>& TrackOffer() const { return _TrackOffer; }
    /// Tier 0 first.
    const std::vector<TierRecord>& RewardTiers() const { return _RewardTiers; }
    const Ref<ARewardPreset>& BonusBankReward() const { return _BonusBankReward; }
    /// A track bought on two installs before their copies met is had once: the second payment comes back as this.
    const std::vector<CurrencyAmount>& MadeGoodWith() const { return _MadeGoodWith; }

private:
    Ref<BattlePassTrackDefinition> _TrackDefinition;
    bool _UnlockedByDefault = false;
    Ref<ABaseOfferDefinitionProvider<>> _TrackOffer;
    std::vector<TierRecord> _RewardTiers;
    Ref<ARewardPreset> _BonusBankReward;
    std::vector<CurrencyAmount> _MadeGoodWith;
    Weak<BattlePassSeasonModule> _module;
};

/// A player's record of one track. The claimed flags are as long as the highest tier ever marked.
class BattlePassTrackData final : public Object {
    REFLECTED(BattlePassTrackData);

public:
    bool IsUnlocked = false;
    int MaxTierIndex = 0;  ///< One more than the last track tier, when the record was made.

    bool GetTierClaimState(int tier) const;
    void SetTierClaimState(int tier, bool claimed);
    /// Among the track tiers reached; false for a locked track.
    bool HasAnyUnclaimedTiers(int currentTier) const { return GetNumberOfUnclaimedTiers(currentTier) > 0; }
    int GetNumberOfUnclaimedTiers(int currentTier) const;

private:
    std::vector<bool> _tierClaimState;
};

/// A pass's progress in its season: points, tracks and their claims, bank claims and whether it was seen.
class BattlePassSeasonModuleSaveData final : public ASeasonModuleSaveData {
    REFLECTED(BattlePassSeasonModuleSaveData);

public:
    int ProgressPoints() const { return _progressPoints; }
    void SetProgressPoints(int points);
    int BonusBankClaimedCount() const { return _bonusBankClaimedCount; }
    void SetBonusBankClaimedCount(int count);
    bool HasSeen() const { return _hasSeen; }
    void SetHasSeen(bool seen);

    /// Gives every listed track a record, keeping what was saved.
    void InitializeTrackData(const std::vector<BattlePassTrackRecord>& records, const BattlePassSeasonTemplate& bp);
    BattlePassTrackData* TryGetTrackData(const BattlePassTrackDefinition& track) const;
    /// By the tracks' save ids.
    const OrderedMap<std::string, Ref<BattlePassTrackData>>& TrackData() const { return _trackData; }
    bool IsTrackUnlocked(const BattlePassTrackDefinition& track) const;
    void AddUnlockedTrack(const BattlePassTrackDefinition& track);
    bool IsTierClaimable(int tier, const BattlePassTrackDefinition& track) const;
    /// Only for a track with a record.
    void SetTierRewardState(int tier, bool claimed, const BattlePassTrackDefinition& track);

private:
    int _progressPoints = 0;
    OrderedMap<std::string, Ref<BattlePassTrackData>> _trackData;
    int _bonusBankClaimedCount = 0;
    bool _hasSeen = false;
    int _maxTier = 0;
};

/// Passes points on from the pass's own sources while its season runs and while it is the pass that earns.
class BattlePassPointController final : public Object {
public:
    void Initialize(BattlePassSeasonModule& module, std::vector<Ref<ABattlePassPointsListener>> listeners,
                    Action<int> onPointsChanged);
    void Terminate();
    /// In progress or in overtime.
    bool SeasonActive() const;

    bool IsActive = true;

private:
    void OnPointsChanged(int points);

    std::vector<Ref<ABattlePassPointsListener>> _pointsListeners;
    Action<int> _onPointsChanged;
    Weak<BattlePassSeasonModule> _module;
};

/// A pass's badges: a new season, and rewards waiting.
struct PassData {
    REFLECTED_STRUCT(PassData);

    /// Every track that saves can name, for the tools that choose one.
    static std::vector<Ref<BattlePassTrackDefinition>> GetAllTrackDefinitions();

    Ref<SeasonModuleID> _SeasonModuleID;
    Ref<GlobalNotificationHolder> _NewSeasonNotification;
    Ref<GlobalNotificationHolder> _NewRewardNotificationHolder;
    std::vector<Ref<BattlePassTrackDefinition>> _TrackDefinitions;
};

class BattlePassGlobalData final : public AGlobalDataObject<BattlePassGlobalData> {
    REFLECTED(BattlePassGlobalData);

public:
    const PassData* TryGetPassData(const SeasonModuleID& id) const;
    /// The passes' ids, in order.
    std::vector<Ref<SeasonModuleID>> SeasonModuleIDs() const;

private:
    std::vector<PassData> _PassData;
};

// The records that the pass raises for analytics.
inline namespace Events {

struct BattlePassRewardClaimedEvent {
    std::string SeasonName;
    std::string BpType;
    std::vector<Ref<BattlePassTrackDefinition>> BpTrack;
    int Tier = 0;
    Ref<MultiRewardInstance> Reward;
    std::string ClaimType;
};
struct BattlePassTierSkippedEvent {
    std::string SeasonName;
    std::string BpType;
    int TierOld = 0;
    int TierNew = 0;
};
struct BattlePassBonusBankClaimedEvent {
    std::string SeasonName;
    std::string BpType;
    Ref<MultiRewardInstance> Reward;
};

}  // namespace Events

/// A battle pass in a season: points raise it through tiers, every tier pays on every unlocked track, the bonus bank
/// pays on after the last one, and a tier can be bought.
class BattlePassSeasonModule final : public UniqueSeasonModule {
    REFLECTED(BattlePassSeasonModule);

public:
    using Track = Ref<BattlePassTrackDefinition>;

    void Initialize() override;
    void Terminate() override;
    void PopulateDependencies(TypeSet& dependencies) const override;

    const Ref<BattlePassSeasonTemplate>& Template() const { return _Template; }
    const std::vector<BattlePassTrackRecord>& Tracks() const { return _Tracks; }
    BattlePassClaimMode DefaultClaimMode() const { return _DefaultClaimMode; }
    /// How views show the pass; may be null.
    const Ref<VisualPresetDefinition>& VisualBundle() const { return _VisualBundle; }
    FloatModifiableVariable& PointsMultiplierVariable() { return _PointsMultiplierVariable; }
    BattlePassPointController& PointController();

    int CurrentTier() const { return _currentTier; }
    int MaxTrackTier() const { return _Template ? _Template->TotalTrackTiers() : 1; }
    int TotalTiers() const { return _Template ? _Template->TotalTiers() : 1; }
    int CumulativeProgressPoints() const;
    /// Inside the current tier.
    int ProgressPoints() const { return CumulativeProgressPoints() - GetCumulativeRequiredPoints(_currentTier); }
    /// Of the current tier; at the top of the tracks the bank's, 0 without a bank.
    int RequiredPoints() const;
    /// The points of one bank tier, and the number of bank tiers; both 0 without a bank.
    int BonusBankRequiredPoints() const { return _Template ? _Template->BonusBankRequiredTierPoints() : 0; }
    int BonusBankTiers() const { return _Template ? _Template->BonusBankTierCount() : 0; }
    int BonusBankClaimedCount() const;
    bool HasSeen() const;
    void SetHasSeen(bool seen);
    void MarkAsSeen() { SetHasSeen(true); }
    /// None: the pass is open to everyone.
    const Ref<IRequirement>& UnlockRequirement() const { return _UnlockRequirement; }
    bool IsBattlePassUnlocked() const;
    bool HasUnclaimedRewards() const;
    /// Only the tracks that the pass lists, and only track tiers.
    int GetNumberOfUnclaimedRewards() const;
    int GetCumulativeRequiredPoints(int tier) const {
        return _Template ? _Template->GetCumulativeRequiredPoints(tier) : 0;
    }
    BattlePassSeasonModuleSaveData* SaveData() const { return GetOrCreateSaveData<BattlePassSeasonModuleSaveData>(); }

    /// As they are: no multiplier, no unlock check.
    void AddProgressPoints(int points);
    /// Where earned points come in: only while unlocked, times the multiplier, rounded up.
    void OnAddProgressPoints(int points);

    /// The one way to claim tiers. `tier` -1 and no track for the modes that claim everything; a fly-in starts at
    /// `source` when there is one.
    bool TryClaimReward(BattlePassClaimMode mode, int tier, const Track& track, SceneObject* source = nullptr);
    bool TryClaimSingle(int tier, const Track& track, Ref<MultiRewardInstance>& received,
                        const Ref<IClaimMetaData>& meta);
    /// A named track alone, or else every unlocked track with an open tier up to `tier`; false when none is.
    bool TryClaimRewardsUpToTier(int tier, const Track& track, Ref<MultiRewardInstance>& received,
                                 std::vector<Track>& claimedTracks, const Ref<IClaimMetaData>& meta);
    bool TryClaimAllRewards(Ref<MultiRewardInstance>& received, std::vector<Track>& claimedTracks,
                            const Ref<IClaimMetaData>& meta) {
        return TryClaimRewardsUpToTier(_currentTier, nullptr, received, claimedTracks, meta);
    }

    bool IsBonusBankClaimable() const;
    /// The best track's bank reward once for every bank tier due.
    Ref<MultiRewardInstance> GetBonusBankReward() const;
    bool TryClaimBonusBankReward(const Ref<IClaimMetaData>& meta);

    /// Refused at the top and where a tier needs no points, so a price is never taken for nothing.
    bool CanSkipTier() const;
    bool TrySkipTier();
    CurrencyAmount GetCurrentTierSkipCost() const;

    bool TryUnlockTrack(const Track& track);
    bool IsTrackUnlocked(const BattlePassTrackDefinition& track) const;
    bool IsAnyTrackPurchased() const;
    Track GetHighestUnlockedTrack() const;
    BattlePassTrackData* TryGetTrackData(const BattlePassTrackDefinition& track) const;
    Ref<ABaseOfferDefinitionProvider<>> TryGetTrackOffer(const BattlePassTrackDefinition& track) const;
    const BattlePassTrackRecord* TryGetTrackRecord(const BattlePassTrackDefinition& track) const;

    /// Null for a track without a record; an empty reward beyond its tiers.
    Ref<IRewardInstance> GetTierReward(int tier, const BattlePassTrackDefinition& track) const;
    /// What a tier's claim pays is filed under this in the wallet's ledger, so that it is paid once on all installs.
    std::string TierLedgerKey(int tier, const BattlePassTrackDefinition& track) const;
    Ref<MultiRewardInstance> GetTierRewardsUpToTier(int tier, const BattlePassTrackDefinition& track,
                                                    bool includeAlreadyClaimed) const;
    /// Null beyond the track's records.
    const TierRecord* GetTierGeneratorRecord(int tier, const BattlePassTrackDefinition& track) const;
    BattlePassTierState GetRewardState(int tier, const BattlePassTrackDefinition& track) const;
    /// Only the pass that the views show for its id sets its badges.
    void UpdateNotificationHolders() const;

    Signal<int, int> ProgressPointsChanged;  ///< The total, and what was added.
    Signal<int, int> TierLevelUp;            ///< The new tier, and the one before.
    Signal<int, BattlePassTrackDefinition*> TierRewardClaimed;
    Signal<BattlePassTrackDefinition*> TrackUnlocked;

private:
    std::string SeasonName() const;
    void OnRequirementChanged();
    bool IsShownPass() const;

    Ref<BattlePassSeasonTemplate> _Template;
    std::vector<BattlePassTrackRecord> _Tracks;
    BattlePassClaimMode _DefaultClaimMode = BattlePassClaimMode::Single;
    Ref<VisualPresetDefinition> _VisualBundle;
    FloatModifiableVariable _PointsMultiplierVariable{1};
    Ref<IRequirement> _UnlockRequirement;

    int _currentTier = 0;
    Ref<BattlePassPointController> _pointController;
};

}  // namespace BattlePass
}  // namespace ModuleBundles
}  // namespace Seasonality
}  // namespace Entities
