/*
 * Feeds a scrolling list with the tower roster, one section for each displayed category. The
 * controller flattens the categories into _rowsData, a header followed by rows of cards, and the
 * list then asks it for the count, height and view of each row by index. While the screen is
 * shown, every state change of the loadout manager rebuilds all rows. Row indices therefore hold
 * only until the next rebuild.
 */
#include "Entities/Loadout/Views/LoadoutController.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Level/Towers/Definitions/RedadCategoryDefinition.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Entities/Loadout/Views/LoadoutRows.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(LoadoutController, AViewBehaviour) {
    // The list and the card row template are dereferenced without a check when the screen wakes
    // and when rows are built, so they have to be assigned.
    FIELD(_Scroller).Required();
    FIELD(_HeaderRowTemplate).Required();
    FIELD(_RedadRowTemplate).Required();
    FIELD(_DisplayedTowersCategories);
    FIELD(_ScrollToScrollerOffset).Min(0).Max(1);
    FIELD(_ScrollToCellOffset).Min(0).Max(1);
    FIELD(_ScrollToTweenTime);
}

void LoadoutController::OnWake() {
    _loadoutManager = AGame::Service<LoadoutManager>();
    // The recycle listener is attached before the data source, so that recycling set off by the
    // new source is already heard.
    _Scroller->CellWillRecycleSignal.AddListener(this, &LoadoutController::OnCellWillRecycle);
    AGame::RegisterService<LoadoutController>(this);
    _Scroller->SetDataSource(this);
    AViewBehaviour::OnWake();
}

void LoadoutController::OnDestroy() {
    AGame::UnregisterService<LoadoutController>(this);
    // The list is held weakly and may be gone before this component is, so it is checked first.
    if (_Scroller) _Scroller->CellWillRecycleSignal.RemoveListener(this, &LoadoutController::OnCellWillRecycle);
    AViewBehaviour::OnDestroy();
}

void LoadoutController::OnShow() {
    AViewBehaviour::OnShow();
    _loadoutManager->StateChangedSignal.AddListener(this, &LoadoutController::UpdateScrollerData);
    // Changes made while the screen was hidden were not heard, so the rows are rebuilt on each
    // show.
    UpdateScrollerData();
}

void LoadoutController::OnHide() {
    AViewBehaviour::OnHide();
    if (_loadoutManager)
        _loadoutManager->StateChangedSignal.RemoveListener(this, &LoadoutController::UpdateScrollerData);
}

bool LoadoutController::IsRedadEquipped(const ARedadDefinition<>& redad) const {
    // Towers are compared by address, so only the same definition object counts as equipped.
    // Without a manager nothing does.
    return _loadoutManager && std::ranges::any_of(_loadoutManager->AllEquippedTowers(),
                                                  [&](const auto& tower) { return tower == &redad; });
}

void LoadoutController::UpdateScrollerData() {
    // The rows must be complete before the reload, since the list reads its cells back from
    // _rowsData.
    _rowsData.clear();
    for (const Ref<RedadCategoryDefinition>& category : _DisplayedTowersCategories) AddSection(*category);
    _Scroller->ReloadKeepingPosition();
}

void LoadoutController::AddSection(const RedadCategoryDefinition& category) {
    auto towers = std::make_shared<RedadLoadoutRowData::Towers>();
    for (const Weak<ARedadDefinition<>>& tower : category.Towers()) towers->push_back(tower.Get());
    // The partition returns the tail that failed the test, which is the locked towers, and keeps
    // the category's order within both groups. Locked A, unlocked B, locked C, unlocked D become
    // B, D, A, C, and the header counts 4 - 2 = 2 unlocked.
    const auto locked = std::ranges::stable_partition(*towers, [](const auto& tower) { return tower->IsUnlocked(); });

    const auto header = New<HeaderLoadoutRowData>();
    header->Visual = category.Visual();
    header->UnlockedCount = static_cast<int>(towers->size() - locked.size());
    header->TotalCount = static_cast<int>(towers->size());
    _rowsData.push_back(header);

    const int total = static_cast<int>(towers->size());
    const int perRow = static_cast<int>(_RedadRowTemplate->MaxItemCount());
    // A template without items would keep the loop below from ever advancing. This case and an
    // empty category both get one blank row under the header.
    if (total == 0 || perRow == 0) return _rowsData.push_back(New<RedadLoadoutRowData>());
    // Every row gets the same tower list with its own start and count. Seven towers at three to a
    // row give (0, 3), (3, 3) and (6, 1).
    for (int start = 0; start < total; start += perRow)
        _rowsData.push_back(New<RedadLoadoutRowData>(towers, start, std::min(perRow, total - start)));
}

void LoadoutController::OnCellWillRecycle(ListCell& cell) {
    if (auto* row = Cast<ALoadoutScrollerRowDisplay<>>(&cell)) row->Clear();
}

// Height and view both go through this choice, so a row's reserved space comes from the same
// template as its cell. A row without a template gets height 0 and a null cell.
const ALoadoutScrollerRowDisplay<>* LoadoutController::TemplateAt(int dataIndex) const {
    if (Cast<HeaderLoadoutRowData>(_rowsData[dataIndex])) return _HeaderRowTemplate.Get();
    if (Cast<RedadLoadoutRowData>(_rowsData[dataIndex])) return _RedadRowTemplate.Get();
    return nullptr;
}

float LoadoutController::GetCellViewSize(ListView&, int dataIndex) {
    const ALoadoutScrollerRowDisplay<>* row = TemplateAt(dataIndex);
    return row ? row->Size().y : 0;
}

ListCell* LoadoutController::GetCellView(ListView& list, int dataIndex) {
    const ALoadoutScrollerRowDisplay<>* row = TemplateAt(dataIndex);
    if (!row) return nullptr;
    ALoadoutScrollerRowDisplay<>& view = list.GetCellView(*row);
    // The view may have served another row before, so its data is set on every request.
    view.SetData(*_rowsData[dataIndex]);
    return &view;
}

int LoadoutController::GetElementIndex(const ARedadDefinition<>& redad) const {
    for (int index = 0; index < std::ssize(_rowsData); ++index) {
        // Header rows fail the cast and are passed over, yet they still count in the index, as the
        // list numbers them too.
        const auto row = Cast<RedadLoadoutRowData>(_rowsData[index]);
        if (row && row->ContainsRedad(redad)) return index;
    }
    return 0;
}

void LoadoutController::ScrollTo(const ARedadDefinition<>& redad, bool immediate, Action<> completed,
                                 Action<> interrupted) {
    // An immediate jump is the same call with a duration of 0. A tower that is in no row scrolls
    // the list to index 0.
    _Scroller->JumpToDataIndex(GetElementIndex(redad), {
                                                           .ViewOffset = _ScrollToScrollerOffset,
                                                           .CellOffset = _ScrollToCellOffset,
                                                           .Seconds = immediate ? 0 : _ScrollToTweenTime,
                                                           .Completed = std::move(completed),
                                                           .Interrupted = std::move(interrupted),
                                                       });
}

}  // namespace Entities
