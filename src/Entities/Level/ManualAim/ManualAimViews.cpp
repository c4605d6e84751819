/*
 * Shows manual aiming in two independent ways. One component redraws a line from the weapon's next
 * projectile spawn on each late update, while the weapon allows a preview. The other listens to
 * the input's aim points, moves a marker there and hides it some time after release.
 */
#include "Entities/Level/ManualAim/ManualAimViews.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Attachments/RangedWeaponController.h"
#include "Entities/Level/ManualAim/ManualAimInputDetection.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(ManualAimPreviewRenderer, Component) {
    FIELD(_RangedWeaponController).Required();
    FIELD(_LineRenderer).Required();
}

REFLECT(ManualAimReticle, Component) {
    FIELD(_Input).Required();
    FIELD(_VisibleToggle).Required();
    FIELD(_LingerDuration);
}

void ManualAimPreviewRenderer::OnLateUpdate() {
    constexpr float LENGTH_IN_ARENAS = 2;
    RangedWeaponController& weapon = *_RangedWeaponController;
    _LineRenderer->SetEnabled(weapon.IsReadyToShowAimPreview());
    if (!_LineRenderer->Enabled()) return;
    const ProjectileSpawnData spawn = weapon.PeekProjectileSpawnData();
    const Vector3 reach = spawn.Rotation * Vectors::FORWARD * weapon.CalculateRealRange(LENGTH_IN_ARENAS);
    _LineRenderer->Points = {spawn.Position, spawn.Position + reach};
}

void ManualAimReticle::OnWake() {
    _Input->SignalAimPointUpdated.AddListener(this, &ManualAimReticle::OnAimPointUpdated);
}

void ManualAimReticle::OnAimPointUpdated(Vector3 point) {
    Owner().SetPosition(point);
    // Each point restarts the full delay, the one sent on release included.
    _lingerLeft = _LingerDuration;
    if (!_VisibleToggle->State()) _VisibleToggle->SetState(true);
}

// Counts down only with the finger up, in unscaled time, so a changed game speed does not matter.
// With 0.3 seconds and frames of 0.2, it hides on the second frame.
void ManualAimReticle::OnFrameUpdate() {
    if (!_VisibleToggle->State() || _Input->IsPointerDown()) return;
    _lingerLeft -= Time::UnscaledDeltaTime();
    if (_lingerLeft <= 0) _VisibleToggle->SetState(false);
}

}  // namespace Entities
