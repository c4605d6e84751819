#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Tweens/Ease.h"
#include "Entities/Prelude.h"

namespace Engine {
class MeshRenderer;
}

namespace Entities {

/// Flashes the models below it when the unit on its object loses health.
class DamageFlashEffect final : public Component {
    REFLECTED(DamageFlashEffect);

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void OnHealthChanged(float previous, float current);
    void Show(float damage);

    float _FadeDuration = 0.1f;
    Ease _FadeEase = Ease::OutQuad;

    std::vector<Weak<MeshRenderer>> _renderers;
    bool _hit = false;      ///< Since the last late update.
    bool _flashed = false;  ///< Since it was last enabled: the models may still be fading.
};

}  // namespace Entities
