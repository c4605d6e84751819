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
    // A shot taken from the pool again starts its trail afresh.
    std::erase_if(_rows, [&](const Row& row) { return row.Shot == &shot; });
    _rows.push_back({&shot, {}});
}

void ShotLooks::OnLateUpdate() {
    std::erase_if(_rows, [](const Row& row) { return !row.Shot || !row.Shot->IsInFlightOrFading(); });
    const double now = Time::GameTime();
    for (Row& row : _rows) {
        const ShotLook& look = row.Shot->Look();
        if (look.TrailWidth > 0) row.Way.Follow(row.Shot->Owner().Position(), now, look.TrailDuration);
    }
}

void ShotLooks::Submit(DrawList& list) const {
    const double now = Time::GameTime();
    for (const Row& row : _rows) {
        if (!row.Shot || !row.Shot->IsInFlightOrFading()) continue;
        const AProjectile& shot = *row.Shot;
        const ShotLook& look = shot.Look();
        const Vector3 position = shot.Owner().Position();
        const Color tint = look.Tint * Tint;
        if (look.TrailWidth > 0) {
            row.Way.Submit(list, position, now, look.TrailDuration, look.TrailWidth, 0, TRAIL_COLORS, tint,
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
