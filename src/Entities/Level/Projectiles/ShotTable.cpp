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

template <class Call>
void ShotTable::ForEachColumn(Call call) {
    call(_shots);
    call(_balls);
    call(_from);
    call(_to);
    call(_step);
    call(_radii);
    call(_fadeLeft);
    call(_layers);
    call(_flying);
    call(_interpolates);
    call(_flags);
}

void ShotTable::Add(AProjectile& shot) {
    Remove(shot);
    shot._tableRow = _shots.size();
    const Vector3 position = shot.Owner().Position();
    ForEachColumn([](auto& column) { column.emplace_back(); });
    _shots.back() = &shot;
    _balls.back() = shot.Owner().GetComponent<SphereCollider>();
    _from.back() = _to.back() = position;
    _interpolates.back() = shot.Body()->Interpolate;
    _flags.back() = PLACED;
    // The table moves it: its body only stands, which needs no step. Whatever moves the body again ends its rest.
    shot.Body()->Rest();
    Refresh(shot);
}

void ShotTable::Remove(AProjectile& shot) {
    const size_t row = std::exchange(shot._tableRow, AProjectile::NO_TABLE_ROW);
    if (row >= _shots.size() || _shots[row] != &shot) return;
    shot.Owner().SetPosition(_to[row]);
    // The last takes its place: contacts are put in order by the world, not by the table.
    const size_t last = _shots.size() - 1;
    if (row != last) {
        ForEachColumn([&](auto& column) { column[row] = column[last]; });
        _shots[row]->_tableRow = row;
        _shots[row]->RenumberedInTable();
    }
    ForEachColumn([](auto& column) { column.pop_back(); });
}

void ShotTable::Refresh(const AProjectile& shot) {
    const size_t row = shot._tableRow;
    if (row >= _shots.size() || _shots[row] != &shot) return;
    const SceneObject& owner = shot.Owner();
    // Under a root that stands as the world does, its own turn and scale are those in the world, to the bit; read so,
    // they need no look at the objects above it.
    const Vector3 scale = glm::abs(owner.LocalScale());
    _step[row] = owner.LocalRotation() * Vectors::FORWARD * (shot.ProjectileSpeed * Time::FIXED_DELTA_TIME);
    _radii[row] = std::abs(_balls[row]->Radius()) * std::max({scale.x, scale.y, scale.z});
    _layers[row] = PhysicsWorld::Current().CollidesWith(owner.Layer()).Bits;
    _flying[row] = shot.IsFlying();
    _fadeLeft[row] = shot._fadeTimeLeft;
    _flags[row] &= ~STEADY;
}

Vector3 ShotTable::ShownPosition(size_t row, float share) const {
    if (!_interpolates[row] || _from[row] == _to[row]) return _to[row];
    return Lerp(_from[row], _to[row], share);
}

Vector3 ShotTable::Velocity(size_t row) const {
    return (_to[row] - _from[row]) / Time::FIXED_DELTA_TIME;
}

std::optional<Vector3> ShotTable::SteadyVelocity(size_t row) const {
    if (!(_flags[row] & STEADY) || !_interpolates[row]) return std::nullopt;
    return _step[row] / Time::FIXED_DELTA_TIME;
}

void ShotTable::FindContacts(PhysicsWorld& world) {
    const uint32_t filled = world.FilledLayers().Bits;
    for (size_t row = 0; row < _shots.size();) {
        // A shot that has ended stays where it is while its trail fades, and still meets what it lies in, until it
        // goes back to the pool: before it would be looked up, as its own hook did before the physics step.
        if (!_flying[row] && (_fadeLeft[row] -= Time::FIXED_DELTA_TIME) <= 0) {
            AProjectile& shot = *_shots[row];
            shot.Recycle();
            // The last row has taken its place, unless something kept it here.
            if (row < _shots.size() && _shots[row] == &shot) ++row;
            continue;
        }
        _from[row] = _to[row];
        if (_flying[row]) {
            _to[row] = _from[row] + _step[row];
            _flags[row] = STEADY;
        }
        // The ball as its collider would stand there.
        const Solid solid = Solid::Sphere(_to[row], _radii[row]);
        const Bounds bounds = solid.GetBounds();
        bool meets = false;
        for (uint32_t layers = _layers[row] & filled; layers != 0; layers &= layers - 1) {
            world.ForEachInGrid(std::countr_zero(layers), bounds,
                                [&](Collider& other) { meets |= world.TestProbed(*_balls[row], solid, other); });
        }
        // What it meets finds it where it is; between meetings its object is left where it last was.
        if (meets && !(_flags[row] & PLACED)) {
            _shots[row]->Owner().SetPosition(_to[row]);
            _flags[row] |= PLACED;
        }
        ++row;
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
    for (AProjectile* shot : _shots) shot->LeftTable();
    ForEachColumn([](auto& column) { column.clear(); });
}

}  // namespace Entities
