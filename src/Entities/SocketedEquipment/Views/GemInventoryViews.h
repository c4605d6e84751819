#pragma once

#include <functional>
#include <span>
#include <vector>

#include "Engine/UI/ListView.h"
#include "Entities/Prelude.h"
#include "Korrin/CustomUI/DynamicObjectList.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin {
class AToggleableBehaviour;
}  // namespace Korrin

namespace Entities {

class EquipmentItemTypeDefinition;
class GemDisplay;
class GemInstance;
class SocketedEquipmentManager;

/// How many cells a grid of `items` in rows of `perRow` has: always room for one more, and at least `minRows` rows.
int PaddedGridCellCount(int items, int perRow, int minRows);

/// The order of every gem grid, as a sort key: rarest first, then by item type. Gems that tie keep their order.
std::pair<int, int> GemGridOrder(const GemInstance& gem);

/// Fills a grid's cell with a gem, or with none: a tap on a gem passes its display to `clicked`, and the cell is marked
/// when its gem is `selected`. A cell without a gem display is left alone.
void ShowGemInGridCell(SceneObject& cell, const Ref<GemInstance>& gem, const GemInstance* selected, Object* receiver,
                       std::function<void(GemDisplay&)> clicked);
/// Marks, in the rows that the list shows, the cells that hold that gem; no gem marks none.
void MarkSelectedGemInGrid(ListView& list, const GemInstance* gem);

/// One row of a grid, whatever its items: the template of its cell, and how it fills a cell of that template.
class IInventoryRow {
public:
    virtual ~IInventoryRow() = default;
    virtual const GridRowCell* Template() const = 0;
    virtual void InitializeRowDisplay(ListCell& cell) const = 0;

    /// Along the list: the height of the row's template.
    float Height() const { return Template()->Size().y; }
    /// A cell of the row's template from the list, showing this row.
    ListCell* GetCellView(ListView& list) const {
        ListCell& cell = list.GetCellView(*Template());
        InitializeRowDisplay(cell);
        return &cell;
    }
};

/// One row of a grid: a slice of the items that the whole grid shares.
template <class TData>
class InventoryItemsRow final : public IInventoryRow {
public:
    using ItemCallback = std::function<void(SceneObject&, const Ref<TData>&)>;

    InventoryItemsRow(std::shared_ptr<const std::vector<Ref<TData>>> items, int start, int length,
                      const GridRowCell* rowTemplate, ItemCallback callback)
        : _fullArray(std::move(items)),
          _startIndex(start),
          _length(length),
          _rowDisplayTemplate(rowTemplate),
          _initializeItemCallback(std::move(callback)) {}

    const GridRowCell* RowDisplayTemplate() const { return _rowDisplayTemplate; }
    const GridRowCell* Template() const override { return RowDisplayTemplate(); }
    std::span<const Ref<TData>> Items() const {
        if (_startIndex >= std::ssize(*_fullArray)) return {};
        return std::span(*_fullArray).subspan(_startIndex, std::min<size_t>(_length, _fullArray->size() - _startIndex));
    }
    /// Another kind of cell is left alone.
    void InitializeRowDisplay(ListCell& cell) const override {
        auto* row = Cast<GridRowCell>(&cell);
        if (!row) return;
        const std::span<const Ref<TData>> items = Items();
        const std::vector<Ref<TData>> slice(items.begin(), items.end());
        row->SetItems(slice,
                      [this](SceneObject& item, const Ref<TData>& data) { _initializeItemCallback(item, data); });
    }

    /// The rows of a padded grid over the items.
    static std::vector<InventoryItemsRow> BuildRows(std::vector<Ref<TData>> items, const GridRowCell& rowTemplate,
                                                    int minRows, const ItemCallback& callback) {
        const int perRow = std::max(rowTemplate.CellsPerRow(), 1);
        const int cells = PaddedGridCellCount(std::ssize(items), perRow, minRows);
        return BuildRowsOf(std::move(items), rowTemplate, cells, callback);
    }
    /// The rows that the items fill, the last of them perhaps in part; none for no items.
    static std::vector<InventoryItemsRow> BuildFilledRows(std::vector<Ref<TData>> items, const GridRowCell& rowTemplate,
                                                          const ItemCallback& callback) {
        const int cells = std::ssize(items);
        return BuildRowsOf(std::move(items), rowTemplate, cells, callback);
    }

private:
    static std::vector<InventoryItemsRow> BuildRowsOf(std::vector<Ref<TData>> items, const GridRowCell& rowTemplate,
                                                      int cells, const ItemCallback& callback) {
        const int perRow = std::max(rowTemplate.CellsPerRow(), 1);
        const auto shared = std::make_shared<const std::vector<Ref<TData>>>(std::move(items));
        std::vector<InventoryItemsRow> rows;
        for (int start = 0; start < cells; start += perRow)
            rows.emplace_back(shared, start, perRow, &rowTemplate, callback);
        return rows;
    }

    std::shared_ptr<const std::vector<Ref<TData>>> _fullArray;
    int _startIndex = 0;
    int _length = 0;
    const GridRowCell* _rowDisplayTemplate = nullptr;
    ItemCallback _initializeItemCallback;
};

/// A gem list that an item-type filter narrows. No filter shows every type.
class AInventoryDisplayWithFilterDisplay : public AViewBehaviour {
    REFLECTED(AInventoryDisplayWithFilterDisplay);

public:
    const Ref<EquipmentItemTypeDefinition>& EquipmentItemTypeFilter() const { return _equipmentItemTypeFilter; }
    /// Announces the filter even when it did not change.
    void SetEquipmentItemTypeFilter(Ref<EquipmentItemTypeDefinition> filter);

    Signal<> SignalEquipmentTypeFilterChanged;

private:
    Ref<EquipmentItemTypeDefinition> _equipmentItemTypeFilter;
};

/// The active set's own inventory, the gems in none of its sockets, rarest first, in a grid that always has an empty
/// row to spare. A gem socketed in another set is offered too, to be socketed in this one as well.
class GemsInventoryScrollerDisplay final : public AInventoryDisplayWithFilterDisplay, public IListDataSource {
    REFLECTED(GemsInventoryScrollerDisplay);

public:
    void RefreshData();
    void SetSelectedGem(GemInstance* gem);
    /// The gems shown, in order.
    const std::vector<Ref<GemInstance>>& Gems() const { return _gems; }

    Signal<GemDisplay&> SignalGemClicked;

protected:
    void OnLinked(IParentViewBehaviour& parent) override;
    void OnDestroy() override;
    void OnShow() override;
    void OnHide() override;

private:
    int GetNumberOfCells(ListView&) override { return static_cast<int>(_dataRows.size()); }
    float GetCellViewSize(ListView&, int dataIndex) override { return _dataRows.at(dataIndex).Height(); }
    ListCell* GetCellView(ListView& list, int dataIndex) override { return _dataRows.at(dataIndex).GetCellView(list); }

    Weak<ListView> _Scroller;
    Weak<AToggleableBehaviour> _ToggleEmpty;
    Ref<GridRowCell> _GemsRowTemplate;
    int _MinDisplayedRows = 4;

    Ref<GemInstance> _selectedGem;
    Weak<SocketedEquipmentManager> _equipmentManager;
    std::vector<Ref<GemInstance>> _gems;
    std::vector<InventoryItemsRow<GemInstance>> _dataRows;
};

/// One choice of the item-type filter.
class TypeFilterDropdownEntry final : public Component {
    REFLECTED(TypeFilterDropdownEntry);

public:
    const Ref<EquipmentItemTypeDefinition>& EquipmentItemType() const { return _equipmentItemType; }
    void SetEquipmentType(Ref<EquipmentItemTypeDefinition> type, const VisualBundles& visuals);
    void SetSelected(bool selected);

    Signal<TypeFilterDropdownEntry&> SignalButtonClicked;

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void OnButtonClicked() { SignalButtonClicked.Dispatch(*this); }

    VisualSwitcherBundle _Visuals;
    Weak<AToggleableBehaviour> _ToggleSelected;
    Weak<Button> _Button;

    Ref<EquipmentItemTypeDefinition> _equipmentItemType;
};

/// Chooses the item type that a gem list shows: all, or one.
class TypeFilterDropdownController final : public AViewBehaviour {
    REFLECTED(TypeFilterDropdownController);

protected:
    void OnLinked(IParentViewBehaviour& parent) override;
    void OnUnlinked() override;

private:
    void OnDropdownClicked();
    void OnEntryClicked(TypeFilterDropdownEntry& entry);
    void SetOpened(bool opened);
    void Refresh();

    Weak<AInventoryDisplayWithFilterDisplay> _GemsDisplayWithFilter;
    Weak<Button> _DropdownButton;
    Weak<AToggleableBehaviour> _ToggleDropdownOpened;
    VisualSwitcherBundle _CurrentTypeFilterVisualsDisplay;
    DynamicObjectList<TypeFilterDropdownEntry> _TypeFilterDropdownEntries;
    VisualPresetBundle _AllTypesEntryVisuals;

    Weak<SocketedEquipmentManager> _equipment;
    bool _opened = false;
};

}  // namespace Entities
