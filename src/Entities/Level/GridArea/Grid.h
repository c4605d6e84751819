#pragma once

#include "Entities/Prelude.h"

namespace Entities {

/// Cells are numbered row by row.
namespace GridHelper {

Vector2Int IndexToCoords(int index, Vector2Int size);
/// Throws outside the grid.
int CoordsToIndex(Vector2Int coords, Vector2Int size);
inline int CoordsToIndex(int x, int y, Vector2Int size) {
    return CoordsToIndex({x, y}, size);
}
std::optional<int> TryCoordsToIndex(Vector2Int coords, Vector2Int size);
inline std::optional<int> TryCoordsToIndex(int x, int y, Vector2Int size) {
    return TryCoordsToIndex({x, y}, size);
}
/// Whether the middle column of a hexagonal grid is an odd one.
inline bool IsConcave(Vector2Int size) {
    return size.x / 2 % 2 == 1;
}

}  // namespace GridHelper

/// One place for a tower, as the run's record keeps it.
class Cell final : public Object {
    REFLECTED(Cell);

public:
    Cell() = default;
    Cell(bool isUnlocked, Vector2Int coords) : _isUnlocked(isUnlocked), _coords(coords) {}
    /// Locked.
    explicit Cell(Vector2Int coords) : Cell(false, coords) {}

    Vector2Int Coords() const { return _coords; }
    bool IsUnlocked() const { return _isUnlocked; }
    void SetUnlocked(bool unlocked);

    Signal<> OnStateChanged;

private:
    bool _isUnlocked = false;
    Vector2Int _coords;
};

/// The cells of a run.
class Grid final : public Object {
    REFLECTED(Grid);

public:
    Grid() = default;
    /// All unlocked.
    explicit Grid(Vector2Int size);
    Grid(std::vector<Ref<Cell>> cells, Vector2Int size) : _cells(std::move(cells)), _size(size) {}

    const std::vector<Ref<Cell>>& Cells() const { return _cells; }
    Vector2Int Size() const { return _size; }
    bool IsConcave() const { return GridHelper::IsConcave(_size); }

private:
    std::vector<Ref<Cell>> _cells;
    Vector2Int _size;
};

}  // namespace Entities
