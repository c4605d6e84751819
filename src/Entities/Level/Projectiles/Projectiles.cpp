/*
 * Moves straight-flying projectiles and fits their shape to their size. The base step moves the
 * body along its facing, and the expanding kind adds its growth after it. The line kind turns one
 * size into scales on chosen axes, and reports dimensions that spawners use to keep it within
 * their limits.
 */
#include "Entities/Level/Projectiles/Projectiles.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(AStraightPathProjectile, AProjectile) {}

REFLECT(SimpleProjectile, AStraightPathProjectile) {}

REFLECT(SplashDamageProjectile, AStraightPathProjectile) {
    FIELD(_SplashRadius);
}

REFLECT(ExpandingProjectile, AStraightPathProjectile) {
    FIELD(_ExpandingSpeed);
    FIELD(_MaxSize);
}

REFLECT(LineProjectile, AStraightPathProjectile) {
    FIELD(_ModifyScaleX);
    FIELD(_ModifyScaleY);
    FIELD(_ModifyScaleZ);
    FIELD(_ModifySizeX);
    FIELD(_ModifySizeY);
    FIELD(_ModifySizeZ);
    FIELD(_CustomModifyTransform);
    FIELD(_ProjectileBaseDimensions);
}

REFLECT(WorldProjectileBound, Component) {}

namespace {

void SetScaleOnAxes(SceneObject& object, Vector3 scale, glm::bvec3 axes) {
    // The mask picks per axis, so an axis that is not chosen keeps its present scale.
    object.SetLocalScale(glm::mix(object.LocalScale(), scale, axes));
}

}  // namespace

void AStraightPathProjectile::Advance(float seconds) {
    // A shot in a table is not moved here, nor is one that no longer flies.
    if (IsFlying() && !InTable())
        Body()->MovePosition(Body()->Position() + Owner().Forward() * (ProjectileSpeed * seconds));
}

void ExpandingProjectile::Initialize(AAttachmentController<>& weapon, IUnit* target, const AttackInfo& attack,
                                     float projectileSpeed, Ref<HitModifierSet> hitModifiers) {
    AStraightPathProjectile::Initialize(weapon, target, attack, projectileSpeed, std::move(hitModifiers));
    // Each launch starts at size 1 again, whatever the last flight grew to.
    Owner().SetLocalScale(Vectors::ONE);
    _currentSize = 1;
}

void ExpandingProjectile::Advance(float seconds) {
    AStraightPathProjectile::Advance(seconds);
    // At the default speed of 2 a second, size 1 becomes 2 after half a second and stops at 4
    // after one and a half.
    _currentSize = std::min(_currentSize + _ExpandingSpeed * seconds, _MaxSize);
    Owner().SetLocalScale({_currentSize, _currentSize, 0});
}

void LineProjectile::SetProjectileSize(float size) {
    // The shape first, so that the base's one row refresh already sees it.
    SetScaleOnAxes(ScaledObject(), Vector3(size), {_ModifyScaleX, _ModifyScaleY, _ModifyScaleZ});
    // Dividing by the base length makes the size a length: size 6 on a base of 2 gives scale 3.
    SetScaleOnAxes(Owner(), size / _ProjectileBaseDimensions, {_ModifySizeX, _ModifySizeY, _ModifySizeZ});
    AStraightPathProjectile::SetProjectileSize(size);
}

Vector3 LineProjectile::CurrentProjectileDimensions() const {
    return _ProjectileBaseDimensions * ScaledObject().LocalScale();
}

void LineProjectile::TryGetDimensionsFromCollider() {
    if (const Collider* collider = GetComponent<Collider>()) _ProjectileBaseDimensions = collider->GetBounds().Size();
}

SceneObject& LineProjectile::ScaledObject() const {
    return _CustomModifyTransform ? *_CustomModifyTransform : Owner();
}

void WorldProjectileBound::OnTriggerEnter(Collider& other) {
    if (AProjectile* projectile = other.GetComponent<AProjectile>()) projectile->DestroyProjectile(false);
}

}  // namespace Entities
