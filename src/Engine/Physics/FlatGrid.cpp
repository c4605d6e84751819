#include "Engine/Physics/FlatGrid.h"

#include <limits>
#include <numeric>
#include <utility>

namespace Engine {

void FlatGrid::Clear() {
    _added.clear();
    _clearKnown = false;
    _built = false;
}

void FlatGrid::FindClear() {
    _clearKnown = true;
    constexpr float FAR = std::numeric_limits<float>::infinity();
    _around = {Vector3(FAR), Vector3(-FAR)};
    _clear = {Vector3(-FAR), Vector3(FAR)};
    if (_added.empty()) return;
    // A box with NaN, which meets nothing, is left out of this.
    for (const Entry& entry : _added) {
        _around.Min = glm::min(_around.Min, entry.Min);
        _around.Max = glm::max(_around.Max, entry.Max);
    }
    // The room about the middle of them all: each box is cut off at the face that leaves the middle the most room.
    const Vector3 middle = (_around.Min + _around.Max) * 0.5f;
    for (const Entry& entry : _added) {
        int axis = -1;
        bool below = false;
        float room = 0;
        for (int i = 0; i < 3; ++i) {
            if (middle[i] < entry.Min[i] && entry.Min[i] - middle[i] > room) {
                axis = i, below = true, room = entry.Min[i] - middle[i];
            } else if (middle[i] > entry.Max[i] && middle[i] - entry.Max[i] > room) {
                axis = i, below = false, room = middle[i] - entry.Max[i];
            }
        }
        // One that holds the middle leaves no room.
        if (axis < 0) {
            _clear.Min = _clear.Max = middle;
            return;
        }
        if (below) {
            _clear.Max[axis] = std::min(_clear.Max[axis], entry.Min[axis]);
        } else {
            _clear.Min[axis] = std::max(_clear.Min[axis], entry.Max[axis]);
        }
    }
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
    _places.resize(_added.size());
    for (size_t i = 0; i < _added.size(); ++i) {
        const Vector2Int cell = CellOf(_added[i].Min);
        ++_cellStarts[_places[i] = cell.y * SIDE + cell.x];
    }
    std::partial_sum(_cellStarts.begin(), _cellStarts.end(), _cellStarts.begin());
    for (uint32_t& place : _places) place = --_cellStarts[place];
    // Then each box goes to its place, along the cycles of the moves, without a second copy of them all.
    for (uint32_t start = 0; start < _places.size(); ++start) {
        if (_places[start] == start) continue;
        Entry moving = _added[start];
        uint32_t place = std::exchange(_places[start], start);
        while (place != start) {
            std::swap(moving, _added[place]);
            place = std::exchange(_places[place], place);
        }
        _added[start] = moving;
    }
    _built = true;
}

}  // namespace Engine
