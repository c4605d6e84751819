#pragma once

#include <span>

#include "Entities/Level/Attachments/AWeaponWithRangeController.h"
#include "Entities/Level/Attachments/LaserWeaponConfigs.h"

namespace Entities {

class LaserBeamController;

template <class TConfig = void>
class ALaserWeaponController;

/// A weapon that aims while it reloads, then holds a beam that deals its damage in ticks. It needs an animator with
/// both halves of an attack. A beam that is cut short is taken up again without a reload.
template <>
class ALaserWeaponController<> : public AConfiguredAttachment<ABaseLaserWeaponConfig, AWeaponWithRangeController>,
                                 public virtual IProjectileSizeVariableOwner,
                                 public virtual ITotalHitsVariableOwner {
    REFLECTED(ALaserWeaponController);

public:
    static constexpr float ROTATION_ANIM_DURATION = 0.3f;

    void Terminate() override;
    void EnableBehaviour() override;
    void DisableBehaviour() override;

    /// The beam's width. It is always drawn, and strikes, with the base value.
    FloatModifiableVariable& ProjectileSize() override { return _projectileSize; }
    /// The ticks of a whole beam.
    IntModifiableVariable& TotalHits() override { return _totalHits; }
    /// The weapon's, then the ticks, then the width.
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override;

    /// The turret's yaw, 0..360.
    float CurrentTargetingAngle() const;
    /// The time that it takes counts against the cooldown.
    Task<> RotateToAngle(float angle, float duration, CancellationToken token);
    /// One beam hit. The hit modifiers are a tower's perks: a beam that no tower carries deals its bare attack.
    void DamageTarget(IDamageable& target, const AttackInfo& currentAttackInfo);
    /// The same, to face a point of the world.
    Task<> RotateTowards(Vector3 targetToRotateTo, float duration, CancellationToken token);

    /// Draws the beam from the fire origin to there.
    void SetLaserEndPos(Vector3 endPos);
    /// Shows or hides the beam.
    void ToggleLaserEnabled(bool laserEnabled);
    /// The search's filter when the range does not count: any target there is.
    static bool IsTargetValid(const IUnit* target) { return target != nullptr; }

    /// Runs while it is enabled: waits for enemies, aims, fires the beam and reloads once it is spent.
    Task<> ShootingRoutine(CancellationToken token);
    /// One beam, until it is spent, the cooldown runs again or it has nothing left to go on for.
    Task<> LaserActivatedRoutine(CancellationToken token);
    /// Searches every `FIND_TARGET_INTERVAL` until there is one, in range unless `ignoreRange`, and holds it.
    Task<IUnit*> FindTarget(CancellationToken token, bool ignoreRange = false);

    Signal<> BehaviourDisabled;

protected:
    /// Runs the cooldown down and ends when the beam may start: at once when nothing is left to wait for.
    virtual Task<> Aim(CancellationToken token) = 0;
    /// Whether the beam has something to go on for, besides its progress.
    virtual bool CanKeepFiring() const { return true; }
    virtual void OnBeamStarted() {}
    /// One frame of the beam: moves its progress on, turns, draws, and strikes when `TakeTick` says so.
    virtual void UpdateBeam() = 0;

    void OnInitialized() override;
    /// The weapon's stats, then `own` in that order, then the width.
    std::vector<AModifiableVariable<>*> StatsWith(std::initializer_list<AModifiableVariable<>*> own);

    bool HasLiveTarget() const;
    /// Needs a target.
    Vector3 AimPoint() const;
    /// Waits for one, and turns to it. It may have died by the end of the turn.
    Task<> AcquireTarget(bool ignoreRange, CancellationToken token);
    void FaceAngle(float angle);
    void FacePoint(Vector3 point) { FaceAngle(AngleTo(point)); }

    void SetProgressByHits();
    /// When a tick is due, counts it and gives the seconds since the one before.
    std::optional<float> TakeTick();
    void DamageTargets(std::span<IDamageable* const> targets, float multiplyDamageBy);

    Weak<SceneObject> _FireOrigin;
    Weak<LaserBeamController> _LaserBeamController;

    Weak<IUnit> _target;
    float _currentProgress = 0;  ///< How much of the beam is spent, 0..1.

private:
    void Reload();
    bool HasEnemies() const;
    float AngleTo(Vector3 point) const;

    Weak<SceneObject> _RotationTransform;

    FloatModifiableVariable _projectileSize;
    IntModifiableVariable _totalHits;
    Ref<ITargetResolver> _targetResolver;
    CancellationSource _shooting;
    Countdown _nextTick;
    double _lastTickTime = 0;  ///< In game time.
    int _currentHits = 0;
};

/// A laser bound to its kind of config.
template <class TConfig>
class ALaserWeaponController : public AConfiguredAttachment<TConfig, ALaserWeaponController<>> {};

}  // namespace Entities
