#pragma once

#include <span>

#include "Entities/Prelude.h"

namespace Entities {

class CellController;

/// Arranges the cells of a grid.
class AGridLayoutHandler : public virtual Object {
    REFLECTED(AGridLayoutHandler);

public:
    void LayoutGrid(SceneObject& parent, Vector2Int size, std::span<const Weak<CellController>> cells) const;
    virtual Vector3 CalculatePosition(Vector2Int coords, Vector2Int size) const = 0;
};

/// Every other column is half a cell further on.
class HexagonalGridLayoutHandler final : public AGridLayoutHandler {
    REFLECTED(HexagonalGridLayoutHandler);

public:
    Vector3 CalculatePosition(Vector2Int coords, Vector2Int size) const override;

private:
    Vector2 _CellSize;
    Vector2 _FixedOffset;
    Vector2 _PerCellOffset;
};

}  // namespace Entities
