/*
 * Decides when the player may be asked to rate the app, opens the prompt and records the answer.
 * IsReadyToShow weighs the stored flags, the cooldown and a configured condition, and
 * TryShowRateAppWindow opens the window only if it agrees. PrepareRateFlow counts a showing;
 * CompleteRateFlow takes the answer and opens the store listing if the rating is high enough. Both
 * trigger global events, which the analytics module logs, while the condition classes let content
 * query the same state through the service.
 */
#include "Korrin/RateApp/RateAppManager.h"

#include "Engine/Assets/Settings.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/Device.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Timer/ITimerManager.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/Utils/ExternalLinks/ExternalLinks.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {
inline namespace RateApp {

namespace {
// A rating prompt's cooldown past a year would run past the date arithmetic; the live document keeps within it.
constexpr double LONGEST_COOLDOWN_SECONDS = 366 * 24 * 60 * 60;
}  // namespace

REFLECT(RateAppConfig, Asset) {
    FIELD(_FilteredMinRating).Json("filtered_min_rating").Min(1).Max(5);
    FIELD(_PopupCooldown).Json("cooldown").Min(0).Max(LONGEST_COOLDOWN_SECONDS);
    FIELD(_ShowCondition).Json("show_condition");
    FIELD(_ShowRatingWhenRatingWasFilteredOut);
}

REFLECT(RateAppManager, ABaseServiceManager<>) {
    FIELD(_RateAppWindowDefinition).Required();
    FIELD(_ManualStoreLink);
    FIELD(_CooldownTimer);
    FIELD(_RateAppConfig).Required();
    FIELD(_NumTimesRateAppShownVariable).Required();
    FIELD(_UserRatedAppVariable).Required();
    FIELD(_UserSentToRateOnStoreVariable);
}

REFLECT(HasRatedAppCondition, ABoolCondition) {
    type.JsonName("HasRatedAppCondition");
}

REFLECT(RateAppReadyCondition, ABoolCondition) {}

REFLECT(NumTimesRateAppShownCondition, AIntCondition) {
    type.JsonName("NumTimesRateAppShownCondition");
}

REFLECT(RateAppAnalyticsModule, AAnalyticsModule) {}

void RateAppManager::OnWake() {
    AServiceManager::OnWake();
    if (!_CooldownTimer) _CooldownTimer = New<TimerHandler>();
    _CooldownTimer->Enable(COOLDOWN_TIMER_ID);
    // Logged, not fatal: without this variable UserSentToRateOnStore reads false and its setter
    // does nothing. If filtered-out players may be asked again, those already sent to the store
    // then may be too.
    if (!_UserSentToRateOnStoreVariable) Log::Error("UserRatedAppOnStore variable is missing");
}

TypeSet RateAppManager::GetDependencies() const {
    TypeSet dependencies;
    dependencies.Add<ITimerManager>();
    return dependencies;
}

void RateAppManager::OnDestroy() {
    if (_CooldownTimer) _CooldownTimer->Disable();
    AServiceManager::OnDestroy();
}

int RateAppManager::NumTimesRateAppShown() const {
    return _NumTimesRateAppShownVariable ? _NumTimesRateAppShownVariable->GetValue() : 0;
}

bool RateAppManager::UserRatedApp() const {
    return _UserRatedAppVariable && _UserRatedAppVariable->GetValue();
}

bool RateAppManager::UserSentToRateOnStore() const {
    return _UserSentToRateOnStoreVariable && _UserSentToRateOnStoreVariable->GetValue();
}

void RateAppManager::SetNumTimesRateAppShown(int count) {
    if (_NumTimesRateAppShownVariable) _NumTimesRateAppShownVariable->SetValue(count);
}

void RateAppManager::SetUserRatedApp(bool rated) {
    if (_UserRatedAppVariable) _UserRatedAppVariable->SetValue(rated);
}

void RateAppManager::SetUserSentToRateOnStore(bool sent) {
    if (_UserSentToRateOnStoreVariable) _UserSentToRateOnStoreVariable->SetValue(sent);
}

bool RateAppManager::IsReadyToShow() const {
    const bool filteredOutMayAskAgain = _RateAppConfig && _RateAppConfig->ShowRatingWhenRatingWasFilteredOut();
    // Having rated normally ends the prompts. With the config flag on, only having been sent to
    // the store does: at a minimum of 4, a rating of 3 leaves the sent flag false and passes this
    // line, while a 5 sets it and stops here.
    if (UserRatedApp() && (!filteredOutMayAskAgain || UserSentToRateOnStore())) return false;
    if (_CooldownTimer && _CooldownTimer->IsRunning()) return false;
    const Ref<ICondition> condition = _RateAppConfig ? _RateAppConfig->ShowCondition() : nullptr;
    // No condition counts as ready.
    return !condition || condition->Evaluate();
}

bool RateAppManager::TryShowRateAppWindow(Ref<WindowDetail>& windowDetail) {
    // Cleared first, so each refusal below hands the caller null rather than an old window.
    windowDetail = nullptr;
    if (!IsReadyToShow()) return false;
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    if (!windows) return false;
    // Started before the window opens, so an attempt that yields no window still uses up the
    // cooldown.
    _CooldownTimer->StartTimer(_RateAppConfig->PopupCooldown());
    windowDetail = windows->OpenWindowOnRoot(_RateAppWindowDefinition);
    return windowDetail != nullptr;
}

Task<bool> RateAppManager::TryShowRateAppWindowAsync() {
    Ref<WindowDetail> window;
    if (!TryShowRateAppWindow(window)) co_return false;
    co_await window->WaitForClosing();
    // True means that the window was shown and has closed, not that the player rated.
    co_return true;
}

void RateAppManager::PrepareRateFlow() {
    // Counted before the event, so its listeners read a number that includes this showing.
    SetNumTimesRateAppShown(NumTimesRateAppShown() + 1);
    AGame::GlobalEventAggregator().Trigger(EventRateAppShown{});
}

void RateAppManager::CompleteRateFlow(std::optional<int> rating, std::function<void()> continueCallback) {
    // Restarts the cooldown begun at opening, so the wait runs from the answer.
    _CooldownTimer->StartTimer(_RateAppConfig->PopupCooldown());
    // Listeners run before the flags below change, so during this event UserRatedApp still gives
    // the earlier state.
    AGame::GlobalEventAggregator().Trigger(EventRateAppResult{rating});
    // An empty rating sets neither flag, so the player can be asked again after the cooldown. With
    // a minimum of 4, a 3 sets only the rated flag; a 4 also sets the sent flag and opens the
    // listing.
    if (rating) {
        SetUserRatedApp(true);
        if (IsRatingEligibleToSubmit(*rating)) {
            SetUserSentToRateOnStore(true);
            OpenStoreListing();
        }
    }
    if (continueCallback) continueCallback();
}

bool RateAppManager::IsRatingEligibleToSubmit(int rating) const {
    return rating >= _RateAppConfig->FilteredMinRating();
}

// Opens the listing without touching the flags or the cooldown, so IsReadyToShow answers as
// before.
void RateAppManager::SendUserToReviewApp(const std::function<void()>& continueCallback) {
    OpenStoreListing();
    if (continueCallback) continueCallback();
}

std::string RateAppManager::GetStoreListingURL() {
    return "market://details?id=" + Settings::Get<ApplicationSettings>().Identifier;
}

void RateAppManager::OpenStoreListing() {
    if (_ManualStoreLink) {
        _ManualStoreLink->Open();
    } else {
        Device::OpenUrl(GetStoreListingURL());
    }
}

void RateAppManager::ResetState() {
    SetNumTimesRateAppShown(0);
    SetUserRatedApp(false);
    SetUserSentToRateOnStore(false);
    // Clearing the flags is not enough: a cooldown still running would keep IsReadyToShow false.
    _CooldownTimer->ExpireTimer(true, false);
}

bool HasRatedAppCondition::GetValue() const {
    const Weak<IRateAppManager> rating = AGame::TryGetService<IRateAppManager>();
    if (!rating) {
        Log::Error("Could not evaluate condition of type HasRatedAppCondition - IRateAppManager service not found");
        return false;
    }
    return rating->UserRatedApp();
}

// A missing service simply means not ready, with no error logged, unlike in the two neighbouring
// conditions.
bool RateAppReadyCondition::GetValue() const {
    const Weak<IRateAppManager> rating = AGame::TryGetService<IRateAppManager>();
    return rating && rating->IsReadyToShow();
}

std::optional<int> NumTimesRateAppShownCondition::TryGetValue() const {
    const Weak<IRateAppManager> rating = AGame::TryGetService<IRateAppManager>();
    if (!rating) {
        Log::Error(
            "Could not evaluate condition of type NumTimesRateAppShownCondition - IRateAppManager service not found");
        // Empty rather than 0, which would read as a prompt never shown.
        return std::nullopt;
    }
    return rating->NumTimesRateAppShown();
}

void RateAppAnalyticsModule::RegisterListeners() {
    AAnalyticsModule::RegisterListeners();
    RegisterEventHandler(&RateAppAnalyticsModule::OnShown);
    RegisterEventHandler(&RateAppAnalyticsModule::OnResult);
}

void RateAppAnalyticsModule::OnShown(const EventRateAppShown&) {
    LogEvent(EVENT_RATE_SHOWN);
}

void RateAppAnalyticsModule::OnResult(const EventRateAppResult& result) {
    // No rating is logged as 0, which lies below 1, the lowest minimum rating that the config
    // accepts.
    LogEvent(EVENT_RATE_RESULT).Param(PARAM_RATE_RESULT, result.Rating.value_or(0));
}

}  // namespace RateApp
}  // namespace Korrin
