#include "Entities/Level/Units/DamageFlashEffect.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Entities/Level/Units/IUnit.h"

namespace Entities {

REFLECT(DamageFlashEffect, Component) {
    FIELD(_FadeDuration);
    FIELD(_FadeEase);
}

namespace {

const std::string DAMAGE = "_Damage";

}  // namespace

void DamageFlashEffect::OnWake() {
    for (MeshRenderer* renderer : Owner().GetComponentsInChildren<MeshRenderer>()) {
        if (renderer->GetMaterial().HasFloat(DAMAGE)) _renderers.emplace_back(renderer);
    }
    // Shader properties are known by name here, so the line names the property rather than a number for it.
    if (_renderers.empty()) Log::Error("Could not find material supporting shader property '{}'", DAMAGE);
}

void DamageFlashEffect::OnEnable() {
    if (auto* unit = GetComponent<IDamageable>())
        unit->HealthChangedSignal.AddListener(this, &DamageFlashEffect::OnHealthChanged);
}

void DamageFlashEffect::OnDisable() {
    if (auto* unit = GetComponent<IDamageable>())
        unit->HealthChangedSignal.RemoveListener(this, &DamageFlashEffect::OnHealthChanged);
    const bool mayShow = _hit || _flashed;
    _hit = _flashed = false;
    if (mayShow) Show(0);
}

void DamageFlashEffect::OnHealthChanged(float previous, float current) {
    if (current >= previous) return;
    _hit = true;
    WakeHook(LATE_UPDATE);
}

// A hit hands each model a fade, which the model works out only when it is drawn, so a flash costs nothing between
// the hit and its end. The fade starts in the late update, in the frame's own time even for a hit in a physics step.
// Each flash touches its own models alone, so it may run anywhere among the late updates, and sleeps between hits.
void DamageFlashEffect::OnLateUpdate() {
    SleepHook(LATE_UPDATE);
    if (!std::exchange(_hit, false)) return;
    _flashed = true;
    const FloatFade fade{.From = 1, .To = 0, .Duration = _FadeDuration, .Curve = _FadeEase};
    for (const Weak<MeshRenderer>& renderer : _renderers) {
        if (renderer) renderer->FadeFloat(DAMAGE, fade);
    }
}

void DamageFlashEffect::Show(float damage) {
    for (const Weak<MeshRenderer>& renderer : _renderers) {
        if (renderer) renderer->SetFloat(DAMAGE, damage);
    }
}

}  // namespace Entities
