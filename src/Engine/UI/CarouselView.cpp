/*
 * Reuses a few cells for the items within half the carousel's length of the position. Arrange
 * hides the cells whose items have left, then gives each item in range its present cell, a spare
 * one or a new one. Moving fills only newly assigned cells, while Refresh fills them all.
 */
#include "Engine/UI/CarouselView.h"

#include <algorithm>

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"

namespace Engine {

namespace {
constexpr float MIDDLE = 0.5f;
constexpr float SMALLEST_INTERVAL = 0.01f;
}  // namespace

REFLECT(ACarouselCell, Component) {}

REFLECT(ACarouselView, Component) {
    FIELD(_CellTemplate).Required();
    FIELD(_CellContainer);
    FIELD(_CellInterval);
}

SceneObject& ACarouselView::CellContainer() const {
    return _CellContainer ? *_CellContainer : Owner();
}

ACarouselCell* ACarouselView::CellAt(int index) const {
    const std::vector<ACarouselCell*> cells = VisibleCells();
    const auto found = std::ranges::find(cells, index, &ACarouselCell::Index);
    return found != cells.end() ? *found : nullptr;
}

std::vector<ACarouselCell*> ACarouselView::VisibleCells() const {
    std::vector<ACarouselCell*> visible;
    for (const Weak<ACarouselCell>& cell : _cells) {
        if (cell && cell->_index >= 0) visible.push_back(cell.Get());
    }
    return visible;
}

void ACarouselView::UpdatePosition(float position) {
    _position = position;
    Arrange(false);
}

void ACarouselView::Refresh() {
    Arrange(true);
}

void ACarouselView::Arrange(bool refill) {
    // The flag is set before the call, so an OnInitialize that itself places cells does not start
    // over.
    if (!std::exchange(_initialized, true)) OnInitialize();

    const float interval = std::max(_CellInterval, SMALLEST_INTERVAL);
    // With an interval of 0.25 and position 3, items 1 to 5 are in range, with item 1 at place 0
    // and item 5 at place 1.
    const int first = std::max(Math::CeilToInt(_position - MIDDLE / interval), 0);
    const int last = std::min(Math::FloorToInt(_position + MIDDLE / interval), ItemCount() - 1);
    // Cells are freed before any is handed out, so that the loop below can reuse them.
    for (ACarouselCell* cell : VisibleCells()) {
        if (cell->_index >= first && cell->_index <= last) continue;
        cell->_index = -1;
        cell->Owner().SetActive(false);
    }
    for (int index = first; index <= last; ++index) {
        ACarouselCell* shown = CellAt(index);
        ACarouselCell& cell = shown ? *shown : SpareCell();
        // Set before Fill, which reads the index to find the item.
        cell._index = index;
        cell.Owner().SetActive(true);
        if (refill || !shown) Fill(cell);
        cell.UpdatePosition(MIDDLE + (static_cast<float>(index) - _position) * interval);
    }
}

ACarouselCell& ACarouselView::SpareCell() {
    for (const Weak<ACarouselCell>& cell : _cells) {
        if (cell && cell->_index < 0) return *cell;
    }
    return *_cells.emplace_back(&Instantiate(*_CellTemplate, &CellContainer()));
}

}  // namespace Engine
