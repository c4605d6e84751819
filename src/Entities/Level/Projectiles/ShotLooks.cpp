#include "Entities/Level/Projectiles/ShotLooks.h"

#include <bit>
#include <limits>

#include "Engine/Math/Math.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Projectiles/ShotTable.h"

namespace Entities {

REFLECT(ShotLooks, Renderer) {}

namespace {

const Gradient TRAIL_COLORS{Color::WHITE, Color::WHITE.WithAlpha(0)};

/// Its scale in the world: under a parent whose own is one, to the bit its own, which needs no look at its placement
/// in the world (a shot in the level's table is placed only when it meets something).
Vector3 WorldScaleOf(const SceneObject& object) {
    const SceneObject* parent = object.Parent();
    return parent && parent->WorldScale() == Vectors::ONE ? object.LocalScale() : object.WorldScale();
}

/// Negative for none: it shows only while the shot flies.
float HaloSize(const AProjectile& shot) {
    if (!shot.IsFlying() || shot.Look().Halo <= 0) return -1;
    const Vector3 scale = WorldScaleOf(shot.Owner());
    return shot.Look().Halo * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

/// Seconds from a row's moment.
float Since(float start, double time) {
    return static_cast<float>(time - start);
}

}  // namespace

void ShotLooks::Add(AProjectile& shot) {
    Remove(shot);
    size_t index = _rows.size();
    if (_free.empty()) {
        _nextMarks.push_back(NEVER);
        if (_waiting.size() * 64 < _nextMarks.size()) _waiting.push_back(0);
        _rows.emplace_back();
        _shots.emplace_back();
        _drawn.emplace_back();
    } else {
        index = _free.back();
        _free.pop_back();
    }
    shot._lookRow = index;
    const float trail = shot.Look().TrailWidth > 0 ? shot.Look().TrailDuration : 0;
    SetNextMark(index, trail > 0 ? 0 : NEVER);
    _rows[index] = {.TrailDuration = trail};
    _shots[index] = {.Projectile = &shot, .Drawn = static_cast<uint32_t>(_order.size())};
    _drawn[index].Look = shot.Look();
    _order.push_back(static_cast<uint32_t>(index));
    Refresh(shot);
}

void ShotLooks::Remove(AProjectile& shot) {
    const size_t index = std::exchange(shot._lookRow, AProjectile::NO_LOOK_ROW);
    if (index >= _rows.size() || _shots[index].Projectile != &shot) return;
    // In the order of drawing the last takes its place: the order is nobody's business, but it stays as it was.
    const uint32_t place = _shots[index].Drawn;
    const uint32_t last = _order.back();
    _order[place] = last;
    _shots[last].Drawn = place;
    _order.pop_back();
    SetNextMark(index, NEVER);
    _shots[index].Projectile = nullptr;
    _free.push_back(static_cast<uint32_t>(index));
}

void ShotLooks::Refresh(const AProjectile& shot) {
    const size_t index = shot._lookRow;
    if (index >= _rows.size() || _shots[index].Projectile != &shot) return;
    // Its way may change from its next step on: what it has shown so far lies on the straight one.
    EndStraight(index);
    _rows[index].Way = Going::Marked;
    const ShotTable* table = shot.InTable() ? shot._table.Get() : nullptr;
    if (table && !_table) _table = table;
    _rows[index].TableRow = table && table == _table ? static_cast<uint32_t>(shot._tableRow) : NO_TABLE_ROW;
    _shots[index].HaloSize = HaloSize(shot);
}

void ShotLooks::Renumber(const AProjectile& shot) {
    const size_t index = shot._lookRow;
    if (index >= _rows.size() || _shots[index].Projectile != &shot || _rows[index].TableRow == NO_TABLE_ROW) return;
    _rows[index].TableRow = static_cast<uint32_t>(shot._tableRow);
}

Vector3 ShotLooks::ShownPosition(size_t index, float share) const {
    const uint32_t tableRow = _rows[index].TableRow;
    return tableRow != NO_TABLE_ROW ? _table->ShownPosition(tableRow, share)
                                    : _shots[index].Projectile->ShownPosition();
}

Vector3 ShotLooks::MarkPosition(size_t index, float share) {
    Row& row = _rows[index];
    if (row.Way == Going::Stands) return row.Along;
    if (row.TableRow == NO_TABLE_ROW) return _shots[index].Projectile->ShownPosition();
    if (const std::optional<Vector3> standing = _table->StandingPosition(row.TableRow)) {
        row.Along = *standing;
        row.Way = Going::Stands;
        return *standing;
    }
    return _table->ShownPosition(row.TableRow, share);
}

TrailRenderer::Way::Ribbon ShotLooks::Trail(const AProjectile& shot) const {
    const size_t index = shot._lookRow;
    if (index >= _rows.size() || _shots[index].Projectile != &shot || _rows[index].TrailDuration <= 0) return {};
    return TrailOf(index, Time::GameTime(), ShownPosition(index, PhysicsWorld::Current().ShownShare()));
}

TrailRenderer::Way::Ribbon ShotLooks::TrailOf(size_t index, double now, const Vector3& head) const {
    const Row& row = _rows[index];
    const Drawn& drawn = _drawn[index];
    return drawn.Way.Shape(row.MarkCount, head, Since(row.TrailStart, now), row.TrailDuration, drawn.Look.TrailWidth, 0,
                           TRAIL_COLORS, drawn.Look.Tint * Tint, StraightMarks(index, now));
}

double ShotLooks::LastMarkTime(size_t index) const {
    const Row& row = _rows[index];
    return row.TrailStart + _drawn[index].Way.LastMark(row.MarkCount).Time;
}

TrailRenderer::Way::Straight ShotLooks::StraightMarks(size_t index, double now) const {
    const Row& row = _rows[index];
    if (row.Way == Going::Marked) return {};
    const float interval = row.MarkInterval();
    const double from = LastMarkTime(index);
    const double count = std::floor((now - from) / interval);
    // One that stands leaves its marks where it left its last, which is where it stands.
    const Vector3 step = row.Way == Going::Straight ? row.Along * interval : Vector3{0};
    return {.Count = count > 0 ? Math::TruncateTo<size_t>(count) : 0, .Interval = interval, .Step = step};
}

void ShotLooks::EndStraight(size_t index) {
    if (_rows[index].Way == Going::Marked) return;
    const TrailRenderer::Way::Straight marks = StraightMarks(index, _lastMarked);
    const double from = LastMarkTime(index);
    Row& row = _rows[index];
    _drawn[index].Way.LeaveStraight(row.TrailStart, row.MarkCount, marks);
    // The next is due where the frames would have left it, in this frame or a later one, on whichever way it is then.
    SetNextMark(index, from + static_cast<double>(marks.Interval) * static_cast<double>(marks.Count + 1));
    row.Way = Going::Marked;
}

void ShotLooks::OnLateUpdate() {
    const double now = Time::GameTime();
    _lastMarked = now;
    const float share = PhysicsWorld::Current().ShownShare();
    for (size_t word = 0; word < _waiting.size(); ++word) {
        // What a row's mark does changes its own bit alone.
        for (uint64_t bits = _waiting[word]; bits != 0; bits &= bits - 1) {
            const size_t index = word * 64 + std::countr_zero(bits);
            if (!(now < _nextMarks[index])) LeaveMark(index, now, share);
        }
    }
}

void ShotLooks::LeaveMark(size_t index, double now, float share) {
    const Vector3 position = MarkPosition(index, share);
    Row& row = _rows[index];
    _drawn[index].Way.Leave(row.TrailStart, row.MarkCount, position, now);
    // From a mark on a straight way the next ones are known, until its projectile says that the way may change. One
    // that stands has ended, and flies no more.
    const std::optional<Vector3> velocity =
        row.TableRow != NO_TABLE_ROW && row.Way != Going::Stands ? _table->SteadyVelocity(row.TableRow) : std::nullopt;
    if (velocity) {
        row.Along = *velocity;
        row.Way = Going::Straight;
        SetNextMark(index, NEVER);
    } else if (row.Way == Going::Stands) {
        // Its later marks all lie here, and are worked out as a straight way's are. Their times are those of the
        // frames that would have left them only to a frame, but no drawing can tell: the trail from the head, which
        // is here, passes over every mark here until one has faded, and the first here to fade is this one, left.
        SetNextMark(index, NEVER);
    } else {
        SetNextMark(index, now + row.MarkInterval());
    }
}

void ShotLooks::OnDestroy() {
    for (const Shot& shot : _shots) {
        if (shot.Projectile) shot.Projectile->_lookRow = AProjectile::NO_LOOK_ROW;
    }
    _nextMarks.clear();
    _waiting.clear();
    _rows.clear();
    _shots.clear();
    _drawn.clear();
    _order.clear();
    _free.clear();
    _table = nullptr;
}

void ShotLooks::Submit(DrawList& list) const {
    const double now = Time::GameTime();
    const float share = PhysicsWorld::Current().ShownShare();
    for (const uint32_t index : _order) {
        const Row& row = _rows[index];
        const Drawn& drawn = _drawn[index];
        const ShotLook& look = drawn.Look;
        const Vector3 position = ShownPosition(index, share);
        const Color tint = look.Tint * Tint;
        if (row.TrailDuration > 0) {
            const TrailRenderer::Way::Ribbon trail = TrailOf(index, now, position);
            list.AddRibbon({trail.Points.data(), trail.Count},
                           {EffectShape::SoftLine, EffectStyle::SOFT_LIGHT, 0, SortingOrder});
        }
        // A shot that flies outside a table may change its size in any step.
        const Shot& shot = _shots[index];
        const float halo = row.TableRow != NO_TABLE_ROW ? shot.HaloSize : HaloSize(*shot.Projectile);
        if (halo >= 0) {
            list.AddHalo(position, halo, tint,
                         {EffectShape::Glow, EffectStyle::SOFT_LIGHT, look.HaloCore, SortingOrder});
        }
    }
}

}  // namespace Entities
