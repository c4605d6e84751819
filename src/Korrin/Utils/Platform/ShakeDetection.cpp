/*
 * Detects shaking by comparing each reading with a smoothed one that lags behind it. Time spent
 * above the threshold adds up across frames, and once it and the cooldown suffice, the hook runs
 * before the shared signal.
 */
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
    FIELD(_accelerometerUpdateInterval).Alias("_AccelerometerUpdateInterval");
    FIELD(_lowPassKernelWidthInSeconds).Alias("_LowPassKernelWidthInSeconds");
    FIELD(_interruptionTolerance).Alias("_InterruptionTolerance");
}

namespace {
EngineLocal<Signal<>> shakeDetected;
}

Signal<>& ShakeDetection::OnShakeDetected() {
    return *shakeDetected;
}

void ShakeDetection::OnFirstFrame() {
    _lowPassFilterFactor = _accelerometerUpdateInterval / _lowPassKernelWidthInSeconds;
    // Starting from zero would make the first reading itself look like a sudden movement.
    _lowPassValue = Accelerometer::Acceleration();
}

void ShakeDetection::OnFrameUpdate() {
    const float elapsed = Time::DeltaTime();
    const Vector3 acceleration = Accelerometer::Acceleration();
    _timeSinceLastShake += elapsed;
    _lowPassValue = Lerp(_lowPassValue, acceleration, Math::Clamp01(_lowPassFilterFactor));

    // Compares squares, so the default 0.4 means a deviation of about 0.63 g.
    if (SqrMagnitude(acceleration - _lowPassValue) >= _ShakeDetectionThreshold) {
        _timeSinceLastAcceleration = 0;
        _accumulatedShakeTime += elapsed;
    } else {
        _timeSinceLastAcceleration += elapsed;
        if (_timeSinceLastAcceleration > _interruptionTolerance) _accumulatedShakeTime = 0;
    }
    // The cooldown also counts from the start, so the default allows no shake in the first 1.5
    // seconds.
    if (_accumulatedShakeTime < _RequiredShakeTime || _timeSinceLastShake < _ShakeCooldownTime) return;

    HandleShakeDetected();
    OnShakeDetected().Dispatch();
    _timeSinceLastShake = _accumulatedShakeTime = 0;
}

}  // namespace Korrin
