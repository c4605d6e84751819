#include "Engine/Physics/FlatGrid.h"

#include <numeric>

namespace Engine {

void FlatGrid::Clear() {
    _added.clear();
    _sorted.clear();
}

void FlatGrid::Build() {
    constexpr float ROUNDING_ROOM = 0.001f;
    Vector3 furthest = _origin = _added.front().Min;
    _largest = Vectors::ZERO;
    for (const Entry& entry : _added) {
        _origin = glm::min(_origin, entry.Min);
        furthest = glm::max(furthest, entry.Min);
        _largest = glm::max(_largest, entry.Max - entry.Min);
    }
    _largest += ROUNDING_ROOM;
    _cellsPerUnit = static_cast<float>(SIDE) / glm::max(furthest - _origin, Vectors::ONE);

    const auto startOf = [this](const Entry& entry) -> uint32_t& {
        const Vector2Int cell = CellOf(entry.Min);
        return _cellStarts[cell.y * SIDE + cell.x];
    };
    // A counting sort: each cell's number first says where it ends, and filling it brings that down to its start.
    _cellStarts.assign(SIDE * SIDE + 1, 0);
    for (const Entry& entry : _added) ++startOf(entry);
    std::partial_sum(_cellStarts.begin(), _cellStarts.end(), _cellStarts.begin());
    _sorted.resize(_added.size());
    for (const Entry& entry : _added) _sorted[--startOf(entry)] = entry;
}

}  // namespace Engine
