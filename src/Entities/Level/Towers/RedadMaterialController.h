#pragma once

#include "Engine/Tweens/Ease.h"
#include "Entities/Prelude.h"

namespace Engine {
class Renderer;
class Tween;
}  // namespace Engine

namespace Entities {

/// Fades a tower's models, and dims them while it reloads.
class RedadMaterialController final : public Component {
    REFLECTED(RedadMaterialController);

public:
    void SetAlpha(float alpha);
    /// 0 when the cooldown has just begun, 1 when it is over.
    void SetCooldown(float cooldown);

private:
    void OnWake() override;
    void ShowAlpha(float alpha);

    float _TweenDuration = 0.2f;
    Ease _TweenEase = Ease::OutQuad;
    bool _IgnoreCooldown = true;

    std::vector<Weak<Renderer>> _renderers;
    Weak<Tween> _fade;
    float _alpha = 1;
};

}  // namespace Entities
