/*
 * Holds the saved cells of a run and converts between a cell's index in the list and its
 * coordinates. The Grid constructor fills the list in index order, so that both numberings agree.
 */
#include "Entities/Level/GridArea/Grid.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(Cell, Object) {
    FIELD(_isUnlocked).Json("unlocked");
    FIELD(_coords).Json("coords");
}

REFLECT(Grid, Object) {
    FIELD(_cells).Json("cells").Replace();
    FIELD(_size).Json("size");
}

Vector2Int GridHelper::IndexToCoords(int index, Vector2Int size) {
    // In a grid 5 wide, index 7 becomes (2, 1), and TryCoordsToIndex turns that back into 2 + 1 *
    // 5 = 7.
    return {index % size.x, index / size.x};
}

int GridHelper::CoordsToIndex(Vector2Int coords, Vector2Int size) {
    if (const std::optional<int> index = TryCoordsToIndex(coords, size)) return *index;
    throw std::out_of_range("Cell coordinates out of range.");
}

std::optional<int> GridHelper::TryCoordsToIndex(Vector2Int coords, Vector2Int size) {
    if (coords.x < 0 || coords.x >= size.x || coords.y < 0 || coords.y >= size.y) return std::nullopt;
    return coords.x + coords.y * size.x;
}

void Cell::SetUnlocked(bool unlocked) {
    // Setting the value that the cell already has dispatches nothing.
    if (std::exchange(_isUnlocked, unlocked) != unlocked) OnStateChanged.Dispatch();
}

Grid::Grid(Vector2Int size) : _size(size) {
    for (int index = 0; index < size.x * size.y; ++index) {
        _cells.push_back(New<Cell>(true, GridHelper::IndexToCoords(index, size)));
    }
}

}  // namespace Entities
