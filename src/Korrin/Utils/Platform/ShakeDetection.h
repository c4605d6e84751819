#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

/// Tells a shake of the phone from ordinary movement.
class ShakeDetection : public Component {
    REFLECTED(ShakeDetection);

public:
    /// Shared by all detectors; the end of any of them drops every listener.
    static Signal<>& OnShakeDetected();

    float ShakeDetectionThreshold() const { return _ShakeDetectionThreshold; }
    void SetShakeDetectionThreshold(float threshold) { _ShakeDetectionThreshold = threshold; }
    float ShakeCooldownTime() const { return _ShakeCooldownTime; }
    void SetShakeCooldownTime(float seconds) { _ShakeCooldownTime = seconds; }
    float RequiredShakeTime() const { return _RequiredShakeTime; }
    void SetRequiredShakeTime(float seconds) { _RequiredShakeTime = seconds; }

protected:
    virtual void HandleShakeDetected() {}

    void OnFirstFrame() override;
    void OnDestroy() override { OnShakeDetected().RemoveAllListeners(); }

private:
    void OnFrameUpdate() override;

    float _ShakeDetectionThreshold = 0.4f;  ///< Of the sudden part of the acceleration, in g squared.
    float _ShakeCooldownTime = 1.5f;
    float _RequiredShakeTime = 0.25f;
    float _accelerometerUpdateInterval = 1.0f / 60;
    float _lowPassKernelWidthInSeconds = 1;
    float _interruptionTolerance = 0.1f;  ///< A longer pause starts the count again.

    float _lowPassFilterFactor =
        0;  ///< How far the filtered value moves toward each reading, held to 0 to 1 where it is used.
    Vector3 _lowPassValue;
    float _timeSinceLastShake = 0;
    float _accumulatedShakeTime = 0;
    float _timeSinceLastAcceleration = 0;
};

}  // namespace Korrin
