/*
 * Turns a scroll position into the range of items in view and holds cells for that range. A reload
 * lays the sizes from the source end to end as spans, and each scroll searches the spans for the
 * first and last visible index. Cells outside the new range are recycled before the source is
 * asked for new ones, so that it can get them back through GetCellView. A negative _dataIndex
 * marks a spare cell.
 */
#include "Engine/UI/ListView.h"

#include <algorithm>

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Layout.h"

namespace Engine {

namespace {
/// Closer than this to an edge is on it: positions pass through rectangles and come back slightly off.
constexpr float TOLERANCE = 0.05f;
}  // namespace

REFLECT(ListCell, Component) {}

REFLECT(GridRowCell, ListCell) {
    FIELD(_ItemCells);
    FIELD(_HideEmptyCells);
}

REFLECT(ListView, ScrollView) {
    FIELD(_Spacing);
    FIELD(_PaddingStart);
    FIELD(_PaddingEnd);
}

Vector2 ListCell::Size() const {
    return RectTransform::Of(Owner()).Size();
}

void ListView::SetDataSource(IListDataSource* source) {
    _source = source;
    _reloadDue = true;
}

void ListView::ReloadData(float normalizedPosition) {
    _reloadDue = false;
    // Spare cells are handed out in this order, so a list that has not moved gets the same cell for the same item, and
    // a finger that is on one keeps it.
    std::erase(_cells, nullptr);
    // As unsigned, -1 becomes the largest value, so spare cells sort behind the active ones: 4,
    // -1, 3 becomes 3, 4, -1.
    std::ranges::sort(_cells, {}, [](const auto& cell) { return static_cast<unsigned>(cell->_dataIndex); });
    for (ListCell* cell : ActiveCells()) Recycle(*cell);
    // With an empty old range, ShowVisibleCells treats each index in view as new.
    _firstVisible = 0;
    _lastVisible = -1;

    MeasureItems();
    Layout::Flush();
    SetScrollPosition(Math::Clamp01(normalizedPosition) * MaxOffset()[MainAxis()]);
}

void ListView::RefreshActiveCells() {
    for (ListCell* cell : ActiveCells()) cell->RefreshCellView();
}

ListCell& ListView::GetCellView(const ListCell& cellTemplate) {
    const auto spare = std::ranges::find_if(_cells, [&](const Weak<ListCell>& cell) {
        return cell && cell->_template == cellTemplate.Identity() && cell->_dataIndex < 0;
    });
    // The index stays negative until AddCell sets it, so a source that asks twice with the same
    // template for one item gets the same cell both times.
    ListCell& cell =
        spare != _cells.end() ? **spare : *_cells.emplace_back(&Instantiate(cellTemplate, &Content().Owner()));
    cell._template = cellTemplate.Identity();
    cell.Owner().SetActive(true);
    return cell;
}

std::vector<ListCell*> ListView::ActiveCells() const {
    std::vector<ListCell*> active;
    for (const Weak<ListCell>& cell : _cells) {
        if (cell && cell->_dataIndex >= 0) active.push_back(cell.Get());
    }
    std::ranges::sort(active, {}, &ListCell::DataIndex);
    return active;
}

int ListView::IndexAtPosition(float position) const {
    // Finds the first item that ends after the position, so a gap belongs to the item behind it:
    // with spans 0-100 and 110-210, both 100 and 105 give 1. Past the end it gives the last item,
    // and without items 0.
    const auto found = std::ranges::upper_bound(_spans, position + TOLERANCE, {}, &Span::End);
    return std::max(std::min(static_cast<int>(found - _spans.begin()), NumberOfCells() - 1), 0);
}

float ListView::ScrollPosition() const {
    return Offset()[MainAxis()];
}

float ListView::NormalizedScrollPosition() const {
    const float position = ScrollPosition();
    const float max = MaxOffset()[MainAxis()];
    if (position < TOLERANCE || max < TOLERANCE) return 0;
    return position > max - TOLERANCE ? 1 : position / max;
}

void ListView::JumpToDataIndex(int dataIndex, const ListJump& jump) {
    InterruptGlide();
    if (_reloadDue) ReloadData();
    StopMovement();
    if (jump.Seconds > 0 && IsActiveAndEnabled()) {
        _glide = Glide{dataIndex, jump, ScrollPosition()};
        return;
    }
    Layout::Flush();
    SetScrollPosition(PositionFor(dataIndex, jump));
    jump.Completed();
}

void ListView::OnPotentialDrag(const PointerEvent& event) {
    InterruptGlide();
    ScrollView::OnPotentialDrag(event);
}

void ListView::OnScroll(const PointerEvent& event) {
    InterruptGlide();
    ScrollView::OnScroll(event);
}

void ListView::OnDisable() {
    ScrollView::OnDisable();
    InterruptGlide();
}

void ListView::OnLateUpdate() {
    if (_reloadDue) ReloadData();
    if (_glide) AdvanceGlide();
    ScrollView::OnLateUpdate();
}

void ListView::OnScrolled() {
    ShowVisibleCells();
}

void ListView::MeasureItems() {
    _spans.clear();
    const int count = _source ? _source->GetNumberOfCells(*this) : 0;
    float end = _PaddingStart;
    for (int index = 0; index < count; ++index) {
        const float start = index == 0 ? end : end + _Spacing;
        // Negative sizes count as 0, so with a spacing of 0 or more neither Start nor End ever
        // decreases, as the binary searches need. A start padding of 20, a spacing of 10 and two
        // sizes of 100 give 20-120 and 130-230.
        end = start + std::max(_source->GetCellViewSize(*this, index), 0.0f);
        _spans.push_back({start, end});
    }
    Content().SetAnchor(Horizontal() ? Anchor::StretchLeft : Anchor::StretchTop);
    Content().SetSize(MainAxis(), end + _PaddingEnd);
}

void ListView::SetScrollPosition(float position) {
    Vector2 offset = Offset();
    offset[MainAxis()] = position;
    SetOffset(offset);
    ShowVisibleCells();
}

// For the span 110-210, a viewport of 200 and both offsets at 0.5, the point 160 belongs in the
// middle of the view, so the position is 60 before clamping. With UseSpacing and a spacing of 10,
// the offset runs over 100-220 instead.
float ListView::PositionFor(int dataIndex, const ListJump& jump) const {
    if (_spans.empty()) return 0;
    const Span& span = _spans[Math::Clamp(dataIndex, 0, NumberOfCells() - 1)];
    const float gap = jump.UseSpacing ? _Spacing : 0;
    const float point = Math::LerpUnclamped(span.Start - gap, span.End + gap, jump.CellOffset);
    return Math::Clamp(point - jump.ViewOffset * Viewport().Size()[MainAxis()], 0, MaxOffset()[MainAxis()]);
}

void ListView::AdvanceGlide() {
    _glide->Elapsed += Time::UnscaledDeltaTime();
    // A copy, because _glide is emptied before Completed runs, which lets that handler start
    // another jump. Seconds is above 0, since JumpToDataIndex starts no glide otherwise.
    const Glide glide = *_glide;
    const float progress = glide.Elapsed / glide.Jump.Seconds;
    if (progress >= 1) _glide.reset();
    // The goal is worked out anew, because a reload or a layout may have moved it.
    SetScrollPosition(Math::SmoothStep(glide.From, PositionFor(glide.DataIndex, glide.Jump), progress));
    if (progress >= 1) glide.Jump.Completed();
}

void ListView::InterruptGlide() {
    // Empties _glide before the call, so that a handler that jumps again does not interrupt the
    // same glide twice.
    if (_glide) std::exchange(_glide, {})->Jump.Interrupted();
}

// With items of 100, a spacing of 10 and a viewport of 200, position 0 shows items 0 to 1 and
// position 150 shows 1 to 3: item 0 is recycled, 1 keeps its cell, and 2 and 3 are added.
void ListView::ShowVisibleCells() {
    if (!_source || _reloadDue) return;
    const float start = ScrollPosition();
    const float end = start + Viewport().Size()[MainAxis()];
    const auto firstAfter = std::ranges::lower_bound(_spans, end - TOLERANCE, {}, &Span::Start);
    const int oldFirst = std::exchange(_firstVisible, IndexAtPosition(start));
    const int oldLast = std::exchange(_lastVisible, static_cast<int>(firstAfter - _spans.begin()) - 1);
    if (_firstVisible == oldFirst && _lastVisible == oldLast) return;

    for (ListCell* cell : ActiveCells()) {
        if (cell->_dataIndex < _firstVisible || cell->_dataIndex > _lastVisible) Recycle(*cell);
    }
    for (int index = _firstVisible; index <= _lastVisible; ++index) {
        if (index < oldFirst || index > oldLast) AddCell(index);
    }
}

void ListView::AddCell(int dataIndex) {
    ListCell* cell = _source->GetCellView(*this, dataIndex);
    if (!cell) {
        // The source may have taken a cell before it thought better of it.
        for (const Weak<ListCell>& spare : _cells) {
            if (spare && spare->_dataIndex < 0) spare->Owner().SetActive(false);
        }
        return;
    }
    cell->_dataIndex = dataIndex;
    const Span span = _spans.at(dataIndex);
    RectTransform& rect = RectTransform::Of(cell->Owner());
    if (Horizontal()) {
        rect.SetAnchors({0, 0}, {0, 1});
        rect.SetOffsets({span.Start, 0}, {span.End, 0});
    } else {
        // Offsets run upwards from the top edge, so the span 110-210 has its bottom at -210 and
        // its top at -110.
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetOffsets({0, -span.End}, {0, -span.Start});
    }
}

void ListView::Recycle(ListCell& cell) {
    // Dispatched while DataIndex still names the item that the cell showed.
    CellWillRecycleSignal.Dispatch(cell);
    cell._dataIndex = -1;
    cell.Owner().SetActive(false);
}

}  // namespace Engine
