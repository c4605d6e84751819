#pragma once

#include "Entities/Level/Units/AUnitController.h"

namespace Entities {

class GridController;
class ShieldController;

/// The wall that the player defends: health behind a shield, and the stats that all its towers share.
class PlayerController final : public AUnitController,
                               public ICriticalChanceVariableOwner,
                               public ICriticalDamageVariableOwner,
                               public IDodgeChanceVariableOwner,
                               public IMaxShieldVariableOwner {
    REFLECTED(PlayerController);

public:
    /// Resets its stats, health and shield for a run.
    void Initialize() override;

    FloatModifiableVariable& CriticalChance() override { return _criticalChance; }
    FloatModifiableVariable& CriticalMultiplier() override { return _criticalMultiplier; }
    FloatModifiableVariable& DodgeChance() override { return _dodgeChance; }
    FloatModifiableVariable& MaxShield() override { return _maxShield; }
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override;

    float Shield() const { return _shield; }
    /// Held within 0..MaxShield.
    void SetShield(float value);
    void TakeDamage(float damage) override;

    PlayerController* AsPlayer() override { return this; }
    LayerMaskList TargetCollisionMask() const override;
    Vector3 GetArenaStartPosition() const { return _ArenaStartPosition->Position(); }
    Vector3 GetFrontPosition() const override { return _PlayerFrontPosition->Position(); }
    Vector3 GetPositionInTime(float) const override { return Position(); }
    /// The aim point nearest to the attacker; without one, any.
    Vector3 GetRandomTargetPosition(std::optional<Vector3> attackerPosition) const override;
    Vector3 GetRandomTargetPositionInTime(std::optional<Vector3> attackerPosition, float time) const override;

    /// With the previous and the new shield.
    Signal<float, float> ShieldChangedSignal;

private:
    bool CanBeRevived() const override { return true; }
    void ShowShieldChange(float previous, float requested);

    Weak<SceneObject> _PlayerFrontPosition;
    Weak<SceneObject> _ArenaStartPosition;
    Weak<ShieldController> _ShieldController;
    Weak<GridController> _GridController;  ///< The level's grid, for authors; the wall itself does not read it.
    std::vector<Weak<SceneObject>> _TargetTransforms;

    float _shield = 0;
    FloatModifiableVariable _criticalChance;
    FloatModifiableVariable _criticalMultiplier;
    FloatModifiableVariable _dodgeChance;
    FloatModifiableVariable _maxShield;
};

}  // namespace Entities
