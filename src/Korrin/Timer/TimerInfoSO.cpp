#include "Korrin/Timer/TimerInfoSO.h"

#include "Engine/Reflection/Reflect.h"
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
    return DateTime::FromTicks(_expireTicks) - (IsPaused() ? DateTime::FromTicks(_pauseTicks) : TimerUtils::Now());
}

}  // namespace Korrin
