#include "Korrin/CameraUtils/CameraShakeEventTrigger.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/CameraShake.h"
#include "Korrin/Core/AGame.h"

// Defined from Korrin: with Korrin::Core::External in view, a reopened Korrin::External would find both.
namespace Korrin {

REFLECT(CameraShakeEventTrigger, Component) {}

void CameraShakeEventTrigger::OnWake() {
    _cameraShake = GetComponent<Engine::CameraShake>();
}

void CameraShakeEventTrigger::OnEnable() {
    AGame::GlobalEventAggregator().Register(this, &CameraShakeEventTrigger::OnShake);
}

void CameraShakeEventTrigger::OnDisable() {
    AGame::GlobalEventAggregator().Unregister(this, &CameraShakeEventTrigger::OnShake);
}

void CameraShakeEventTrigger::OnShake(const CameraShakeEvent&) {
    if (_cameraShake) _cameraShake->Shake();
}

}  // namespace Korrin
