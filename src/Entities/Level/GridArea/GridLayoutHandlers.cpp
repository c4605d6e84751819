/*
 * Parents each cell and positions it from its index in the list; the hexagonal layout works out
 * that position from the column and row.
 */
#include "Entities/Level/GridArea/GridLayoutHandlers.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/GridArea/CellController.h"

namespace Entities {

REFLECT(AGridLayoutHandler, Object) {}

REFLECT(HexagonalGridLayoutHandler, AGridLayoutHandler) {
    FIELD(_CellSize);
    FIELD(_FixedOffset);
    FIELD(_PerCellOffset);
}

void AGridLayoutHandler::LayoutGrid(SceneObject& parent, Vector2Int size,
                                    std::span<const Weak<CellController>> cells) const {
    for (int index = 0; index < std::ssize(cells); ++index) {
        SceneObject& cell = cells[index]->Owner();
        cell.SetParent(&parent);
        cell.SetLocalPosition(CalculatePosition(GridHelper::IndexToCoords(index, size), size));
    }
}

Vector3 HexagonalGridLayoutHandler::CalculatePosition(Vector2Int coords, Vector2Int size) const {
    const int middleColumn = size.x / 2;
    // The middle column is a shifted one at either parity: a width of 5 has middle column 2 and
    // shifts 0, 2 and 4, while a width of 3 shifts only column 1.
    const bool isShifted = (coords.x % 2 == 1) == GridHelper::IsConcave(size);
    const Vector2 corner = _CellSize * Vector2(coords);
    // When _PerCellOffset.x equals _CellSize.x, the middle column lands at x = 0.
    return {corner.x - _PerCellOffset.x * static_cast<float>(middleColumn), 0,
            corner.y + _FixedOffset.y + (isShifted ? _CellSize.y / 2 : 0)};
}

}  // namespace Entities
