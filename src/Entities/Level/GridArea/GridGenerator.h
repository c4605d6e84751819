#pragma once

#include "Entities/Prelude.h"

namespace Entities {

class AGridLayoutHandler;
class CellController;
class GridController;

/// Makes the cells of a grid from a template, for trying out a layout. It does nothing by itself.
class GridGenerator final : public Component {
    REFLECTED(GridGenerator);

public:
    /// In place of the cells that the grid has; so only before a run is linked to it.
    void Generate();

private:
    Ref<AGridLayoutHandler> _LayoutHandler;
    Vector2Int _GridSize{5, 1};
    Weak<SceneObject> _Parent;
    Weak<GridController> _GridController;
    Ref<CellController> _CellControllerTemplate;
};

}  // namespace Entities
