#include "Entities/Level/Projectiles/TakenCells.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace Entities {

bool TakenCells::Large::operator==(const Large& other) const {
    return std::memcmp(this, &other, sizeof(Large)) == 0;
}

void TakenCells::Clear() {
    // Only the rows that boxes marked: a crowd marks many fewer than the plan holds.
    for (size_t word = 0; word < _marked.size(); ++word) {
        for (uint64_t rows = std::exchange(_marked[word], 0); rows != 0; rows &= rows - 1) {
            std::memset(&_cells[(word * 64 + std::countr_zero(rows)) * ROW_BYTES], 0, ROW_BYTES);
        }
    }
    std::swap(_large, _largeBefore);
    _large.clear();
}

void TakenCells::Mark(int row, int x, int width) {
    uint8_t* at = &_cells[row * ROW_BYTES + x / 8];
    uint64_t bits;
    std::memcpy(&bits, at, sizeof(bits));
    bits |= ((uint64_t{1} << width) - 1) << x % 8;
    std::memcpy(at, &bits, sizeof(bits));
}

void TakenCells::Add(const FlatGrid::Entry& box) {
    int32_t x = 0, z = 0;
    int width = 0, depth = 0;
    // One with NaN on the ground, which meets nothing, is kept whole too.
    if (!CellsOf(box.Min.x, box.Max.x, MOST_MARKED, x, width) ||
        !CellsOf(box.Min.z, box.Max.z, MOST_MARKED, z, depth)) {
        _large.push_back({box.Min, box.Max});
        return;
    }
    const int first = x & (SIDE - 1);
    // The cells past the plan's end are those at its start.
    const int within = std::min(width, SIDE - first);
    for (int row = z - 1; row < z + depth; ++row) {
        const int onPlan = row & (SIDE - 1);
        _marked[onPlan / 64] |= uint64_t{1} << onPlan % 64;
        Mark(onPlan, first, within);
        if (within < width) Mark(onPlan, 0, width - within);
    }
}

bool TakenCells::LargeAsBefore() const {
    return _large == _largeBefore;
}

bool TakenCells::MeetsLarge(const Vector3& min, const Vector3& max) const {
    return std::ranges::any_of(_large,
                               [&](const Large& box) { return FlatGrid::Overlap({min, max}, {box.Min, box.Max}); });
}

}  // namespace Entities
