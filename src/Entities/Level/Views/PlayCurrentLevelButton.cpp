/*
 * Shows the price and state of the current stage and, on a click, checks, charges and starts it.
 * OnShow listens to the button and to changes of stage or mode, and Refresh redraws everything
 * from the world manager's current stage. A click passes four gates in order: no run is current,
 * the mode is unlocked, the content can be played, and the energy is paid. Payment comes last so
 * that none of the other refusals costs energy. A failed payment goes to OnNotEnoughEnergy, which
 * tries its answers one after the other.
 */
#include "Entities/Level/Views/PlayCurrentLevelButton.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/Level/GameplayGlobalData.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/StageLevelContext.h"
#include "Entities/View/ViewExtensions.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/CustomUI/InGameNotifications/InGameNotifications.h"
#include "Korrin/InfoBubbles/InfoBubbleControllers.h"
#include "Korrin/InfoBubbles/InfoBubbleDefinitions.h"
#include "Korrin/InfoBubbles/InfoBubbleManager.h"
#include "Korrin/Offers/IOfferManager.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Tweens/TweenAnimationController.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {

REFLECT(PlayCurrentLevelButton, AViewBehaviour) {
    FIELD(_PlayButton).Required();
    FIELD(_NotEnoughEnergyInfoBubble);
    FIELD(_EnergyCostDisplay).Required();
    FIELD(_IsStageDiffModeUnlockedToggle).Required();
    FIELD(_IsStageCompletedToggle);
    FIELD(_StageDiffModeMultiState);
    FIELD(_CurrencyWindow);
    FIELD(_NotEnoughEnergyAnimation);
}

// A stage that is not a campaign stage gets an amount of zero energy instead of no amount, so the
// display and the payment need no special case for free stages.
CurrencyAmount PlayCurrentLevelButton::GetEnergyCost(const StageInstance& stage) {
    const CurrencyAmount nothing{CurrencyGlobalData::Instance()->Energy, 0};
    if (!Cast<CampaignStageDefinition>(stage.Definition())) return nothing;
    return nothing.CopyWithValue(
        GameplayGlobalData::GetStageEnergyCostConfig().GetEnergyCostForStage(stage.StageIndex()));
}

void PlayCurrentLevelButton::OnWake() {
    // Before the base's wake, which shows the button at once under a shown parent: the services are there by then.
    AGame::WhenService<WorldManager>()->Then(this, [this](const Weak<WorldManager>& world) { _worldManager = world; });
    AGame::WhenService<ICurrencyManager>()->Then(
        this, [this](const Weak<ICurrencyManager>& wallet) { _currencyManager = wallet; });
    AGame::WhenService<InfoBubbleManager>()->Then(
        this, [this](const Weak<InfoBubbleManager>& bubbles) { _infoBubbleManager = bubbles; });
    AViewBehaviour::OnWake();
}

void PlayCurrentLevelButton::OnShow() {
    AViewBehaviour::OnShow();
    _PlayButton->ClickedSignal.AddListener(this, &PlayCurrentLevelButton::OnPlayButtonClicked);
    _worldManager->CurrentStageChangedSignal.AddListener(this, &PlayCurrentLevelButton::Refresh);
    _worldManager->StageModeChangedSignal.AddListener(this, &PlayCurrentLevelButton::Refresh);
    // Changes made while the button was hidden were not heard, so it catches up once here.
    Refresh();
}

void PlayCurrentLevelButton::OnHide() {
    _PlayButton->ClickedSignal.RemoveListener(this, &PlayCurrentLevelButton::OnPlayButtonClicked);
    // The world service may be gone by the time the button is hidden.
    if (_worldManager) {
        _worldManager->CurrentStageChangedSignal.RemoveListener(this, &PlayCurrentLevelButton::Refresh);
        _worldManager->StageModeChangedSignal.RemoveListener(this, &PlayCurrentLevelButton::Refresh);
    }
    AViewBehaviour::OnHide();
}

void PlayCurrentLevelButton::Refresh() {
    const Ref<StageInstance> stage = _worldManager->GetCurrentStage();
    _EnergyCostDisplay->SetAmount(GetEnergyCost(*stage));
    // This only shows the lock; the click handler tests it again before it starts anything.
    _IsStageDiffModeUnlockedToggle->SetState(
        _worldManager->IsStageDiffModeUnlocked(stage->SelectedDiffMode(), stage->StageIndex()));
    // Completion goes by index alone, whatever the mode: with 4 as the highest completed index,
    // stages up to 4 count as completed and stage 5 does not.
    if (_IsStageCompletedToggle)
        _IsStageCompletedToggle->SetState(_worldManager->HighestStageIndexCompleted() >= stage->StageIndex());
    if (_StageDiffModeMultiState) _StageDiffModeMultiState->ApplyState(stage->SelectedDiffMode());
}

void PlayCurrentLevelButton::OnPlayButtonClicked() {
    const auto levels = AGame::Service<LevelManager>();
    // A second tap while the level loads must not pay again.
    if (levels->CurrentRunInstance()) return;

    const Ref<StageInstance> stage = _worldManager->GetCurrentStage();
    // Read once, so that the mode checked here is also the one the run starts with.
    const StageDiffMode mode = stage->SelectedDiffMode();
    if (!_worldManager->IsStageDiffModeUnlocked(mode, stage->StageIndex())) {
        return Log::Error("Stage diff mode {} is not unlocked for stage {}. Cannot play.", EnumName(mode),
                          stage->StageIndex());
    }
    const Ref<StageLevelContext> context = New<StageLevelContext>(stage, mode);
    // Its content was reported as it loaded; the player only learns that this stage cannot be played yet.
    if (!LevelManager::CanPlay(*context)) {
        return AGame::GlobalEventAggregator().Trigger(CustomLocalizedNotificationEvent(
            "Battle/StageUnplayable", "Battle/StageUnplayableInfo", nullptr, Color::WHITE));
    }
    // The same function fills the cost display, so the player pays by the rule that set the price
    // shown.
    const CurrencyAmount cost = GetEnergyCost(*stage);
    // Tests and takes the energy in one call. Nothing after it in this method can turn the start
    // down.
    if (!_currencyManager->TrySpendCurrency(cost)) return OnNotEnoughEnergy(cost);
    levels->StartLevel(context);
}

// The conditions do part of the work: the shop and offer calls open their own window and return
// true if they did, which ends the chain. Their order is therefore the order of preference, and
// moving a branch changes what the player sees. A currency window that is set while the shop is
// unavailable is passed over, and the later answers get their turn.
void PlayCurrentLevelButton::OnNotEnoughEnergy(const CurrencyAmount& cost) {
    const Weak<ViewExtensions> views = AGame::Service<ViewExtensions>();
    if (_CurrencyWindow && views->IsShopAvailable()) {
        _CurrencyWindow->OpenWindow();
    } else if (views->TryOpenShopWindowForCurrency(cost.CurrencyDefinition())) {
        return;
    } else if (DisplayOfferForShortfall(cost)) {
        // Before the shop opens, the store's own offer window sells energy.
        return;
    } else if (_NotEnoughEnergyInfoBubble && _infoBubbleManager) {
        // Further clicks do not stack a second notice on the one still showing.
        if (_notEnoughEnergyBubble && _notEnoughEnergyBubble->IsVisible()) return;
        _notEnoughEnergyBubble = _infoBubbleManager->ShowBubble(*_NotEnoughEnergyInfoBubble, Owner());
        // Showing may yield no bubble, and then there is nothing to listen to.
        if (_notEnoughEnergyBubble) {
            _notEnoughEnergyBubble->VisibilityChanged.AddListener(
                this, &PlayCurrentLevelButton::OnNotEnoughEnergyBubbleVisibilityChanged);
        }
    } else if (_NotEnoughEnergyAnimation) {
        // Also reached when a notice is assigned but the bubble service is not there.
        _NotEnoughEnergyAnimation->Play();
    }
}

void PlayCurrentLevelButton::OnNotEnoughEnergyBubbleVisibilityChanged(bool visible) {
    // Only the change to hidden matters, as it ends the notice's life here.
    if (visible || !_notEnoughEnergyBubble) return;
    // Empties the field and drops the listener in one step, so the next shortfall starts with a
    // new bubble.
    std::exchange(_notEnoughEnergyBubble, nullptr)
        ->VisibilityChanged.RemoveListener(this, &PlayCurrentLevelButton::OnNotEnoughEnergyBubbleVisibilityChanged);
}

}  // namespace Entities
