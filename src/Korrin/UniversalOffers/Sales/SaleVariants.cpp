/*
 * Runs dated sales on timers. Enable creates the timer handlers and calls Reset, which compares
 * the clock with the authored dates and starts or expires the timers; availability is then read
 * from the running timer, not from the dates. When a timer changes state the sale signals, and on
 * expiry it resets once more, which is how a periodic sale enters its next cycle. Disable stops
 * listening before it lets the handlers go.
 */
#include "Korrin/UniversalOffers/Sales/SaleVariants.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Timer/ITimerManager.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Korrin {

REFLECT(ASaleVariant<>, AOfferVariant<>) {
    FIELD(_PricingData).Json("Pricing");
}

REFLECT(AOneTimeSaleVariant<>, ASaleVariant<>) {
    FIELD(_StartDate).Json("Start");
    FIELD(_EndDate).Json("End");
}

REFLECT(APeriodicSaleVariant<>, ASaleVariant<>) {
    FIELD(_StartDate).Json("Start");
    FIELD(_EndDate).Json("End");
    FIELD(_Duration).Json("Duration");
    FIELD(_Cooldown).Json("Cooldown");
}

namespace {

/// Strictly between the dates, as wall-clock values.
bool IsWithin(DateTime now, DateTime start, DateTime end) {
    return now.Ticks() > start.Ticks() && now.Ticks() < end.Ticks();
}

/// A day of a sale's summary.
std::string Day(DateTime date) {
    return date.ToString("dd.MM.yyyy");
}

// Nulling the reference makes a second call do nothing and leaves IsAvailable false.
void Release(Ref<TimerHandler>& timer) {
    if (!timer) return;
    timer->Disable();
    timer->Dispose();
    timer = nullptr;
}

}  // namespace

bool ASaleVariant<>::HasTimerService() {
    return AGame::HasInstance() && AGame::IsServiceRegistered<ITimerManager>();
}

Ref<TimerHandler> ASaleVariant<>::FollowTimer(const std::string& id) {
    Ref<TimerHandler> timer = New<TimerHandler>(id);
    timer->Enable();
    return timer;
}

// Reset dispatches again at its end, so listeners hear of an expiry at least twice: first with the
// timer as it expired, then with the state Reset worked out.
void ASaleVariant<>::OnTimerState(TimerState state) {
    _stateChanged.Dispatch();
    if (state == TimerState::Expired) Reset();
}

bool AOneTimeSaleVariant<>::IsAvailable() const {
    return _timer && _timer->IsRunning();
}

std::string AOneTimeSaleVariant<>::GetSummary() const {
    return fmt::format("{} - Once ({} - {})", VariantID(), Day(_StartDate), Day(_EndDate));
}

void AOneTimeSaleVariant<>::Enable(const std::string& baseOfferID, const Ref<IBaseOffer>& offerTemplate,
                                   ABaseOfferDefinitionProvider<>& provider) {
    ASaleVariant<>::Enable(baseOfferID, offerTemplate, provider);
    // With no timer service the sale is enabled without a timer, and so is not live whatever its
    // dates.
    if (!HasTimerService()) return;
    _timer = FollowTimer(DurationTimerID());
    Reset();
}

void AOneTimeSaleVariant<>::Disable() {
    if (_timer) _timer->SignalOnTimerStateChange.RemoveListener(this, &AOneTimeSaleVariant<>::OnTimerState);
    Release(_timer);
    ASaleVariant<>::Disable();
}

void AOneTimeSaleVariant<>::Reset() {
    // The changes made here must not call back into a second reset.
    if (_timer) _timer->SignalOnTimerStateChange.RemoveListener(this, &AOneTimeSaleVariant<>::OnTimerState);
    ASaleVariant<>::Reset();
    if (_timer) {
        const DateTime now = TimerUtils::Now();
        if (IsWithin(now, _StartDate, _EndDate)) {
            // Runs for what is left of the sale: with an end three days after the start and one
            // day gone, for two days.
            _timer->StartTimer(DateTime(_EndDate) - now);
        } else {
            // IsAvailable looks at the timer alone, so one still running from earlier has to be
            // expired outside the dates.
            _timer->ExpireTimer(true, false);
        }
    }
    StateChanged().Dispatch();
    if (_timer) _timer->SignalOnTimerStateChange.AddListener(this, &AOneTimeSaleVariant<>::OnTimerState);
}

bool APeriodicSaleVariant<>::IsAvailable() const {
    return _durationTimer && _durationTimer->IsRunning();
}

std::string APeriodicSaleVariant<>::GetSummary() const {
    return fmt::format("{} - Periodic ({} - {})", VariantID(), Day(_StartDate), Day(_EndDate));
}

void APeriodicSaleVariant<>::Enable(const std::string& baseOfferID, const Ref<IBaseOffer>& offerTemplate,
                                    ABaseOfferDefinitionProvider<>& provider) {
    ASaleVariant<>::Enable(baseOfferID, offerTemplate, provider);
    if (!HasTimerService()) return;
    _durationTimer = FollowTimer(DurationTimerID());
    _cooldownTimer = FollowTimer(CooldownTimerID());
    Reset();
}

void APeriodicSaleVariant<>::Disable() {
    Listen(false);
    Release(_durationTimer);
    Release(_cooldownTimer);
    ASaleVariant<>::Disable();
}

void APeriodicSaleVariant<>::Listen(bool listen) {
    for (TimerHandler* timer : {_durationTimer.Get(), _cooldownTimer.Get()}) {
        if (!timer) continue;
        // Removing first keeps a repeated Listen(true) from adding a second listener.
        timer->SignalOnTimerStateChange.RemoveListener(this, &APeriodicSaleVariant<>::OnTimerState);
        if (listen) timer->SignalOnTimerStateChange.AddListener(this, &APeriodicSaleVariant<>::OnTimerState);
    }
}

void APeriodicSaleVariant<>::Reset() {
    Listen(false);
    ASaleVariant<>::Reset();
    if (_durationTimer && _cooldownTimer) {
        const DateTime now = TimerUtils::Now();
        // A Cooldown of zero or less gives no cycle to count, so such a sale stays off even
        // between its dates.
        if (IsWithin(now, _StartDate, _EndDate) && _Cooldown > TimeSpan()) {
            _cooldownTimer->StartTimer(TimerUtils::GetNextCycleExpiration(now, _Cooldown, DateTime(_StartDate)) - now);
            const TimeSpan remaining = _cooldownTimer->GetRemainingTimeSpan();
            // The live part comes first in the cycle, so the sale is live while more than the off
            // part remains. With a Duration of 2 days and a Cooldown of 7 the off part is 5: one
            // day in, 6 days remain and the sale runs for 1 more; three days in, 4 remain and it
            // is off.
            const TimeSpan offPart = _Cooldown - _Duration;
            if (remaining > offPart) {
                _durationTimer->StartTimer(remaining - offPart);
            } else {
                _durationTimer->ExpireTimer(true, false);
            }
        } else {
            _cooldownTimer->ExpireTimer(true, false);
            _durationTimer->ExpireTimer(true, false);
        }
    }
    StateChanged().Dispatch();
    Listen(true);
}

}  // namespace Korrin
