#pragma once

#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "Engine/Math/Math.h"
#include "Engine/Physics/FlatGrid.h"
#include "Entities/Prelude.h"

namespace Entities {

/// The cells of the ground, a unit square each, that the boxes of one step reach into, on a plan of 256 by 256 cells
/// that repeats in both directions: a box far away marks the cells that it would mark near, which only makes a look
/// more careful. A box of more than a few cells on a side is kept whole instead. A box that lies in cells that no box
/// reaches into, and meets none of the large ones, meets no box of the step.
class TakenCells {
public:
    static constexpr int SIDE = 256;
    /// The most cells on a side of a span.
    static constexpr int MOST = 4;

    /// A span of the plan's cells from a corner, at most `MOST` on a side, that does not run over the plan's end
    /// across its rows.
    struct Span {
        uint8_t X = 0;
        uint8_t Z = 0;
        uint8_t Width = 1;
        uint8_t Depth = 1;

        /// Its corner in one number, which `Taken` reads.
        uint16_t Corner() const { return static_cast<uint16_t>(Z << 8 | X); }
    };

    /// Begins a step: no cell is taken, and the large boxes of the step before are kept to compare.
    void Clear();
    void Add(const FlatGrid::Entry& box);
    /// The large boxes are those of the step before, to the bit and in the same order.
    bool LargeAsBefore() const;

    /// The cells that a box reaches into, if no more than `MOST` on either side and not over the plan's end across its
    /// rows; nothing for one with NaN.
    static std::optional<Span> SpanOf(const Vector3& min, const Vector3& max) {
        int32_t x = 0, z = 0;
        int width = 0, depth = 0;
        if (!CellsOf(min.x, max.x, MOST, x, width) || !CellsOf(min.z, max.z, MOST, z, depth)) return std::nullopt;
        if ((x & (SIDE - 1)) + width > SIDE) return std::nullopt;
        return Span{static_cast<uint8_t>(x & (SIDE - 1)), static_cast<uint8_t>(z & (SIDE - 1)),
                    static_cast<uint8_t>(width), static_cast<uint8_t>(depth)};
    }
    /// A box reaches into one of the cells of the span from `corner`, or into a cell below them in the row after the
    /// span's last: each box marks the row before its first too, so that a look at a row tells of the next, and two
    /// looks tell of four.
    bool Taken(uint16_t corner, int width, bool deeperThanTwo) const {
        const uint64_t wanted = (uint64_t{1} << width) - 1;
        const int at = corner / 8;
        if (Bits(at) >> corner % 8 & wanted) return true;
        return deeperThanTwo && Bits((at + 2 * ROW_BYTES) % (SIDE * ROW_BYTES)) >> corner % 8 & wanted;
    }
    bool Taken(Span span) const { return Taken(span.Corner(), span.Width, span.Depth > 2); }
    /// The box from `min` to `max` meets a large box.
    bool MeetsLarge(const Vector3& min, const Vector3& max) const;

private:
    static constexpr int ROW_BYTES = SIDE / 8;
    /// Of more cells on a side than this a box is kept whole, so that marking a box sets a few bits.
    static constexpr int MOST_MARKED = 8;

    /// The cells from `min` to `max` on one axis, if no more than `most`. Rounding down keeps the order of the ends, so
    /// two spans of ends that overlap share a cell. Nothing for NaN, a box turned inside out, or an end so far that a
    /// float counts no fractions of a unit there.
    static bool CellsOf(float min, float max, int most, int32_t& first, int& count) {
        constexpr float FAR = 1 << 22;
        if (!(min > -FAR && max < FAR && min <= max)) return false;
        const auto down = [](float at) {
            const auto whole = Math::TruncateInRange<int32_t>(at);
            return whole - (at < static_cast<float>(whole) ? 1 : 0);
        };
        first = down(min);
        count = down(max) - first + 1;
        return count <= most;
    }

    struct Large {
        Vector3 Min;
        Vector3 Max;
        bool operator==(const Large& other) const;
    };

    /// The bits from the byte `at` on.
    uint64_t Bits(int at) const {
        uint64_t bits;
        std::memcpy(&bits, &_cells[at], sizeof(bits));
        return bits;
    }
    /// Marks `width` cells from `x` in a row, none past its end.
    void Mark(int row, int x, int width);

    /// A bit for each cell, row after row, and room after the last for a look at eight bytes from any.
    std::array<uint8_t, SIDE * ROW_BYTES + sizeof(uint64_t)> _cells{};
    /// A bit for each row that a box has marked since the last clearing.
    std::array<uint64_t, SIDE / 64> _marked{};
    std::vector<Large> _large;
    std::vector<Large> _largeBefore;
};

}  // namespace Entities
