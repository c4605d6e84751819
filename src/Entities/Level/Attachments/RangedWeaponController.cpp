#include "Entities/Level/Attachments/RangedWeaponController.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/Projectiles/AProjectile.h"
#include "Entities/Level/Projectiles/HitParticles.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/TargetResolvers/ITargetResolver.h"
#include "Entities/Level/Units/IUnit.h"
#include "Entities/Level/Units/UnitAnimator.h"
#include "Entities/Pooling/LevelPools.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/Helpers/MathHelper.h"

namespace Entities {

REFLECT(RangedWeaponController, AWeaponWithRangeController) {
    FIELD(_RotationObjectOverride);
    // clang-format off
    FIELD(_ShootOriginList).With(Tooltip("Redad will be shooting from all listed shoot origins (switching origin with each shot). If not set, the rotation object will be the same as the weapon object."));
    // clang-format on
    FIELD(_ShootDistance);
    FIELD(_MuzzleFlashTemplate);
}

// Life.

void RangedWeaponController::OnInitialized() {
    AWeaponWithRangeController::OnInitialized();

    const LevelSceneHandler& scene = *_levelManager->GetLevelSceneHandler();
    _pools = scene.LevelPoolController();
    _projectileRoot = scene.ProjectileRoot();

    const RangedWeaponConfig& config = Config();
    _projectileSpeed.SetBaseValue(config.ProjectileSpeed);
    _projectileSize.SetBaseValue(config.ProjectileSize);
    _concurrentProjectiles.SetBaseValue(config.ConcurrentProjectiles);
    _burstProjectiles.SetBaseValue(config.BurstProjectiles);

    _targetResolver = config.GetTargetResolver()->GetCopy();
    if (RunInstance* run = CurrentRun()) _targetResolver->Initialize(*run, *this);
}

void RangedWeaponController::Terminate() {
    AWeaponController<>::Terminate();
    DisableBehaviour();
    if (_targetResolver) _targetResolver->Terminate();
}

void RangedWeaponController::EnableBehaviour() {
    AWeaponController<>::EnableBehaviour();
    if (!BaseConfig()) return;
    _animator = TryGetParentAnimator();
    ShootingRoutine(_shooting.Restart(DestroyToken()));
}

void RangedWeaponController::DisableBehaviour() {
    _shooting.Cancel();
    ClearTarget();
    AWeaponController<>::DisableBehaviour();
}

std::vector<AModifiableVariable<>*> RangedWeaponController::GetAllModifiableVariables() {
    std::vector<AModifiableVariable<>*> stats = AWeaponController<>::GetAllModifiableVariables();
    // Every stat that a modifier reaches is listed: a provider's update takes its records off the variables listed
    // here, and one that was left out would keep a modifier that its provider has since dropped.
    stats.insert(stats.begin(), &_projectileSpeed);
    stats.insert(stats.end(), {&_projectileSize, &_concurrentProjectiles, &_burstProjectiles, &_burstAttackSpeed});
    return stats;
}

// Aiming.

SceneObject& RangedWeaponController::RotationObject() const {
    return _RotationObjectOverride ? *_RotationObjectOverride : Owner();
}

SceneObject& RangedWeaponController::GetShootOrigin(bool consume) {
    if (_ShootOriginList.empty()) return Owner();
    const size_t next = (_shootOriginIndex + 1) % _ShootOriginList.size();
    if (consume) _shootOriginIndex = next;
    if (_ShootOriginList[next]) return *_ShootOriginList[next];
    Debug::LogErrorFormat(this, "{} Missing shoot origin in the list of shoot origins.", Config().ToString());
    return Owner();
}

void RangedWeaponController::SetTarget(IUnit* target) {
    _target = target;
}

Vector3 RangedWeaponController::GetPositionOnTarget(std::optional<Vector3> root) {
    return Aiming::GetPositionOnTarget(*_target, root.value_or(Owner().Position()), _projectileSpeed);
}

Quaternion RangedWeaponController::GetRotationTowardsTarget(std::optional<Vector3> root,
                                                            std::optional<Vector3> aimPoint) {
    if (!HasLiveTarget()) {
        ClearTarget();
        return RotationObject().Rotation();
    }
    const Vector3 from = root.value_or(Owner().Position());
    Vector3 to = aimPoint ? *aimPoint : GetPositionOnTarget(from);
    if (!aimPoint) to.y = from.y;
    return LookRotation(to - from);
}

ProjectileSpawnData RangedWeaponController::GetProjectileSpawnData() {
    return Config().ProjectileSpawner()->GetProjectileSpawnData(Config().Projectile().Get(), *this, *_target);
}

ProjectileSpawnData RangedWeaponController::PeekProjectileSpawnData() {
    const size_t turn = _shootOriginIndex;
    const ProjectileSpawnData spawn = GetProjectileSpawnData();
    _shootOriginIndex = turn;
    return spawn;
}

bool RangedWeaponController::IsReadyToShowAimPreview() const {
    return HasLiveTarget() && _targetResolver->IsReadyToDisplayAimPreview();
}

bool RangedWeaponController::HasLiveTarget() const {
    return _target && _target->IsAlive();
}

Task<> RangedWeaponController::FindTarget(CancellationToken token) {
    while (true) {
        while (!CurrentRun()) co_await NextFrame(token);
        const Reach reach = CurrentReach();
        _target = CurrentRun()->GetTargetByFilter(*this, *_targetResolver,
                                                  [&reach](IUnit& unit) { return reach.Contains(unit); });
        if (_target) co_return;

        // With nobody to shoot at, the weapon reloads but saves up nothing.
        for (float waited = 0; waited < FIND_TARGET_INTERVAL; waited += Time::DeltaTime()) {
            _cooldown.Hold();
            _burstShotCooldown.Hold();
            ShowReload();
            co_await NextFrame(token);
        }
    }
}

Task<> RangedWeaponController::InitialRotateTowardsTarget(CancellationToken token) {
    const float halfTurn = Config().RotationDurationPer180Degrees();
    const float smoothTime = Config().RotationAccelerationDuration();
    Quaternion goal = GetRotationTowardsTarget();
    if (halfTurn == 0) RotationObject().SetRotation(goal);
    const float maxSpeed = halfTurn == 0 ? std::numeric_limits<float>::max() : 180 / halfTurn;
    const double deadline = Time::GameTime() + Angle(RotationObject().Rotation(), goal) / maxSpeed + smoothTime;

    do {
        if (!HasLiveTarget() || _targetResolver->ShouldRotateTowardsTargetInstantly()) co_return;
        goal = GetRotationTowardsTarget();
        RotationObject().SetRotation(MathHelper::SmoothDampQuaternion(RotationObject().Rotation(), goal,
                                                                      _rotationVelocity, smoothTime, maxSpeed));
        _burstShotCooldown.Hold();
        co_await NextFrame(token);
    } while (_rotationVelocity > 0 && Time::GameTime() < deadline);
    RotationObject().SetRotation(goal);
    _rotationVelocity = 0;
}

// Firing.

// Each cooldown counts the game time of the frames after the one that started it. A burst loads in the frame after the
// cooldown has run out and fires its first shot in the frame after that; every period begins in the frame that noticed
// the last one end, so a cooldown of 2 s with bursts of 3 shots 0.2 s apart fires at about 2.0, 2.2, 2.4, 4.0 s.
Task<> RangedWeaponController::ShootingRoutine(CancellationToken token) {
    const float firstCooldown = Config().FirstShotCooldownOverride().EvaluateField(-1);
    StartCooldown(firstCooldown >= 0 ? firstCooldown : Cooldown().CurrentValue());
    while (true) {
        _burstShotCooldown.Start(0);
        // Aims, and fires what is left of the burst, until a target is held in the frame after the one whose step found
        // the cooldown run out. Each burst gets one step at least, or a cooldown of nothing would never fire.
        bool ranOut = false;
        do {
            if (!HasLiveTarget() || !IsTargetInRange(*_target)) co_await AcquireTarget(token);
            RotationObject().SetRotation(GetRotationTowardsTarget());
            ShowReload();
            // Most frames fire nothing: asking first keeps them from starting a task each.
            if (IsShotDue()) co_await TryShoot(token);
            ranOut = _cooldown.IsDone();
            co_await NextFrame(token);
        } while (!_target || !ranOut);
        LoadBurst();
        co_await NextFrame(token);
    }
}

bool RangedWeaponController::IsShotDue() const {
    return HasLiveTarget() && _shotsLeft > 0 && _burstShotCooldown.IsDone();
}

Task<> RangedWeaponController::TryShoot(CancellationToken token) {
    if (!IsShotDue()) co_return;
    if (Retargets(RetargetingType::AlwaysBeforeShot)) {
        // Nothing may aim at the old target while the search waits for a new one.
        ClearTarget();
        co_await AcquireTarget(token);
    }
    FireShotOfBurst(token);
}

// What is left of the last burst is dropped.
void RangedWeaponController::LoadBurst() {
    _shotsLeft = _burstProjectiles;
    StartCooldown(Cooldown());
}

Task<> RangedWeaponController::AcquireTarget(CancellationToken token) {
    co_await FindTarget(token);
    co_await InitialRotateTowardsTarget(token);
}

bool RangedWeaponController::Retargets(RetargetingType moment) const {
    return Config().Retargeting() == moment || Config().Retargeting() == RetargetingType::Always;
}

void RangedWeaponController::StartCooldown(float seconds) {
    _cooldown.Start(seconds);
    OnCooldownStarted();
}

void RangedWeaponController::FireShotOfBurst(const CancellationToken& token) {
    if (_animator) {
        PlayShootAnimation(token);
    } else {
        // A shot that fails must not take the firing loop with it.
        Guarded([this] { Shoot(); }, this);
    }
    _burstShotCooldown.Start(BurstShotCooldown());
    RunInstance* run = CurrentRun();
    if (--_shotsLeft < 1 && run) _targetResolver->HandleBurstEnded(*run, *this);
    if (Retargets(RetargetingType::AlwaysAfterShot)) ClearTarget();
}

Task<> RangedWeaponController::PlayShootAnimation(CancellationToken token) {
    const Ref<UnitAnimator> animator = _animator.Get();
    if (!animator) {
        Shoot();
        co_return;
    }
    const bool isSplit = animator->SplitAttackAnimation();
    if (isSplit && _shotsLeft == _burstProjectiles) {
        co_await animator->PlayAnimation(UnitAnimation::PreAttack, {}, token);
    }
    Shoot();
    token.ThrowIfCanceled();  // The hit may have been answered with the shooter's death.
    co_await animator->PlayAnimation(isSplit ? UnitAnimation::PostAttack : UnitAnimation::Attack, {}, token);
    animator->StartAnimation(UnitAnimation::Idle, {.CrossFadeTime = 0.5f});
}

bool RangedWeaponController::Shoot() {
    if (!HasLiveTarget()) return false;
    // An instant hit can end the battle, which clears the target and the run.
    IUnit& target = *_target;
    const ProjectileSpawnData spawn = GetProjectileSpawnData();
    Config().InstantHit() ? HitInstantly(target, spawn.Position) : FireFan(target, spawn);

    SpawnMuzzleFlash(spawn.Position, spawn.Rotation);
    AnimationRequested.Dispatch(SHOOT_ANIM_KEY);
    if (RunInstance* run = CurrentRun()) _targetResolver->HandleTargetFiredAt(*run, *this, target);
    return true;
}

void RangedWeaponController::SpawnMuzzleFlash(Vector3 position, Quaternion rotation) {
    if (_MuzzleFlashTemplate && _pools) _pools->PlayEffect(*_MuzzleFlashTemplate, position, rotation);
}

void RangedWeaponController::HitInstantly(IUnit& target, Vector3 from) {
    if (_concurrentProjectiles > 1) {
        // clang-format off
        Debug::LogError("Instant hit is enabled, but the weapon has more than 1 concurrent projectile. Instant hit will only hit the first target.", this);
        // clang-format on
    }
    DamageTarget(target, GetAttackInfo(), CurrentHitModifiers());
    ++_attackIndex;
    if (Config().InstantHitParticle() && _target) {
        HitParticles::Spawn(*Config().InstantHitParticle(), target.GetRandomTargetPosition(from));
    }
}

void RangedWeaponController::DamageTarget(IDamageable& target, const AttackInfo& attack,
                                          const Ref<HitModifierSet>& hitModifiers) {
    AWeaponController<>::DamageTarget(target, attack, hitModifiers, Owner().Position());
}

void RangedWeaponController::FireFan(const IUnit& target, const ProjectileSpawnData& spawn) {
    const RangedWeaponConfig& config = Config();
    const int count = _concurrentProjectiles;
    const float arcAngle = Aiming::FanSetting(config.ConcurrentProjectileArcAngles(), count);
    const float centerOffset = Aiming::FanSetting(config.ConcurrentProjectileCenterOffset(), count);
    const Vector3 targetPosition = target.Position();
    // The count is read again before each projectile: what one launch changes counts for the next.
    for (int index = 0; index < _concurrentProjectiles; ++index) {
        const Vector3 offset = Vectors::RIGHT * (centerOffset * Aiming::FanSide(index, targetPosition));
        const Quaternion rotation = Aiming::FanRotation(spawn.Rotation, arcAngle, index, targetPosition);
        const float speedMultiplier = index == 0 ? 1 : config.ConcurrentProjectileSpeedMultiplier();
        CreateProjectile(spawn.Position + offset, rotation, speedMultiplier, 1);
    }
}

AProjectile* RangedWeaponController::CreateProjectile(Vector3 position, Quaternion rotation, float speedMultiplier,
                                                      float damageMultiplier) {
    return SpawnProjectile({position, rotation}, _projectileSpeed * speedMultiplier, damageMultiplier);
}

AProjectile* RangedWeaponController::SpawnProjectile(const ProjectileSpawnData& spawn, float speed,
                                                     float damageMultiplier) {
    if (!_pools) return nullptr;
    AProjectile& projectile =
        _pools->GetInstance(*Config().Projectile(), spawn.Position, spawn.Rotation, _projectileRoot.Get());
    projectile.Initialize(*this, _target.Get(), GetAttackInfo(damageMultiplier), speed, CurrentHitModifiers());
    projectile.SetProjectileSize(_projectileSize);
    ++_attackIndex;
    return &projectile;
}

void RangedWeaponController::OnNewProjectileRequested(const NewProjectileRequestData& request) {
    HandleCreateNewProjectileRequest(request);
}

void RangedWeaponController::HandleCreateNewProjectileRequest(const NewProjectileRequestData& request) {
    const AProjectile& parent = request.Projectile;
    // As fast as the asking projectile, whatever this weapon's speed is now.
    AProjectile* child = SpawnProjectile({parent.Position(), request.NewProjectileRotation}, parent.ProjectileSpeed,
                                         request.BaseDamagePct);
    if (!child) return;
    child->InheritFrom(parent);
    child->AddIgnoredEnemy(request.Ignored);
}

}  // namespace Entities
