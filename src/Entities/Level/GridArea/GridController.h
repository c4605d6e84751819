#pragma once

#include <functional>
#include <span>

#include "Entities/Level/GridArea/CellController.h"
#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"

namespace Korrin::inline Modifiers::inline Variables {
class IntModifiableVariable;
}  // namespace Korrin::inline Modifiers::inline Variables

namespace Entities {

class RedadFactory;
class RunInstance;

/// A tower was put on a cell, whether new, restored or rebuilt at a higher tier.
struct RedadPlacedEvent {
    RedadController& Redad;
    CellController& Cell;
};

/// The cells of the wall and the towers on them. Everything here sees only the cells that the run may use.
class GridController final : public Component {
    REFLECTED(GridController);

public:
    /// Links the run's grid, and puts back, through the level's factory, the towers that the run's record lists.
    void Initialize(RunInstance& run, IntModifiableVariable& buildArea);
    /// Forgets the run, and stops following the build area.
    void Terminate();
    void LinkData(Grid* grid);
    void UnlinkData();
    Grid* GetGrid() const { return _grid.Get(); }

    /// All, or the first few where the level limits the towers.
    std::span<const Weak<CellController>> CellControllers() const;
    /// Those of them that the filter accepts.
    std::vector<CellController*> GetCellControllers(const std::function<bool(CellController&)>& filter = {}) const;
    /// Throws outside the grid; null for a cell that is not usable.
    CellController* TryGetCellController(Vector2Int coords) const;
    CellController* TryGetCellController(const Cell& cell) const { return TryGetCellController(cell.Coords()); }
    CellController* TryGetFreeCell() const;
    int GetFreeCellCount() const;
    bool HasAnyFreeCell() const { return TryGetFreeCell() != nullptr; }

    /// False when another tower stands there.
    bool TryPlaceRedad(RedadController& redad, CellController& cell);
    void SetCellOccupied(CellController& cell, RedadController* redad);
    /// In the order of the cells, each once. A copy, since a tier-up replaces a tower.
    std::vector<RedadController*> CurrentTowers() const;
    /// 0 when there is none.
    int GetHighestRedadTierOnGrid(const ARedadDefinition<>& definition) const;

    Signal<> CellContentChanged;

private:
    friend class GridGenerator;

    void OnWake() override;
    void OnDestroy() override { UnlinkData(); }
    /// The grid is 5 by 1 whatever the bonus build area says; the listener holds the place for a grid that grows.
    void OnBuildAreaChanged() {}
    void RestoreTowers(RedadFactory& factory);

    std::vector<Weak<CellController>> _CellControllers;

    Ref<Grid> _grid;
    Weak<RunInstance> _run;
    IntModifiableVariable* _buildArea = nullptr;  ///< The level service's, which outlives every level.
};

}  // namespace Entities
