/*
 * Compares effect data, copies its timing and decides when a periodic effect is due. The tick
 * works on the data's own CurrentTime and LastApplyTime, so CurrentTime must be advanced
 * elsewhere.
 */
#include "Entities/Level/Units/Effects/AEffectData.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Entities {

REFLECT(AEffectData, Object) {}
REFLECT(AEffectExpiration<>, Object) {}
REFLECT(NoExpiration, AEffectExpiration<>) {}

REFLECT(DurationEffectExpiration, AEffectExpiration<>) {
    FIELD(_Duration).Json("duration");
}

REFLECT(APeriodicEffectData, AEffectData) {
    FIELD(_Expiration).Json("expiration");
    FIELD(_ApplyInterval).Json("applyInterval");
}

bool AEffectExpiration<>::RefuseDataOfAnotherType(const AEffectData& data) const {
    Debug::LogErrorFormat("Invalid data type {0} for expiration {1}", data.TypeName(), TypeName());
    return false;
}

bool DurationEffectExpiration::Equals(const AEffectExpiration<>& other) const {
    const auto* timed = Cast<DurationEffectExpiration>(&other);
    // An expiration of another kind fails the cast and counts as unequal.
    return timed && timed->_Duration == _Duration;
}

bool APeriodicEffectData::Equals(const AEffectData& other) const {
    // Requires the exact same class, which also makes the static_cast below valid.
    if (typeid(*this) != typeid(other)) return false;
    const auto& data = static_cast<const APeriodicEffectData&>(other);
    if (_ApplyInterval != data._ApplyInterval) return false;
    // Two missing expirations are equal; one missing is not.
    return _Expiration && data._Expiration ? _Expiration->Equals(*data._Expiration) : _Expiration == data._Expiration;
}

bool APeriodicEffectData::TryTakeTick() {
    if (_ApplyInterval <= 0 || CurrentTime < LastApplyTime + _ApplyInterval) return false;
    // Advances by one interval, not to the current time, so late ticks are made up: with interval
    // 1, last 0 and current 2.5, two calls succeed and the third fails.
    LastApplyTime += _ApplyInterval;
    return true;
}

void APeriodicEffectData::CopyTimingTo(APeriodicEffectData& copy) const {
    copy._Expiration = _Expiration ? _Expiration->GetCopy() : nullptr;
    copy._ApplyInterval = _ApplyInterval;
}

}  // namespace Entities
