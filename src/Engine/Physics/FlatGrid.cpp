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

    // A counting sort: each cell's number first says where it ends, and filling it brings that down to its start.
    _cellStarts.assign(SIDE * SIDE + 1, 0);
    _cells.resize(_added.size());
    for (size_t i = 0; i < _added.size(); ++i) {
        const Vector2Int cell = CellOf(_added[i].Min);
        ++_cellStarts[_cells[i] = cell.y * SIDE + cell.x];
    }
    std::partial_sum(_cellStarts.begin(), _cellStarts.end(), _cellStarts.begin());
    _sorted.resize(_added.size());
    for (size_t i = 0; i < _added.size(); ++i) _sorted[--_cellStarts[_cells[i]]] = _added[i];
}

}  // namespace Engine
