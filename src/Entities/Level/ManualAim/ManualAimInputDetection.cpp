/*
 * Turns pointer events into aim points and sends them to its listeners. Press, drag and release
 * all go through CanAim, which wants the view visible and the requirement met, and then through
 * one raycast from the camera. The pressed state is kept apart from this, so listeners can ask
 * whether the finger is still down.
 */
#include "Entities/Level/ManualAim/ManualAimInputDetection.h"

#include "Engine/Physics/Physics.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/View/Camera/CameraService.h"
#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Tutorials/TutorialsManager.h"

namespace Entities {

REFLECT(ManualAimInputDetection, AViewBehaviour) {
    FIELD(_LayerMask);
    FIELD(_UnlockRequirement);
    FIELD(_Tutorial);
}

// The press is remembered even while aiming is locked, so a drag can start aiming if the unlock
// comes in mid-touch.
void ManualAimInputDetection::OnPointerDown(const PointerEvent& event) {
    _isPointerDown = true;
    if (CanAim()) UpdateAimPoint(event.Position);
}

void ManualAimInputDetection::OnDrag(const PointerEvent& event) {
    if (_isPointerDown && CanAim()) UpdateAimPoint(event.Position);
}

// The flag falls before the last aim point goes out, so listeners to that point already see the
// finger as lifted.
void ManualAimInputDetection::OnPointerUp(const PointerEvent& event) {
    _isPointerDown = false;
    if (!CanAim()) return;
    UpdateAimPoint(event.Position);
    const auto tutorials = AGame::Service<ITutorialsManager>();
    if (_Tutorial && tutorials) tutorials->TryStartTutorialIfReady(*_Tutorial);
}

// The requirement is followed for as long as the view lives, so that it is judged with its listeners in place.
void ManualAimInputDetection::OnWake() {
    AViewBehaviour::OnWake();
    if (!_UnlockRequirement) return;
    _UnlockRequirement->RegisterListeners();
    _UnlockRequirement->StateChangedSignal().AddListener(this, &ManualAimInputDetection::EvaluateUnlock);
    EvaluateUnlock();
}

// Undoes OnWake in reverse, so that the requirement cannot call back into a destroyed view.
void ManualAimInputDetection::OnDestroy() {
    if (_UnlockRequirement) {
        _UnlockRequirement->StateChangedSignal().RemoveListener(this, &ManualAimInputDetection::EvaluateUnlock);
        _UnlockRequirement->UnregisterListeners();
    }
    AViewBehaviour::OnDestroy();
}

// Needs a requirement; it is reached only from behind the null check in OnWake and from the
// requirement's own signal.
void ManualAimInputDetection::EvaluateUnlock() {
    _isUnlocked = _UnlockRequirement->Evaluate();
}

// The release may not arrive once the view is disabled, and a flag left set would look like a
// finger held down.
void ManualAimInputDetection::OnDisable() {
    AViewBehaviour::OnDisable();
    _isPointerDown = false;
}

bool ManualAimInputDetection::CanAim() const {
    return IsVisible() && _isUnlocked;
}

// Without a run or a hit nothing is sent, and listeners keep their last point. Only z is clamped:
// with ManualAimMinZ at 5, a hit at z 2 is sent as 5, and one at z 8 stays 8.
void ManualAimInputDetection::UpdateAimPoint(Vector2 screenPoint) {
    constexpr float MAX_RAY_DISTANCE = 1000;
    const Ref<RunInstance> run = AGame::Service<LevelManager>()->CurrentRunInstance();
    const Ray ray = AGame::Service<CameraService>()->GetCamera().ScreenPointToRay(screenPoint);
    const std::optional<RaycastHit> hit = Physics::Raycast(ray, MAX_RAY_DISTANCE, _LayerMask);
    if (!run || !hit) return;
    SignalAimPointUpdated.Dispatch({hit->Point.x, hit->Point.y, std::max(hit->Point.z, run->ManualAimMinZ)});
}

}  // namespace Entities
