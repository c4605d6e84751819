/*
 * Turns live game state into the delay of two local notifications, worked out afresh at each
 * reschedule request. One delay comes from a currency pocket's refill progress, the other from the
 * time left on an offer's expiration timer. An empty result means there is no moment to schedule,
 * which covers an absent service or an unset field as well as a state with nothing to wait for.
 */
#include "Entities/Notifications/GameNotificationPresets.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Economy/Periodic/PeriodicOfferSelectorDefinitionProvider.h"
#include "Korrin/Conditions/ICondition.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/CurrencyPocketRegen.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Timer/ITimerManager.h"
#include "Korrin/UniversalOffers/OfferManager.h"

namespace Entities {

REFLECT(CurrencyFullNotificationPreset, LocalNotificationPreset) {
    FIELD(_Currency).Required();
}

REFLECT(PeriodicOfferNotificationPreset, LocalNotificationPreset) {
    FIELD(_condition).Json("Condition");
    FIELD(_Offer).Required();
}

std::optional<ScheduleSetup> CurrencyFullNotificationPreset::OnRescheduleRequest(NotificationData& customData) {
    ALocalNotificationPreset::OnRescheduleRequest(customData);
    const Weak<ICurrencyManager> currencies = AGame::Service<ICurrencyManager>();
    if (!currencies || !_Currency) return std::nullopt;
    // Only a regenerating pocket knows its next refill; for another kind the cast gives null and
    // nothing is scheduled.
    const auto* pocket = dynamic_cast<const CurrencyPocketRegen*>(currencies->GetCurrencyPocket(_Currency).Get());
    if (!pocket) return std::nullopt;
    const std::optional<TimeSpan> next = pocket->TimeToNextRegen();
    const int missing = pocket->RegenMax() - pocket->Value();
    if (!next || missing <= 0) return std::nullopt;
    // At least 1, since the next line divides by it.
    const int increment = std::max(1, _Currency->RegenIncrement());
    // Rounds up, as a partial last step still takes a full interval. With 7 missing and an
    // increment of 2 that is 4 steps: the wait already running plus 3 whole intervals.
    const int steps = (missing + increment - 1) / increment;
    return ScheduleSetup(*next + _Currency->RegenInterval() * (steps - 1));
}

void CurrencyFullNotificationPreset::PopulateDependencies(TypeSet& dependencies) const {
    LocalNotificationPreset::PopulateDependencies(dependencies);
    dependencies.Add<ICurrencyManager>();
}

std::optional<ScheduleSetup> PeriodicOfferNotificationPreset::OnRescheduleRequest(NotificationData& customData) {
    ALocalNotificationPreset::OnRescheduleRequest(customData);
    const Weak<ITimerManager> timers = AGame::Service<ITimerManager>();
    // Without a condition the offer's own availability decides.
    if ((_condition && !_condition->Evaluate()) || !timers || !_Offer || !_Offer->IsAvailable()) return std::nullopt;
    const std::optional<TimeSpan> remaining = timers->GetRemainingTimeSpan(_Offer->ExpirationTimerID());
    if (!remaining) return std::nullopt;
    return ScheduleSetup(*remaining);
}

void PeriodicOfferNotificationPreset::PopulateDependencies(TypeSet& dependencies) const {
    LocalNotificationPreset::PopulateDependencies(dependencies);
    dependencies.Add<OfferManager, ITimerManager>();
}

}  // namespace Entities
