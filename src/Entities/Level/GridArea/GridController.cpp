/*
 * Runs the wall during a level: it pairs the scene's cell controllers with the run's grid by
 * index, places towers on them and keeps the run's list of towers in step. Initialize links the
 * grid before it restores towers, since placement looks cells up by the grid's size. Lookups go
 * through CellControllers, which cuts the list to the level's limit. Placements end in
 * SetCellOccupied, which rewrites the run's list from what stands on the cells.
 */
#include "Entities/Level/GridArea/GridController.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/ALevelContext.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Towers/RedadFactory.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Modifiers/Variables/ModifiableVariables.h"

namespace Entities {

REFLECT(GridController, Component) {
    FIELD(_CellControllers);
}

namespace {

bool IsFree(const Weak<CellController>& cell) {
    return cell->IsUnlocked() && !cell->IsOccupied();
}

}  // namespace

void GridController::OnWake() {
    // Entries without a cell are dropped before anything pairs cells by index or, as IsFree does,
    // dereferences them unchecked.
    std::erase(_CellControllers, nullptr);
}

void GridController::Initialize(RunInstance& run, IntModifiableVariable& buildArea) {
    // Set before LinkData, because CellControllers reads the limit on usable cells from the run.
    _run = &run;
    LinkData(run.GetGrid().Get());
    _buildArea = &buildArea;
    buildArea.ValueChanged.AddListener(this, &GridController::OnBuildAreaChanged);
    RestoreTowers(*AGame::Service<LevelManager>()->GetLevelSceneHandler()->GetRedadFactory());
}

void GridController::Terminate() {
    _run = nullptr;
    // The exchange clears the pointer as it is read, so a second Terminate finds null and removes
    // nothing.
    if (IntModifiableVariable* buildArea = std::exchange(_buildArea, nullptr)) {
        buildArea->ValueChanged.RemoveListener(this, &GridController::OnBuildAreaChanged);
    }
}

void GridController::RestoreTowers(RedadFactory& factory) {
    // Each placement rewrites the run's list.
    for (const Ref<RedadInstance>& instance : std::vector(_run->GridTowers())) {
        // Tested first because TryGetCellController throws for coordinates outside the grid, such
        // as a stored (-1, -1).
        if (!GridHelper::TryCoordsToIndex(instance->SlotCoords(), _grid->Size())) continue;
        CellController* cell = TryGetCellController(instance->SlotCoords());
        // Where two records name the same slot the first one keeps it, and no tower is created for
        // the second.
        if (!cell || cell->IsOccupied()) continue;
        if (RedadController* tower = factory.CreateRedadController(*instance)) TryPlaceRedad(*tower, *cell);
    }
}

void GridController::LinkData(Grid* grid) {
    if (!grid) return Debug::LogError("You are trying to link null data to GridController", this);
    if (_grid)
        return Debug::LogError("You are trying to link data to GridController that already has data linked", this);
    _grid = grid;
    const std::span<const Weak<CellController>> cells = CellControllers();
    // Stops at the shorter list. A controller without a matching cell stays unlinked, and so
    // reports itself as locked.
    for (size_t index = 0; index < std::min(cells.size(), grid->Cells().size()); ++index) {
        cells[index]->LinkData(grid->Cells()[index].Get());
    }
}

void GridController::UnlinkData() {
    // Walks the full list, not the limited one; a cell that was never linked returns at once.
    for (const Weak<CellController>& cell : _CellControllers) {
        if (cell) cell->UnlinkData();
    }
    _grid = nullptr;
}

std::span<const Weak<CellController>> GridController::CellControllers() const {
    const int limit = _run && _run->LevelContext() ? _run->LevelContext()->RedadCountLimit() : 0;
    const std::span all(_CellControllers);
    // A limit of 3 on five cells gives the first three, and a limit of 8 gives all five. Zero, or
    // having no run or context, means no limit.
    return limit > 0 ? all.first(std::min<size_t>(limit, all.size())) : all;
}

std::vector<CellController*> GridController::GetCellControllers(
    const std::function<bool(CellController&)>& filter) const {
    std::vector<CellController*> cells;
    for (const Weak<CellController>& cell : CellControllers()) {
        if (cell && (!filter || filter(*cell))) cells.push_back(cell.Get());
    }
    return cells;
}

CellController* GridController::TryGetCellController(Vector2Int coords) const {
    const std::span<const Weak<CellController>> cells = CellControllers();
    const int index = GridHelper::CoordsToIndex(coords, _grid->Size());
    // An index beyond the usable cells gives null: with a limit of 3, coordinates (4, 0) are
    // inside the grid but have no controller here.
    return index < std::ssize(cells) ? cells[index].Get() : nullptr;
}

CellController* GridController::TryGetFreeCell() const {
    const std::span<const Weak<CellController>> cells = CellControllers();
    const auto found = std::ranges::find_if(cells, IsFree);
    return found == cells.end() ? nullptr : found->Get();
}

int GridController::GetFreeCellCount() const {
    return static_cast<int>(std::ranges::count_if(CellControllers(), IsFree));
}

bool GridController::TryPlaceRedad(RedadController& redad, CellController& cell) {
    // A tower already on this cell passes, so placing it again refreshes its slot and the record.
    if (cell.IsOccupied() && cell.OccupiedRedad() != &redad) return false;
    // The old slot is emptied while CurrentSlot still names it; otherwise the cell that the tower
    // left would stay occupied.
    if (ISlot* left = redad.CurrentSlot(); left && left != &cell) left->SetOccupiedRedad(nullptr);
    redad.UpdateSlot(cell);
    SetCellOccupied(cell, &redad);
    AGame::GlobalEventAggregator().Trigger(RedadPlacedEvent{redad, cell});
    return true;
}

void GridController::SetCellOccupied(CellController& cell, RedadController* redad) {
    cell.SetOccupiedRedad(redad);
    const std::vector<RedadController*> towers = CurrentTowers();
    // The list is gathered after the cell has changed, so it includes this change. After Terminate
    // there is no run, and emptying cells leaves its record untouched.
    if (_run) _run->SetGridTowers({towers.begin(), towers.end()});
    CellContentChanged.Dispatch();
}

std::vector<RedadController*> GridController::CurrentTowers() const {
    std::vector<RedadController*> towers;
    for (const Weak<CellController>& cell : CellControllers()) {
        // A set: a tower over two cells counts, and is saved, once.
        if (cell && cell->IsOccupied() && std::ranges::count(towers, cell->OccupiedRedad()) == 0) {
            towers.push_back(cell->OccupiedRedad());
        }
    }
    return towers;
}

int GridController::GetHighestRedadTierOnGrid(const ARedadDefinition<>& definition) const {
    int highest = 0;
    for (const RedadController* tower : CurrentTowers()) {
        // Definitions are matched by address, so two separate objects with equal contents count as
        // different towers.
        if (&tower->Definition() == &definition) highest = std::max(highest, tower->GetRedadInstance().Tier());
    }
    return highest;
}

}  // namespace Entities
