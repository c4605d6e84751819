/*
 * Drives the _Alpha and _Cooldown values of the mesh renderers below its object. OnWake gathers
 * the renderers once, SetAlpha tweens towards its target through ShowAlpha, and SetCooldown writes
 * straight away.
 */
#include "Entities/Level/Towers/RedadMaterialController.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Tweens/Tweens.h"

namespace Entities {

REFLECT(RedadMaterialController, Component) {
    FIELD(_TweenDuration);
    FIELD(_TweenEase);
    FIELD(_IgnoreCooldown);
}

namespace {

const std::string ALPHA = "_Alpha";
const std::string COOLDOWN = "_Cooldown";

}  // namespace

void RedadMaterialController::SetAlpha(float alpha) {
    // Two fades at once would both write the alpha. The new one starts from the value last shown,
    // such as 0.4 when a fade from 1 to 0 is cut there.
    if (_fade) _fade->Kill();
    _fade = &Tweens::Value(this, _alpha, alpha, _TweenDuration, [this](float value) {
                 ShowAlpha(value);
             }).SetEase(_TweenEase);
}

void RedadMaterialController::SetCooldown(float cooldown) {
    // On by default, so cooldowns show only where this is switched off.
    if (_IgnoreCooldown) return;
    for (const Weak<Renderer>& renderer : _renderers) renderer->SetFloat(COOLDOWN, Math::Clamp01(cooldown));
}

void RedadMaterialController::OnWake() {
    for (MeshRenderer* renderer : Owner().GetComponentsInChildren<MeshRenderer>()) {
        if (renderer->GetMaterial().HasFloat(ALPHA)) _renderers.emplace_back(renderer);
    }
}

void RedadMaterialController::ShowAlpha(float alpha) {
    _alpha = alpha;
    for (const Weak<Renderer>& renderer : _renderers) renderer->SetFloat(ALPHA, alpha);
}

}  // namespace Entities
