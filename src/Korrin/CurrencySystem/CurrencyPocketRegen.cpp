/*
 * Refills a pocket from the time that has passed since the saved start of its running step.
 * Regenerate turns elapsed time into whole steps and pays them through Add, whose Store calls back
 * into RefreshTimer, so the timer stops once the pocket is full.
 */
#include "Korrin/CurrencySystem/CurrencyPocketRegen.h"

#include "Engine/Time/Clock.h"
#include "Korrin/CurrencySystem/CurrencySave.h"

namespace Korrin {

CurrencyPocketRegen::CurrencyPocketRegen(Ref<CurrencyDefinitionRegenInt> definition, Ref<PocketSave> save,
                                         Weak<IDirtyFlag> saving)
    : CurrencyPocket(definition, std::move(save), saving), _regen(std::move(definition)) {}

std::optional<TimeSpan> CurrencyPocketRegen::TimeToNextRegen() const {
    if (!Save().RegenStart) return std::nullopt;
    const TimeSpan interval = _regen->RegenInterval();
    return std::clamp(*Save().RegenStart + interval - Clock::Now(), TimeSpan::ZERO, interval);
}

void CurrencyPocketRegen::Regenerate() {
    if (RefreshTimer()) SetDirty(DirtyFlag::WithinOneSecond);
    std::optional<DateTime>& start = Save().RegenStart;
    if (!start) return;

    const DateTime now = Clock::Now();
    if (now < *start) {
        // The clock was set back. Waiting for it to catch up would freeze the refill, so the step starts over.
        start = now;
        return SetDirty(DirtyFlag::WithinOneSecond);
    }
    const int64_t interval = _regen->RegenInterval().Ticks();
    const int64_t steps = (now - *start).Ticks() / interval;
    if (steps == 0) return;
    // Moves on by whole steps only: with 5 minute steps, 12 minutes pay 2 and leave 2 minutes
    // counted. It must come before Refill, which may clear the start when the pocket fills up.
    start = start->AddTicks(steps * interval);
    Refill(steps);
}

void CurrencyPocketRegen::ForceRegenerate() {
    RefreshTimer();
    if (!Save().RegenStart) return;
    Save().RegenStart = Clock::Now();
    Refill(1);
}

bool CurrencyPocketRegen::RefreshTimer() {
    const bool wanted = Value() < RegenMax();
    // A timer in the right state is left alone, so spending during a step keeps its progress.
    if (wanted == Save().RegenStart.has_value()) return false;
    Save().RegenStart = wanted ? std::optional(Clock::Now()) : std::nullopt;
    return true;
}

void CurrencyPocketRegen::Refill(int64_t steps) {
    // Multiplies as double, so that a long absence cannot overflow, and pays no more than the room
    // left.
    Add(std::min<double>(static_cast<double>(steps) * _regen->RegenIncrement(), RegenMax() - Value()));
}

}  // namespace Korrin
