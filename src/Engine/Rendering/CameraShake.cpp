#include "Engine/Rendering/CameraShake.h"

#include <algorithm>

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Time/Time.h"

namespace Engine {

REFLECT(CameraShake, Component) {
    FIELD(_Strength);
    FIELD(_Duration);
    FIELD(_Frequency);
}

void CameraShake::Shake(float scale) {
    ShakeFor(_Duration, scale);
}

void CameraShake::ShakeFor(float seconds, float scale) {
    _scale = std::max(scale, Amplitude());
    _length = _remaining = std::max(seconds, _remaining);
}

void CameraShake::OnLateUpdate() {
    if (!IsShaking()) return;
    _remaining -= Time::UnscaledDeltaTime();
    MoveView();
}

void CameraShake::OnDisable() {
    _remaining = 0;
    MoveView();
}

float CameraShake::Amplitude() const {
    return _scale * Math::InverseLerp(0, _length, _remaining);
}

void CameraShake::MoveView() const {
    // The two axes swing at unrelated rates, so that the path does not look like a circle.
    const float phase = _remaining * _Frequency * 2 * Math::PI;
    const Vector3 swing(std::sin(phase), std::cos(phase * 0.77f), 0);
    if (auto* camera = GetComponent<Camera>()) camera->ViewOffset = swing * _Strength * Amplitude();
}

}  // namespace Engine
