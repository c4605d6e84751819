#include "Entities/Level/Projectiles/ShotLooks.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Projectiles/AProjectile.h"

namespace Entities {

REFLECT(ShotLooks, Renderer) {}

namespace {

const Gradient TRAIL_COLORS{Color::WHITE, Color::WHITE.WithAlpha(0)};

}  // namespace

void ShotLooks::Add(AProjectile& shot) {
    Remove(shot);
    shot._lookRow = _rows.size();
    _rows.push_back({&shot, 0, shot.Look().TrailWidth > 0 ? shot.Look().TrailDuration : 0, {}});
}

void ShotLooks::Remove(AProjectile& shot) {
    const size_t row = std::exchange(shot._lookRow, AProjectile::NO_LOOK_ROW);
    if (row >= _rows.size() || _rows[row].Shot != &shot) return;
    // The last takes its place: the order of the list is nobody's business.
    if (row + 1 != _rows.size()) {
        _rows[row] = std::move(_rows.back());
        _rows[row].Shot->_lookRow = row;
    }
    _rows.pop_back();
}

void ShotLooks::OnLateUpdate() {
    const double now = Time::GameTime();
    for (Row& row : _rows) {
        if (row.TrailDuration <= 0 || now < row.NextMark) continue;
        row.Way.Follow(row.Shot->ShownPosition(), now, row.TrailDuration);
        row.NextMark = now + row.TrailDuration / TrailRenderer::Way::SEGMENTS;
    }
}

void ShotLooks::OnDestroy() {
    for (Row& row : _rows) row.Shot->_lookRow = AProjectile::NO_LOOK_ROW;
    _rows.clear();
}

void ShotLooks::Submit(DrawList& list) const {
    const double now = Time::GameTime();
    for (const Row& row : _rows) {
        const AProjectile& shot = *row.Shot;
        const ShotLook& look = shot.Look();
        const Vector3 position = shot.ShownPosition();
        const Color tint = look.Tint * Tint;
        if (row.TrailDuration > 0) {
            row.Way.Submit(list, position, now, row.TrailDuration, look.TrailWidth, 0, TRAIL_COLORS, tint,
                           {EffectShape::SoftLine, EffectStyle::SOFT_LIGHT, 0, SortingOrder});
        }
        if (look.Halo > 0 && shot.IsFlying()) {
            const Vector3 scale = shot.Owner().WorldScale();
            const float size = look.Halo * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
            list.AddHalo(position, size, tint,
                         {EffectShape::Glow, EffectStyle::SOFT_LIGHT, look.HaloCore, SortingOrder});
        }
    }
}

}  // namespace Entities
