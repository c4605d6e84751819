/*
 * Shows quests on screen and turns clicks on them into claims, swaps and navigation. A screen
 * controller starts its category displays one frame after it is shown; each display filters and
 * orders its category's quests and hands them to its cards by index. A card binds one quest,
 * redraws whenever that quest's signal fires, and sends clicks back to the quest or the category,
 * whose signals then cause the next redraw. Subscriptions are removed before they are added, or
 * taken off again in Terminate or OnDestroy, because binding happens again on every category
 * update.
 */
#include "Entities/Quests/QuestViews.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Text/Text.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Entities/Quests/MultiTrackQuests.h"
#include "Entities/Quests/QuestKinds.h"
#include "Entities/Quests/QuestManager.h"
#include "Entities/Quests/TimedQuestCategories.h"
#include "Entities/Rewards/Views/RewardInfoBubbles.h"
#include "Entities/View/ViewExtensions.h"
#include "Korrin/Adverts/Views/VideoButton.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CustomUI/Progress/ProgressBars.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplayController.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/Timer/TimerViews.h"
#include "Korrin/Utils/Animations/AnimationExtensions.h"
#include "Korrin/Utils/Tasks/Routine.h"

namespace Entities {

REFLECT(AQuestDisplayController, Component) {
    FIELD(_TitleText);
    FIELD(_ProgressPercentageText);
    FIELD(_ProgressBar);
    // Zero is a meaningful setting: ShowProgress then jumps to the value and starts no tween.
    FIELD(_SliderTweenDuration).Min(0);
    FIELD(_SliderEase);
    FIELD(_ProgressText);
    FIELD(_RewardDisplay);
    FIELD(_StateBehaviour);
    FIELD(_CanProgressToggle);
}

REFLECT(ABaseQuestDisplayController, AQuestDisplayController) {
    FIELD(_MultiStatePreset);
    FIELD(_QuestGraphic);
    FIELD(_ClaimCompletedQuestButton);
    FIELD(_Animator);
    FIELD(_QuestPointsText);
    FIELD(_SwapQuestButton);
    FIELD(_CanSwapState);
}

REFLECT(SimpleQuestDisplayController, ABaseQuestDisplayController) {
    FIELD(_ParamsManager);
}
REFLECT(MultiTrackQuestProgressDot, Component) {
    FIELD(_StateBehaviour).Required();
}
REFLECT(MultiTrackQuestProgressDisplayController, AViewBehaviour) {
    FIELD(_ProgressDots);
}
REFLECT(MultiTrackQuestDisplayController, ABaseQuestDisplayController) {
    FIELD(_ProgressDisplayController);
}

REFLECT(NavigatableQuestDisplayController, ABaseQuestDisplayController) {
    FIELD(_NavigateButton);
    FIELD(_VoluntaryVideoButton).Alias("_VideoButton");
}

REFLECT(QuestPointProgressiveRewardDisplay, Component) {
    FIELD(_ProgressionNumber);
    FIELD(_RewardDisplay);
    FIELD(_IsAvailable);
    FIELD(_IsClaimed);
    FIELD(_Button).Required();
    FIELD(_State);
    FIELD(_InfoBubbleButton);
}

REFLECT(QuestPointProgressiveQuestDisplayController, ABaseQuestDisplayController) {
    FIELD(_RewardDisplays);
}

REFLECT(ABaseQuestCategoryDisplay<>, Component) {
    FIELD(_CategoryDefinition).Required();
    FIELD(_SwapCooldownTimer);
    FIELD(_SwapCooldownToggle);
    FIELD(_HasActiveQuestsToggle);
    FIELD(_IsCompletedAndClaimedToggle);
}

REFLECT(SimpleQuestCategoryDisplay, ABaseQuestCategoryDisplay<ABaseQuestDisplayController>) {}

REFLECT(TimedQuestCategoryDisplay, SimpleQuestCategoryDisplay) {
    FIELD(_TimerView);
}
REFLECT(MultiTrackQuestCategoryDisplay, SimpleQuestCategoryDisplay) {}
REFLECT(QuestsViewController, AViewBehaviour) {
    FIELD(_CategoryDisplays);
}
REFLECT(TwoChildrenSizeChanger, Component) {
    FIELD(_Parent);
    FIELD(_Child1);
    FIELD(_Child2);
    FIELD(_Padding);
}

// ---- The quest view

AQuestDisplayController::~AQuestDisplayController() = default;

// Binds the view to a quest and draws it. It may be called again with the same quest, which
// happens each time the category display refreshes; the bar then tweens from where it stands
// instead of jumping.
void AQuestDisplayController::Initialize(const Ref<AQuestInstance<>>& quest) {
    if (!quest) return;
    const bool another = quest != _questInstance;
    // Has to run before the pointer changes, since Listen works on _questInstance and would
    // otherwise leave the old quest's subscription in place.
    if (another) Listen(false);
    _questInstance = quest;
    // A first or different quest sets the bar at once, so that it doesn't slide from a value that
    // belonged to another quest.
    if (another || !_isInitialized) JumpToProgress(quest->CurrentProgress());
    UpdateDisplay();
    // Before listening: the update that clearing the flag causes is already shown.
    ClearNewFlag();
    _isInitialized = true;
    Listen(true);
}

// Removes before adding, so repeated calls with true leave a single subscription; false only
// removes.
void AQuestDisplayController::Listen(bool listen) {
    if (!_questInstance) return;
    _questInstance->StateUpdatedSignal.RemoveListener(this, &AQuestDisplayController::UpdateDisplay);
    if (listen) _questInstance->StateUpdatedSignal.AddListener(this, &AQuestDisplayController::UpdateDisplay);
}

// The flag is written only when it is set, so a refresh of a quest already seen causes no further
// state update.
void AQuestDisplayController::ClearNewFlag() {
    if (_questInstance && _questInstance->IsNew()) _questInstance->SetIsNew(false);
}

// Redraws everything from the quest's present state and keeps no values of its own between calls.
// Each widget is optional, so a prefab may leave out those it has no use for.
void AQuestDisplayController::UpdateDisplay() {
    AQuestInstance<>* quest = _questInstance.Get();
    if (!quest) return;
    if (_TitleText) {
        const LocalizedString* title = quest->Definition() ? quest->Definition()->TitleLocalized() : nullptr;
        // The parameters are filled into a copy, so the definition's own text stays unchanged for
        // other quests that use it.
        LocalizedString text = title ? *title : LocalizedString();
        quest->PopulateLocalizeParams(text);
        _TitleText->SetString(std::move(text));
    }
    if (_RewardDisplay) {
        // Cleaned before the reward is checked, so a quest without one leaves the display empty
        // and not with the previous reward.
        _RewardDisplay->CleanDisplay();
        if (quest->Reward()) _RewardDisplay->SetRewardInstance(quest->Reward());
    }
    const float progress = quest->CurrentProgress();
    // Progress is a fraction: 0.25 reads "25%". This text takes the raw value, while the bar below
    // clamps it to 0..1.
    if (_ProgressPercentageText) _ProgressPercentageText->SetText(Format("{0:0}%", progress * 100));
    ShowProgress(progress);
    if (_ProgressText) _ProgressText->SetText(quest->GetProgressText());
    if (_StateBehaviour) {
        // Claimable is tested first and so wins over claimed. A quest that is neither shows as in
        // progress, even when it is completed.
        _StateBehaviour->ApplyState(quest->IsClaimable() ? QuestDisplayState::Claimable
                                    : quest->IsClaimed() ? QuestDisplayState::Claimed
                                                         : QuestDisplayState::InProgress);
    }
    if (_CanProgressToggle) _CanProgressToggle->SetState(quest->CanProgress());
}

// Animates the bar to the given progress. It starts from what the bar shows now, not from the last
// target: if an update to 0.8 arrives while a tween towards 0.6 has reached 0.4, the new tween
// runs from 0.4 to 0.8.
void AQuestDisplayController::ShowProgress(float progress) {
    if (!_ProgressBar) return;
    if (_SliderTweenDuration <= 0) return JumpToProgress(progress);
    // Two tweens on one bar would overwrite each other's values, so the running one ends before
    // the next begins.
    if (_sliderValueTween) _sliderValueTween->Kill();
    AProgressBarController* bar = _ProgressBar.Get();
    const float shown = bar->DisplayedProgress();
    const float target = std::clamp(progress, 0.0f, 1.0f);
    if (shown == target) return bar->JumpToProgress(target);
    // The bar's own animation would run beside this one: each step shows at once what the tween has reached.
    _sliderValueTween = &Tweens::Value(bar, shown, target, _SliderTweenDuration, [bar](float value) {
                             bar->JumpToProgress(value);
                         }).SetEase(_SliderEase);
}

void AQuestDisplayController::JumpToProgress(float progress) {
    // Killed first, since the next step of a running tween would replace the value set here.
    if (_sliderValueTween) _sliderValueTween->Kill();
    if (_ProgressBar) _ProgressBar->JumpToProgress(std::clamp(progress, 0.0f, 1.0f));
}

void AQuestDisplayController::OnDestroy() {
    // The tween's callback writes through a plain pointer to the bar, so it must not go on after
    // the view is gone.
    if (_sliderValueTween) _sliderValueTween->Kill();
    if (_RewardDisplay) _RewardDisplay->CleanDisplay();
    Listen(false);
}

// ---- The game's card

void ABaseQuestDisplayController::Initialize(const Ref<AQuestCategoryDefinition>& category,
                                             const Ref<AQuestInstance<>>& quest, int, bool enableSwapButton) {
    // Done while _category still names the old category; otherwise that category's signal would
    // keep calling this card. It also keeps a repeated call with the same category from
    // subscribing twice.
    if (_category)
        _category->QuestSwapTimerUpdatedSignal.RemoveListener(this,
                                                              &ABaseQuestDisplayController::OnQuestSwapTimerUpdated);
    _category = category;
    if (_category) {
        _category->QuestSwapTimerUpdatedSignal.AddListener(this, &ABaseQuestDisplayController::OnQuestSwapTimerUpdated);
        // Reads the swap state once by hand, so the toggle is right before the signal next fires.
        OnQuestSwapTimerUpdated(_category->CanSwapQuest());
    }
    // Must be set before the quest is bound below, because the redraw there reads it. Both the
    // caller and the category have to allow swapping.
    _swapEnabled = enableSwapButton && _category && _category->AllowSwapQuests();
    if (_SwapQuestButton) {
        _SwapQuestButton->ClickedSignal.RemoveListener(this, &ABaseQuestDisplayController::OnSwapQuestButtonClicked);
        _SwapQuestButton->ClickedSignal.AddListener(this, &ABaseQuestDisplayController::OnSwapQuestButtonClicked);
    }
    Initialize(quest);
}

// Binds the quest and hooks the claim button. A quest that is not an IBaseQuestInstance leaves
// _gameQuest null: its card draws in the Expired state and its claim button gets no listener.
void ABaseQuestDisplayController::Initialize(const Ref<AQuestInstance<>>& quest) {
    // Comes before the base call, whose redraw relies on _gameQuest matching the new quest.
    _gameQuest = dynamic_cast<IBaseQuestInstance*>(quest.Get());
    if (!quest) {
        // A placeholder: nothing is bound, and the card shows that the slot is empty.
        AQuestDisplayController::Initialize(quest);
        if (_ClaimCompletedQuestButton) _ClaimCompletedQuestButton->ClickedSignal.RemoveAllListeners();
        // The base returns at once on a null quest without drawing, so the redraw has to be asked
        // for here.
        UpdateDisplay();
        return;
    }
    AQuestDisplayController::Initialize(quest);
    if (!_ClaimCompletedQuestButton) return;
    // Clears the whole signal, not just this card's listener, so nothing else should subscribe to
    // the claim button and expect to stay.
    _ClaimCompletedQuestButton->ClickedSignal.RemoveAllListeners();
    if (_gameQuest)
        _ClaimCompletedQuestButton->ClickedSignal.AddListener(this, &ABaseQuestDisplayController::OnClaimClicked);
}

void ABaseQuestDisplayController::ApplyState(QuestDisplayState state) {
    if (_MultiStatePreset) _MultiStatePreset->ApplyState(state);
}

void ABaseQuestDisplayController::UpdateDisplay() {
    AQuestDisplayController::UpdateDisplay();
    AQuestInstance<>* quest = _gameQuest ? &_gameQuest->Quest() : nullptr;
    if (_QuestGraphic) {
        const Ref<Sprite> sprite = _gameQuest ? _gameQuest->QuestGraphic() : nullptr;
        _QuestGraphic->SetSprite(sprite);
        // A quest without a graphic hides the image object, so no empty image is drawn.
        _QuestGraphic->Owner().SetActive(sprite != nullptr);
    }
    if (_MultiStatePreset) {
        // Later tests override earlier ones. No quest gives Expired, a quest under way gives
        // Normal, and a completed quest that can't be claimed or already has been gives Completed.
        // Claimable is tested last and wins: a completed quest with its reward waiting ends as
        // Claimable.
        QuestDisplayState state = quest ? QuestDisplayState::Normal : QuestDisplayState::Expired;
        if (quest && quest->IsCompleted() && (!quest->IsClaimable() || quest->IsClaimed()))
            state = QuestDisplayState::Completed;
        if (quest && quest->IsClaimable()) state = QuestDisplayState::Claimable;
        ApplyState(state);
    }
    // A completed quest is not swapped away: its reward would go with it.
    if (_SwapQuestButton) _SwapQuestButton->Owner().SetActive(_swapEnabled && quest && !quest->IsCompleted());
    if (_QuestPointsText) {
        const ABaseQuestDefinition* definition = _gameQuest ? _gameQuest->BaseQuestDefinition() : nullptr;
        _QuestPointsText->SetText(definition ? std::to_string(definition->QuestPointsForCompletion()) : "");
    }
}

// Without an animator the reward is claimed at once. With one, the claim waits for the animation,
// and _claimPending turns away further clicks in the meantime so that one press leads to one
// claim.
void ABaseQuestDisplayController::OnClaimClicked() {
    if (!_gameQuest || _claimPending) return;
    if (!_Animator) return _gameQuest->ClaimQuestRewards(&Owner());
    _claimPending = true;
    _Animator->Play(CLAIM_ANIMATION);
    ClaimAfterAnimation();
}

Task<> ABaseQuestDisplayController::ClaimAfterAnimation() {
    co_await AnimatorExtensions::WaitForAnimationEnd(_Animator, std::string(CLAIM_ANIMATION), RoutineToken());
    OnClaimAnimationFinished();
}

void ABaseQuestDisplayController::OnClaimAnimationFinished() {
    _claimPending = false;
    // Tested again because the card may have been bound to an empty slot while the animation
    // played.
    if (_gameQuest) _gameQuest->ClaimQuestRewards(&Owner());
    // Applied after the claim, so it replaces the state set by any redraw that the claim itself
    // sets off.
    ApplyState(QuestDisplayState::Expired);
}

// Does nothing without a category or a quest, while the category's swap is cooling down, or while
// an earlier swap is still animating. The category carries out the swap; the card only times it to
// the end of the switch-out animation.
void ABaseQuestDisplayController::OnSwapQuestButtonClicked() {
    if (!_category || !_category->CanSwapQuest() || _swapPending || !QuestInstance()) return;
    if (!_Animator) return _category->SwapQuest(QuestInstance());
    _swapPending = true;
    _Animator->Play(SWITCH_OUT_ANIMATION);
    SwapAfterAnimation();
}

Task<> ABaseQuestDisplayController::SwapAfterAnimation() {
    co_await AnimatorExtensions::WaitForAnimationEnd(_Animator, std::string(SWITCH_OUT_ANIMATION), RoutineToken());
    OnSwitchOutAnimationFinished();
}

void ABaseQuestDisplayController::OnSwitchOutAnimationFinished() {
    _swapPending = false;
    // The category and quest are looked at again here, since the card can be bound anew during the
    // animation.
    if (_category && QuestInstance()) _category->SwapQuest(QuestInstance());
    ApplyState(QuestDisplayState::Normal);
    // The switch-in animation is optional and is checked for; the switch-out animation is played
    // without such a check, so an animator on this card needs that state.
    if (_Animator && _Animator->HasState(SWITCH_IN_ANIMATION)) _Animator->Play(SWITCH_IN_ANIMATION);
}

void ABaseQuestDisplayController::OnQuestSwapTimerUpdated(bool canSwap) {
    if (_CanSwapState) _CanSwapState->SetState(canSwap);
}

void ABaseQuestDisplayController::OnDestroy() {
    AQuestDisplayController::OnDestroy();
    if (_ClaimCompletedQuestButton) _ClaimCompletedQuestButton->ClickedSignal.RemoveAllListeners();
    // The manager's list also holds the category, so it can outlive the card; its signal must not
    // keep a listener on a destroyed object.
    if (_category)
        _category->QuestSwapTimerUpdatedSignal.RemoveListener(this,
                                                              &ABaseQuestDisplayController::OnQuestSwapTimerUpdated);
    if (_SwapQuestButton)
        _SwapQuestButton->ClickedSignal.RemoveListener(this, &ABaseQuestDisplayController::OnSwapQuestButtonClicked);
}

void SimpleQuestDisplayController::Initialize(const Ref<AQuestCategoryDefinition>& category,
                                              const Ref<AQuestInstance<>>& quest, int, bool enableSwapButton) {
    ABaseQuestDisplayController::Initialize(category, quest, 0, enableSwapButton);
    // The total is a fixed 5 and the count is the size of GetAllQuests: three quests read "3 / 5".
    // It is set when the card is bound, not on each redraw.
    if (_ParamsManager && category)
        _ParamsManager->SetVariable("PROGRESS", fmt::format("{} / 5", category->GetAllQuests().size()));
}

// ---- Tracks

void MultiTrackQuestProgressDot::SetState(ProgressDotState state) {
    if (_StateBehaviour) _StateBehaviour->ApplyState(state);
}

// Redraws even when the quest is the same one, because its progress or claim may have changed
// since the last call.
void MultiTrackQuestProgressDisplayController::SetQuestInstance(const Ref<AQuestInstance<>>& quest) {
    _questInstance = quest;
    UpdateDisplay();
}

void MultiTrackQuestProgressDisplayController::SetPipsCount(int count) {
    // Kept between zero and the number of dots there are: with five dots, a count of 7 shows five
    // and a count of -1 shows none.
    const int shown = std::min(std::max(count, 0), static_cast<int>(_ProgressDots.size()));
    for (int index = 0; index < static_cast<int>(_ProgressDots.size()); ++index)
        if (const auto& dot = _ProgressDots[static_cast<size_t>(index)]) dot->Owner().SetActive(index < shown);
}

// Follows the quest to its category, the category's strategy and the track that contains the
// quest's definition, then colours one dot per step. If any link in that chain is absent, all dots
// are hidden.
void MultiTrackQuestProgressDisplayController::UpdateDisplay() {
    AQuestInstance<>* quest = _questInstance.Get();
    AQuestCategoryDefinition* category = quest ? quest->Category().Get() : nullptr;
    const auto* strategy =
        category ? Cast<MultiTrackQuestGenerateStrategy>(category->GenerateStrategy().Get()) : nullptr;
    // A non-null strategy implies a non-null quest, which is why the quest is used here without a
    // test of its own.
    const TrackInfo* track =
        strategy && !_ProgressDots.empty() ? strategy->FindTrack(quest->Definition().Get()) : nullptr;
    if (!track) return SetPipsCount(0);
    const auto& steps = track->QuestDefinitions();
    // The quest's position in its track decides every dot. In a track of four steps with the third
    // one current, this is 2: dots 0 and 1 are Completed, dot 2 follows the quest's own state and
    // dot 3 is Locked.
    const int current = static_cast<int>(std::ranges::find(steps, quest->Definition()) - steps.begin());
    SetPipsCount(static_cast<int>(steps.size()));
    // Bounded by both lists, since a track may have more steps than the view has dots, or fewer.
    for (int index = 0; index < std::min(static_cast<int>(steps.size()), static_cast<int>(_ProgressDots.size()));
         ++index) {
        const auto& dot = _ProgressDots[static_cast<size_t>(index)];
        if (!dot) continue;
        if (index < current) {
            dot->SetState(ProgressDotState::Completed);
        } else if (index > current) {
            dot->SetState(ProgressDotState::Locked);
        } else {
            // The current step counts as Completed only once its reward is claimed; until then a
            // finished quest shows as Claimable.
            dot->SetState(!quest->IsCompleted() ? ProgressDotState::InProgress
                          : quest->IsClaimed()  ? ProgressDotState::Completed
                                                : ProgressDotState::Claimable);
        }
    }
}

void MultiTrackQuestDisplayController::UpdateDisplay() {
    ABaseQuestDisplayController::UpdateDisplay();
    // The row of dots subscribes to nothing itself, so it stays current only because each redraw
    // of the card passes the quest on.
    if (_ProgressDisplayController) _ProgressDisplayController->SetQuestInstance(QuestInstance());
}

// ---- Navigation

void NavigatableQuestDisplayController::Initialize(const Ref<AQuestInstance<>>& quest) {
    ABaseQuestDisplayController::Initialize(quest);
    if (_NavigateButton) {
        const auto* definition = quest ? Cast<ANavigatableQuestDefinition>(quest->Definition().Get()) : nullptr;
        // An empty slot, a quest that leads nowhere and a definition without valid navigation all
        // hide the button.
        _NavigateButton->Owner().SetActive(definition && definition->HasValidNavigation());
        _NavigateButton->ClickedSignal.RemoveListener(this, &NavigatableQuestDisplayController::TryStartNavigation);
        _NavigateButton->ClickedSignal.AddListener(this, &NavigatableQuestDisplayController::TryStartNavigation);
    }
    // The cast serves as a type test: the video button appears only for quests that are completed
    // by watching an advert, and is hidden again when the card is bound to another kind.
    if (_VoluntaryVideoButton)
        _VoluntaryVideoButton->Owner().SetActive(Cast<WatchAdQuestInstance>(quest.Get()) != nullptr);
}

void NavigatableQuestDisplayController::TryStartNavigation() {
    const Ref<ANavigatableQuestDefinition> definition =
        QuestInstance() ? Cast<ANavigatableQuestDefinition>(QuestInstance()->Definition()) : nullptr;
    const Weak<ViewExtensions> views = AGame::TryGetService<ViewExtensions>();
    if (!definition || !views) return;
    // The routine runs on the ViewExtensions service and not on this card, so it isn't bound to
    // the life of a card that navigation may close. The lambda holds its own reference to the
    // definition for the same reason.
    RoutineUtility::EnhancedStartRoutine(
        *views, [definition](CancellationToken token) { return WithCancellation(definition->Navigate(), token); });
}

void NavigatableQuestDisplayController::OnDestroy() {
    ABaseQuestDisplayController::OnDestroy();
    if (_NavigateButton) _NavigateButton->ClickedSignal.RemoveAllListeners();
}

// ---- Quest points

void QuestPointProgressiveRewardDisplay::OnWake() {
    if (_Button) _Button->ClickedSignal.AddListener(this, &QuestPointProgressiveRewardDisplay::OnClick);
}

void QuestPointProgressiveRewardDisplay::OnDestroy() {
    if (_Button) _Button->ClickedSignal.RemoveListener(this, &QuestPointProgressiveRewardDisplay::OnClick);
}

// Passes on which tile was pressed and its index; the quest view that listens decides about the
// claim. The tile's object goes along as the source of the claim.
void QuestPointProgressiveRewardDisplay::OnClick() {
    OnClickSignal.Dispatch(&Owner(), _index);
}

// Fills the tile for one reward step. The index must be below the number of thresholds, as it is
// used to read them unchecked; the quest view's UpdateDisplay limits it before calling.
void QuestPointProgressiveRewardDisplay::UpdateSetup(QuestPointProgressiveQuestInstance& quest, int index) {
    _quest = Weak<QuestPointProgressiveQuestInstance>(&quest);
    _index = index;
    const Ref<ARewardGenerator> generator = quest.GetRewardGenerator(index);
    if (_State) _State->ApplyState(quest.GetClaimState(index));
    if (_ProgressionNumber)
        _ProgressionNumber->SetText(std::to_string(quest.QuestPointThresholds()[static_cast<size_t>(index)]));
    if (_IsClaimed) _IsClaimed->SetState(index < quest.Progress());
    // Rewards are taken in order, one at a time. With Progress 2 and PossibleProgress 4, tiles 0
    // and 1 are claimed and tile 2 is available, while tile 3 has been reached but waits until
    // tile 2 is claimed.
    if (_IsAvailable) _IsAvailable->SetState(index < quest.PossibleProgress() && quest.Progress() == index);
    if (_RewardDisplay) {
        // Cleaned even when there is no generator, so the tile doesn't keep showing an earlier
        // reward.
        _RewardDisplay->CleanDisplay();
        if (generator) _RewardDisplay->DisplayRewardGenerator(*generator);
    }
    if (_InfoBubbleButton) _InfoBubbleButton->SetRewardGenerator(generator);
}

void QuestPointProgressiveQuestDisplayController::Unbind() {
    for (const auto& display : _RewardDisplays)
        if (display)
            display->OnClickSignal.RemoveListener(this, &QuestPointProgressiveQuestDisplayController::OnRewardClicked);
}

void QuestPointProgressiveQuestDisplayController::Initialize(const Ref<AQuestInstance<>>& quest) {
    ABaseQuestDisplayController::Initialize(quest);
    // Initialize runs again on every category refresh, so the old listeners go first; otherwise
    // one press would claim more than once. It also leaves the tiles unhooked when the new quest
    // is of another kind.
    Unbind();
    _quest = Weak<QuestPointProgressiveQuestInstance>(Cast<QuestPointProgressiveQuestInstance>(quest.Get()));
    if (!_quest) return;
    for (const auto& display : _RewardDisplays)
        if (display)
            display->OnClickSignal.AddListener(this, &QuestPointProgressiveQuestDisplayController::OnRewardClicked);
    // The redraw inside the base call ran before _quest was set, so the tiles need this second one
    // to show the new quest.
    UpdateDisplay();
}

void QuestPointProgressiveQuestDisplayController::OnRewardClicked(SceneObject* source, int index) {
    if (_quest) _quest->ClaimQuestReward(source, index);
}

void QuestPointProgressiveQuestDisplayController::UpdateDisplay() {
    ABaseQuestDisplayController::UpdateDisplay();
    QuestPointProgressiveQuestInstance* quest = _quest.Get();
    if (!quest) return;
    // The smallest of three counts, so that no list is read past its end: five tiles, four
    // thresholds and three rewards fill three tiles. A negative reward count is raised to zero
    // before the cast, which would otherwise turn it into a huge number.
    const size_t count = std::min({_RewardDisplays.size(), quest->QuestPointThresholds().size(),
                                   static_cast<size_t>(std::max(quest->RewardCount(), 0))});
    for (size_t index = 0; index < count; ++index)
        if (const auto& display = _RewardDisplays[index]) display->UpdateSetup(*quest, static_cast<int>(index));
}

void QuestPointProgressiveQuestDisplayController::OnDestroy() {
    ABaseQuestDisplayController::OnDestroy();
    Unbind();
}

// ---- Category views

template <class TDisplay>
void ABaseQuestCategoryDisplay<TDisplay>::Initialize() {
    // Forgetting the order lets the quests be sorted afresh each time the display is started;
    // while it stays up, KeepShownOrder holds them in place.
    _shownOrder.clear();
    if (_ShouldDynamicallySpawn) SpawnDisplays();
    UpdateDisplay();
    if (!_CategoryDefinition) return;
    // Removed first so that starting twice without a Terminate between still leaves one listener.
    _CategoryDefinition->StateUpdatedSignal.RemoveEOFListener(this, &ABaseQuestCategoryDisplay::UpdateDisplay);
    _CategoryDefinition->StateUpdatedSignal.AddEOFListener(this, &ABaseQuestCategoryDisplay::UpdateDisplay);
}

// Stops only the category's updates. The cards keep their contents and stay bound to their quests.
template <class TDisplay>
void ABaseQuestCategoryDisplay<TDisplay>::Terminate() {
    if (_CategoryDefinition)
        _CategoryDefinition->StateUpdatedSignal.RemoveEOFListener(this, &ABaseQuestCategoryDisplay::UpdateDisplay);
}

// Picks the quests that a card can show and sorts them: unclaimed before claimed, and within each
// group completed before unfinished. An unfinished A, a claimed B and a completed but unclaimed C
// come out as C, A, B. The stable sort keeps the category's own order among equals.
template <class TDisplay>
QuestList ABaseQuestCategoryDisplay<TDisplay>::GetCurrentQuests() const {
    QuestList quests;
    if (!_CategoryDefinition) return quests;
    // Quests that aren't an IBaseQuestInstance are left out, since a card would draw them as an
    // empty slot.
    for (const Ref<AQuestInstance<>>& quest : _CategoryDefinition->GetCurrentQuests())
        if (quest && quest->IsValid() && quest->IsVisible() && dynamic_cast<IBaseQuestInstance*>(quest.Get()))
            quests.push_back(quest);
    std::ranges::stable_sort(quests, [](const Ref<AQuestInstance<>>& a, const Ref<AQuestInstance<>>& b) {
        if (a->IsClaimed() != b->IsClaimed()) return !a->IsClaimed();
        return a->IsCompleted() && !b->IsCompleted();
    });
    return quests;
}

// Replaces all cards with one per current quest. This happens only in Initialize, so a quest added
// while the display is up gets a card of its own only at the next start, unless one stands empty.
template <class TDisplay>
void ABaseQuestCategoryDisplay<TDisplay>::SpawnDisplays() {
    for (const auto& display : _QuestDisplays)
        if (display) display->Owner().Destroy();
    _QuestDisplays.clear();
    if (!_QuestDisplayTemplate) return;
    SceneObject* parent = _QuestDisplayParent ? _QuestDisplayParent.Get() : &Owner();
    for (size_t index = 0; index < GetCurrentQuests().size(); ++index)
        _QuestDisplays.emplace_back(&Instantiate(*_QuestDisplayTemplate, parent));
}

// Keeps cards from jumping about when a quest changes state while the player watches. Quests
// already shown keep their order, and a new quest takes the place of one that has gone. With A, B,
// C shown and C, D, A now current, B's place goes to D and the result is A, D, C.
template <class TDisplay>
QuestList ABaseQuestCategoryDisplay<TDisplay>::KeepShownOrder(const QuestList& quests) const {
    // Nothing has been shown since the start, so the sorted order stands.
    if (_shownOrder.empty()) return quests;
    const auto shownBefore = [this](const Ref<AQuestInstance<>>& quest) {
        return std::ranges::any_of(_shownOrder, [&](const Weak<AQuestInstance<>>& shown) { return shown == quest; });
    };
    QuestList fresh;
    std::ranges::copy_if(quests, std::back_inserter(fresh), [&](const auto& quest) { return !shownBefore(quest); });
    QuestList ordered;
    size_t next = 0;
    for (const Weak<AQuestInstance<>>& shown : _shownOrder) {
        const auto still =
            std::ranges::find_if(quests, [&](const Ref<AQuestInstance<>>& quest) { return shown == quest; });
        if (still != quests.end()) {
            // With no new quest left to fill it, the gap closes: A, B, C shown and C, A current
            // gives A, C.
            ordered.push_back(*still);
        } else if (next < fresh.size()) {
            ordered.push_back(fresh[next++]);
        }
    }
    // New quests beyond the number of gaps go to the end, still in sorted order.
    ordered.insert(ordered.end(), fresh.begin() + static_cast<std::ptrdiff_t>(next), fresh.end());
    return ordered;
}

template <class TDisplay>
void ABaseQuestCategoryDisplay<TDisplay>::UpdateDisplay() {
    if (!_CategoryDefinition) return;
    const QuestList quests = KeepShownOrder(GetCurrentQuests());
    // Stored after ordering, as the reference for the next update. The entries are weak, so
    // remembering a quest doesn't keep it alive.
    _shownOrder.assign(quests.begin(), quests.end());
    // This toggle stands for the cooldown, so it is on while swapping is not possible.
    if (_SwapCooldownToggle) _SwapCooldownToggle->SetState(!_CategoryDefinition->CanSwapQuest());
    if (_SwapCooldownTimer) _SwapCooldownTimer->SetTimerID(_CategoryDefinition->QuestSwapTimerID());
    if (_HasActiveQuestsToggle) _HasActiveQuestsToggle->SetState(!quests.empty());
    if (_IsCompletedAndClaimedToggle)
        _IsCompletedAndClaimedToggle->SetState(_CategoryDefinition->IsCompletedAndClaimed());
    UpdateSubDisplays(quests);
}

// Gives quests to cards by index. Cards left over become numbered placeholders with swapping off:
// five cards and three quests bind the last two to null with numbers 0 and 1. Quests beyond the
// last card aren't shown.
template <class TDisplay>
void ABaseQuestCategoryDisplay<TDisplay>::UpdateSubDisplays(const QuestList& quests) {
    int placeholder = 0;
    for (size_t index = 0; index < _QuestDisplays.size(); ++index) {
        const auto& display = _QuestDisplays[index];
        if (!display) continue;
        if (index < quests.size()) {
            // True here only permits swapping; the card still asks whether the category allows it.
            display->Initialize(_CategoryDefinition, quests[index], 0, true);
        } else {
            display->Initialize(_CategoryDefinition, nullptr, placeholder++, false);
        }
    }
}

// The template's member bodies are in this source file, so other units can link to them only
// through this explicit instantiation. A further display type would need its own line.
template class ABaseQuestCategoryDisplay<ABaseQuestDisplayController>;

void TimedQuestCategoryDisplay::Initialize() {
    SimpleQuestCategoryDisplay::Initialize();
    UpdateDisplay();
    if (!_TimerView) return;
    const auto* timed = Cast<ATimedQuestCategoryDefinition>(_CategoryDefinition.Get());
    // The timer view is hidden for a category that isn't timed and for a timed one that has no
    // expiration timer.
    _TimerView->Owner().SetActive(timed && timed->ExpirationTimer());
    if (timed && timed->ExpirationTimer()) _TimerView->SetTimerID(timed->ExpirationTimer()->TimerID());
}

// Adds the claim listener on top of the normal start; Terminate takes it off again, so the two
// belong in pairs.
void MultiTrackQuestCategoryDisplay::Initialize() {
    SimpleQuestCategoryDisplay::Initialize();
    if (_CategoryDefinition)
        _CategoryDefinition->QuestRewardClaimedSignal.AddListener(this,
                                                                  &MultiTrackQuestCategoryDisplay::OnQuestClaimed);
}

void MultiTrackQuestCategoryDisplay::Terminate() {
    if (_CategoryDefinition)
        _CategoryDefinition->QuestRewardClaimedSignal.RemoveListener(this,
                                                                     &MultiTrackQuestCategoryDisplay::OnQuestClaimed);
    SimpleQuestCategoryDisplay::Terminate();
}

// Reduces the list to at most one quest per track: the first step not yet both completed and
// claimed. With step one claimed and step two under way, step two is shown. When all are claimed,
// the last step stays so the track doesn't vanish. The result follows the order of the tracks, not
// the sorted order of the base.
QuestList MultiTrackQuestCategoryDisplay::GetCurrentQuests() const {
    QuestList chosen = SimpleQuestCategoryDisplay::GetCurrentQuests();
    const auto* strategy = _CategoryDefinition
                               ? Cast<MultiTrackQuestGenerateStrategy>(_CategoryDefinition->GenerateStrategy().Get())
                               : nullptr;
    // A category that generates its quests some other way shows the plain list.
    if (!strategy) return chosen;
    QuestList shown;
    for (const TrackInfo& track : strategy->Tracks()) {
        const auto& steps = track.QuestDefinitions();
        for (size_t step = 0; step < steps.size(); ++step) {
            const auto found =
                std::ranges::find_if(chosen, [&](const auto& quest) { return quest->Definition() == steps[step]; });
            // Steps without a quest among the current ones are passed over; a track with none at
            // all adds nothing.
            if (found == chosen.end()) continue;
            const AQuestInstance<>& quest = **found;
            if (!quest.IsCompleted() || !quest.IsClaimed() || step + 1 == steps.size()) {
                shown.push_back(*found);
                break;
            }
        }
    }
    return shown;
}

void TwoChildrenSizeChanger::OnWake() {
    if (_Child1) _child1Scale = _Child1->Owner().LocalScale();
    if (_Child2) _child2Scale = _Child2->Owner().LocalScale();
    // Taken once as the base height. Later sizes add the padding to this value, so the padding
    // doesn't pile up from one resize to the next.
    if (_Parent) _parentHeight = _Parent->Size().y;
}

// Watches the two children's scales and fits the parent to the one that remains: when one child's
// x scale shrinks, the parent takes the other's width. With the first child shrinking, a second
// child 300 wide and a padding of 20, the parent becomes 320 wide. Growth alone doesn't resize,
// and if both shrink the first child decides.
void TwoChildrenSizeChanger::OnLateUpdate() {
    if (!_Parent || !_Child1 || !_Child2) return;
    const Vector3 scale1 = _Child1->Owner().LocalScale();
    const Vector3 scale2 = _Child2->Owner().LocalScale();
    if (scale1 == _child1Scale && scale2 == _child2Scale) return;
    if (scale1.x < _child1Scale.x) {
        _Parent->SetSize({_Child2->Size().x + _Padding.x, _parentHeight + _Padding.y});
    } else if (scale2.x < _child2Scale.x) {
        _Parent->SetSize({_Child1->Size().x + _Padding.x, _parentHeight + _Padding.y});
    }
    // Stored on each change, so the next comparison is with the last seen scale and not with the
    // one at wake.
    _child1Scale = scale1;
    _child2Scale = scale2;
}

// The cards fill a frame after the screen is shown: the reward tiles that they make are views of their own, and a view
// cannot join its screen while the screen is being shown.
void QuestsViewController::OnShow() {
    AViewBehaviour::OnShow();
    // The number identifies this showing, so the delayed fill can tell whether it still applies.
    InitializeDisplays(++_showings);
}

Task<> QuestsViewController::InitializeDisplays(int showing) {
    co_await NextFrame(RoutineToken());
    // The screen was hidden during the wait. Shown as 1, hidden as 2 and shown again as 3, the
    // first routine wakes with 1, sees 3 and stops, leaving the filling to the later one.
    if (showing != _showings) co_return;
    _questManager = Weak<GameQuestManager>(dynamic_cast<GameQuestManager*>(AGame::TryGetService<QuestManager>().Get()));
    // Without a running GameQuestManager no category display is started.
    if (!_questManager) co_return;
    for (const auto& display : _CategoryDisplays)
        if (display) display->Initialize();
}

void QuestsViewController::OnHide() {
    AViewBehaviour::OnHide();
    // Makes a fill that is still waiting for its frame give up. Displays may therefore get
    // Terminate without a preceding Initialize and must cope with that.
    ++_showings;
    for (const auto& display : _CategoryDisplays)
        if (display) display->Terminate();
}

}  // namespace Entities
