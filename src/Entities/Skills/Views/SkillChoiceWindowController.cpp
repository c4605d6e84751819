/*
 * Runs the skill choice window from opening to result. Preparing it resets the state left by an
 * earlier use, deals the first cards and connects the listeners; once it is open, the cards accept
 * taps and a countdown may start. Picks are counted towards the round, and a finished round leads
 * to new cards or to the close. Rerolls replace the cards within a round. Pauses and the countdown
 * run as tasks on the token of the current opening, so closing the window cancels them, and one
 * closing flag keeps the several ways to finish from closing it twice.
 */
#include "Entities/Skills/Views/SkillChoiceWindowController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/Level/GameplayGlobalData.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Units/HealthBars.h"
#include "Entities/Level/Units/PlayerController.h"
#include "Entities/Skills/SkillEvents.h"
#include "Entities/Skills/SkillManager.h"
#include "Entities/View/Messages/MessagesManager.h"
#include "Entities/View/ViewExtensions.h"
#include "Korrin/Adverts/Views/VideoButton.h"
#include "Korrin/Conditions/ICondition.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Core/Events/EventAggregator.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/CurrencySystem/Views/PurchaseWithCurrencyButton.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Tutorials/TutorialsManager.h"
#include "Korrin/UniversalOffers/PurchaseContext.h"
#include "Korrin/UniversalOffers/Views/OfferDisplays.h"
#include "Korrin/Utils/Random/RandomHelper.h"
#include "Korrin/Utils/TimeFormatting/ATimeFormatter.h"

namespace Entities {

REFLECT(SkillChoiceWindowController, WindowController) {
    FIELD(_RerollActiveCondition);
    FIELD(_RerollActiveToggle);
    FIELD(_FreeRerollButton);
    FIELD(_FreeRerollsRemainingText);
    FIELD(_ToggleFreeRerollAvailable);
    FIELD(_RerollCurrencyDisplay);
    FIELD(_AdRerollButton);
    FIELD(_AdRerollsRemainingText);
    FIELD(_ToggleAdRerollAvailable);
    FIELD(_SkillDisplays).Required();
    FIELD(_SelectedSkillDisplays);
    FIELD(_PlayerHealthBar);
    FIELD(_SkillChoiceTutorialFlag);
    FIELD(_RemainingTimeToPickText);
    FIELD(_TimeFormatter);
    FIELD(_HasCountdownToggle);
    FIELD(_IsLowOnRerollsToggle);
    FIELD(_ToggleInteractable);
    FIELD(_VideoAdLockOverlayToggle);
    FIELD(_VideoAdUnlockButton);
    FIELD(_TakeAllButton).Alias("_AdTakeAllButton");
    FIELD(_PurchaseRerollOfferDisplay);
    FIELD(_RoundDisplayText);
    FIELD(_ChoiceCountDisplayText);
    FIELD(_NotEnoughRerollsMessage);
    FIELD(_DefaultCountdown);
    FIELD(_PauseAfterChoice);
}

namespace {

SkillManager& Skills() {
    return *AGame::Service<SkillManager>();
}

RunInstance& Run() {
    return *AGame::Service<LevelManager>()->CurrentRunInstance();
}

int FreeRerollsLeft() {
    // Held at 0 so that a count above the allowance cannot show as negative: 2 allowed and 3 used
    // gives 0, not -1.
    return std::max(GameplayGlobalData::Instance()->FreeRerollsPerRun() - Run().FreeRerollCount(), 0);
}

int AdRerollsLeft() {
    return std::max(GameplayGlobalData::Instance()->AdRerollsPerRun() - Run().AdRerollCount(), 0);
}

// Many of the window's controls are optional, so these two helpers skip those that are not set.
void Show(const Weak<AToggleableBehaviour>& toggle, bool state) {
    if (toggle) toggle->SetState(state);
}

void Show(const Weak<Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace

CurrencyAmount SkillChoiceWindowController::GetRerollCurrencyCost() {
    return {CurrencyGlobalData::Instance()->Reroll, 1};
}

void SkillChoiceWindowController::ConnectControls(bool connect) {
    using Self = SkillChoiceWindowController;
    const auto wire = [connect, this](auto& signal, auto method) {
        // Removed before it is added, so connecting twice in a row still leaves one listener per
        // signal; for disconnecting, the removal is all that happens.
        signal.RemoveListener(this, method);
        if (connect) signal.AddListener(this, method);
    };
    for (SkillChoicePurchaseController& card : _SkillDisplays.Items())
        wire(card.SignalSkillPurchased, &Self::OnSkillPurchased);
    if (_FreeRerollButton) wire(_FreeRerollButton->ClickedSignal, &Self::OnFreeRerollClicked);
    for (const Weak<VideoButton>& button : {_AdRerollButton, _VideoAdUnlockButton}) {
        if (!button) continue;
        // The countdown stands still while a video plays.
        wire(button->SignalVideoStarted, &Self::OnRerollVideoStarted);
        wire(button->SignalVideoClosed, &Self::OnRerollVideoClosed);
    }
    if (_AdRerollButton) wire(_AdRerollButton->SignalVideoWatched, &Self::OnRerollAdWatched);
    if (_VideoAdUnlockButton) wire(_VideoAdUnlockButton->SignalVideoWatched, &Self::OnVideoAdUnlockWatched);
    if (_TakeAllButton) {
        wire(_TakeAllButton->SignalOnPurchaseSuccess, &Self::OnTakeAllPurchased);
        wire(_TakeAllButton->SignalOnPurchaseFailed, &Self::OnTakeAllRefused);
    }
    if (_PurchaseRerollOfferDisplay)
        wire(_PurchaseRerollOfferDisplay->SignalPurchaseResult, &Self::OnRerollOfferPurchased);
}

void SkillChoiceWindowController::OnWindowClosed(bool onPreload) {
    WindowController::OnWindowClosed(onPreload);
    _opening.Cancel();
    ConnectControls(false);
}

void SkillChoiceWindowController::PrepareToOpenWindow(SkillChoiceWindowContext& context) {
    _opening.Restart(DestroyToken());
    _selectedSkills.clear();
    _currentRoundIndex = _numChoicesMadeWithinRound = 0;
    // A video's close signal is not heard once the listeners are gone, so its flag is cleared here
    // or the next countdown would stand still.
    _closing = _claimedAll = _isVideoPlaying = false;
    _remainingTimeToPick = _DefaultCountdown;

    _SkillDisplays.TryFindAndIncludeExistingObjects();
    // The cards must match the option count before skills are dealt and listeners connected, as
    // both walk the cards present in the list.
    _SkillDisplays.UpdateActiveState(context.SkillOptionCount());
    if (_SelectedSkillDisplays.ParentTransform()) _SelectedSkillDisplays.TryFindAndIncludeExistingObjects();
    SetInteractable(false);
    GenerateNewSkills(IsElite() ? Skills().EliteSkillGenerationParams() : Skills().DefaultSkillGenerationParams());

    // Only while it is open: a pooled window hears nothing.
    ConnectControls(true);
    if (_PlayerHealthBar) {
        _PlayerHealthBar->Initialize(*Run().Player());
        // The window's copy of the wall's bar carries the battle's shield number too.
        if (const Weak<BaseShieldDisplay> shield = _PlayerHealthBar->Owner().GetComponent<BaseShieldDisplay>())
            shield->Initialize(*Run().Player());
    }
    if (_TakeAllButton) _TakeAllButton->SetPurchaseCost(Skills().EliteSkillChoiceTakeAllCost());
    // Set already here, so that the cards of a locked choice never show through its opening.
    Show(_VideoAdLockOverlayToggle, context.RequireVideoAd());
    ToggleCountdown(Run().IsHardMode());
    ShowRemainingTime();
    RefreshProgress();
    RefreshRerollAvailability();
}

void SkillChoiceWindowController::OnWindowOpened() {
    WindowController::OnWindowOpened();
    SetInteractable(true);
    Show(_VideoAdLockOverlayToggle, CurrentContext().RequireVideoAd());
    TryStartCountdown();
    CloseIfNothingIsOffered();
}

void SkillChoiceWindowController::GenerateNewSkills(const SkillGenerationParams& parameters) {
    const int count = CurrentContext().SkillOptionCount();
    const SkillList options = Skills().GenerateChoiceBundle(count, parameters);
    // The walk goes over the cards, not the options: with 3 cards and 2 options, the third is made
    // unavailable, and the skill it still holds cannot be claimed.
    for (int index = 0; index < _SkillDisplays.Count(); ++index) {
        const bool isOffered = index < std::ssize(options);
        _SkillDisplays[index].SetAvailable(isOffered);
        if (isOffered) _SkillDisplays[index].SetSkill(options[index]);
    }
    // A countdown already running goes on from here: with 4 seconds left, a reroll brings it back
    // to the default 10.
    _remainingTimeToPick = _DefaultCountdown;
}

std::vector<SkillChoicePurchaseController*> SkillChoiceWindowController::ClaimableCards() const {
    std::vector<SkillChoicePurchaseController*> cards;
    for (SkillChoicePurchaseController& card : _SkillDisplays.Items()) {
        if (card.CanBeClaimed()) cards.push_back(&card);
    }
    return cards;
}

void SkillChoiceWindowController::SetInteractable(bool interactable) {
    // The flag does more than the buttons show: it also holds the countdown and turns away clicks
    // on the reroll button.
    _isInteractable = interactable;
    for (SkillChoicePurchaseController& card : _SkillDisplays.Items()) card.SetInteractable(interactable);
    if (_TakeAllButton) _TakeAllButton->PurchaseButton().SetInteractable(interactable);
    Show(_ToggleInteractable, interactable);
}

void SkillChoiceWindowController::OnSkillPurchased(SkillChoicePurchaseController& card) {
    _selectedSkills.push_back(card.Skill());
    ++_numChoicesMadeWithinRound;
    RefreshProgress();
    // A round ends when its choices are made or no card is left to take. With 2 choices and 3
    // cards, the first pick returns here and the second goes on; with 2 choices and 1 card, the
    // first pick already ends it.
    if (_numChoicesMadeWithinRound < CurrentContext().ChoicesPerRound() && !ClaimableCards().empty()) return;

    if (_currentRoundIndex + 1 < CurrentContext().RoundCount()) {
        ProceedToNextRound(_opening.Token());
    } else {
        CloseWindowWithDelay(_opening.Token());
    }
}

void SkillChoiceWindowController::OnTakeAllPurchased() {
    // ClaimSkill sends no signal, so OnSkillPurchased does not count these cards or start another
    // round; the window closes whatever rounds remain.
    for (SkillChoicePurchaseController* card : ClaimableCards()) card->ClaimSkill();
    _claimedAll = true;
    CloseWindowWithDelay(_opening.Token());
}

void SkillChoiceWindowController::OnVideoAdUnlockWatched() {
    Show(_VideoAdLockOverlayToggle, false);
    TryStartCountdown();
}

void SkillChoiceWindowController::OnRerollOfferPurchased(const Ref<PurchaseContext>& context) {
    // A refused purchase has said why, through the offer; one that went through may have ended the shortage.
    if (!context || context->HasFailed()) return;
    RefreshRerollAvailability();
}

Task<> SkillChoiceWindowController::ProceedToNextRound(CancellationToken token) {
    // Blocking input also holds the countdown during the pause, and keeps leftover cards of the
    // old round from being taken.
    SetInteractable(false);
    RefreshRerollAvailability();
    // The counters move on before the pause, but the progress labels are redrawn after it, so the
    // finished round's numbers stay in view meanwhile.
    _numChoicesMadeWithinRound = 0;
    ++_currentRoundIndex;
    co_await DelayRealtime(_PauseAfterChoice, token);
    GenerateNewSkills(Skills().DefaultSkillGenerationParams());
    SetInteractable(true);
    RefreshProgress();
    CloseIfNothingIsOffered();
}

void SkillChoiceWindowController::CloseIfNothingIsOffered() {
    // With no option to take, no pick could end the round, and the window would stay open.
    if (ClaimableCards().empty()) CloseWindowWithDelay(_opening.Token());
}

Task<> SkillChoiceWindowController::CloseWindowWithDelay(CancellationToken token) {
    // The first caller wins. A last pick, a purchase of all cards, an expired countdown and an
    // empty offer can all lead here, and a second close must not follow.
    if (std::exchange(_closing, true)) co_return;
    // When the countdown itself called this, its own token is cancelled here; the pause below
    // survives because callers pass the opening's token.
    _countdown.Cancel();
    SetInteractable(false);
    co_await DelayRealtime(_PauseAfterChoice, token);
    CloseWindow(Boxed(_claimedAll));
}

void SkillChoiceWindowController::RefreshProgress() {
    RefreshChoiceRoundDisplay();
    RefreshChoiceCountDisplay();
    RefreshSelectedSkillsDisplay();
}

void SkillChoiceWindowController::RefreshChoiceRoundDisplay() {
    Show(_RoundDisplayText, fmt::format("{0}/{1}", _currentRoundIndex + 1, CurrentContext().RoundCount()));
}

void SkillChoiceWindowController::RefreshChoiceCountDisplay() {
    Show(_ChoiceCountDisplayText,
         fmt::format("{0}/{1}", _numChoicesMadeWithinRound, CurrentContext().ChoicesPerRound()));
}

void SkillChoiceWindowController::RefreshSelectedSkillsDisplay() {
    if (_SelectedSkillDisplays.ParentTransform()) ShowSkills(_SelectedSkillDisplays, _selectedSkills);
}

void SkillChoiceWindowController::RefreshEnoughRerollToggle() {
    Show(_IsLowOnRerollsToggle, Skills().IsLowOnRerolls());
}

void SkillChoiceWindowController::ToggleCountdown(bool hasCountdown) {
    _hasCountdown = hasCountdown;
    Show(_HasCountdownToggle, hasCountdown);
}

void SkillChoiceWindowController::OnFreeRerollClicked() {
    if (!_isInteractable) return;
    // Free rerolls go first: with 1 left, the click uses it and costs nothing; with 0 left, one
    // unit of the reroll currency is spent. If that fails, the shop or its message takes over and
    // the cards stay as they are.
    if (FreeRerollsLeft() > 0) {
        Run().SetFreeRerollCount(Run().FreeRerollCount() + 1);
    } else if (!AGame::Service<ICurrencyManager>()->TrySpendCurrency(GetRerollCurrencyCost())) {
        return OpenRerollShopSection(_FreeRerollButton ? &_FreeRerollButton->Owner() : nullptr);
    }
    Reroll();
}

void SkillChoiceWindowController::OnRerollAdWatched() {
    if (_closing) return;
    if (AdRerollsLeft() == 0) return Debug::LogWarning("No ad rerolls left for this run.");
    Run().SetAdRerollCount(Run().AdRerollCount() + 1);
    Reroll();
}

void SkillChoiceWindowController::Reroll() {
    GenerateNewSkills(IsElite() ? Skills().EliteSkillGenerationParams() : Skills().RerollSkillGenerationParams());
    AGame::GlobalEventAggregator().Trigger(EventSkillChoiceRerollUsed{});
    RefreshRerollAvailability();
    CloseIfNothingIsOffered();
}

bool SkillChoiceWindowController::AreRerollsUnlocked() const {
    const auto tutorials = AGame::TryGetService<ITutorialsManager>();
    // A missing flag or tutorial service counts as unlocked, so a window without this tutorial
    // still offers rerolls.
    return !_SkillChoiceTutorialFlag || !tutorials || tutorials->IsTutorialFlagCompleted(*_SkillChoiceTutorialFlag);
}

void SkillChoiceWindowController::RefreshRerollAvailability() {
    const bool unlocked = AreRerollsUnlocked();
    // A free reroll hides the ad one: with 1 free and 2 ad rerolls left the free one is offered,
    // and the ad one follows when the free count reaches 0. Without a free button the ad one need
    // not wait.
    const bool offersFree = unlocked && _FreeRerollButton && FreeRerollsLeft() > 0;
    Show(_RerollActiveToggle, ConditionExtensions::TryEvaluate(_RerollActiveCondition));
    Show(_ToggleFreeRerollAvailable, offersFree);
    Show(_FreeRerollsRemainingText, std::to_string(FreeRerollsLeft()));
    Show(_ToggleAdRerollAvailable, unlocked && _AdRerollButton && !offersFree && AdRerollsLeft() > 0);
    Show(_AdRerollsRemainingText, std::to_string(AdRerollsLeft()));
    RefreshEnoughRerollToggle();
    if (_RerollCurrencyDisplay) _RerollCurrencyDisplay->SetAmount(GetRerollCurrencyCost());
}

bool SkillChoiceWindowController::OpenCurrencyShopSection(const Ref<ABaseCurrencyDefinition>& currency) {
    return AGame::Service<ViewExtensions>()->TryOpenShopWindowForCurrency(currency);
}

void SkillChoiceWindowController::OpenGemShopSection() {
    OpenCurrencyShopSection(CurrencyGlobalData::Instance()->Gems);
}

void SkillChoiceWindowController::OpenRerollShopSection(SceneObject* anchor) {
    // The shop comes first; the hint is shown where it could not be opened, and not at all if its
    // text is empty.
    if (OpenCurrencyShopSection(CurrencyGlobalData::Instance()->Reroll)) return;
    if (_NotEnoughRerollsMessage.IsEmpty()) return;
    AGame::Service<MessagesManager>()->SpawnHintPopupMessage(_NotEnoughRerollsMessage.ToString(), Color::WHITE, anchor);
}

void SkillChoiceWindowController::OnTakeAllRefused() {
    // The reason goes above the button that was tapped, below the cards, rather than over the names on them.
    OpenRerollShopSection(_TakeAllButton ? &_TakeAllButton->Owner() : nullptr);
}

void SkillChoiceWindowController::TryStartCountdown() {
    // Restarting the source gives up a count still running, so two never take time off together.
    if (_hasCountdown && !_closing) RunCountdown(_countdown.Restart(_opening.Token()));
}

Task<> SkillChoiceWindowController::RunCountdown(CancellationToken token) {
    _remainingTimeToPick = _DefaultCountdown;
    while (_remainingTimeToPick > 0) {
        // The wait comes before the test, so a held count still yields once per frame instead of
        // spinning.
        co_await NextFrame(token);
        if (!_isInteractable || _isVideoPlaying) continue;
        // Unscaled time keeps counting while the game is stopped. Clamped, so a long frame ends at
        // 0: 0.1 left less 0.25 gives 0.
        _remainingTimeToPick = std::max(_remainingTimeToPick - Time::UnscaledDeltaTime(), 0.0f);
        ShowRemainingTime();
    }
    // ClaimSkill does not signal, so this pick is not counted and starts no new round; with no
    // card to take, the window just closes.
    if (SkillChoicePurchaseController* card = RandomHelper::RandomItem(ClaimableCards())) card->ClaimSkill();
    CloseWindowWithDelay(_opening.Token());
}

// Whole seconds, rounded up: the count opens on its full ten and reads 0 only when the time is up. The plain remainder
// would show 9 from the first frame, and a fraction without a formatter.
void SkillChoiceWindowController::ShowRemainingTime() const {
    const TimeSpan left = TimeSpan::FromSeconds(std::ceil(_remainingTimeToPick));
    Show(_RemainingTimeToPickText, _TimeFormatter ? _TimeFormatter->Format(left) : left.ToString());
}

}  // namespace Entities
