#pragma once

#include <vector>

#include "Engine/UI/ListView.h"
#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Prelude.h"
#include "Korrin/Core/Services/IService.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Entities {

class ALoadoutRowData;
template <class TData>
class ALoadoutScrollerRowDisplay;
class HeaderLoadoutScrollRowDisplay;
class LoadoutManager;
class RedadCategoryDefinition;
class RedadLoadoutScrollRowDisplay;

/// Lists the towers by category, the unlocked ones first. It is a service for as long as its screen exists.
class LoadoutController final : public AViewBehaviour, public IListDataSource, public virtual IService {
    REFLECTED(LoadoutController);

public:
    bool IsRedadEquipped(const ARedadDefinition<>& redad) const;
    /// The row that holds it, or else the first.
    int GetElementIndex(const ARedadDefinition<>& redad) const;
    void ScrollTo(const ARedadDefinition<>& redad, bool immediate = false, Action<> completed = {},
                  Action<> interrupted = {});

    // The list's data source: a header or a row of cards for each row.
    int GetNumberOfCells(ListView&) override { return static_cast<int>(_rowsData.size()); }
    float GetCellViewSize(ListView& list, int dataIndex) override;
    ListCell* GetCellView(ListView& list, int dataIndex) override;
    /// A row is cleared before the list hands it to another.
    void OnCellWillRecycle(ListCell& cell);

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnShow() override;
    void OnHide() override;
    void UpdateScrollerData();
    void AddSection(const RedadCategoryDefinition& category);
    /// Null for a kind of row that the list has no template for.
    const ALoadoutScrollerRowDisplay<void>* TemplateAt(int dataIndex) const;

    Weak<ListView> _Scroller;
    Ref<HeaderLoadoutScrollRowDisplay> _HeaderRowTemplate;
    Ref<RedadLoadoutScrollRowDisplay> _RedadRowTemplate;
    std::vector<Ref<RedadCategoryDefinition>> _DisplayedTowersCategories;
    float _ScrollToScrollerOffset = 0.5f;
    float _ScrollToCellOffset = 0.5f;
    float _ScrollToTweenTime = 0.3f;

    std::vector<Ref<ALoadoutRowData>> _rowsData;
    Weak<LoadoutManager> _loadoutManager;
};

}  // namespace Entities
