/*
 * Runs a unit's health and the two ways its life can end. Heals and damage pass through
 * OverrideHealth to SetCurrentHealth, which signals the change, while BeginLife and EndLife write
 * the health silently. Die and Terminate share the _fallen flag, so whichever comes first runs its
 * hook and the other does nothing.
 */
#include "Entities/Level/Units/AUnitController.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Units/Effects/EffectsController.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Modifiers/ModifierManager.h"

namespace Entities {

REFLECT(AUnitController, Component) {
    FIELD(_EffectsController);
}

void AUnitController::Initialize() {
    _modifierManager = AGame::Service<ModifierManager>();
    _modifierManager->AddReceiver(this);
}

void AUnitController::EnableBehaviour() {
    if (_isEnabled || !IsAlive()) return;
    _isEnabled = true;
    BehaviourStateChangedSignal.Dispatch(true);
}

void AUnitController::DisableBehaviour() {
    if (!_isEnabled) return;
    _isEnabled = false;
    BehaviourStateChangedSignal.Dispatch(false);
}

void AUnitController::OverrideHealth(float health) {
    if ((_fallen && !CanBeRevived()) || Math::Approximately(health, _currentHealth)) return;
    // Cleared before the health is signalled, so listeners already find a revived unit alive.
    if (health > 0) _fallen = false;
    SetCurrentHealth(health);
}

void AUnitController::SetCurrentHealth(float health) {
    if (Math::Approximately(health, _currentHealth)) return;
    const float previous = std::exchange(_currentHealth, health);
    HealthChangedSignal.Dispatch(previous, health);
}

void AUnitController::HealByPercent(float percent) {
    Heal(percent / 100 * _maxHealth);
}

void AUnitController::Heal(float amount) {
    // With a maximum of 1000, healing 25 percent adds 250, and a unit at 900 stops at 1000.
    OverrideHealth(std::min(_currentHealth + amount, _maxHealth.CurrentValue()));
}

void AUnitController::TakeDamage(float damage) {
    if (!IsAlive()) return;
    OverrideHealth(std::max(_currentHealth - damage, 0.0f));
    // A hit of 50 on 30 health signals the change from 30 to 0 first and then dies. The health is
    // read again here, so a listener that heals the unit in between prevents the death.
    if (_currentHealth <= 0) Die();
}

void AUnitController::Die() {
    // The flag is set before the hook runs, so a listener that calls Die or Terminate again has no
    // effect.
    if (!std::exchange(_fallen, true)) OnDie();
}

void AUnitController::Terminate() {
    if (!std::exchange(_fallen, true)) OnTerminate();
}

void AUnitController::OnDie() {
    // The behaviour is not stopped here; ABaseEnemyController does that itself after this returns.
    EndLife();
    DyingSignal.Dispatch();
    DiedSignal.Dispatch();
    OnUnitDestroyed();
}

void AUnitController::OnTerminate() {
    EndLife();
    DisableBehaviour();
    TerminatedSignal.Dispatch();
    OnUnitDestroyed();
}

void AUnitController::OnDestroy() {
    // Set directly, so neither hook can run any more on a unit being destroyed.
    _fallen = true;
    StopReceivingModifiers();
    DestroyedSignal.Dispatch();
}

void AUnitController::BeginLife() {
    _fallen = false;
    // The maximum must have its final value by now, as later changes to it do not pass through
    // here.
    _currentHealth = _maxHealth;
    if (_EffectsController) _EffectsController->Initialize(*this);
}

void AUnitController::EndLife() {
    _currentHealth = 0;
    if (_EffectsController) _EffectsController->DisableBehavior();
}

void AUnitController::StopReceivingModifiers() {
    // The pointer is emptied first, so a second call removes nothing, nor does one on a unit that
    // was never initialized.
    if (const Weak<ModifierManager> manager = std::exchange(_modifierManager, nullptr)) manager->RemoveReceiver(this);
}

}  // namespace Entities
