#include "Korrin/Utils/Platform/ShakeDetection.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Device/Accelerometer.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"

namespace Korrin {

REFLECT(ShakeDetection, Component) {
    FIELD(_ShakeDetectionThreshold);
    FIELD(_ShakeCooldownTime);
    FIELD(_RequiredShakeTime);
    FIELD(_AccelerometerUpdateInterval);
    FIELD(_LowPassKernelWidthInSeconds);
    FIELD(_InterruptionTolerance);
}

namespace {
EngineLocal<Signal<>> shakeDetected;
}

Signal<>& ShakeDetection::OnShakeDetected() {
    return *shakeDetected;
}

void ShakeDetection::OnFirstFrame() {
    _lowPassValue = Accelerometer::Acceleration();
}

void ShakeDetection::OnFrameUpdate() {
    const float elapsed = Time::DeltaTime();
    const Vector3 acceleration = Accelerometer::Acceleration();
    _timeSinceLastShake += elapsed;
    _lowPassValue = Lerp(_lowPassValue, acceleration, _AccelerometerUpdateInterval / _LowPassKernelWidthInSeconds);

    if (SqrMagnitude(acceleration - _lowPassValue) >= _ShakeDetectionThreshold) {
        _timeSinceLastAcceleration = 0;
        _accumulatedShakeTime += elapsed;
    } else {
        _timeSinceLastAcceleration += elapsed;
        if (_timeSinceLastAcceleration > _InterruptionTolerance) _accumulatedShakeTime = 0;
    }
    if (_accumulatedShakeTime < _RequiredShakeTime || _timeSinceLastShake < _ShakeCooldownTime) return;

    _timeSinceLastShake = _accumulatedShakeTime = 0;
    HandleShakeDetected();
    OnShakeDetected().Dispatch();
}

}  // namespace Korrin
