/*
 * Maps a timer record to its saved fields and works out how much time it has left, bounded by its
 * own duration.
 */
#include "Korrin/Timer/TimerInfoSO.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Timer/ITimerManager.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Korrin {

REFLECT(TimerInfoSO, Object) {
    FIELD(_id).Json("ID");
    FIELD(_param).Json("Param");
    FIELD(_duration).Json("Duration");
    FIELD(_expireTicks).Json("ExpireTicks");
    FIELD(_pauseTicks).Json("PauseTicks");
    FIELD(_isExpired).Json("IsExpired");
    FIELD(_isConsumed).Json("IsConsumed");
}

TimeSpan ITimerInfo::Remaining() const {
    const TimeSpan left =
        DateTime::FromTicks(ExpireTicks()) - (IsPaused() ? DateTime::FromTicks(PauseTicks()) : TimerUtils::Now());
    // If the clock goes back an hour, a fresh 600 s timer would show 4200 s; this holds it at 600.
    return std::min(left, Longest());
}

TimeSpan ITimerInfo::Longest() const {
    // Anything longer than a century is as broken as NaN.
    constexpr float CENTURY = 100 * 366 * 24 * 3600.0f;
    const float duration = Duration();
    // NaN fails both comparisons and so gives zero.
    return duration > 0 && duration < CENTURY ? ITimerManager::Span(duration) : TimeSpan::ZERO;
}

}  // namespace Korrin
