/*
 * Lets code written for IUnit aim at a bare point in the scene. The unit is always alive, ignores
 * damage, healing, stun and death, and answers every question about position with that of its
 * scene object, so moving that object is the only way to move the aim.
 */
#pragma once

#include "Entities/Level/Units/IUnit.h"

namespace Entities {

/// The dummy that a weapon shoots at while it is aimed by hand. Nothing hurts or moves it.
class ManualAimTarget final : public Component, public IUnit {
    REFLECTED(ManualAimTarget);

public:
    FloatModifiableVariable& MaxHealth() override { return _maxHealth; }
    FloatModifiableVariable& MovementSpeed() override { return _movementSpeed; }
    // Empty, so code that walks a unit's variables passes over the two below.
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override { return {}; }

    float CurrentHealth() const override { return 1; }
    bool IsAlive() const override { return true; }
    HealthbarBehaviour GetHealthbarBehaviour() const override { return HealthbarBehaviour::Undefined; }
    SceneObject& RootObject() const override { return Owner(); }
    // Null, so callers must test before applying effects.
    EffectsController* GetEffectsController() const override { return nullptr; }
    LayerMaskList TargetCollisionMask() const override;

    void HealByPercent(float) override {}
    void Heal(float) override {}
    void TakeDamage(float) override {}
    void Die() override {}
    void Terminate() override {}
    void ToggleStun(bool) override {}

    Vector3 Position() const override { return Owner().Position(); }
    Vector3 GetFrontPosition() const override { return Position(); }
    // The time is ignored, so a weapon that leads its target still fires at the point itself.
    Vector3 GetPositionInTime(float) const override { return Position(); }
    Vector3 GetRandomTargetPosition(std::optional<Vector3>) const override { return Position(); }
    Vector3 GetRandomTargetPositionInTime(std::optional<Vector3>, float) const override { return Position(); }

private:
    FloatModifiableVariable _maxHealth{1};
    FloatModifiableVariable _movementSpeed{0};
};

}  // namespace Entities
