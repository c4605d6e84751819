#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Engine/Math/Math.h"
#include "Engine/Math/Vector.h"

namespace Engine {

/// Finds the boxes that overlap a box, among many that are spread over the ground. Each lies in the one cell that holds
/// its lower corner, so none is found twice. It is filled anew for every step, and keeps its memory: the boxes are put
/// in the order of their cells where they were added, so that a grid of many writes each of its lines once a step.
class FlatGrid {
public:
    /// A box, and whatever number its user knows it by.
    struct Entry {
        Vector3 Min;
        Vector3 Max;
        uint32_t Id = 0;
    };

    void Clear();
    void Add(const Entry& entry) {
        _added.push_back(entry);
        _clearKnown = false;
        _built = false;
    }
    size_t Count() const { return _added.size(); }
    /// In no set order: many are first put in the order that a search needs, so that a search made while walking them
    /// moves none.
    const std::vector<Entry>& Entries() {
        if (_added.size() > FEW && !_built) Build();
        return _added;
    }

    /// In no set order.
    template <class Visitor>
    void ForEachOverlap(const Entry& box, Visitor visit) {
        // A few boxes, such as the world's bounds, may be large: the cells would make each look go through many rows.
        if (_added.size() <= FEW) {
            if (!_clearKnown) FindClear();
            if (!Overlap(box, _around) || Within(box, _clear)) return;
            for (const Entry& entry : _added) {
                if (Overlap(box, entry)) visit(entry);
            }
            return;
        }
        if (!_built) Build();
        const Vector2Int first = CellOf(box.Min - _largest);
        const Vector2Int last = CellOf(box.Max);
        for (int row = first.y; row <= last.y; ++row) {
            const uint32_t end = _cellStarts[row * SIDE + last.x + 1];
            for (uint32_t i = _cellStarts[row * SIDE + first.x]; i < end; ++i) {
                if (Overlap(box, _added[i])) visit(_added[i]);
            }
        }
    }

    /// Whether the two boxes overlap, as a search tests them; those that only touch do.
    static bool Overlap(const Entry& a, const Entry& b) {
        return a.Min.x <= b.Max.x && b.Min.x <= a.Max.x && a.Min.z <= b.Max.z && b.Min.z <= a.Max.z &&
               a.Min.y <= b.Max.y && b.Min.y <= a.Max.y;
    }

private:
    static constexpr int SIDE = 64;
    static constexpr size_t FEW = 16;

    /// Strictly inside: a box within the room between a few others overlaps none of them.
    static bool Within(const Entry& box, const Entry& room) {
        return box.Min.x > room.Min.x && box.Max.x < room.Max.x && box.Min.z > room.Min.z && box.Max.z < room.Max.z &&
               box.Min.y > room.Min.y && box.Max.y < room.Max.y;
    }
    void Build();
    void FindClear();
    Vector2Int CellOf(const Vector3& point) const {
        // Written so that NaN lands in the first cell.
        const auto index = [](float cells) {
            return cells > 0 ? Math::TruncateInRange<int>(std::min(cells, SIDE - 1.0f)) : 0;
        };
        return {index((point.x - _origin.x) * _cellsPerUnit.x), index((point.z - _origin.z) * _cellsPerUnit.z)};
    }

    /// Once built, by cell, row after row.
    std::vector<Entry> _added;
    std::vector<uint32_t> _cellStarts;
    std::vector<uint32_t> _places;  ///< Where each added box goes, while building.
    Vector3 _origin;
    Vector3 _cellsPerUnit;
    Vector3 _largest;  ///< The greatest size on each axis: how far before a box an overlapping one can begin.
    /// While the boxes are few: the box about them all, and a room that none of them reaches into, such as the inside
    /// of a box's sides about an arena. A box beyond the one or within the other meets none of them.
    Entry _around;
    Entry _clear;
    bool _clearKnown = false;
    bool _built = false;  ///< In the order of the cells, and _cellStarts found for them.
};

}  // namespace Engine
