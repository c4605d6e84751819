#pragma once

#include <vector>

#include "Engine/UI/ScrollView.h"

namespace Engine {

class ListView;

/// The base of what a ListView shows; it sits on the root of a cell's template.
class ListCell : public Component {
    REFLECTED(ListCell);

public:
    /// The item that it shows; -1 while it waits to be used again.
    int DataIndex() const { return _dataIndex; }
    /// The size of its rectangle; a template answers too.
    Vector2 Size() const;
    /// Called by ListView::RefreshActiveCells.
    virtual void RefreshCellView() {}

private:
    friend class ListView;

    int _dataIndex = -1;
    ObjectId _template;
};

/// A cell that is one row of a grid: a fixed number of item cells, side by side.
class GridRowCell : public ListCell {
    REFLECTED(GridRowCell);

public:
    const std::vector<Weak<SceneObject>>& ItemCells() const { return _ItemCells; }
    int CellsPerRow() const { return static_cast<int>(_ItemCells.size()); }

    /// Calls `show(SceneObject& cell, item)` for each item cell. Those beyond the items get an empty item, or are
    /// hidden.
    template <class Items, class Show>
    void SetItems(const Items& items, Show show) {
        for (size_t i = 0; i < _ItemCells.size(); ++i) {
            const bool filled = i < std::size(items);
            _ItemCells[i]->SetActive(filled || !_HideEmptyCells);
            if (filled || !_HideEmptyCells) show(*_ItemCells[i], filled ? items[i] : typename Items::value_type{});
        }
    }

private:
    std::vector<Weak<SceneObject>> _ItemCells;
    bool _HideEmptyCells = false;
};

/// Tells a ListView what to show.
class IListDataSource : public virtual Object {
public:
    virtual int GetNumberOfCells(ListView& list) = 0;
    /// Along the direction of scrolling.
    virtual float GetCellViewSize(ListView& list, int dataIndex) = 0;
    /// A cell from ListView::GetCellView, filled with that item; null leaves a gap.
    virtual ListCell* GetCellView(ListView& list, int dataIndex) = 0;
};

/// How a ListView goes to an item: the point `CellOffset` of the cell comes to the point `ViewOffset` of the viewport.
struct ListJump {
    float ViewOffset = 0;     ///< 0 is the viewport's start and 1 its end.
    float CellOffset = 0;     ///< 0 is the cell's start and 1 its end.
    bool UseSpacing = false;  ///< The gaps on both sides count as part of the cell.
    float Seconds = 0;        ///< Unscaled; 0: at once.
    Action<> Completed;
    Action<> Interrupted;  ///< By the player, another jump or the list being disabled.
};

/// A scroll view over any number of items that keeps cells only for the visible ones, and uses them again. It runs
/// sideways when it is Horizontal. It sizes its content and stretches the cells across it: give that no layout group.
class ListView : public ScrollView {
    REFLECTED(ListView);

public:
    /// Raised just before a cell is put away.
    Signal<ListCell&> CellWillRecycleSignal;

    IListDataSource* DataSource() const { return _source.Get(); }
    /// The list reloads before it is next used or drawn.
    void SetDataSource(IListDataSource* source);
    /// Asks the data source for everything again, and goes to that normalised position.
    void ReloadData(float normalizedPosition = 0);
    void ReloadKeepingPosition() { ReloadData(NormalizedScrollPosition()); }
    void RefreshActiveCells();

    /// For the data source: an active cell made from that template, new or used.
    ListCell& GetCellView(const ListCell& cellTemplate);
    template <std::derived_from<ListCell> T>
    T& GetCellView(const T& cellTemplate) {
        return static_cast<T&>(GetCellView(static_cast<const ListCell&>(cellTemplate)));
    }

    int NumberOfCells() const { return static_cast<int>(_spans.size()); }
    /// In the order of their items.
    std::vector<ListCell*> ActiveCells() const;
    /// The first and the last item that is at least partly in view; the last is below the first when none is.
    int FirstVisibleIndex() const { return _firstVisible; }
    int LastVisibleIndex() const { return _lastVisible; }
    /// The item at that distance from the content's start, or the nearest one.
    int IndexAtPosition(float position) const;

    /// The distance from the list's start: its top or its left.
    float ScrollPosition() const;
    /// 0 at the start and 1 at the end; 0 when everything fits.
    float NormalizedScrollPosition() const;
    /// The index is clamped to the items, and the position to the list's ends.
    void JumpToDataIndex(int dataIndex, const ListJump& jump = {});

    void OnPotentialDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

protected:
    void OnDisable() override;
    void OnLateUpdate() override;
    void OnScrolled() override;

private:
    struct Span {
        float Start;
        float End;
    };
    struct Glide {
        int DataIndex;
        ListJump Jump;
        float From;
        float Elapsed = 0;
    };

    Axis MainAxis() const { return Horizontal() ? HORIZONTAL : VERTICAL; }
    void MeasureItems();
    void SetScrollPosition(float position);
    float PositionFor(int dataIndex, const ListJump& jump) const;
    void AdvanceGlide();
    void InterruptGlide();
    void ShowVisibleCells();
    void AddCell(int dataIndex);
    void Recycle(ListCell& cell);

    float _Spacing = 0;
    float _PaddingStart = 0;
    float _PaddingEnd = 0;

    Weak<IListDataSource> _source;
    bool _reloadDue = false;
    std::vector<Span> _spans;
    std::vector<Weak<ListCell>> _cells;
    int _firstVisible = 0;
    int _lastVisible = -1;
    std::optional<Glide> _glide;
};

}  // namespace Engine
