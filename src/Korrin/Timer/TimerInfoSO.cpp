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

TimeSpan TimerInfoSO::Remaining() const {
    const TimeSpan left =
        DateTime::FromTicks(_expireTicks) - (IsPaused() ? DateTime::FromTicks(_pauseTicks) : TimerUtils::Now());
    return std::min(left, Longest());
}

TimeSpan TimerInfoSO::Longest() const {
    // Anything longer than a century is as broken as NaN.
    constexpr float CENTURY = 100 * 366 * 24 * 3600.0f;
    return _duration > 0 && _duration < CENTURY ? ITimerManager::Span(_duration) : TimeSpan::ZERO;
}

}  // namespace Korrin
