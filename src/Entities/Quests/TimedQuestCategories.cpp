/*
 * Runs quest categories on a period timer that outlasts a single start of the category.
 * InitializeInternal resets if no period is running and then listens; from there an expiry leads
 * through OnTimerStateChanged to ResetQuests, on to the derived RestartTimer, and ends in
 * StartPeriod, which puts a new timer under the same ID. The derived classes differ only in how
 * they work out the length they hand to StartPeriod.
 */
#include "Entities/Quests/TimedQuestCategories.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Timer/ITimerManager.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Entities {

REFLECT(ATimedQuestCategoryDefinition, AQuestCategoryDefinition) {
    FIELD(_Duration).Json("duration");
    FIELD(_ExpirationTimer).Required();
    FIELD(_AllowNoQuests);
}

REFLECT(PeriodicTimedQuestCategoryDefinition, ATimedQuestCategoryDefinition) {
    type.JsonName("qcat_periodic").With(AssetMenu("Korrin/Quests/Periodic Timed Quest Category"));
    FIELD(_CyclesStartDate).Json("start_date");
}

REFLECT(RelativeTimedQuestCategoryDefinition, ATimedQuestCategoryDefinition) {
    type.JsonName("qcat_relative").With(AssetMenu("Korrin/Quests/Relative Timed Quest Category"));
    FIELD(_FirstTimeDurationOverride).Json("first_duration");
}

REFLECT(QuestCategoryDefinitionsTranslator, ADefinitionsTranslator) {}

bool ATimedQuestCategoryDefinition::HasTimerID() const {
    // An empty ID counts as blank too, since all_of holds for an empty range. The parameter is
    // unsigned because isspace is undefined for negative characters.
    return _ExpirationTimer &&
           !std::ranges::all_of(_ExpirationTimer->TimerID(), [](unsigned char c) { return std::isspace(c); });
}

// Kept from the category's start on; a reset asked for before it finds the service on its own.
ITimerManager* ATimedQuestCategoryDefinition::Timers() const {
    return _timerManager ? _timerManager.Get() : AGame::TryGetService<ITimerManager>().Get();
}

void ATimedQuestCategoryDefinition::InitializeInternal() {
    AQuestCategoryDefinition::InitializeInternal();
    if (!HasTimerID()) {
        Debug::LogError("Invalid Timer ID!");
        return;
    }
    if (Duration().Ticks() <= 0) {
        // A period of no length would end at once, for ever: the category works untimed until one is authored.
        Debug::LogErrorFormat("[QuestSystem] Category {} has a period of no length; it runs without a timer",
                              UniqueID());
        return;
    }
    _timerManager = AGame::TryGetService<ITimerManager>();
    _ExpirationTimer->Enable();
    // A period still running keeps its quests, unless there are none and the category does not
    // allow that. The listener is added only afterwards, so the timer changes made by this reset
    // are not heard as an expiry.
    if (!_ExpirationTimer->IsRunning() || (!_AllowNoQuests && GetCurrentQuests().empty())) ResetQuests();
    _ExpirationTimer->SignalOnTimerStateChange.AddListener(this, &ATimedQuestCategoryDefinition::OnTimerStateChanged);
    _listensToTimer = true;
}

void ATimedQuestCategoryDefinition::TerminateInternal() {
    if (_ExpirationTimer) {
        // The listener goes before the timer is disabled, so that a state change on the way out
        // cannot reset a category that is shutting down.
        _ExpirationTimer->SignalOnTimerStateChange.RemoveListener(this,
                                                                  &ATimedQuestCategoryDefinition::OnTimerStateChanged);
        _ExpirationTimer->Disable();
    }
    _listensToTimer = false;
    AQuestCategoryDefinition::TerminateInternal();
}

void ATimedQuestCategoryDefinition::PlayModeStarted() {
    AQuestCategoryDefinition::PlayModeStarted();
    if (_ExpirationTimer) _ExpirationTimer->Dispose();
}

void ATimedQuestCategoryDefinition::ResetQuests(std::optional<QuestClearingStrategy> clearingStrategy) {
    AQuestCategoryDefinition::ResetQuests(clearingStrategy);
    RestartTimer();
}

// The period this category expires itself is not a period's end: hearing it would reset a second time inside the
// reset that asked for the new period.
void ATimedQuestCategoryDefinition::OnTimerStateChanged(TimerState state) {
    if (state == TimerState::Expired && !_restartingTimer) ResetQuests();
}

void ATimedQuestCategoryDefinition::StartPeriod(TimeSpan length) {
    ITimerManager* timers = Timers();
    if (!timers || !HasTimerID()) return;
    // Tested before the expiry below, so a refused length leaves the running timer as it is.
    if (length.Ticks() <= 0) return;
    _restartingTimer = true;
    timers->ExpireActiveTimer(_ExpirationTimer->TimerID(), true, true);
    _restartingTimer = false;
    timers->CreateTimer(_ExpirationTimer->TimerID(), length);
}

void PeriodicTimedQuestCategoryDefinition::RestartTimer() {
    if (Duration().Ticks() <= 0) return;  // Logged when the category started.
    const DateTime now = TimerUtils::GetCurrentDateTime(DateTimeKind::Local);
    // Takes over the authored clock reading as local time without converting it: a start at 06:00
    // means 06:00 wherever the player is.
    const DateTime start = DateTime::FromTicks(_CyclesStartDate.Ticks(), DateTimeKind::Local);
    // The length is what is left of the current cycle, not a whole Duration(). With one-day cycles
    // from 06:00 and a reset at 20:00, the new period lasts 10 hours and the next ones fall back
    // on the grid.
    StartPeriod(TimerUtils::GetNextCycleExpiration(now, Duration(), start) - now);
}

TimeSpan RelativeTimedQuestCategoryDefinition::GetDuration(bool isFirstTime) const {
    return isFirstTime && _FirstTimeDurationOverride.IsToggled() ? TimeSpan(_FirstTimeDurationOverride.Value())
                                                                 : Duration();
}

void RelativeTimedQuestCategoryDefinition::RestartTimer() {
    ITimerManager* timers = Timers();
    // Has to be read before StartPeriod, which creates the timer and so ends the first time. With
    // an override of 3 days and a duration of 1, an ID without a timer gets 3 days and later
    // periods get 1. Without a timer service the answer does not matter, as StartPeriod then does
    // nothing.
    const bool isFirstTime = timers && ExpirationTimer() && !timers->IsTimerDefined(ExpirationTimer()->TimerID());
    StartPeriod(GetDuration(isFirstTime));
}

}  // namespace Entities
