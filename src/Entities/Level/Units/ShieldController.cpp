/*
 * Drives three floats of the bubble's material, for fill, hit flash and dissolve, each through a
 * channel with its own tween. ToggleShield stops the fill and the dissolve before it starts
 * either, so the two never run against each other, while GetHit touches only the flash. Values
 * reach the material through Set.
 */
#include "Entities/Level/Units/ShieldController.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Tweens/Tweens.h"

namespace Entities {

REFLECT(ShieldController, Component) {
    FIELD(_ShieldRenderer).Required();
    FIELD(_ShieldCollider).Required();
    FIELD(_ShieldCreateDuration);
    FIELD(_ShieldCreateEase);
    FIELD(_ShieldDestroyDuration);
    FIELD(_ShieldDestroyEase);
    FIELD(_HitFlashInDuration).Min(0).Max(1);
    FIELD(_HitFlashOutDuration).Min(0).Max(1);
    FIELD(_HitFlashEase);
}

void ShieldController::Channel::Stop() {
    if (Running) Running->Kill();
}

void ShieldController::OnFirstFrame() {
    // A toggle made before the first frame stands; otherwise the bubble starts hidden.
    if (!_toggled) ToggleShield(false, true);
}

void ShieldController::ToggleShield(bool shieldEnabled, bool immediate) {
    _toggled = true;
    // The collider switches at once, even while the bubble is still growing or dissolving.
    _ShieldCollider->SetEnabled(shieldEnabled);
    _fill.Stop();
    _break.Stop();

    if (immediate) {
        // A bubble shown at once is whole, whatever dissolve it interrupted.
        if (shieldEnabled) Set(_break, 0);
        Set(_fill, shieldEnabled ? 1 : 0);
    } else if (shieldEnabled) {
        // The dissolve stays where it was killed until the bubble begins to grow.
        _fill.Running =
            &TweenTo(_fill, 1, _ShieldCreateDuration, _ShieldCreateEase).OnStart(this, [this] { Set(_break, 0); });
    } else {
        // The material keeps its fill to dissolve; the next shield grows from nothing.
        _fill.Value = 0;
        _break.Running = &TweenTo(_break, 1, _ShieldDestroyDuration, _ShieldDestroyEase);
    }
}

void ShieldController::GetHit() {
    // A hit during a flash starts from the value reached: stopped at 0.4, it climbs from 0.4 to 1
    // and then falls to 0.
    _damaged.Stop();
    _damaged.Running = &Tweens::Sequence(this)
                            .Append(TweenTo(_damaged, 1, _HitFlashInDuration, _HitFlashEase))
                            .Append(TweenTo(_damaged, 0, _HitFlashOutDuration, _HitFlashEase));
}

void ShieldController::Set(Channel& channel, float value) {
    channel.Value = value;
    _ShieldRenderer->SetFloat(channel.Property, value);
}

Tween& ShieldController::TweenTo(Channel& channel, float end, float duration, Ease ease) {
    // Both lambdas hold a reference to the channel, so it must outlive the tween; the callers pass
    // members of this component.
    const auto get = [&channel] { return channel.Value; };
    return Tweens::To(this, get, [this, &channel](float value) { Set(channel, value); }, end, duration).SetEase(ease);
}

}  // namespace Entities
