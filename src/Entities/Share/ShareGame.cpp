/*
 * Offers the player a reward for sharing the game and follows that offer from the invitation to
 * the payout. The manager decides from the config's conditions and two persistent flags whether a
 * reward is available, opens the window, and turns the share sheet's outcome into a result. The
 * window keeps that result and acts on it when it closes, either asking the manager for the reward
 * or reporting that the offer was ignored. Global events connect the manager to the entry button,
 * which refreshes itself, and to analytics, which logs what happened.
 */
#include "Entities/Share/ShareGame.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Localization/Localization.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Korrin/Conditions/ICondition.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/RewardDefinition.h"
#include "Korrin/Rewards/Views/CurrencyRewardDisplays.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(ShareGameConfig, EnhancedDataAsset) {
    FIELD(_ShareMessage).Json("msg");
    FIELD(_ShareReward).Json("rew");
    // The two keys reflect how the conditions are used: the one after a level counts only until
    // the window has been shown once, while the one after an evolution can open it again until the
    // reward is received.
    FIELD(_ShowConditionAfterLevel).Json("first_show_condition");
    FIELD(_ShowConditionAfterEvolution).Json("repeated_show_condition");
    FIELD(_CanGrantRewardCondition).Json("can_grand_reward_condition");
    FIELD(_QRCodeSprite);
    FIELD(_HasShownPopupVariable);
    FIELD(_HasReceivedRewardVariable);
}

REFLECT(ShareGameManager, ABaseServiceManager<>) {
    FIELD(_Config);
    FIELD(_WindowDefinition);
    FIELD(_RewardClaimMetaData);
    FIELD(_LinkCopiedToClipboardTerm);
}

REFLECT(ShareGameWindowController, AWindowController) {
    FIELD(_ShareButton);
    FIELD(_QRCodeImage);
    FIELD(_ToggleRewardAvailable);
    FIELD(_RewardDisplay);
    FIELD(_CloseButton);
}

REFLECT(ShareGameButtonActivator, AViewBehaviour) {
    FIELD(_HideUntilPopupShown);
    FIELD(_HideWhenRewardUnavailable);
    FIELD(_ToggleShareGameButtonActive);
    FIELD(_ToggleRewardActive);
    FIELD(_RewardDisplay);
}

REFLECT(ShareGameWindowButton, Component) {
    FIELD(_Button);
}

REFLECT(ShareGameAnalyticsModule, AAnalyticsModule) {}

// Returned by reference, so a sheet is installed by assigning to it. Until then it is null, and
// Share() treats every attempt as canceled.
Ref<IShareSheet>& IShareSheet::Installed() {
    static EngineLocal<Ref<IShareSheet>> sheet;
    return *sheet;
}

// A canceled share leaves the window open, so the player can try again.
bool ShareGameResultExtensions::ShouldAutoCloseWindow(ShareGameResult result) {
    return result == ShareGameResult::Unknown || result == ShareGameResult::SharedWithReward ||
           result == ShareGameResult::SharedWithoutReward;
}

// An unknown outcome counts in the player's favour, since the sheet could not say that the share
// failed. TryGrantReward() still checks that the reward is available.
bool ShareGameResultExtensions::ShouldGrantReward(ShareGameResult result) {
    return result == ShareGameResult::Unknown || result == ShareGameResult::SharedWithReward ||
           result == ShareGameResult::CopiedToClipboardWithReward;
}

namespace {

// A variable that is not assigned reads as false, and SetFlag() drops writes to it, so its state
// is never remembered.
bool Flag(const Ref<PersistentBoolVariable>& variable) {
    return variable && variable->Value();
}

void SetFlag(const Ref<PersistentBoolVariable>& variable, bool value) {
    if (variable) variable->SetValue(value);
}

void Trigger(const auto& event) {
    AGame::GlobalEventAggregator().Trigger(event);
}

void ShowReward(const Weak<CurrencyRewardDefinitionDisplay>& display, const ShareGameConfig* config) {
    if (display && config && config->_ShareReward) display->SetRewardDefinition(*config->_ShareReward, 1);
}

}  // namespace

// The manager.

bool ShareGameManager::IsRewardAvailable() const {
    // True implies that _Config and its reward are set. The methods below rely on this and use
    // _Config without checking it again, so this call has to stay first in their conditions.
    return _Config && _Config->_ShareReward && ConditionExtensions::TryEvaluate(_Config->_CanGrantRewardCondition) &&
           !HasReceivedReward();
}

bool ShareGameManager::HasShownPopUp() const {
    return _Config && Flag(_Config->_HasShownPopupVariable);
}

void ShareGameManager::SetHasShownPopUp(bool shown) {
    if (_Config) SetFlag(_Config->_HasShownPopupVariable, shown);
}

bool ShareGameManager::HasReceivedReward() const {
    return _Config && Flag(_Config->_HasReceivedRewardVariable);
}

void ShareGameManager::SetHasReceivedReward(bool received) {
    if (_Config) SetFlag(_Config->_HasReceivedRewardVariable, received);
}

bool ShareGameManager::IsReadyToShowAfterLevel() const {
    return IsRewardAvailable() && !HasShownPopUp() &&
           ConditionExtensions::TryEvaluate(_Config->_ShowConditionAfterLevel);
}

bool ShareGameManager::TryShowShareGameWindowAfterLevel() {
    // The returned value says that the conditions held, not that a window opened: without a window
    // manager ShowShareGameWindow() only logs a warning.
    const bool ready = IsReadyToShowAfterLevel();
    if (ready) ShowShareGameWindow();
    return ready;
}

bool ShareGameManager::IsReadyToShowAfterEvolution() const {
    // Unlike the check after a level, this one ignores whether the window was shown before, so the
    // invitation can return until the reward is claimed.
    return IsRewardAvailable() && ConditionExtensions::TryEvaluate(_Config->_ShowConditionAfterEvolution);
}

bool ShareGameManager::TryShowShareGameWindowAfterEvolution() {
    const bool ready = IsReadyToShowAfterEvolution();
    if (ready) ShowShareGameWindow();
    return ready;
}

void ShareGameManager::ShowShareGameWindow() {
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    if (!windows) return Log::Warning("[ShareGame] No window manager to open the share window");
    // The shown flag is set in the callback rather than here, so an attempt that never opens the
    // window does not use up the invitation after a level.
    windows->OpenWindowOnRoot(_WindowDefinition, nullptr, {}, {this, &ShareGameManager::OnShareGameWindowOpened});
}

std::string ShareGameConfig::ShareText() const {
    const std::string text = _ShareMessage.GetCurrentPlatformData();
    // Splits at the first slash only: "A/B/C" is looked up as "A" and "B/C". If no such entry
    // exists, the slash is taken as part of an ordinary message and the text is returned
    // unchanged.
    const size_t slash = text.find('/');
    const bool isTerm =
        slash != std::string::npos && Engine::Localization::FindEntry(text.substr(0, slash), text.substr(slash + 1));
    return isTerm ? LocalizedString(text).ToString() : text;
}

void ShareGameManager::OnShareGameWindowOpened(WindowDetail&) {
    // Set before the event, because the entry button refreshes on that event and may stay hidden
    // until this flag is true.
    SetHasShownPopUp(true);
    Trigger(EventShareGameWindowOpened{IsRewardAvailable()});
}

Task<> ShareGameManager::Share(Weak<SceneObject>, ResultCallback resultCallback) {
    // Taken once, before the wait for the sheet, so the click event and the result agree on
    // whether a reward was on offer, even if availability changes meanwhile.
    const bool withReward = IsRewardAvailable();
    Trigger(EventShareGameClicked{withReward});
    // A copy of the Ref rather than a reference to the installed one, so the sheet stays alive
    // across the co_await even if another is installed.
    const Ref<IShareSheet> sheet = IShareSheet::Installed();
    // Without a sheet nothing was shared, as if the player had turned it down.
    const ShareSheetOutcome outcome =
        sheet ? co_await sheet->Share(_Config ? _Config->ShareText() : std::string()) : ShareSheetOutcome::NotShared;
    ShareGameResult result;
    switch (outcome) {
        case ShareSheetOutcome::NotShared: result = ShareGameResult::Canceled; break;
        case ShareSheetOutcome::Shared:
            result = withReward ? ShareGameResult::SharedWithReward : ShareGameResult::SharedWithoutReward;
            break;
        case ShareSheetOutcome::Unknown: result = ShareGameResult::Unknown; break;
        // Leaves at once, because result has no value on this path. Neither the event nor the
        // callback is sent.
        default: Log::Error("Unknown share result: {}", EnumName(outcome)); co_return;
    }
    // Sent before the callback, which may close the window and so lead to the claim; listeners
    // thus hear of the result before the reward.
    Trigger(EventShareGameResult{result});
    if (resultCallback) resultCallback(result);
}

void ShareGameManager::ReportIgnored() {
    Trigger(EventShareGameResult{ShareGameResult::Ignored});
}

bool ShareGameManager::TryGrantReward() {
    // Checked again at the moment of payment, so a second call after a successful claim pays
    // nothing once the received flag is stored.
    if (!IsRewardAvailable()) return false;
    const Ref<IRewardInstance> reward = _Config->_ShareReward->CreateReward();
    const auto claimer = AGame::TryGetService<IGlobalRewardClaimer>();
    if (!claimer || !reward || !claimer->TryClaim(*reward, _RewardClaimMetaData, true)) return false;
    // Set only after the claim succeeded, so a failed one can be tried again, and before the
    // event, so that the entry button refreshes with the reward already gone.
    SetHasReceivedReward(true);
    Trigger(EventShareGameRewardClaimed{});
    return true;
}

// The window.

void ShareGameWindowController::OnWake() {
    _manager = AGame::TryGetService<ShareGameManager>();
    if (_QRCodeImage && _manager && _manager->Config()) _QRCodeImage->SetSprite(_manager->Config()->_QRCodeSprite);
    if (_ShareButton) _ShareButton->ClickedSignal.AddListener(this, &ShareGameWindowController::OnShareClicked);
    if (_CloseButton) _CloseButton->ClickedSignal.AddListener(this, &ShareGameWindowController::OnCloseClicked);
    WindowController::OnWake();
}

void ShareGameWindowController::OnDestroy() {
    if (_ShareButton) _ShareButton->ClickedSignal.RemoveListener(this, &ShareGameWindowController::OnShareClicked);
    if (_CloseButton) _CloseButton->ClickedSignal.RemoveListener(this, &ShareGameWindowController::OnCloseClicked);
    WindowController::OnDestroy();
}

void ShareGameWindowController::OnShow() {
    if (!_manager) return;
    if (_ToggleRewardAvailable) _ToggleRewardAvailable->SetState(_manager->IsRewardAvailable());
    ShowReward(_RewardDisplay, _manager->Config().Get());
}

void ShareGameWindowController::OnShareClicked() {
    if (!_manager) return;
    // The answer comes on a later frame, when the window may already be destroyed, hence the weak
    // pointer.
    _manager->Share(&_ShareButton->Owner(), [self = Weak<ShareGameWindowController>(this)](ShareGameResult result) {
        if (!self) return;
        // Stored before CloseWindow(), since OnWindowClosed() reads it to decide on the reward.
        self->_result = result;
        if (ShareGameResultExtensions::ShouldAutoCloseWindow(result)) self->CloseWindow();
    });
}

void ShareGameWindowController::OnWindowClosed(bool onPreload) {
    WindowController::OnWindowClosed(onPreload);
    if (onPreload || !_manager) return;
    // Taken and cleared in one step, so the next time the window opens it starts without a result.
    // After a share with reward the claim is tried; after a canceled share nothing more happens;
    // with no result at all the offer is reported as ignored.
    const std::optional<ShareGameResult> result = std::exchange(_result, std::nullopt);
    if (result && ShareGameResultExtensions::ShouldGrantReward(*result)) _manager->TryGrantReward();
    if (!result || *result == ShareGameResult::Ignored) _manager->ReportIgnored();
}

// The entry button.

void ShareGameButtonActivator::OnShow() {
    // Brings the button up to date first, because it heard no events while hidden.
    Refresh();
    auto& events = AGame::GlobalEventAggregator();
    events.Register(this, &ShareGameButtonActivator::OnClicked);
    events.Register(this, &ShareGameButtonActivator::OnOpened);
    events.Register(this, &ShareGameButtonActivator::OnClaimed);
}

void ShareGameButtonActivator::OnHide() {
    // During shutdown the game may be gone before this view hides, and its event aggregator with
    // it.
    if (!AGame::HasInstance()) return;
    auto& events = AGame::GlobalEventAggregator();
    events.Unregister(this, &ShareGameButtonActivator::OnClicked);
    events.Unregister(this, &ShareGameButtonActivator::OnOpened);
    events.Unregister(this, &ShareGameButtonActivator::OnClaimed);
}

void ShareGameButtonActivator::Refresh() {
    const Weak<ShareGameManager> manager = AGame::TryGetService<ShareGameManager>();
    if (!manager) return;
    ShowReward(_RewardDisplay, manager->Config().Get());
    const bool available = manager->IsRewardAvailable();
    if (_ToggleShareGameButtonActive) {
        // The first setting outranks the reward: with _HideUntilPopupShown on and the window never
        // shown, the button stays hidden even if a reward waits. After that,
        // _HideWhenRewardUnavailable hides it once the reward is claimed. With both off it is
        // always visible.
        const bool visible =
            !(_HideUntilPopupShown && !manager->HasShownPopUp()) && (available || !_HideWhenRewardUnavailable);
        _ToggleShareGameButtonActive->SetState(visible);
    }
    if (_ToggleRewardActive) _ToggleRewardActive->SetState(available);
}

void ShareGameWindowButton::OnWake() {
    // A button assigned in the data takes precedence; otherwise the one on the same object is
    // used.
    if (!_Button) _Button = GetComponent<Button>();
    if (_Button) _Button->ClickedSignal.AddListener(this, &ShareGameWindowButton::OnClicked);
}

void ShareGameWindowButton::OnDestroy() {
    if (_Button) _Button->ClickedSignal.RemoveListener(this, &ShareGameWindowButton::OnClicked);
}

void ShareGameWindowButton::OnClicked() {
    // Opens the window without asking the show conditions, since the player asked for it; it can
    // therefore open after the reward was received.
    if (const Weak<ShareGameManager> manager = AGame::TryGetService<ShareGameManager>()) manager->ShowShareGameWindow();
}

// Analytics.

void ShareGameAnalyticsModule::RegisterListeners() {
    AAnalyticsModule::RegisterListeners();
    RegisterEventHandler(&ShareGameAnalyticsModule::OnOpened);
    // One visit can log several results: a player who cancels and then shares produces one for
    // each attempt.
    RegisterEventHandler(&ShareGameAnalyticsModule::OnResult);
}

void ShareGameAnalyticsModule::OnOpened(const EventShareGameWindowOpened&) {
    LogEvent(std::string(EVENT_SHARE_GAME_SHOWN));
}

void ShareGameAnalyticsModule::OnResult(const EventShareGameResult& event) {
    // The enumerator's name is what gets logged, so renaming a ShareGameResult value changes the
    // analytics data.
    LogEvent(std::string(EVENT_SHARE_GAME_RESULT)).Param(std::string(PARAM_SHARE_GAME_RESULT), EnumName(event.Result));
}

}  // namespace Entities
