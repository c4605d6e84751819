#pragma once

#include <span>

#include "Engine/Scene/Layers.h"
#include "Entities/Prelude.h"

namespace Entities {

class AProjectile;
class DamageTypeDefinition;
class IDamageable;
class IUnit;
class RedadController;

/// What deals an attack: a weapon or a projectile.
class IDamageSource : public virtual Object {
public:
    /// Null when no tower owns it. A tower that was rebuilt while its shot flew is destroyed, but can still be read.
    virtual RedadController* ParentRedad() const = 0;
    /// Spares a cast on every hit.
    virtual AProjectile* AsProjectile() { return nullptr; }
};

/// The layer masks that an attack may hit, in order. Copies of an attack share the one list, as a projectile shares
/// the one its weapon made; a list read back from JSON is its own.
class LayerMaskList {
public:
    LayerMaskList() = default;
    LayerMaskList(std::initializer_list<LayerMask> masks) : LayerMaskList(std::vector<LayerMask>(masks)) {}
    explicit LayerMaskList(std::vector<LayerMask> masks);

    std::span<const LayerMask> Masks() const;
    auto begin() const { return Masks().begin(); }
    auto end() const { return Masks().end(); }
    /// Whether any of the masks holds the layer.
    bool Contains(int layer) const;
    /// Every layer of any of the masks, in one mask.
    LayerMask Combined() const;
    /// Whether both are the very same list, not merely equal ones.
    bool IsSameList(const LayerMaskList& other) const { return _masks == other._masks; }
    /// The same masks in the same order.
    bool operator==(const LayerMaskList& other) const;

    /// A list of masks, each written as a layer mask is; a single mask reads as a list of one.
    static LayerMaskList FromJson(const Json& node);
    Json ToJson() const;

private:
    std::shared_ptr<const std::vector<LayerMask>> _masks;
};

/// An attack as its dealer sends it.
struct AttackInfo {
    REFLECTED_STRUCT(AttackInfo);

    AttackInfo() = default;
    AttackInfo(float baseDamage, float damageVariability, IDamageSource* source, LayerMaskList collisionMask,
               int attackIndex = 0, Ref<DamageTypeDefinition> damageType = nullptr);

    /// Rolls the variability afresh on each call.
    float GetVariableDamage() const;
    /// The same roll: read it once where one value is needed.
    float Damage() const { return GetVariableDamage(); }
    /// The source, if that is a projectile.
    AProjectile* Projectile() const { return Source ? Source->AsProjectile() : nullptr; }
    [[nodiscard]] AttackInfo CopyWithSource(IDamageSource* source) const;
    [[nodiscard]] AttackInfo CopyWithDamageOverridden(float damage) const;
    /// How many attacks the weapon had made before this one; 0 for an attack that no weapon made.
    int AttackIndex() const { return _attackIndex; }
    /// What enemy affinities answer to; may be null.
    const Ref<DamageTypeDefinition>& DamageType() const { return _DamageType; }

    Weak<IDamageSource> Source;
    float BaseDamage = 0;
    float DamageVariability = 0;  ///< 0.1 is a tenth up or down.
    LayerMaskList CollisionMask;  ///< What it may hit, mask by mask.

private:
    int _attackIndex = 0;  ///< Never saved: an attack read back is nobody's next attack.
    Ref<DamageTypeDefinition> _DamageType;
};

/// One attack while it is being resolved. Attack processors may change it, and must not keep it.
struct AttackProcessingData {
    IUnit* Attacker = nullptr;  ///< May be null, like the source and the damage type.
    IDamageable* Target = nullptr;
    IDamageSource* Source = nullptr;
    Vector3 Position;
    float Damage = 0;
    DamageTypeDefinition* DamageType = nullptr;
    bool Ignore = false;
    bool IsDodge = false;
    bool IsCritical = false;
};

}  // namespace Entities
