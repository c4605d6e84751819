#pragma once

#include "Entities/Level/Attachments/AWeaponWithRangeController.h"
#include "Entities/Level/Attachments/RangedWeaponConfig.h"
#include "Entities/Level/Projectiles/ProjectileSpawners.h"

namespace Entities {

class LevelPools;

/// A weapon with a range, bound to its kind of config.
template <class TConfig>
using ARangedWeaponController = AConfiguredAttachment<TConfig, AWeaponWithRangeController>;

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

    void OnNewProjectileRequested(const NewProjectileRequestData& request) override;
    /// Fires the follow-up from where the asking projectile is, with its speed and a share of this one's damage.
    void HandleCreateNewProjectileRequest(const NewProjectileRequestData& request);

private:
    void OnInitialized() override;

    bool HasLiveTarget() const;
    Task<> AcquireTarget(CancellationToken token);
    Task<> FindTarget(CancellationToken token);
    Task<> InitialRotateTowardsTarget(CancellationToken token);

    Task<> ShootingRoutine(CancellationToken token);
    /// A target is held, the burst has shots left and the next one's time has come.
    bool IsShotDue() const;
    /// One frame's shot, when one is due.
    Task<> TryShoot(CancellationToken token);
    bool Retargets(RetargetingType moment) const;
    void StartCooldown(float seconds);
    void LoadBurst();
    void FireShotOfBurst(const CancellationToken& token);
    Task<> PlayShootAnimation(Ref<UnitAnimator> animator, CancellationToken token);
    bool Shoot();
    void HitInstantly(IUnit& target, Vector3 from);
    /// From the level's pools, back there once it has played.
    void SpawnMuzzleFlash(Vector3 position, Quaternion rotation);
    void FireFan(const IUnit& target, const ProjectileSpawnData& spawn);
    AProjectile* CreateProjectile(const ProjectileSpawnData& spawn, float speed, float damageMultiplier);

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
