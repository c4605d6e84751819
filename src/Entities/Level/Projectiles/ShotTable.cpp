#include "Entities/Level/Projectiles/ShotTable.h"

#include <bit>

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Projectiles/AProjectile.h"

namespace Entities {

REFLECT(ShotTable, Component) {}

bool ShotTable::Fits(const AProjectile& shot) {
    const SceneObject& owner = shot.Owner();
    const Rigidbody* body = shot.Body();
    const auto* ball = owner.GetComponent<SphereCollider>();
    // Projectile, body and ball: anything more is behaviour or looks of its own, which a row would not carry.
    constexpr size_t PARTS = 3;
    // Its rows hold places in the world, which are the object's own only under a root that stands as the world does.
    const SceneObject* root = owner.Parent();
    return shot.FliesStraight() && root && root->LocalToWorld() == Matrix4(1) && owner.Children().empty() &&
           owner.Components().size() == PARTS && body && &body->Owner() == &owner && body->IsKinematic() && ball &&
           ball->IsTrigger() && ball->Center() == Vectors::ZERO &&
           !PhysicsWorld::Current().CollidesWith(owner.Layer()).Contains(owner.Layer());
}

void ShotTable::Add(AProjectile& shot) {
    Remove(shot);
    shot._tableRow = _shots.size();
    const Vector3 position = shot.Owner().Position();
    _shots.push_back(&shot);
    _balls.push_back(shot.Owner().GetComponent<SphereCollider>());
    _from.push_back(position);
    _to.push_back(position);
    _interpolates.push_back(shot.Body()->Interpolate);
}

void ShotTable::Remove(AProjectile& shot) {
    const size_t row = std::exchange(shot._tableRow, AProjectile::NO_TABLE_ROW);
    if (row >= _shots.size() || _shots[row] != &shot) return;
    shot.Owner().SetPosition(_to[row]);
    // The last takes its place: contacts are put in order by the world, not by the table.
    const size_t last = _shots.size() - 1;
    if (row != last) {
        _shots[row] = _shots[last];
        _balls[row] = _balls[last];
        _from[row] = _from[last];
        _to[row] = _to[last];
        _interpolates[row] = _interpolates[last];
        _shots[row]->_tableRow = row;
    }
    _shots.pop_back();
    _balls.pop_back();
    _from.pop_back();
    _to.pop_back();
    _interpolates.pop_back();
}

Vector3 ShotTable::ShownPosition(size_t row) const {
    if (!_interpolates[row] || _from[row] == _to[row]) return _to[row];
    const auto share =
        static_cast<float>((Time::GameTime() - PhysicsWorld::Current().LastStepTime()) / Time::FIXED_DELTA_TIME);
    return Lerp(_from[row], _to[row], share);
}

Vector3 ShotTable::Velocity(size_t row) const {
    return (_to[row] - _from[row]) / Time::FIXED_DELTA_TIME;
}

void ShotTable::FindContacts(PhysicsWorld& world) {
    for (size_t row = 0; row < _shots.size(); ++row) {
        const AProjectile& shot = *_shots[row];
        SceneObject& owner = shot.Owner();
        _from[row] = _to[row];
        // Under a root that stands as the world does, its own turn and scale are those in the world, to the bit; read
        // so, they need no look at the objects above it.
        const Quaternion& turn = owner.LocalRotation();
        const Vector3 scale = glm::abs(owner.LocalScale());
        // A shot that has ended stays where it is while its trail fades, and still meets what it lies in.
        if (shot.IsFlying()) {
            _to[row] = _from[row] + turn * Vectors::FORWARD * (shot.ProjectileSpeed * Time::FIXED_DELTA_TIME);
        }
        SphereCollider& ball = *_balls[row];
        // The ball as its collider would stand there.
        const Solid solid = Solid::Sphere(_to[row], std::abs(ball.Radius()) * std::max({scale.x, scale.y, scale.z}));
        const Bounds bounds = solid.GetBounds();
        bool meets = false;
        for (uint32_t layers = world.CollidesWith(owner.Layer()).Bits; layers != 0; layers &= layers - 1) {
            world.ForEachInGrid(std::countr_zero(layers), bounds,
                                [&](Collider& other) { meets |= world.TestProbed(ball, solid, other); });
        }
        // What it meets finds it where it is; between meetings its object is left where it last was.
        if (meets) owner.SetPosition(_to[row]);
    }
}

void ShotTable::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

void ShotTable::OnDisable() {
    PhysicsWorld::Current().Remove(*this);
}

void ShotTable::OnDestroy() {
    Clear();
}

void ShotTable::Clear() {
    for (AProjectile* shot : _shots) shot->_tableRow = AProjectile::NO_TABLE_ROW;
    _shots.clear();
    _balls.clear();
    _from.clear();
    _to.clear();
    _interpolates.clear();
}

}  // namespace Entities
