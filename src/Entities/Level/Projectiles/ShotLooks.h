#pragma once

#include <limits>

#include "Engine/Rendering/TrailRenderer.h"
#include "Entities/Level/Projectiles/AProjectile.h"
#include "Entities/Prelude.h"

namespace Entities {

class ShotTable;

/// Draws the halos and trails of the level's shots together, from one list, so that a shot needs no objects of its
/// own for them. A shot is in the list from its launch until it goes back to the pool; its halo shows while it flies,
/// and its trail fades behind it as long as it lasts. A row holds what it draws; of a shot in the level's table, it
/// reads the place from the table's row, and its shot keeps it right. A row stays where it is until its shot leaves,
/// and a new shot takes the row that was left last, whose lines a launch soon after a return finds near; the order in
/// which they are drawn is kept apart.
class ShotLooks final : public Renderer {
    REFLECTED(ShotLooks);

public:
    /// Again for a shot taken from the pool again, whose trail starts afresh.
    void Add(AProjectile& shot);
    void Remove(AProjectile& shot);
    /// Reads again the shot's size, state and row in its table.
    void Refresh(const AProjectile& shot);
    /// Reads again only its row in the same table: the shot's object, and what it holds, need no look.
    void Renumber(const AProjectile& shot);
    size_t Count() const { return _order.size(); }
    /// The points of its trail as it would be drawn now; none for a shot that it does not draw.
    TrailRenderer::Way::Ribbon Trail(const AProjectile& shot) const;

    void Submit(DrawList& list) const override;

private:
    /// How a row's shot goes, as far as its trail has learnt: `Marked` reads its place at every mark; the marks of the
    /// other two after the last one left are worked out, along the way or where it stands.
    enum class Going : uint8_t { Marked, Straight, Stands };
    /// What a trail needs when its next mark is due, and when its way changes: half a line, which a new shot writes
    /// whole. The rest lies apart, each part in the same place of its own list.
    struct alignas(32) Row {
        /// Where its place is read while it flies in the looks' table; else, `NO_TABLE_ROW`, from the shot.
        uint32_t TableRow = NO_TABLE_ROW;
        /// The moment of its marks' times, to a float's precision: any moment near will do, as long as all its times
        /// are read from the same.
        float TrailStart = 0;
        float TrailDuration = 0;
        uint32_t MarkCount = 0;
        /// Its speed while it flies straight in the table, whose trail's marks are worked out instead of left; where
        /// it stands once it stands still there, which needs no look at the table's row.
        Vector3 Along;
        Going Way = Going::Marked;

        /// Seconds from one mark of its trail to the next, whether left or worked out.
        float MarkInterval() const { return TrailDuration / TrailRenderer::Way::SEGMENTS; }
    };
    static_assert(sizeof(Row) == 32);
    static constexpr uint32_t NO_TABLE_ROW = UINT32_MAX;
    /// Who a row is, and what only its shot's changes and drawing read. A free row has no projectile.
    struct Shot {
        AProjectile* Projectile = nullptr;  ///< It takes itself out before it goes.
        float HaloSize = -1;                ///< In the world, while it flies; negative once it has ended.
        uint32_t Drawn = 0;                 ///< Its place in the order of drawing.
    };
    static_assert(sizeof(Shot) == 16);
    /// Its look, and the marks that its trail has left: three whole cache lines, so that leaving a mark writes one. A
    /// new shot writes only its look: the marks of the last are read no more once its count is back to none.
    struct alignas(64) Drawn {
        ShotLook Look;
        TrailRenderer::Way Way;
    };
    static_assert(sizeof(Drawn) == 192);

    /// `share` is the world's `ShownShare`.
    Vector3 ShownPosition(size_t index, float share) const;
    /// The same, for a mark: it learns where a shot in the table stands still, and reads that row no more.
    Vector3 MarkPosition(size_t index, float share);
    /// From `head`, at the moment `now`.
    TrailRenderer::Way::Ribbon TrailOf(size_t index, double now, const Vector3& head) const;
    /// The game time of the last mark in its trail's ring, of which it must have one.
    double LastMarkTime(size_t index) const;
    /// The marks that its straight way, or its standing still, has left since its last mark, up to the moment `now`.
    TrailRenderer::Way::Straight StraightMarks(size_t index, double now) const;
    /// Leaves the marks of its straight way, or of its standing still, that the frames so far would have left, and goes
    /// back to leaving each.
    void EndStraight(size_t index);

    void OnLateUpdate() override;
    /// Its mark, which is due at `now`.
    void LeaveMark(size_t index, double now, float share);
    void OnDestroy() override;

    /// Sets when its next mark is due, and whether it waits for one.
    void SetNextMark(size_t index, double time) {
        _nextMarks[index] = time;
        const uint64_t bit = uint64_t{1} << (index % 64);
        _waiting[index / 64] = time == NEVER ? _waiting[index / 64] & ~bit : _waiting[index / 64] | bit;
    }

    static constexpr double NEVER = std::numeric_limits<double>::infinity();
    /// When each row's next mark is due; never for a shot without a trail, while it flies straight, or for a free row.
    /// The marks are due at different moments, so every frame looks at each of these that may be due, and at the rest
    /// of a row only when its mark is due.
    std::vector<double> _nextMarks;
    /// A bit for each row, set while its next mark is not never: most shots in a crowd fly straight, and a frame reads
    /// the bits of 64 of them in one word instead of their moments.
    std::vector<uint64_t> _waiting;
    std::vector<Row> _rows;
    std::vector<Shot> _shots;
    std::vector<Drawn> _drawn;
    /// The rows in use, in the order in which they are drawn: the order that they would have had in a list in which
    /// the last took the place of one that leaves.
    std::vector<uint32_t> _order;
    /// The rows that their shots have left, the last left at the back.
    std::vector<uint32_t> _free;
    /// The table that the rows' `TableRow` are of: the first that a shot of the list flew in. A shot in another reads
    /// its place from itself.
    const ShotTable* _table = nullptr;
    /// The game time of the last late update, which left the marks that were due.
    double _lastMarked = 0;
};

}  // namespace Entities
