/*
 * Concludes a finished run in a single coroutine that OnEnter() starts. Conclude() gathers the
 * result, reward and stars, records the progress and claims the reward before the window opens, so
 * closing the window only decides when the level ends. It works on its own reference to the run
 * and on the scene's destroy token, so leaving the state does not stop it.
 */
#include "Entities/Level/States/AfterLevelState.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Entities/Level/ChallengeLevelContext.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Speed/TimeScaleManager.h"
#include "Entities/Level/StageLevelContext.h"
#include "Entities/Level/Windows/AfterLevelWindowContext.h"
#include "Entities/Seasonality/Challenge/ChallengeLevelModule.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(AfterLevelState, ALevelState) {
    FIELD(_AfterLevelWindow).Required();
    FIELD(_GamesPlayedVariable).Required();
}

namespace {

void RecordChallengeProgress(const RunInstance& run, const ChallengeLevelContext& challenge) {
    ChallengeLevelModule* module = challenge.GetChallengeLevelModule();
    if (!module) return Log::Warning("[AfterLevelState] The challenge's season has gone; its floor stays");
    module->MoveAfterAttempt(run.IsWin(), challenge.StartStageIndex(), challenge.CurrentStageIndexWithinAttempt());
}

void RecordProgress(const RunInstance& run) {
    // A challenge returns here, so the campaign's counters below are left alone.
    if (const auto challenge = Cast<ChallengeLevelContext>(run.LevelContext()))
        return RecordChallengeProgress(run, *challenge);
    const auto stage = Cast<StageLevelContext>(run.LevelContext());
    const auto world = AGame::Service<WorldManager>();
    if (!stage || !world) return;
    // Only a loss counts; a surrender leaves the number as it was.
    if (run.Result() == RunResultType::Loss) world->SetLostRunsCount(world->LostRunsCount() + 1);
    // The maximum keeps a replay from lowering the record: with index 7 completed, winning index 3
    // leaves 7.
    if (run.IsWin())
        world->SetHighestStageIndexCompleted(std::max(world->HighestStageIndexCompleted(), stage->StageIndex()));
}

}  // namespace

static_assert(AfterLevelState::MAX_STARS == RunInstance::MAX_STARS, "the run counts the stars that the state shows");

void AfterLevelState::Initialize() {
    _windowManager = AGame::Service<WindowManager>();
    _rewardClaimer = AGame::Service<IGlobalRewardClaimer>();
}

void AfterLevelState::OnEnter() {
    _leaving.Restart();
    Conclude(_run);
}

Task<> AfterLevelState::Conclude(Ref<RunInstance> run) {
    const CancellationToken token = _scene->DestroyToken();
    const auto context = New<AfterLevelWindowContext>();
    context->ResultType = run->Result();
    context->LevelContext = run->LevelContext();
    // The claim below dereferences the reward, so there has to be an object here even when the run
    // yields none.
    context->SetReward(OrEmpty(run->GenerateReward()));
    context->AchievedStars = run->EvaluateAchievedStars();
    RecordProgress(*run);

    // A refused claim still shows the reward, with whatever the claim made of it.
    const SilentClaim claim = _rewardClaimer->TryClaimSilently(*context->Reward);
    context->RewardClaimResultContext = claim.Context;
    if (!claim) Log::Error("[AfterLevelState] The run's reward was refused");
    run->DispatchRunEndedEvent(context->Reward);

    _windowManager->CloseAllWindows();
    // Time has to run again before the window opens, since a stop left over from the battle would
    // hold up whatever moves on game time.
    AGame::Service<TimeScaleManager>()->ResumeTimeImmediately();
    co_await WithCancellation(_AfterLevelWindow->OpenWindow(context)->WaitForClosing(), token);
    // If the scene was destroyed during the wait, the conclusion ends here, and neither the games
    // counter nor CloseLevel() is reached.
    token.ThrowIfCanceled();
    // Repeated because time may have been stopped again while the window was open.
    AGame::Service<TimeScaleManager>()->ResumeTimeImmediately();
    ++*_GamesPlayedVariable;
    AGame::Service<LevelManager>()->CloseLevel();
}

}  // namespace Entities
