/*
 * Declares the component that ties the player's health and shield signals to two fading overlays,
 * with the fade's length and curve set by authors.
 */
#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Tweens/Ease.h"
#include "Entities/Prelude.h"

namespace Engine {
class CanvasGroup;
}

namespace Entities {

class PlayerController;

/// Flashes the screen when the base loses health or shield, in unscaled time.
class ScreenFlashController final : public Component {
    REFLECTED(ScreenFlashController);

public:
    // Shows the health flash without any change in health; the group must be set.
    void PlayDamageFlashAnimation() { Flash(*_DamageFlash); }

private:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHealthChanged(float previous, float current);
    void OnShieldChanged(float previous, float current);
    void Flash(CanvasGroup& group) const;

    Weak<CanvasGroup> _DamageFlash;
    Weak<CanvasGroup> _ShieldDamageFlash;
    // Covers only the fade from opaque to clear, as the flash appears at once.
    float _FlashDuration = 0.3f;
    Ease _FlashEase = Ease::OutQuad;
    Weak<PlayerController> _PlayerController;
};

}  // namespace Entities
