#include "Entities/Level/Units/DamageFlashEffect.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Time/Time.h"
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
    if (_renderers.empty()) Log::Error("Could not find material supporting shader property '{}'", DAMAGE);
}

void DamageFlashEffect::OnEnable() {
    if (auto* unit = GetComponent<IDamageable>())
        unit->HealthChangedSignal.AddListener(this, &DamageFlashEffect::OnHealthChanged);
}

void DamageFlashEffect::OnDisable() {
    if (auto* unit = GetComponent<IDamageable>())
        unit->HealthChangedSignal.RemoveListener(this, &DamageFlashEffect::OnHealthChanged);
    if (std::exchange(_elapsed, std::nullopt)) Show(0);
}

void DamageFlashEffect::OnHealthChanged(float previous, float current) {
    if (current >= previous) return;
    _elapsed = 0;
    WakeHook(LATE_UPDATE);
}

// Each flash touches its own models alone, so it may run anywhere among the late updates, and sleeps between hits.
void DamageFlashEffect::OnLateUpdate() {
    if (!_elapsed) return SleepHook(LATE_UPDATE);
    if (*_elapsed >= _FadeDuration) {
        _elapsed.reset();
        SleepHook(LATE_UPDATE);
        return Show(0);
    }
    Show(1 - EvaluateEase(_FadeEase, *_elapsed / _FadeDuration));
    *_elapsed += Time::DeltaTime();
}

void DamageFlashEffect::Show(float damage) {
    for (const Weak<MeshRenderer>& renderer : _renderers) {
        if (renderer) renderer->SetFloat(DAMAGE, damage);
    }
}

}  // namespace Entities
