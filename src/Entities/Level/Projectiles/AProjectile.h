#pragma once

#include <memory>

#include "Engine/Math/Color.h"
#include "Engine/Physics/Contacts.h"
#include "Engine/Pooling/PoolGroup.h"
#include "Entities/Level/Attachments/AttachmentTemplates.h"
#include "Entities/Level/Attachments/AttackInfo.h"

namespace Engine {
class ParticleSystem;
class Rigidbody;
class TrailRenderer;
}  // namespace Engine

namespace Korrin {
class AToggleableBehaviour;
class SoundEffectDefinition;
}  // namespace Korrin

namespace Entities {

class AHitModifier;
class HitModifierSet;
class LevelManager;
class ShotLooks;
class ShotTable;
class SoundEffectTrigger;

using HitModifierList = std::vector<Ref<AHitModifier>>;

/// A unit that a projectile flies through until a moment of game time.
struct IgnoredEnemyRecord {
    Weak<IDamageable> Damageable;
    double IgnoreTime = 0;
};

/// A projectile's wish for another one like it.
struct NewProjectileRequestData {
    IDamageable* IgnoredEnemy() const { return Ignored.Damageable.Get(); }
    /// The moment of game time up to which the new one flies through it.
    double IgnoreDuration() const { return Ignored.IgnoreTime; }

    AProjectile& Projectile;
    IgnoredEnemyRecord Ignored;
    Quaternion NewProjectileRotation;
    float BaseDamagePct = 1;  ///< A factor on the weapon's damage.
};

/// How a shot shows as it flies; the level draws the looks of all its shots together. Nothing when zero.
struct ShotLook {
    REFLECTED_STRUCT(ShotLook);

    Color Tint = Color::WHITE;
    float Halo = 0;  ///< Across, at the shot's size 1; hidden from the hit on.
    float HaloCore = 1;
    float TrailWidth = 0;  ///< Where it starts; it narrows to nothing.
    float TrailDuration = 0.25f;
};

/// A pooled shot. It flies until it hits, or meets the environment or a world bound; then it lets its trails fade and
/// goes back to the level's pools by itself, since its weapon may be long gone.
class AProjectile : public Component, public IPooledObject, public IDamageSource, public ITriggerListener {
    REFLECTED(AProjectile);

public:
    static constexpr float MAX_DESTROY_WAIT_TIME = 2;

    AProjectile();

    /// `target` is the weapon's target when it fired; the shot itself flies where it faces.
    virtual void Initialize(AAttachmentController<>& weapon, IUnit* target, const AttackInfo& attack,
                            float projectileSpeed, Ref<HitModifierSet> hitModifiers);
    /// Takes over the counts, the size and the ignored units of the projectile that asked for this one.
    void InheritFrom(const AProjectile& parent);
    /// The hit modifiers, then the damage. The dead get nothing.
    virtual void DamageTarget(IDamageable& target);
    /// Ends the flight; once.
    virtual void DestroyProjectile(bool spawnParticle);
    bool IsFlying() const { return _state == State::Flying; }
    /// Until it goes back to the pool.
    bool IsInFlightOrFading() const { return _state != State::Parked; }
    const ShotLook& Look() const { return _Look; }

    RedadController* ParentRedad() const override;
    AProjectile* AsProjectile() override { return this; }
    /// The weapon's attack as it was fired, with this projectile as its source.
    const AttackInfo& GetAttackInfo() const { return _attack; }
    /// Its own hit modifiers, in the weapon's order, with the stats they had when it was fired.
    const HitModifierList& HitModifiers() const;
    /// Its body, which stands still while the level's table moves the shot.
    Rigidbody* Body() const { return _Body.Get(); }
    /// The sound it leaves with, or null.
    SoundEffectTrigger* LeavingSound() const { return _SoundEffect.Get(); }
    /// Where it is. Its object may lag behind while it flies in the level's table, until it meets something.
    Vector3 Position() const;
    /// What its last step amounted to, in units a second.
    Vector3 Velocity() const;
    /// Where it is drawn: between steps it is shown on its way, as an interpolating body shows its object.
    Vector3 ShownPosition() const;
    /// Whether it always flies the way it faces, with nothing else to do in a step.
    virtual bool FliesStraight() const { return false; }
    /// In the order of the hits. The unit that is being hit is not in it yet.
    const std::vector<Weak<IDamageable>>& HitEnemies() const { return _hitEnemies; }
    float ProjectileSize() const { return _projectileSize; }
    /// Keeps the size; a kind whose shape follows it shapes itself too.
    virtual void SetProjectileSize(float size);

    /// Plays its hit effect where it is, with its sound.
    void SpawnHitParticle() const;
    /// `ignoreTime` is a moment of game time here and below, not a duration.
    void RequestNewProjectile(IDamageable* ignoredEnemy, double ignoreTime, Quaternion rotation, float baseDamagePct);
    /// A record of no unit, or of one that is gone, would match no target, so it is not kept: a hit reads no list.
    void AddIgnoredEnemy(const IgnoredEnemyRecord& record) {
        if (record.Damageable) _ignoredEnemies.push_back(record);
    }
    void AddIgnoredEnemy(IDamageable* ignoredTarget, double ignoreTime);
    bool CheckForIgnoredEnemy(const IDamageable& target);
    /// The environment still stops it.
    void SetTargetCollisionsDisabled(bool disabled) { _disableTargetCollisions = disabled; }

    void OnSpawned() override;
    void OnDespawned() override;
    void OnTriggerEnter(Collider& other) override;

    float ProjectileSpeed = 0;
    LayerMaskList CollisionMask;  ///< The attack's own list, shared with it.
    bool ShouldDestroy = true;    ///< Set before each hit; a hit modifier clears it to keep the projectile flying.
    int PiercingCount = 0;
    int SplitCount = 0;
    int RedirectCount = 0;
    /// When its trails have faded. Listeners are dropped when it is spawned again.
    Signal<AProjectile&> OnProjectileDestroyedSignal;

    using NewProjectileRequestSignal = Signal<const NewProjectileRequestData&>;
    /// Where a split or a redirect asks for a new shot. Its listener from the start hands the request to the weapon
    /// that fired this shot, which the shot holds: a shot in flight still reaches a weapon that was rebuilt at a higher
    /// tier meanwhile. Another signal may take its place; without one, nobody is asked.
    const std::shared_ptr<NewProjectileRequestSignal>& OnRequestNewProjectileSignal() const {
        return _onRequestNewProjectileSignal;
    }
    void SetOnRequestNewProjectileSignal(std::shared_ptr<NewProjectileRequestSignal> signal) {
        _onRequestNewProjectileSignal = std::move(signal);
    }

protected:
    /// One physics step, also while its trails fade. Not called for a shot in the level's table, which takes its steps.
    virtual void Advance(float seconds) {}
    /// Moved by the level's table of shots, not by its body.
    bool InTable() const { return _tableRow != NO_TABLE_ROW; }
    /// Its rows must follow a change of its speed, turn, size, layer or state.
    void RefreshRow() const;

private:
    enum class State { Parked, Flying, Fading };

    friend class ShotLooks;
    friend class ShotTable;
    static constexpr size_t NO_LOOK_ROW = SIZE_MAX;
    static constexpr size_t NO_TABLE_ROW = SIZE_MAX;

    void OnWake() override;
    void OnDestroy() override;
    void OnPhysicsStep() final;
    void HandToWeapon(const NewProjectileRequestData& request);
    void LeaveLooks();
    void JoinTable();
    void LeaveTable();
    /// The table has let it go: its own hook takes its steps again.
    void LeftTable();
    /// Its row in the table is another now, or none: its looks must know.
    void MovedInTable() const;
    /// Another row of the same table holds it now, and nothing else has changed.
    void RenumberedInTable() const;
    IDamageable* TargetBehind(const Collider& collider);
    void Recycle();

    Weak<Rigidbody> _Body;
    Ref<ParticleSystem> _HitParticle;
    Weak<SoundEffectTrigger> _SoundEffect;  ///< Plays as it leaves, quieter the further it is from the wall.
    Ref<SoundEffectDefinition> _HitSoundEffect;
    Weak<AToggleableBehaviour> _BeingDestroyedToggle;
    bool _OnlyHitOnce = false;
    ShotLook _Look;

    Ref<AAttachmentController<>> _weapon;
    std::shared_ptr<NewProjectileRequestSignal> _onRequestNewProjectileSignal;
    Weak<RedadController> _parentRedad;  ///< For damage that outlasts the flight.
    Weak<LevelManager> _levelManager;
    Ref<HitModifierSet> _hitModifiers;
    AttackInfo _attack;
    std::vector<Weak<IDamageable>> _hitEnemies;
    std::vector<IgnoredEnemyRecord> _ignoredEnemies;
    std::vector<Weak<TrailRenderer>> _trails;  ///< Emptied of their points whenever it is launched again.
    LayerMask _environmentMask;
    State _state = State::Parked;
    int64_t _spawnFrame = 0;
    float _projectileSize = 1;
    float _destroyWaitTime = 0;
    float _fadeTimeLeft = 0;
    bool _disableTargetCollisions = false;
    Weak<ShotLooks> _looks;
    size_t _lookRow = NO_LOOK_ROW;
    Weak<ShotTable> _table;
    size_t _tableRow = NO_TABLE_ROW;
};

}  // namespace Entities
