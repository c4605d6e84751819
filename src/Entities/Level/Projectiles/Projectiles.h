#pragma once

#include "Entities/Level/Projectiles/AProjectile.h"

namespace Entities {

/// A projectile that flies the way it faces.
class AStraightPathProjectile : public AProjectile {
    REFLECTED(AStraightPathProjectile);

public:
    bool FliesStraight() const override { return true; }

protected:
    void Advance(float seconds) override;
};

/// Just that.
class SimpleProjectile final : public AStraightPathProjectile {
    REFLECTED(SimpleProjectile);
};

/// A shell. Its splash is the work of its weapon's hit modifiers.
class SplashDamageProjectile final : public AStraightPathProjectile {
    REFLECTED(SplashDamageProjectile);

    float _SplashRadius = 0;  ///< Authored, and read by nothing: the splash is a hit modifier's.
};

/// A flat wave that grows as it goes.
class ExpandingProjectile final : public AStraightPathProjectile {
    REFLECTED(ExpandingProjectile);

public:
    void Initialize(AAttachmentController<>& weapon, IUnit* target, const AttackInfo& attack, float projectileSpeed,
                    Ref<HitModifierSet> hitModifiers) override;
    bool FliesStraight() const override { return false; }

private:
    void Advance(float seconds) override;

    float _ExpandingSpeed = 2;  ///< Per second.
    float _MaxSize = 4;

    float _currentSize = 1;
};

/// A projectile whose shape follows its size.
class IScalableProjectile : public virtual Object {
public:
    virtual float ProjectileScale() const = 0;
    virtual void SetProjectileScale(float scale) = 0;
    virtual Vector3 ProjectileBaseDimensions() const = 0;
    virtual Vector3 CurrentProjectileDimensions() const = 0;
};

/// On the chosen axes its size is a scale (`ModifyScale`), or a length in the world (`ModifySize`).
class LineProjectile final : public AStraightPathProjectile, public IScalableProjectile {
    REFLECTED(LineProjectile);

public:
    /// Its size, read and set.
    float ProjectileScale() const override { return ProjectileSize(); }
    void SetProjectileScale(float scale) override { SetProjectileSize(scale); }
    Vector3 ProjectileBaseDimensions() const override { return _ProjectileBaseDimensions; }
    Vector3 CurrentProjectileDimensions() const override;
    void TryGetDimensionsFromCollider();

    /// Keeps the size, then scales the chosen axes to it and sizes the others' chosen axes by it.
    void SetProjectileSize(float size) override;

private:
    SceneObject& ScaledObject() const;

    bool _ModifyScaleX = false;
    bool _ModifyScaleY = false;
    bool _ModifyScaleZ = false;
    bool _ModifySizeX = false;
    bool _ModifySizeY = false;
    bool _ModifySizeZ = false;
    Weak<SceneObject> _CustomModifyTransform;
    Vector3 _ProjectileBaseDimensions{1};
};

/// A trigger at the arena's edge that quietly ends the shots that missed.
class WorldProjectileBound final : public Component, public ITriggerListener {
    REFLECTED(WorldProjectileBound);

public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace Entities
