#pragma once

#include "Entities/Level/Attachments/AttachmentTemplates.h"
#include "Entities/Level/Units/Modules/AUnitBehaviourModule.h"

namespace Entities {

class RangedWeaponController;
class SimpleMovementBehaviourModule;
class WeaponConfig;

/// Arms the weapon of the enemy's template, and sets it going once the wall is in range or the enemy has arrived.
class WeaponBehaviourModule final : public AUnitBehaviourModule, public IAttributeSetHolder {
    REFLECTED(WeaponBehaviourModule);

public:
    CreatedInstances CreateInstances(std::optional<bool> overrideStartEnabled) override;

    const Ref<WeaponConfig>& GetWeaponConfig() const { return _WeaponConfig; }
    /// They win over those of the enemy's definition.
    const AttributeFields& Attributes() const { return _AttributeSet.Attributes(); }
    const IAttributeSet& GetAttributeSet() const override { return _AttributeSet; }
    /// Without a level, at level 1.
    std::optional<AttributeValue> TryGetAttributeValue(const AttributeDefinition& attribute,
                                                       std::optional<int> level = {}) const override;

private:
    Ref<WeaponConfig> _WeaponConfig;
    Korrin::AttributeSet _AttributeSet;
};

/// Names the weapon in an enemy's template.
class WeaponBehaviourControllerData final : public AUnitControllerModuleData<WeaponBehaviourModule> {
    REFLECTED(WeaponBehaviourControllerData);

public:
    const Weak<AAttachmentController<>>& WeaponController() const { return _WeaponController; }

private:
    Weak<AAttachmentController<>> _WeaponController;
};

/// One enemy's weapon. Without one in the template it logs an error and does nothing.
class WeaponBehaviourModuleInstance final
    : public AUnitBehaviourModuleInstance<WeaponBehaviourModule, WeaponBehaviourControllerData> {
public:
    void Initialize(EnemyController& controller, AUnitBehaviourModule& module,
                    AUnitControllerModuleData<>* data) override;
    void Terminate() override;
    Task<> Behaviour(EnemyController& enemy, const CancellationToken& token) override;

    /// Null for any other kind of weapon.
    RangedWeaponController* RangedWeapon() const { return _rangedWeapon.Get(); }
    /// A projectile weapon's reach, as a share of the arena.
    float RelativeRange() const { return _relativeRange; }
    bool WeaponCanBeEnabled() const;
    /// The module of the enemy's first walk, or null for an enemy that does not walk.
    const SimpleMovementBehaviourModule* GetSimpleMovementBehaviourModule() const;
    /// Whether it got a weapon that its steps can set going.
    bool IsArmed() const { return _armed; }
    /// A depth of the enemy's root (EnemyController::StepDepth) such that, with the root further from the wall, a step
    /// surely finds the weapon out of range: minus infinity if range never sets the weapon going (a weapon that is
    /// not a projectile's, or none), infinity or not a number if it cannot tell. It holds until the module is enabled
    /// again, which measures the enemy's front anew; the wall and the arena stay as they are through a battle, as the
    /// walk's end takes them to.
    float RangeDepth(const EnemyController& enemy) const;

private:
    void OnBehaviourEnabled() override;
    void OnBehaviourDisabled() override;
    /// False while the enemy is surely too far for its front to be in range.
    bool MayBeInRange(const EnemyController& enemy) const;
    /// The same with its root at depth `z`.
    bool MayBeInRange(const EnemyController& enemy, float z) const;

    // What a step reads comes first, in the line of the base class's.
    float _relativeRange = 0;  ///< Read once from the weapon's config, which every step would otherwise fetch.
    float _frontReach = 0;     ///< How far the enemy's front lies from its root, in units.
    // Whether it got a weapon, and of which kind, known without a look at the weapon's handles.
    bool _armed = false;
    bool _ranged = false;

    Weak<AAttachmentController<>> _weapon;
    Weak<RangedWeaponController> _rangedWeapon;
};

}  // namespace Entities
