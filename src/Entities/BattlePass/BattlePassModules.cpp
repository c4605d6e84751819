/*
 * Connects battle passes to the rest of the game: runs and a timed multiplier feed their points, a
 * multi pass decides which of them earns, and a reward and a requirement deal with their tracks.
 * These classes look passes up by id when they need them, and they skip or refuse one that is not
 * found. The reward claimer unlocks a track on the running pass, while the requirement listens to
 * that pass's TrackUnlocked signal and tells its own listeners to read the value again. The
 * analytics module only turns battle pass events into logged ones.
 */
#include "Entities/BattlePass/BattlePassModules.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Clone.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/RunEvents.h"
#include "Entities/Seasons/SeasonalityManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/RewardsAnalytics.h"

namespace Entities {
inline namespace Seasonality {
inline namespace ModuleBundles {

REFLECT(RunEndedPointsListener, ABattlePassPointsListener) {
    FIELD(_PointsPerRun).Min(0);
    FIELD(_PointsPerStar).Min(0);
}

REFLECT(BattlePassPointsMultiplierSeasonModule, TimedSeasonModule) {
    type.JsonName("BattlePassPointsMultiplierSeasonModule");
    FIELD(_PointsMultiplier).Json("multiplier");
    FIELD(_BattlePassModuleIDs).Json("module_ids");
}

REFLECT(MultiBattlePassSeasonModuleSaveData, ASeasonModuleSaveData) {
    type.JsonName("MultiBattlePassSeasonModuleSaveData");
    type.FormerName("Entities.Seasonality.Modules.BattlePass.MultiBattlePassSeasonModuleSaveData");
    FIELD(_currentActiveBattlePassModule).Json("ProgressPoints");
}

REFLECT(MultiBattlePassSeasonModule, UniqueSeasonModule) {
    type.JsonName("MultiBattlePassSeasonModule");
    FIELD(_BattlePassModules).Json("battlePassModules");
}

REFLECT(BattlePassRewardInstance, ARewardInstance) {
    FIELD(_BattlePassID);
    FIELD(_Track);
}

REFLECT(BattlePassRewardDefinition, ARewardPreset) {
    FIELD(_BattlePassID).Required();
    FIELD(_Track).Required();
}

REFLECT(BattlePassRewardClaimer, Object) {}

REFLECT(BattlePassUnlockedRequirement, ABoolRequirement) {
    FIELD(_BattlePassID);
    FIELD(_BattlePassTrack);
}

REFLECT(BattlePassAnalyticsModule, AAnalyticsModule) {}

// Points from runs.

void RunEndedPointsListener::Initialize() {
    AGame::GlobalEventAggregator().Register(this, &RunEndedPointsListener::OnRunEnded);
}

void RunEndedPointsListener::Terminate() {
    AGame::GlobalEventAggregator().Unregister(this, &RunEndedPointsListener::OnRunEnded);
}

Ref<ABattlePassPointsListener> RunEndedPointsListener::GetCopy() const {
    return Clone(*this);
}

void RunEndedPointsListener::OnRunEnded(const RunEndedEvent& ended) {
    // With 10 points per run and 5 per star, three stars give 10 + 5 * 3 = 25. A negative star
    // count is taken as none, so -1 gives 10 and not 5.
    const int points = _PointsPerRun + _PointsPerStar * std::max(ended.AchievedStars, 0);
    // When both settings are 0 the run earns nothing, and listeners are not called.
    if (points > 0) Dispatch(points);
}

// The multiplier.

void BattlePassPointsMultiplierSeasonModule::OnStateChanged(bool isActive) {
    // Switching on and switching off must arrive at the same key, or the factor would stay on the
    // pass after this module ends.
    const std::string modifier = ID() ? ID()->SaveID() : UniqueID();
    for (const Ref<SeasonModuleID>& id : _BattlePassModuleIDs) {
        BattlePassSeasonModule* pass = id ? TryGetModule<BattlePassSeasonModule>(*id) : nullptr;
        // An empty id, or one the season has no pass for, is passed over and the rest still get
        // their factor.
        if (!pass) continue;
        if (isActive) {
            pass->PointsMultiplierVariable().SetModifier(modifier, static_cast<float>(_PointsMultiplier),
                                                         ValueScalingType::Multiplier);
        } else {
            pass->PointsMultiplierVariable().RemoveModifier(modifier);
        }
    }
    // Sent after the loop, so that listeners already find the new multipliers on the passes.
    DispatchStateChanged();
}

// Several passes.

void MultiBattlePassSeasonModuleSaveData::SetCurrentActiveBattlePassModule(Ref<SeasonModuleID> id) {
    _currentActiveBattlePassModule = std::move(id);
    SetDirty(DirtyFlag::OnEndOfFrame);
}

// Restores the active pass from the save. It writes to the point controllers of the passes, which
// is why it has to run after they have started.
void MultiBattlePassSeasonModule::Initialize() {
    MultiBattlePassSeasonModuleSaveData* data = SaveData();
    if (!data) return;
    if (_BattlePassModules.empty()) {
        Log::Error("[MultiBattlePassSeasonModule] {} lists no passes; none is active", UniqueID());
        SetActiveBattlePassModule(nullptr);
        return;
    }
    // With passes A and B listed, a saved B is kept, while an empty save or a saved C falls back
    // to A, the first in the list.
    const Ref<SeasonModuleID>& saved = data->CurrentActiveBattlePassModule();
    // A saved pass that the list no longer has would leave every pass without points.
    if (!saved || std::ranges::find(_BattlePassModules, saved) == _BattlePassModules.end()) {
        data->SetCurrentActiveBattlePassModule(_BattlePassModules.front());
    }
    // Needed for an unchanged id too, since this call is what sets IsActive on each pass.
    SetActiveBattlePassModule(data->CurrentActiveBattlePassModule());
}

// The id is stored first, then the passes are switched, then the signal goes out, so a listener
// that asks for the active pass gets the new one. An id that matches none of the passes turns them
// all off. Initialize hands in a reference to the saved field itself; that works because the
// setter takes its argument by value.
void MultiBattlePassSeasonModule::SetActiveBattlePassModule(const Ref<SeasonModuleID>& id) {
    if (MultiBattlePassSeasonModuleSaveData* data = SaveData()) data->SetCurrentActiveBattlePassModule(id);
    for (BattlePassSeasonModule* pass : GetBattlePassModules()) pass->PointController().IsActive = pass->ID() == id;
    SignalOnActivePassChanged.Dispatch(id.Get());
}

// Null while there is no save data.
Ref<SeasonModuleID> MultiBattlePassSeasonModule::GetActiveBattlePassModule() const {
    const auto* data = TryGetSaveData<MultiBattlePassSeasonModuleSaveData>();
    return data ? data->CurrentActiveBattlePassModule() : nullptr;
}

// Keeps the order of the list but leaves out ids without a pass, so an index into this result need
// not fit BattlePassModules().
std::vector<BattlePassSeasonModule*> MultiBattlePassSeasonModule::GetBattlePassModules() const {
    std::vector<BattlePassSeasonModule*> passes;
    for (const Ref<SeasonModuleID>& id : _BattlePassModules) {
        if (BattlePassSeasonModule* pass = id ? TryGetModule<BattlePassSeasonModule>(*id) : nullptr) {
            passes.push_back(pass);
        }
    }
    return passes;
}

// Asks the passes that are not active as well: their earned rewards can still be waiting.
bool MultiBattlePassSeasonModule::HasUnclaimedRewards() const {
    return std::ranges::any_of(GetBattlePassModules(),
                               [](const BattlePassSeasonModule* pass) { return pass->HasUnclaimedRewards(); });
}

// The track-unlock reward.

Ref<IRewardInstance> BattlePassRewardInstance::GetCopy(bool) const {
    // The copy refers to the same id and track objects, whichever kind of copy is asked for.
    return New<BattlePassRewardInstance>(_BattlePassID, _Track);
}

void BattlePassRewardInstance::PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const {
    // A track with the id "premium" is reported as "BattlePass_premium", always with an amount of
    // 1.
    data.push_back({_Track ? "BattlePass_" + _Track->UniqueID() : "BattlePass", 1});
}

Ref<IRewardInstance> BattlePassRewardDefinition::TryGenerateReward(bool, const GeneratorContext&) {
    return New<BattlePassRewardInstance>(_BattlePassID, _Track);
}

namespace {

// Null when the season service, the id or an active pass for it is missing. Nothing is cached, so
// each call sees the season that runs now.
BattlePassSeasonModule* RunningPass(const Ref<SeasonModuleID>& id) {
    const Weak<SeasonalityManager> seasons = AGame::Service<SeasonalityManager>();
    return seasons && id ? seasons->TryGetActiveUniqueModule<BattlePassSeasonModule>(*id) : nullptr;
}

}  // namespace

bool BattlePassRewardClaimer::CanClaim(const BattlePassRewardInstance& reward) const {
    const BattlePassSeasonModule* pass = RunningPass(reward.BattlePassID());
    return pass && reward.Track() && !pass->IsTrackUnlocked(*reward.Track());
}

bool BattlePassRewardClaimer::Claim(BattlePassRewardInstance& reward, ClaimResultContext&) {
    // RunningPass would return null here as well; the separate check lets the log tell a missing
    // service from a missing pass.
    if (!AGame::Service<SeasonalityManager>()) {
        Log::Error("[BattlePassRewardClaimer] Seasonality Manager not found");
        return false;
    }
    BattlePassSeasonModule* pass = RunningPass(reward.BattlePassID());
    if (!pass) {
        Log::Error("[BattlePassRewardClaimer] Battle Pass Module not found");
        return false;
    }
    if (!pass->TryUnlockTrack(reward.Track())) {
        Log::Error("[BattlePassRewardClaimer] Track couldn't be unlocked");
        return false;
    }
    return true;
}

// The requirement.

void BattlePassUnlockedRequirement::RegisterListeners() {
    AGame::AddOnServiceCallback<SeasonalityManager>(
        Action<Weak<SeasonalityManager>>(this, [this](const Weak<SeasonalityManager>& seasons) {
            // The service is taken once. A later callback is ignored, so the season listener is
            // not added twice.
            if (!seasons || _seasonalityManager) return;
            _seasonalityManager = seasons;
            seasons->SeasonStateChanged.AddListener(this, &BattlePassUnlockedRequirement::OnSeasonStateChanged);
            // A season may be running already, so the state is read now and not only at the next
            // season change.
            RefreshState();
        }));
}

void BattlePassUnlockedRequirement::UnregisterListeners() {
    FollowPass(nullptr);
    // The field is emptied along with the listener, so GetValue is false from here on and a later
    // RegisterListeners can take the service again.
    if (const Weak<SeasonalityManager> seasons = std::exchange(_seasonalityManager, nullptr)) {
        seasons->SeasonStateChanged.RemoveListener(this, &BattlePassUnlockedRequirement::OnSeasonStateChanged);
    }
}

// The old listener is removed while _module still points to the old pass. Following the same pass
// again therefore leaves one listener, and null only lets go.
void BattlePassUnlockedRequirement::FollowPass(BattlePassSeasonModule* pass) {
    if (_module) _module->TrackUnlocked.RemoveListener(this, &BattlePassUnlockedRequirement::OnTrackUnlocked);
    _module = pass;
    if (pass) pass->TrackUnlocked.AddListener(this, &BattlePassUnlockedRequirement::OnTrackUnlocked);
}

void BattlePassUnlockedRequirement::RefreshState() {
    // A pass that no longer runs is let go, so that the requirement follows the running season.
    FollowPass(_seasonalityManager && _BattlePassID
                   ? _seasonalityManager->TryGetActiveUniqueModule<BattlePassSeasonModule>(*_BattlePassID)
                   : nullptr);
    // Sent even if the value is the same as before; listeners have to read GetValue themselves.
    DispatchStateChanged();
}

void BattlePassUnlockedRequirement::OnTrackUnlocked(BattlePassTrackDefinition* track) {
    if (track == _BattlePassTrack.Get()) DispatchStateChanged();
}

bool BattlePassUnlockedRequirement::GetValue() const {
    return _seasonalityManager && _module && _BattlePassTrack && _module->IsTrackUnlocked(*_BattlePassTrack);
}

// Analytics.

std::string BattlePassAnalyticsModule::GetTrackJson(const std::vector<Ref<BattlePassTrackDefinition>>& tracks) {
    std::string json = "[";
    for (const Ref<BattlePassTrackDefinition>& track : tracks) {
        // Only the opening bracket means length 1 and no comma. After the first id the text is
        // longer, even for a missing track, which is written as "".
        if (json.size() > 1) json += ",";
        json += "\"" + (track ? track->UniqueID() : std::string()) + "\"";
    }
    return json + "]";
}

void BattlePassAnalyticsModule::RegisterListeners() {
    RegisterEventHandler(&BattlePassAnalyticsModule::OnRewardClaimed);
    RegisterEventHandler(&BattlePassAnalyticsModule::OnTierSkipped);
    RegisterEventHandler(&BattlePassAnalyticsModule::OnBankClaimed);
}

void BattlePassAnalyticsModule::OnRewardClaimed(const BattlePassRewardClaimedEvent& claimed) {
    // The event is kept by reference because the reward parameters are added to it after this
    // chain.
    AnalyticsEvent& event = LogEvent(EVENT_BP_REWARD_CLAIMED)
                                .Param(PARAM_BATTLE_PASS_SEASON, claimed.SeasonName)
                                .Param(PARAM_BATTLE_PASS_TYPE, claimed.BpType)
                                .Param(PARAM_BATTLE_PASS_TRACK, GetTrackJson(claimed.BpTrack))
                                .Param(PARAM_BATTLE_PASS_TIER, claimed.Tier)
                                .Param(PARAM_BATTLE_PASS_CLAIM_TYPE, claimed.ClaimType);
    RewardsAnalytics::ParamRewards(event, claimed.Reward);
}

void BattlePassAnalyticsModule::OnTierSkipped(const BattlePassTierSkippedEvent& skipped) {
    LogEvent(EVENT_BP_TIER_SKIPPED)
        .Param(PARAM_BATTLE_PASS_SEASON, skipped.SeasonName)
        .Param(PARAM_BATTLE_PASS_TYPE, skipped.BpType)
        .Param(PARAM_BATTLE_PASS_TIER_OLD, skipped.TierOld)
        .Param(PARAM_BATTLE_PASS_TIER_NEW, skipped.TierNew);
}

void BattlePassAnalyticsModule::OnBankClaimed(const BattlePassBonusBankClaimedEvent& claimed) {
    AnalyticsEvent& event = LogEvent(EVENT_BP_BB_CLAIMED)
                                .Param(PARAM_BATTLE_PASS_SEASON, claimed.SeasonName)
                                .Param(PARAM_BATTLE_PASS_TYPE, claimed.BpType);
    RewardsAnalytics::ParamRewards(event, claimed.Reward);
}

}  // namespace ModuleBundles
}  // namespace Seasonality
}  // namespace Entities
