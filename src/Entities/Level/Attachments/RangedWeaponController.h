#pragma once

#include "Engine/UI/PointerEvents.h"
#include "Entities/Level/Attachments/AWeaponController.h"
#include "Entities/Level/Attachments/RangedWeaponConfig.h"
#include "Entities/Level/Projectiles/ProjectileSpawners.h"

namespace Entities {

class LevelPools;
class RangeVisualizer;

/// A weapon that turns to one target at a time and fires bursts of projectiles at it, or hits it instantly.
class RangedWeaponController final : public AConfiguredAttachment<RangedWeaponConfig, AWeaponController>,
                                     public virtual IProjectileSpeedVariableOwner,
                                     public virtual IProjectileSizeVariableOwner,
                                     public virtual IBurstProjectilesVariableOwner,
                                     public virtual IBurstAttackSpeedVariableOwner,
                                     public virtual IConcurrentProjectilesVariableOwner,
                                     public IWeaponAttachmentWithRange,
                                     public IWeaponWithCooldown,
                                     public ISelectHandler,
                                     public IDeselectHandler {
    REFLECTED(RangedWeaponController);

public:
    static constexpr float FIND_TARGET_INTERVAL = 0.1f;
    static constexpr const char* SHOOT_ANIM_KEY = "Shoot";

    void Terminate() override;
    void EnableBehaviour() override;
    void DisableBehaviour() override;

    // Stats.
    FloatModifiableVariable& ProjectileSpeed() override { return _projectileSpeed; }
    FloatModifiableVariable& ProjectileSize() override { return _projectileSize; }
    IntModifiableVariable& ConcurrentProjectiles() override { return _concurrentProjectiles; }
    IntModifiableVariable& BurstProjectiles() override { return _burstProjectiles; }
    FloatModifiableVariable& BurstAttackSpeed() override { return _burstAttackSpeed; }
    std::vector<AModifiableVariable*> GetAllModifiableVariables() override;

    // Reloading.
    float GetCooldown() override { return Cooldown(); }
    float GetCurrentCooldown() const override { return _currentCooldown; }
    void ResetCooldown() override { _currentCooldown = 0; }
    float BurstShotCooldown() const { return Config().BurstShotCooldown / _burstAttackSpeed; }
    /// False only between the loading of a burst and its first shot.
    bool IsBurstInProgress() const { return _shotsLeft < _burstProjectiles; }

    // Range.
    float CurrentRelativeRange() const override { return _relativeRange; }
    void OverrideRange(float relativeRange) override;
    void ResetRange() override { OverrideRange(Config().RelativeRange); }
    float CalculateRealRange(float relativeRange) const;
    Vector3 GetRangeRoot();
    bool IsTargetInRange(IUnit& target);
    void OnParentSlotChanged() override { UpdateRangeVisualizer(); }
    void OnSelect(const PointerEvent* cause) override;
    void OnDeselect(const PointerEvent* cause) override;

    // Aiming.
    IUnit* Target() const { return _target.Get(); }
    void ClearTarget() { _target = nullptr; }
    /// The part that turns.
    SceneObject& RotationObject() const;
    /// The muzzle whose turn is next; `consume` moves on from it.
    SceneObject& GetShootOrigin(bool consume);
    /// Level with the ground, and leading the target. Forgets a target that has died.
    Quaternion GetRotationTowardsTarget();
    /// Needs a target.
    ProjectileSpawnData GetProjectileSpawnData();
    bool IsReadyToShowAimPreview() const;

    void OnNewProjectileRequested(const NewProjectileRequestData& request) override;

private:
    /// The range test with everything that does not depend on the target worked out.
    struct Reach {
        bool Contains(IUnit& target) const;

        LayerMask Mask;
        WeaponRangeAreaType Area = WeaponRangeAreaType::Radius;
        Vector3 Root;
        float Min = 0;
        float Max = 0;
    };

    void OnInitialized() override;

    Reach CurrentReach();
    void UpdateRangeVisualizer();
    void SetRangeVisualizerActive(bool active);
    Task<> DeselectAfterDelay(CancellationToken token);

    bool HasLiveTarget() const;
    Task<> AcquireTarget(CancellationToken token);
    Task<> FindTarget(CancellationToken token);
    Task<> InitialRotateTowardsTarget(CancellationToken token);

    Task<> ShootingRoutine(CancellationToken token);
    bool Retargets(RetargetingType moment) const;
    void StartCooldown(float seconds);
    void ShowReload();
    void FireShotOfBurst(const CancellationToken& token);
    Task<> PlayShootAnimation(Ref<UnitAnimator> animator, CancellationToken token);
    bool Shoot();
    void HitInstantly(IUnit& target, Vector3 from);
    void FireFan(const IUnit& target, const ProjectileSpawnData& spawn);
    AProjectile* CreateProjectile(const ProjectileSpawnData& spawn, float speed, float damageMultiplier);

    Weak<RangeVisualizer> _RangeVisualizer;
    Weak<SceneObject> _RotationObjectOverride;
    std::vector<Weak<SceneObject>>
        _ShootOriginList;  ///< Used in turn, from the second on. Without any: its own object.
    Ref<ParticleSystem> _MuzzleFlashTemplate;

    FloatModifiableVariable _projectileSpeed;
    FloatModifiableVariable _projectileSize;
    IntModifiableVariable _concurrentProjectiles{1};
    IntModifiableVariable _burstProjectiles{1};
    FloatModifiableVariable _burstAttackSpeed{1};

    Ref<ITargetResolver> _targetResolver;
    Weak<IUnit> _target;
    Weak<LevelPools> _pools;
    Weak<SceneObject> _projectileRoot;
    Weak<UnitAnimator> _animator;
    CancellationSource _shooting;
    CancellationSource _hidingRange;
    float _relativeRange = 0;
    float _burstShotCooldownLeft = 0;
    float _rotationVelocity = 0;
    int _shotsLeft = 0;
    size_t _shootOriginIndex = 0;
};

}  // namespace Entities
