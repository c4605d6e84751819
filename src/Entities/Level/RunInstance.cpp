/*
 * Keeps the record of one run and turns the results of its waves into the result of the run.
 * SetWaveResult reports a wave to analytics and then either advances the wave index or settles the
 * outcome; the stars, the reward and the ended event are worked out from that outcome, so they
 * belong after it. The wave index lives in the level context, not in the record itself. Fields
 * changed through Store also mark the record dirty, so that it is written at the end of the frame.
 */
#include "Entities/Level/RunInstance.h"

#include "Engine/Crypto/Crypto.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Identity/UserIdProviders.h"
#include "Entities/Level/ChallengeLevelContext.h"
#include "Entities/Level/Flow/DifficultyScaling.h"
#include "Entities/Level/Flow/LevelFlowDefinitions.h"
#include "Entities/Level/GridArea/Grid.h"
#include "Entities/Level/RunEvents.h"
#include "Entities/Level/StageLevelContext.h"
#include "Entities/Level/Statistics/LevelAnalyticsController.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/PlayerController.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Entities/Seasonality/Challenge/ChallengeLevelModule.h"
#include "Entities/Skills/ASkillInstance.h"
#include "Entities/WorldProgress/RunRewards.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Entities/WorldProgress/StageModeWrapper.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Entities/WorldProgress/WorldProgressSaveData.h"
#include "Korrin/Analytics/EngagementTime.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/RewardInstance.h"

namespace Entities {

// The names are the keys of the written record, mixed case included, so changing one changes the
// format. The result, the player and the enemies have no entry: a record that is read back starts
// as a Loss with an empty field.
REFLECT(RunInstance, APersistentSaveNode) {
    FIELD(_id).Json("ID");
    FIELD(_index).Json("Index");
    FIELD(_stage).Json("Def");
    FIELD(_levelContext).Json("LvlCtx");
    FIELD(_grid).Json("Grid");
    FIELD(_gridTowers).Json("GridTowers");
    FIELD(_depotTowers).Json("DepotTowers");
    FIELD(_currentSkills).Json("CurrentSkills");
    FIELD(_adRerollCount).Json("AdRerollCount");
    FIELD(_freeRerollCount).Json("FreeRerollCount");
    FIELD(_playerInGameLevel).Json("PlayerInGameLevel");
    FIELD(_paidStoreCardCount).Json("PaidStoreCardCount");
    FIELD(_elapsedTime).Json("ElapsedTime");
    FIELD(_reviveCount).Json("ReviveCount");
    FIELD(_reviveResult).Json("ReviveResult");
    FIELD(_droneResult).Json("droneResult");
    FIELD(_magicButtonResult).Json("magicButtonResult");
    FIELD(_skillChoiceTakeAll).Json("skillChoiceTakeAll");
}

namespace {

// The comma appears only between two texts that both have content: "a" and "b" give "a,b", while
// "" and "b" give "b".
std::string JoinEntries(const std::string& first, const std::string& second) {
    return first.empty() || second.empty() ? first + second : first + "," + second;
}

// Keeps the order of the towers. Every handle must still point to a live tower, because it is
// followed without a test.
std::vector<Ref<RedadInstance>> InstancesOf(const std::vector<Weak<RedadController>>& towers) {
    std::vector<Ref<RedadInstance>> instances;
    for (const Weak<RedadController>& tower : towers) instances.emplace_back(&tower->GetRedadInstance());
    return instances;
}

}  // namespace

// The context may be null here, but the wave methods follow it without a test, so it must be in
// place before they are called.
RunInstance::RunInstance(Ref<ALevelContext> levelContext)
    : _levelContext(std::move(levelContext)), _grid(New<Grid>(Vector2Int(MaxGridWidth, MaxGridHeight))) {}

void RunInstance::Initialize(PlayerController& player) {
    _player = &player;
    _index = AGame::Service<WorldManager>()->TakeNextRunIndex();
    GenerateID();
    // The index and the id are assigned directly and not through Store, so this one call marks
    // both.
    SetDirty(DirtyFlag::OnEndOfFrame);
}

// Hashing the user, the start of tracking and the present moment gives a different seed for each
// later timestamp. It does not mark the record dirty; Initialize does so afterwards.
void RunInstance::GenerateID() {
    const auto time = AGame::Service<IEngagementTimeTracker>();
    const std::string seed = fmt::format("{}_{}_{}", AGame::Service<IBrindleUserIDProvider>()->GetBrindleUserID(),
                                         time->TrackingStartTimestamp(), time->GetCurrentTimestamp());
    _id = Crypto::ToBase64(Crypto::Md5(seed));
}

// A stage stored in the record itself takes precedence over that of the context.
Ref<StageInstance> RunInstance::Stage() const {
    return _stage ? _stage : _levelContext->GetStageInstance();
}

Ref<StageModeWrapper> RunInstance::StageMode() const {
    const Ref<StageLevelContext> context = Cast<StageLevelContext>(_levelContext);
    return context ? Stage()->GetModeInstance(context->DiffMode()) : nullptr;
}

bool RunInstance::IsStageCleared() const {
    const Ref<StageModeWrapper> mode = StageMode();
    // Both states are asked for, so that claiming the first star's reward does not make the stage
    // count as uncleared.
    return mode && (mode->IsStarRewardUnlocked(0) || mode->IsStarRewardClaimed(0));
}

bool RunInstance::IsHardMode() const {
    const Ref<StageLevelContext> context = Cast<StageLevelContext>(_levelContext);
    return context && context->DiffMode() == StageDiffMode::Hard;
}

bool RunInstance::CanSpeedupTime() const {
    return IsStageCleared() || Cast<ChallengeLevelContext>(_levelContext) || IsHardMode();
}

// The index is held by the world progress and not by the run, so the chosen speed carries over to
// the next run.
int RunInstance::UsedSpeedUpIndex() const {
    return AGame::Service<WorldManager>()->SaveData().LastUsedSpeedIndex();
}

void RunInstance::SetUsedSpeedUpIndex(int index) {
    AGame::Service<WorldManager>()->SaveData().SetLastUsedSpeedIndex(index);
}

int RunInstance::WaveIndex() const {
    return _levelContext->CurrentWaveIndex;
}

int RunInstance::WaveCount() const {
    // Only a classic flow has a number of waves. Any other gives ENDLESS, with which
    // IsLastWaveOver stays false and AdvanceWave never records a win.
    const auto flow = Cast<ClassicLevelFlowDefinition>(_levelContext->LevelFlowDefinition());
    return flow ? flow->WaveCount() : ENDLESS;
}

Ref<WavePreset> RunInstance::GetCurrentWave() const {
    return _levelContext->LevelFlowDefinition()->GetWavePreset(WaveIndex());
}

void RunInstance::SetWaveResult(WaveResultType waveResult) {
    if (waveResult == WaveResultType::Undefined) return;
    // Told before the result has any effect, so that the wave is counted under its own index.
    if (const Weak<LevelAnalyticsController> statistics = AGame::TryGetService<LevelAnalyticsController>())
        statistics->TrackWaveCompleted(*this, WaveIndex(), waveResult);
    // AllUnitsSpawned and Finished both fall to the second branch and advance the wave.
    if (waveResult == WaveResultType::Surrender) {
        Store(_result, RunResultType::Surrender);
    } else if (waveResult != WaveResultType::Failure) {
        // A failure reported after a surrender must not turn that surrender into a loss, hence the
        // test in the last branch.
        AdvanceWave();
    } else if (_result != RunResultType::Surrender) {
        Store(_result, RunResultType::Loss);
    }
}

void RunInstance::AdvanceWave() {
    // The index moves first, because the scaling and the test for the end both read the new one.
    // With 10 waves, ending the wave at index 9 makes it 10, which is past the last, so the run is
    // won.
    ++_levelContext->CurrentWaveIndex;
    if (LevelDifficultyScaling) LevelDifficultyScaling->SetWave(WaveIndex());
    if (IsLastWaveOver()) Store(_result, RunResultType::Win);
}

bool RunInstance::TrySetWaveCheat(int waveIndex) {
    // With 10 waves the indexes 0 to 9 are accepted; an endless flow has no upper end to test
    // against.
    if (WaveCount() != ENDLESS && (waveIndex < 0 || waveIndex >= WaveCount())) return false;
    _levelContext->CurrentWaveIndex = waveIndex;
    // Sent after the index is stored, so a listener that asks for WaveIndex gets the same number.
    WaveStarted.Dispatch(waveIndex);
    return true;
}

template <class Node>
void RunInstance::ReplaceNodes(std::vector<Ref<Node>>& stored, std::vector<Ref<Node>> nodes) {
    // The old nodes leave before the new ones join. A node found in both lists thus ends up
    // registered; the other way round it would be dropped.
    UnregisterNodes(stored);
    RegisterNodes(nodes);
    // Comes last because it moves the list away, which registering still has to read.
    Store(stored, std::move(nodes));
}

void RunInstance::SetGridTowers(const std::vector<Weak<RedadController>>& towers) {
    ReplaceNodes(_gridTowers, InstancesOf(towers));
}

void RunInstance::SetDepotTowers(const std::vector<Weak<RedadController>>& towers) {
    ReplaceNodes(_depotTowers, InstancesOf(towers));
}

void RunInstance::SetCurrentSkills(std::vector<Ref<ASkillInstance>> skills) {
    ReplaceNodes(_currentSkills, std::move(skills));
}

std::vector<Ref<EnemyController>> RunInstance::TargetableEnemies() const {
    std::vector<Ref<EnemyController>> targets = _enemies;
    // The null test has to stay first, since the other two call through the reference.
    std::erase_if(targets, [](const auto& enemy) { return !enemy || !enemy->IsAlive() || !enemy->IsTargetable(); });
    return targets;
}

void RunInstance::AddEnemy(EnemyController& enemy) {
    _enemies.emplace_back(&enemy);
}

void RunInstance::RemoveEnemy(EnemyController& enemy) {
    // Matches by address, not by kind. An enemy that is not in the list is ignored, so removing
    // twice does no harm.
    const auto found = std::ranges::find(_enemies, &enemy, &Ref<EnemyController>::Get);
    if (found != _enemies.end()) _enemies.erase(found);
}

void RunInstance::AddDroneResult(bool killed) {
    // A drone killed at wave index 4 adds "Drone:4:1" and one that got away at 7 adds "Drone:7:0";
    // the index counts from zero.
    const std::string entry = fmt::format("{}:{}:{:d}", EnumName(ContentType::Drone), WaveIndex(), killed);
    Store(_droneResult, JoinEntries(_droneResult, entry));
}

void RunInstance::AddSkillChoiceTakeAll(std::string_view source, std::string_view result) {
    Store(_skillChoiceTakeAll, JoinEntries(_skillChoiceTakeAll, fmt::format("{}:{}:{}", source, WaveIndex(), result)));
}

void RunInstance::Surrender() {
    // The result is stored before the signal goes out, so listeners already find the run
    // surrendered. Going through SetWaveResult also lets analytics count the wave.
    SetWaveResult(WaveResultType::Surrender);
    SurrenderSignal.Dispatch();
}

// Anything but a win gives 0 stars. A win outside a stage run gives all of them, as there is no
// wall requirement to test.
int RunInstance::EvaluateAchievedStars() const {
    if (!IsWin()) return 0;
    const Ref<StageLevelContext> context = Cast<StageLevelContext>(_levelContext);
    if (!context) return MAX_STARS;
    const auto stage = Cast<CampaignStageDefinition>(context->StageDefinition());
    if (!stage) return 0;

    const Ref<StarRequirementDefinition>& requirements = stage->GetStarChestRequirements(context->DiffMode());
    // A stage that names no requirements for its mode asks nothing of the wall, as an empty list does.
    if (!requirements) return MAX_STARS;
    const auto& entries = requirements->Entries();
    const auto met = std::ranges::count_if(entries, [&](const StarRequirementEntry& entry) {
        // The bound is inclusive: a wall left at exactly 0.5 meets a requirement of 0.5.
        return context->RemainingPlayerHpPct >= entry._HealthFractionRequirement;
    });
    // Meeting the whole list gives full stars however short it is: two of two gives 3, one of two
    // gives 1. An empty list has nothing unmet and gives 3.
    return met == std::ssize(entries) ? MAX_STARS : static_cast<int>(met);
}

Ref<IRewardInstance> RunInstance::GenerateReward() const {
    if (const auto challenge = Cast<ChallengeLevelContext>(_levelContext)) return GenerateChallengeReward(*challenge);
    const Ref<StageLevelContext> context = Cast<StageLevelContext>(_levelContext);
    const auto stage = context ? Cast<CampaignStageDefinition>(context->StageDefinition()) : nullptr;
    // The test on the count covers ENDLESS as well as zero and so guards the division below.
    if (!stage || WaveCount() <= 0) return New<EmptyRewardInstance>();

    // Both sides are made floats first, or the division would drop the fraction. Three of 10 waves
    // give 0.3, and a won run gives 1.
    const float completed = static_cast<float>(WaveIndex()) / static_cast<float>(WaveCount());
    return stage->GenerateRunReward(*New<RunRewardContext>(context->StageIndex(), _result, completed, _elapsedTime, 0),
                                    context->DiffMode());
}

Ref<IRewardInstance> RunInstance::GenerateChallengeReward(const ChallengeLevelContext& context) const {
    ChallengeLevelModule* module = context.GetChallengeLevelModule();
    if (!module || WaveCount() <= 0) return New<EmptyRewardInstance>();

    // How many floors of the attempt were played, with the share of the last one.
    const float progress = static_cast<float>(WaveIndex()) / static_cast<float>(WaveCount()) +
                           static_cast<float>(context.CurrentStageIndexWithinAttempt());
    // Counts only floors beyond the furthest reached so far. Starting at 10 with a progress of 1.5
    // reaches 11; if the furthest was 10, one floor is new, and if it was 12, the negative
    // difference becomes 0.
    const int newStages =
        std::max(context.StartStageIndex() + Math::TruncateToInt(progress) - module->MaxReachedStageIndex(), 0);
    // The share covers the whole attempt: a progress of 1.5 with 3 stages per attempt is 0.5.
    const auto rewardContext =
        New<RunRewardContext>(context.CurrentStageIndexGlobal(), _result,
                              progress / static_cast<float>(module->StagesPerAttempt()), _elapsedTime, newStages);
    const auto reward = New<MultiRewardInstance>();
    if (const Ref<ARewardGenerator>& run = module->RunRewardGenerator())
        reward->AddReward(run->GenerateReward(true, rewardContext));
    // The run reward above is given whatever the result, and this one is added on a win. With
    // neither generator set, the reward holds no parts.
    if (const Ref<ARewardGenerator>& success = module->SuccessfulRunRewardGenerator(); success && IsWin())
        reward->AddReward(success->GenerateReward(true, rewardContext));
    return reward;
}

// The reward is handed in and not generated here, so the event carries the one that the caller
// already has. The stars are evaluated now, so the result must be final.
void RunInstance::DispatchRunEndedEvent(Ref<IRewardInstance> reward) {
    const auto analytics = AGame::Service<LevelAnalyticsController>();
    // Without analytics the event carries fresh statistics in place of null.
    AGame::GlobalEventAggregator().Trigger(RunEndedEvent{
        .Run = this,
        .Loadout = AGame::Service<LoadoutManager>()->AllEquippedTowers(),
        .Reward = std::move(reward),
        .AchievedStars = EvaluateAchievedStars(),
        .Revive = _reviveResult,
        .SkillChoiceTakeAll = _skillChoiceTakeAll,
        .BonusBs = JoinEntries(_magicButtonResult, _droneResult),
        .Stats = analytics ? Ref<LevelAggregativeStats>(&analytics->GetLevelAggregativeStats())
                           : New<LevelAggregativeStats>(),
    });
}

}  // namespace Entities
