/*
 * Presents the result of a run and lets a watched video pay its reward a second time. Preparing
 * the window fills it from the context, opening it starts the reveal, and the end of the reveal
 * sets off the visual claim. Doubling claims the remainder and then sends the doubled reward
 * through the same display and reveal. _claimToShow carries the claim whose animation is still
 * due, and each ShowReward replaces it.
 */
#include "Entities/Level/Windows/AfterLevelWindowController.h"

#include "Engine/Core/Log.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/Global/SocialStatsProvider.h"
#include "Entities/Global/Vibrator.h"
#include "Entities/Level/RunEvents.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/StageLevelContext.h"
#include "Entities/Monetization/MonetizationManager.h"
#include "Entities/Rewards/Claiming/RewardSummaryRevealController.h"
#include "Korrin/Adverts/Views/VideoButton.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(AfterLevelWindowController, WindowController) {
    FIELD(_VictoryToggle).Required();
    FIELD(_StarsToggleState);
    FIELD(_BetterThanOtherPlayersText).Required();
    FIELD(_RewardDisplay).Required();
    FIELD(_RewardSummaryRevealController).Required();
    FIELD(_HasRewardToggle).Required();
    FIELD(_ToggleDoubleRewardButtonAvailable).Required();
    FIELD(_DoubleRewardButton).Required();
    FIELD(_VictorySound);
    FIELD(_DefeatSound);
    FIELD(_ClaimSound);
}

namespace {

// Decides whether doubling is offered: a reward of tower materials alone does not bring up the
// button.
bool HoldsCoins(const Ref<IRewardInstance>& reward) {
    if (!reward) return false;
    const auto coins = CurrencyRewardsExtensionMethods::ExtractCurrencyRewardInstance(
        reward, CurrencyGlobalData::Instance()->SoftCurrency);
    return coins && coins->Amount() != 0;
}

}  // namespace

Ref<Object> AfterLevelWindowController::DefaultContext() {
    const CurrencyAmount coins{CurrencyGlobalData::Instance()->SoftCurrency,
                               100.0 * Engine::Random::Cosmetic().Range(1, 10)};
    const auto context = New<AfterLevelWindowContext>();
    // Set through SetReward and not by assignment, because the window also reads DoubleReward and
    // DoubleRewardRemainder, which are worked out there.
    context->SetReward(New<MultiRewardInstance>(RewardList{New<CurrencyIntRewardInstance>(coins)}));
    context->ResultType = Engine::Random::Cosmetic().Value() > 0.5f ? RunResultType::Win : RunResultType::Loss;
    context->AchievedStars = RunInstance::MAX_STARS;
    context->RewardClaimResultContext = New<ClaimResultContext>();
    return context;
}

void AfterLevelWindowController::PrepareToOpenWindow(AfterLevelWindowContext& context) {
    context.ResultType == RunResultType::Win ? ShowVictory(context) : ShowDefeat();
    ShowReward(context.Reward, context.RewardClaimResultContext);
    _RewardSummaryRevealController->EffectCompletedSignal.AddListener(this,
                                                                      &AfterLevelWindowController::PerformVisualClaim);
    for (int star = 0; star < std::ssize(_StarsToggleState); ++star) {
        // With 2 stars achieved, the toggles at 0 and 1 are on and the rest are off.
        _StarsToggleState[star]->SetState(star < context.AchievedStars);
    }
    _ToggleDoubleRewardButtonAvailable->SetState(HoldsCoins(context.DoubleReward));
    _DoubleRewardButton->Owner().SetActive(true);
    _DoubleRewardButton->SignalVideoWatched.AddListener(this, &AfterLevelWindowController::PerformDoubleReward);
}

void AfterLevelWindowController::OnWindowClosing() {
    // The player may close the window before the reveal has ended, and the claim is then shown
    // here. If it was shown already, the call does nothing.
    PerformVisualClaim();
    _RewardSummaryRevealController->EffectCompletedSignal.RemoveListener(
        this, &AfterLevelWindowController::PerformVisualClaim);
    _DoubleRewardButton->SignalVideoWatched.RemoveListener(this, &AfterLevelWindowController::PerformDoubleReward);
    if (const Weak<MonetizationManager> policy = AGame::TryGetService<MonetizationManager>())
        policy->ShowInterstitialIfPossible(INTERSTITIAL_PLACEMENT);
    WindowController::OnWindowClosing();
}

void AfterLevelWindowController::OnWindowOpened() {
    WindowController::OnWindowOpened();
    _RewardSummaryRevealController->PlayRevealEffect(false);
}

void AfterLevelWindowController::ShowVictory(const AfterLevelWindowContext& context) {
    _VictoryToggle->SetState(true);
    Sounds::Play(_VictorySound);
    // Only a stage has an index to compare by; for other contexts the text is left as it is.
    if (const auto stage = Cast<StageLevelContext>(context.LevelContext)) {
        // The comparison service knows the other players; without it the game's own estimate stands in.
        const Weak<ISocialStatsProvider> stats = AGame::TryGetService<ISocialStatsProvider>();
        const float share = stats ? stats->GetBetterThanPercentageOfPlayersForWorld(stage->StageIndex())
                                  : EstimatedShareOfPlayersBehind(stage->StageIndex());
        // Both sources give a fraction, so 0.85 becomes 85 for the text.
        _BetterThanOtherPlayersText->SetVariable("percent", share * 100);
    }
    // The two lists pair up by position: 350 ms at full strength, 150 ms of silence at 0, and so
    // on. The -1 means that the pattern does not repeat.
    Vibrator::AndroidVibrate({350, 150, 350, 150, 500}, {255, 0, 255, 0, 255}, -1, true);
}

void AfterLevelWindowController::ShowDefeat() {
    _VictoryToggle->SetState(false);
    Sounds::Play(_DefeatSound);
    Vibrator::AndroidVibrate({250, 100, 300}, {255, 0, 255}, -1, true);
}

void AfterLevelWindowController::ShowReward(const Ref<IRewardInstance>& reward, Ref<ClaimResultContext> claim) {
    _claimToShow = std::move(claim);
    // Wrapping the reward lets a single reward and a bundle be asked the same question.
    _HasRewardToggle->SetState(!New<MultiRewardInstance>(reward)->IsEmpty());
    _RewardDisplay->ReplaceRewardInstance(reward);
    // Puts the reveal back to its start, which the doubled reward needs because the effect has
    // already played for the first one.
    _RewardSummaryRevealController->SetInitialState();
}

void AfterLevelWindowController::PerformVisualClaim() {
    // Reached from the end of the reveal, from closing and from doubling, so whichever comes first
    // plays the claim and the others stop here. The claim is null when it was refused.
    if (!_claimToShow || _claimToShow->AlreadyVisuallyClaimed()) return;
    // The coins fly from the frame that holds the tiles.
    SceneObject& display = _RewardDisplay->Owner();
    _claimToShow->PerformVisualClaim(display.Parent() ? *display.Parent() : display);
    Sounds::Play(_ClaimSound);
}

void AfterLevelWindowController::PerformDoubleReward() {
    const AfterLevelWindowContext& context = CurrentContext();
    if (context.DoubleRewardRemainder->IsClaimed())
        return Log::Error("Attempted to claim already claimed double-reward!");
    // Has to run before ShowReward below, which overwrites _claimToShow and would drop the first
    // reward's animation if it were still due.
    PerformVisualClaim();
    // Switched off before the claim, so the offer does not come back even when the claim is
    // refused.
    _ToggleDoubleRewardButtonAvailable->SetState(false);
    // The original reward is already paid, so only the remainder is claimed. After a run that paid
    // 100 coins this pays 100 more, while the window goes on to show 200.
    const SilentClaim claim = AGame::Service<IGlobalRewardClaimer>()->TryClaimSilently(*context.DoubleRewardRemainder);
    if (!claim) return Log::Error("[AfterLevelWindowController] The doubled reward was refused");

    ShowReward(context.DoubleReward, claim.Context);
    _RewardSummaryRevealController->PlayRevealEffect(false);
    AGame::GlobalEventAggregator().Trigger(EventStageRewardsDoubled{});
}

}  // namespace Entities
