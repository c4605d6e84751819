#include "Entities/Level/Projectiles/ShotTable.h"

#include <bit>

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Projectiles/AProjectile.h"
#include "Entities/Utils/SoundEffectTrigger.h"

namespace Entities {

REFLECT(ShotTable, Component) {}

SphereCollider* ShotTable::BallIfFits(const AProjectile& shot) {
    const SceneObject& owner = shot.Owner();
    const Rigidbody* body = shot.Body();
    // Projectile, body and ball, and the sound it leaves with, which has played before it flies: anything more is
    // behaviour or looks of its own, which a row would not carry.
    const Component* sound = shot.LeavingSound();
    if (sound && &sound->Owner() != &owner) sound = nullptr;
    const size_t parts = sound ? 4 : 3;
    if (owner.Components().size() != parts || !body || &body->Owner() != &owner) return nullptr;
    // The ball is the part that is none of the others.
    SphereCollider* ball = nullptr;
    for (const Ref<Component>& part : owner.Components()) {
        if (part.Get() != &shot && part.Get() != body && part.Get() != sound)
            ball = Cast<SphereCollider>(part.AsObject());
    }
    // Its rows hold places in the world, which are the object's own only under a root that stands as the world does.
    const SceneObject* root = owner.Parent();
    const bool fits = shot.FliesStraight() && root && root->LocalToWorld() == Matrix4(1) && owner.Children().empty() &&
                      body->IsKinematic() && ball && ball->IsTrigger() && ball->Center() == Vectors::ZERO &&
                      !PhysicsWorld::Current().CollidesWith(owner.Layer()).Contains(owner.Layer());
    return fits ? ball : nullptr;
}

template <class Call>
void ShotTable::ForEachColumn(Call call) {
    ForEachLiveColumn(call);
    call(_heldTo);
}

template <class Call>
void ShotTable::ForEachLiveColumn(Call call) {
    call(_shots);
    call(_balls);
    call(_ballIds);
    call(_rows);
    call(_flags);
    call(_passes);
}

void ShotTable::Add(AProjectile& shot, SphereCollider& ball) {
    Remove(shot);
    shot._tableRow = _shots.size();
    // Under a root that stands as the world does its place is its own (a zero's sign aside, which adding zero makes the
    // world's), read without working out its placement in the world, which nothing else asks for while it flies here.
    const Vector3 position = shot.Owner().LocalPosition() + Vectors::ZERO;
    ForEachColumn([](auto& column) { column.emplace_back(); });
    _shots.back() = &shot;
    _balls.back() = &ball;
    _ballIds.back() = PhysicsWorld::IdOf(ball);
    _rows.back().From = position;
    _flags.back() = PLACED | (shot.Body()->Interpolate() ? INTERPOLATES : 0);
    // The table moves it: its body only stands, which needs no step. Whatever moves the body again ends its rest.
    shot.Body()->Rest();
    Refresh(shot);
}

void ShotTable::Remove(AProjectile& shot) {
    const size_t row = std::exchange(shot._tableRow, AProjectile::NO_TABLE_ROW);
    if (row >= _shots.size() || _shots[row] != &shot) return;
    BringUp(row);
    shot.Owner().SetPosition(To(row));
    // The last takes its place: contacts are put in order by the world, not by the table.
    const size_t last = _shots.size() - 1;
    if (row != last) {
        ForEachLiveColumn([&](auto& column) { column[row] = column[last]; });
        // The other holds something only while its step is held.
        if (_flags[row] & HELD) _heldTo[row] = _heldTo[last];
        _shots[row]->_tableRow = row;
        _shots[row]->RenumberedInTable();
    }
    ForEachColumn([](auto& column) { column.pop_back(); });
}

void ShotTable::Refresh(const AProjectile& shot) {
    const size_t index = shot._tableRow;
    if (index >= _shots.size() || _shots[index] != &shot) return;
    const SceneObject& owner = shot.Owner();
    BringUp(index);
    // Its way changes.
    _passes[index] = 0;
    Row& row = _rows[index];
    uint8_t& flags = _flags[index];
    // Where its last step left it stays as that step worked it out.
    if ((flags & (MOVED | HELD)) == MOVED) {
        _heldTo[index] = row.From + row.Step;
        flags |= HELD;
    }
    // Under a root that stands as the world does, its own turn and scale are those in the world, to the bit; read so,
    // they need no look at the objects above it.
    const Vector3 scale = glm::abs(owner.LocalScale());
    row.Step = owner.LocalRotation() * Vectors::FORWARD * (shot.ProjectileSpeed * Time::FIXED_DELTA_TIME);
    row.Radius = std::abs(_balls[index]->Radius()) * std::max({scale.x, scale.y, scale.z});
    row.Layers = PhysicsWorld::Current().CollidesWith(owner.Layer()).Bits;
    _layersMet |= row.Layers;
    flags = (flags & ~(FLYING | STEADY)) | (shot.IsFlying() ? FLYING : 0);
    if (!(flags & FLYING)) _passes[index] = FadingFor(shot._fadeTimeLeft);
}

uint32_t ShotTable::FadingFor(float seconds) const {
    // Counted down as the steps would, each from what the last left: the step at which it would first be none. A time
    // that a step no longer lessens, or NaN, is never; so, here, is one of more than days.
    constexpr uint32_t MOST = 1u << 24;
    for (uint32_t steps = 1; steps <= MOST && seconds - Time::FIXED_DELTA_TIME != seconds; ++steps) {
        if ((seconds -= Time::FIXED_DELTA_TIME) <= 0) return ShotPasses::Fade(_steps + steps);
    }
    return 0;
}

size_t ShotTable::Passing() const {
    return std::ranges::count_if(
        _passes, [&](uint32_t pass) { return ShotPasses::IsPass(pass) && ShotPasses::Lasts(pass, _steps + 1); });
}

Vector3 ShotTable::ShownPosition(size_t index, float share) const {
    BringUp(index);
    const Vector3 to = To(index);
    const Vector3& from = _rows[index].From;
    if (!(_flags[index] & INTERPOLATES) || from == to) return to;
    return Lerp(from, to, share);
}

Vector3 ShotTable::Velocity(size_t index) const {
    BringUp(index);
    return (To(index) - _rows[index].From) / Time::FIXED_DELTA_TIME;
}

std::optional<Vector3> ShotTable::SteadyVelocity(size_t index) const {
    BringUp(index);
    if ((_flags[index] & (STEADY | INTERPOLATES)) != (STEADY | INTERPOLATES)) return std::nullopt;
    return _rows[index].Step / Time::FIXED_DELTA_TIME;
}

uint32_t ShotTable::PassFor(const Row& row, const Vector3& to, uint32_t before) const {
    using namespace ShotPasses;
    // One that neared something a step or two ago most likely nears it still, and is looked at in each step anyway.
    if (IsWait(before) && Lasts(before, _steps)) return before;
    // The ball's box in each step is worked out as the step will: the same sums, one after another, from where this
    // one left it. Each coordinate goes one way all along, so the first and the last hold the rest between them.
    const float radius = std::max(row.Radius, 0.0f);
    // Where passes of 1, 2, 4 and so on up to the most steps would end, worked out as far as the search asks.
    constexpr int LENGTHS = std::countr_zero(MOST_PASSED) + 1;
    std::array<Vector3, LENGTHS> ends;
    ends[0] = to + row.Step;
    int known = 0;
    Vector3 at = ends[0];
    // The longest whose way lies in free cells, as far as this step's boxes tell: a longer one holds a shorter's way.
    // The shortest is tried first: one that nears something now is looked at in the next step.
    int holds = -1, fails = LENGTHS;
    TakenCells::Span span;
    for (int length = 0; fails - holds > 1; length = (holds + fails) / 2) {
        for (; known < length; ++known) {
            for (uint32_t step = 1u << known; step < 1u << (known + 1); ++step) at += row.Step;
            ends[known + 1] = at;
        }
        const Vector3 min = glm::min(ends[0], ends[length]) - Vector3(radius);
        const Vector3 max = glm::max(ends[0], ends[length]) + Vector3(radius);
        const std::optional<TakenCells::Span> found = TakenCells::SpanOf(min, max);
        if (found && !_taken.Taken(*found) && !_taken.MeetsLarge(min, max)) {
            span = *found;
            holds = length;
        } else {
            if (length == 0) return Wait(_steps + WAITED);
            fails = length;
        }
    }
    return Pass(_steps, 1u << holds, span);
}

void ShotTable::CatchUp(size_t index, uint32_t steps) const {
    // Only a flying shot is passed over: each step begins where the last left it, and goes on by its step.
    Row& row = _rows[index];
    Vector3 from = To(index);
    for (; steps > 1; --steps) from += row.Step;
    row.From = from;
    _flags[index] = (_flags[index] & INTERPOLATES) | FLYING | STEADY | MOVED;
}

void ShotTable::MarkTaken(PhysicsWorld& world) {
    _taken.Clear();
    for (uint32_t layers = _layersMet & world.FilledLayers().Bits; layers != 0; layers &= layers - 1) {
        for (const FlatGrid::Entry& box : world.GridBoxes(std::countr_zero(layers))) _taken.Add(box);
    }
    // A pass was given beside the large boxes of its step.
    if (_taken.LargeAsBefore()) return;
    for (size_t index = 0; index < _passes.size(); ++index) {
        if (!ShotPasses::IsPass(_passes[index])) continue;
        BringUp(index);
        _passes[index] = 0;
    }
}

void ShotTable::FindContacts(PhysicsWorld& world) {
    const uint32_t filled = world.FilledLayers().Bits;
    MarkTaken(world);
    ++_steps;
    // Nothing is placed and nothing goes back to the pool until every row has been looked up, so that no placement
    // changes while the world's tests run and they need no look at what they find.
    _metUnplaced.clear();
    _faded.clear();
    for (size_t index = 0; index < _rows.size(); ++index) {
        if (PassesOver(_passes[index])) continue;
        Row& row = _rows[index];
        uint8_t& flags = _flags[index];
        Vector3 to;
        if (flags & FLYING) {
            // The steps passed over, and this one.
            const uint32_t pass = _passes[index];
            CatchUp(index, ShotPasses::IsPass(pass) ? ShotPasses::Behind(pass, _steps) : 1);
            to = To(index);
        } else {
            // A shot that has ended stays where it is while its trail fades, and still meets what it lies in, until it
            // goes back to the pool: before it would be looked up, as its own hook did before the physics step.
            const uint32_t fading = _passes[index];
            if (ShotPasses::IsFade(fading) && ShotPasses::RunsOutAt(fading, _steps)) {
                flags |= FADED;
                _faded.push_back(index);
                continue;
            }
            to = row.From = To(index);
            flags &= ~(MOVED | HELD);
        }
        // The ball as its collider would stand there, which is built only for what the grids find near it.
        const float radius = std::max(row.Radius, 0.0f);
        const Bounds bounds{to, Vector3(radius)};
        bool meets = false;
        for (uint32_t layers = row.Layers & filled; layers != 0; layers &= layers - 1) {
            world.ForEachInGrid(std::countr_zero(layers), bounds, [&](Collider& other) {
                meets |= world.Meet(*_balls[index], _ballIds[index], Solid::Sphere(to, radius), other);
            });
        }
        // What it meets finds it where it is; between meetings its object is left where it last was.
        if (meets && !(flags & PLACED)) {
            flags |= PLACED;
            _metUnplaced.push_back(index);
        }
        if (flags & FLYING) _passes[index] = PassFor(row, to, _passes[index]);
    }
    for (const size_t index : _metUnplaced) _shots[index]->Owner().SetPosition(To(index));
    // In the order in which they would have gone, had each gone as it was found: the last row takes the place of one
    // that goes, and is looked at there next.
    for (const size_t faded : _faded) {
        for (size_t index = faded; index < _rows.size() && (_flags[index] & FADED);) {
            AProjectile& shot = *_shots[index];
            shot.Recycle();
            // Unless something kept it here.
            if (index < _shots.size() && _shots[index] == &shot) {
                _flags[index] &= ~FADED;
                break;
            }
        }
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
    _layersMet = 0;
}

}  // namespace Entities
