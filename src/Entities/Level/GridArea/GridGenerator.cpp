/*
 * Replaces a grid controller's cells with new instances of a template, arranged by the layout
 * handler under the given parent.
 */
#include "Entities/Level/GridArea/GridGenerator.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/GridArea/GridLayoutHandlers.h"

namespace Entities {

REFLECT(GridGenerator, Component) {
    FIELD(_LayoutHandler).Required();
    FIELD(_GridSize);
    FIELD(_Parent).Required();
    FIELD(_GridController).Required();
    FIELD(_CellControllerTemplate).Required();
}

void GridGenerator::Generate() {
    // The returned vector is a separate copy, so destroying cells does not disturb the loop.
    for (CellController* old : _GridController->GetCellControllers()) old->Owner().Destroy();
    std::vector<Weak<CellController>> cells;
    for (int index = 0; index < _GridSize.x * _GridSize.y; ++index) {
        // Created in index order, which the layout, the lookup by coordinates and the pairing with
        // the run's cells share.
        cells.emplace_back(&Instantiate(*_CellControllerTemplate, _Parent.Get()));
    }
    _LayoutHandler->LayoutGrid(*_Parent, _GridSize, cells);
    _GridController->_CellControllers = std::move(cells);
}

}  // namespace Entities
