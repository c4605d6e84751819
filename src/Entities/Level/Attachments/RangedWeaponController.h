#pragma once

#include "Entities/Level/Attachments/AWeaponWithRangeController.h"
#include "Entities/Level/Attachments/RangedWeaponConfig.h"
#include "Entities/Level/Projectiles/ProjectileSpawners.h"

namespace Entities {

class LevelPools;

/// A weapon with a range that fires at one target at a time, bound to its kind of config.
template <class TConfig>
class ARangedWeaponController : public AConfiguredAttachment<TConfig, AWeaponWithRangeController> {
    static_assert(std::is_base_of_v<IRangedWeaponConfig, TConfig>,
                  "A projectile weapon's config is an IRangedWeaponConfig, which has a reach and a target resolver");
};

/// A weapon that turns to one target at a time and fires bursts of projectiles at it, or hits it instantly.
class RangedWeaponController final : public ARangedWeaponController<RangedWeaponConfig>,
                                     public virtual IProjectileSpeedVariableOwner,
                                     public virtual IProjectileSizeVariableOwner,
                                     public virtual IBurstProjectilesVariableOwner,
                                     public virtual IBurstAttackSpeedVariableOwner,
                                     public virtual IConcurrentProjectilesVariableOwner,
                                     public IShootOriginProvider {
    REFLECTED(RangedWeaponController);

public:
    void Terminate() override;
    void EnableBehaviour() override;
    void DisableBehaviour() override;

    // Stats.
    FloatModifiableVariable& ProjectileSpeed() override { return _projectileSpeed; }
    FloatModifiableVariable& ProjectileSize() override { return _projectileSize; }
    IntModifiableVariable& ConcurrentProjectiles() override { return _concurrentProjectiles; }
    IntModifiableVariable& BurstProjectiles() override { return _burstProjectiles; }
    FloatModifiableVariable& BurstAttackSpeed() override { return _burstAttackSpeed; }
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override;

    // Reloading.
    /// Seconds between bursts.
    float CooldownBetweenShots() { return GetCooldown(); }
    float BurstShotCooldown() const { return Config().BurstShotCooldown() / _burstAttackSpeed; }
    /// False only between the loading of a burst and its first shot.
    bool IsBurstInProgress() const { return _shotsLeft < _burstProjectiles; }

    // Aiming.
    IUnit* Target() const { return _target.Get(); }
    void SetTarget(IUnit* target);
    void ClearTarget() { _target = nullptr; }
    /// The part that turns.
    SceneObject& RotationObject() const;
    SceneObject& GetShootOrigin(bool consume) override;
    /// Where a projectile sent now from `root` (the weapon, if not given) would meet the target. Needs a target.
    Vector3 GetPositionOnTarget(std::optional<Vector3> root = {});
    /// From `root` towards `aimPoint`; without one, level with the ground and leading the target. Forgets a target
    /// that has died, and keeps the rotation then.
    Quaternion GetRotationTowardsTarget(std::optional<Vector3> root = {}, std::optional<Vector3> aimPoint = {});
    /// Needs a target.
    ProjectileSpawnData GetProjectileSpawnData();
    /// The same without using up a muzzle's turn.
    ProjectileSpawnData PeekProjectileSpawnData();
    bool IsReadyToShowAimPreview() const;
    /// Authored, and read by nothing: the reach is the config's.
    float ShootDistance() const { return _ShootDistance; }

    /// Turns to the target just found, at the config's speed, unless the resolver would rather it snapped.
    Task<> InitialRotateTowardsTarget(CancellationToken token);

    // Firing.
    /// Runs while it is enabled: reloads, loads bursts and fires their shots.
    Task<> ShootingRoutine(CancellationToken token);
    /// One frame's shot, when one is due.
    Task<> TryShoot(CancellationToken token);
    /// The shot, within the parent's attack animation when it has one.
    Task<> PlayShootAnimation(CancellationToken token);
    /// At the target held, if it lives.
    bool Shoot();
    /// A hit without a projectile: the hit modifiers, then the damage. The dead get nothing.
    using AWeaponController<>::DamageTarget;
    /// An instant hit with the given hit modifiers, dealt from where the weapon stands.
    void DamageTarget(IDamageable& target, const AttackInfo& attack, const Ref<HitModifierSet>& hitModifiers);
    /// From the level's pools, with a fresh attack whose base damage is multiplied by `damageMultiplier`.
    AProjectile* CreateProjectile(Vector3 position, Quaternion rotation, float speedMultiplier, float damageMultiplier);
    /// From the level's pools, back there once it has played.
    void SpawnMuzzleFlash(Vector3 position, Quaternion rotation);

    void OnNewProjectileRequested(const NewProjectileRequestData& request) override;
    /// Fires the follow-up from where the asking projectile is, with its speed and a share of this one's damage.
    void HandleCreateNewProjectileRequest(const NewProjectileRequestData& request);

private:
    void OnInitialized() override;

    bool HasLiveTarget() const;
    Task<> AcquireTarget(CancellationToken token);
    Task<> FindTarget(CancellationToken token);

    /// A target is held, the burst has shots left and the next one's time has come.
    bool IsShotDue() const;
    bool Retargets(RetargetingType moment) const;
    void StartCooldown(float seconds);
    void LoadBurst();
    void FireShotOfBurst(const CancellationToken& token);
    void HitInstantly(IUnit& target, Vector3 from);
    void FireFan(const IUnit& target, const ProjectileSpawnData& spawn);
    AProjectile* SpawnProjectile(const ProjectileSpawnData& spawn, float speed, float damageMultiplier);

    Weak<SceneObject> _RotationObjectOverride;
    std::vector<Weak<SceneObject>>
        _ShootOriginList;  ///< Used in turn, from the second on. Without any: its own object.
    float _ShootDistance = 0;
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
    Countdown _burstShotCooldown;  ///< Until the next shot of the burst.
    float _rotationVelocity = 0;
    int _shotsLeft = 0;
    size_t _shootOriginIndex = 0;
};

}  // namespace Entities
