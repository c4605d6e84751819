/*
 * Evaluates two conditions that change with the calendar: the current weekday, and a count of
 * login days. Each reads its value afresh when evaluated, and its listeners only report that the
 * answer may have changed. Registering and unregistering therefore have to come in pairs.
 */
#include "Korrin/Timer/TimerRequirements.h"

#include "Korrin/Core/AGame.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/Timer/TimerUtils.h"
#include "Korrin/Timer/UniqueLoginDaysHandler.h"

namespace Korrin {

REFLECT(DayOfWeekRequirement, Object) {
    FIELD(_DateTimeKind).Json("DateTimeKind");
    FIELD(_AllowedWeekdays).Json("AllowedWeekdays");
}

REFLECT(UniqueLoginDaysRequirement, AIntRequirement) {
    FIELD(_RelativeToStartValue);
}

RequirementState DayOfWeekRequirement::EvaluateState() const {
    const DayOfWeek today = TimerUtils::GetCurrentDateTime(_DateTimeKind).GetDayOfWeek();
    return RequirementState::Of(DayOfWeekFlagsExtensions::Contains(_AllowedWeekdays, today));
}

void DayOfWeekRequirement::RegisterListeners() {
    if (!_midnight) _midnight = New<MidnightWatch>();
    // The watch uses the same clock as EvaluateState, since the weekday changes at that clock's
    // midnight. Start stops the watch first, so registering twice leaves one listener.
    _midnight->Start(_DateTimeKind, {this, &ARequirement::DispatchStateChanged});
}

void DayOfWeekRequirement::UnregisterListeners() {
    // The field is emptied first, so a second call finds nothing to stop.
    if (const Ref<MidnightWatch> midnight = std::exchange(_midnight, nullptr)) midnight->Stop();
}

int UniqueLoginDaysRequirement::GetStartValue() const {
    // A negative saved count means no start yet and is read as 0 here; TryGetValue tells the two
    // apart.
    return _RelativeToStartValue ? std::max(_RelativeToStartValue->GetValue(), 0) : 0;
}

std::optional<int> UniqueLoginDaysRequirement::TryGetValue() const {
    // With 8 login days, a saved count of 3 gives 5, while -1 gives no value at all rather than 8.
    if (_RelativeToStartValue && _RelativeToStartValue->GetValue() < 0) return std::nullopt;
    return UniqueLoginDaysHandler::LoginDaysCounter() - GetStartValue();
}

void UniqueLoginDaysRequirement::RegisterListeners() {
    // Keeps a repeated registration from adding the same listeners twice.
    UnregisterListeners();
    AGame::GlobalEventAggregator().Register<EventUniqueLoginDaysCounterChanged>(this,
                                                                                &ARequirement::DispatchStateChanged);
    // A new start value moves the difference even when no login day has been added.
    if (_RelativeToStartValue) _RelativeToStartValue->OnChangedEvent.Add({this, &ARequirement::DispatchStateChanged});
}

void UniqueLoginDaysRequirement::UnregisterListeners() {
    AGame::GlobalEventAggregator().Unregister<EventUniqueLoginDaysCounterChanged>(this,
                                                                                  &ARequirement::DispatchStateChanged);
    if (_RelativeToStartValue)
        _RelativeToStartValue->OnChangedEvent.Remove({this, &ARequirement::DispatchStateChanged});
}

}  // namespace Korrin
