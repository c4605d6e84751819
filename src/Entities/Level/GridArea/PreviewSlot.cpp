/*
 * Moves the slot towards its target every frame and tilts it by its current speed.
 */
#include "Entities/Level/GridArea/PreviewSlot.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Towers/RedadController.h"

namespace Entities {

REFLECT(PreviewSlot, Component) {
    FIELD(_SmoothTime);
    FIELD(_TiltIntensity);
    FIELD(_MaxTilt);
}

void PreviewSlot::SetOccupiedRedad(RedadController* redad) {
    _occupiedRedad = redad;
}

void PreviewSlot::OnFrameUpdate() {
    // SmoothDamp also updates _velocity, so it has to run before the tilt reads it.
    Owner().SetPosition(SmoothDamp(Owner().Position(), _targetPosition, _velocity, _SmoothTime, Time::DeltaTime()));
    // With the default settings a speed of 5 leans 5 degrees, and a speed of 30 stops at 20.
    const auto tilt = [this](float speed) { return Math::Clamp(speed * _TiltIntensity, -_MaxTilt, _MaxTilt); };
    Owner().SetRotation(FromEuler(tilt(_velocity.z), 0, tilt(-_velocity.x)));
}

}  // namespace Entities
