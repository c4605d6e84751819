#include "Entities/Loadout/Views/LoadoutController.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Level/Towers/Definitions/RedadCategoryDefinition.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Entities/Loadout/Views/LoadoutRows.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(LoadoutController, AViewBehaviour) {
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
    _Scroller->CellWillRecycleSignal.AddListener(
        this, [](ListCell& cell) { Cast<ALoadoutScrollerRowDisplay<>>(&cell)->Clear(); });
    _Scroller->SetDataSource(this);
    AGame::RegisterService<LoadoutController>(this);
    AViewBehaviour::OnWake();
}

void LoadoutController::OnDestroy() {
    AGame::UnregisterService<LoadoutController>(this);
    AViewBehaviour::OnDestroy();
}

void LoadoutController::OnShow() {
    _loadoutManager->StateChangedSignal.AddListener(this, &LoadoutController::UpdateScrollerData);
    UpdateScrollerData();
}

void LoadoutController::OnHide() {
    if (_loadoutManager)
        _loadoutManager->StateChangedSignal.RemoveListener(this, &LoadoutController::UpdateScrollerData);
}

bool LoadoutController::IsRedadEquipped(const ARedadDefinition<>& redad) const {
    return _loadoutManager && std::ranges::any_of(_loadoutManager->AllEquippedTowers(),
                                                  [&](const auto& tower) { return tower == &redad; });
}

void LoadoutController::UpdateScrollerData() {
    _rowsData.clear();
    for (const Ref<RedadCategoryDefinition>& category : _DisplayedTowersCategories) AddSection(*category);
    _Scroller->ReloadKeepingPosition();
}

void LoadoutController::AddSection(const RedadCategoryDefinition& category) {
    LoadoutManager::Towers towers;
    for (const Weak<ARedadDefinition<>>& tower : category.Towers()) towers.push_back(tower.Get());
    const auto locked = std::ranges::stable_partition(towers, [](const auto& tower) { return tower->IsUnlocked(); });

    const auto header = New<HeaderLoadoutRowData>();
    header->Visual = category.Visual();
    header->UnlockedCount = static_cast<int>(towers.size() - locked.size());
    header->TotalCount = static_cast<int>(towers.size());
    _rowsData.push_back(header);

    auto row = New<RedadLoadoutRowData>();
    for (const Ref<ARedadDefinition<>>& tower : towers) {
        if (row->TowersData.size() == _RedadRowTemplate->MaxItemCount()) {
            _rowsData.push_back(std::exchange(row, New<RedadLoadoutRowData>()));
        }
        row->TowersData.push_back(tower);
    }
    _rowsData.push_back(row);
}

const ALoadoutScrollerRowDisplay<>& LoadoutController::TemplateAt(int dataIndex) const {
    if (Cast<HeaderLoadoutRowData>(_rowsData[dataIndex])) return *_HeaderRowTemplate;
    return *_RedadRowTemplate;
}

float LoadoutController::GetCellViewSize(ListView&, int dataIndex) {
    return TemplateAt(dataIndex).Size().y;
}

ListCell* LoadoutController::GetCellView(ListView& list, int dataIndex) {
    ALoadoutScrollerRowDisplay<>& view = list.GetCellView(TemplateAt(dataIndex));
    view.SetData(*_rowsData[dataIndex]);
    return &view;
}

int LoadoutController::GetElementIndex(const ARedadDefinition<>& redad) const {
    for (int index = 0; index < std::ssize(_rowsData); ++index) {
        const auto row = Cast<RedadLoadoutRowData>(_rowsData[index]);
        if (row && row->ContainsRedad(redad)) return index;
    }
    return 0;
}

void LoadoutController::ScrollTo(const ARedadDefinition<>& redad, bool immediate, Action<> completed,
                                 Action<> interrupted) {
    _Scroller->JumpToDataIndex(GetElementIndex(redad), {
                                                           .ViewOffset = _ScrollToScrollerOffset,
                                                           .CellOffset = _ScrollToCellOffset,
                                                           .Seconds = immediate ? 0 : _ScrollToTweenTime,
                                                           .Completed = std::move(completed),
                                                           .Interrupted = std::move(interrupted),
                                                       });
}

}  // namespace Entities
