/*
 * Runs one battle pass of a season: it turns points into tiers, pays out the rewards of reached
 * tiers on unlocked tracks and keeps the badges in step. Points go from the template's listeners
 * through the points controller, which drops them outside an active season, to OnAddProgressPoints
 * and then AddProgressPoints, which works out the tier again. The save data hold points, unlocked
 * tracks and claimed tiers; _currentTier is derived from the points. Claims check, gather, pay
 * through the global claimer and then mark, so a refused claim leaves its tiers open. Initialize
 * must come first: it sets the tier and creates the track entries.
 */
#include "Entities/BattlePass/BattlePassSeasonModule.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/BattlePass/BattlePassModules.h"
#include "Entities/Seasons/SeasonalityManager.h"
#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Rewards/Generators/IRewardGeneratorContextProvider.h"
#include "Korrin/UniversalOffers/Definitions/ABaseOfferDefinitionProvider.h"

namespace Entities {
inline namespace Seasonality {
inline namespace ModuleBundles {
inline namespace BattlePass {

REFLECT_STRUCT(TierRecord, GeneratorRecord) {}

REFLECT_STRUCT(BattlePassTrackRecord) {
    FIELD(_TrackDefinition).Json("trackDefinition");
    FIELD(_UnlockedByDefault).Json("unlockedByDefault");
    FIELD(_TrackOffer).Json("trackOffer");
    FIELD(_RewardTiers).Json("tiers");
    FIELD(_BonusBankReward).Json("bonusBankReward");
    // Has no JSON name of its own, unlike the fields above. TryUnlockTrack files it in the ledger
    // when a track that is not unlocked by default gets unlocked.
    FIELD(_MadeGoodWith);
}

REFLECT(BattlePassTrackData, Object) {
    FIELD(IsUnlocked).Json("isUnlocked");
    FIELD(MaxTierIndex).Json("maxTierIndex");
    FIELD(_tierClaimState).Json("tierStates");
}

// The JSON names are the stored format and differ from the fields: the track data, for one, sit
// under "TierData". Renaming one would leave the value that a player already has stored unread.
REFLECT(BattlePassSeasonModuleSaveData, ASeasonModuleSaveData) {
    type.JsonName("BattlePassSeasonModuleSaveData");
    type.FormerName("Entities.Seasonality.Modules.BattlePass.BattlePassSeasonModuleSaveData");
    FIELD(_progressPoints).Json("ProgressPoints");
    FIELD(_trackData).Json("TierData");
    FIELD(_bonusBankClaimedCount).Json("TimesClaimedBonusBank");
    FIELD(_hasSeen).Json("HasSeen");
}

// Ties a pass id to the two badges that UpdateNotificationHolders sets. Successive seasons of the
// same pass find the same record, so they share the badges.
REFLECT_STRUCT(PassData) {
    FIELD(_SeasonModuleID);
    FIELD(_NewSeasonNotification);
    FIELD(_NewRewardNotificationHolder);
    FIELD(_TrackDefinitions);
}

REFLECT(BattlePassGlobalData, EnhancedDataAsset) {
    FIELD(_PassData);
}

REFLECT(BattlePassSeasonModule, UniqueSeasonModule) {
    type.JsonName("BattlePassSeasonModule");
    FIELD(_Template).Json("template").Required();
    FIELD(_Tracks).Json("tracks");
    FIELD(_DefaultClaimMode).Json("defaultClaimMode");
    FIELD(_VisualBundle).Json("visualBundle");
    FIELD(_PointsMultiplierVariable);
    FIELD(_UnlockRequirement).Json("unlockRequirement");
}

// Track records.

Ref<IRewardInstance> BattlePassTrackRecord::GetReward(const Ref<ARewardPreset>& preset) const {
    if (!preset) return New<EmptyRewardInstance>();
    // The generator context comes from the template of the owning module. A record without a
    // module or provider still generates, with a null context.
    const BattlePassSeasonTemplate* bp = _module ? _module->Template().Get() : nullptr;
    const IRewardGeneratorContextProvider* provider = bp ? bp->RewardGeneratorContextProvider().Get() : nullptr;
    return OrEmpty(preset->TryGenerateReward(false, provider ? provider->GetContext() : nullptr));
}

Ref<IRewardInstance> BattlePassTrackRecord::GetTierReward(int tier) const {
    const TierRecord* record = GetTierGeneratorRecord(tier);
    return record ? GetReward(record->RewardPreset()) : New<EmptyRewardInstance>();
}

// A tier outside the list gives null, which GetTierReward turns into an empty reward. The pointer
// leads into _RewardTiers and is good for as long as that list is not changed.
const TierRecord* BattlePassTrackRecord::GetTierGeneratorRecord(int tier) const {
    if (tier < 0 || tier >= static_cast<int>(_RewardTiers.size())) return nullptr;
    return &_RewardTiers[tier];
}

// Track data.

bool BattlePassTrackData::GetTierClaimState(int tier) const {
    return tier >= 0 && tier < static_cast<int>(_tierClaimState.size()) && _tierClaimState[tier];
}

void BattlePassTrackData::SetTierClaimState(int tier, bool claimed) {
    if (tier < 0) return;
    // Grows the list on demand and fills the gap with unclaimed: setting tier 4 on an empty list
    // makes five entries, of which 0 to 3 are false.
    if (tier >= static_cast<int>(_tierClaimState.size())) _tierClaimState.resize(tier + 1, false);
    _tierClaimState[tier] = claimed;
}

// Counts the open tiers from 0 to the current one, both included, but stops at the last track
// tier, since later tiers belong to the bonus bank. A locked track counts as 0.
int BattlePassTrackData::GetNumberOfUnclaimedTiers(int currentTier) const {
    if (!IsUnlocked) return 0;
    // With MaxTierIndex 10, current tier 4 gives 5 and so checks tiers 0 to 4; current tier 12 is
    // cut to 9 and gives 10.
    const int upTo = std::min(currentTier, MaxTierIndex - 1) + 1;
    int count = 0;
    for (int tier = 0; tier < upTo; ++tier) count += GetTierClaimState(tier) ? 0 : 1;
    return count;
}

// Save data.

void BattlePassSeasonModuleSaveData::SetProgressPoints(int points) {
    _progressPoints = points;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void BattlePassSeasonModuleSaveData::SetBonusBankClaimedCount(int count) {
    _bonusBankClaimedCount = count;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void BattlePassSeasonModuleSaveData::SetHasSeen(bool seen) {
    _hasSeen = seen;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void BattlePassSeasonModuleSaveData::InitializeTrackData(const std::vector<BattlePassTrackRecord>& records,
                                                         const BattlePassSeasonTemplate& bp) {
    // Kept for AddUnlockedTrack, which may have to create an entry later without the template at
    // hand.
    _maxTier = bp.TotalTrackTiers();
    for (const BattlePassTrackRecord& record : records) {
        if (!record.TrackDefinition()) continue;
        // Indexing creates an empty slot for a track that has no data yet. An entry that was
        // loaded keeps its claims and its MaxTierIndex.
        Ref<BattlePassTrackData>& data = _trackData[record.TrackDefinition()->SaveID()];
        if (!data) {
            data = New<BattlePassTrackData>();
            data->MaxTierIndex = _maxTier;
        }
        // Joined with "or", so a track that the player has bought stays unlocked although its
        // record is not unlocked by default.
        data->IsUnlocked = data->IsUnlocked || record.UnlockedByDefault();
    }
    SetDirty(DirtyFlag::OnEndOfFrame);
}

BattlePassTrackData* BattlePassSeasonModuleSaveData::TryGetTrackData(const BattlePassTrackDefinition& track) const {
    const Ref<BattlePassTrackData>* data = _trackData.Find(track.SaveID());
    return data ? data->Get() : nullptr;
}

bool BattlePassSeasonModuleSaveData::IsTrackUnlocked(const BattlePassTrackDefinition& track) const {
    const BattlePassTrackData* data = TryGetTrackData(track);
    return data && data->IsUnlocked;
}

// Creates the entry when the track has none, so this also works for a track that
// InitializeTrackData did not meet.
void BattlePassSeasonModuleSaveData::AddUnlockedTrack(const BattlePassTrackDefinition& track) {
    Ref<BattlePassTrackData>& data = _trackData[track.SaveID()];
    if (!data) {
        data = New<BattlePassTrackData>();
        data->MaxTierIndex = _maxTier;
    }
    data->IsUnlocked = true;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

// Tells just that the track is unlocked and the tier not yet claimed. It knows nothing of the tier
// reached: callers must bound the tier first, as TryClaimReward does with _currentTier.
bool BattlePassSeasonModuleSaveData::IsTierClaimable(int tier, const BattlePassTrackDefinition& track) const {
    const BattlePassTrackData* data = TryGetTrackData(track);
    return data && data->IsUnlocked && !data->GetTierClaimState(tier);
}

void BattlePassSeasonModuleSaveData::SetTierRewardState(int tier, bool claimed,
                                                        const BattlePassTrackDefinition& track) {
    BattlePassTrackData* data = TryGetTrackData(track);
    // A track without an entry is skipped, not created; InitializeTrackData or AddUnlockedTrack
    // has to have run for it.
    if (!data) return;
    data->SetTierClaimState(tier, claimed);
    SetDirty(DirtyFlag::OnEndOfFrame);
}

// The points controller.

void BattlePassPointController::Initialize(BattlePassSeasonModule& module,
                                           std::vector<Ref<ABattlePassPointsListener>> listeners,
                                           Action<int> onPointsChanged) {
    _module = &module;
    _pointsListeners = std::move(listeners);
    _onPointsChanged = std::move(onPointsChanged);
    // The callback is stored before the listeners are hooked up, so points reported from here on
    // have somewhere to go.
    for (const Ref<ABattlePassPointsListener>& listener : _pointsListeners) {
        listener->Initialize();
        listener->AddListener(Action<int>(this, &BattlePassPointController::OnPointsChanged));
    }
}

// Undoes Initialize in reverse for each listener: the callback comes off before the listener ends.
// The list is emptied, so a second call does nothing.
void BattlePassPointController::Terminate() {
    for (const Ref<ABattlePassPointsListener>& listener : _pointsListeners) {
        listener->RemoveListener(Action<int>(this, &BattlePassPointController::OnPointsChanged));
        listener->Terminate();
    }
    _pointsListeners.clear();
}

// Overtime counts as active, so points still come in then. Without a module or a parent season the
// answer is false.
bool BattlePassPointController::SeasonActive() const {
    const SeasonInstance* season = _module ? _module->ParentSeason() : nullptr;
    return season &&
           (season->CurrentState() == SeasonState::InProgress || season->CurrentState() == SeasonState::Overtime);
}

// Points that arrive while the season is not active or IsActive is off are dropped, not kept for
// later.
void BattlePassPointController::OnPointsChanged(int points) {
    if (SeasonActive() && IsActive && _onPointsChanged) _onPointsChanged(points);
}

const PassData* BattlePassGlobalData::TryGetPassData(const SeasonModuleID& id) const {
    for (const PassData& data : _PassData) {
        // Compares addresses, not id text: the caller must pass the very id object that the asset
        // refers to.
        if (data._SeasonModuleID.Get() == &id) return &data;
    }
    return nullptr;
}

std::vector<Ref<SeasonModuleID>> BattlePassGlobalData::SeasonModuleIDs() const {
    std::vector<Ref<SeasonModuleID>> ids;
    for (const PassData& data : _PassData) ids.push_back(data._SeasonModuleID);
    return ids;
}

std::vector<Ref<BattlePassTrackDefinition>> PassData::GetAllTrackDefinitions() {
    return BattlePassTrackDefinitionTranslator::Instance()->Definitions();
}

// The module's life.

namespace {

// Every pass reports to analytics through one module on the season service's object.
void AddAnalyticsModule(const Weak<SeasonalityManager>& seasons) {
    // Get-or-add makes this harmless to repeat: the first pass adds the component and the
    // following ones find it.
    if (seasons) seasons->Owner().GetOrAddComponent<BattlePassAnalyticsModule>();
}

}  // namespace

// Creates the controller on first use, so it can be reached before Initialize has run.
BattlePassPointController& BattlePassSeasonModule::PointController() {
    if (!_pointController) _pointController = New<BattlePassPointController>();
    return *_pointController;
}

// Without a template nothing is set up. The multiplier is refreshed before the listeners are
// attached, because OnAddProgressPoints reads it for each report.
void BattlePassSeasonModule::Initialize() {
    if (!_Template) {
        Debug::LogErrorFormat("[BattlePassSeasonModule] {} has no template", UniqueID());
        return;
    }
    _PointsMultiplierVariable.Refresh();
    PointController().Initialize(*this, _Template->GetPointsListeners(),
                                 Action<int>(this, &BattlePassSeasonModule::OnAddProgressPoints));
    // Hands each record this module, through whose template GetReward finds its generator context.
    for (BattlePassTrackRecord& record : _Tracks) record.Initialize(*this);
    BattlePassSeasonModuleSaveData* data = SaveData();
    if (!data) return;
    // The tier is not stored. It is worked out from the saved points at each start, without a
    // TierLevelUp signal, so new thresholds in the template can move a player to another tier.
    _currentTier = _Template->CalculateTier(data->ProgressPoints());
    // Must come before the badges are set: the reward badge counts open tiers on unlocked tracks,
    // and tracks unlocked by default get their entries here.
    data->InitializeTrackData(_Tracks, *_Template);
    UpdateNotificationHolders();
    if (_UnlockRequirement) {
        _UnlockRequirement->StartListening(Action<>(this, &BattlePassSeasonModule::OnRequirementChanged));
    }
    AGame::WhenService<SeasonalityManager>()->Then(Action<Weak<SeasonalityManager>>(&AddAnalyticsModule));
    // The seasons are registered once they have all started, and the next season's pass, started after this one, may
    // have set the badges that the two share meanwhile.
    AGame::WhenService<SeasonalityManager>()->Then(Action<Weak<SeasonalityManager>>(
        this, [this](const Weak<SeasonalityManager>&) { UpdateNotificationHolders(); }));
}

void BattlePassSeasonModule::Terminate() {
    if (_UnlockRequirement) {
        _UnlockRequirement->StopListening(Action<>(this, &BattlePassSeasonModule::OnRequirementChanged));
    }
    // Uses the field and not PointController(), which would create a controller just to end it.
    if (_pointController) _pointController->Terminate();
}

void BattlePassSeasonModule::PopulateDependencies(TypeSet& dependencies) const {
    UniqueSeasonModule::PopulateDependencies(dependencies);
    if (_Template) _Template->PopulateDependencies(dependencies);
}

// A requirement that becomes met can light the reward badge, as UpdateNotificationHolders shows it
// for an unlocked pass.
void BattlePassSeasonModule::OnRequirementChanged() {
    UpdateNotificationHolders();
}

// Points and tiers.

int BattlePassSeasonModule::CumulativeProgressPoints() const {
    const auto* data = TryGetSaveData<BattlePassSeasonModuleSaveData>();
    return data ? data->ProgressPoints() : 0;
}

// What the current tier asks for, not what is still missing. With three listed tiers, current
// tiers 0 to 2 read their own entry, and from 3 on the bonus bank's figure applies.
int BattlePassSeasonModule::RequiredPoints() const {
    if (!_Template) return 0;
    const int tracks = static_cast<int>(_Template->RequiredTrackTierPoints().size());
    return _currentTier < tracks ? _Template->RequiredTrackTierPoints()[_currentTier]
                                 : _Template->BonusBankRequiredTierPoints();
}

int BattlePassSeasonModule::BonusBankClaimedCount() const {
    const auto* data = TryGetSaveData<BattlePassSeasonModuleSaveData>();
    return data ? data->BonusBankClaimedCount() : 0;
}

bool BattlePassSeasonModule::HasSeen() const {
    const auto* data = TryGetSaveData<BattlePassSeasonModuleSaveData>();
    return data && data->HasSeen();
}

void BattlePassSeasonModule::SetHasSeen(bool seen) {
    if (BattlePassSeasonModuleSaveData* data = SaveData()) data->SetHasSeen(seen);
    UpdateNotificationHolders();
}

// A pass without a requirement is open from the start.
bool BattlePassSeasonModule::IsBattlePassUnlocked() const {
    return !_UnlockRequirement || _UnlockRequirement->Evaluate();
}

bool BattlePassSeasonModule::HasUnclaimedRewards() const {
    return GetNumberOfUnclaimedRewards() > 0;
}

// Adds up the open tiers of the unlocked tracks. At tier 4, with tiers 0 to 2 claimed on one track
// and none on a second, that is 2 + 5 = 7. The bonus bank is not counted.
int BattlePassSeasonModule::GetNumberOfUnclaimedRewards() const {
    int count = 0;
    for (const BattlePassTrackRecord& record : _Tracks) {
        if (!record.TrackDefinition()) continue;
        if (const BattlePassTrackData* data = TryGetTrackData(*record.TrackDefinition())) {
            count += data->GetNumberOfUnclaimedTiers(_currentTier);
        }
    }
    return count;
}

// The entry for earned points: a pass whose requirement is not met earns nothing. The product is
// rounded up, so 5 points at 1.5 give 7.5 and count as 8.
void BattlePassSeasonModule::OnAddProgressPoints(int points) {
    if (!IsBattlePassUnlocked()) return;
    const float multiplied = static_cast<float>(points) * _PointsMultiplierVariable.CurrentValue();
    AddProgressPoints(Engine::Math::CeilToInt(multiplied));
}

// Adds points as they are, without multiplier or requirement check; TrySkipTier relies on that.
// The new total is stored and the tier updated before any signal goes out, so listeners read the
// new state.
void BattlePassSeasonModule::AddProgressPoints(int points) {
    BattlePassSeasonModuleSaveData* data = SaveData();
    if (!data || !_Template) return;
    data->SetProgressPoints(data->ProgressPoints() + points);
    const int previous = _currentTier;
    _currentTier = _Template->CalculateTier(data->ProgressPoints());
    if (_currentTier > previous) {
        // Sent once per call, however many tiers were passed: going from 2 to 5 sends (5, 2). In
        // Auto mode the claim comes after it, so listeners still find the new tiers unclaimed.
        TierLevelUp.Dispatch(_currentTier, previous);
        if (_DefaultClaimMode == BattlePassClaimMode::Auto) TryClaimReward(BattlePassClaimMode::Auto, -1, nullptr);
    }
    UpdateNotificationHolders();
    ProgressPointsChanged.Dispatch(data->ProgressPoints(), points);
}

// Rewards.

const BattlePassTrackRecord* BattlePassSeasonModule::TryGetTrackRecord(const BattlePassTrackDefinition& track) const {
    for (const BattlePassTrackRecord& record : _Tracks) {
        if (record.TrackDefinition().Get() == &track) return &record;
    }
    return nullptr;
}

// Null means that the pass does not have the track; a tier out of range gives an empty reward
// instead. The reward is stamped with the claim state saved at the time of the call.
Ref<IRewardInstance> BattlePassSeasonModule::GetTierReward(int tier, const BattlePassTrackDefinition& track) const {
    const BattlePassTrackRecord* record = TryGetTrackRecord(track);
    if (!record) return nullptr;
    const Ref<IRewardInstance> reward = record->GetTierReward(tier);
    const BattlePassTrackData* data = TryGetTrackData(track);
    reward->SetClaimed(data && data->GetTierClaimState(tier));
    return reward;
}

// Takes tiers 0 to `tier`, both included; a negative tier gives an empty collection. It checks
// neither unlock nor progress, so it can also gather the rewards of a track not yet owned.
Ref<MultiRewardInstance> BattlePassSeasonModule::GetTierRewardsUpToTier(int tier,
                                                                        const BattlePassTrackDefinition& track,
                                                                        bool includeAlreadyClaimed) const {
    const auto rewards = New<MultiRewardInstance>();
    const BattlePassTrackData* data = TryGetTrackData(track);
    for (int t = 0; t <= tier; ++t) {
        if (!includeAlreadyClaimed && data && data->GetTierClaimState(t)) continue;
        if (Ref<IRewardInstance> reward = GetTierReward(t, track)) rewards->AddReward(reward);
    }
    return rewards;
}

const TierRecord* BattlePassSeasonModule::GetTierGeneratorRecord(int tier,
                                                                 const BattlePassTrackDefinition& track) const {
    const BattlePassTrackRecord* record = TryGetTrackRecord(track);
    return record ? record->GetTierGeneratorRecord(tier) : nullptr;
}

BattlePassTierState BattlePassSeasonModule::GetRewardState(int tier, const BattlePassTrackDefinition& track) const {
    const BattlePassTrackData* data = TryGetTrackData(track);
    // Tested before the tier, so a locked track reads NotPurchased even for tiers not reached yet.
    if (!data || !data->IsUnlocked) return BattlePassTierState::NotPurchased;
    if (tier > _currentTier) return BattlePassTierState::Locked;
    return data->GetTierClaimState(tier) ? BattlePassTierState::Claimed : BattlePassTierState::Unclaimed;
}

// Claims.

std::string BattlePassSeasonModule::SeasonName() const {
    const SeasonInstance* season = ParentSeason();
    return season && season->ID() ? season->ID()->ID() : std::string();
}

// The common gate for claims: the tier must be reached, and a named track unlocked. The modes that
// claim everything ignore `tier` and use _currentTier, which is why automatic claims pass -1 and
// no track.
bool BattlePassSeasonModule::TryClaimReward(BattlePassClaimMode mode, int tier, const Track& track,
                                            SceneObject* source) {
    if (tier > _currentTier || (track && !IsTrackUnlocked(*track))) return false;
    Ref<IClaimMetaData> meta = _Template ? _Template->ClaimMetaData() : nullptr;
    // The template's own metadata keeps the place for later claims that name none.
    if (auto* flyIn = Cast<FlyInClaimMetaData>(meta.Get()); flyIn && source) {
        flyIn->SourcePosition = VisualSourcePosition(*source);
    }
    std::vector<Track> claimedTracks;
    // Serves Single mode. TryClaimRewardsUpToTier clears the list and fills in the tracks that
    // really had something open.
    if (track) claimedTracks.push_back(track);
    Ref<MultiRewardInstance> received = New<MultiRewardInstance>();
    bool success = false;
    switch (mode) {
        case BattlePassClaimMode::Single: success = TryClaimSingle(tier, track, received, meta); break;
        // With a null track this covers the unlocked tracks of the pass, just as UpToTierAllTracks
        // does.
        case BattlePassClaimMode::UpToTier:
            success = TryClaimRewardsUpToTier(tier, track, received, claimedTracks, meta);
            break;
        case BattlePassClaimMode::UpToTierAllTracks:
            success = TryClaimRewardsUpToTier(tier, nullptr, received, claimedTracks, meta);
            break;
        case BattlePassClaimMode::All:
        case BattlePassClaimMode::UponOpen:
        case BattlePassClaimMode::Auto:
            success = TryClaimRewardsUpToTier(_currentTier, nullptr, received, claimedTracks, meta);
            break;
    }
    if (success) {
        // Listeners get the tier and track as asked for, so a claim of everything may report -1
        // and null. The event below also carries the tracks and rewards actually claimed.
        TierRewardClaimed.Dispatch(tier, track.Get());
        const SeasonModuleID* id = this->ID().Get();
        AGame::GlobalEventAggregator().Trigger(BattlePassRewardClaimedEvent{
            SeasonName(), id ? id->UniqueID() : "", claimedTracks, tier, received, std::string(EnumName(mode))});
    }
    UpdateNotificationHolders();
    return success;
}

// Names season, pass, track and tier, so the same tier on two tracks gets two keys.
std::string BattlePassSeasonModule::TierLedgerKey(int tier, const BattlePassTrackDefinition& track) const {
    const SeasonModuleID* id = this->ID().Get();
    return fmt::format("tier:{}/{}/{}/{}", SeasonName(), id ? id->UniqueID() : "", track.UniqueID(), tier);
}

bool BattlePassSeasonModule::TryClaimSingle(int tier, const Track& track, Ref<MultiRewardInstance>& received,
                                            const Ref<IClaimMetaData>& meta) {
    received = New<MultiRewardInstance>();
    BattlePassSeasonModuleSaveData* data = SaveData();
    if (tier < 0 || !track || !data || !data->IsTierClaimable(tier, *track)) return false;
    const Ref<IRewardInstance> reward = GetTierReward(tier, *track);
    if (!reward) return false;
    reward->SetClaimed(false);
    const Weak<IGlobalRewardClaimer> claimer = AGame::Service<IGlobalRewardClaimer>();
    // The claim comes before the ledger and the saved state. If the claimer refuses, the tier
    // stays open and can be claimed again.
    if (!claimer || !claimer->TryClaim(*reward, meta, true)) return false;
    CurrencyRewardsExtensionMethods::FileInLedger(TierLedgerKey(tier, *track), reward);
    data->SetTierRewardState(tier, true, *track);
    received->AddReward(reward);
    return true;
}

// Pays the open tiers from 0 to `tier` as one claim, for one track or, when `track` is null, for
// each track with something open. `received` is filled before the claimer answers, so read it only
// when this returns true.
bool BattlePassSeasonModule::TryClaimRewardsUpToTier(int tier, const Track& track, Ref<MultiRewardInstance>& received,
                                                     std::vector<Track>& claimedTracks,
                                                     const Ref<IClaimMetaData>& meta) {
    received = New<MultiRewardInstance>();
    claimedTracks.clear();
    BattlePassSeasonModuleSaveData* data = SaveData();
    if (tier < 0 || !data) return false;
    // Keeps to the track tiers: with MaxTrackTier 10, a current tier of 12 becomes 9. The levels
    // above pay through TryClaimBonusBankReward.
    const int lastTier = std::min(tier, MaxTrackTier() - 1);
    const auto hasOpenTier = [&](const BattlePassTrackDefinition& each) {
        for (int t = 0; t <= lastTier; ++t) {
            if (data->IsTierClaimable(t, each)) return true;
        }
        return false;
    };
    if (track) {
        if (IsTrackUnlocked(*track) && hasOpenTier(*track)) claimedTracks.push_back(track);
    } else {
        for (const BattlePassTrackRecord& record : _Tracks) {
            // Locked tracks drop out here without a check of their own, since IsTierClaimable is
            // false for them.
            if (record.TrackDefinition() && hasOpenTier(*record.TrackDefinition())) {
                claimedTracks.push_back(record.TrackDefinition());
            }
        }
    }
    if (claimedTracks.empty()) return false;

    const auto gathered = New<MultiRewardInstance>();
    // Passing false leaves out tiers claimed earlier, so they are not paid twice.
    for (const Track& each : claimedTracks) gathered->AddReward(GetTierRewardsUpToTier(lastTier, *each, false));
    const Ref<IRewardInstance> reward = CurrencyRewardsExtensionMethods::FlattenAndSimplifyCurrencies(gathered);
    const Weak<IGlobalRewardClaimer> claimer = AGame::Service<IGlobalRewardClaimer>();
    if (!claimer) return false;
    received->AddReward(reward);
    if (!claimer->TryClaim(*reward, meta, true)) return false;
    for (const Track& each : claimedTracks) {
        for (int t = 0; t <= lastTier; ++t) {
            if (!data->IsTierClaimable(t, *each)) continue;
            // Filed tier by tier although the payout was a single claim. It comes before the state
            // is set, because GetTierReward stamps the reward with the saved state and would
            // otherwise hand over one marked as claimed.
            CurrencyRewardsExtensionMethods::FileInLedger(TierLedgerKey(t, *each), GetTierReward(t, *each));
            data->SetTierRewardState(t, true, *each);
        }
    }
    return true;
}

// The bonus bank.

bool BattlePassSeasonModule::IsBonusBankClaimable() const {
    return BonusBankClaimedCount() < _currentTier - (MaxTrackTier() - 1);
}

// One copy of the reward for each fill not yet claimed: 3 fills less 1 claimed give 2 copies. The
// highest track unlocked at the time of the call sets the reward, also for fills earned before it
// was unlocked.
Ref<MultiRewardInstance> BattlePassSeasonModule::GetBonusBankReward() const {
    const auto rewards = New<MultiRewardInstance>();
    const Track best = GetHighestUnlockedTrack();
    const BattlePassTrackRecord* record = best ? TryGetTrackRecord(*best) : nullptr;
    const Ref<IRewardInstance> reward = record ? record->GetBonusBankReward() : New<EmptyRewardInstance>();
    const int due = _currentTier - (MaxTrackTier() - 1) - BonusBankClaimedCount();
    // A pass still on its track tiers makes `due` zero or negative, and the collection stays
    // empty.
    for (int i = 0; i < due; ++i) rewards->AddReward(reward->GetCopy(true));
    return rewards;
}

bool BattlePassSeasonModule::TryClaimBonusBankReward(const Ref<IClaimMetaData>& meta) {
    BattlePassSeasonModuleSaveData* data = SaveData();
    const Weak<IGlobalRewardClaimer> claimer = AGame::Service<IGlobalRewardClaimer>();
    if (!data || !IsBonusBankClaimable() || !claimer) return false;
    const Ref<MultiRewardInstance> reward = GetBonusBankReward();
    const Ref<IRewardInstance> simplified = CurrencyRewardsExtensionMethods::FlattenAndSimplifyCurrencies(reward);
    if (!claimer->TryClaim(*simplified, meta, true)) return false;
    // Sets the total of fills instead of adding, which equals the old count plus what was just
    // paid. The tier is the same as when the reward was gathered, unless the claim itself changed
    // it.
    data->SetBonusBankClaimedCount(_currentTier - (MaxTrackTier() - 1));
    const SeasonModuleID* id = this->ID().Get();
    AGame::GlobalEventAggregator().Trigger(
        BattlePassBonusBankClaimedEvent{SeasonName(), id ? id->UniqueID() : "", reward});
    UpdateNotificationHolders();
    return true;
}

// Skipping.

bool BattlePassSeasonModule::CanSkipTier() const {
    // A tier that needs no points cannot be skipped, as adding 0 would not move the pass on.
    return _Template && _currentTier < TotalTiers() - 1 && _Template->GetRequiredTierPoints(_currentTier) > 0;
}

// Takes no payment; GetCurrentTierSkipCost just reports the price. The event goes out first, while
// _currentTier is still the tier being left.
bool BattlePassSeasonModule::TrySkipTier() {
    if (!CanSkipTier()) return false;
    const SeasonModuleID* id = this->ID().Get();
    AGame::GlobalEventAggregator().Trigger(
        BattlePassTierSkippedEvent{SeasonName(), id ? id->UniqueID() : "", _currentTier, _currentTier + 1});
    // Adds the tier's full points, not the missing part: 30 points into a tier of 100, the total
    // still rises by 100 and not 70, so the 30 are not lost.
    AddProgressPoints(_Template->GetRequiredTierPoints(_currentTier));
    return true;
}

CurrencyAmount BattlePassSeasonModule::GetCurrentTierSkipCost() const {
    return _Template ? _Template->GetTierSkipCost(_currentTier) : CurrencyAmount();
}

// Tracks.

bool BattlePassSeasonModule::TryUnlockTrack(const Track& track) {
    BattlePassSeasonModuleSaveData* data = SaveData();
    if (!track || !data || data->IsTrackUnlocked(*track)) return false;
    data->AddUnlockedTrack(*track);
    const auto record = std::ranges::find(_Tracks, track, &BattlePassTrackRecord::TrackDefinition);
    // Tracks unlocked by default are not filed. The key follows the save layout, "TierData" and
    // "isUnlocked", so it has to change along with those JSON names.
    if (const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>();
        currencies && record != _Tracks.end() && !record->UnlockedByDefault())
        currencies->RecordLedgerOnce(fmt::format("{}/TierData/{}/isUnlocked", LedgerPath(), track->SaveID()),
                                     record->MadeGoodWith());
    TrackUnlocked.Dispatch(track.Get());
    // The new track may have open tiers that were reached long ago; Auto mode claims them now
    // instead of at the next level-up.
    if (_DefaultClaimMode == BattlePassClaimMode::Auto) TryClaimReward(BattlePassClaimMode::Auto, -1, nullptr);
    UpdateNotificationHolders();
    return true;
}

bool BattlePassSeasonModule::IsTrackUnlocked(const BattlePassTrackDefinition& track) const {
    const BattlePassTrackData* data = TryGetTrackData(track);
    return data && data->IsUnlocked;
}

// Tracks unlocked by default do not count, so a player with just the free ones gets false.
bool BattlePassSeasonModule::IsAnyTrackPurchased() const {
    return std::ranges::any_of(_Tracks, [this](const BattlePassTrackRecord& record) {
        return record.TrackDefinition() && !record.UnlockedByDefault() && IsTrackUnlocked(*record.TrackDefinition());
    });
}

// Goes by the definition's Index, not by list order; on equal indexes the earlier record wins.
// Null when no track is unlocked.
BattlePassSeasonModule::Track BattlePassSeasonModule::GetHighestUnlockedTrack() const {
    Track best;
    for (const BattlePassTrackRecord& record : _Tracks) {
        if (!record.TrackDefinition() || !IsTrackUnlocked(*record.TrackDefinition())) continue;
        if (!best || record.TrackDefinition()->Index() > best->Index()) best = record.TrackDefinition();
    }
    return best;
}

BattlePassTrackData* BattlePassSeasonModule::TryGetTrackData(const BattlePassTrackDefinition& track) const {
    const auto* data = TryGetSaveData<BattlePassSeasonModuleSaveData>();
    return data ? data->TryGetTrackData(track) : nullptr;
}

Ref<ABaseOfferDefinitionProvider<>> BattlePassSeasonModule::TryGetTrackOffer(
    const BattlePassTrackDefinition& track) const {
    const BattlePassTrackRecord* record = TryGetTrackRecord(track);
    return record ? record->TrackOffer() : nullptr;
}

// The seasons of one pass follow one another, and the next one is made and announced while this one runs: its pass
// would set the badges of a pass that the views do not show yet.
bool BattlePassSeasonModule::IsShownPass() const {
    const SeasonInstance* season = ParentSeason();
    if (!season || !IsActiveState(season->CurrentState()) || !ID()) return false;
    const Weak<SeasonalityManager> seasons = AGame::TryGetService<SeasonalityManager>();
    // Without the season service there is nothing to compare with, and the pass counts as shown.
    return !seasons || seasons->TryGetActiveUniqueModule<BattlePassSeasonModule>(*ID()) == this;
}

// Call this after each change to points, claims, unlocks or the seen mark, since the badges are
// set here and do not follow by themselves. A pass that is not shown leaves the shared badges
// alone.
void BattlePassSeasonModule::UpdateNotificationHolders() const {
    const Weak<BattlePassGlobalData> global = BattlePassGlobalData::Instance();
    const PassData* pass = global && ID() ? global->TryGetPassData(*ID()) : nullptr;
    if (!pass || !IsShownPass()) return;
    if (pass->_NewRewardNotificationHolder) {
        // The badge gets 1 or 0, not the number of open rewards, and stays at 0 while the
        // requirement is not met.
        pass->_NewRewardNotificationHolder->SetOwnNotificationsCount(
            IsBattlePassUnlocked() && HasUnclaimedRewards() ? 1 : 0);
    }
    // Does not depend on the requirement: an unseen pass is announced even while it is locked.
    if (pass->_NewSeasonNotification) pass->_NewSeasonNotification->SetOwnNotificationsCount(HasSeen() ? 0 : 1);
}

}  // namespace BattlePass
}  // namespace ModuleBundles
}  // namespace Seasonality
}  // namespace Entities
