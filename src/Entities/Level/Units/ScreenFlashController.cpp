/*
 * Lights a full-screen group at once and fades it out when the player's health or shield drops. It
 * listens only while enabled, and OnEnable and OnDisable must stay mirror images. Health and
 * shield have separate groups, so a hit that breaks through the shield can light both.
 */
#include "Entities/Level/Units/ScreenFlashController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Entities/Level/Units/PlayerController.h"

namespace Entities {

REFLECT(ScreenFlashController, Component) {
    FIELD(_DamageFlash).Required();
    FIELD(_ShieldDamageFlash);
    FIELD(_FlashDuration);
    FIELD(_FlashEase);
    FIELD(_PlayerController);
}

void ScreenFlashController::OnFirstFrame() {
    // Both groups start out clear, so nothing covers the screen before the first hit.
    _DamageFlash->SetAlpha(0);
    if (_ShieldDamageFlash) _ShieldDamageFlash->SetAlpha(0);
}

void ScreenFlashController::OnEnable() {
    if (!_PlayerController) return;
    _PlayerController->HealthChangedSignal.AddListener(this, &ScreenFlashController::OnHealthChanged);
    _PlayerController->ShieldChangedSignal.AddListener(this, &ScreenFlashController::OnShieldChanged);
}

void ScreenFlashController::OnDisable() {
    if (!_PlayerController) return;
    _PlayerController->HealthChangedSignal.RemoveListener(this, &ScreenFlashController::OnHealthChanged);
    _PlayerController->ShieldChangedSignal.RemoveListener(this, &ScreenFlashController::OnShieldChanged);
}

void ScreenFlashController::OnHealthChanged(float previous, float current) {
    if (current < previous) Flash(*_DamageFlash);
}

void ScreenFlashController::OnShieldChanged(float previous, float current) {
    if (current < previous && _ShieldDamageFlash) Flash(*_ShieldDamageFlash);
}

void ScreenFlashController::Flash(CanvasGroup& group) const {
    // An earlier fade on the group has to end first, or two tweens would write its alpha at the
    // same time.
    Tweens::Kill(&group);
    group.SetAlpha(1);
    Tweens::Property(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 0, _FlashDuration)
        .SetEase(_FlashEase)
        .SetUnscaled();
}

}  // namespace Entities
