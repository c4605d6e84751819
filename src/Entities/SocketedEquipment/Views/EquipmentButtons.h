#pragma once

#include <vector>

#include "Engine/Localization/LocalizedString.h"
#include "Engine/UI/ListView.h"
#include "Entities/Prelude.h"
#include "Entities/SocketedEquipment/Views/GemInventoryViews.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin::inline Utils::inline NumberFormatting {
class ABaseNumberFormatterDefinition;
}  // namespace Korrin::inline Utils::inline NumberFormatting

namespace Korrin {
class AToggleableBehaviour;
class CurrencyDisplay;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

class GemDisplay;
class GemInstance;
class GemMergeManager;
class MessagesManager;
class QuickUpgradeManager;
class QuickUpgradeOrder;
class SocketedEquipmentManager;

/// Opens the automatic merge when any gems can be merged, and otherwise says that none can.
class GemMergeButton final : public AViewBehaviour {
    REFLECTED(GemMergeButton);

protected:
    void OnLinked(IParentViewBehaviour& parent) override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnClicked();
    void Refresh();

    Weak<Button> _Button;
    Ref<WindowDefinition> _GemMergeWindow;
    Weak<AToggleableBehaviour> _Toggle;
    LocalizedString _NoGemsToMergeMessage;

    Weak<GemMergeManager> _gemMergeManager;
    Weak<MessagesManager> _messagesManager;
};

/// The merge window's context, which holds nothing: the window opens without one.
class GemMergeWindowContext final : public Object {};

/// The gems that the automatic merge will combine, and the button that combines them all.
class GemMergeWindowController final : public WindowController<> {
    REFLECTED(GemMergeWindowController);

public:
    void Merge();
    /// The groups found as the window opened: what its button merges.
    const std::vector<std::vector<Ref<GemInstance>>>& GetMergeableGems() const { return _groups; }

protected:
    void PrepareToOpenWindow() override;
    void OnWindowClosed(bool onPreload) override;

private:
    void OnMergeClicked();

    Weak<Button> _MergeButton;

    Weak<GemMergeManager> _gemMergeManager;
    std::vector<std::vector<Ref<GemInstance>>> _groups;
};

/// The merge window's grid of the gems that its button will merge, rarest first. They are shown, not chosen.
class GemMergeScrollerDisplay final : public AViewBehaviour, public IListDataSource {
    REFLECTED(GemMergeScrollerDisplay);

public:
    void FillData(std::vector<Ref<GemInstance>> gems);
    void SetSelectedGem(GemInstance* gem);
    /// The gems shown, in order.
    std::vector<Ref<GemInstance>> Gems() const;

    Signal<GemDisplay&> SignalGemClicked;

protected:
    void OnLinked(IParentViewBehaviour& parent) override;
    void OnShow() override;

private:
    int GetNumberOfCells(ListView&) override { return static_cast<int>(_dataRows.size()); }
    float GetCellViewSize(ListView&, int dataIndex) override { return _dataRows.at(dataIndex).Height(); }
    ListCell* GetCellView(ListView& list, int dataIndex) override { return _dataRows.at(dataIndex).GetCellView(list); }

    Weak<ListView> _ScrollView;
    Weak<AToggleableBehaviour> _ToggleEmpty;
    Ref<GridRowCell> _GemsRowTemplate;

    /// The merge window whose groups the grid shows.
    Weak<GemMergeWindowController> controller;
    Ref<GemInstance> _selectedGem;
    std::vector<InventoryItemsRow<GemInstance>> _dataRows;
};

/// Opens the quick upgrade when any item can be levelled, and otherwise says that none can.
class QuickUpgradeButton final : public AViewBehaviour {
    REFLECTED(QuickUpgradeButton);

protected:
    void OnLinked(IParentViewBehaviour& parent) override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnClicked();
    void Refresh();

    Weak<Button> _Button;
    Ref<WindowDefinition> _QuickUpgradeWindow;
    Weak<AToggleableBehaviour> _Toggle;
    LocalizedString _NothingToUpgradeMessage;

    Weak<SocketedEquipmentManager> _equipmentManager;
    Weak<QuickUpgradeManager> _quickUpgradeManager;
    Weak<MessagesManager> _messagesManager;
};

/// What the quick upgrade would buy, and for how much; it buys on confirmation.
class QuickUpgradeWindowController final : public WindowController<> {
    REFLECTED(QuickUpgradeWindowController);

private:
    void PrepareToOpenWindow() override;
    void OnWindowClosed(bool onPreload) override;
    void OnUpgradeClicked();
    void OnCancelClicked();

    Weak<Button> _UpgradeButton;
    Weak<Button> _CancelButton;
    Weak<Text> _PowerText;
    Ref<ABaseNumberFormatterDefinition> _NumberFormatter;
    Weak<CurrencyDisplay> _PriceDisplay;

    Weak<QuickUpgradeManager> _quickUpgradeManager;
    Ref<QuickUpgradeOrder> _order;
};

}  // namespace Entities
