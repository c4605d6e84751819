/*
 * Fires a lasting beam in a loop: wait for enemies, aim, play the pre-attack animation, keep the
 * beam on while it may fire, then reload if it is used up or no enemies are left. EnableBehaviour
 * starts the loop and DisableBehaviour cancels it. TakeTick paces and counts the hits,
 * SetProgressByHits turns the count into _currentProgress, and a progress of 1 ends the beam.
 */
#include "Entities/Level/Attachments/ALaserWeaponController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Attachments/LaserBeamController.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/TargetResolvers/ITargetResolver.h"
#include "Entities/Level/Units/IUnit.h"
#include "Entities/Level/Units/UnitAnimator.h"

namespace Entities {

REFLECT(ALaserWeaponController<>, AWeaponWithRangeController) {
    FIELD(_FireOrigin).Required();
    FIELD(_RotationTransform).Required();
    FIELD(_LaserBeamController).Required();
}

// Life.

void ALaserWeaponController<>::OnInitialized() {
    AWeaponWithRangeController::OnInitialized();
    _projectileSize.SetBaseValue(Config().LaserWidth);
    _totalHits.SetBaseValue(Config().TotalHits);
    // The beam does nothing of its own: the weapon draws it.
    _LaserBeamController->SetEnabled(false);
    _LaserBeamController->SetBeamWidth(_projectileSize.BaseValue());

    // A copy, because Initialize ties the resolver to this run and this weapon, which the config's
    // own instance must stay free of.
    _targetResolver = Config().TargetResolver() ? Config().TargetResolver()->GetCopy() : nullptr;
    if (_targetResolver && CurrentRun()) _targetResolver->Initialize(*CurrentRun(), *this);
}

void ALaserWeaponController<>::Terminate() {
    AWeaponWithRangeController::Terminate();
    // Stops the shooting loop before the resolver that it asks for targets is terminated.
    DisableBehaviour();
    if (_targetResolver) _targetResolver->Terminate();
}

void ALaserWeaponController<>::EnableBehaviour() {
    AWeaponWithRangeController::EnableBehaviour();
    // Without a config there is no loop: the tick interval and the beam's stats come from it.
    if (BaseConfig()) ShootingRoutine(_shooting.Restart(DestroyToken()));
}

void ALaserWeaponController<>::DisableBehaviour() {
    _shooting.Cancel();
    // The cancelled loop may have stopped in mid-beam, short of its own switch-off.
    ToggleLaserEnabled(false);
    AWeaponWithRangeController::DisableBehaviour();
    BehaviourDisabled.Dispatch();
}

std::vector<AModifiableVariable<>*> ALaserWeaponController<>::GetAllModifiableVariables() {
    return StatsWith({&_totalHits});
}

std::vector<AModifiableVariable<>*> ALaserWeaponController<>::StatsWith(
    std::initializer_list<AModifiableVariable<>*> own) {
    std::vector<AModifiableVariable<>*> stats = AWeaponWithRangeController::GetAllModifiableVariables();
    stats.insert(stats.end(), own);
    // Last, and although the beam is drawn with its base value: a modifier that reaches it must be taken off again.
    stats.push_back(&_projectileSize);
    return stats;
}

// Aiming.

float ALaserWeaponController<>::CurrentTargetingAngle() const {
    return ToEuler(_RotationTransform->Rotation()).y;
}

float ALaserWeaponController<>::AngleTo(Vector3 point) const {
    const Vector3 offset = point - _RotationTransform->Position();
    // Yaw in degrees, from -180 to 180, with height ignored: 0 points along +Z and 90 along +X, so
    // an offset of (1, 5, 1) gives 45.
    return glm::degrees(std::atan2(offset.x, offset.z));
}

void ALaserWeaponController<>::FaceAngle(float angle) {
    _RotationTransform->SetRotation(FromEuler(0, angle, 0));
}

Task<> ALaserWeaponController<>::RotateToAngle(float angle, float duration, CancellationToken token) {
    // No time to turn (a negative one included) faces the angle at once rather than never.
    if (duration <= 0) co_return FaceAngle(angle);
    const Quaternion start = _RotationTransform->Rotation();
    // A turn that was called off before it began stays where it is.
    for (float elapsed = 0; elapsed < duration && !token.IsCanceled();) {
        // Capped so that the last step lands exactly on the angle: with a duration of 0.1 and
        // frames of 0.04 the fractions are 0.4, 0.8 and 1.
        elapsed = std::min(elapsed + Time::DeltaTime(), duration);
        _RotationTransform->SetRotation(Slerp(start, FromEuler(0, angle, 0), elapsed / duration));
        co_await NextFrame(token);
    }
}

bool ALaserWeaponController<>::HasLiveTarget() const {
    return _target && _target->IsAlive();
}

Vector3 ALaserWeaponController<>::AimPoint() const {
    // The target must be set; AcquireTarget therefore waits for FindTarget first.
    return _target->GetRandomTargetPosition(_FireOrigin->Position());
}

Task<> ALaserWeaponController<>::AcquireTarget(bool ignoreRange, CancellationToken token) {
    co_await FindTarget(token, ignoreRange);
    co_await RotateTowards(AimPoint(), ROTATION_ANIM_DURATION, token);
}

Task<> ALaserWeaponController<>::RotateTowards(Vector3 targetToRotateTo, float duration, CancellationToken token) {
    // Worked out once, so the turn does not follow a target that moves meanwhile.
    const float yaw = AngleTo(targetToRotateTo);
    co_await RotateToAngle(yaw, duration, token);
}

void ALaserWeaponController<>::SetLaserEndPos(Vector3 endPos) {
    _LaserBeamController->UpdateBeam(_FireOrigin->Position(), endPos);
}

Task<IUnit*> ALaserWeaponController<>::FindTarget(CancellationToken token, bool ignoreRange) {
    while (true) {
        // Taken anew on each pass, so a reach that changes during the wait counts at the next
        // search. Ignoring the range still leaves the check that the target is valid.
        const Reach reach = CurrentReach();
        const auto accepts = [&](IUnit& unit) { return ignoreRange ? IsTargetValid(&unit) : reach.Contains(unit); };
        RunInstance* run = CurrentRun();
        _target = run ? _targetResolver->GetTargetByFilter(*run, *this, accepts) : nullptr;
        if (_target) co_return _target.Get();

        co_await Delay(FIND_TARGET_INTERVAL, token);
        // Keeps the reload display moving while the weapon waits for a target.
        ShowReload();
    }
}

// Firing.

Task<> ALaserWeaponController<>::ShootingRoutine(CancellationToken token) {
    // A zero cooldown is over at once, so a weapon that has just been enabled need not reload
    // first.
    _cooldown.Start(0);
    _currentProgress = 0;
    while (true) {
        ToggleLaserEnabled(false);
        while (!HasEnemies()) {
            ShowReload();
            co_await NextFrame(token);
        }
        _target = nullptr;
        co_await Aim(token);

        if (const Weak<UnitAnimator> animator = TryGetParentAnimator()) {
            co_await animator->PlayAnimation(UnitAnimation::PreAttack, {}, token);
            co_await LaserActivatedRoutine(token);
            animator->StartAnimation(UnitAnimation::PostAttack, {});
        } else {
            // The attack is skipped; without a frame here an aiming phase that ends at once would turn this loop
            // forever within one frame.
            co_await NextFrame(token);
        }
        // A beam that breaks off early while enemies remain keeps its progress: stopped at 3 of 10
        // hits, the next one goes on from 0.3 with no reload. Once the field is empty, even a
        // partly used beam reloads in full.
        if (_currentProgress >= 1 || !HasEnemies()) Reload();
    }
}

Task<> ALaserWeaponController<>::LaserActivatedRoutine(CancellationToken token) {
    // The first frame deals a tick, as if the last had come one interval before.
    _nextTick.Start(0);
    _lastTickTime = Time::GameTime() - Config().DamageFrequency;
    OnCooldownStarted();
    _LaserBeamController->SetBeamWidth(_projectileSize.BaseValue());
    OnBeamStarted();
    // While a reload is still running the body is skipped, and the shooting loop comes round
    // again.
    while (_currentProgress < 1 && _cooldown.IsDone() && CanKeepFiring()) {
        // Not before: a beam that ends at once would flash and sound for nothing.
        ToggleLaserEnabled(true);
        UpdateBeam();
        co_await NextFrame(token);
    }
    ToggleLaserEnabled(false);
}

void ALaserWeaponController<>::Reload() {
    _currentProgress = 0;
    _currentHits = 0;
    // From the end of the beam, which is when the weapon notices it.
    _cooldown.Start(Cooldown());
    OnCooldownStarted();
}

void ALaserWeaponController<>::SetProgressByHits() {
    const int total = _totalHits;
    // A total of zero or less counts as used up, which avoids the division and ends the beam; 3
    // hits of 4 give 0.75.
    _currentProgress = total > 0 ? static_cast<float>(_currentHits) / static_cast<float>(total) : 1;
}

// Gives nothing between ticks, otherwise the game time since the last tick. A call counts one hit
// at most: with an interval of 0.1 and a last tick 0.25 ago, it adds one hit and returns 0.25.
std::optional<float> ALaserWeaponController<>::TakeTick() {
    if (!_nextTick.IsDone()) return std::nullopt;
    _nextTick.Restart(Config().DamageFrequency);
    ++_currentHits;
    return static_cast<float>(Time::GameTime() - std::exchange(_lastTickTime, Time::GameTime()));
}

void ALaserWeaponController<>::DamageTargets(std::span<IDamageable* const> targets, float multiplyDamageBy) {
    // Built once, so all targets of this call are hit with the same attack.
    const AttackInfo attack = GetAttackInfo(multiplyDamageBy);
    for (IDamageable* target : targets) DamageTarget(*target, attack);
}

void ALaserWeaponController<>::DamageTarget(IDamageable& target, const AttackInfo& currentAttackInfo) {
    // An earlier hit may have killed it; a dead target takes no damage and does not advance the
    // attack index.
    if (!target.IsAlive()) return;
    // An enemy's weapon has no parent tower, so its attack goes straight to the level manager in
    // the name of the owner unit.
    if (ParentRedad()) {
        AWeaponController<>::DamageTarget(target, currentAttackInfo);
    } else {
        _levelManager->InitiateAttack(OwnerUnit(), target, currentAttackInfo, std::nullopt);
    }
    ++_attackIndex;
}

bool ALaserWeaponController<>::HasEnemies() const {
    const RunInstance* run = CurrentRun();
    return run && !run->Enemies().empty();
}

void ALaserWeaponController<>::ToggleLaserEnabled(bool laserEnabled) {
    // Switches the beam's whole object, whereas OnInitialized disables just the component; the
    // beam can thus be seen while its own behaviour stays off.
    if (_LaserBeamController) _LaserBeamController->Owner().SetActive(laserEnabled);
}

}  // namespace Entities
