/*
 * Declares the bubble's component, whose material floats are each kept as a channel: a property
 * name, a value and the tween now moving it. Callers toggle the bubble or report a hit.
 */
#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Tweens/Ease.h"
#include "Entities/Prelude.h"

namespace Engine {
class Collider;
class Renderer;
class Tween;
}  // namespace Engine

namespace Entities {

/// The bubble around the base: it fills, flashes when hit, and breaks.
class ShieldController final : public Component {
    REFLECTED(ShieldController);

public:
    void ToggleShield(bool shieldEnabled, bool immediate);
    void GetHit();
    Collider& ShieldCollider() const { return *_ShieldCollider; }

private:
    /// One float of the bubble's material.
    struct Channel {
        const char* Property;
        // Where the next tween starts from. It can differ from the material: a dissolve sets the
        // fill to 0 here alone, so the bubble still looks full while it breaks.
        float Value = 0;
        Weak<Tween> Running;

        void Stop();
    };

    void OnFirstFrame() override;
    void Set(Channel& channel, float value);
    Tween& TweenTo(Channel& channel, float end, float duration, Ease ease);

    Weak<Renderer> _ShieldRenderer;
    Weak<Collider> _ShieldCollider;
    float _ShieldCreateDuration = 1;
    Ease _ShieldCreateEase = Ease::OutQuad;
    float _ShieldDestroyDuration = 1;
    Ease _ShieldDestroyEase = Ease::OutQuad;
    float _HitFlashInDuration = 0;
    float _HitFlashOutDuration = 0;
    Ease _HitFlashEase = Ease::OutQuad;

    Channel _fill{"_Fill", 0, {}};
    Channel _damaged{"_Damaged", 0, {}};
    Channel _break{"_Break", 0, {}};
    // Set by the first ToggleShield, so that OnFirstFrame does not hide a bubble already shown.
    bool _toggled = false;
};

}  // namespace Entities
