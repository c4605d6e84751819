/*
 * Runs a pooled shot through its states: Flying from Initialize, Fading once DestroyProjectile
 * ends the flight, and Parked when Recycle hands it back. Either its own physics hook or the
 * level's ShotTable takes its steps; JoinTable decides this at launch, and Position and Velocity
 * read from whichever holds the shot. ShotLooks may draw it, and the row helpers keep it informed.
 * A contact passes through OnTriggerEnter, TargetBehind and DamageTarget, where a hit modifier may
 * keep the shot flying. OnSpawned has to come before Initialize, since it clears what the last
 * flight left behind.
 */
#include "Entities/Level/Projectiles/AProjectile.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/TrailRenderer.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Attachments/AAttachmentController.h"
#include "Entities/Level/Attachments/CombatUtility.h"
#include "Entities/Level/GameplayGlobalData.h"
#include "Entities/Level/HitModifiers/AHitModifier.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/Projectiles/HitParticles.h"
#include "Entities/Level/Projectiles/ShotLooks.h"
#include "Entities/Level/Projectiles/ShotTable.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Units/IUnit.h"
#include "Entities/Level/Units/PlayerController.h"
#include "Entities/Pooling/LevelPools.h"
#include "Entities/Utils/SoundEffectTrigger.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/Audio/SoundEffectDefinition.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT_STRUCT(ShotLook) {
    FIELD(Tint);
    FIELD(Halo);
    FIELD(HaloCore);
    FIELD(TrailWidth);
    FIELD(TrailDuration);
}

namespace {

/// `GetComponentInParent<T>()` of a part of the level that is neither a projectile nor a body, with fewer casts: a
/// shot's own projectile and body are not one, and above an object that is active in its scene every object is.
template <class T>
T* PartAbove(const AProjectile& shot) {
    const SceneObject& owner = shot.Owner();
    const SceneObject* root = owner.Parent();
    // The shortcut below relies on an active parent; without one, the ordinary search is used.
    if (!root || !root->ActiveInHierarchy()) return owner.GetComponentInParent<T>();
    for (const Ref<Component>& part : owner.Components()) {
        if (part.Get() == &shot || part.Get() == shot.Body()) continue;
        if (T* found = Cast<T>(part.AsObject())) return found;
    }
    return root->GetComponentInParent<T>();
}

}  // namespace

REFLECT(AProjectile, Component) {
    FIELD(_Body).Required();
    FIELD(_HitParticle);
    FIELD(_SoundEffect);
    FIELD(_HitSoundEffect);
    FIELD(_BeingDestroyedToggle);
    FIELD(_OnlyHitOnce);
    FIELD(_Look);
}

AProjectile::AProjectile() : _onRequestNewProjectileSignal(std::make_shared<NewProjectileRequestSignal>()) {
    // Bound once for the projectile's whole life. HandToWeapon looks up _weapon only when a
    // request comes, so the same listener serves each launch, whichever weapon fires.
    _onRequestNewProjectileSignal->AddListener(this, &AProjectile::HandToWeapon);
}

void AProjectile::OnWake() {
    _levelManager = AGame::Service<LevelManager>();
    _environmentMask = GameplayGlobalData::EnvironmentLayerMask();
    for (TrailRenderer* trail : Owner().GetComponentsInChildren<TrailRenderer>()) {
        _trails.emplace_back(trail);
        // The fade lasts as long as the longest trail, but no longer than the cap of 2 seconds:
        // trails of 0.5 and 3 give a wait of 2. A shot without trails keeps 0.
        _destroyWaitTime = std::max(_destroyWaitTime, std::min(trail->Duration, MAX_DESTROY_WAIT_TIME));
    }
    if (_Look.TrailWidth > 0) {
        _destroyWaitTime = std::max(_destroyWaitTime, std::min(_Look.TrailDuration, MAX_DESTROY_WAIT_TIME));
    }
}

void AProjectile::OnSpawned() {
    CollisionMask = {};
    _disableTargetCollisions = false;
    _weapon = nullptr;
    _spawnFrame = Time::FrameCount();
    ShouldDestroy = false;
    _hitModifiers = nullptr;
    _hitEnemies.clear();
    for (const Weak<TrailRenderer>& trail : _trails) {
        // A trail that kept its points would draw a streak from the end of the last flight to the
        // new start.
        if (trail) trail->Clear();
    }
    OnProjectileDestroyedSignal.RemoveAllListeners();
}

void AProjectile::OnDespawned() {
    // A shot that ended by itself has done this in Recycle, but one taken back in mid-flight has
    // not. Both calls do nothing when the shot holds no row.
    LeaveLooks();
    LeaveTable();
    _state = State::Parked;
    // Lets go of the reference, so that a shot waiting in the pool does not keep its weapon alive.
    _weapon = nullptr;
    _hitModifiers = nullptr;
}

void AProjectile::Initialize(AAttachmentController<>& weapon, IUnit* /*target*/, const AttackInfo& attack,
                             float projectileSpeed, Ref<HitModifierSet> hitModifiers) {
    _state = State::Flying;
    _weapon = &weapon;
    _parentRedad = weapon.ParentRedad();
    _attack = attack.CopyWithSource(this);
    _hitModifiers = std::move(hitModifiers);
    _hitEnemies.clear();
    _ignoredEnemies.clear();
    _disableTargetCollisions = false;
    CollisionMask = attack.CollisionMask;
    ProjectileSpeed = projectileSpeed;
    PiercingCount = SplitCount = RedirectCount = 0;

    if (_BeingDestroyedToggle) _BeingDestroyedToggle->SetState(false);
    if (_Look.Halo > 0 || _Look.TrailWidth > 0) {
        _looks = PartAbove<ShotLooks>(*this);
        // The looks come before JoinTable, which tells them of the shot's table row through
        // MovedInTable; that call does nothing while the shot has no look row.
        if (_looks) _looks->Add(*this);
    }
    JoinTable();
    if (_SoundEffect) {
        const LevelSceneHandler* scene = _levelManager ? _levelManager->GetLevelSceneHandler().Get() : nullptr;
        const PlayerController* player = scene ? scene->GetPlayerController().Get() : nullptr;
        _SoundEffect->AttenuationListener = player ? &player->Owner() : nullptr;
        _SoundEffect->Play();
    }
}

void AProjectile::InheritFrom(const AProjectile& parent) {
    // Must run after Initialize, which zeroes the counts and clears the ignored units. The whole
    // list is replaced, so a record meant for this shot alone has to be added afterwards.
    _ignoredEnemies = parent._ignoredEnemies;
    PiercingCount = parent.PiercingCount;
    SplitCount = parent.SplitCount;
    RedirectCount = parent.RedirectCount;
    SetProjectileSize(parent._projectileSize);
}

RedadController* AProjectile::ParentRedad() const {
    // Once the shot is despawned _weapon is null, and the answer comes from the controller noted
    // at launch.
    return _weapon.Get() ? _weapon->ParentRedad() : _parentRedad.Get();
}

void AProjectile::OnPhysicsStep() {
    Advance(Time::FIXED_DELTA_TIME);
    // Read after Advance, so a flight that ends within this step starts its countdown at once.
    // With a wait of 0 the shot is recycled in the first step that finds it fading.
    if (_state != State::Fading) return;
    _fadeTimeLeft -= Time::FIXED_DELTA_TIME;
    if (_fadeTimeLeft <= 0) Recycle();
}

void AProjectile::OnTriggerEnter(Collider& other) {
    // Contacts in the frame of the spawn are dropped, those with the environment included.
    if (!IsFlying() || Time::FrameCount() == _spawnFrame) return;
    if (_environmentMask.Contains(other.Owner().Layer())) return DestroyProjectile(true);

    IDamageable* target = TargetBehind(other);
    if (!target) return;
    ShouldDestroy = true;
    DamageTarget(*target);
    // If the hit ended the level and the shot was taken back, OnDespawned has parked it by now and
    // DestroyProjectile returns at once.
    if (ShouldDestroy) DestroyProjectile(true);
}

IDamageable* AProjectile::TargetBehind(const Collider& collider) {
    if (_disableTargetCollisions || !CollisionMask.Contains(collider.Owner().Layer())) return nullptr;
    const Rigidbody* body = collider.AttachedBody();
    IDamageable* unit = body ? CombatUtility::DamageableOn(body->Owner()) : nullptr;
    if (!unit || CheckForIgnoredEnemy(*unit)) return nullptr;
    // A unit already hit in this flight is passed over; other units can still be hit.
    if (_OnlyHitOnce && std::ranges::find(_hitEnemies, Weak<IDamageable>(unit)) != _hitEnemies.end()) return nullptr;
    return unit;
}

void AProjectile::DamageTarget(IDamageable& target) {
    if (!target.IsAlive()) return;
    // Asked first: a modifier's splash may end the level, which takes this projectile back.
    IUnit* attacker = _weapon->OwnerUnit();
    if (_hitModifiers) _hitModifiers->ModifyHit(target, _attack);
    _levelManager->InitiateAttack(attacker, target, _attack, Position());
    _hitEnemies.emplace_back(&target);
    // A hit may have turned it, or sped it up.
    RefreshRow();
}

void AProjectile::AddIgnoredEnemy(IDamageable* ignoredTarget, double ignoreTime) {
    AddIgnoredEnemy({ignoredTarget, ignoreTime});
}

bool AProjectile::CheckForIgnoredEnemy(const IDamageable& target) {
    if (_ignoredEnemies.empty()) return false;
    const double now = Time::GameTime();
    // From the newest back: a live record of the target answers at once and leaves the older records as they are;
    // each expired record met on the way is dropped.
    for (size_t index = _ignoredEnemies.size(); index-- > 0;) {
        const IgnoredEnemyRecord& record = _ignoredEnemies[index];
        // The end is inclusive: a record up to 5.0 still counts at 5.0 and is dropped at the first
        // check after it.
        if (record.IgnoreTime >= now) {
            if (record.Damageable == &target) return true;
        } else {
            // Erasing shifts only the records behind this index, which the backward walk has
            // already seen.
            _ignoredEnemies.erase(_ignoredEnemies.begin() + static_cast<ptrdiff_t>(index));
        }
    }
    return false;
}

void AProjectile::RequestNewProjectile(IDamageable* ignoredEnemy, double ignoreTime, Quaternion rotation,
                                       float baseDamagePct) {
    if (_onRequestNewProjectileSignal) {
        _onRequestNewProjectileSignal->Dispatch({*this, {ignoredEnemy, ignoreTime}, rotation, baseDamagePct});
    }
}

void AProjectile::HandToWeapon(const NewProjectileRequestData& request) {
    // Before the first launch and after a despawn there is no weapon, and the request is dropped.
    if (_weapon.Get()) _weapon->OnNewProjectileRequested(request);
}

void AProjectile::SpawnHitParticle() const {
    if (_HitParticle) HitParticles::Spawn(*_HitParticle, Position());
    if (_HitSoundEffect) Sounds::Play(_HitSoundEffect.Get());
}

void AProjectile::DestroyProjectile(bool spawnParticle) {
    if (!IsFlying()) return;
    _state = State::Fading;
    _fadeTimeLeft = _destroyWaitTime;
    if (spawnParticle) SpawnHitParticle();
    if (_BeingDestroyedToggle) _BeingDestroyedToggle->SetState(true);
    RefreshRow();
}

void AProjectile::SetProjectileSize(float size) {
    _projectileSize = size;
    RefreshRow();
}

const HitModifierList& AProjectile::HitModifiers() const {
    // The method returns a reference, so the empty list has to outlive the call.
    static const HitModifierList none;
    return _hitModifiers ? _hitModifiers->Modifiers() : none;
}

void AProjectile::OnDestroy() {
    LeaveLooks();
    LeaveTable();
}

void AProjectile::LeaveLooks() {
    if (_looks && _lookRow != NO_LOOK_ROW) _looks->Remove(*this);
    // Reset even when the looks are already gone, so that no helper uses a stale row.
    _lookRow = NO_LOOK_ROW;
}

void AProjectile::JoinTable() {
    if (SphereCollider* ball = ShotTable::BallIfFits(*this)) {
        ShotTable* table = PartAbove<ShotTable>(*this);
        // The body is enabled exactly when no table takes the shot, and is switched only when that
        // changes. Table found and body on: both sides are true, so it goes off. No table and body
        // off: both are false, so it goes on.
        if (_Body->Enabled() == (table != nullptr)) _Body->SetEnabled(!table);
        ball->SetProbed(table);
        _table = table;
        if (table) table->Add(*this, *ball);
        MovedInTable();
    }
    // The table takes its steps. A shot back in the pool keeps its hook asleep until it is launched again, when this
    // is decided anew.
    if (InTable()) {
        // Asked only after Add, since the row decides who steps the shot. With the hook left
        // awake, a shot in the table would be advanced by both.
        SleepHook(PHYSICS_STEP);
    } else {
        WakeHook(PHYSICS_STEP);
    }
}

void AProjectile::LeaveTable() {
    if (_table && InTable()) _table->Remove(*this);
    _tableRow = NO_TABLE_ROW;
}

void AProjectile::LeftTable() {
    _tableRow = NO_TABLE_ROW;
    // The hook also counts down the fade, so a fading shot that left the table would never be
    // recycled if it stayed asleep.
    WakeHook(PHYSICS_STEP);
    MovedInTable();
}

void AProjectile::MovedInTable() const {
    if (_looks && _lookRow != NO_LOOK_ROW) _looks->Refresh(*this);
}

void AProjectile::RenumberedInTable() const {
    if (_looks && _lookRow != NO_LOOK_ROW) _looks->Renumber(*this);
}

void AProjectile::RefreshRow() const {
    if (_table && InTable()) _table->Refresh(*this);
    MovedInTable();
}

Vector3 AProjectile::Position() const {
    return InTable() ? _table->Position(_tableRow) : Owner().Position();
}

Vector3 AProjectile::Velocity() const {
    return InTable() ? _table->Velocity(_tableRow) : _Body->Velocity();
}

Vector3 AProjectile::ShownPosition() const {
    return InTable() ? _table->ShownPosition(_tableRow, PhysicsWorld::Current().ShownShare()) : Owner().Position();
}

void AProjectile::Recycle() {
    LeaveLooks();
    LeaveTable();
    _state = State::Parked;
    // By now the shot is parked and out of its rows, so a listener that asks for Position reads
    // the object itself. The return to the pool comes last, so that the shot cannot be launched
    // again before its listeners have run.
    OnProjectileDestroyedSignal.Dispatch(*this);
    if (LevelPools* pools = LevelPools::Current()) pools->ReturnInstance(Owner());
}

}  // namespace Entities
