#pragma once

#include "Engine/Scene/Component.h"
#include "Entities/Level/Units/IUnit.h"

namespace Korrin::inline Modifiers {
class ModifierManager;
}  // namespace Korrin::inline Modifiers

namespace Entities {

/// The health, stats and life cycle that enemies and the base share.
class AUnitController : public Component, public IUnit {
    REFLECTED(AUnitController);

public:
    /// Starts receiving modifiers.
    virtual void Initialize();
    virtual void EnableBehaviour();
    virtual void DisableBehaviour();
    /// Whether its behaviour is running.
    bool IsEnabled() const { return _isEnabled; }

    FloatModifiableVariable& MaxHealth() final { return _maxHealth; }
    /// A factor on an enemy's walking speed.
    FloatModifiableVariable& MovementSpeed() final { return _movementSpeed; }
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override { return {&_maxHealth, &_movementSpeed}; }

    float CurrentHealth() const final { return _currentHealth; }
    bool IsAlive() const final { return _currentHealth > 0 && !_fallen; }
    HealthbarBehaviour GetHealthbarBehaviour() const override { return HealthbarBehaviour::Undefined; }
    SceneObject& RootObject() const final { return Owner(); }
    Vector3 Position() const final { return Owner().Position(); }
    EffectsController* GetEffectsController() const final { return _EffectsController.Get(); }

    /// This and the heals bring a fallen base back; an enemy stays down.
    void OverrideHealth(float health);
    void HealByPercent(float percent) final;
    void Heal(float amount) final;
    void TakeDamage(float damage) override;
    void Die() final;
    void Terminate() final;
    void ToggleStun(bool isStunned) override {}

    Signal<bool> BehaviourStateChangedSignal;
    /// Just before DiedSignal, for what must have happened by the time the battle counts the death.
    Signal<> DyingSignal;

protected:
    virtual void OnDie();
    virtual void OnTerminate();
    /// After it has died or been terminated.
    virtual void OnUnitDestroyed() {}
    virtual bool CanBeRevived() const { return false; }
    void OnDestroy() override;

    /// Full health, without a signal, and no effects.
    void BeginLife();
    /// No health, without a signal, and no effects.
    void EndLife();
    void StopReceivingModifiers();

private:
    Weak<EffectsController> _EffectsController;

    FloatModifiableVariable _maxHealth{1000};
    FloatModifiableVariable _movementSpeed{1};
    Weak<ModifierManager> _modifierManager;
    /// The change rule of every health operation: a change too small to tell is none, and any other is signalled.
    void SetCurrentHealth(float health);

    float _currentHealth = 0;
    bool _fallen = false;
    bool _isEnabled = false;
};

}  // namespace Entities
